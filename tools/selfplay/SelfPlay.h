#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace blotix {

// What one run of the self-play tool plays.
struct SelfPlayOptions {
    int size = 11;         // board size, 6..60
    int games = 1;         // consecutive games, at least 1
    int begin = 1;         // the player who begins the first game
    bool moves = false;    // print every move and fill
    bool literal = false;  // use the literal reference scan of the computer player
};

// The options of a command line (without the program name), or nothing when it is not valid.
std::optional<SelfPlayOptions> parseSelfPlayArguments(const std::vector<std::string>& args);

inline constexpr const char* SelfPlayUsage =
    "usage: blotix-selfplay --size N [--games K] [--begin 1|2] [--moves] [--literal]";

// Plays consecutive games between two Computer seats, as one running copy of the program would:
// the random generator runs on from game to game and the beginner alternates. Writes for each
// game "game K size N begin P", with moves "move P C R TC TR" and "fill P" lines, and
// "end T C1 C2".
void runSelfPlay(const SelfPlayOptions& options, std::ostream& out);

}  // namespace blotix
