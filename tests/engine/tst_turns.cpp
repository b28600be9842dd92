// Starting games, the turn cycle and the end of a game.

#include <QtTest>

#include "../support/LegalMove.h"
#include "FakeHost.h"

using namespace blotix;
using blotix::test::EngineFixture;
using blotix::test::FakeHost;
using blotix::test::firstMove;

using Rows = QStringList;

namespace {

// Records every move and fill the engine carries out.
class MoveLog : public GameTrace {
public:
    std::vector<std::pair<int, Move>> moves;
    std::vector<int> fills;
    void moveMade(std::uint8_t player, int fc, int fr, int tc, int tr) override
    {
        moves.emplace_back(player, Move{fc, fr, tc, tr});
    }
    void cellsFilled(std::uint8_t player) override { fills.push_back(player); }
};

}  // namespace

Q_DECLARE_METATYPE(blotix::Move)

class TestTurns : public QObject {
    Q_OBJECT

private slots:
    // Every move enters through one checked call: it counts only for the seat to move, played by
    // whoever offers it, and only when legal; a person's move in a network game goes to the peer.
    void oneWayInForEveryMove_data()
    {
        QTest::addColumn<int>("seat1");
        QTest::addColumn<bool>("networkGame");
        QTest::addColumn<int>("offeredBy");
        QTest::addColumn<Move>("move");
        QTest::addColumn<bool>("played");
        QTest::addColumn<bool>("sent");
        const Move clone{2, 2, 3, 3};
        QTest::newRow("person on a person's seat")
            << int{Human} << false << int{Human} << clone << true << false;
        QTest::newRow("person in a network game")
            << int{Human} << true << int{Human} << clone << true << true;
        QTest::newRow("person on the computer's seat")
            << int{Computer} << false << int{Human} << clone << false << false;
        QTest::newRow("computer on a person's seat")
            << int{Human} << false << int{Computer} << clone << false << false;
        QTest::newRow("computer on its seat")
            << int{Computer} << false << int{Computer} << clone << true << false;
        QTest::newRow("peer on the person's seat")
            << int{Human} << true << int{Network} << clone << false << false;
        QTest::newRow("peer on its seat")
            << int{Network} << true << int{Network} << clone << true << false;
        QTest::newRow("peer without a network game")
            << int{Network} << false << int{Network} << clone << false << false;
        QTest::newRow("person on a Network seat nobody plays")
            << int{Network} << false << int{Human} << clone << true << false;
        QTest::newRow("person on the peer's seat")
            << int{Network} << true << int{Human} << clone << false << false;
        QTest::newRow("not the mover's piece")
            << int{Human} << false << int{Human} << Move{10, 2, 9, 3} << false << false;
        QTest::newRow("out of reach")
            << int{Human} << false << int{Human} << Move{2, 2, 5, 5} << false << false;
        QTest::newRow("off the board")
            << int{Human} << false << int{Human} << Move{1, 1, 0, 1} << false << false;
    }
    void oneWayInForEveryMove()
    {
        QFETCH(int, seat1);
        QFETCH(bool, networkGame);
        QFETCH(int, offeredBy);
        QFETCH(Move, move);
        QFETCH(bool, played);
        QFETCH(bool, sent);
        EngineFixture f;
        f.host.seat1 = seat1 == Computer ? Human : seat1;  // the computer would move at once
        f.host.seat2 = Human;
        f.engine.NewClick(false);
        f.state.PlayerKind1 = seat1;
        f.state.NetworkGame = networkGame;
        QCOMPARE(f.state.CurrentPlayer, 1);
        const auto before = f.position();
        const int turns = f.state.TurnCount;
        const Engine::MoveOutcome outcome = f.engine.PlayMove(move, PlayerKind(offeredBy));
        QCOMPARE(outcome == Engine::MoveOutcome::Played, played);
        QCOMPARE(f.position() != before, played);
        QCOMPARE(f.state.TurnCount, played ? turns + 1 : turns);
        QCOMPARE(f.state.CurrentPlayer, played ? 2 : 1);
        QCOMPARE(f.host.sentMoves, sent ? std::vector<Move>{move} : std::vector<Move>{});
    }

    void newGameOrderOfSteps()
    {
        EngineFixture f;
        f.host.boardSize = 6;
        f.engine.NewClick(false);
        const std::vector<std::string> expected = {"fit", "counts 12 12", "repaint",
                                                   "counts 12 12"};
        QCOMPARE(f.host.calls, expected);
        QVERIFY(f.state.GameRunning);
        QCOMPARE(f.state.TurnCount, 1);
        QCOMPARE(f.state.CurrentPlayer, 1);
        QCOMPARE(f.state.ScoreHistory[0], (ScoreEntry{12, 12}));
        QCOMPARE(f.state.BoardSize, 6);
    }

    void beginnerMovesFirst_data()
    {
        QTest::addColumn<bool>("begin1");
        QTest::addColumn<int>("firstMover");
        QTest::newRow("Begin1") << true << 1;
        QTest::newRow("Begin2") << false << 2;
    }
    void beginnerMovesFirst()
    {
        QFETCH(bool, begin1);
        QFETCH(int, firstMover);
        EngineFixture f;
        MoveLog log;
        f.engine.setTrace(&log);
        f.host.begin1 = begin1;
        f.host.seat1 = Computer;
        f.host.seat2 = Computer;
        f.engine.NewClick(false);
        QVERIFY(!log.moves.empty());
        QCOMPARE(log.moves.front().first, firstMover);
    }

    void computerAgainstComputerPlaysWholeGame()
    {
        EngineFixture f;
        MoveLog log;
        f.engine.setTrace(&log);
        f.host.boardSize = 8;
        f.host.seat1 = Computer;
        f.host.seat2 = Computer;
        // Replays the game's moves on a second engine to check every recorded entry.
        EngineFixture replay;
        replay.state.BoardSize = 8;
        replay.engine.SetupBoard();
        replay.state.GameRunning = true;
        f.engine.NewClick(false);

        QVERIFY(!f.state.GameRunning);
        QCOMPARE(f.host.statisticsShown, 1);
        const int moves = static_cast<int>(log.moves.size());
        QCOMPARE(f.state.TurnCount, moves + static_cast<int>(log.fills.size()));
        QCOMPARE(f.state.ScoreHistory[0], (ScoreEntry{12, 12}));
        for (int k = 0; k < moves; ++k) {
            const auto& [player, m] = log.moves[k];
            replay.engine.MakeMove(m.fromCol, m.fromRow, m.toCol, m.toRow,
                                   static_cast<std::uint8_t>(player));
            replay.engine.ConvertNeighbors(m.toCol, m.toRow, static_cast<std::uint8_t>(player));
            const auto [c1, c2] = replay.engine.CountPieces();
            QCOMPARE(f.state.ScoreHistory[k + 1], (ScoreEntry{c1, c2}));
            // Players take turns while both can move.
            if (k > 0 && log.fills.empty())
                QVERIFY(player != log.moves[k - 1].first);
        }
        // Every repaint of the board is followed by the counts at once.
        for (std::size_t i = 0; i < f.host.calls.size(); ++i)
            if (f.host.calls[i] == "repaint")
                QVERIFY(i + 1 < f.host.calls.size() && f.host.calls[i + 1].rfind("counts", 0) == 0);
        // The beginner changes after the statistics window closes.
        QVERIFY(!f.host.begin1);
        QCOMPARE(f.host.calls.back(), std::string("statistics"));
    }

    void computerBeginsAgainstPerson()
    {
        EngineFixture f;
        MoveLog log;
        f.engine.setTrace(&log);
        f.host.seat1 = Human;
        f.host.seat2 = Computer;
        f.host.begin1 = false;
        f.engine.NewClick(false);
        QCOMPARE(log.moves.size(), std::size_t{1});
        QCOMPARE(log.moves.front().first, 2);
        QCOMPARE(f.state.CurrentPlayer, 1);  // waiting for the person
        QCOMPARE(f.state.TurnCount, 2);
        // The person's move brings the computer's answer at once.
        f.personMove(2, 2, 3, 3);
        QCOMPARE(log.moves.size(), std::size_t{3});
        QCOMPARE(log.moves.back().first, 2);
        QCOMPARE(f.state.CurrentPlayer, 1);
    }

    // The game state keeps the move made last and who made it, for the board to show; New
    // forgets it, and so does nothing else.
    void lastMoveIsKept()
    {
        EngineFixture f;
        MoveLog log;
        f.engine.setTrace(&log);
        f.host.seat1 = Human;
        f.host.seat2 = Computer;
        f.host.begin1 = false;
        f.engine.NewClick(false);
        QCOMPARE(f.state.LastMove, log.moves.back().second);
        QCOMPARE(f.state.LastMover, 2);
        f.personMove(2, 2, 3, 3);
        QCOMPARE(f.state.LastMove, log.moves.back().second);  // the computer's answer
        QCOMPARE(f.state.LastMover, 2);
        QCOMPARE(log.moves[1].second, (Move{2, 2, 3, 3}));
        // A move that is no move, once no game runs, changes nothing.
        const Move last = f.state.LastMove;
        f.state.GameRunning = false;
        f.engine.MakeMove(1, 1, 2, 3, 1);
        QCOMPARE(f.state.LastMove, last);
        f.engine.NewClick(false);
        QCOMPARE(f.state.LastMove, log.moves.back().second);  // the computer began again
        f.host.seat2 = Human;
        f.engine.NewClick(false);
        QCOMPARE(f.state.LastMove, Move{});
        QCOMPARE(f.state.LastMover, 0);
    }

    void playerWithoutMoveLeavesCellsToOther()
    {
        // Player 1 has just moved; player 2 has pieces but no empty cell within reach.
        EngineFixture f;
        MoveLog log;
        f.engine.setTrace(&log);
        f.setPosition(Rows{"1111..", "111111", "111111", "111111", "222111", "222111"});
        f.state.CurrentPlayer = 1;
        f.engine.NextTurn();
        QCOMPARE(log.fills, std::vector<int>{1});
        QVERIFY(!f.state.GameRunning);
        QCOMPARE(f.engine.CountPieces(), std::make_pair(30, 6));
        QCOMPARE(f.host.statisticsShown, 1);
        // The fill is a turn of its own: one for the check, the filled board is recorded there.
        QCOMPARE(f.state.TurnCount, 1);
        QCOMPARE(f.state.ScoreHistory[1], (ScoreEntry{30, 6}));
    }

    void takingTheLastPieceEndsTheGame()
    {
        EngineFixture f;
        f.setPosition(Rows{"1.....", ".2....", "......", "......", "......", "......"});
        f.state.CurrentPlayer = 1;
        f.personMove(1, 1, 1, 2);
        QVERIFY(!f.state.GameRunning);
        QCOMPARE(f.engine.CountPieces(), std::make_pair(3, 0));
        QCOMPARE(f.host.statisticsShown, 1);
    }

    void recordScoreWithoutGameShowsStatisticsAgain()
    {
        EngineFixture f;
        f.state.BoardSize = 6;
        f.engine.SetupBoard();
        f.engine.RecordScore();
        f.engine.StatisticsClosed();
        f.engine.RecordScore();
        QCOMPARE(f.host.statisticsShown, 2);
        QVERIFY(!f.host.begin1);  // chosen once, at the first end
        // A peer's move after the game: repaint, record again, statistics again, nothing else.
        f.engine.StatisticsClosed();
        f.state.TurnCount = 5;
        f.engine.NextTurn();
        QCOMPARE(f.host.statisticsShown, 3);
        QCOMPARE(f.state.TurnCount, 5);
        QCOMPARE(f.state.ScoreHistory[5], (ScoreEntry{12, 12}));
    }

    void longGameKeepsEveryTurn()
    {
        EngineFixture f;
        f.engine.NewClick(false);  // two persons on 11 x 11
        // Both players jump one piece back and forth without ever touching the other's.
        const Move out1{3, 1, 5, 1}, back1{5, 1, 3, 1}, out2{3, 11, 5, 11}, back2{5, 11, 3, 11};
        for (int i = 0; i < 300; ++i) {
            for (const Move& m : {out1, out2, back1, back2}) {
                QVERIFY(f.engine.CanSelectPiece(m.fromCol, m.fromRow, f.state.CurrentPlayer));
                f.personMove(m.fromCol, m.fromRow, m.toCol, m.toRow);
            }
        }
        QVERIFY(f.state.GameRunning);
        // Waiting for turn 1201, with the counts of turns 0 to 1200 recorded.
        QCOMPARE(f.state.TurnCount, 1201);
        QCOMPARE(f.state.ScoreHistory.size(), std::size_t{1201});
        f.personMove(3, 1, 4, 1);
        QCOMPARE(f.state.TurnCount, 1202);
        QCOMPARE(f.state.ScoreHistory.size(), std::size_t{1202});
        QCOMPARE(f.state.ScoreHistory[1200], (ScoreEntry{12, 12}));
        QCOMPARE(f.state.ScoreHistory[1201], (ScoreEntry{13, 12}));
        // The next game starts its history afresh.
        f.engine.NewClick(false);
        QCOMPARE(f.state.ScoreHistory.size(), std::size_t{1});
    }

    void networkSeatWithoutConnectionIsPlayedHere()
    {
        EngineFixture f;
        f.state.NetworkGame = true;  // left over from an earlier network game
        f.host.seat2 = Network;
        f.engine.NewClick(false);
        QVERIFY(!f.state.NetworkGame);
        QCOMPARE(f.host.newGameMessages, 0);
        f.personMove(2, 2, 3, 3);
        QCOMPARE(f.state.CurrentPlayer, 2);
        QVERIFY(f.engine.CanSelectPiece(10, 2, 2));
    }

    void networkGameDecision_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("serverHasClient");
        QTest::addColumn<bool>("clientOpen");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<bool>("networkGame");
        QTest::addColumn<int>("messages");
        QTest::newRow("server with a client") << true << true << false << int{Network} << true << 1;
        // Without a client nobody plays the Network seat over there: it is played here.
        QTest::newRow("server without a client")
            << true << false << false << int{Network} << false << 1;
        QTest::newRow("connected client") << false << false << true << int{Network} << true << 0;
        QTest::newRow("server, no Network seat")
            << true << true << false << int{Computer} << false << 0;
        QTest::newRow("client, the server's game without a Network seat here")
            << false << false << true << int{Computer} << true << 0;
    }
    void networkGameDecision()
    {
        QFETCH(bool, server);
        QFETCH(bool, serverHasClient);
        QFETCH(bool, clientOpen);
        QFETCH(int, seat2);
        QFETCH(bool, networkGame);
        QFETCH(int, messages);
        EngineFixture f;
        f.host.server = server;
        f.host.serverHasClient = serverHasClient;
        f.host.clientOpen = clientOpen;
        f.host.seat2 = seat2;
        f.engine.NewClick(clientOpen);
        QCOMPARE(f.state.NetworkGame, networkGame);
        QCOMPARE(f.host.newGameMessages, messages);
    }

    void onlyTheServerStartsGames()
    {
        EngineFixture f;
        f.host.clientOpen = true;
        f.host.seat2 = Network;
        f.engine.NewClick(true);
        f.personMove(2, 2, 3, 3);
        const auto before = f.position();
        const int turns = f.state.TurnCount;
        f.host.calls.clear();
        f.engine.NewClick(false);
        QCOMPARE(f.host.calls, std::vector<std::string>{"notice only the server starts games"});
        QCOMPARE(f.position(), before);
        QCOMPARE(f.state.TurnCount, turns);
        QVERIFY(f.state.GameRunning);
    }

    void peerMovesCountOnlyOnTheirTurn()
    {
        EngineFixture f;
        f.host.server = true;
        f.host.serverHasClient = true;
        f.host.seat2 = Network;
        f.engine.NewClick(false);
        QVERIFY(f.state.NetworkGame);
        QCOMPARE(f.state.CurrentPlayer, 1);

        // A peer's move while the person here is to move is refused and changes nothing.
        const auto before = f.position();
        const int turnsBefore = f.state.TurnCount;
        QCOMPARE(f.engine.PlayMove({10, 2, 9, 3}, Network), Engine::MoveOutcome::Refused);
        QCOMPARE(f.state.CurrentPlayer, 1);
        QCOMPARE(f.position(), before);
        QCOMPARE(f.state.TurnCount, turnsBefore);

        f.personMove(2, 2, 3, 3);
        QCOMPARE(f.state.CurrentPlayer, 2);
        const int turns = f.state.TurnCount;
        QCOMPARE(f.engine.PlayMove({10, 2, 9, 3}, Network), Engine::MoveOutcome::Played);
        QCOMPARE(f.state.Board(9, 3), 2);
        QCOMPARE(f.state.CurrentPlayer, 1);
        // One turn, one entry, as for a person's move here.
        QCOMPARE(f.state.TurnCount, turns + 1);
        QCOMPARE(int(f.state.ScoreHistory.size()), turns + 1);
        QCOMPARE(f.state.ScoreHistory[turns], (ScoreEntry{13, 13}));
    }

    void peerMoveAfterTheEndChangesNothing()
    {
        EngineFixture f;
        f.host.clientOpen = true;
        f.host.seat1 = Human;
        f.host.seat2 = Network;
        f.engine.NewClick(true);
        f.setPosition(Rows{"1.....", ".2....", "......", "......", "......", "......"});
        f.state.CurrentPlayer = 1;
        f.personMove(1, 1, 1, 2);  // takes player 2's last piece
        QVERIFY(!f.state.GameRunning);
        QCOMPARE(f.host.statisticsShown, 1);
        const auto before = f.position();
        const bool begin1 = f.host.begin1;
        QCOMPARE(f.engine.PlayMove({2, 2, 3, 3}, Network), Engine::MoveOutcome::Refused);
        QCOMPARE(f.position(), before);
        QCOMPARE(f.host.statisticsShown, 1);
        QCOMPARE(f.host.begin1, begin1);
    }

    void peerNewGameClosesTheStatistics()
    {
        // The peer's new-game message arrives while the statistics window of the game that
        // just ended is open.
        EngineFixture f;
        f.setPosition(Rows{"1.....", ".2....", "......", "......", "......", "......"});
        f.state.CurrentPlayer = 1;
        f.host.seat1 = Human;
        f.host.seat2 = Human;
        f.personMove(1, 1, 1, 2);
        // The game's end chose the next beginner at once; the window stays open meanwhile.
        QVERIFY(f.engine.IsStatisticsShown());
        QVERIFY(!f.host.begin1);
        f.host.boardSize = 7;
        f.engine.NewClick(true);
        QCOMPARE(f.host.statisticsClosed, 1);
        QVERIFY(!f.host.begin1);
        QVERIFY(!f.engine.IsStatisticsShown());
        QVERIFY(f.state.GameRunning);
        QCOMPARE(f.state.BoardSize, 7);
        QCOMPARE(f.state.TurnCount, 1);  // only the new game's first turn
        QCOMPARE(f.state.CurrentPlayer, 2);
        QCOMPARE(f.engine.CountPieces(), std::make_pair(12, 12));
    }

    void lateMoveDoesNotOpenStatisticsTwice()
    {
        EngineFixture f;
        f.setPosition(Rows{"1.....", ".2....", "......", "......", "......", "......"});
        f.state.CurrentPlayer = 1;
        f.personMove(1, 1, 1, 2);
        QCOMPARE(f.host.statisticsShown, 1);
        // The cycle runs again while the window is open.
        f.engine.NextTurn();
        QCOMPARE(f.host.statisticsShown, 1);
        QVERIFY(!f.host.begin1);  // swapped once
        // Once closed, the window opens again when the game's end is recorded again, and the
        // beginner stays the one the end chose.
        f.engine.StatisticsClosed();
        f.engine.RecordScore();
        QCOMPARE(f.host.statisticsShown, 2);
        QVERIFY(!f.host.begin1);
    }

    // A game taken back after its end and made again ends again: the next beginner was chosen
    // at the first end and is not swapped back.
    void undoAfterTheEndChoosesTheBeginnerOnce()
    {
        EngineFixture f;
        f.host.boardSize = 6;
        f.host.seat1 = Human;
        f.host.seat2 = Human;
        f.engine.NewClick(false);
        Move last;
        while (f.state.GameRunning) {
            last = firstMove(f.state, f.state.CurrentPlayer);
            f.personMove(last.fromCol, last.fromRow, last.toCol, last.toRow);
        }
        QVERIFY(!f.host.begin1);
        f.engine.StatisticsClosed();
        const QStringList end = f.position();
        QVERIFY(f.engine.Undo());
        QVERIFY(f.state.GameRunning);
        QVERIFY(f.engine.Redo());
        QCOMPARE(f.position(), end);
        QVERIFY(!f.host.begin1);
        f.engine.StatisticsClosed();
        QVERIFY(f.engine.Undo());
        f.personMove(last.fromCol, last.fromRow, last.toCol, last.toRow);
        QVERIFY(!f.state.GameRunning);
        QVERIFY(!f.host.begin1);
        // The next game's end chooses again.
        f.engine.StatisticsClosed();
        f.engine.NewClick(false);
        QCOMPARE(f.state.CurrentPlayer, 2);
        while (f.state.GameRunning) {
            const Move move = firstMove(f.state, f.state.CurrentPlayer);
            f.personMove(move.fromCol, move.fromRow, move.toCol, move.toRow);
        }
        QVERIFY(f.host.begin1);
    }

    // A game of two computer seats that the server started goes on move by move from the event
    // loop; the server's next new game drops the move that was due in the game before.
    void serversComputerGameGoesMoveByMove()
    {
        EngineFixture f;
        f.host.clientOpen = true;
        f.host.boardSize = 7;
        f.host.seat1 = Computer;
        f.host.seat2 = Computer;
        f.engine.NewClick(true);
        QCOMPARE(f.state.TurnCount, 1);
        QCOMPARE(f.host.computerMovesScheduled, 1);
        for (int move = 1; move <= 5; ++move) {
            f.engine.ComputerMoveDue();
            QCOMPARE(f.state.TurnCount, 1 + move);
            QCOMPARE(f.host.computerMovesScheduled, 1 + move);
        }
        // The call asked for in the game before serves the new one: one call, one move.
        f.engine.NewClick(true);
        QCOMPARE(f.state.TurnCount, 1);
        QCOMPARE(f.host.computerMovesScheduled, 6);
        f.engine.ComputerMoveDue();
        QCOMPARE(f.state.TurnCount, 2);
        QCOMPARE(f.host.computerMovesScheduled, 7);
        while (f.state.GameRunning)
            f.engine.ComputerMoveDue();
        QCOMPARE(f.host.statisticsShown, 1);
        // A local game of two computers still runs inside New.
        f.host.clientOpen = false;
        f.engine.StatisticsClosed();
        f.engine.NewClick(false);
        QVERIFY(!f.state.GameRunning);
    }

    void newGameFromPeerWithoutStatisticsClosesNothing()
    {
        EngineFixture f;
        f.host.clientOpen = true;
        f.engine.NewClick(true);
        QCOMPARE(f.host.statisticsClosed, 0);
        QVERIFY(f.host.begin1);
    }

    void refusedPeerMoveIsDropped()
    {
        EngineFixture f;
        f.host.server = true;
        f.host.serverHasClient = true;
        f.host.seat2 = Network;
        f.engine.NewClick(false);
        f.personMove(2, 2, 3, 3);
        const auto before = f.position();
        const int turns = f.state.TurnCount;
        const int marked = f.host.markedPlayer;
        QCOMPARE(f.engine.PlayMove({2, 2, 4, 4}, Network), Engine::MoveOutcome::Refused);
        QCOMPARE(f.state.CurrentPlayer, 2);  // still the peer's turn
        QCOMPARE(f.host.markedPlayer, marked);
        QCOMPARE(f.position(), before);
        QCOMPARE(f.state.TurnCount, turns);
        // The next move of the peer is taken as usual.
        QCOMPARE(f.engine.PlayMove({10, 2, 9, 3}, Network), Engine::MoveOutcome::Played);
        QCOMPARE(f.state.CurrentPlayer, 1);
        QCOMPARE(f.state.Board(9, 3), 2);
    }

    void serverBeginnerAfterTheEndHolds()
    {
        // At a client, the server tells who begins next after the game's end: the statistics
        // window closes without swapping it again.
        EngineFixture f;
        f.setPosition(Rows{"1.....", ".2....", "......", "......", "......", "......"});
        f.state.CurrentPlayer = 1;
        f.personMove(1, 1, 1, 2);
        QVERIFY(!f.host.begin1);
        f.host.begin1 = true;  // the server's options message: player 1 begins next
        f.engine.StatisticsClosed();
        QVERIFY(f.host.begin1);
    }

    // The random generator runs on from game to game, network games included: the copies
    // start it again when their connection is made, not at every game.
    void newGamesLetTheRandomGeneratorRunOn_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("fromPeer");
        QTest::addColumn<bool>("serverHasClient");
        QTest::addColumn<int>("seat2");
        QTest::newRow("server with a client") << true << false << true << int{Network};
        QTest::newRow("server without a client") << true << false << false << int{Network};
        QTest::newRow("client, the server's new game") << false << true << false << int{Human};
        QTest::newRow("local game") << false << false << false << int{Human};
    }
    void newGamesLetTheRandomGeneratorRunOn()
    {
        QFETCH(bool, server);
        QFETCH(bool, fromPeer);
        QFETCH(bool, serverHasClient);
        QFETCH(int, seat2);
        EngineFixture f;
        f.host.server = server;
        f.host.clientOpen = fromPeer;
        f.host.serverHasClient = serverHasClient;
        f.host.seat1 = Computer;
        f.host.seat2 = seat2;
        f.host.begin1 = false;  // the person or the peer moves first: no draw inside New
        f.random.RandomSeed = 12345;
        f.engine.NewClick(fromPeer);
        QCOMPARE(f.random.RandomSeed, 12345u);
        f.engine.RestartRandomGenerator();
        QCOMPARE(f.random.RandomSeed, RandomGenerator::StartSeed);
    }
};

QTEST_APPLESS_MAIN(TestTurns)
#include "tst_turns.moc"
