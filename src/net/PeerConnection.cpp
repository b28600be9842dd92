/*
 * Wraps one connected QTcpSocket for the peer link. The constructor takes the socket over, caps
 * its read buffer and starts a reverse name lookup. Reads and writes add to byte counters, and a
 * failed write closes the connection before throwing SocketError. A loss from the far side emits
 * disconnected() once, guarded by lost_, while close() sets lost_ itself so that no signal
 * follows.
 */
#include "net/PeerConnection.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

#include "net/SocketCodes.h"
#include "net/SocketStatus.h"
#include "net/WireText.h"

namespace blotix {

namespace {

QString addressText(const QHostAddress& address)
{
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(ipv4).toString() : address.toString();
}

}  // namespace

PeerConnection::PeerConnection(QTcpSocket* socket, QObject* parent)
    : QObject(parent), socket_(socket), peerAddress_(addressText(socket->peerAddress()))
{
    socket_->setParent(this);
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Once this buffer is full, Qt stops reading from the system, so TCP flow control holds the
    // peer back.
    socket_->setReadBufferSize(ReadBufferBytes);
    connect(socket_, &QTcpSocket::readyRead, this, &PeerConnection::readyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &PeerConnection::lose);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        errorCode_ = socketErrorCode(error);
        // Only an error that leaves the socket unconnected counts as a loss; others just record
        // their code.
        if (socket_ && socket_->state() == QAbstractSocket::UnconnectedState)
            lose();
    });
    lookupId_ = QHostInfo::lookupHost(peerAddress_, this, SLOT(lookedUp(QHostInfo)));
}

void PeerConnection::lookedUp(const QHostInfo& info)
{
    // Cleared so that the destructor does not abort a lookup that has already answered.
    lookupId_ = -1;
    // Without a name the answer repeats the address.
    if (info.error() == QHostInfo::NoError && info.hostName() != peerAddress_)
        peerHostName_ = info.hostName();
}

PeerConnection::~PeerConnection()
{
    if (lookupId_ >= 0)
        QHostInfo::abortHostLookup(lookupId_);
}

bool PeerConnection::isOpen() const
{
    return socket_ && !lost_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void PeerConnection::sendText(const QString& text)
{
    sendBytes(toWire(cutToMessage(text)));
}

void PeerConnection::sendBytes(const QByteArray& bytes)
{
    if (!isOpen() || bytes.isEmpty())
        return;
    // A short write counts as a failure, the same as -1.
    if (socket_->write(bytes) != bytes.size()) {
        errorCode_ = socketErrorCode(socket_->error());
        close();
        throw SocketError(socketErrorText(errorCode_), errorCode_);
    }
    bytesSent_ += bytes.size();
    // Out now rather than on the next turn of the event loop.
    socket_->flush();
}

QByteArray PeerConnection::receiveAll()
{
    if (!socket_)
        return {};
    QByteArray bytes = socket_->readAll();
    bytesReceived_ += bytes.size();
    return bytes;
}

void PeerConnection::close()
{
    if (!socket_)
        return;
    QTcpSocket* socket = socket_;
    // socket_ is cleared, lost_ is set and the signals are cut before disconnecting, so a
    // disconnected emitted during disconnectFromHost never reaches lose().
    socket_ = nullptr;
    lost_ = true;
    socket->disconnect(this);
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        return;
    }
    // Bytes still waiting to go out: the socket finishes by itself, kept by this connection's
    // owner so that it goes at the latest with it.
    socket->setParent(parent());
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
}

void PeerConnection::lose()
{
    // Both the disconnect and the error handler may call this; only the first call emits.
    if (lost_)
        return;
    lost_ = true;
    emit disconnected();
}

}  // namespace blotix
