/*
 * Maps the game's score history to pixels. `nearest` rounds half to even. `lastPlottedEntry` and
 * `countRange` pick the entries and their count extremes. `ScoreGraph` turns entries into x,
 * counts into y, and lens factor and size into plotted entries and raster lines. The constructor
 * clamps negative arguments.
 */
#include "stats/ScoreGraph.h"

#include <algorithm>
#include <cmath>

namespace blotix {

int nearest(double v)
{
    const double below = std::floor(v);
    const double fraction = v - below;
    double result = below;
    // An odd `below` steps up to the even neighbour. For 3.5 below is 3, so the result is 4; for
    // -2.5 below is -3, so the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        result += 1.0;
    return static_cast<int>(result);
}

int lastPlottedEntry(const GameState& state)
{
    const int entries = static_cast<int>(state.ScoreHistory.size());
    // An empty history makes `entries - 1` equal -1, and `min` returns it.
    return std::min(std::max(state.TurnCount, 0), entries - 1);
}

CountRange countRange(const GameState& state)
{
    // The range starts at 0 and the board's area, so with no entries an 8x8 board gives {0, 64}.
    CountRange range{0, state.BoardSize * state.BoardSize};
    const int last = lastPlottedEntry(state);
    for (int i = 0; i <= last; ++i) {
        for (const int count : {state.ScoreHistory[i].Count1, state.ScoreHistory[i].Count2}) {
            range.highest = std::max(range.highest, count);
            range.lowest = std::min(range.lowest, count);
        }
    }
    return range;
}

ScoreGraph::ScoreGraph(int width, int height, int entries, CountRange range, int lensFactor)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      entries_(std::max(entries, 0)),
      range_(range),
      lensFactor_(std::max(lensFactor, 1)),
      xs_(entries_ > 0 ? static_cast<double>(width_) / entries_ : 0.0)
{
}

int ScoreGraph::x(int entry) const
{
    // With width 293 and 60 entries, `x(60)` is `nearest(293)`, which is the right edge.
    return nearest(xs_ * entry);
}

int ScoreGraph::y(int count) const
{
    if (range_.highest <= range_.lowest)
        return height_;
    const double share =
        static_cast<double>(count - range_.lowest) / (range_.highest - range_.lowest);
    // The y axis points down. With height 177 and range 10..64, count 37 gives `177 -
    // nearest(88.5)`, that is 177 - 88 = 89.
    return height_ - nearest(share * height_);
}

std::vector<int> ScoreGraph::plottedEntries() const
{
    std::vector<int> entries;
    for (int i = 1; i <= entries_; ++i) {
        // For 10 entries with f = 3, the plotted entries are 3, 6, 9 and 10.
        if (i % lensFactor_ == 0 || i == entries_)
            entries.push_back(i);
    }
    return entries;
}

std::vector<int> ScoreGraph::rasterColumns() const
{
    // n := nearest(W / xs) is the number of entries; the lines past the right edge are the
    // ones a paint box clips away, so the scan stops at the first of them.
    std::vector<int> columns;
    for (int i = 1; i <= entries_; ++i) {
        // With width 100, 10 entries and f = 3, xs is 10, giving columns 30, 60 and 90. The next,
        // 120, stops the scan.
        const int column = nearest(xs_ * i * lensFactor_);
        if (column > width_)
            break;
        columns.push_back(column);
    }
    return columns;
}

std::vector<int> ScoreGraph::rasterRows() const
{
    std::vector<int> rows;
    // With height 177 this gives 22 rows, from 8 to 176.
    for (int j = 1; j <= height_ / 8; ++j)
        rows.push_back(8 * j);
    return rows;
}

}  // namespace blotix
