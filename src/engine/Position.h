#pragma once

#include <array>
#include <cstdint>

#include "engine/Board.h"
#include "engine/Move.h"
#include "engine/SearchMove.h"

namespace blotix {

// A compact copy of a game position for the search: the cells in play of a board of 6 to 60
// cells a side, and the player to move. A position is a plain value that owns all it holds, so a
// search can play on its own copy on another thread while the game goes on.
//
// Each player's pieces are one 64-bit word per column: cell (col, row) is bit row + 1 of word
// col + 1. Two words and two bits of margin on every side are never in play, so the 5 x 5 block
// around any cell in play is read without a bounds test. The cell index of (col, row) is
// (col + 1) * 64 + row + 1.
class Position {
public:
    static constexpr int Words = 64;
    using Columns = std::array<std::uint64_t, Words>;

    // An empty position of size 0, where nobody can move.
    Position() = default;
    // The cells in play of board (1..size a side) with player (1 or 2) to move.
    // @pre 6 <= size <= 60
    Position(const Board& board, int size, std::uint8_t player);

    // The cell index of (col, row), and back.
    static constexpr int cellIndex(int col, int row) { return (col + 1) * Words + row + 1; }
    static constexpr int columnOf(int cell) { return cell / Words - 1; }
    static constexpr int rowOf(int cell) { return cell % Words - 1; }

    // The number of distinct moves a position of this size can have at most.
    static int maxMoves(int size) { return 9 * size * size + 1; }

    int size() const { return size_; }
    // The player to move, 1 or 2.
    std::uint8_t sideToMove() const { return side_; }
    // The value of cell (col, row): 0 empty, 1 or 2; 0 for a cell outside play.
    std::uint8_t at(int col, int row) const;
    // The pieces of player (1 or 2).
    int count(std::uint8_t player) const { return counts_[player - 1]; }
    // The empty cells in play.
    int emptyCount() const { return size_ * size_ - counts_[0] - counts_[1]; }
    // The pieces of player (1 or 2) next to at least one empty cell: the pieces a move of the
    // other player might take.
    int exposed(std::uint8_t player) const { return exposed_[player - 1]; }
    // A 64-bit key of the cells and the player to move; equal positions have equal keys.
    std::uint64_t hash() const { return hash_; }
    // The pieces of player (1 or 2), one word per column.
    const Columns& pieces(std::uint8_t player) const { return pieces_[player - 1]; }

    // Whether player has a piece with an empty cell within two columns and two rows.
    bool canMove(std::uint8_t player) const;
    // Writes every distinct move of the player to move into out and returns how many: first by
    // target column, then by target row; for one target the clone, then the jumps in the order
    // of their sources. @pre out has room for maxMoves(size()).
    int generateMoves(SearchMove* out) const;
    // Whether player surely keeps a move after any one move of the other player: two of its
    // pieces, three or more cells apart, each have two empty cells within reach. One move fills
    // one cell and takes pieces next to one cell only.
    bool keepsMoveAfterAnyMove(std::uint8_t player) const;
    // The opponent's pieces next to the target of move, which the move would take.
    int captures(SearchMove move) const;
    // Whether move is one of the moves of the player to move.
    bool isLegal(SearchMove move) const;

    // What play() changed beyond the move itself, so that undo() can take it back.
    struct Undo {
        std::uint16_t taken = 0;  // the cells taken around the target: 3 bits per column
        std::array<std::int8_t, 2> exposedChange{};  // what the move added to exposed()
    };
    // Carries out a legal move of the player to move; the opponent moves next.
    void play(SearchMove move, Undo& undo);
    // Takes back move, the last move play() carried out, with what play() stored in undo.
    void undo(SearchMove move, const Undo& undo);

    // The move in board coordinates; a clone copies the first of the mover's pieces next to its
    // target, column by column and each column from the top.
    Move toMove(SearchMove move) const;
    // The search's form of a move of the player to move in board coordinates.
    static SearchMove fromMove(const Move& move);

private:
    // The empty cells in play of column word c.
    std::uint64_t emptyCells(int c) const { return inPlay_[c] & ~(pieces_[0][c] | pieces_[1][c]); }
    // The exposed pieces of each player among the cells of five columns from word firstColumn
    // and five rows from bit firstRow: bit k of region[i] stands for row firstRow + k of column
    // firstColumn + i.
    std::array<int, 2> exposedIn(const std::array<std::uint64_t, 5>& region, int firstColumn,
                                 int firstRow) const;

    Columns inPlay_{};
    std::array<Columns, 2> pieces_{};
    std::array<int, 2> counts_{};
    std::array<int, 2> exposed_{};
    std::uint64_t hash_ = 0;
    int size_ = 0;
    std::uint8_t side_ = 1;
};

}  // namespace blotix
