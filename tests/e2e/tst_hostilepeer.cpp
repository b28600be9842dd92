// A running copy against a peer that does not keep to the protocol, on a raw loopback socket:
// the copy survives a peer that leaves under a box, handles what arrives while a window is
// open, holds no more than it must of a flood, and plays on afterwards.

#include <QtTest>

#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include "../support/ModalWatcher.h"
#include "../support/RawPeer.h"
#include "../support/RunningCopy.h"
#include "chat/ChatWindow.h"
#include "engine/Engine.h"
#include "net/ClientSocket.h"
#include "net/PeerConnection.h"
#include "net/WireText.h"
#include "stats/StatisticsWindow.h"

using namespace blotix;
using blotix::test::Copy;
using blotix::test::ModalWatcher;
using blotix::test::RawPeer;

namespace {

// A client of the copy, which listens with the given seats on a 6 x 6 board.
std::unique_ptr<RawPeer> clientOf(Copy& copy, int seat1, int seat2)
{
    copy.setSeats(seat1, seat2);
    copy.setBoardSize(6);
    copy.listen();
    return RawPeer::clientOf(copy.net);
}

// The greeting of a server whose person has seat 1 and begins, on a 6 x 6 board: at the
// client, seat 1 is the peer's and seat 2 the person's.
const QByteArray ServerGreeting = "@O2016@NSam@@V0.65b@";

// A copy in a network game on a 6 x 6 board whose peer has seat 1 and moves first, and a raw
// peer on either end of the connection.
struct PeerGame {
    ModalWatcher windows;
    Copy copy;
    std::unique_ptr<RawPeer> peer;

    explicit PeerGame(Side copySide)
    {
        if (copySide == Side::Server) {
            peer = clientOf(copy, Network, Human);
            copy.settings.setBeginner(1);
            copy.form.NewClick();
        } else {
            peer = RawPeer::serverOf(copy.net);
            peer->say(ServerGreeting);
            peer->say("@I");
        }
    }
};

void addSides()
{
    QTest::addColumn<Side>("side");
    QTest::newRow("copy is the server") << Side::Server;
    QTest::newRow("copy is the client") << Side::Client;
}

// Every line of the conversation, each no longer than a message and its sender's name allow.
bool conversationIsBounded(Copy& copy, int nameLength)
{
    const auto* memo = copy.program.chat().findChild<QPlainTextEdit*>("Memo1");
    if (memo->blockCount() > ChatWindow::MaxConversationLines)
        return false;
    for (const QString& line : memo->toPlainText().split(u'\n'))
        if (line.size() > MaxMessageLength + nameLength + 3)
            return false;
    return true;
}

}  // namespace

Q_DECLARE_METATYPE(blotix::Side)

class TestHostilePeer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A bad number opens the error box; the peer leaves while it is open; the person closes
    // it. The copy lives on and can take a new peer.
    void peerLeavesUnderAnErrorBox_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QByteArray>("move");
        for (const char* move : {"@Mx,1,1,1", "@M-1,1,1,1"}) {
            QTest::addRow("server, %s", move) << Side::Server << QByteArray(move);
            QTest::addRow("client, %s", move) << Side::Client << QByteArray(move);
        }
    }
    void peerLeavesUnderAnErrorBox()
    {
        QFETCH(Side, side);
        QFETCH(QByteArray, move);
        PeerGame g(side);
        QVERIFY(g.copy.state.GameRunning);
        const QStringList before = g.copy.position();
        bool leftUnderTheBox = false;
        g.windows.onOpen = [&](QDialog* box) {
            if (!ModalWatcher::textOf(box).contains("is not a valid integer value"))
                return;
            ModalWatcher nested;  // answers the boxes that the leaving opens on top
            nested.keepOpen = [box](QDialog* dialog) { return dialog == box; };
            g.peer->leave();
            // The copy notes the peer's leaving while the box stays open; the box then closes.
            leftUnderTheBox = QTest::qWaitFor([&] {
                return side == Side::Server ? !g.copy.net.isServer()
                                            : !g.copy.net.isClientConnected();
            });
            leftUnderTheBox = leftUnderTheBox && box->isVisible();
        };
        g.peer->write(move);
        QTRY_VERIFY(!g.windows.seen().isEmpty());
        QTRY_VERIFY(leftUnderTheBox);
        QCOMPARE(
            g.windows.seen().first(),
            QString("'%1' is not a valid integer value").arg(move.mid(2, move.indexOf(',') - 2)));
        QTest::qWait(50);
        QCOMPARE(g.copy.position(), before);
        QVERIFY(!g.copy.program.hasEnded());
        // Alive and answering: a new client gets the greeting.
        auto next = clientOf(g.copy, Network, Human);
        QVERIFY(next->greeting().startsWith("@O"));
    }

    // What the peer sends while a box of its making is open is handled at once: a name is
    // taken, a chat line shows, and at the client a move and the server's new game are played.
    void readsUnderAnErrorBoxAreHandledAtOnce_data() { addSides(); }
    void readsUnderAnErrorBoxAreHandledAtOnce()
    {
        QFETCH(Side, side);
        PeerGame g(side);
        bool checked = false;
        g.windows.onOpen = [&](QDialog* box) {
            if (!ModalWatcher::textOf(box).contains("is not a valid integer value"))
                return;
            g.peer->say("@NBob@");
            QCOMPARE(g.copy.nameField(1)->text(), QString("Bob"));
            g.peer->say("hello under the box");
            QTRY_VERIFY(g.copy.conversation().endsWith("<Bob> hello under the box"));
            g.peer->say("@M2,1,3,2");
            QCOMPARE(g.copy.state.Board(3, 2), 1);
            if (side == Side::Client) {
                g.peer->say("@I");
                QCOMPARE(g.copy.state.Board(3, 2), 0);
                QCOMPARE(g.copy.program.engine().CountPieces(), std::make_pair(12, 12));
            }
            checked = box->isVisible();
        };
        g.peer->write("@Mx,1,1,1");
        QTRY_VERIFY(checked);
    }

    // The peer's move ends the game and opens the statistics window; what the peer sends while
    // it is open is handled at once, and the server's new game closes it at the client.
    void readsUnderTheStatisticsAreHandledAtOnce()
    {
        PeerGame g(Side::Client);
        bool checked = false;
        g.windows.onOpen = [&](QDialog* window) {
            // Only a game that the peer's move ended counts; the next one is tried otherwise.
            if (window != &g.copy.program.stats() || g.copy.state.CurrentPlayer != 1)
                return;
            g.peer->say("@NBob@");
            QCOMPARE(g.copy.nameField(1)->text(), QString("Bob"));
            g.peer->say("good game");
            QTRY_VERIFY(g.copy.conversation().endsWith("<Bob> good game"));
            g.peer->say("@I");
            QTRY_VERIFY(!window->isVisible());
            checked = g.copy.state.GameRunning;
        };
        // Both sides clone wherever they can, except that the person jumps in as many of its
        // first turns as the game's number, until a game ends with the peer's move.
        for (int game = 0; game < 8 && !checked; ++game) {
            if (game > 0)
                g.peer->say("@I");
            for (int turn = 0; g.copy.state.GameRunning && turn < 200; ++turn) {
                if (g.copy.state.CurrentPlayer == 2) {
                    Move move = turn / 2 < game ? g.copy.someMove(2, 2) : Move{};
                    if (move == Move{})
                        move = g.copy.someMove(2);
                    QVERIFY(move != Move{});
                    g.copy.drag(move);
                } else {
                    const Move move = g.copy.someMove(1);
                    QVERIFY(move != Move{});
                    g.peer->say(
                        moveMessage(move.fromCol, move.fromRow, move.toCol, move.toRow).toLatin1());
                }
            }
        }
        QVERIFY(checked);
    }

    // Floods: however many bytes the peer sends, the conversation holds lines no longer than a
    // message and no more of them than it keeps, and the copy plays on afterwards.
    void floods_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QByteArray>("flood");
        QTest::newRow("10 MB without @") << Side::Server << QByteArray(10 * 1024 * 1024, 'z');
        QTest::newRow("1 MB of @ at the server") << Side::Server << QByteArray(1024 * 1024, '@');
        QTest::newRow("1 MB of @ at the client") << Side::Client << QByteArray(1024 * 1024, '@');
        QByteArray lines;
        for (int i = 0; i < 100000; ++i)
            lines += "line " + QByteArray::number(i) + '\n';
        QTest::newRow("100,000 chat lines") << Side::Client << lines;
    }
    void floods()
    {
        QFETCH(Side, side);
        QFETCH(QByteArray, flood);
        PeerGame g(side);
        const QStringList before = g.copy.position();
        g.peer->say(flood, 120000);
        QVERIFY(g.peer->allHandled());
        QVERIFY(conversationIsBounded(g.copy, 16));
        QCOMPARE(g.copy.position(), before);
        g.peer->say("@M2,1,3,2");
        QCOMPARE(g.copy.state.Board(3, 2), 1);
        QVERIFY(g.peer->isConnected());
        QVERIFY(g.windows.seen().isEmpty());
    }

    // A peer that trickles its bytes: each is handled as it comes, and the game goes on.
    void tricklingPeer()
    {
        PeerGame g(Side::Server);
        for (char byte : QByteArray("@M2,1,3,2")) {
            g.peer->say(QByteArray(1, byte));
            QTest::qWait(20);
        }
        // Each byte came as a read of its own, and none of them was a move.
        QCOMPARE(g.copy.state.Board(3, 2), 0);
        g.peer->say("@M2,1,3,2");
        QCOMPARE(g.copy.state.Board(3, 2), 1);
    }

    // Fifty clients knock while one plays: all are turned away, the game goes on.
    void manyClientsAtOnce()
    {
        PeerGame g(Side::Server);
        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        for (int i = 0; i < 50; ++i) {
            crowd.push_back(std::make_unique<QTcpSocket>());
            crowd.back()->connectToHost(QHostAddress::LocalHost, g.copy.port());
        }
        for (auto& socket : crowd)
            QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(g.copy.net.isOpen(), true);
        g.peer->say("@M2,1,3,2");
        QCOMPARE(g.copy.state.Board(3, 2), 1);
        QVERIFY(g.windows.seen().isEmpty());
    }

    // Moves sent while it is the person's turn change nothing.
    void movesOutOfTurn()
    {
        PeerGame g(Side::Server);
        g.peer->say("@M2,1,3,2");
        QCOMPARE(g.copy.state.CurrentPlayer, 2);
        const QStringList before = g.copy.position();
        g.peer->say("@M2,2,3,3");
        g.peer->say("@M6,6,5,5");
        QCOMPARE(g.copy.position(), before);
        QCOMPARE(g.copy.state.CurrentPlayer, 2);
    }

    // Board sizes beyond the spinner's range end up inside it, and the next game is played on
    // a board the copy can hold.
    void optionsWithOddBoardSizes_data()
    {
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<int>("expected");
        QTest::newRow("0") << QByteArray("0") << 6;
        QTest::newRow("5") << QByteArray("5") << 6;
        QTest::newRow("61") << QByteArray("61") << 60;
        QTest::newRow("100000") << QByteArray("100000") << 10;
    }
    void optionsWithOddBoardSizes()
    {
        QFETCH(QByteArray, size);
        QFETCH(int, expected);
        PeerGame g(Side::Client);
        g.peer->say("@O201" + size);
        QCOMPARE(g.copy.settings.boardSize(), expected);
        g.peer->say("@I");
        QCOMPARE(g.copy.state.BoardSize, expected);
        QVERIFY(g.copy.state.GameRunning);
        g.peer->say("@M2,1,3,2");
        QCOMPARE(g.copy.state.Board(3, 2), 1);
    }

    // The server's new game in the middle of a game starts afresh at the client.
    void newGameInTheMiddle()
    {
        PeerGame g(Side::Client);
        g.peer->say("@M2,1,3,2");
        g.copy.drag(g.copy.someMove(2));
        QTRY_VERIFY(g.peer->received().contains("@M"));
        g.peer->say("@I");
        QCOMPARE(g.copy.program.engine().CountPieces(), std::make_pair(12, 12));
        g.peer->say("@M2,1,3,2");
        QCOMPARE(g.copy.state.Board(3, 2), 1);
    }

    // A server of another version ends the client copy alone, however much more it sends.
    void versionMismatch()
    {
        Copy bystander;
        PeerGame g(Side::Client);
        g.peer->write("@V0.1@");
        for (int i = 0; i < 20; ++i)
            g.peer->write("@V0." + QByteArray::number(i) + "@");
        QTRY_VERIFY(g.copy.program.hasEnded());
        QCOMPARE(g.windows.seen(), QStringList{"Versions are not compatible. Disconnected."});
        QVERIFY(bystander.form.isVisible());
    }
};

QTEST_MAIN(TestHostilePeer)
#include "tst_hostilepeer.moc"
