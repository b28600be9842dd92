#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Level.h"

namespace blotix {

// What one run of the self-play tool plays.
struct SelfPlayOptions {
    int size = 11;         // board size, 6..60
    int games = 1;         // consecutive games, at least 1
    int begin = 1;         // the player who begins the first game
    bool moves = false;    // print every move and fill
    bool literal = false;  // use the literal reference scan of the computer player
    // A level for either player makes a match between levels; the other plays Classic.
    std::optional<Level> level1{};
    std::optional<Level> level2{};
    int depth = 0;           // in a match: search this deep instead of the levels' thinking time
    std::uint64_t seed = 1;  // in a match: varies the openings and the classic player's draws
    // A folder to write every game into as a game record, game-0001.blotix on; empty: none.
    std::string recordFolder{};

    // Whether the run is a match between levels.
    bool isMatch() const { return level1.has_value() || level2.has_value(); }
};

// The options of a command line (without the program name), or nothing when it is not valid.
std::optional<SelfPlayOptions> parseSelfPlayArguments(const std::vector<std::string>& args);

inline constexpr const char* SelfPlayUsage =
    "usage: blotix-selfplay --size N [--games K] [--begin 1|2] [--moves] [--literal]\n"
    "                       [--level1 L] [--level2 L] [--depth D] [--seed S] [--record DIR]\n"
    "       L: classic, medium or strong";

// Plays consecutive games between two Computer seats, as one running copy of the program would:
// the random generator runs on from game to game and the beginner alternates. Writes for each
// game "game K size N begin P", with moves "move P C R TC TR" and "fill P" lines, and
// "end T C1 C2".
//
// A match between levels (isMatch) plays player 1 at level1 and player 2 at level2. Games come
// in pairs that open with the same random moves (from the seed), played once by each side as
// the beginner. Every move is written, and after "end" a line "result K L1 C1 L2 C2 winner W"
// (W: 1, 2 or draw). At the end: "summary games K L1 wins W draws D losses L L2 wins ...", and
// for each searching level "moves L N longest X ms mean Y ms depth Z".
//
// With a record folder, every game is written there as a game record too, the folder made
// when it is missing. False when a record could not be written; the games go on.
bool runSelfPlay(const SelfPlayOptions& options, std::ostream& out);

}  // namespace blotix
