// Times the search of the Medium and Strong levels: positions searched per second and the depth
// each level reaches in its thinking time on mid-game positions of 7 x 7, 19 x 19 and 60 x 60
// boards; the longest move of each level over positions from the whole of a game on boards of
// 7 to 60, next to the classic player's longest move in the same game; and how long a search
// takes to end once its stop flag is set.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "ClassicGames.h"
#include "engine/Level.h"
#include "engine/Search.h"

using namespace blotix;
using Clock = std::chrono::steady_clock;

namespace {

double ms(std::chrono::microseconds t)
{
    return static_cast<double>(t.count()) / 1e3;
}

std::string depths(const std::vector<int>& values)
{
    std::string text;
    for (const int d : values) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(d);
    }
    return text;
}

// Positions searched per second and the depths reached, on mid-game positions: the board half
// full, three games.
void speed(Searcher& searcher, int size)
{
    const std::atomic<bool> stop{false};
    std::vector<int> strongDepths, mediumDepths;
    std::uint64_t nodes = 0;
    double seconds = 0;
    for (int seed = 1; seed <= 3; ++seed) {
        const Position position = bench::playClassicGame(size, {0.5}, seed).positions.at(0);
        const SearchResult strong = searcher.chooseMove(position, levelLimits(Level::Strong), stop);
        strongDepths.push_back(strong.depth);
        nodes += strong.nodes;
        seconds += static_cast<double>(strong.elapsed.count()) / 1e6;
        mediumDepths.push_back(
            searcher.chooseMove(position, levelLimits(Level::Medium), stop).depth);
    }
    std::printf("%2d x %-2d mid-game: %5.2f million positions per second; depth in 1 s (strong): "
                "%s; in 0.2 s (medium): %s\n",
                size, size, static_cast<double>(nodes) / seconds / 1e6,
                depths(strongDepths).c_str(), depths(mediumDepths).c_str());
}

// The longest move of each level over positions from the start to the end of a game.
void longestMoves(Searcher& searcher, int size)
{
    const std::atomic<bool> stop{false};
    const bench::ClassicGame game =
        bench::playClassicGame(size, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}, 7);
    std::chrono::microseconds longest[2]{};
    for (const Position& position : game.positions) {
        for (const Level level : {Level::Medium, Level::Strong}) {
            // As a caller would: copy the position, then search.
            const auto start = Clock::now();
            const Position copy = position;
            const SearchResult result = searcher.chooseMove(copy, levelLimits(level), stop);
            const auto spent =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
            if (!result.hasMove() && copy.canMove(copy.sideToMove()))
                std::printf("NO MOVE on %d x %d\n", size, size);
            auto& slot = longest[level == Level::Strong ? 1 : 0];
            slot = std::max(slot, spent);
        }
    }
    std::printf("%2d x %-2d longest move over %zu positions: medium %7.1f ms, strong %7.1f ms; "
                "classic %.2f ms over its %d moves\n",
                size, size, game.positions.size(), ms(longest[0]), ms(longest[1]),
                ms(game.longestMove), game.moves);
}

// The time from setting the stop flag to the search's return, the longest of several.
void stopping(int size)
{
    Searcher searcher;
    // Early enough in the game that no search ends by itself before the flag.
    const Position position = bench::playClassicGame(size, {0.3}, 2).positions.at(0);
    std::chrono::microseconds longest{};
    for (const int waitMs : {1, 10, 100, 300, 700}) {
        std::atomic<bool> stop{false};
        Clock::time_point returned;
        std::thread worker([&] {
            searcher.chooseMove(position, {}, stop);
            returned = Clock::now();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        const auto set = Clock::now();
        stop = true;
        worker.join();
        longest = std::max(longest,
                           std::chrono::duration_cast<std::chrono::microseconds>(returned - set));
    }
    std::printf("%2d x %-2d stop flag to return: at most %.2f ms over 5 searches\n", size, size,
                ms(longest));
}

}  // namespace

int main()
{
    Searcher searcher;
    std::printf("Thinking time: medium %lld ms, strong %lld ms, never more than %lld ms\n",
                static_cast<long long>(thinkingTime(Level::Medium).count()),
                static_cast<long long>(thinkingTime(Level::Strong).count()),
                static_cast<long long>(MaxThinkingTime.count()));
    for (const int size : {7, 19, 60})
        speed(searcher, size);
    for (const int size : {7, 11, 19, 60})
        longestMoves(searcher, size);
    for (const int size : {7, 60})
        stopping(size);
    return 0;
}
