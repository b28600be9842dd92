#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/Colour.h"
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
    bool RemoteMovePending = false;  // RemoteMove holds a peer's move not yet applied
    bool GameRunning = false;
    bool Dragging = false;  // a person is dragging a piece on the board
    std::int32_t PlayerKind1 = Human;
    std::int32_t PlayerKind2 = Human;
    bool IsServer = false;     // this copy listens for the peer
    bool NetworkGame = false;  // the current game has a Network seat and a connection
    std::int32_t TurnCount = 0;
    // The counts after every turn of the current game, entry k after turn k: the game's whole
    // history, however long it runs. New starts it afresh.
    std::vector<ScoreEntry> ScoreHistory;
    std::string RemoteMove;  // the peer's last move message, whole
    std::int32_t BoardSize = 0;
    std::int32_t CellSize = 0;  // pixels of one board cell
    std::int32_t DragCol = 0;
    std::int32_t DragRow = 0;
    Colour TileColor2 = 0;  // cells whose column + row is odd
    Colour TileColor1 = 0;  // cells whose column + row is even, the top-left among them
    Colour PlayerColor1 = 0;
    Colour PlayerColor2 = 0;
    // The move made last in the current game and the player who made it (0: none yet).
    Move LastMove;
    std::uint8_t LastMover = 0;

    // The kind of player's seat (player 1 or 2).
    std::int32_t seatKind(std::uint8_t player) const
    {
        return player == 1 ? PlayerKind1 : PlayerKind2;
    }
};

}  // namespace blotix
