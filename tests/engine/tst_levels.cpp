// The computer's levels in the turn cycle: a searching level hands the position to the host and
// waits for its move; a network game plays Classic; moves can be taken back and made again.

#include <QtTest>

#include "FakeHost.h"
#include "engine/Search.h"

using namespace blotix;
using blotix::test::EngineFixture;
using blotix::test::FakeHost;

namespace {

// A 7 x 7 game of a person (player 1, beginning) against the computer at level.
void startAgainstTheComputer(EngineFixture& f, Level level)
{
    f.host.boardSize = 7;
    f.host.seat1 = Human;
    f.host.seat2 = Computer;
    f.host.level = level;
    f.engine.NewClick(false);
}

// The move a fixed-depth search finds for the request the host got last.
Move searchedMove(const FakeHost& host)
{
    Searcher searcher(12);
    const std::atomic<bool> stop{false};
    SearchLimits limits;
    limits.depth = 2;
    return searcher.chooseMove(host.thinking.back().position, limits, stop).move;
}

// Everything of a game that taking moves back restores.
struct Snapshot {
    QStringList rows;
    int currentPlayer;
    int turnCount;
    bool running;
    std::vector<ScoreEntry> scores;

    explicit Snapshot(const EngineFixture& f)
        : rows(f.position()),
          currentPlayer(f.state.CurrentPlayer),
          turnCount(f.state.TurnCount),
          running(f.state.GameRunning),
          scores(f.state.ScoreHistory)
    {
    }
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

}  // namespace

class TestLevels : public QObject {
    Q_OBJECT

private slots:
    void aSearchingLevelWaitsForTheHostsMove_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<bool>("searches");
        QTest::newRow("Classic") << Level::Classic << false;
        QTest::newRow("Medium") << Level::Medium << true;
        QTest::newRow("Strong") << Level::Strong << true;
    }
    void aSearchingLevelWaitsForTheHostsMove()
    {
        QFETCH(Level, level);
        QFETCH(bool, searches);
        EngineFixture f;
        startAgainstTheComputer(f, level);
        f.personMove(2, 2, 3, 3);
        QCOMPARE(f.host.thinking.size(), std::size_t(searches ? 1 : 0));
        QCOMPARE(f.engine.IsThinking(), searches);
        if (!searches) {
            QCOMPARE(f.state.CurrentPlayer, 1);  // the classic player answered at once
            return;
        }
        // The turn cycle waits with the computer to move and its position in the request.
        QCOMPARE(f.state.CurrentPlayer, 2);
        const ThinkingRequest& request = f.host.thinking.back();
        QCOMPARE(request.position.sideToMove(), 2);
        QCOMPARE(request.limits.time, thinkingTime(level));
        const QStringList before = f.position();
        const Move move = searchedMove(f.host);
        f.engine.ComputerMoveFound(request.ticket, move);
        QVERIFY(!f.engine.IsThinking());
        QCOMPARE(f.state.CurrentPlayer, 1);
        QCOMPARE(f.state.LastMove, move);
        QCOMPARE(f.state.LastMover, 2);
        QVERIFY(f.position() != before);
    }

    void aNetworkGamePlaysClassic_data()
    {
        QTest::addColumn<int>("seat1");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<bool>("fromPeer");
        // At the client, a game the server started is a network game whatever the seats here.
        QTest::newRow("the client's game") << int(Human) << int(Computer) << true;
        // A Network seat played here for want of a peer is still a Network seat.
        QTest::newRow("a Network seat") << int(Network) << int(Computer) << false;
    }
    void aNetworkGamePlaysClassic()
    {
        QFETCH(int, seat1);
        QFETCH(int, seat2);
        QFETCH(bool, fromPeer);
        EngineFixture f;
        f.host.boardSize = 7;
        f.host.seat1 = seat1;
        f.host.seat2 = seat2;
        f.host.level = Level::Strong;
        f.host.clientOpen = fromPeer;
        f.engine.NewClick(fromPeer);
        QCOMPARE(f.engine.ComputerLevel(), Level::Classic);
        f.personMove(2, 2, 3, 3);
        QVERIFY(f.host.thinking.empty());
        QCOMPARE(f.state.CurrentPlayer, 1);
        QVERIFY(!f.engine.CanUndo());
    }

    void aMoveThatComesTooLateOrWrongIsNotApplied()
    {
        EngineFixture f;
        startAgainstTheComputer(f, Level::Medium);
        f.personMove(2, 2, 3, 3);
        const std::uint64_t first = f.host.thinking.back().ticket;
        const Move move = searchedMove(f.host);

        // Stopped for the options: the move found meanwhile changes nothing.
        f.engine.StopThinking();
        QCOMPARE(f.host.thinkingStopped, 1);
        const QStringList waiting = f.position();
        f.engine.ComputerMoveFound(first, move);
        QCOMPARE(f.position(), waiting);
        QCOMPARE(f.state.CurrentPlayer, 2);

        // The options closed: the computer thinks anew, and a ticket of before still counts for
        // nothing.
        f.engine.ResumeComputerTurn();
        QCOMPARE(f.host.thinking.size(), std::size_t(2));
        f.engine.ComputerMoveFound(first, move);
        QCOMPARE(f.position(), waiting);

        // A move against the rules leaves the turn to the classic player.
        f.engine.ComputerMoveFound(f.host.thinking.back().ticket, Move{1, 1, 4, 4});
        QCOMPARE(f.state.CurrentPlayer, 1);
        QCOMPARE(f.state.LastMover, 2);
        QVERIFY(f.state.LastMove != (Move{1, 1, 4, 4}));

        // A new game drops the search of the game before.
        f.personMove(1, 3, 1, 4);
        const std::uint64_t last = f.host.thinking.back().ticket;
        f.engine.NewClick(false);
        QCOMPARE(f.host.thinkingStopped, 2);
        const QStringList fresh = f.position();
        f.engine.ComputerMoveFound(last, searchedMove(f.host));
        QCOMPARE(f.position(), fresh);
    }

    void undoAndRedoFollowThePersonsMoves()
    {
        EngineFixture f;
        startAgainstTheComputer(f, Level::Medium);
        QVERIFY(!f.engine.CanUndo());
        const Snapshot start(f);
        const auto answer = [&f] {
            f.engine.ComputerMoveFound(f.host.thinking.back().ticket, searchedMove(f.host));
        };
        f.personMove(2, 2, 3, 3);
        answer();
        const Snapshot afterFirst(f);
        f.personMove(3, 1, 4, 2);
        answer();
        const Snapshot afterSecond(f);
        QCOMPARE(afterSecond.turnCount, 5);

        // Back over the computer's reply and the person's move, twice; the counts follow.
        QVERIFY(f.engine.Undo());
        QVERIFY(Snapshot(f) == afterFirst);
        QCOMPARE(f.host.calls.back(), std::string("counts ") +
                                          std::to_string(f.engine.CountPieces().first) + " " +
                                          std::to_string(f.engine.CountPieces().second));
        QVERIFY(f.engine.Undo());
        QVERIFY(Snapshot(f) == start);
        QVERIFY(!f.engine.CanUndo());
        QVERIFY(!f.engine.Undo());
        QVERIFY(f.engine.Redo());
        QVERIFY(f.engine.Redo());
        QVERIFY(Snapshot(f) == afterSecond);
        QVERIFY(!f.engine.CanRedo());

        // Taken back while the computer thinks: the search stops, and its move comes too late.
        f.personMove(5, 1, 5, 2);
        QVERIFY(f.engine.IsThinking());
        const std::uint64_t ticket = f.host.thinking.back().ticket;
        const Move late = searchedMove(f.host);
        const int stopped = f.host.thinkingStopped;
        QVERIFY(f.engine.Undo());
        QCOMPARE(f.host.thinkingStopped, stopped + 1);
        QVERIFY(Snapshot(f) == afterSecond);
        f.engine.ComputerMoveFound(ticket, late);
        QVERIFY(Snapshot(f) == afterSecond);

        // Made again up to the point where the computer was to move: it thinks again.
        const std::size_t asked = f.host.thinking.size();
        QVERIFY(f.engine.Redo());
        QCOMPARE(f.state.CurrentPlayer, 2);
        QVERIFY(f.engine.IsThinking());
        QCOMPARE(f.host.thinking.size(), asked + 1);
    }
};

QTEST_APPLESS_MAIN(TestLevels)
#include "tst_levels.moc"
