#pragma once

#include <QString>
#include <array>

namespace blotix {

// What a connection locks on the options dialog while it lasts.
struct ConnectionLocks {
    // A listening server, a client's attempt or connection: the page offers to close it.
    bool linkActive = false;
    // The role buttons.
    bool rolesLocked = false;
    // The seat kinds and the button that restores the start values: the server decides.
    bool seatsLocked = false;
    // The board size and the beginner: the server decides.
    bool boardLocked = false;
    // The name fields that show the peer's name, of seat 1 and seat 2.
    std::array<bool, 2> namesLocked{false, false};

    bool nameLocked(int seat) const { return namesLocked[seat == 1 ? 0 : 1]; }
    friend bool operator==(const ConnectionLocks&, const ConnectionLocks&) = default;
};

// What the options dialog's Networking page asks of the connection to the peer. A call that
// fails has shown the failure in the program's error box and returns false; nothing changed.
class NetworkControl {
public:
    virtual ~NetworkControl() = default;

    // Whether this copy listens as the server.
    virtual bool isServer() const = 0;
    // Whether this copy is connected to a server as its client.
    virtual bool isClientConnected() const = 0;
    // What the connection locks now; every lock is off without one.
    virtual ConnectionLocks locks() const = 0;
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
