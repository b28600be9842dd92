#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "engine/Search.h"

namespace blotix {

// How well the computer plays. Classic is the computer player of the rules, which looks at the
// next move only and is the one network games use; Medium and Strong search.
enum class Level { Classic, Medium, Strong };

// The longest any level thinks about one move, on any board.
inline constexpr std::chrono::milliseconds MaxThinkingTime{1500};

// How long a level thinks about a move: 0.2 s for Medium, 1 s for Strong, nothing for Classic.
std::chrono::milliseconds thinkingTime(Level level);
// The search limits of a level: its thinking time, or with depth > 0 that fixed depth instead,
// which makes its moves the same on every run.
SearchLimits levelLimits(Level level, int depth = 0);
// The level's name: "classic", "medium" or "strong".
std::string_view levelName(Level level);
// The level of a name levelName gives, in any case; nothing for another text.
std::optional<Level> levelFromName(std::string_view name);

}  // namespace blotix
