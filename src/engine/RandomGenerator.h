#pragma once

#include <cstdint>

namespace blotix {

// The program's pseudo-random generator: a linear congruential generator whose state runs on
// for the whole run of the program. Two copies that start from the same state and draw the same
// numbers stay in step, which network play relies on.
struct RandomGenerator {
    static constexpr std::uint32_t StartSeed = 0;
    std::uint32_t RandomSeed = StartSeed;

    // An integer in 0..n-1. Advances the state first, then scales it: the upper 32 bits of the
    // 64-bit product of the new state and n.
    std::int32_t RandomDraw(std::int32_t n)
    {
        RandomSeed = RandomSeed * 134775813u + 1u;
        return static_cast<std::int32_t>(
            (static_cast<std::uint64_t>(RandomSeed) * static_cast<std::uint32_t>(n)) >> 32);
    }
};

}  // namespace blotix
