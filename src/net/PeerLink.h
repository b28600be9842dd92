#pragma once

#include <QString>

namespace blotix {

// The connection to the other running copy, as the rest of the program uses it.
class PeerLink {
public:
    virtual ~PeerLink() = default;

    // Whether a peer can be reached: this copy is the server and holds an accepted client, or
    // this copy is a client connected to a server.
    virtual bool isOpen() const = 0;
    // Whether this copy is connected to a server as its client.
    virtual bool isClientConnected() const = 0;
    // Sends one message to the peer through whichever connection exists; nothing without one.
    virtual void send(const QString& text) = 0;
};

}  // namespace blotix
