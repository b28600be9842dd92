#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/GameState.h"
#include "engine/Move.h"

namespace blotix {

// Why the engine refused a move of a replayed game.
enum class MoveRefusal {
    GameOver,     // the game had ended before it
    OffBoard,     // a cell off the board
    OutOfTurn,    // the source holds the other player's piece
    NoPiece,      // the source is empty
    TargetTaken,  // the target holds a piece
    OutOfReach,   // the target is not within two columns and two rows of the source
};

// A game replayed move by move on a headless engine of its own, both seats played by the
// caller: every move goes through the engine's one checked call, so the position, the counts,
// the turn, the end and a final fill are the rules' alone.
class GameReplay {
public:
    // A fresh game on a boardSize board that beginner (1 or 2) opens. @pre 6 <= boardSize <= 60
    GameReplay(int boardSize, int beginner);
    ~GameReplay();
    GameReplay(const GameReplay&) = delete;
    GameReplay& operator=(const GameReplay&) = delete;

    // Plays move for the player to move; when the engine refuses it, nothing changes and the
    // result says why.
    std::optional<MoveRefusal> play(const Move& move);
    const GameState& state() const;
    // The player who received every empty cell because the other could not move; 0 for none.
    std::uint8_t filledFor() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;

    MoveRefusal refusalOf(const Move& move) const;
};

}  // namespace blotix
