#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/Move.h"
#include "engine/Position.h"
#include "engine/SearchMove.h"
#include "engine/TranspositionTable.h"

namespace blotix {

// When a search stops. Without a time or node limit it is deterministic: the same position and
// depth give the same move, on any machine.
struct SearchLimits {
    int depth = 0;                     // the deepest iteration; 0 for none but MaxDepth
    std::chrono::milliseconds time{};  // stop after this long; 0 for no limit
    std::uint64_t nodes = 0;           // stop after visiting this many positions; 0 for no limit
};

// What a search found.
struct SearchResult {
    Move move;      // the move to play in board coordinates; Move{} when there is none
    int depth = 0;  // the deepest iteration completed; 0 when none completed
    int score = 0;  // the move's worth to the mover in quarter pieces, or a game's end (WinScore)
    std::uint64_t nodes = 0;              // positions visited
    std::chrono::microseconds elapsed{};  // time from the call until it returned
    bool completed = false;  // reached its depth, or the game's end in every line, unstopped

    // Whether the result holds a move.
    bool hasMove() const { return move != Move{}; }
};

// Looks ahead from a position with negamax and alpha-beta pruning, deepening one move at a time
// while its limits allow, and answers the best move of the deepest iteration it completed. A
// transposition table remembers positions met before within the search; moves are tried the
// table's best move first, then by what they gain at once.
//
// A position is worth its piece difference, less a quarter of a piece for every piece next to an
// empty cell. The game ends as the turn cycle ends it: with a full board, with a player without
// pieces, or with the player to move stuck, when the other player receives every empty cell.
//
// A searcher owns everything it works with: one searcher per thread, any number of threads. Its
// transposition table is allocated when it is made; the move lists grow to the largest board
// searched and are kept for the searches after.
class Searcher {
public:
    static constexpr int MaxDepth = 64;
    static constexpr int DefaultTableBits = 20;  // 16 MB of transposition table
    // A score from WinScore up is a game won by (score - WinScore) pieces, one from -WinScore down
    // a game lost; between them a position's worth in quarter pieces.
    static constexpr int WinScore = 1 << 20;

    // A searcher with a transposition table of 2^tableBits entries.
    explicit Searcher(int tableBits = DefaultTableBits);
    Searcher(const Searcher&) = delete;  // owns megabytes of tables
    Searcher& operator=(const Searcher&) = delete;

    // The best move for the player to move in position within limits. Setting stop (from any
    // thread) ends the search within milliseconds on any board; a search stopped that way before
    // it completed its first iteration answers no move. A time or node limit reached before then
    // answers the move that looks best at first sight.
    SearchResult chooseMove(const Position& position, const SearchLimits& limits,
                            const std::atomic<bool>& stop);

private:
    struct ScoredMove {
        SearchMove move;
        std::int32_t key = 0;  // the order of trial: higher first
    };

    int searchRoot(int depth);
    int negamax(int depth, int alpha, int beta, int ply);
    // The score of a position one move from the leaves where no move can end the game.
    int searchFrontier(int beta);
    // The position's worth to the player to move, in quarter pieces.
    int evaluate() const;
    // Fills the move list of ply with the moves of the position, each with its order key, and
    // tells whether a clone is among them; the number of moves.
    int orderMoves(int ply, SearchMove tableMove, bool& hasClone);
    // Brings the move to try i-th into place i of moves.
    void pickMove(std::vector<ScoredMove>& moves, int i, int count) const;
    bool shouldStop();

    TranspositionTable table_;
    Position position_;
    std::vector<std::vector<ScoredMove>> plyMoves_;  // the moves of each ply of the line
    std::vector<SearchMove> generated_;
    int rootCount_ = 0;  // the moves at the root, first in plyMoves_[0]

    const std::atomic<bool>* stop_ = nullptr;
    SearchLimits limits_;
    std::chrono::steady_clock::time_point deadline_;
    std::uint64_t nodes_ = 0;
    std::uint64_t horizonHits_ = 0;  // leaves scored by evaluation rather than the game's end
    bool stopped_ = false;
    bool cancelled_ = false;  // the stop flag, not a limit, stopped the search
};

}  // namespace blotix
