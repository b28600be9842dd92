#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/GameState.h"

namespace blotix {

// The points a game went through, so that moves can be taken back and made again. The engine
// records a point whenever its turn cycle stops (after a person's move and the computer's
// replies to it); taking a move back restores the board, the player to move, the turn counter,
// the score history, the list of moves and whether the game runs exactly as they were at an earlier point.
//
// Each point keeps only what changed since the point before, so a long game on a large board
// costs little. Works on the game state alone; the caller repaints and shows the counts.
class GameHistory {
public:
    // Forgets every point and takes state, a game just started, as the first point.
    void start(const GameState& state);
    // Takes state as the point after the current one; points that could be redone are
    // forgotten. A state on a board of another size starts the history afresh.
    void record(const GameState& state);

    // The points recorded, and which of them the game state is at (0 for the first).
    int pointCount() const { return static_cast<int>(points_.size()); }
    int currentPoint() const { return current_; }

    // Whether an earlier point has a person to move in a running game.
    bool canUndo() const { return previousPersonPoint() >= 0; }
    // Whether there is a later point.
    bool canRedo() const { return current_ + 1 < pointCount(); }
    // Takes back the moves since the latest earlier point where a person (a Human seat) was to
    // move: a person's last move together with the computer's replies to it. False, changing
    // nothing, when there is no such point.
    bool undo(GameState& state);
    // Makes the moves again up to the next point where a person is to move, or to the last
    // point. False, changing nothing, when there is no later point.
    bool redo(GameState& state);
    // Brings the game state to point. @pre 0 <= point < pointCount()
    void goTo(int point, GameState& state);

private:
    struct CellChange {
        std::uint8_t col = 0;
        std::uint8_t row = 0;
        std::uint8_t before = 0;
        std::uint8_t after = 0;
    };
    struct Point {
        std::vector<CellChange> cells;  // the cells that changed since the point before
        std::size_t scoresKept = 0;     // score entries this point shares with the one before
        std::vector<ScoreEntry> scoresBefore;  // the point before's entries from scoresKept on
        std::vector<ScoreEntry> scoresAfter;   // this point's entries from scoresKept on
        std::vector<PlayedMove> moves;         // the moves made since the point before
        std::int32_t turnCount = 0;
        std::uint8_t currentPlayer = 0;
        bool gameRunning = false;
        bool personToMove = false;
    };

    int previousPersonPoint() const;
    void stepBack(GameState& state);
    void stepForward(GameState& state);
    void restoreScalars(const Point& point, GameState& state) const;

    std::vector<Point> points_;
    int current_ = -1;
    int size_ = 0;
    std::vector<std::uint8_t> board_;  // the cells at the current point, column by column
    std::vector<ScoreEntry> scores_;   // the score history at the current point
    std::size_t moveCount_ = 0;        // the game's moves at the current point
};

}  // namespace blotix
