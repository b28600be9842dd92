#pragma once

#include <cstdint>

namespace blotix {

// Listens to the moves of a game as the engine carries them out. Optional: the engine runs the
// same with or without one. The self-play tool and tests use it to print and compare games.
class GameTrace {
public:
    virtual ~GameTrace() = default;

    // A new game was laid out on the board; the moves from now on belong to it.
    virtual void gameStarted() {}
    // A move of player from (fromCol, fromRow) to (toCol, toRow) was made on the board.
    virtual void moveMade(std::uint8_t player, int fromCol, int fromRow, int toCol, int toRow) = 0;
    // The player to move had no move, and player received every empty cell.
    virtual void cellsFilled(std::uint8_t player) = 0;
};

}  // namespace blotix
