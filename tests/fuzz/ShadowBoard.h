#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/Board.h"
#include "engine/GameState.h"
#include "engine/Move.h"

namespace blotix::fuzz {

// Ends the run with a message when a check of the read path fails.
inline void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "read path check failed: %s\n", what);
        std::abort();
    }
}

// The board as the rules say it must be: every move the engine reports is checked against it
// and carried out on it, so the engine's board may differ from it only by a fault.
class ShadowBoard {
public:
    void setUp(int size)
    {
        size_ = size;
        cells_.fill(0);
        for (int a = 1; a <= 3; ++a) {
            for (int b = 1; b <= 4 - a; ++b) {
                at(a, b) = 1;
                at(size + 1 - a, b) = 2;
                at(a, size + 1 - b) = 2;
                at(size + 1 - a, size + 1 - b) = 1;
            }
        }
    }

    bool onBoard(int col, int row) const
    {
        return col >= 1 && col <= size_ && row >= 1 && row <= size_;
    }
    std::uint8_t operator()(int col, int row) const { return cells_[index(col, row)]; }

    // Whether player may move from the source to the target by the rules.
    bool isLegal(std::uint8_t player, const Move& move) const
    {
        const int dc = std::abs(move.toCol - move.fromCol);
        const int dr = std::abs(move.toRow - move.fromRow);
        return onBoard(move.fromCol, move.fromRow) && onBoard(move.toCol, move.toRow) &&
               (*this)(move.fromCol, move.fromRow) == player &&
               (*this)(move.toCol, move.toRow) == 0 && dc <= 2 && dr <= 2 && (dc + dr) > 0;
    }

    void apply(std::uint8_t player, const Move& move)
    {
        if (std::abs(move.toCol - move.fromCol) == 2 || std::abs(move.toRow - move.fromRow) == 2)
            at(move.fromCol, move.fromRow) = 0;
        at(move.toCol, move.toRow) = player;
        for (int c = move.toCol - 1; c <= move.toCol + 1; ++c)
            for (int r = move.toRow - 1; r <= move.toRow + 1; ++r)
                if (onBoard(c, r) && at(c, r) == opponentOf(player))
                    at(c, r) = player;
    }

    bool canMove(std::uint8_t player) const
    {
        for (int c = 1; c <= size_; ++c)
            for (int r = 1; r <= size_; ++r)
                if ((*this)(c, r) == player)
                    for (int tc = c - 2; tc <= c + 2; ++tc)
                        for (int tr = r - 2; tr <= r + 2; ++tr)
                            if (onBoard(tc, tr) && (*this)(tc, tr) == 0)
                                return true;
        return false;
    }

    void fill(std::uint8_t player)
    {
        for (int c = 1; c <= size_; ++c)
            for (int r = 1; r <= size_; ++r)
                if (at(c, r) == 0)
                    at(c, r) = player;
    }

    bool matches(const Board& board) const
    {
        std::array<int, 3> totals{};
        for (int c = 1; c <= size_; ++c) {
            for (int r = 1; r <= size_; ++r) {
                if (board(c, r) != (*this)(c, r))
                    return false;
                ++totals[board(c, r)];
            }
        }
        return totals[0] == board.total(0) && totals[1] == board.total(1) &&
               totals[2] == board.total(2);
    }

private:
    static int index(int col, int row) { return col * (MaxBoardSize + 1) + row; }
    std::uint8_t& at(int col, int row) { return cells_[index(col, row)]; }

    int size_ = 0;
    std::array<std::uint8_t, (MaxBoardSize + 1) * (MaxBoardSize + 1)> cells_{};
};

}  // namespace blotix::fuzz
