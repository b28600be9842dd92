#pragma once

#include <cstdint>

namespace blotix {

// A move as the search plays it, its cells given as Position cell indexes. Every clone into one
// cell leads to the same position, whatever piece it copies, so a clone is one move and carries
// its target as its source. A jump is its source and its target.
struct SearchMove {
    std::uint16_t from = 0;  // the source of a jump; the target again for a clone
    std::uint16_t to = 0;    // the target; 0 (never a cell in play) for no move

    // Whether this is a clone rather than a jump.
    bool isClone() const { return from == to; }
    // Whether this is no move at all.
    bool isNull() const { return to == 0; }
    friend bool operator==(const SearchMove&, const SearchMove&) = default;
};

}  // namespace blotix
