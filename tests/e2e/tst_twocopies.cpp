// Two running copies in one process, joined over the loopback interface by the real socket
// layer: connecting and the greeting, names and settings, whole games played through the real
// mouse handlers, the ends of a connection, and peers that break the rules.

#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>

#include "../net/StalledListener.h"
#include "../support/BoardRows.h"
#include "../support/ModalWatcher.h"
#include "../support/RecordingSoundOutput.h"
#include "../support/RunningCopy.h"
#include "chat/ChatWindow.h"
#include "engine/Engine.h"
#include "net/ClientSocket.h"
#include "net/NetworkLink.h"
#include "net/ServerSocket.h"
#include "net/WireText.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "sound/SoundPlaces.h"
#include "stats/StatisticsWindow.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/CommandLine.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"
#include "widgets/QtColour.h"

using namespace blotix;
using blotix::test::closedPort;
using blotix::test::Copy;
using blotix::test::freePort;
using blotix::test::ModalWatcher;

namespace {

// Two copies connected: the server with a person as player 1 and the client's person as
// player 2, the greeting applied at the client.
struct Pair {
    Copy server;
    Copy client;

    explicit Pair(int serverSeat1 = Human, int serverSeat2 = Computer, int size = 6)
    {
        server.setSeats(serverSeat1, serverSeat2);
        server.setBoardSize(size);
        server.listen();
        client.connectTo(server.port());
    }
    // Whether the greeting has reached the client: its seats follow the server's, and both
    // copies frame their messages.
    bool greeted() const
    {
        return client.net.isClientConnected() && server.net.isOpen() && client.net.framed() &&
               server.net.framed() && client.settings.boardSize() == server.settings.boardSize() &&
               client.settings.seatKind(1) != client.settings.seatKind(2);
    }
    bool inStep() const
    {
        return server.position() == client.position() &&
               server.state.CurrentPlayer == client.state.CurrentPlayer &&
               server.state.GameRunning == client.state.GameRunning;
    }
    // The copy whose person is to move, or nullptr when the game is over.
    Copy* mover()
    {
        if (!server.state.GameRunning)
            return nullptr;
        const std::uint8_t player = server.state.CurrentPlayer;
        return server.state.seatKind(player) == Human ? &server : &client;
    }
};

// What a statistics window shows: its title, the turns, the highest and lowest count.
QStringList statisticsNumbers(QDialog* window)
{
    QStringList shown{window->windowTitle()};
    for (const char* name : {"lastturn", "High", "Label4"})
        shown << window->findChild<QLabel*>(QLatin1String(name))->text();
    return shown;
}

}  // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void greetingComesInOrder()
    {
        Copy server;
        server.setSeats(Human, Computer);
        server.listen();
        // Listening makes the second seat the peer's.
        QCOMPARE(server.settings.seatKind(2), int{Network});
        QVERIFY(server.net.isServer());
        QCOMPARE(server.button()->text(), QString("Close"));
        QCOMPARE(server.options.statusText(), QString("Listening ..."));
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, server.port());
        QByteArray greeting;
        // The version offers framing behind its closing "@", where a plain client reads nothing.
        const QByteArray expected = QByteArray("@O20111@NPlayer 1@@V0.65b@") + FrameEnd;
        QTRY_VERIFY((greeting += peer.readAll()).size() >= expected.size());
        QCOMPARE(greeting, expected);
        QCOMPARE(server.options.statusText(), QString("Connected."));
        QVERIFY(!server.seatList(1)->isEnabled());
        QVERIFY(!server.control<QPushButton>("Button3")->isEnabled());
        QVERIFY(server.control<UpDown>("BoardsArrow")->isEnabled());
    }

    void greetingAppliedAtTheClient()
    {
        ModalWatcher boxes;
        Pair p(Human, Computer, 8);
        QTRY_VERIFY(p.greeted());
        Copy& c = p.client;
        QTRY_VERIFY(!c.nameField(1)->isEnabled());
        QCOMPARE(c.settings.seatKind(1), int{Network});
        QCOMPARE(c.settings.seatKind(2), int{Human});
        QVERIFY((c.settings.beginner() == 1));
        QCOMPARE(c.settings.boardSize(), 8);
        QCOMPARE(c.nameField(1)->text(), QString("Player 1"));
        // What the server decides is locked here.
        for (const char* name : {"Player1", "Player2", "Button3", "BoardsArrow", "Begin1", "Begin2",
                                 "EditBoardSize", "Client", "Server"})
            QVERIFY2(!c.options.findChild<QWidget*>(name)->isEnabled(), name);
        QCOMPARE(c.button()->text(), QString("Close"));
        QCOMPARE(c.options.statusText(), QString("Connected."));
        QCOMPARE(c.form.statusPanels()->panelText(BoardStatusBar::StatusPanel),
                 QString("Connected."));
        QVERIFY(!c.program.hasEnded());
        QVERIFY(boxes.seen().isEmpty());
    }

    void namesGoAcrossOnOk()
    {
        ModalWatcher windows;
        Pair p;
        QTRY_VERIFY(p.greeted());
        p.client.nameField(2)->setText("Carla");
        p.client.optionsOk();
        QTRY_COMPARE(p.server.nameField(2)->text(), QString("Carla"));
        QVERIFY(!p.server.nameField(2)->isEnabled());
        // The server's OK sends its name and its settings again.
        p.server.nameField(1)->setText("Sam");
        p.server.setBoardSize(9);
        p.server.optionsOk();
        QTRY_COMPARE(p.client.nameField(1)->text(), QString("Sam"));
        QTRY_COMPARE(p.client.settings.boardSize(), 9);
    }

    void newAtTheServerStartsTheSameGame()
    {
        ModalWatcher windows;
        Pair p;
        QTRY_VERIFY(p.greeted());
        p.server.form.NewClick();
        QTRY_VERIFY(p.client.state.GameRunning);
        QVERIFY(p.server.state.NetworkGame);
        QVERIFY(p.client.state.NetworkGame);
        QCOMPARE(p.client.state.BoardSize, 6);
        QVERIFY(p.inStep());
        QCOMPARE(p.client.state.CurrentPlayer, 1);
        // The server's person moves first: the client waits for the peer, and says so.
        const QString first = p.server.settings.playerName(1);
        QCOMPARE(p.server.form.statusPanels()->panelText(BoardStatusBar::TurnPanel),
                 first + " to move");
        QCOMPARE(p.client.form.statusPanels()->panelText(BoardStatusBar::TurnPanel),
                 "Waiting for " + p.client.settings.playerName(1));
        // The client's own New is refused while connected.
        p.client.form.NewClick();
        QCOMPARE(windows.seen(),
                 QStringList{"Only the Server can start a new game in a Network game."});
        QVERIFY(p.inStep());
    }

    void personAtEachCopyPlaysAWholeGame()
    {
        ModalWatcher windows;
        QList<QStringList> statistics;  // what each copy's window showed
        windows.onOpen = [&](QDialog* window) {
            if (qobject_cast<StatisticsWindow*>(window))
                statistics << statisticsNumbers(window);
        };
        Pair p;
        QTRY_VERIFY(p.greeted());
        p.server.form.NewClick();
        QTRY_VERIFY(p.client.state.GameRunning);
        int moves = 0;
        for (Copy* mover = p.mover(); mover && moves < 100; mover = p.mover()) {
            const Move move = mover->someMove(mover->state.CurrentPlayer);
            QVERIFY(move != Move{});
            mover->drag(move);
            ++moves;
            QTRY_VERIFY(p.inStep());
        }
        QVERIFY(moves > 10);
        QVERIFY(!p.server.state.GameRunning);
        QVERIFY(!p.client.state.GameRunning);
        QCOMPARE(p.server.program.engine().CountPieces(), p.client.program.engine().CountPieces());
        QTRY_COMPARE(windows.seen().size(), 2);  // one statistics window at each copy
        // Both copies kept one entry per turn, and their windows tell the same.
        QCOMPARE(p.server.state.TurnCount, p.client.state.TurnCount);
        QVERIFY(p.server.state.ScoreHistory == p.client.state.ScoreHistory);
        QCOMPARE(statistics.size(), 2);
        QCOMPARE(statistics[0], statistics[1]);
        // Player 2 begins the next game on both.
        QVERIFY(!(p.server.settings.beginner() == 1));
        QVERIFY(!(p.client.settings.beginner() == 1));
    }

    void computerSeatsStayInStep()
    {
        ModalWatcher windows;
        QList<QStringList> statistics;
        windows.onOpen = [&](QDialog* window) {
            if (qobject_cast<StatisticsWindow*>(window))
                statistics << statisticsNumbers(window);
        };
        Copy server;
        Copy client;
        // Each copy first plays a different local game against itself, which runs its random
        // generator on differently.
        server.setSeats(Computer, Computer);
        server.setBoardSize(7);
        server.form.NewClick();
        client.setSeats(Computer, Computer);
        client.setBoardSize(8);
        client.form.NewClick();
        QVERIFY(server.program.random().RandomSeed != client.program.random().RandomSeed);

        server.setSeats(Computer, Network);
        server.setBoardSize(6);
        server.listen();
        client.connectTo(server.port());
        QTRY_COMPARE(client.settings.seatKind(2), int{Human});
        QCOMPARE(client.settings.seatKind(1), int{Computer});
        for (int game = 0; game < 2; ++game) {
            windows.clear();
            statistics.clear();
            server.form.NewClick();
            QTRY_VERIFY(client.state.GameRunning &&
                        client.state.TurnCount == server.state.TurnCount);
            int moves = 0;
            while (server.state.GameRunning && moves < 100) {
                QTRY_VERIFY(server.position() == client.position() &&
                            server.state.CurrentPlayer == client.state.CurrentPlayer);
                if (!client.state.GameRunning)
                    break;
                client.drag(client.someMove(2));
                ++moves;
            }
            QVERIFY(moves > 3);
            QTRY_VERIFY(!client.state.GameRunning && !server.state.GameRunning);
            QCOMPARE(server.position(), client.position());
            QTRY_COMPARE(windows.seen().size(), 2);
            QVERIFY(server.state.ScoreHistory == client.state.ScoreHistory);
            QCOMPARE(statistics.size(), 2);
            QCOMPARE(statistics[0], statistics[1]);
            // Both swapped the beginner for the next game.
            QCOMPARE((server.settings.beginner() == 1), (client.settings.beginner() == 1));
        }
    }

    void chatBothWays()
    {
        ModalWatcher windows;
        Pair p;
        QTRY_VERIFY(p.greeted());
        p.server.nameField(1)->setText("Sam");
        p.server.optionsOk();
        p.client.nameField(2)->setText("Carla");
        p.client.optionsOk();
        QTRY_COMPARE(p.server.nameField(2)->text(), QString("Carla"));
        QTRY_COMPARE(p.client.nameField(1)->text(), QString("Sam"));
        QVERIFY(!p.client.program.chat().isVisible());
        // Chat texts run to the end of a read, so each line waits for the one before.
        p.server.say("hello");
        QTRY_COMPARE(p.client.conversation(), QString("<Sam> hello"));
        p.server.say("/me bows");
        QTRY_COMPARE(p.client.conversation(), QString("<Sam> hello\nSam bows"));
        p.client.say("/me waves");
        QTRY_VERIFY(p.server.conversation().endsWith("Carla waves"));
        p.client.say("@@hi");
        QTRY_VERIFY(p.server.conversation().endsWith("Carla waves\n<Carla> hi"));
        // A line from the peer showed the hidden window and checked its menu command.
        QVERIFY(p.client.program.chat().isVisible());
        QVERIFY(p.client.form.findChild<QAction*>("Chatwindow1")->isChecked());
    }

    void theServerCloses()
    {
        ModalWatcher boxes;
        Pair p;
        QTRY_VERIFY(p.greeted());
        p.server.button()->click();
        QVERIFY(!p.server.net.isServer());
        QCOMPARE(p.server.button()->text(), QString("Listen"));
        QCOMPARE(p.server.options.statusText(), QString("Connection closed."));
        QTRY_COMPARE(boxes.seen(), QStringList{"You have been disconnected from the Server"});
        QTRY_VERIFY(!p.client.net.isClientConnected());
        QCOMPARE(p.client.button()->text(), QString("Connect"));
        QCOMPARE(p.client.options.statusText(), QString("Connection closed."));
        for (const char* name : {"Player1", "Player2", "Button3", "BoardsArrow", "Begin1", "Name1",
                                 "Client", "Server"})
            QVERIFY2(p.client.options.findChild<QWidget*>(name)->isEnabled(), name);
    }

    void theClientLeaves()
    {
        ModalWatcher boxes;
        Pair p;
        QTRY_VERIFY(p.greeted());
        p.client.button()->click();
        QCOMPARE(p.client.button()->text(), QString("Connect"));
        QTRY_VERIFY(!p.server.net.isServer());
        QCOMPARE(p.server.net.listeningPort(), 0);
        QCOMPARE(p.server.button()->text(), QString("Listen"));
        QCOMPARE(p.server.options.statusText(), QString("Connection closed."));
        QCOMPARE(p.server.form.statusPanels()->panelText(BoardStatusBar::StatusPanel),
                 QString("Connection Closed."));
        QVERIFY(p.server.seatList(1)->isEnabled());
        QVERIFY(p.server.control<QRadioButton>("Server")->isEnabled());
        const QString leaving = p.server.conversation();
        QVERIFY2(leaving.startsWith(">>Client (") && leaving.endsWith(") disconnected."),
                 qPrintable(leaving));
        QCOMPARE(p.server.program.chat().statusText(), QString("Connection Closed."));
        QVERIFY(boxes.seen().isEmpty());
    }

    void aSecondClientIsRefused()
    {
        ModalWatcher boxes;
        Pair p;
        QTRY_VERIFY(p.greeted());
        QTRY_VERIFY(!p.client.nameField(1)->isEnabled());
        QTcpSocket second;
        second.connectToHost(QHostAddress::LocalHost, p.server.port());
        QTRY_COMPARE(second.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(p.server.net.isOpen(), true);
        QVERIFY(p.server.net.isServer());
        QCOMPARE(p.server.options.statusText(), QString("Connected."));
        QCOMPARE(p.server.button()->text(), QString("Close"));
        QVERIFY(!p.server.seatList(1)->isEnabled());
        // The first client still plays.
        p.server.form.NewClick();
        QTRY_VERIFY(p.client.state.GameRunning);
        p.server.drag(p.server.someMove(1));
        QTRY_VERIFY(p.inStep());
        QVERIFY(boxes.seen().isEmpty());
    }

    void versionMismatchEndsTheClientAlone()
    {
        ModalWatcher boxes;
        Copy bystander;
        // A server of another version, speaking the greeting byte for byte.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        Copy client;
        client.connectTo(server.serverPort());
        QTRY_VERIFY(server.hasPendingConnections());
        QTcpSocket* peer = server.nextPendingConnection();
        QTRY_VERIFY(client.net.isClientConnected());
        peer->write("@O20111");
        QTRY_COMPARE(client.settings.seatKind(1), int{Network});
        peer->write("@V0.65B@");
        QTRY_VERIFY(client.program.hasEnded());
        QCOMPARE(boxes.seen(), QStringList{"Versions are not compatible. Disconnected."});
        QVERIFY(!client.form.isVisible());
        // The server sees its client leave; the other copy in the process goes on.
        QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(!bystander.program.hasEnded());
        QVERIFY(bystander.form.isVisible());
    }

    void refusedConnection()
    {
        ModalWatcher boxes;
        Copy client;
        client.connectTo(closedPort());
        QTRY_COMPARE(boxes.seen(), QStringList{"Connection refused by server"});
        QTRY_COMPARE(client.button()->text(), QString("Connect"));
        QVERIFY(!client.net.isClientConnected());
        QVERIFY(client.control<QRadioButton>("Server")->isEnabled());
        // Nothing runs any more, and all three places say so.
        QTRY_COMPARE(client.options.statusText(), QString("Connection refused."));
        QCOMPARE(client.program.chat().statusText(), QString("Connection refused."));
        QCOMPARE(client.form.statusPanels()->panelText(BoardStatusBar::StatusPanel),
                 QString("Connection refused."));
    }

    void emptyHostOrPort_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::newRow("no host") << ""
                                 << "222";
        QTest::newRow("no port") << "localhost"
                                 << "";
    }
    void emptyHostOrPort()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        ModalWatcher boxes;
        QPoint place;
        boxes.onOpen = [&](QDialog* dialog) { place = dialog->pos(); };
        Copy client;
        client.control<QLineEdit>("EditHost")->setText(host);
        client.control<QLineEdit>("EditPort")->setText(port);
        client.button()->click();
        QCOMPARE(boxes.seen(), QStringList{"Enter a server name or IP Address first!"});
        const QRect dialog = client.options.frameGeometry();
        QCOMPARE(place,
                 QPoint(dialog.left() + dialog.width() / 3, dialog.top() + dialog.height() / 3));
        QCOMPARE(client.button()->text(), QString("Connect"));
        QVERIFY(client.control<QRadioButton>("Server")->isEnabled());
    }

    void bothSeatsNetwork()
    {
        ModalWatcher boxes;
        Copy server;
        server.control<QTabWidget>("PageControl1")->setCurrentIndex(2);
        server.setSeats(Network, Network);
        server.listen();
        QCOMPARE(boxes.seen(), QStringList{"Please select only one Network Player"});
        QCOMPARE(server.control<QTabWidget>("PageControl1")->currentIndex(), 0);
        QVERIFY(!server.net.isServer());
        QCOMPARE(server.net.listeningPort(), 0);
        QCOMPARE(server.button()->text(), QString("Listen"));
    }

    void timeOut()
    {
        StalledListener stalled;
        QVERIFY(stalled.isReady());
        ModalWatcher boxes;
        QString statusAtBox;
        Copy client;
        boxes.onOpen = [&](QDialog*) { statusAtBox = client.options.statusText(); };
        client.net.setConnectTimeOut(300);
        client.connectTo(stalled.port());
        QCOMPARE(client.button()->text(), QString("Close"));
        QTRY_COMPARE(boxes.seen(), QStringList{"Connection Timed Out"});
        QCOMPARE(statusAtBox, QString("Connection Timed Out."));
        QTRY_COMPARE(client.button()->text(), QString("Connect"));
        QVERIFY(!client.net.isClientConnected());
        QVERIFY(client.control<QRadioButton>("Server")->isEnabled());
    }

    // An edit the dialog takes back on Cancel goes nowhere: New sends "@I" alone, and both
    // copies start the game the settings held before the edit.
    void cancelledEditStartsTheSameGame_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("beginner");
        QTest::newRow("board size") << 9 << 1;
        QTest::newRow("player 2 begins") << 6 << 2;
    }
    void cancelledEditStartsTheSameGame()
    {
        QFETCH(int, size);
        QFETCH(int, beginner);
        ModalWatcher windows;
        Pair p;
        QTRY_VERIFY(p.greeted());
        const int sizeBefore = p.server.settings.boardSize();
        const int beginnerBefore = p.server.settings.beginner();
        windows.onOpen = [&](QDialog* dialog) {
            if (dialog != &p.server.options)
                return;
            p.server.setBoardSize(size);
            dialog->findChild<QRadioButton*>(beginner == 1 ? "Begin1" : "Begin2")->click();
            dialog->reject();
        };
        p.server.form.OptionsClick();
        QCOMPARE(p.server.settings.boardSize(), sizeBefore);
        QCOMPARE(p.server.settings.beginner(), beginnerBefore);
        const qint64 heard = p.client.net.receivedBytes();
        p.server.form.NewClick();
        QCOMPARE(p.server.state.BoardSize, sizeBefore);
        QTRY_VERIFY(p.client.state.GameRunning);
        QCOMPARE(p.client.state.BoardSize, sizeBefore);
        QTRY_COMPARE(p.client.net.receivedBytes(), heard + 3);  // "@I" and its frame's end
        QVERIFY(p.inStep());
        // And the game goes on: whoever is to move can move.
        Copy* mover = p.mover();
        QVERIFY(mover);
        mover->drag(mover->someMove(mover->state.CurrentPlayer));
        QTRY_VERIFY(p.inStep());
        QCOMPARE(p.server.state.TurnCount, p.client.state.TurnCount);
    }

    void aNetworkGamePlaysClassicOnBothCopies()
    {
        ModalWatcher windows;
        Pair p(Computer, Network, 7);
        const auto action = [](Copy& copy, const char* name) {
            return copy.form.findChild<QAction*>(QLatin1String(name));
        };
        for (Copy* copy : {&p.server, &p.client})
            action(*copy, "LevelStrong")->trigger();
        p.server.checkBeginner(1);  // the computer begins
        QTRY_VERIFY(p.greeted());
        p.server.form.NewClick();
        QVERIFY(!p.server.program.engine().IsThinking());  // its first move came inside New
        QTRY_VERIFY(p.inStep());
        QCOMPARE(p.client.state.CurrentPlayer, 2);
        for (Copy* copy : {&p.server, &p.client}) {
            QTRY_VERIFY(action(*copy, "LevelNote")->isVisible());
            QVERIFY(!action(*copy, "LevelStrong")->isEnabled());
            QVERIFY(action(*copy, "LevelStrong")->isChecked());  // remembered for later
        }

        const qint64 heard = p.server.net.receivedBytes();
        QTRY_VERIFY(action(p.client, "Hint")->isEnabled());
        QTest::keyClick(&p.client.form, Qt::Key_H);
        QTRY_VERIFY(p.client.form.hintMove() != Move{});
        QTest::qWait(50);
        QCOMPARE(p.server.net.receivedBytes(), heard);

        for (int turn = 0; turn < 4 && p.client.state.GameRunning; ++turn) {
            const int before = p.client.state.TurnCount;
            p.client.drag(p.client.someMove(2));
            QTRY_VERIFY(p.inStep() && p.client.state.TurnCount >= before + 2);
            QVERIFY(!p.server.program.engine().IsThinking());
            QCOMPARE(p.server.state.TurnCount, p.client.state.TurnCount);
        }
        QVERIFY(!action(p.server, "Undo")->isEnabled());
        QVERIFY(!action(p.client, "Undo")->isEnabled());
        QVERIFY(!p.client.program.engine().Undo());
    }

    // The server's new game while the client's person holds a piece: the piece goes back, and
    // the release makes no move.
    void newGameFromTheServerEndsADrag()
    {
        ModalWatcher windows;
        Pair p(Computer, Network);
        p.server.checkBeginner(2);  // the client's person begins
        QTRY_VERIFY(p.greeted());
        p.server.form.NewClick();
        QTRY_VERIFY(p.client.state.GameRunning);
        QTRY_VERIFY(p.inStep());
        QCOMPARE(p.client.state.CurrentPlayer, 2);
        const Move move = p.client.someMove(2);
        p.client.mouse(QEvent::MouseButtonPress, p.client.centre(move.fromCol, move.fromRow),
                       Qt::LeftButton, Qt::LeftButton);
        QVERIFY(p.client.form.isDragging());
        // The server's person starts again, with the computer beginning this time: the options
        // go to the client on OK.
        p.server.checkBeginner(1);
        p.server.optionsOk();
        p.server.form.NewClick();
        QTRY_VERIFY(p.client.state.CurrentPlayer == 2 && p.client.state.TurnCount == 2);
        QVERIFY(!p.client.form.isDragging());
        const qint64 heard = p.server.net.receivedBytes();
        p.client.mouse(QEvent::MouseMove, p.client.centre(move.toCol, move.toRow), Qt::NoButton,
                       Qt::LeftButton);
        p.client.mouse(QEvent::MouseButtonRelease, p.client.centre(move.toCol, move.toRow),
                       Qt::LeftButton, Qt::NoButton);
        QTest::qWait(50);
        QCOMPARE(p.server.net.receivedBytes(), heard);
        QVERIFY(p.inStep());
    }

    // A copy whose peer sends a move out of turn, or after the game's end, refuses it: nothing
    // changes, no window opens again, and the game goes on in step.
    void peerMovesOutOfTurnAreRefused()
    {
        ModalWatcher windows;
        Pair p;
        QTRY_VERIFY(p.greeted());
        p.server.form.NewClick();
        QTRY_VERIFY(p.inStep() && p.client.state.GameRunning);
        QCOMPARE(p.server.state.CurrentPlayer, 1);  // the server's person is to move
        const QStringList before = p.server.position();
        p.client.net.sendMove(p.client.someMove(2));
        QTRY_VERIFY(p.server.conversation().contains("refused"));
        QCOMPARE(p.server.position(), before);
        QCOMPARE(p.server.state.CurrentPlayer, 1);
        // The turn passes as usual afterwards.
        p.server.drag(p.server.someMove(1));
        QTRY_VERIFY(p.inStep());
        QCOMPARE(p.server.state.CurrentPlayer, 2);
        p.client.drag(p.client.someMove(2));
        QTRY_VERIFY(p.inStep());
        QCOMPARE(p.server.state.CurrentPlayer, 1);
    }

    void peerMoveAfterTheEndChangesNothing()
    {
        ModalWatcher windows;
        Pair p;
        QTRY_VERIFY(p.greeted());
        p.server.form.NewClick();
        QTRY_VERIFY(p.client.state.GameRunning);
        for (Copy* mover = p.mover(); mover; mover = p.mover()) {
            mover->drag(mover->someMove(mover->state.CurrentPlayer));
            QTRY_VERIFY(p.inStep());
        }
        QTRY_COMPARE(windows.seen().size(), 2);
        const QStringList before = p.server.position();
        const int beginner = p.server.settings.beginner();
        // A late move of the client, as if it had not seen the end.
        p.client.net.sendMove({1, 1, 2, 2});
        QTRY_VERIFY(p.server.conversation().contains("refused"));
        QCOMPARE(windows.seen().size(), 2);  // no second statistics window
        QCOMPARE(p.server.position(), before);
        QCOMPARE(p.server.settings.beginner(), beginner);
        QCOMPARE(p.client.settings.beginner(), beginner);
        // The next game starts in step on both.
        p.server.form.NewClick();
        QTRY_VERIFY(p.client.state.GameRunning && p.inStep());
    }

    // Listening without a client, the Network seat is played here; the client that comes later
    // joins the next game the server starts.
    void serverWithoutClientPlaysTheSeatHere()
    {
        ModalWatcher windows;
        Copy server;
        server.setSeats(Human, Network);
        server.setBoardSize(6);
        server.listen();
        server.form.NewClick();
        QVERIFY(server.state.GameRunning);
        QVERIFY(!server.state.NetworkGame);
        server.drag(server.someMove(1));
        QCOMPARE(server.state.CurrentPlayer, 2);
        server.drag(server.someMove(2));  // the seat is played at this computer
        QCOMPARE(server.state.CurrentPlayer, 1);

        Copy client;
        client.connectTo(server.port());
        QTRY_VERIFY(server.net.isOpen() && client.net.isClientConnected());
        QTRY_COMPARE(client.settings.seatKind(1), int{Network});
        QVERIFY(!client.state.GameRunning);
        server.form.NewClick();
        QVERIFY(server.state.NetworkGame);
        QTRY_VERIFY(client.state.GameRunning);
        QTRY_COMPARE(server.position(), client.position());
    }

    // The statistics window shows and draws the players in the colours the board shows, not
    // in a colour chosen and cancelled in the dialog.
    void statisticsUseTheBoardsColours()
    {
        ModalWatcher windows;
        Copy copy;
        copy.settings.setPieceColour(1, rgb(1, 2, 3));  // edited, never confirmed
        QColor shown;
        windows.onOpen = [&](QDialog* window) {
            if (qobject_cast<StatisticsWindow*>(window))
                shown = window->findChild<QFrame*>("Swatch1")->palette().color(QPalette::Window);
        };
        copy.setSeats(Computer, Computer);
        copy.setBoardSize(6);
        copy.form.NewClick();
        QTRY_VERIFY(shown.isValid());
        QCOMPARE(shown, toQColor(copy.form.grid()->boardColours().piece1));
        QCOMPARE(shown, toQColor(colours::Green));
    }

    // Each seat is called after the one who plays it, at both copies, whichever seat the person
    // at the server has; "--name" names the seat of the person at that computer. At the end
    // both statistics windows name the same winner.
    void seatsAreNamedAfterTheirPlayers_data()
    {
        QTest::addColumn<int>("serverSeat1");
        QTest::addColumn<int>("serverSeat2");
        QTest::addColumn<QStringList>("names");  // of seats 1 and 2, the same at both copies
        QTest::newRow("the server's computer against the client")
            << int{Computer} << int{Human} << QStringList{"Computer 1", "Cli"};
        QTest::newRow("the server's person on seat 2")
            << int{Network} << int{Human} << QStringList{"Cli", "Srv"};
        QTest::newRow("the server's person on seat 1")
            << int{Human} << int{Computer} << QStringList{"Srv", "Cli"};
    }
    void seatsAreNamedAfterTheirPlayers()
    {
        QFETCH(int, serverSeat1);
        QFETCH(int, serverSeat2);
        QFETCH(QStringList, names);
        ModalWatcher windows;
        QMap<const Program*, QString> winner;  // the statistics window's title at each copy
        const QString port = QString::number(freePort());
        Copy server;
        server.setSeats(serverSeat1, serverSeat2);
        server.program.applyCommandLine(
            CommandLine::parse({"blotix", "--listen", port, "--name", "Srv", "--size", "6"}));
        // Until the client is there, its seat waits for it.
        const int peerSeat = server.settings.networkSeat();
        QCOMPARE(server.settings.playerName(peerSeat), QString("Waiting for the other player"));
        QCOMPARE(server.nameField(peerSeat)->text(), QString("Waiting for the other player"));
        Copy client;
        client.program.applyCommandLine(
            CommandLine::parse({"blotix", "--connect", "127.0.0.1:" + port, "--name", "Cli"}));
        QTRY_VERIFY(server.net.framed() && client.net.framed());
        for (Copy* copy : {&server, &client})
            for (int seat : {1, 2})
                QCOMPARE(copy->settings.playerName(seat), names[seat - 1]);
        windows.onOpen = [&](QDialog* dialog) {
            if (dialog->objectName() == "frmStats")
                winner[dialog->parentWidget() == &server.form ? &server.program : &client.program] =
                    dialog->windowTitle();
        };
        server.form.NewClick();
        QTRY_VERIFY(client.state.GameRunning);
        while (server.state.GameRunning || client.state.GameRunning) {
            const int player = server.state.CurrentPlayer;
            Copy& mover = server.settings.seatKind(player) == Human ? server : client;
            QVERIFY(mover.settings.seatKind(player) == Human);
            mover.drag(mover.someMove(player));
            QTRY_VERIFY(server.position() == client.position() &&
                        server.state.CurrentPlayer == client.state.CurrentPlayer);
        }
        QTRY_COMPARE(winner.size(), 2);
        QCOMPARE(winner[&server.program], winner[&client.program]);
        QVERIFY(winner[&server.program].contains(names[0]) ||
                winner[&server.program].contains(names[1]) ||
                winner[&server.program].contains("Draw"));
    }

    // A pair started as "blotix --listen PORT" and "blotix --connect HOST:PORT" would be:
    // names and board size from the command line, then a game in step.
    void pairStartedFromTheCommandLinePlays_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("IPv4") << "127.0.0.1:%1";
        QTest::newRow("IPv6") << "[::1]:%1";
    }
    void pairStartedFromTheCommandLinePlays()
    {
        QFETCH(QString, host);
        ModalWatcher windows;
        const QString port = QString::number(freePort());
        Copy server;
        server.program.applyCommandLine(
            CommandLine::parse({"blotix", "--listen", port, "--name", "Sam", "--size", "7"}));
        QVERIFY(server.net.isServer());
        Copy client;
        client.program.applyCommandLine(
            CommandLine::parse({"blotix", "--connect", host.arg(port), "--name", "Carla"}));
        QTRY_VERIFY(server.net.isOpen() && client.net.isClientConnected());
        // Each seat is called after the one who plays it, at both copies.
        QTRY_COMPARE(client.settings.playerName(1), QString("Sam"));
        QTRY_COMPARE(server.settings.playerName(2), QString("Carla"));
        QCOMPARE(server.settings.playerName(1), QString("Sam"));
        QCOMPARE(client.settings.playerName(2), QString("Carla"));
        QCOMPARE(client.settings.boardSize(), 7);
        server.form.NewClick();
        QTRY_VERIFY(client.state.GameRunning && server.position() == client.position());
        QCOMPARE(client.state.BoardSize, 7);
        for (int move = 0; move < 6 && server.state.GameRunning; ++move) {
            Copy& mover = server.state.CurrentPlayer == 1 ? server : client;
            mover.drag(mover.someMove(mover.state.CurrentPlayer));
            QTRY_VERIFY(server.position() == client.position() &&
                        server.state.CurrentPlayer == client.state.CurrentPlayer);
        }
        QVERIFY(windows.seen().isEmpty());
    }

    void hostilePeerChangesNothing()
    {
        ModalWatcher boxes;
        ProgramSetup setup;
        auto sound = std::make_unique<RecordingSoundOutput>();
        RecordingSoundOutput& sounds = *sound;
        setup.soundOutput = std::move(sound);
        Copy server(std::move(setup));
        server.setSeats(Human, Computer);
        server.setBoardSize(6);
        server.listen();
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, server.port());
        QTRY_VERIFY(server.net.isOpen());
        server.form.NewClick();
        server.drag(server.someMove(1));
        QCOMPARE(server.state.CurrentPlayer, 2);  // the peer's turn
        const QStringList before = server.position();
        qint64 sent = 0;
        auto say = [&](const QByteArray& bytes) {
            peer.write(bytes);
            sent += bytes.size();
            QTRY_COMPARE(server.net.receivedBytes(), sent);
        };
        for (const QByteArray& move :
             {QByteArray("@M6,1,7,2"), QByteArray("@M5,5,7,50"), QByteArray("@M1,1,2,3"),
              QByteArray("@M4,1,4,4"), QByteArray("@M4,1,3,x"), QByteArray("@M-4,1,3,2"),
              QByteArray("@M4,1,3,2x")})
            say(move);
        QCOMPARE(server.position(), before);
        QCOMPARE(server.state.CurrentPlayer, 2);
        QCOMPARE(boxes.seen(), (QStringList{"'x' is not a valid integer value",
                                            "'-4' is not a valid integer value",
                                            "'2x' is not a valid integer value"}));
        QVERIFY(server.conversation().startsWith(
            ">>The peer's move from 6,1 to 7,2 breaks the rules: refused."));
        // Sounds play from this copy's sounds folder alone, whatever folders the peer names.
        sounds.calls.clear();
        say("@S..\\..\\..\\etc\\passwd");
        say("@S../../x.wav");
        say("@S..");
        const QString folder = server.program.soundPlaces().soundsFolder();
        QCOMPARE(sounds.calls,
                 (QStringList{"async " + folder + "passwd", "async " + folder + "x.wav"}));
        say("@N<b>Mallory</b>@");
        QCOMPARE(server.nameField(2)->text(), QString("<b>Mallory</b>"));
        say("<i>hi</i>");
        QVERIFY(server.conversation().endsWith("<<b>Mallory</b>> <i>hi</i>"));
        QByteArray burst(64 * 1024, 'z');
        say(burst);
        // Still in one piece and in the same game: the peer's legal move is taken.
        QVERIFY(server.net.isOpen());
        say("@M4,1,3,2");
        QCOMPARE(server.state.Board(3, 2), 2);
        QCOMPARE(server.state.CurrentPlayer, 1);
    }
};

QTEST_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
