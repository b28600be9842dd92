/*
 * Opens one TCP attempt at a time and turns a successful one into a PeerConnection. open() drops
 * whatever came before and numbers the new socket. followAttempt() ties that socket's events to
 * attemptSucceeded() or attemptFailed(); each event is queued and acts only while its number is
 * still current. The single-shot timer, started with the attempt, leads to timeOut() instead.
 * drop() is shared by open(), close() and the time-out, and raises the attempt number, so events
 * still queued from an abandoned socket are ignored.
 */
#include "net/ClientSocket.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include "net/PeerConnection.h"
#include "net/SocketCodes.h"

namespace blotix {

ClientSocket::ClientSocket(QObject* parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &ClientSocket::timeOut);
}

ClientSocket::~ClientSocket() = default;

void ClientSocket::open()
{
    // The port and host are checked before drop(), so a SocketError thrown here leaves the earlier
    // attempt or connection as it was.
    const quint16 port = portFromText(port_, false);
    if (host_.trimmed().isEmpty())
        throw SocketError(QCoreApplication::translate("SocketError", "No host given"));
    drop();
    errorCode_ = 0;
    attempt_ = new QTcpSocket(this);
    // drop() has already raised the number once, so an attempt numbered 3 becomes 4 in drop() and
    // 5 here; queued events tagged 3 or 4 then fail current().
    followAttempt(attempt_, ++attemptNumber_);
    // With no time-out set (0 or less), the timer never starts and only the socket's own error can
    // end the attempt.
    if (timeOutMs_ > 0)
        timer_->start(timeOutMs_);
    attempt_->connectToHost(host_.trimmed(), port);
}

void ClientSocket::followAttempt(QTcpSocket* socket, int attempt)
{
    // Queued, so that nothing reaches the handlers inside open(), and checked against the
    // current attempt, so that nothing of a dropped attempt reaches them later.
    const auto current = [this, attempt] { return attempt_ && attempt == attemptNumber_; };
    connect(
        socket, &QAbstractSocket::stateChanged, this,
        [this, current](QAbstractSocket::SocketState state) {
            if (!current())
                return;
            if (state == QAbstractSocket::HostLookupState)
                emit status(SocketStatus::LookingUp);
            else if (state == QAbstractSocket::ConnectingState)
                emit status(SocketStatus::Connecting);
        },
        Qt::QueuedConnection);
    connect(
        socket, &QAbstractSocket::connected, this,
        [this, current] {
            if (current())
                attemptSucceeded();
        },
        Qt::QueuedConnection);
    connect(
        socket, &QAbstractSocket::errorOccurred, this,
        [this, current](QAbstractSocket::SocketError error) {
            if (current())
                attemptFailed(error);
        },
        Qt::QueuedConnection);
}

void ClientSocket::attemptSucceeded()
{
    timer_->stop();
    QTcpSocket* socket = attempt_;
    attempt_ = nullptr;
    // From here on, the socket's events reach this object only through the PeerConnection made
    // below.
    socket->disconnect(this);
    if (socket->state() != QAbstractSocket::ConnectedState) {
        // Lost again before this event came through.
        attemptFailed(socket->error());
        socket->deleteLater();
        return;
    }
    // The server may have spoken before this event came through; its bytes wait unannounced.
    const bool waiting = socket->bytesAvailable() > 0;
    connection_ = new PeerConnection(socket, this);
    connect(connection_, &PeerConnection::readyRead, this, &ClientSocket::readyRead);
    connect(connection_, &PeerConnection::disconnected, this, &ClientSocket::disconnected);
    emit status(SocketStatus::Connected);
    emit connectFinished(true);
    // A connectFinished handler may already have closed the connection, which sets connection_ to
    // null; then the waiting bytes are not announced.
    if (waiting && connection_)
        emit readyRead();
}

void ClientSocket::attemptFailed(QAbstractSocket::SocketError error)
{
    timer_->stop();
    // errorCode_ outlives the attempt, for errorCode() to read after connectFinished(false).
    errorCode_ = socketErrorCode(error);
    if (attempt_) {
        attempt_->disconnect(this);
        attempt_->abort();
        attempt_->deleteLater();
        attempt_ = nullptr;
    }
    emit connectFinished(false);
}

void ClientSocket::timeOut()
{
    if (!attempt_)
        return;
    // The attempt is abandoned: nothing of it reaches the handlers any more, but it counts as
    // open until close().
    drop();
    // This flag makes the next drop() report that something was open, so close() still emits
    // status Closed.
    timedOutOpen_ = true;
    emit status(SocketStatus::TimedOut);
    emit timedOut();
}

void ClientSocket::close()
{
    if (drop())
        emit status(SocketStatus::Closed);
}

bool ClientSocket::isConnected() const
{
    return connection_ != nullptr;
}

bool ClientSocket::drop()
{
    timer_->stop();
    // This is worked out before anything is cleared, because the steps below reset all three.
    const bool wasOpen = attempt_ || connection_ || timedOutOpen_;
    timedOutOpen_ = false;
    ++attemptNumber_;
    if (attempt_) {
        attempt_->disconnect(this);
        attempt_->abort();
        attempt_->deleteLater();
        attempt_ = nullptr;
    }
    if (connection_) {
        connection_->disconnect(this);
        connection_->close();
        connection_->deleteLater();
        connection_ = nullptr;
    }
    return wasOpen;
}

}  // namespace blotix
