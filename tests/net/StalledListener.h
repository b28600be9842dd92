#pragma once

#include <cstdint>

// A listener on the loopback interface that never completes a handshake: it accepts nobody,
// and its backlog is filled by one connection of its own, so further attempts hang until
// their side gives up.
class StalledListener {
public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    // Whether the listener and its filler connection are in place.
    bool isReady() const { return port_ != 0; }
    std::uint16_t port() const { return port_; }

private:
    int listener_ = -1;
    int filler_ = -1;
    std::uint16_t port_ = 0;
};
