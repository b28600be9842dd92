#pragma once

namespace blotix {

// One move: a source and a target cell, both (column, row) from 1.
struct Move {
    int fromCol = 0;
    int fromRow = 0;
    int toCol = 0;
    int toRow = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

}  // namespace blotix
