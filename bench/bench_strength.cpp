// How strong the levels play: Strong against Classic, Medium against Classic and Strong against
// Medium, on 7 x 7 and 11 x 11 boards, with the beginner alternating and openings varied.
//
// Games with the real thinking times would take hours, so each level searches to a fixed depth
// instead: the depth it completes within its thinking time on this machine, measured first in
// the same run (the median over positions from the start to the end of games on that board).
// A level that searches for its time goes deeper where a position is simple, so fixed depths
// take its play neither above nor far below what it does in a game. The games of a match run
// on several threads; each game plays the same on any thread.
//
// Even so, the depths of the real thinking times take hours for all six matches on a machine of
// two cores; --shallower K makes both searching levels look K moves less far than that, keeping
// the one move between them. A shallower search plays no better, so the shares it wins are
// what the levels win at least.
//
//   bench_strength [--games K] [--threads T] [--sizes 7,11] [--shallower K]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ClassicGames.h"
#include "engine/Level.h"
#include "engine/Search.h"
#include "selfplay/Match.h"

using namespace blotix;

namespace {

struct Settings {
    int games = 100;
    int threads = 2;
    std::vector<int> sizes{7, 11};
    int shallower = 0;  // moves less far than each level reaches in its time
};

// The depths a level completes within its thinking time on positions of a board's games.
std::vector<int> depthsInTime(Level level, int size)
{
    Searcher searcher;
    const std::atomic<bool> stop{false};
    std::vector<int> depths;
    for (int seed = 1; seed <= 3; ++seed) {
        const bench::ClassicGame game =
            bench::playClassicGame(size, {0.2, 0.35, 0.5, 0.65, 0.8}, seed);
        for (const Position& position : game.positions)
            depths.push_back(searcher.chooseMove(position, levelLimits(level), stop).depth);
    }
    std::sort(depths.begin(), depths.end());
    return depths;
}

struct Outcome {
    int wins = 0;
    int draws = 0;
    int losses = 0;
    MoveTimes times;
};

// Plays games 1..games of player1 against player2, on several threads.
Outcome playMatch(int size, const MatchPlayer& player1, const MatchPlayer& player2, int games,
                  int threads)
{
    Outcome outcome;
    std::mutex mutex;
    std::atomic<int> next{1};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            auto match = std::make_unique<Match>(size, player1, player2, 1);
            for (int game = next++; game <= games; game = next++) {
                const MatchGame result = match->play(game, game % 2 == 1 ? 1 : 2);
                const std::lock_guard<std::mutex> lock(mutex);
                const int winner = result.winner();
                ++(winner == 1 ? outcome.wins : winner == 2 ? outcome.losses : outcome.draws);
            }
            const std::lock_guard<std::mutex> lock(mutex);
            const MoveTimes& times = match->times(1);
            outcome.times.moves += times.moves;
            outcome.times.total += times.total;
            outcome.times.longest = std::max(outcome.times.longest, times.longest);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    return outcome;
}

bool parse(int argc, char** argv, Settings& settings)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--games") {
            settings.games = std::atoi(value.c_str());
        } else if (option == "--shallower") {
            settings.shallower = std::atoi(value.c_str());
        } else if (option == "--threads") {
            settings.threads = std::atoi(value.c_str());
        } else if (option == "--sizes") {
            settings.sizes.clear();
            for (std::size_t at = 0; at < value.size();) {
                const std::size_t comma = std::min(value.find(',', at), value.size());
                settings.sizes.push_back(std::atoi(value.substr(at, comma - at).c_str()));
                at = comma + 1;
            }
        } else {
            return false;
        }
    }
    const bool sizesValid = std::all_of(settings.sizes.begin(), settings.sizes.end(), [](int n) {
        return n >= MinBoardSize && n <= MaxBoardSize;
    });
    return argc % 2 == 1 && settings.games >= 2 && settings.threads >= 1 && sizesValid &&
           settings.shallower >= 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fprintf(stderr, "usage: bench_strength [--games K] [--threads T] [--sizes 7,11] "
                             "[--shallower K]\n");
        return 2;
    }
    for (const int size : settings.sizes) {
        const std::vector<int> medium = depthsInTime(Level::Medium, size);
        const std::vector<int> strong = depthsInTime(Level::Strong, size);
        const int mediumDepth = medium[medium.size() / 2];
        const int strongDepth = strong[strong.size() / 2];
        std::printf("%2d x %-2d depth completed in its thinking time over %zu positions: medium "
                    "%d..%d, median %d; strong %d..%d, median %d\n",
                    size, size, medium.size(), medium.front(), medium.back(), mediumDepth,
                    strong.front(), strong.back(), strongDepth);
        const int mediumPlayed = std::max(1, mediumDepth - settings.shallower);
        const int strongPlayed = std::max(mediumPlayed + 1, strongDepth - settings.shallower);
        if (settings.shallower > 0)
            std::printf("%2d x %-2d played shallower: medium at depth %d, strong at depth %d\n",
                        size, size, mediumPlayed, strongPlayed);
        std::fflush(stdout);
        const MatchPlayer classic{Level::Classic, {}};
        const MatchPlayer mediumPlayer{Level::Medium, levelLimits(Level::Medium, mediumPlayed)};
        const MatchPlayer strongPlayer{Level::Strong, levelLimits(Level::Strong, strongPlayed)};
        const struct {
            const char* name;
            MatchPlayer player1;
            MatchPlayer player2;
            int target;  // the share of games player 1 must win, in percent
        } matches[] = {{"strong against classic", strongPlayer, classic, 95},
                       {"medium against classic", mediumPlayer, classic, 80},
                       {"strong against medium ", strongPlayer, mediumPlayer, 80}};
        for (const auto& m : matches) {
            const auto start = std::chrono::steady_clock::now();
            const Outcome o = playMatch(size, m.player1, m.player2, settings.games, settings.threads);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double share = 100.0 * o.wins / settings.games;
            std::printf("%2d x %-2d %s: %3d wins %2d draws %3d losses of %d games, %5.1f%% won "
                        "(%s %d%%); its moves %.0f ms on average, at most %.0f ms; %.0f s\n",
                        size, size, m.name, o.wins, o.draws, o.losses, settings.games, share,
                        share >= m.target ? "meets" : "BELOW", m.target,
                        static_cast<double>(o.times.total.count()) / 1e3 /
                            std::max(o.times.moves, 1),
                        static_cast<double>(o.times.longest.count()) / 1e3, seconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
