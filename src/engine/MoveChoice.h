#pragma once

#include "engine/Move.h"
#include "engine/RandomGenerator.h"

namespace blotix {

// Keeps the best of the candidates the computer player considers, in scan order. A candidate
// that scores higher than all before it is always taken; one that scores the same as the best so
// far draws RandomDraw(10) and replaces it when the draw is 0. The best score starts at 0, so
// candidates scoring 0 draw too while nothing better has been seen.
class MoveChoice {
public:
    explicit MoveChoice(RandomGenerator& random) : random_(random) {}

    void consider(int score, const Move& candidate)
    {
        if (score == best_) {
            if (random_.RandomDraw(10) == 0)
                move_ = candidate;
        } else if (score > best_) {
            move_ = candidate;
            best_ = score;
        }
    }

    // The chosen move; a default Move while none is chosen.
    const Move& move() const { return move_; }

private:
    RandomGenerator& random_;
    int best_ = 0;
    Move move_;
};

}  // namespace blotix
