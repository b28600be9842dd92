#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/GameState.h"

namespace blotix {

// A position of a game looked back at: the board after the first moves of the game, in a game
// state of its own that a board grid can draw, while the game itself goes on untouched. It goes
// from one position to another move by move: a step forward writes the cells one move changes,
// a step back restores them; a position far back is played anew from the start instead.
class ReviewPosition {
public:
    // Shows the position after the first count of moves, the moves of a game on a boardSize
    // board, legal and in turn. @pre 1 <= count <= moves.size(), 6 <= boardSize <= 60
    void show(int boardSize, const std::vector<PlayedMove>& moves, std::size_t count);

    // The position shown: the board, its last move, the player who made it.
    GameState& state() { return state_; }
    // How many moves of the game lead to it.
    std::size_t moveCount() const { return steps_.size(); }

private:
    // A move made here, and the opponent's pieces around its target it took: bit k for the k-th
    // neighbour, column by column from the top left, the target itself left out.
    struct Step {
        PlayedMove played;
        std::uint8_t taken = 0;
    };

    // The starting position of a game on a boardSize board that beginner opens.
    void startOver(int boardSize, std::uint8_t beginner);
    void stepForward(const PlayedMove& played);
    void stepBack();
    // Marks the last move made here as the board's last move.
    void markLastMove();

    GameState state_;
    std::vector<Step> steps_;
    std::uint8_t beginner_ = 0;
};

}  // namespace blotix
