#pragma once

#include <QString>

namespace blotix {

// What the options dialog's Networking page asks of the connection to the peer. A call that
// fails has shown the failure in the program's error box and returns false; nothing changed.
class NetworkControl {
public:
    virtual ~NetworkControl() = default;

    // Whether this copy listens as the server.
    virtual bool isServer() const = 0;
    // Whether this copy is connected to a server as its client.
    virtual bool isClientConnected() const = 0;
    // Starts listening on port; this copy is the server from then on.
    virtual bool listen(const QString& port) = 0;
    // Closes the server and its connection; this copy is no longer the server.
    virtual bool closeServer() = 0;
    // Starts an attempt to connect to host and port; the outcome comes later.
    virtual bool openClient(const QString& host, const QString& port) = 0;
    // Ends the client's connection or its pending attempt.
    virtual bool closeClient() = 0;
    // The name of this computer; empty when it cannot be had.
    virtual QString localHostName() const = 0;
};

}  // namespace blotix
