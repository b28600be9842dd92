#pragma once

#include <QAbstractSocket>
#include <QObject>
#include <QString>

#include "net/SocketStatus.h"

class QTcpSocket;
class QTimer;

namespace blotix {

class PeerConnection;

// The client end: connects to a server by host name or address (IPv4 or IPv6) and port, and
// reports its progress by events, all on the thread it lives on.
//
// Events of one attempt: status LookingUp, status Connecting, then connectFinished(true) with
// status Connected, or connectFinished(false) with errorCode() set; or, when the time-out runs
// out first, status TimedOut and then timedOut() (the attempt stays open until close()).
// When the server closes the connection: disconnected(), while isConnected() is still true,
// so that the handler can close it itself.
//
// Every event arrives from the event loop, never inside a call of the handlers, except the
// status Closed of close(), which comes before close() returns.
class ClientSocket : public QObject {
    Q_OBJECT

public:
    explicit ClientSocket(QObject* parent = nullptr);
    ~ClientSocket() override;

    void setHost(const QString& host) { host_ = host; }
    void setPort(const QString& port) { port_ = port; }
    // Milliseconds an attempt may take before the time-out events; 0: no limit.
    void setTimeOut(int milliseconds) { timeOutMs_ = milliseconds; }

    // Starts an attempt and returns at once; an earlier attempt or connection is dropped first,
    // without events. @throws SocketError for an empty host or a port that is not a number
    // from 1 to 65535.
    void open();
    // Ends the connection or a pending attempt; status Closed when there was either.
    void close();
    // True from a successful connectFinished until the connection is closed.
    bool isConnected() const;
    // The open connection; nullptr without one.
    PeerConnection* connection() const { return connection_; }
    // The Windows Sockets code of the last failed attempt.
    int errorCode() const { return errorCode_; }

signals:
    void status(blotix::SocketStatus kind);
    // The attempt ended: connected, or not (errorCode() tells why).
    void connectFinished(bool connected);
    void disconnected();
    // Bytes have arrived on the connection.
    void readyRead();
    void timedOut();

private:
    // Reports the progress of socket while it carries the attempt numbered attempt.
    void followAttempt(QTcpSocket* socket, int attempt);
    void attemptSucceeded();
    void attemptFailed(QAbstractSocket::SocketError error);
    void timeOut();
    // Ends the attempt or connection without events; whether there was one.
    bool drop();

    QString host_;
    QString port_;
    int timeOutMs_ = 0;
    int errorCode_ = 0;
    QTcpSocket* attempt_ = nullptr;  // the socket of a pending attempt
    int attemptNumber_ = 0;          // tells the current attempt's queued events from older ones
    bool timedOutOpen_ = false;      // a timed-out attempt waits for close()
    QTimer* timer_ = nullptr;
    PeerConnection* connection_ = nullptr;  // a child, dropped by deleteLater
};

}  // namespace blotix
