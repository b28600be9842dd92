/*
 * Records a game as a chain of points, each holding only the cells, score entries and moves that
 * changed since the point before, along with the turn counter, the player to move and whether the
 * game runs. start takes the first point and fills a mirror of the board and the score history;
 * record compares the state against those mirrors, keeps the differences and brings the mirrors up
 * to date. undo and redo pick a target point, and goTo walks there one point at a time, applying
 * cell changes backwards or forwards and rebuilding the scores and moves. goTo then restores the
 * scalars of the target point alone.
 */
#include "engine/GameHistory.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace blotix {

namespace {

// Score entries are compared as memory: they have no padding.
static_assert(std::has_unique_object_representations_v<ScoreEntry>);

// A point counts as a person's turn only with a game running and player 1 or 2 to move; the range
// check matters because CurrentPlayer is 0 before the first game and seatKind reads PlayerKind2
// for any value but 1.
bool isPersonToMove(const GameState& state)
{
    return state.GameRunning && (state.CurrentPlayer == 1 || state.CurrentPlayer == 2) &&
           state.seatKind(state.CurrentPlayer) == Human;
}

}  // namespace

void GameHistory::start(const GameState& state)
{
    points_.clear();
    size_ = state.BoardSize;
    // The mirror holds the cells column by column, cell (c, r) at (c - 1) * size + r - 1; on an 11
    // x 11 board, (2, 3) sits at index 13.
    board_.assign(static_cast<std::size_t>(size_ * size_), 0);
    scores_.clear();
    for (int c = 1; c <= size_; ++c)
        for (int r = 1; r <= size_; ++r)
            board_[static_cast<std::size_t>((c - 1) * size_ + r - 1)] = state.Board(c, r);
    Point first;
    first.scoresAfter = state.ScoreHistory;
    first.turnCount = state.TurnCount;
    first.currentPlayer = state.CurrentPlayer;
    first.gameRunning = state.GameRunning;
    first.personToMove = isPersonToMove(state);
    scores_ = state.ScoreHistory;
    moveCount_ = state.Moves.size();
    points_.push_back(std::move(first));
    current_ = 0;
}

void GameHistory::record(const GameState& state)
{
    // With no point yet (current_ stays -1 until start) or a board resized since, there is nothing
    // to diff against, so the history starts over from this state.
    if (current_ < 0 || state.BoardSize != size_) {
        start(state);
        return;
    }
    // Cutting the list after the current point forgets whatever could have been redone.
    points_.resize(static_cast<std::size_t>(current_) + 1);
    Point point;
    const auto columnCells = static_cast<std::size_t>(size_);
    for (int c = 1; c <= size_; ++c) {
        // Most columns are as they were: compared whole first.
        const std::uint8_t* mirrorColumn = &board_[static_cast<std::size_t>(c - 1) * columnCells];
        // The comparison reads columnCells bytes from the state's column, the same count the
        // mirror's column holds.
        if (std::memcmp(state.Board.column(c), mirrorColumn, columnCells) == 0)
            continue;
        for (int r = 1; r <= size_; ++r) {
            std::uint8_t& mirror = board_[static_cast<std::size_t>((c - 1) * size_ + r - 1)];
            const std::uint8_t now = state.Board(c, r);
            if (now != mirror) {
                point.cells.push_back(
                    {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r), mirror, now});
                // Updating the mirror as each change is noted leaves it equal to the state's board
                // when the loop ends.
                mirror = now;
            }
        }
    }
    const std::vector<ScoreEntry>& scores = state.ScoreHistory;
    // Turns add entries at the end: the entries before are usually all kept, compared whole.
    std::size_t kept = std::min(scores.size(), scores_.size());
    // kept becomes the length of the common prefix. For example, 5 old entries and 6 new ones
    // whose first 5 match give kept 5, an empty scoresBefore and one entry in scoresAfter. When
    // the prefixes differ, the loop stops at the first unequal entry, which lies below the old
    // kept.
    if (kept > 0 && std::memcmp(scores.data(), scores_.data(), kept * sizeof(ScoreEntry)) != 0) {
        kept = 0;
        while (scores[kept] == scores_[kept])
            ++kept;
    }
    point.scoresKept = kept;
    point.scoresBefore.assign(scores_.begin() + static_cast<std::ptrdiff_t>(kept), scores_.end());
    point.scoresAfter.assign(scores.begin() + static_cast<std::ptrdiff_t>(kept), scores.end());
    // The score mirror is made equal to the state's score history again.
    scores_.resize(kept);
    scores_.insert(scores_.end(), point.scoresAfter.begin(), point.scoresAfter.end());
    // Moves are only ever added after the current point, and taking them back removes them.
    point.moves.assign(state.Moves.begin() + static_cast<std::ptrdiff_t>(moveCount_),
                       state.Moves.end());
    moveCount_ = state.Moves.size();
    point.turnCount = state.TurnCount;
    point.currentPlayer = state.CurrentPlayer;
    point.gameRunning = state.GameRunning;
    point.personToMove = isPersonToMove(state);
    points_.push_back(std::move(point));
    ++current_;
}

int GameHistory::previousPersonPoint() const
{
    // The scan starts at the point before the current one, so undo always moves back; it returns
    // -1 when no such point has a person to move.
    for (int k = current_ - 1; k >= 0; --k)
        if (points_[static_cast<std::size_t>(k)].personToMove)
            return k;
    return -1;
}

bool GameHistory::undo(GameState& state)
{
    const int target = previousPersonPoint();
    if (target < 0)
        return false;
    goTo(target, state);
    return true;
}

bool GameHistory::redo(GameState& state)
{
    if (!canRedo())
        return false;
    int target = current_ + 1;
    // Stops at the first later point with a person to move, or at the last point when none has
    // one.
    while (target + 1 < pointCount() && !points_[static_cast<std::size_t>(target)].personToMove)
        ++target;
    goTo(target, state);
    return true;
}

void GameHistory::goTo(int point, GameState& state)
{
    while (current_ > point)
        stepBack(state);
    while (current_ < point)
        stepForward(state);
    // Only the target's turn counter, player and running flag are set, because those of points
    // passed on the way would be overwritten anyway.
    restoreScalars(points_[static_cast<std::size_t>(current_)], state);
}

void GameHistory::stepBack(GameState& state)
{
    const Point& point = points_[static_cast<std::size_t>(current_)];
    // Writes each changed cell back to its value at the point before, in the state and in the
    // mirror alike.
    for (auto change = point.cells.rbegin(); change != point.cells.rend(); ++change) {
        state.Board.set(change->col, change->row, change->before);
        board_[static_cast<std::size_t>((change->col - 1) * size_ + change->row - 1)] =
            change->before;
    }
    // The point before's scores are the shared prefix followed by scoresBefore; the whole mirror
    // is then copied into the state.
    scores_.resize(point.scoresKept);
    scores_.insert(scores_.end(), point.scoresBefore.begin(), point.scoresBefore.end());
    state.ScoreHistory = scores_;
    // The point's moves were appended last, so cutting that many off the end takes them back.
    moveCount_ -= point.moves.size();
    state.Moves.resize(moveCount_);
    --current_;
}

void GameHistory::stepForward(GameState& state)
{
    // Uses the next point, whose changes lead from the current point to it.
    const Point& point = points_[static_cast<std::size_t>(current_) + 1];
    for (const CellChange& change : point.cells) {
        state.Board.set(change.col, change.row, change.after);
        board_[static_cast<std::size_t>((change.col - 1) * size_ + change.row - 1)] = change.after;
    }
    scores_.resize(point.scoresKept);
    scores_.insert(scores_.end(), point.scoresAfter.begin(), point.scoresAfter.end());
    state.ScoreHistory = scores_;
    state.Moves.insert(state.Moves.end(), point.moves.begin(), point.moves.end());
    moveCount_ = state.Moves.size();
    ++current_;
}

void GameHistory::restoreScalars(const Point& point, GameState& state) const
{
    state.TurnCount = point.turnCount;
    state.CurrentPlayer = point.currentPlayer;
    state.GameRunning = point.gameRunning;
}

}  // namespace blotix
