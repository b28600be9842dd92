#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "engine/Position.h"

namespace blotix::bench {

// Positions met in a game of the classic computer player against itself, and how long its
// moves took.
struct ClassicGame {
    std::vector<Position> positions;  // one for each fill asked for, in that order
    std::chrono::microseconds longestMove{};
    int moves = 0;
};

// Plays the classic player against itself on an n x n board, from the starting position opened
// by a move that seed chooses, and keeps the position with the player to move when the pieces
// first cover each of fills (fractions of the board, ascending).
inline ClassicGame playClassicGame(int n, const std::vector<double>& fills, int seed)
{
    auto state = std::make_unique<GameState>();
    RandomGenerator random;
    random.RandomSeed = static_cast<std::uint32_t>(seed);
    Engine engine(*state, random);
    // Both seats wait here for their moves, which this loop makes.
    HeadlessHost host(n, 1, Human);
    engine.setHost(host);
    engine.FormCreate();
    engine.NewClick(false);

    ClassicGame game;
    std::vector<SearchMove> moves(static_cast<std::size_t>(Position::maxMoves(n)));
    const Position start(state->Board, n, state->CurrentPlayer);
    const int count = start.generateMoves(moves.data());
    const Move first = start.toMove(moves[static_cast<std::size_t>(seed) % count]);
    engine.PlayMove(first, Human);
    std::size_t next = 0;
    while (state->GameRunning) {
        const auto [count1, count2] = engine.CountPieces();
        while (next < fills.size() && count1 + count2 >= fills[next] * n * n) {
            game.positions.emplace_back(state->Board, n, state->CurrentPlayer);
            ++next;
        }
        const auto begin = std::chrono::steady_clock::now();
        engine.ComputerMove(state->CurrentPlayer);
        game.longestMove =
            std::max(game.longestMove, std::chrono::duration_cast<std::chrono::microseconds>(
                                           std::chrono::steady_clock::now() - begin));
        ++game.moves;
        engine.NextTurn();
    }
    return game;
}

}  // namespace blotix::bench
