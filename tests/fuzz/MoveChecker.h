#pragma once

#include <cstdint>

#include "ShadowBoard.h"
#include "engine/Board.h"
#include "engine/GameState.h"
#include "engine/GameTrace.h"
#include "engine/Move.h"

namespace blotix::fuzz {

// Checks every move a copy's engine makes against the rules on a board of its own, and ends
// the run with a message at the first one that breaks them.
class MoveChecker final : public GameTrace {
public:
    // Follows the games played on state.
    explicit MoveChecker(const GameState& state) : state_(state) {}

    void gameStarted() override
    {
        shadow_.setUp(state_.BoardSize);
        ++games_;
    }
    void moveMade(std::uint8_t player, int fromCol, int fromRow, int toCol, int toRow) override
    {
        const Move move{fromCol, fromRow, toCol, toRow};
        check(shadow_.isLegal(player, move), "a move against the rules reached the board");
        shadow_.apply(player, move);
    }
    void cellsFilled(std::uint8_t player) override
    {
        check(!shadow_.canMove(opponentOf(player)), "cells filled while a move was possible");
        shadow_.fill(player);
    }

    // Whether board is the one the checked moves made.
    bool matches(const Board& board) const { return shadow_.matches(board); }
    // The games started since this checker began to follow.
    int games() const { return games_; }

private:
    const GameState& state_;
    ShadowBoard shadow_;
    int games_ = 0;
};

}  // namespace blotix::fuzz
