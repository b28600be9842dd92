#pragma once

#include <vector>

#include "engine/GameState.h"

namespace blotix {

// The integer nearest to v, halves going to the even neighbour (2.5 gives 2, 3.5 gives 4),
// whatever the floating-point rounding mode. @pre v is finite and within the range of int.
int nearest(double v);

// The last history entry the statistics window reads: the turn count, or the history's last
// entry where the history is shorter (which it is not once the turn's counts are recorded);
// -1 for an empty history.
int lastPlottedEntry(const GameState& state);

// The highest and the lowest piece count of either player over the plotted history entries.
struct CountRange {
    int highest = 0;
    int lowest = 0;
};

// Highest starts at 0 and lowest at BoardSize x BoardSize, then both scan Count1 and Count2 of
// entries 0..lastPlottedEntry(state).
CountRange countRange(const GameState& state);

// The pixel geometry of the statistics graph: where the turns, the counts and the raster lines
// lie in a graph of width x height pixels. It divides by nothing that can be zero: with no turn
// to plot (entries = 0) there is no horizontal scale, and with highest = lowest every count lies
// on the bottom edge, as the lowest count does in any other graph.
class ScoreGraph {
public:
    // entries: the last plotted history entry (entries 0..entries are plotted, the last at
    // x = width); range: the counts that map to the top and the bottom edge; lensFactor: f.
    ScoreGraph(int width, int height, int entries, CountRange range, int lensFactor);

    // Whether there is a horizontal scale, that is at least one turn after entry 0.
    bool hasTurnAxis() const { return entries_ > 0; }

    // x of history entry i: nearest(xs x i) with xs = width / entries. @pre hasTurnAxis().
    int x(int entry) const;
    // y of a piece count: height - nearest((count - lowest) / (highest - lowest) x height);
    // height (the bottom edge) when highest = lowest.
    int y(int count) const;

    // The entries the lines run through after entry 0: every f-th one and the last.
    std::vector<int> plottedEntries() const;
    // x of the vertical raster lines, nearest(xs x i x f) for i = 1..entries, as far as they
    // reach into the graph (x <= width); none without a horizontal scale.
    std::vector<int> rasterColumns() const;
    // y of the horizontal raster lines: 8, 16, ... up to height.
    std::vector<int> rasterRows() const;

    // The pen width of the two lines: f div 2 + 1.
    int penWidth() const { return lensFactor_ / 2 + 1; }

private:
    int width_;
    int height_;
    int entries_;
    CountRange range_;
    int lensFactor_;
    double xs_;  // the horizontal distance of one turn; 0 without a horizontal scale
};

}  // namespace blotix
