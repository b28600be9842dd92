#pragma once

#include <cstdint>
#include <vector>

#include "engine/Board.h"
#include "engine/Move.h"

namespace blotix {

// What plays a seat. The values are the item indexes of the options dialog's seat lists.
enum PlayerKind : std::int32_t { Human = 0, Computer = 1, Network = 2 };

// The piece counts of both players after one turn.
struct ScoreEntry {
    std::int32_t Count1 = 0;
    std::int32_t Count2 = 0;
    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

inline constexpr int MinBoardSize = 6;
inline constexpr int MaxBoardSize = 60;

// A move and the player (1 or 2) who made it.
struct PlayedMove {
    Move move;
    std::uint8_t player = 0;
    friend bool operator==(const PlayedMove&, const PlayedMove&) = default;
};

// The opponent of player 1 is 2, of anybody else 1.
constexpr std::uint8_t opponentOf(std::uint8_t player)
{
    return player == 1 ? 2 : 1;
}

// The whole game of one running copy. It starts zero-filled; the engine's FormCreate gives it
// the start values of a fresh program.
struct GameState {
    blotix::Board Board;
    std::uint8_t CurrentPlayer = 0;  // between turns: the player to move; 0 before the first game
    bool GameRunning = false;
    std::int32_t PlayerKind1 = Human;
    std::int32_t PlayerKind2 = Human;
    bool NetworkGame = false;  // the current game has a Network seat and a connection
    std::int32_t TurnCount = 0;
    // The counts after every turn of the current game, entry k after turn k: the game's whole
    // history, however long it runs. New starts it afresh.
    std::vector<ScoreEntry> ScoreHistory;
    std::int32_t BoardSize = 0;
    // The move made last in the current game and the player who made it (0: none yet).
    Move LastMove;
    std::uint8_t LastMover = 0;
    // The moves of the current game up to now, in the order they were made; a move taken back
    // leaves it. The last of them is LastMove, except when a player was stuck and the board
    // filled (the fill is no move).
    std::vector<PlayedMove> Moves;

    // The kind of player's seat (player 1 or 2).
    std::int32_t seatKind(std::uint8_t player) const
    {
        return player == 1 ? PlayerKind1 : PlayerKind2;
    }
};

}  // namespace blotix
