#include "engine/Search.h"

#include <algorithm>
#include <limits>

namespace blotix {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Infinity = Searcher::WinScore * 2;
constexpr std::int32_t TableMoveKey = std::numeric_limits<std::int32_t>::max();
constexpr int SortedPicks = 3;               // picks made by selection before the rest is sorted
constexpr std::uint64_t ClockInterval = 64;  // positions between two looks at the clock
constexpr int PiecesBeyondOneMove = 8;       // one move takes at most eight pieces
constexpr int SkipEmptyJumpsAbove = 12;      // empty cells above which jumps taking nothing wait

// The score of a finished game with the given final margin for the player to move.
int finalScore(int margin)
{
    if (margin > 0)
        return Searcher::WinScore + margin;
    if (margin < 0)
        return -Searcher::WinScore + margin;
    return 0;
}

// What a move of the player to move gains on the piece difference at once: two for each piece
// it takes, one more for the piece a clone adds.
int gainOf(const Position& position, SearchMove move)
{
    return 2 * position.captures(move) + (move.isClone() ? 1 : 0);
}

}  // namespace

Searcher::Searcher(int tableBits) : table_(tableBits), plyMoves_(MaxDepth + 1) {}

SearchResult Searcher::chooseMove(const Position& position, const SearchLimits& limits,
                                  const std::atomic<bool>& stop)
{
    const Clock::time_point start = Clock::now();
    position_ = position;
    limits_ = limits;
    stop_ = &stop;
    deadline_ = start + limits.time;
    nodes_ = 0;
    stopped_ = cancelled_ = false;
    table_.newSearch();
    generated_.resize(static_cast<std::size_t>(Position::maxMoves(position.size())));

    SearchResult result;
    bool hasClone = false;
    rootCount_ = orderMoves(0, {}, hasClone);
    std::vector<ScoredMove>& rootMoves = plyMoves_[0];
    std::stable_sort(rootMoves.begin(), rootMoves.begin() + rootCount_,
                     [](const ScoredMove& a, const ScoredMove& b) { return a.key > b.key; });
    SearchMove best = rootCount_ > 0 ? rootMoves[0].move : SearchMove{};
    const int lastDepth = limits.depth > 0 ? std::min(limits.depth, MaxDepth) : MaxDepth;
    if (rootCount_ <= 1) {
        // Nothing to choose: no move at all, or the one move.
        result.completed = true;
    } else {
        for (int depth = 1; depth <= lastDepth; ++depth) {
            horizonHits_ = 0;
            const int score = searchRoot(depth);
            if (stopped_)
                break;
            best = rootMoves[0].move;
            result.depth = depth;
            result.score = score;
            // Every line reached the end of the game: searching deeper changes nothing.
            if (horizonHits_ == 0 || depth == lastDepth) {
                result.completed = true;
                break;
            }
        }
    }
    if (result.depth == 0 && cancelled_)
        best = {};
    if (!best.isNull())
        result.move = position_.toMove(best);
    result.nodes = nodes_;
    result.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    return result;
}

int Searcher::searchRoot(int depth)
{
    std::vector<ScoredMove>& moves = plyMoves_[0];
    int alpha = -Infinity;
    int bestIndex = 0;
    for (int i = 0; i < rootCount_; ++i) {
        const SearchMove move = moves[static_cast<std::size_t>(i)].move;
        Position::Undo undo;
        position_.play(move, undo);
        int score;
        if (i == 0) {
            score = -negamax(depth - 1, -Infinity, -alpha, 1);
        } else {
            score = -negamax(depth - 1, -alpha - 1, -alpha, 1);
            if (score > alpha && !stopped_)
                score = -negamax(depth - 1, -Infinity, -alpha, 1);
        }
        position_.undo(move, undo);
        if (stopped_)
            return 0;
        if (score > alpha) {
            alpha = score;
            bestIndex = i;
        }
    }
    // The best move leads the next iteration; the others keep their order.
    std::rotate(moves.begin(), moves.begin() + bestIndex, moves.begin() + bestIndex + 1);
    return alpha;
}

int Searcher::negamax(int depth, int alpha, int beta, int ply)
{
    ++nodes_;
    if (shouldStop())
        return 0;
    const std::uint8_t me = position_.sideToMove();
    const std::uint8_t them = static_cast<std::uint8_t>(3 - me);
    const int mine = position_.count(me);
    const int theirs = position_.count(them);
    const int empty = position_.emptyCount();
    if (empty == 0 || mine == 0 || theirs == 0)
        return finalScore(mine - theirs);

    if (depth <= 0 || ply >= MaxDepth) {
        // A player who cannot move leaves every empty cell to the other.
        if (!position_.canMove(me))
            return finalScore(mine - theirs - empty);
        ++horizonHits_;
        return evaluate();
    }
    if (depth == 1 && theirs > PiecesBeyondOneMove && empty > 1 &&
        position_.keepsMoveAfterAnyMove(them))
        return searchFrontier(beta);

    const std::uint64_t key = position_.hash();
    SearchMove tableMove;
    if (const TranspositionTable::Entry* entry = table_.probe(key)) {
        tableMove = entry->move;
        if (entry->depth >= depth &&
            (entry->bound == TranspositionTable::Exact ||
             (entry->bound == TranspositionTable::Lower && entry->score >= beta) ||
             (entry->bound == TranspositionTable::Upper && entry->score <= alpha))) {
            if (entry->depth != TranspositionTable::Solved)
                ++horizonHits_;
            return entry->score;
        }
    }

    bool hasClone = false;
    const int count = orderMoves(ply, tableMove, hasClone);
    if (count == 0)
        return finalScore(mine - theirs - empty);

    std::vector<ScoredMove>& moves = plyMoves_[static_cast<std::size_t>(ply)];
    // A jump that takes nothing gives up a cell for nothing. Such jumps are not looked at while
    // a clone is there to play, the board is far from full and neither player is near losing
    // every piece: there they can only matter to the game's end.
    const bool skipEmptyJumps = hasClone && empty > SkipEmptyJumpsAbove &&
                                mine > PiecesBeyondOneMove && theirs > PiecesBeyondOneMove;
    const int alphaIn = alpha;
    const std::uint64_t horizonIn = horizonHits_;
    int best = -Infinity;
    SearchMove bestMove;
    for (int i = 0; i < count; ++i) {
        pickMove(moves, i, count);
        const ScoredMove& next = moves[static_cast<std::size_t>(i)];
        if (next.key == 0 && skipEmptyJumps) {
            ++horizonHits_;  // the line is not followed to its end
            break;
        }
        const SearchMove move = next.move;
        Position::Undo undo;
        position_.play(move, undo);
        int score;
        if (i == 0) {
            score = -negamax(depth - 1, -beta, -alpha, ply + 1);
        } else {
            score = -negamax(depth - 1, -alpha - 1, -alpha, ply + 1);
            if (score > alpha && score < beta && !stopped_)
                score = -negamax(depth - 1, -beta, -alpha, ply + 1);
        }
        position_.undo(move, undo);
        if (stopped_)
            return 0;
        if (score > best) {
            best = score;
            bestMove = move;
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta)
                    break;
            }
        }
    }
    const TranspositionTable::Bound bound = best >= beta     ? TranspositionTable::Lower
                                            : best > alphaIn ? TranspositionTable::Exact
                                                             : TranspositionTable::Upper;
    table_.store(key, horizonHits_ == horizonIn ? TranspositionTable::Solved : depth, best, bound,
                 bestMove);
    return best;
}

int Searcher::searchFrontier(int beta)
{
    // No move here can end the game, so every move is scored by evaluation, without the work of
    // a node: no table, no order but the first move that reaches beta.
    const int count = position_.generateMoves(generated_.data());
    const std::uint8_t me = position_.sideToMove();
    if (count == 0)
        return finalScore(position_.count(me) - position_.count(static_cast<std::uint8_t>(3 - me)) -
                          position_.emptyCount());
    ++horizonHits_;
    int best = -Infinity;
    for (int i = 0; i < count; ++i) {
        const SearchMove move = generated_[static_cast<std::size_t>(i)];
        Position::Undo undo;
        position_.play(move, undo);
        const int score = -evaluate();
        position_.undo(move, undo);
        ++nodes_;
        if (score > best) {
            best = score;
            if (best >= beta)
                break;
        }
        if (shouldStop())
            return 0;
    }
    return best;
}

int Searcher::evaluate() const
{
    // The piece difference, less a quarter of a piece for each piece next to an empty cell: such
    // a piece can be taken, and the cell can be filled by the other player.
    const std::uint8_t me = position_.sideToMove();
    const std::uint8_t them = static_cast<std::uint8_t>(3 - me);
    return 4 * (position_.count(me) - position_.count(them)) - position_.exposed(me) +
           position_.exposed(them);
}

int Searcher::orderMoves(int ply, SearchMove tableMove, bool& hasClone)
{
    std::vector<ScoredMove>& moves = plyMoves_[static_cast<std::size_t>(ply)];
    const int count = position_.generateMoves(generated_.data());
    if (moves.size() < static_cast<std::size_t>(count))
        moves.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const SearchMove move = generated_[static_cast<std::size_t>(i)];
        hasClone = hasClone || move.isClone();
        moves[static_cast<std::size_t>(i)] = {
            move, move == tableMove ? TableMoveKey : gainOf(position_, move)};
    }
    return count;
}

void Searcher::pickMove(std::vector<ScoredMove>& moves, int i, int count) const
{
    const auto byKey = [](const ScoredMove& a, const ScoredMove& b) { return a.key > b.key; };
    if (i < SortedPicks) {
        const auto best = std::min_element(moves.begin() + i, moves.begin() + count, byKey);
        std::iter_swap(moves.begin() + i, best);
    } else if (i == SortedPicks) {
        std::sort(moves.begin() + i, moves.begin() + count, byKey);
    }
}

bool Searcher::shouldStop()
{
    if (stopped_)
        return true;
    if (stop_->load(std::memory_order_relaxed)) {
        stopped_ = cancelled_ = true;
    } else if (limits_.nodes != 0 && nodes_ >= limits_.nodes) {
        stopped_ = true;
    } else if (limits_.time.count() > 0 && nodes_ % ClockInterval == 0 &&
               Clock::now() >= deadline_) {
        stopped_ = true;
    }
    return stopped_;
}

}  // namespace blotix
