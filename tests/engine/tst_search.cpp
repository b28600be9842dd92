// The search's copy of a position, its moves, and the search itself: known best moves checked
// against a plain reference of the rules, fixed depths that repeat, stopping, every board size.

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <climits>
#include <set>
#include <string>
#include <thread>

#include "FakeHost.h"
#include "engine/Level.h"
#include "engine/Position.h"
#include "engine/Search.h"

using namespace blotix;
using blotix::test::EngineFixture;

using Rows = QStringList;

Q_DECLARE_METATYPE(blotix::Move)

namespace {

// A small table: the tests run under the sanitizers too.
constexpr int TestTableBits = 16;

// A plain board and the rules written out literally, as the reference the search must agree with.
struct PlainBoard {
    int n = 0;
    std::vector<int> cells;  // column by column

    int& at(int c, int r) { return cells[static_cast<std::size_t>((c - 1) * n + r - 1)]; }
    int at(int c, int r) const { return cells[static_cast<std::size_t>((c - 1) * n + r - 1)]; }
    bool onBoard(int c, int r) const { return c >= 1 && c <= n && r >= 1 && r <= n; }
    int count(int value) const
    {
        return static_cast<int>(std::count(cells.begin(), cells.end(), value));
    }

    // Every legal move of player: a piece of the player, an empty target within two cells.
    std::vector<Move> moves(int player) const
    {
        std::vector<Move> result;
        for (int c = 1; c <= n; ++c)
            for (int r = 1; r <= n; ++r)
                if (at(c, r) == player)
                    for (int tc = c - 2; tc <= c + 2; ++tc)
                        for (int tr = r - 2; tr <= r + 2; ++tr)
                            if (onBoard(tc, tr) && at(tc, tr) == 0)
                                result.push_back({c, r, tc, tr});
        return result;
    }
    void play(const Move& m, int player)
    {
        if (std::abs(m.toCol - m.fromCol) == 2 || std::abs(m.toRow - m.fromRow) == 2)
            at(m.fromCol, m.fromRow) = 0;
        at(m.toCol, m.toRow) = player;
        for (int c = m.toCol - 1; c <= m.toCol + 1; ++c)
            for (int r = m.toRow - 1; r <= m.toRow + 1; ++r)
                if (onBoard(c, r) && at(c, r) == 3 - player)
                    at(c, r) = player;
    }
    // After a move of mover: the final margin for mover when the game is over, else INT_MIN.
    int endAfterMove(int mover) const
    {
        const int mine = count(mover), theirs = count(3 - mover), empty = count(0);
        if (empty == 0 || mine == 0 || theirs == 0)
            return mine - theirs;
        if (moves(3 - mover).empty())
            return mine + empty - theirs;  // the player to move is stuck: mover fills
        return INT_MIN;
    }
};

PlainBoard plainBoard(const Rows& rows)
{
    PlainBoard b;
    b.n = static_cast<int>(rows.size());
    b.cells.assign(static_cast<std::size_t>(b.n * b.n), 0);
    for (int r = 1; r <= b.n; ++r)
        for (int c = 1; c <= b.n; ++c)
            b.at(c, r) = rows[r - 1].at(c - 1) == '.' ? 0 : rows[r - 1].at(c - 1).toLatin1() - '0';
    return b;
}

int forcedWin(const PlainBoard& board, int mover, int plies);

// The margin by which mover, playing move, forces the game's end within plies plies; 0 if not.
int forcedWinBy(const PlainBoard& board, int mover, const Move& move, int plies)
{
    PlainBoard after = board;
    after.play(move, mover);
    const int end = after.endAfterMove(mover);
    if (end != INT_MIN)
        return std::max(end, 0);
    if (plies < 3)
        return 0;
    int worst = INT_MAX;
    for (const Move& reply : after.moves(3 - mover)) {
        PlainBoard next = after;
        next.play(reply, 3 - mover);
        const int replyEnd = next.endAfterMove(3 - mover);
        const int value =
            replyEnd != INT_MIN ? std::max(-replyEnd, 0) : forcedWin(next, mover, plies - 2);
        worst = std::min(worst, value);
        if (worst == 0)
            break;
    }
    return worst;
}

// The largest margin by which mover can force the game's end within plies plies; 0 if none.
int forcedWin(const PlainBoard& board, int mover, int plies)
{
    int best = 0;
    for (const Move& move : board.moves(mover))
        best = std::max(best, forcedWinBy(board, mover, move, plies));
    return best;
}

GameState stateOf(const Rows& rows)
{
    GameState state;
    const int n = static_cast<int>(rows.size());
    state.BoardSize = n;
    state.Board.setPlaySize(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            state.Board.set(
                c, r,
                static_cast<std::uint8_t>(
                    rows[r - 1].at(c - 1) == '.' ? 0 : rows[r - 1].at(c - 1).toLatin1() - '0'));
    return state;
}

// A game of the classic player against itself on an n x n board, stopped once pieces cover
// fill of the board; each seed opens it with another move.
std::unique_ptr<EngineFixture> midGame(int n, double fill, int seed)
{
    auto f = std::make_unique<EngineFixture>();
    f->host.boardSize = n;
    f->host.seat1 = f->host.seat2 = Human;
    f->random.RandomSeed = static_cast<std::uint32_t>(seed);
    f->engine.NewClick(false);
    std::vector<SearchMove> moves(static_cast<std::size_t>(Position::maxMoves(n)));
    const Position start(f->state.Board, n, f->state.CurrentPlayer);
    const int count = start.generateMoves(moves.data());
    const Move first = start.toMove(moves[static_cast<std::size_t>(seed % count)]);
    f->personMove(first.fromCol, first.fromRow, first.toCol, first.toRow);
    while (f->state.GameRunning) {
        const auto [count1, count2] = f->engine.CountPieces();
        if (count1 + count2 >= fill * n * n)
            break;
        f->engine.ComputerMove(f->state.CurrentPlayer);
        f->engine.NextTurn();
    }
    return f;
}

// Whether the engine's rules allow move for the player to move.
bool isLegal(const EngineFixture& f, const Move& move)
{
    const Engine& e = f.engine;
    return e.IsOnBoard(move.fromCol) && e.IsOnBoard(move.fromRow) && e.IsOnBoard(move.toCol) &&
           e.IsOnBoard(move.toRow) &&
           f.state.Board(move.fromCol, move.fromRow) == f.state.CurrentPlayer &&
           Engine::IsInReach(move.fromCol, move.fromRow, move.toCol, move.toRow) &&
           e.IsEmptyCell(move.toCol, move.toRow);
}

// The cells in play as a text, column by column.
std::string cellsOf(const Position& p)
{
    std::string cells;
    for (int c = 1; c <= p.size(); ++c)
        for (int r = 1; r <= p.size(); ++r)
            cells += static_cast<char>('0' + p.at(c, r));
    return cells;
}

}  // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void movesAreTheDistinctPositions_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("fill");
        QTest::newRow("6, start") << 6 << 0.0;
        QTest::newRow("7, half full") << 7 << 0.5;
        QTest::newRow("11, a third full") << 11 << 0.33;
        QTest::newRow("19, half full") << 19 << 0.5;
        QTest::newRow("60, a fifth full") << 60 << 0.2;
    }
    void movesAreTheDistinctPositions()
    {
        QFETCH(int, size);
        QFETCH(double, fill);
        const auto f = midGame(size, fill, 3);
        const std::uint8_t player = f->state.CurrentPlayer;
        const Position position(f->state.Board, size, player);

        // What the rules allow: every piece to every empty cell in reach, as boards.
        PlainBoard board;
        board.n = size;
        board.cells.resize(static_cast<std::size_t>(size * size));
        for (int c = 1; c <= size; ++c)
            for (int r = 1; r <= size; ++r)
                board.at(c, r) = f->state.Board(c, r);
        std::set<std::vector<int>> allowed;
        for (const Move& m : board.moves(player)) {
            PlainBoard after = board;
            after.play(m, player);
            allowed.insert(after.cells);
        }

        std::vector<SearchMove> moves(static_cast<std::size_t>(Position::maxMoves(size)));
        const int count = position.generateMoves(moves.data());
        std::set<std::vector<int>> generated;
        for (int i = 0; i < count; ++i) {
            const SearchMove m = moves[static_cast<std::size_t>(i)];
            QVERIFY(position.isLegal(m));
            const Move move = position.toMove(m);
            QVERIFY(isLegal(*f, move));
            QCOMPARE(Position::fromMove(move), m);
            Position after = position;
            Position::Undo undo;
            after.play(m, undo);
            QCOMPARE(after.sideToMove(), opponentOf(player));
            PlainBoard expected = board;
            expected.play(move, player);
            std::vector<int> cells(expected.cells.size());
            for (int c = 1; c <= size; ++c)
                for (int r = 1; r <= size; ++r)
                    cells[static_cast<std::size_t>((c - 1) * size + r - 1)] = after.at(c, r);
            QCOMPARE(cells, expected.cells);
            generated.insert(cells);
        }
        // Each position the rules allow, each once.
        QCOMPARE(static_cast<std::size_t>(count), generated.size());
        QVERIFY(generated == allowed);
        QCOMPARE(position.canMove(player), count > 0);
    }

    void playAndUndoKeepEverythingInStep_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("6") << 6;
        QTest::newRow("13") << 13;
        QTest::newRow("60") << 60;
    }
    void playAndUndoKeepEverythingInStep()
    {
        QFETCH(int, size);
        const auto f = midGame(size, 0.0, 1);
        const Position start(f->state.Board, size, f->state.CurrentPlayer);
        Position position = start;
        std::vector<std::pair<SearchMove, Position::Undo>> line;
        std::vector<SearchMove> moves(static_cast<std::size_t>(Position::maxMoves(size)));
        RandomGenerator random;
        for (int step = 0; step < 400; ++step) {
            const int count = position.generateMoves(moves.data());
            if (count == 0 || (random.RandomDraw(4) == 0 && !line.empty())) {
                if (line.empty())
                    break;
                position.undo(line.back().first, line.back().second);
                line.pop_back();
            } else {
                const SearchMove m = moves[static_cast<std::size_t>(random.RandomDraw(count))];
                line.emplace_back(m, Position::Undo{});
                position.play(m, line.back().second);
            }
            // What play and undo keep up to date equals a fresh copy of the same cells.
            GameState copy;
            copy.Board.setPlaySize(size);
            for (int c = 1; c <= size; ++c)
                for (int r = 1; r <= size; ++r)
                    copy.Board.set(c, r, position.at(c, r));
            const Position fresh(copy.Board, size, position.sideToMove());
            QCOMPARE(position.hash(), fresh.hash());
            QCOMPARE(position.count(1), fresh.count(1));
            QCOMPARE(position.count(2), fresh.count(2));
            QCOMPARE(position.exposed(1), fresh.exposed(1));
            QCOMPARE(position.exposed(2), fresh.exposed(2));
            QCOMPARE(position.emptyCount(), size * size - fresh.count(1) - fresh.count(2));
        }
        while (!line.empty()) {
            position.undo(line.back().first, line.back().second);
            line.pop_back();
        }
        QCOMPARE(cellsOf(position), cellsOf(start));
        QCOMPARE(position.hash(), start.hash());
        QCOMPARE(position.sideToMove(), start.sideToMove());
    }

    void exposedPieces()
    {
        // Player 1's pieces in the top corner touch empty cells, the one at (6,6) does not; of
        // player 2's pieces only the one at (5,6) is surrounded.
        const GameState state =
            stateOf(Rows{"11....", "1.....", "......", "......", "...222", "...221"});
        const Position position(state.Board, 6, 1);
        QCOMPARE(position.exposed(1), 3);
        QCOMPARE(position.exposed(2), 4);
    }

    void knownBestMove_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("depth");
        QTest::addColumn<Move>("expected");  // Move{} when several moves are best

        // Three pieces around one cell: the clone into it takes them all.
        QTest::newRow("a capture that wins the game")
            << Rows{"1.....", "......", "......", "...22.", "...2..", ".....1"} << 1 << 3
            << Move{6, 6, 5, 5};
        // The opponent's corner has one empty cell within reach: filling it leaves the opponent
        // without a move, and the mover receives every empty cell.
        QTest::newRow("a move that leaves the opponent stuck")
            << Rows{"22211.", "22211.", "22.11.", "11111.", "11111.", "......"} << 1 << 3 << Move{};
        // The clone into (3,5) takes more at once; the jump there wins in three moves.
        QTest::newRow("a forced win in three moves, by a jump")
            << Rows{"......", "...1.2", "..1...", ".2....", "1...1.", ".212.1"} << 1 << 3
            << Move{5, 5, 3, 5};
        QTest::newRow("a forced win in three moves, player 1")
            << Rows{"...2..", ".....1", "......", "..2.2.", ".1....", ".....1"} << 1 << 3
            << Move{6, 2, 4, 3};
        QTest::newRow("a forced win in three moves, player 2")
            << Rows{"..2...", ".....1", ".2....", "....2.", "..1.1.", "2....."} << 2 << 3
            << Move{5, 4, 4, 6};
        QTest::newRow("a forced win in five moves")
            << Rows{"1..11.", ".2....", "..1...", ".1....", "...1..", ".....2"} << 1 << 5
            << Move{4, 5, 2, 3};
    }
    void knownBestMove()
    {
        QFETCH(Rows, rows);
        QFETCH(int, player);
        QFETCH(int, depth);
        QFETCH(Move, expected);
        const PlainBoard board = plainBoard(rows);
        const int best = forcedWin(board, player, depth);
        QVERIFY2(best > 0, "the reference finds no forced win");

        const GameState state = stateOf(rows);
        Searcher searcher(TestTableBits);
        const std::atomic<bool> stop{false};
        const SearchResult result =
            searcher.chooseMove(Position(state.Board, board.n, static_cast<std::uint8_t>(player)),
                                {.depth = depth}, stop);
        QVERIFY(result.completed);
        QCOMPARE(result.score, Searcher::WinScore + best);
        QCOMPARE(forcedWinBy(board, player, result.move, depth), best);
        if (expected != Move{}) {
            // The only position the mover can reach that wins by as much.
            std::set<std::vector<int>> winning;
            for (const Move& m : board.moves(player)) {
                PlainBoard after = board;
                after.play(m, player);
                if (forcedWinBy(board, player, m, depth) == best)
                    winning.insert(after.cells);
            }
            PlainBoard after = board;
            after.play(expected, player);
            QCOMPARE(winning, std::set<std::vector<int>>{after.cells});
            QCOMPARE(result.move, expected);
        }
    }

    void playerWithoutMoveGetsNone()
    {
        // Player 2 has pieces but no empty cell within reach.
        const GameState state =
            stateOf(Rows{"1111..", "111111", "111111", "111111", "222111", "222111"});
        Searcher searcher(TestTableBits);
        const std::atomic<bool> stop{false};
        const SearchResult result = searcher.chooseMove(Position(state.Board, 6, 2), {}, stop);
        QVERIFY(!result.hasMove());
        QVERIFY(result.completed);
        QVERIFY(!Position(state.Board, 6, 2).canMove(2));
    }

    void fixedDepthRepeats_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("depth");
        QTest::newRow("7") << 7 << 5;
        QTest::newRow("11") << 11 << 4;
        QTest::newRow("19") << 19 << 3;
    }
    void fixedDepthRepeats()
    {
        QFETCH(int, size);
        QFETCH(int, depth);
        const auto f = midGame(size, 0.45, 5);
        const Position position(f->state.Board, size, f->state.CurrentPlayer);
        const std::atomic<bool> stop{false};
        Searcher searcher(TestTableBits);
        // Another search in between leaves nothing behind that could change the next one.
        const SearchResult first = searcher.chooseMove(position, {.depth = depth}, stop);
        searcher.chooseMove(Position(f->state.Board, size, opponentOf(f->state.CurrentPlayer)),
                            {.depth = depth}, stop);
        const SearchResult again = searcher.chooseMove(position, {.depth = depth}, stop);
        Searcher other(TestTableBits + 1);
        const SearchResult fresh = other.chooseMove(position, {.depth = depth}, stop);
        QVERIFY(first.completed);
        QCOMPARE(first.depth, depth);
        QVERIFY(isLegal(*f, first.move));
        for (const SearchResult& r : {again, fresh}) {
            QCOMPARE(r.move, first.move);
            QCOMPARE(r.score, first.score);
            QCOMPARE(r.depth, first.depth);
        }
        QCOMPARE(again.nodes, first.nodes);
    }

    void stopBeforeTheSearchGivesNoMove()
    {
        const auto f = midGame(11, 0.4, 2);
        Searcher searcher(TestTableBits);
        const std::atomic<bool> stop{true};
        const SearchResult result =
            searcher.chooseMove(Position(f->state.Board, 11, f->state.CurrentPlayer), {}, stop);
        QVERIFY(!result.hasMove());
        QVERIFY(!result.completed);
        QCOMPARE(result.depth, 0);
    }

    void stopWhileSearching_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("11, early") << 11 << 0;
        QTest::newRow("11, later") << 11 << 50;
        QTest::newRow("60") << 60 << 20;
    }
    void stopWhileSearching()
    {
        QFETCH(int, size);
        QFETCH(int, waitMs);
        const auto f = midGame(size, 0.4, 4);
        Searcher searcher(TestTableBits);
        std::atomic<bool> stop{false};
        // Without limits the search would run to its deepest iteration; the flag ends it.
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
            stop = true;
        });
        const SearchResult result =
            searcher.chooseMove(Position(f->state.Board, size, f->state.CurrentPlayer), {}, stop);
        stopper.join();
        QVERIFY(!result.completed);
        // Either no iteration completed and there is no move, or the move of the last one.
        QCOMPARE(result.hasMove(), result.depth > 0);
        if (result.hasMove())
            QVERIFY(isLegal(*f, result.move));
    }

    void limitsGiveAMove_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("timeMs");
        QTest::addColumn<int>("nodes");
        QTest::newRow("7, time") << 7 << 30 << 0;
        QTest::newRow("60, time") << 60 << 30 << 0;
        // Stopped before its first iteration ends: the move that looks best at first sight.
        QTest::newRow("60, one node") << 60 << 0 << 1;
        QTest::newRow("11, nodes") << 11 << 0 << 20000;
    }
    void limitsGiveAMove()
    {
        QFETCH(int, size);
        QFETCH(int, timeMs);
        QFETCH(int, nodes);
        const auto f = midGame(size, 0.4, 6);
        Searcher searcher(TestTableBits);
        const std::atomic<bool> stop{false};
        const SearchLimits limits{.time = std::chrono::milliseconds(timeMs),
                                  .nodes = static_cast<std::uint64_t>(nodes)};
        const SearchResult result = searcher.chooseMove(
            Position(f->state.Board, size, f->state.CurrentPlayer), limits, stop);
        QVERIFY(result.hasMove());
        QVERIFY(isLegal(*f, result.move));
        if (nodes > 0) {
            QVERIFY(result.nodes <= static_cast<std::uint64_t>(nodes) + 1);
            // A node limit is as repeatable as a depth.
            const SearchResult again = searcher.chooseMove(
                Position(f->state.Board, size, f->state.CurrentPlayer), limits, stop);
            QCOMPARE(again.move, result.move);
        }
    }

    void legalMoveOnEveryBoardSize()
    {
        Searcher searcher(TestTableBits);
        const std::atomic<bool> stop{false};
        for (int size = MinBoardSize; size <= MaxBoardSize; ++size) {
            for (const double fill : {0.0, 0.5, 0.8}) {
                const auto f = midGame(size, fill, size);
                if (!f->state.GameRunning)
                    continue;
                const SearchResult result =
                    searcher.chooseMove(Position(f->state.Board, size, f->state.CurrentPlayer),
                                        {.depth = 3, .nodes = 3000}, stop);
                QVERIFY2(isLegal(*f, result.move), qPrintable(QString("size %1").arg(size)));
                // The engine carries it out like a person's move.
                f->personMove(result.move.fromCol, result.move.fromRow, result.move.toCol,
                              result.move.toRow);
            }
        }
    }

    void levels()
    {
        QCOMPARE(thinkingTime(Level::Classic).count(), 0);
        QCOMPARE(thinkingTime(Level::Medium).count(), 200);
        QCOMPARE(thinkingTime(Level::Strong).count(), 1000);
        QVERIFY(thinkingTime(Level::Strong) <= MaxThinkingTime);
        const SearchLimits strong = levelLimits(Level::Strong);
        QCOMPARE(strong.time.count(), 1000);
        QCOMPARE(strong.depth, 0);
        const SearchLimits fixed = levelLimits(Level::Medium, 4);
        QCOMPARE(fixed.depth, 4);
        QCOMPARE(fixed.time.count(), 0);
        for (const Level level : {Level::Classic, Level::Medium, Level::Strong})
            QCOMPARE(levelFromName(levelName(level)), std::optional<Level>(level));
        QCOMPARE(levelFromName("Strong"), std::optional<Level>(Level::Strong));
        QCOMPARE(levelFromName("strongest"), std::optional<Level>());
        QCOMPARE(levelFromName(""), std::optional<Level>());
    }
};

QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
