#pragma once

#include <cstdlib>

namespace blotix {

// One move: a source and a target cell, both (column, row) from 1.
struct Move {
    int fromCol = 0;
    int fromRow = 0;
    int toCol = 0;
    int toRow = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

// Whether a move from (fromCol, fromRow) to a target in reach is a jump, two cells away in a
// column or a row, rather than a clone into a neighbouring cell.
inline bool isJump(int fromCol, int fromRow, int toCol, int toRow)
{
    return std::abs(toCol - fromCol) == 2 || std::abs(toRow - fromRow) == 2;
}

}  // namespace blotix
