#pragma once

#include <QByteArray>
#include <QHostInfo>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace blotix {

// One open TCP connection to the peer: the client's connection to its server, or one client
// accepted by the server. It belongs to the socket that made it and lives until that socket
// drops it; holders of a pointer check the socket's list (ServerSocket::indexOf) before use.
class PeerConnection : public QObject {
    Q_OBJECT

public:
    // The most bytes a connection takes from the system before they are read: beyond them
    // the peer waits until this copy has handled what it sent.
    static constexpr qint64 ReadBufferBytes = 64 * 1024;

    // Takes over socket, which is connected; sets TCP_NODELAY on it and starts the reverse
    // lookup of the peer's address.
    explicit PeerConnection(QTcpSocket* socket, QObject* parent = nullptr);
    ~PeerConnection() override;

    bool isOpen() const;
    // Sends text, cut to MaxMessageLength characters, as Windows-1252 bytes in one write.
    // An empty text sends nothing; on a closed connection it does nothing.
    // @throws SocketError when the write fails (the connection is closed first).
    void sendText(const QString& text);
    // Sends bytes as they are, in one write; the same rules as sendText.
    void sendBytes(const QByteArray& bytes);
    // Every byte that has arrived and not been taken yet: at most ReadBufferBytes.
    QByteArray receiveAll();
    // The bytes taken by receiveAll so far, and those handed over by sendText.
    qint64 bytesReceived() const { return bytesReceived_; }
    qint64 bytesSent() const { return bytesSent_; }
    // Ends the connection from this side: bytes already sent still go out, nothing more is
    // received, and no disconnected() follows.
    void close();
    // The Windows Sockets code of the last failure, 0 when none.
    int errorCode() const { return errorCode_; }
    // The peer's host name found by a reverse lookup of its address (started when the
    // connection was made, never blocking); empty until found, or when none is found.
    QString peerHostName() const { return peerHostName_; }
    // The peer's address as text ("127.0.0.1", "::1"); an IPv4 peer of a server that listens
    // on both protocols shows as IPv4.
    QString peerAddress() const { return peerAddress_; }

signals:
    // Bytes have arrived.
    void readyRead();
    // The peer closed the connection, or it failed; emitted once.
    void disconnected();

private slots:
    // The answer of the reverse lookup. A slot named by its signature: Qt 6.4 loses the slot
    // object of a functor when a lookup is aborted.
    void lookedUp(const QHostInfo& info);

private:
    void lose();

    QTcpSocket* socket_;  // nullptr once closed
    int errorCode_ = 0;
    bool lost_ = false;  // disconnected() has been emitted
    qint64 bytesReceived_ = 0;
    qint64 bytesSent_ = 0;
    QString peerAddress_;
    QString peerHostName_;
    int lookupId_ = -1;
};

}  // namespace blotix
