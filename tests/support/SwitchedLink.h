#pragma once

// A link to a peer for tests of the main window: connected or not, as the test says, and it
// sends nothing.

#include "net/PeerLink.h"

namespace blotix::test {

class SwitchedLink : public PeerLink {
public:
    bool isOpen() const override { return open; }
    bool isClientConnected() const override { return false; }
    bool isServer() const override { return open; }
    void sendMove(const Move&) override {}
    QString sendChatLine(const QString&) override { return {}; }
    void sendSound(const QString&) override {}
    void sendName(const QString&) override {}
    void sendSettings() override {}
    bool sendNewGame() override { return false; }

    bool open = false;
};

}  // namespace blotix::test
