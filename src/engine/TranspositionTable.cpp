#include "engine/TranspositionTable.h"

#include <algorithm>

namespace blotix {

TranspositionTable::TranspositionTable(int bits)
    : entries_(std::size_t{1} << bits), mask_((std::uint64_t{1} << bits) - 1)
{
}

void TranspositionTable::newSearch()
{
    // Generation 0 marks entries never written; when the count comes round to it again, the
    // table is cleared so that no entry of an old search can pass for one of this search.
    if (++generation_ == 0) {
        std::fill(entries_.begin(), entries_.end(), Entry{});
        generation_ = 1;
    }
}

const TranspositionTable::Entry* TranspositionTable::probe(std::uint64_t key) const
{
    const Entry& entry = entries_[key & mask_];
    if (entry.generation != generation_ || entry.check != static_cast<std::uint32_t>(key >> 32))
        return nullptr;
    return &entry;
}

void TranspositionTable::store(std::uint64_t key, int depth, int score, Bound bound,
                               SearchMove move)
{
    Entry& entry = entries_[key & mask_];
    const auto check = static_cast<std::uint32_t>(key >> 32);
    if (entry.generation == generation_ && entry.check != check && entry.depth > depth)
        return;
    if (move.isNull() && entry.generation == generation_ && entry.check == check)
        move = entry.move;  // keep the best move an earlier search of this position found
    entry = {check, move, score, generation_, static_cast<std::uint8_t>(std::min(depth, Solved)),
             bound};
}

}  // namespace blotix
