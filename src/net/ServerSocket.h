#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "net/SocketStatus.h"

class QTcpServer;

namespace blotix {

class PeerConnection;

// The server end: listens on one port, on IPv4 and IPv6 alike, keeps one client and refuses
// every further one, and reports by events on the thread it lives on.
//
// A client arriving while one is kept: status Refusing, and its connection is closed at once;
// nothing else (no accept, no closed status, no disconnect), so the kept client's state shows
// unchanged. When the kept client leaves: disconnected(connection) while the connection is
// still in the list at index 0; it is dropped from the list after the handlers return.
// close() emits no disconnected() for the connections it closes itself.
//
// The events of clients arrive from the event loop; listen() and close() report their status
// before they return.
class ServerSocket : public QObject {
    Q_OBJECT

public:
    explicit ServerSocket(QObject* parent = nullptr);
    ~ServerSocket() override;

    // The port of the next listen(), as text; "0" lets the system choose (tests).
    void setPort(const QString& port) { port_ = port; }
    // Starts listening on every address of this computer, IPv4 and IPv6; status Listening.
    // A server that listens already is closed first. @throws SocketError with the reason on
    // failure (a port that is not a number, a port in use).
    void listen();
    bool isListening() const;
    // The port listened on; useful after setPort("0").
    quint16 listeningPort() const;
    // Closes every connection, then the listener: status Closed for each; empties the list.
    void close();

    int connectionCount() const { return int(connections_.size()); }
    PeerConnection* connection(int index) const { return connections_.value(index); }
    // The connection's position in the list, from 0; -1 when it is not listed.
    int indexOf(const PeerConnection* connection) const;

signals:
    void status(blotix::SocketStatus kind);
    void accepted(blotix::PeerConnection* connection);
    void disconnected(blotix::PeerConnection* connection);
    void readyRead(blotix::PeerConnection* connection);

private:
    void acceptPending();
    void lose(PeerConnection* connection);

    QString port_;
    QTcpServer* listener_ = nullptr;
    QList<PeerConnection*> connections_;
};

}  // namespace blotix
