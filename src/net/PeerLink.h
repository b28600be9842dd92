#pragma once

#include <QString>

#include "engine/Move.h"

namespace blotix {

// The connection to the other running copy, as the windows use it: what goes to the peer, as
// values; the link turns each into its message. Every send goes through whichever connection
// exists, and does nothing without one.
class PeerLink {
public:
    virtual ~PeerLink() = default;

    // Whether a peer can be reached: this copy is the server and holds an accepted client, or
    // this copy is a client connected to a server.
    virtual bool isOpen() const = 0;
    // Whether this copy is connected to a server as its client.
    virtual bool isClientConnected() const = 0;
    // Whether this copy listens as the server, with or without a client.
    virtual bool isServer() const = 0;

    // A person's move made here.
    virtual void sendMove(const Move& move) = 0;
    // A chat line as typed. Returns the text as it goes out (leading "@" removed), which is
    // empty when nothing went.
    virtual QString sendChatLine(const QString& line) = 0;
    // A sound button's file.
    virtual void sendSound(const QString& file) = 0;
    // The name of the person here.
    virtual void sendName(const QString& name) = 0;
    // This copy's seat kinds, beginner and board size, as the server decides them.
    virtual void sendSettings() = 0;
    // The server's start of a new game; false when no client got it.
    virtual bool sendNewGame() = 0;
};

}  // namespace blotix
