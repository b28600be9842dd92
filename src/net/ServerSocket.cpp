/*
 * Runs the server end over a QTcpServer. listen() closes whatever ran before and starts listening.
 * acceptPending() wraps the first arriving client in a PeerConnection and aborts any later one,
 * and forwards the client's signals with the connection attached. The list connections_ is the
 * state that acceptPending(), lose() and close() all check and change.
 */
#include "net/ServerSocket.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "net/PeerConnection.h"
#include "net/SocketCodes.h"

namespace blotix {

ServerSocket::ServerSocket(QObject* parent) : QObject(parent), listener_(new QTcpServer(this))
{
    connect(listener_, &QTcpServer::newConnection, this, &ServerSocket::acceptPending);
}

ServerSocket::~ServerSocket() = default;

void ServerSocket::listen()
{
    // The port is read before close(), so a port text that does not convert throws while the
    // running listener and client stay untouched.
    const quint16 port = portFromText(port_, true);
    close();
    // On failure the Qt error becomes a code and its text, and no Listening status goes out.
    if (!listener_->listen(QHostAddress::Any, port)) {
        const int code = socketErrorCode(listener_->serverError());
        throw SocketError(socketErrorText(code), code);
    }
    emit status(SocketStatus::Listening);
}

bool ServerSocket::isListening() const
{
    return listener_->isListening();
}

quint16 ServerSocket::listeningPort() const
{
    return listener_->serverPort();
}

void ServerSocket::close()
{
    // Each connection's signals to this server are cut first, so closing it cannot reach lose()
    // and emit disconnected(). With a client kept and the listener open, two Closed statuses go
    // out.
    while (!connections_.isEmpty()) {
        PeerConnection* connection = connections_.takeFirst();
        connection->disconnect(this);
        connection->close();
        connection->deleteLater();
        emit status(SocketStatus::Closed);
    }
    if (listener_->isListening()) {
        listener_->close();
        emit status(SocketStatus::Closed);
    }
}

int ServerSocket::indexOf(const PeerConnection* connection) const
{
    return int(connections_.indexOf(connection));
}

void ServerSocket::acceptPending()
{
    // More than one client can wait between two events, so every pending socket is taken in one
    // pass.
    while (QTcpSocket* socket = listener_->nextPendingConnection()) {
        // Only one client is kept: any socket arriving while the list holds one is aborted, and
        // the kept one sees no change.
        if (!connections_.isEmpty()) {
            emit status(SocketStatus::Refusing);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        emit status(SocketStatus::Accepting);
        auto* connection = new PeerConnection(socket, this);
        connections_.append(connection);
        // Each lambda captures its own connection so that the forwarded signal names it. The
        // server, as context, ends these links when it is destroyed.
        connect(connection, &PeerConnection::readyRead, this,
                [this, connection] { emit readyRead(connection); });
        connect(connection, &PeerConnection::disconnected, this,
                [this, connection] { lose(connection); });
        emit accepted(connection);
    }
}

void ServerSocket::lose(PeerConnection* connection)
{
    // A connection no longer listed, such as one that close() already dropped, is not reported a
    // second time.
    if (indexOf(connection) < 0)
        return;
    emit disconnected(connection);
    // The handlers may have closed the server, and with it the connection, meanwhile.
    if (connections_.removeOne(connection)) {
        // deleteLater, because this runs inside the connection's own disconnected signal and
        // deleting it at once would destroy the sender during its emit.
        connection->disconnect(this);
        connection->close();
        connection->deleteLater();
    }
}

}  // namespace blotix
