// A copy against a peer that keeps to the plain protocol to the letter: it reads one message
// per read, a little after the bytes are ready, and computes a computer seat's moves with the
// generator running on from game to game. The copy must send each message so that such a peer
// reads it alone, and draw alike with it game after game.

#include <QtTest>

#include "../engine/FakeHost.h"
#include "../support/ModalWatcher.h"
#include "../support/PlainPeer.h"
#include "../support/RunningCopy.h"

using namespace blotix;
using namespace blotix::test;

using Messages = QList<QByteArray>;

class TestPlainPeer : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::qWait(1); }

    // The greeting, every New, and what an OK sends: each message in a read of its own, and
    // nothing but the texts the plain protocol knows.
    void eachMessageInAReadOfItsOwn()
    {
        ModalWatcher windows;  // says yes to abandoning a game
        Copy server;
        server.setSeats(Human, Computer);
        server.listen();
        PlainPeer peer(server.port());
        QVERIFY(peer.waitFor(3));
        QCOMPARE(peer.messages()[0], QByteArray("@O20111"));
        QCOMPARE(peer.messages()[1], QByteArray("@NPlayer 1@"));
        // Behind the version's closing "@" this peer reads nothing.
        QCOMPARE(classify(fromWire(peer.messages()[2]), Side::Client), MessageKind::Version);
        QCOMPARE(versionField(fromWire(peer.messages()[2])), ProgramVersion);
        for (int game = 0; game < 10; ++game) {
            peer.clear();
            server.form.NewClick();
            QVERIFY(peer.waitFor(1));
            QTest::qWait(4 * PlainPeer::ReadDelayMs);  // time for anything sent with it
            QCOMPARE(peer.messages(), Messages{"@I"});
        }
        // A one-digit board size once read "@O2016@I" as one options message of size "6@".
        peer.clear();
        server.setBoardSize(6);
        server.optionsOk();
        server.form.NewClick();
        QVERIFY(peer.waitFor(3));
        QTest::qWait(4 * PlainPeer::ReadDelayMs);
        QCOMPARE(peer.messages(), (Messages{"@NPlayer 1@", "@O2016", "@I"}));
    }

    // The server's computer against a peer's person, three games in a row: the peer computes the
    // computer's moves itself with a generator that started with the connection and ran on.
    // The network splits each of the person's moves into two reads.
    void computerSeatsDrawAlikeGameAfterGame()
    {
        ModalWatcher windows;  // closes the statistics windows
        Copy server;
        server.setSeats(Computer, Human);
        server.setBoardSize(11);
        server.checkBeginner(1);
        server.program.random().RandomSeed = 4711;  // a local game ran before
        server.listen();
        PlainPeer peer(server.port());
        QVERIFY(peer.waitFor(3));
        QCOMPARE(peer.messages()[0], QByteArray("@O10111"));
        // The peer's own game: the server's computer is a computer here too, the server's
        // Network seat the person here.
        EngineFixture here;
        here.host.seat1 = Computer;
        here.host.seat2 = Human;
        here.host.boardSize = 11;
        here.host.begin1 = true;
        int split = 0;
        for (int game = 1; game <= 3; ++game) {
            peer.clear();
            server.form.NewClick();
            QVERIFY(peer.waitFor(1));
            QCOMPARE(peer.messages(), Messages{"@I"});
            here.engine.NewClick(false);
            QCOMPARE(server.position(), here.position());
            while (here.state.GameRunning) {
                const Move move = firstMove(here.state, 2);
                QVERIFY(move != Move{});
                here.personMove(move.fromCol, move.fromRow, move.toCol, move.toRow);
                // The network splits the move up to its last comma: a front that is plainly
                // not the whole move waits for the rest. (A cut inside the last number leaves
                // a front that is a whole move of its own: no reader can tell.)
                const QByteArray text =
                    toWire(moveMessage(move.fromCol, move.fromRow, move.toCol, move.toRow));
                const qsizetype at = 1 + split++ % (text.lastIndexOf(',') + 1);
                peer.send(text.left(at));
                QTest::qWait(10);
                peer.send(text.mid(at));
                QTRY_COMPARE(server.position(), here.position());
                QCOMPARE(server.state.TurnCount, here.state.TurnCount);
            }
            QTRY_VERIFY(!server.state.GameRunning);
        }
        QCOMPARE(here.host.statisticsShown, 3);
    }
};

QTEST_MAIN(TestPlainPeer)
#include "tst_plainpeer.moc"
