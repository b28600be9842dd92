/*
 * Keeps the counts the board derives from its cells in step with those cells. set writes one cell
 * and, for a cell in play, moves it between the block counts and totals of its old and new value,
 * marks it written, and refreshes the affected empty and movable bits. setPlaySize drops all
 * derived state and rebuilds it from the cells. The movable bits read the empty-cell block counts,
 * so those counts must be brought up to date first.
 */
#include "engine/Board.h"

#include <algorithm>

namespace blotix {

Board::Board() = default;

void Board::set(int col, int row, std::uint8_t value)
{
    if (!inCapacity(col, row) || value > 2)
        return;
    std::uint8_t& cell = cells_[col - 1][row - 1];
    const std::uint8_t old = cell;
    // Writing the value a cell already holds returns here, so the cell is neither recounted nor
    // marked written.
    if (old == value)
        return;
    cell = value;
    if (!inPlay(col, row))
        return;
    addToBlock(old, col, row, -1);
    addToBlock(value, col, row, +1);
    --totals_[old];
    ++totals_[value];
    // The row bit goes into written_ and the column bit into writtenColumns_, so takeWrittenCells
    // looks only at columns that hold something to repaint.
    written_[col - 1][(row - 1) / 64] |= std::uint64_t{1} << ((row - 1) % 64);
    writtenColumns_[(col - 1) / 64] |= std::uint64_t{1} << ((col - 1) % 64);
    updateEmpty(col, row);
    // Between two pieces only the cell itself changes hands; an empty cell appearing or
    // vanishing changes what its whole block can do.
    if (old != 0 && value != 0)
        updateMovable(col, row);
    else
        updateMovableBlock(col, row);
}

void Board::updateMovable(int col, int row)
{
    const std::uint8_t value = cells_[col - 1][row - 1];
    const bool movable = value != 0 && nearCount(0, col, row) > 0;
    const int word = (row - 1) / 64;
    const std::uint64_t bit = std::uint64_t{1} << ((row - 1) % 64);
    // A player's bit is set only on that player's own pieces. A cell going from 1 to 2 clears
    // player 1's bit and may set player 2's, and movableCount_ follows each flip.
    for (int player = 1; player <= 2; ++player) {
        std::uint64_t& bits = movable_[player - 1][col - 1][word];
        const bool was = (bits & bit) != 0;
        const bool is = movable && value == player;
        if (was != is) {
            bits ^= bit;
            movableCount_[player - 1] += is ? 1 : -1;
        }
    }
}

void Board::updateEmpty(int col, int row)
{
    const std::uint64_t bit = std::uint64_t{1} << ((row - 1) % 64);
    std::uint64_t& bits = empty_[col - 1][(row - 1) / 64];
    if (cells_[col - 1][row - 1] == 0)
        bits |= bit;
    else
        bits &= ~bit;
}

void Board::updateMovableBlock(int col, int row)
{
    // The block is clipped to the square in play: around (1, 1) it covers columns and rows 1 to 3.
    const int firstCol = std::max(col - Reach, 1), lastCol = std::min(col + Reach, playSize_);
    const int firstRow = std::max(row - Reach, 1), lastRow = std::min(row + Reach, playSize_);
    for (int c = firstCol; c <= lastCol; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            updateMovable(c, r);
}

void Board::addToBlock(std::uint8_t value, int col, int row, int delta)
{
    // The padded index of (col, row) is (col + Reach - 1); the block around it spans Reach either
    // side. Padding cells are never read for cells in play, so they may be counted freely.
    auto& counts = near_[value];
    // For col 1 the loop covers padded columns 0 to 4, with the centre at 2.
    for (int c = col - 1; c <= col - 1 + 2 * Reach; ++c)
        for (int r = row - 1; r <= row - 1 + 2 * Reach; ++r)
            counts[c][r] = static_cast<std::int16_t>(counts[c][r] + delta);
}

void Board::setPlaySize(int n)
{
    // The size is clamped to 0..Capacity, so 150 gives 100.
    playSize_ = n < 0 ? 0 : (n > Capacity ? Capacity : n);
    near_ = {};
    totals_ = {};
    movable_ = {};
    movableCount_ = {};
    empty_ = {};
    for (int c = 1; c <= playSize_; ++c) {
        for (int r = 1; r <= playSize_; ++r) {
            const std::uint8_t value = cells_[c - 1][r - 1];
            addToBlock(value, c, r, +1);
            ++totals_[value];
        }
    }
    // This second pass is needed because updateMovable reads the empty-cell counts, which are
    // complete only after the loop above has added every cell.
    for (int c = 1; c <= playSize_; ++c) {
        for (int r = 1; r <= playSize_; ++r) {
            updateMovable(c, r);
            updateEmpty(c, r);
        }
    }
}

}  // namespace blotix
