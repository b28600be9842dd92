// Times whole computer-against-computer games with the fast computer player against the literal
// reference scan, and the fast player's speed on several board sizes.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "selfplay/SelfPlay.h"

using namespace blotix;

namespace {

// One timed run: its wall time in seconds, the turns summed over its games, and the text record it
// wrote.
struct Run {
    double seconds = 0;
    long turns = 0;
    std::string record;
};

// Plays the games, best of `repeats` runs.
Run timeGames(const SelfPlayOptions& options, int repeats)
{
    Run best;
    // Starts far above any real run, so the first run always becomes the best.
    best.seconds = 1e9;
    for (int i = 0; i < repeats; ++i) {
        std::ostringstream out;
        const auto start = std::chrono::steady_clock::now();
        runSelfPlay(options, out);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        // Only a strictly faster run replaces the kept record, so turns and record come from the
        // fastest run.
        if (elapsed.count() < best.seconds) {
            best.seconds = elapsed.count();
            best.record = out.str();
        }
    }
    std::istringstream lines(best.record);
    std::string word;
    long turns = 0;
    // Every "end" word followed by a number adds that number to the turn count; other words are
    // skipped.
    while (lines >> word)
        if (word == "end" && lines >> turns)
            best.turns += turns;
    return best;
}

}  // namespace

int main()
{
    SelfPlayOptions fast{.size = 60, .games = 1};
    SelfPlayOptions literal = fast;
    literal.literal = true;
    const Run f = timeGames(fast, 5);
    const Run l = timeGames(literal, 3);
    std::printf("60 x 60 game, %ld turns: fast %.1f ms, literal %.1f ms, speed-up %.1fx, %s\n",
                f.turns, f.seconds * 1e3, l.seconds * 1e3, l.seconds / f.seconds,
                f.record == l.record ? "records identical" : "RECORDS DIFFER");

    for (int size : {11, 30, 60}) {
        // The integer division comes first: size 11 gives 3600/121 = 29, times 4 is 116 games;
        // size 30 gives 16; size 60 gives 4.
        const int games = std::max(1, 3600 / (size * size) * 4);
        const Run r = timeGames({.size = size, .games = games}, 3);
        std::printf("size %2d: %d games, %ld turns, %.0f moves per second\n", size, games, r.turns,
                    static_cast<double>(r.turns) / r.seconds);
    }
    // Exits with status 1 whenever the fast and literal records differ.
    return f.record == l.record ? 0 : 1;
}
