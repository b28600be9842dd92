#pragma once

#include <cstdint>
#include <vector>

#include "engine/SearchMove.h"

namespace blotix {

// What the search learnt about positions it has seen: a fixed number of entries, chosen by the
// low bits of a position's key, allocated once. Each search starts with a table that knows
// nothing, so a search never depends on the searches before it.
class TranspositionTable {
public:
    // How a stored score relates to the position's true score.
    enum Bound : std::uint8_t { None = 0, Exact, Lower, Upper };
    // A depth that stands for a score no deeper search can change: the game ends in every line.
    static constexpr int Solved = 255;

    // What the table holds about one position.
    struct Entry {
        std::uint32_t check = 0;  // the key's upper half, to tell positions apart
        SearchMove move;          // the best move found, or no move
        std::int32_t score = 0;
        std::uint16_t generation = 0;  // the search that stored the entry
        std::uint8_t depth = 0;
        Bound bound = None;
    };

    // A table of 2^bits entries. @pre 1 <= bits <= 30
    explicit TranspositionTable(int bits);

    // Starts a new search: every entry stored before is forgotten.
    void newSearch();
    // The entry stored for key in this search, or nullptr.
    const Entry* probe(std::uint64_t key) const;
    // Stores what the search found about the position of key, unless the entry holds a deeper
    // result of another position from this search.
    void store(std::uint64_t key, int depth, int score, Bound bound, SearchMove move);

private:
    std::vector<Entry> entries_;
    std::uint64_t mask_;
    std::uint16_t generation_ = 0;
};

}  // namespace blotix
