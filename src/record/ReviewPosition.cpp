/*
 * Moves a game state of its own between positions of a game. show compares the moves already made
 * here with the game's first count moves. It takes back the moves that differ with stepBack and
 * plays the missing ones with stepForward, or starts over from the opening position when replaying
 * costs fewer steps. Each Step records which of the eight neighbours its move captured, so
 * stepBack restores exactly those cells. markLastMove then derives the last move, the mover, the
 * player to move and the turn count from the steps.
 */
#include "record/ReviewPosition.h"

#include <algorithm>
#include <array>

#include "engine/Move.h"
#include "record/GameReplay.h"

namespace blotix {

namespace {

// The eight cells around a target, in the order of Step::taken's bits.
constexpr std::array<std::array<int, 2>, 8> Neighbours = {
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

}  // namespace

void ReviewPosition::show(int boardSize, const std::vector<PlayedMove>& moves, std::size_t count)
{
    // moves.front() needs a non-empty list, which count >= 1 ensures; the first mover is taken as
    // the beginner. A different size or beginner means steps_ belong to another game, so the state
    // is built anew.
    const std::uint8_t beginner = moves.front().player;
    if (boardSize != state_.BoardSize || beginner != beginner_)
        startOver(boardSize, beginner);
    // The moves made here that the game still has up to count.
    const std::size_t common = static_cast<std::size_t>(
        std::mismatch(steps_.begin(), steps_.end(), moves.begin(),
                      moves.begin() + static_cast<std::ptrdiff_t>(count),
                      [](const Step& step, const PlayedMove& move) { return step.played == move; })
            .first -
        steps_.begin());
    // Far back, playing the moves anew from the start costs less than taking them back.
    const std::size_t bySteps = (steps_.size() - common) + (count - common);
    if (bySteps > count)
        startOver(boardSize, beginner);
    // After startOver steps_ is empty, so this loop does nothing and the next one plays all count
    // moves.
    while (steps_.size() > common)
        stepBack();
    while (steps_.size() < count)
        stepForward(moves[steps_.size()]);
    markLastMove();
}

void ReviewPosition::startOver(int boardSize, std::uint8_t beginner)
{
    state_ = GameReplay(boardSize, beginner).state();
    state_.Moves.clear();
    steps_.clear();
    beginner_ = beginner;
}

void ReviewPosition::stepForward(const PlayedMove& played)
{
    const Move& move = played.move;
    Board& board = state_.Board;
    // A jump empties its source cell, while any other move keeps the piece there; both kinds put
    // the mover's piece on the target.
    if (isJump(move.fromCol, move.fromRow, move.toCol, move.toRow))
        board.set(move.fromCol, move.fromRow, 0);
    board.set(move.toCol, move.toRow, played.player);
    Step step{played, 0};
    const int size = state_.BoardSize;
    for (std::size_t k = 0; k < Neighbours.size(); ++k) {
        const int col = move.toCol + Neighbours[k][0];
        const int row = move.toRow + Neighbours[k][1];
        const bool onBoard = col >= 1 && col <= size && row >= 1 && row <= size;
        // Only opponent pieces on the board turn over. Taking the neighbours {-1, 0} and {1, 1}
        // sets bits 1 and 7, which gives 0x82.
        if (onBoard && board(col, row) == opponentOf(played.player)) {
            board.set(col, row, played.player);
            step.taken |= static_cast<std::uint8_t>(1u << k);
        }
    }
    steps_.push_back(step);
}

void ReviewPosition::stepBack()
{
    const Step step = steps_.back();
    steps_.pop_back();
    const Move& move = step.played.move;
    Board& board = state_.Board;
    // Only on-board cells ever got a bit, so every restored neighbour lies on the board and goes
    // back to the opponent.
    for (std::size_t k = 0; k < Neighbours.size(); ++k)
        if (step.taken & (1u << k))
            board.set(move.toCol + Neighbours[k][0], move.toRow + Neighbours[k][1],
                      opponentOf(step.played.player));
    board.set(move.toCol, move.toRow, 0);
    if (isJump(move.fromCol, move.fromRow, move.toCol, move.toRow))
        board.set(move.fromCol, move.fromRow, step.played.player);
}

void ReviewPosition::markLastMove()
{
    // With no steps, a default PlayedMove fills the last-move fields, and the turn count becomes
    // 0.
    const PlayedMove last = steps_.empty() ? PlayedMove{} : steps_.back().played;
    state_.LastMove = last.move;
    state_.LastMover = last.player;
    state_.CurrentPlayer = opponentOf(last.player);
    state_.TurnCount = static_cast<std::int32_t>(steps_.size());
}

}  // namespace blotix
