// Taking moves back and making them again: the board, the player to move, the turn counter, the
// score history, the list of moves and the running game come back exactly as they were.

#include <QtTest>

#include "FakeHost.h"
#include "engine/GameHistory.h"
#include "engine/Position.h"

using namespace blotix;
using blotix::test::EngineFixture;

namespace {

// Everything of a game that taking a move back must restore.
struct Snapshot {
    QStringList rows;
    int currentPlayer = 0;
    int turnCount = 0;
    bool gameRunning = false;
    std::vector<ScoreEntry> scores;
    std::pair<int, int> counts;
    std::vector<PlayedMove> moves;

    explicit Snapshot(const EngineFixture& f)
        : rows(f.position()),
          currentPlayer(f.state.CurrentPlayer),
          turnCount(f.state.TurnCount),
          gameRunning(f.state.GameRunning),
          scores(f.state.ScoreHistory),
          counts(f.engine.CountPieces()),
          moves(f.state.Moves)
    {
    }
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// A random legal move for the player to move.
Move randomMove(const EngineFixture& f, RandomGenerator& random)
{
    const Position position(f.state.Board, f.state.BoardSize, f.state.CurrentPlayer);
    std::vector<SearchMove> moves(static_cast<std::size_t>(Position::maxMoves(position.size())));
    const int count = position.generateMoves(moves.data());
    return position.toMove(moves[static_cast<std::size_t>(random.RandomDraw(count))]);
}

void playRandomMove(EngineFixture& f, RandomGenerator& random)
{
    const Move m = randomMove(f, random);
    f.personMove(m.fromCol, m.fromRow, m.toCol, m.toRow);
}

}  // namespace

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void wholeGameBackAndForth_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("6") << 6;
        QTest::newRow("9") << 9;
    }
    void wholeGameBackAndForth()
    {
        QFETCH(int, size);
        EngineFixture f;
        f.host.boardSize = size;
        f.engine.NewClick(false);
        GameHistory history;
        history.start(f.state);
        std::vector<Snapshot> points{Snapshot(f)};
        RandomGenerator random;
        while (f.state.GameRunning) {
            playRandomMove(f, random);
            history.record(f.state);
            points.emplace_back(f);
        }
        QCOMPARE(history.pointCount(), static_cast<int>(points.size()));
        QVERIFY(!history.canRedo());
        // Every turn was a move (nobody was stuck on these boards before the end).
        QCOMPARE(f.state.Moves.size(), points.size() - 1);

        // Both seats are people: every move is taken back alone, down to the start.
        for (int k = static_cast<int>(points.size()) - 2; k >= 0; --k) {
            QVERIFY(history.canUndo());
            QVERIFY(history.undo(f.state));
            QCOMPARE(history.currentPoint(), k);
            QVERIFY(Snapshot(f) == points[static_cast<std::size_t>(k)]);
        }
        QVERIFY(!history.canUndo());
        QVERIFY(!history.undo(f.state));
        QVERIFY(Snapshot(f) == points.front());

        for (std::size_t k = 1; k < points.size(); ++k) {
            QVERIFY(history.redo(f.state));
            QVERIFY(Snapshot(f) == points[k]);
        }
        QVERIFY(!history.redo(f.state));
        QVERIFY(!f.state.GameRunning);

        // Straight to any point and back to the end.
        const int middle = history.pointCount() / 2;
        history.goTo(middle, f.state);
        QVERIFY(Snapshot(f) == points[static_cast<std::size_t>(middle)]);
        history.goTo(history.pointCount() - 1, f.state);
        QVERIFY(Snapshot(f) == points.back());
    }

    void undoTakesBackTheComputersRepliesToo()
    {
        EngineFixture f;
        f.host.boardSize = 7;
        f.host.seat2 = Computer;
        f.engine.NewClick(false);
        GameHistory history;
        history.start(f.state);
        std::vector<Snapshot> points{Snapshot(f)};
        RandomGenerator random;
        for (int move = 0; move < 3; ++move) {
            playRandomMove(f, random);  // the computer answers inside the turn cycle
            history.record(f.state);
            points.emplace_back(f);
            QCOMPARE(f.state.CurrentPlayer, 1);
        }
        QCOMPARE(points[3].moves.size(), 6u);  // the person's and the computer's, alternately
        for (std::size_t k = 0; k < 6; ++k)
            QCOMPARE(points[3].moves[k].player, k % 2 == 0 ? 1 : 2);
        QVERIFY(history.undo(f.state));
        QVERIFY(Snapshot(f) == points[2]);
        QVERIFY(history.undo(f.state));
        QVERIFY(Snapshot(f) == points[1]);
        QVERIFY(history.redo(f.state));
        QVERIFY(Snapshot(f) == points[2]);

        // A new move after taking moves back forgets the moves that could be made again.
        playRandomMove(f, random);
        history.record(f.state);
        QVERIFY(!history.canRedo());
        QCOMPARE(history.pointCount(), 4);
        QVERIFY(history.undo(f.state));
        QVERIFY(Snapshot(f) == points[2]);
    }

    void undoAfterTheEndResumesTheGame()
    {
        // Player 1 fills the last empty cell and the game ends; taking it back resumes the game.
        EngineFixture f;
        f.setPosition(QStringList{"11111.", "111111", "111111", "222222", "222222", "222222"});
        f.state.CurrentPlayer = 1;
        f.state.TurnCount = 40;
        f.state.ScoreHistory.assign(41, ScoreEntry{17, 18});
        GameHistory history;
        history.start(f.state);
        const Snapshot before(f);
        f.personMove(5, 1, 6, 1);
        history.record(f.state);
        QVERIFY(!f.state.GameRunning);
        QCOMPARE(f.host.statisticsShown, 1);
        QVERIFY(history.undo(f.state));
        QVERIFY(Snapshot(f) == before);
        QVERIFY(f.state.GameRunning);
        QCOMPARE(f.engine.CountPieces(), std::make_pair(17, 18));
    }

    void recordOnAnotherBoardStartsAfresh()
    {
        EngineFixture f;
        f.host.boardSize = 6;
        f.engine.NewClick(false);
        GameHistory history;
        history.start(f.state);
        RandomGenerator random;
        playRandomMove(f, random);
        history.record(f.state);
        f.host.boardSize = 8;
        f.engine.NewClick(false);
        history.record(f.state);
        QCOMPARE(history.pointCount(), 1);
        QVERIFY(!history.canUndo());
    }
};

QTEST_APPLESS_MAIN(TestHistory)
#include "tst_history.moc"
