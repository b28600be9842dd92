#pragma once

// A legal move to make in tests that play a game through.

#include <algorithm>
#include <cstdlib>

#include "engine/GameState.h"
#include "engine/Move.h"

namespace blotix::test {

// A legal move of player in state: the first clone found, else the first jump; with reach 2,
// the first jump; none when player cannot move.
inline Move firstMove(const GameState& state, std::uint8_t player, int onlyReach = 0)
{
    const int n = state.BoardSize;
    for (int reach = onlyReach ? onlyReach : 1; reach <= 2; ++reach)
        for (int c = 1; c <= n; ++c)
            for (int r = 1; r <= n; ++r) {
                if (state.Board(c, r) != player)
                    continue;
                for (int tc = c - reach; tc <= c + reach; ++tc)
                    for (int tr = r - reach; tr <= r + reach; ++tr)
                        if (std::max(std::abs(tc - c), std::abs(tr - r)) == reach && tc >= 1 &&
                            tc <= n && tr >= 1 && tr <= n && state.Board(tc, tr) == 0)
                            return {c, r, tc, tr};
            }
    return {};
}

}  // namespace blotix::test
