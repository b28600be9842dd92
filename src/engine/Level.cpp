/*
 * Gives each level its thinking time and search limits, and converts levels to and from their
 * lowercase names.
 */
#include "engine/Level.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace blotix {

namespace {

constexpr std::array<std::string_view, 3> Names = {"classic", "medium", "strong"};

}  // namespace

// Medium gets 200 ms and Strong 1000 ms; Classic gets none.
std::chrono::milliseconds thinkingTime(Level level)
{
    switch (level) {
    case Level::Medium:
        return std::chrono::milliseconds{200};
    case Level::Strong:
        return std::chrono::milliseconds{1000};
    case Level::Classic:
        break;
    }
    return std::chrono::milliseconds{0};
}

SearchLimits levelLimits(Level level, int depth)
{
    SearchLimits limits;
    // A positive depth asks for a search to that depth instead of by time; otherwise the level's
    // time is capped at MaxThinkingTime.
    if (depth > 0)
        limits.depth = depth;
    else
        limits.time = std::min(thinkingTime(level), MaxThinkingTime);
    return limits;
}

std::string_view levelName(Level level)
{
    // The names are listed in the order of the Level values, so a level's value indexes its name.
    return Names[static_cast<std::size_t>(level)];
}

std::optional<Level> levelFromName(std::string_view name)
{
    for (std::size_t i = 0; i < Names.size(); ++i) {
        // Only the given name is lowered, so "Strong" or "STRONG" matches entry 2 and yields the
        // level with value 2; the lengths must match too.
        const bool same = std::equal(
            name.begin(), name.end(), Names[i].begin(), Names[i].end(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        if (same)
            return static_cast<Level>(i);
    }
    return std::nullopt;
}

}  // namespace blotix
