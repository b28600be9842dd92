#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz input shared by every stage: byte 0 chooses the board size (6 + byte % 55), byte 1
// the side that reads (bit 0: 0 client, 1 server), the beginner (bit 1) and the seat of the
// peer (bit 2: seat 1 or 2) and whether the other seat is a person or the computer (bit 3);
// the rest is one read from the peer.
namespace fuzzinput {
inline constexpr std::size_t HeaderSize = 2;
}

// Reads the input the way a copy reads its peer, down to a real engine: splits the read,
// classifies and cuts every message, and carries out settings, new games and moves on a game in
// a small headless host. Aborts with a message on stderr when a check fails: a byte lost or
// changed by the split or the code page, or a board that changed other than by a legal move.
void fuzzWireAndEngine(const std::uint8_t* data, std::size_t size);
