#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/Engine.h"
#include "engine/Level.h"
#include "engine/Search.h"

namespace blotix {

// The random moves that open the games of a match.
inline constexpr int MatchOpeningMoves = 2;

// One side of a match: a level, and the limits of its search (unused for Classic).
struct MatchPlayer {
    Level level = Level::Classic;
    SearchLimits limits;
};

// How one game of a match ended.
struct MatchGame {
    int count1 = 0;
    int count2 = 0;
    int turns = 0;          // TurnCount at the end
    bool finished = false;  // false when the game was stopped at the move cap

    // The player with more pieces, or 0 for a draw.
    int winner() const { return count1 > count2 ? 1 : count2 > count1 ? 2 : 0; }
};

// The moves a player of a match made, and how long they took.
struct MoveTimes {
    int moves = 0;
    std::chrono::microseconds longest{};
    std::chrono::microseconds total{};
    long long depths = 0;  // the sum of the depths the searches completed
};

// Plays games between two levels headless on the game's own engine, one game at a time. A game
// opens with MatchOpeningMoves random moves drawn from the seed and the game's pair (games 1
// and 2 are a pair, 3 and 4 ...), mirrored when player 2 begins, so that the two games of a
// pair start from the same position seen from the beginner. The classic player's draws also
// depend on the seed and the game alone, so a game plays the same on any thread.
class Match {
public:
    // @pre 6 <= size <= 60
    Match(int size, const MatchPlayer& player1, const MatchPlayer& player2, std::uint64_t seed);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // Prints every move, fill and game end of the games to come, as the self-play tool does.
    void setOutput(std::ostream* out);
    // Plays game number game (from 1) with beginner (1 or 2) making the first move.
    MatchGame play(int game, int beginner);
    // The moves player (1 or 2) has made in the games so far.
    const MoveTimes& times(int player) const
    {
        return times_[static_cast<std::size_t>(player - 1)];
    }

    // The game played last, as it ended.
    const GameState& state() const { return state_; }

    // The opening moves of a pair of games from player 1's side, on an n x n board.
    static std::vector<Move> openingMoves(int size, std::uint64_t seed, int pair);

private:
    class Host;

    int size_;
    std::array<MatchPlayer, 2> players_;
    std::uint64_t seed_;
    GameState state_;
    RandomGenerator random_;
    Engine engine_;
    std::unique_ptr<Host> host_;
    std::array<std::unique_ptr<Searcher>, 2> searchers_;
    std::array<MoveTimes, 2> times_{};
    std::atomic<bool> stop_{false};
};

}  // namespace blotix
