// The computer's choice of a move: every legal move is scored by the opponent's pieces in the
// 5 x 5 block around its target, plus one for a clone. The first strictly better move is always
// taken; a later move of equal score replaces the chosen one when a draw of RandomDraw(10)
// yields 0. The scan order fixes which moves draw, so it must never change.

#include <algorithm>
#include <bit>

#include "engine/Engine.h"
#include "engine/MoveChoice.h"

namespace blotix {

namespace {

// Bit k tells whether row r - 2 + k is empty, for k from 0 to 4; rows off the board are never
// empty, since only cells in play are marked.
std::uint64_t emptyRowsAround(const Board::RowBits& empty, int r)
{
    const int first = r - 3;  // bit index of row r - 2
    if (first < 0)
        return (empty[0] << -first) & 0x1f;
    const int word = first / 64;
    const int shift = first % 64;
    std::uint64_t window = empty[word] >> shift;
    if (shift > 59 && word == 0)
        window |= empty[1] << (64 - shift);
    return window & 0x1f;
}

// A clone counts one more than a jump: it adds a piece.
int cloneBonus(int fromCol, int fromRow, int toCol, int toRow)
{
    return isJump(fromCol, fromRow, toCol, toRow) ? 0 : 1;
}

}  // namespace

void Engine::ComputerMove(std::uint8_t player)
{
    const Move move = literalScan_ ? chooseComputerMoveLiteral(player) : chooseComputerMove(player);
    if (move == Move{})
        return;
    MakeMove(move.fromCol, move.fromRow, move.toCol, move.toRow, player);
    ConvertNeighbors(move.toCol, move.toRow, player);
}

Move Engine::chooseComputerMoveLiteral(std::uint8_t player)
{
    MoveChoice best(random_);
    const int n = state_.BoardSize;
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= n; ++r) {
            if (!CanSelectPiece(c, r, player))
                continue;
            for (int tc = c - 2; tc <= c + 2; ++tc) {
                for (int tr = r - 2; tr <= r + 2; ++tr) {
                    if (IsOnBoard(tc) && IsOnBoard(tr) && !(tc == c && tr == r) &&
                        IsEmptyCell(tc, tr)) {
                        const int score =
                            CountOpponentsNear(tc, tr, player) + cloneBonus(c, r, tc, tr);
                        best.consider(score, {c, r, tc, tr});
                    }
                }
            }
        }
    }
    return best.move();
}

Move Engine::chooseComputerMove(std::uint8_t player)
{
    MoveChoice best(random_);
    // The piece test of CanSelectPiece depends on the cell, its seat test does not.
    if (state_.NetworkGame && state_.seatKind(player) == Network)
        return best.move();
    const Board& board = state_.Board;
    const int n = state_.BoardSize;
    const std::uint8_t opponent = opponentOf(player);
    for (int c = 1; c <= n; ++c) {
        // Pieces without an empty cell in their block have no candidate, so skipping them
        // draws nothing the literal scan would draw. Rows come out in ascending order.
        const Board::RowBits& rows = board.movablePieces(player, c);
        for (int word = 0; word < static_cast<int>(rows.size()); ++word) {
            for (std::uint64_t bits = rows[word]; bits != 0; bits &= bits - 1) {
                const int r = word * 64 + std::countr_zero(bits) + 1;
                const int lastCol = std::min(c + 2, n);
                for (int tc = std::max(c - 2, 1); tc <= lastCol; ++tc) {
                    // The empty cells of rows r - 2 .. r + 2 in column tc, lowest row first.
                    for (std::uint64_t targets = emptyRowsAround(board.emptyCells(tc), r);
                         targets != 0; targets &= targets - 1) {
                        const int tr = r - 2 + std::countr_zero(targets);
                        const int score =
                            board.nearCount(opponent, tc, tr) + cloneBonus(c, r, tc, tr);
                        best.consider(score, {c, r, tc, tr});
                    }
                }
            }
        }
    }
    return best.move();
}

}  // namespace blotix
