#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace blotix {

// The board: 100 x 100 cells addressed (column, row), both counted from 1; column 1 is the left
// edge, row 1 the top edge. A cell holds 0 (empty), 1 or 2 (a piece of that player).
//
// Only the square 1..playSize() is in play. For it the board keeps, for every cell, how many
// cells of each value lie in the 5 x 5 block centred on it (cells in play only), and the number
// of each value in play. Both are brought up to date by every write, so the computer player
// scores a move and the turn cycle counts pieces without rescanning. Cells outside the square in
// play keep whatever an earlier, larger game left there and are counted nowhere.
class Board {
public:
    static constexpr int Capacity = 100;
    static constexpr int Reach = 2;  // radius of the block the counts cover

    Board();

    // The value of cell (col, row); 0 for a cell outside 1..Capacity.
    std::uint8_t operator()(int col, int row) const
    {
        return inCapacity(col, row) ? cells_[col - 1][row - 1] : 0;
    }

    // The cells of column col, row 1 first, Capacity of them. @pre 1 <= col <= Capacity
    const std::uint8_t* column(int col) const { return cells_[col - 1].data(); }
    // Writes one cell; a cell outside 1..Capacity is ignored. @pre value is 0, 1 or 2.
    void set(int col, int row, std::uint8_t value);

    // Makes 1..n the square in play and recounts it. The cells themselves are left as they are.
    void setPlaySize(int n);
    int playSize() const { return playSize_; }

    // Number of cells holding value (0, 1 or 2) in the 5 x 5 block centred on (col, row), counting
    // cells in play only. @pre (col, row) lies in play.
    int nearCount(std::uint8_t value, int col, int row) const
    {
        return near_[value][col + Reach - 1][row + Reach - 1];
    }

    // Number of cells in play holding value (0, 1 or 2).
    int total(std::uint8_t value) const { return totals_[value]; }

    // The rows of column col where player (1 or 2) has a piece with an empty cell in its 5 x 5
    // block: bit r - 1 of word (r - 1) / 64. Only such pieces can move.
    using RowBits = std::array<std::uint64_t, 2>;
    const RowBits& movablePieces(std::uint8_t player, int col) const
    {
        return movable_[player - 1][col - 1];
    }
    // The empty rows of column col in play, as movablePieces lays them out.
    const RowBits& emptyCells(int col) const { return empty_[col - 1]; }
    // Calls visit(col, row) for every cell in play written since the last call, column by
    // column, and forgets them. A window that shows the board repaints just these.
    template <typename Visit>
    void takeWrittenCells(Visit visit)
    {
        for (int columnWord = 0; columnWord < static_cast<int>(writtenColumns_.size());
             ++columnWord) {
            for (std::uint64_t columns = writtenColumns_[columnWord]; columns != 0;
                 columns &= columns - 1) {
                const int c = columnWord * 64 + std::countr_zero(columns) + 1;
                RowBits& rows = written_[c - 1];
                for (int word = 0; word < static_cast<int>(rows.size()); ++word) {
                    for (std::uint64_t bits = rows[word]; bits != 0; bits &= bits - 1)
                        visit(c, word * 64 + std::countr_zero(bits) + 1);
                    rows[word] = 0;
                }
            }
            writtenColumns_[columnWord] = 0;
        }
    }
    // Whether player has a piece that can move.
    bool hasMovablePiece(std::uint8_t player) const { return movableCount_[player - 1] > 0; }

private:
    static bool inCapacity(int col, int row)
    {
        return col >= 1 && col <= Capacity && row >= 1 && row <= Capacity;
    }
    bool inPlay(int col, int row) const
    {
        return col >= 1 && col <= playSize_ && row >= 1 && row <= playSize_;
    }
    void addToBlock(std::uint8_t value, int col, int row, int delta);
    void updateMovable(int col, int row);
    void updateMovableBlock(int col, int row);
    void updateEmpty(int col, int row);

    static constexpr int Padded = Capacity + 2 * Reach;

    std::array<std::array<std::uint8_t, Capacity>, Capacity> cells_{};
    std::array<std::array<std::array<std::int16_t, Padded>, Padded>, 3> near_{};
    std::array<int, 3> totals_{};
    std::array<std::array<RowBits, Capacity>, 2> movable_{};
    std::array<int, 2> movableCount_{};
    std::array<RowBits, Capacity> empty_{};
    std::array<RowBits, Capacity> written_{};
    RowBits writtenColumns_{};  // the columns with a cell in written_
    int playSize_ = 0;
};

}  // namespace blotix
