// What a running copy does with the peer's messages, fed to its read handlers as bytes: the
// options dialog written, moves checked and applied through the turn cycle, the server's new
// game, the version check, and the error box for fields that are not numbers.

#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "../support/BoardRows.h"
#include "../support/ModalWatcher.h"
#include "chat/ChatWindow.h"
#include "net/NetworkLink.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "stats/StatisticsWindow.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::test::ModalWatcher;

namespace {

// A running copy whose read handlers the test feeds directly.
struct Copy {
    Program program;
    GameState& state = program.state();
    GameSettings& settings = program.settings();
    NetworkLink& net = program.network();
    OptionsDialog& options = program.options();

    Copy() { program.show(); }

    void clientReads(const QByteArray& bytes) { net.handleClientRead(bytes); }
    void serverReads(const QByteArray& bytes) { net.handleServerRead(bytes); }

    QComboBox* seatList(int seat) const
    {
        return options.findChild<QComboBox*>(seat == 1 ? "Player1" : "Player2");
    }
    QLineEdit* nameField(int seat) const
    {
        return options.findChild<QLineEdit*>(seat == 1 ? "Name1" : "Name2");
    }
    void setSeats(int seat1, int seat2)
    {
        seatList(1)->setCurrentIndex(seat1);
        seatList(2)->setCurrentIndex(seat2);
    }

    // The board in play as rows of '.', '1' and '2'.
    QStringList position() const { return boardRows(state); }

    // A 6 x 6 network game started by the server, with the peer's seat 2 to move: the person
    // here has seat 1, the peer seat 2 and begins.
    void startGameWithPeerToMove()
    {
        clientReads("@O0226");
        clientReads("@I");
    }
};

}  // namespace

class TestNetworkLink : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void optionsMessage_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("seat1");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<bool>("begin1");
        QTest::addColumn<int>("size");
        QTest::newRow("@O2018") << QByteArray("@O2018") << int{Network} << int{Human} << true << 8;
        QTest::newRow("@O0128") << QByteArray("@O0128") << int{Human} << int{Computer} << false
                                << 8;
        QTest::newRow("@O20111") << QByteArray("@O20111") << int{Network} << int{Human} << true
                                 << 11;
        QTest::newRow("size beyond the spinner")
            << QByteArray("@O20199") << int{Network} << int{Human} << true << 60;
    }
    void optionsMessage()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, seat1);
        QFETCH(int, seat2);
        QFETCH(bool, begin1);
        QFETCH(int, size);
        ModalWatcher boxes;
        Copy c;
        c.settings.setBeginner(begin1 ? 2 : 1);
        c.clientReads(message);
        QCOMPARE(c.settings.seatKind(1), seat1);
        QCOMPARE(c.settings.seatKind(2), seat2);
        QCOMPARE((c.settings.beginner() == 1), begin1);
        QCOMPARE(c.settings.boardSize(), size);
        QCOMPARE(QString::number(c.settings.boardSize()), QString::number(size));
        // Nothing happens to the game until the server's new game.
        QVERIFY(!c.state.GameRunning);
        QCOMPARE(c.state.BoardSize, 11);
        QVERIFY(boxes.seen().isEmpty());
    }

    void optionsFieldThatIsNotANumber_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("error");
        // What the fields before the failing one set.
        QTest::addColumn<int>("seat1");
        QTest::addColumn<int>("seat2");
        QTest::newRow("second seat") << QByteArray("@O2x18") << "'x' is not a valid integer value"
                                     << int{Network} << int{Computer};
        QTest::newRow("first seat") << QByteArray("@O-018") << "'-' is not a valid integer value"
                                    << int{Human} << int{Computer};
        QTest::newRow("board size") << QByteArray("@O201x") << "'x' is not a valid integer value"
                                    << int{Network} << int{Human};
        QTest::newRow("cut short")
            << QByteArray("@O") << "'' is not a valid integer value" << int{Human} << int{Computer};
    }
    void optionsFieldThatIsNotANumber()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, error);
        QFETCH(int, seat1);
        QFETCH(int, seat2);
        ModalWatcher boxes;
        Copy c;
        c.setSeats(Human, Computer);
        c.clientReads(message);
        // A message cut short waits a moment for its rest first.
        QTRY_COMPARE(boxes.seen(), QStringList{error});
        QCOMPARE(c.settings.seatKind(1), seat1);
        QCOMPARE(c.settings.seatKind(2), seat2);
        QCOMPARE(c.settings.boardSize(), 11);
    }

    void nameMessage_data()
    {
        QTest::addColumn<int>("seat1");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("namedSeat");  // 0: none
        QTest::addColumn<QString>("name");
        QTest::newRow("seat 2 Network")
            << int{Human} << int{Network} << QByteArray("@NAnna@") << 2 << "Anna";
        QTest::newRow("seat 1 Network")
            << int{Network} << int{Human} << QByteArray("@NAnna@") << 1 << "Anna";
        QTest::newRow("no Network seat")
            << int{Human} << int{Human} << QByteArray("@NAnna@") << 0 << "";
        QTest::newRow("without a closing @")
            << int{Human} << int{Network} << QByteArray("@NAnna") << 2 << "";
        QTest::newRow("markup stays text")
            << int{Human} << int{Network} << QByteArray("@N<b>Bo</b>&amp;@") << 2
            << "<b>Bo</b>&amp;";
        QTest::newRow("Windows-1252") << int{Human} << int{Network} << QByteArray("@NJ\xfcrgen@")
                                      << 2 << QString::fromUtf8("J\xc3\xbcrgen");
    }
    void nameMessage()
    {
        QFETCH(int, seat1);
        QFETCH(int, seat2);
        QFETCH(QByteArray, message);
        QFETCH(int, namedSeat);
        QFETCH(QString, name);
        Copy c;
        c.setSeats(seat1, seat2);
        c.clientReads(message);
        for (int seat : {1, 2}) {
            const bool named = seat == namedSeat;
            // A name without its closing "@" waits a moment for it first.
            QTRY_COMPARE(c.nameField(seat)->text(),
                         named ? name : (seat == 1 ? QString("Player 1") : QString("Computer 2")));
            QCOMPARE(c.nameField(seat)->isEnabled(), !named);
        }
        // The server understands names too.
        Copy server;
        server.setSeats(seat1, seat2);
        server.serverReads(message);
        if (namedSeat != 0)
            QTRY_COMPARE(server.nameField(namedSeat)->text(), name);
    }

    void greetingInOneRead()
    {
        ModalWatcher boxes;
        Copy c;
        c.clientReads("@O20111@NPlayer 1@@V0.65b@");
        QCOMPARE(c.settings.seatKind(1), int{Network});
        QCOMPARE(c.nameField(1)->text(), QString("Player 1"));
        QVERIFY(!c.nameField(1)->isEnabled());
        QVERIFY(!c.program.hasEnded());
        QVERIFY(boxes.seen().isEmpty());
    }

    void versionMismatchEndsTheCopy_data()
    {
        QTest::addColumn<QByteArray>("read");
        QTest::newRow("a letter's case") << QByteArray("@V0.65B@");
        QTest::newRow("another number") << QByteArray("@V0.66b@");
        QTest::newRow("empty") << QByteArray("@V@");
        QTest::newRow("a name behind it") << QByteArray("@V1@@NBob@");
    }
    void versionMismatchEndsTheCopy()
    {
        QFETCH(QByteArray, read);
        ModalWatcher boxes;
        Copy c;
        Copy bystander;
        c.setSeats(Human, Network);
        c.clientReads(read);
        QCOMPARE(boxes.seen(), QStringList{"Versions are not compatible. Disconnected."});
        QVERIFY(c.program.hasEnded());
        QVERIFY(!c.program.form1().isVisible());
        // What came behind the version is not handled by a copy that has ended.
        QCOMPARE(c.nameField(2)->text(), QString("Computer 2"));
        QVERIFY(!bystander.program.hasEnded());
        QVERIFY(bystander.program.form1().isVisible());
    }

    void serverTakesOtherKindsAsChat_data()
    {
        QTest::addColumn<QByteArray>("read");
        QTest::newRow("@I") << QByteArray("@I");
        QTest::newRow("@O") << QByteArray("@O20111");
        QTest::newRow("@V") << QByteArray("@V0.65B@");
        QTest::newRow("plain") << QByteArray("hello");
    }
    void serverTakesOtherKindsAsChat()
    {
        QFETCH(QByteArray, read);
        ModalWatcher boxes;
        Copy c;
        c.serverReads(read);
        QVERIFY(!c.state.GameRunning);
        QCOMPARE(c.settings.seatKind(1), int{Human});
        QVERIFY(!c.program.hasEnded());
        QVERIFY(boxes.seen().isEmpty());
        // A line from the peer shows the chat window, and the menu's mark follows.
        QVERIFY(c.program.chat().isVisible());
        QVERIFY(c.program.form1().findChild<QAction*>("Chatwindow1")->isChecked());
    }

    void serverNewGameStartsTheClientsGame()
    {
        // The server's person is player 1 and its computer player 2, which begins on 6 x 6.
        Copy fresh;
        fresh.clientReads("@O2126");
        fresh.clientReads("@I");
        Copy c;
        c.clientReads("@O2126");
        c.clientReads("@I");
        QVERIFY(c.state.GameRunning);
        QVERIFY(c.state.NetworkGame);  // though no seat here is Network
        QCOMPARE(c.state.BoardSize, 6);
        QCOMPARE(c.state.PlayerKind1, int{Network});
        QCOMPARE(c.state.PlayerKind2, int{Computer});
        // The computer has moved, from the random start both copies share.
        QCOMPARE(c.state.CurrentPlayer, 1);
        QCOMPARE(c.state.TurnCount, 2);
        QCOMPARE(c.position(), fresh.position());
    }

    void peerMoveApplied()
    {
        Copy c;
        c.startGameWithPeerToMove();
        QCOMPARE(c.state.CurrentPlayer, 2);
        c.clientReads("@M4,1,3,2");
        QCOMPARE(c.state.Board(3, 2), 2);
        QCOMPARE(c.state.Board(2, 2), 2);  // converted
        QCOMPARE(c.state.Board(4, 1), 2);  // a clone keeps its source
        QCOMPARE(c.state.CurrentPlayer, 1);
    }

    void peerMoveRefused_data()
    {
        QTest::addColumn<QByteArray>("move");
        QTest::addColumn<QString>("error");  // empty: the numbers convert, the rules refuse
        QTest::newRow("clone just off the edge") << QByteArray("@M6,1,7,2") << "";
        QTest::newRow("jump off the edge") << QByteArray("@M6,1,8,1") << "";
        QTest::newRow("target far off the board") << QByteArray("@M4,1,4,50") << "";
        QTest::newRow("target beyond the board's capacity") << QByteArray("@M5,5,7,150") << "";
        QTest::newRow("source of the person here") << QByteArray("@M1,1,2,3") << "";
        QTest::newRow("source empty") << QByteArray("@M3,3,3,4") << "";
        QTest::newRow("target taken") << QByteArray("@M4,1,5,2") << "";
        QTest::newRow("out of reach") << QByteArray("@M4,1,4,4") << "";
        QTest::newRow("onto its source") << QByteArray("@M4,1,4,1") << "";
        QTest::newRow("zero") << QByteArray("@M0,1,1,2") << "";
        QTest::newRow("letters") << QByteArray("@M4,1,3,x") << "'x' is not a valid integer value";
        QTest::newRow("sign") << QByteArray("@M-4,1,3,2") << "'-4' is not a valid integer value";
        QTest::newRow("too large")
            << QByteArray("@M4,1,3,99999999999") << "'99999999999' is not a valid integer value";
        QTest::newRow("a field short")
            << QByteArray("@M4,1,3") << "'' is not a valid integer value";
        QTest::newRow("empty") << QByteArray("@M") << "'' is not a valid integer value";
    }
    void peerMoveRefused()
    {
        QFETCH(QByteArray, move);
        QFETCH(QString, error);
        ModalWatcher boxes;
        Copy c;
        c.startGameWithPeerToMove();
        const QStringList before = c.position();
        const int turns = c.state.TurnCount;
        c.clientReads(move);
        QCOMPARE(c.position(), before);
        QCOMPARE(c.state.CurrentPlayer, 2);  // still the peer's turn
        QCOMPARE(c.program.form1().statusPanels()->markedPlayer(), 2);
        // A refused move takes no turn.
        QCOMPARE(c.state.TurnCount, turns);
        QVERIFY(c.state.GameRunning);
        if (error.isEmpty()) {
            QVERIFY(boxes.seen().isEmpty());
            QVERIFY(c.options.statusText().contains("refused"));
        } else {
            // A move cut short waits a moment for its rest first.
            QTRY_COMPARE(boxes.seen(), QStringList{error});
        }
        // The peer's next, legal move is taken as usual.
        c.clientReads("@M4,1,3,2");
        QCOMPARE(c.state.Board(3, 2), 2);
        QCOMPARE(c.state.CurrentPlayer, 1);
    }

    void peerMoveWhileThePersonIsToMoveIsRefused()
    {
        Copy c;
        c.clientReads("@O0216");  // the person here begins
        c.clientReads("@I");
        QCOMPARE(c.state.CurrentPlayer, 1);
        const QStringList before = c.position();
        c.clientReads("@M4,1,3,2");
        QCOMPARE(c.position(), before);
        QCOMPARE(c.state.CurrentPlayer, 1);
        QVERIFY(c.options.statusText().contains("refused"));
        // The person's move passes the turn as usual, and the peer's move then counts.
        c.program.engine().PlayMove({2, 2, 3, 3}, Human);
        QCOMPARE(c.state.CurrentPlayer, 2);
        c.clientReads("@M4,1,3,2");
        QCOMPARE(c.state.Board(3, 2), 2);
        QCOMPARE(c.state.CurrentPlayer, 1);
    }

    // A server that gives both seats here to the computer: its game runs move by move from the
    // event loop, so the window goes on meanwhile, and the server's next new game starts afresh.
    void serversComputerGameNeverHoldsTheWindow()
    {
        ModalWatcher windows;
        Copy c;
        c.clientReads("@O11160");
        c.clientReads("@I");
        QCOMPARE(c.state.BoardSize, 60);
        QVERIFY(c.state.GameRunning);
        QVERIFY(c.state.TurnCount <= 2);
        QTRY_VERIFY(c.state.TurnCount > 20);
        c.clientReads("@I");
        QVERIFY(c.state.TurnCount <= 2);
        QCOMPARE(c.program.engine().CountPieces(), std::make_pair(12, 12));
        QTRY_VERIFY(c.state.TurnCount > 20);
        QVERIFY(windows.seen().isEmpty());
    }

    void newGameFromServerClosesTheStatisticsFirst()
    {
        ModalWatcher windows;
        windows.keepOpen = [](QDialog* dialog) { return qobject_cast<StatisticsWindow*>(dialog); };
        Copy c;
        c.startGameWithPeerToMove();
        // The peer's next move takes the last piece of the person here.
        for (int col = 1; col <= 6; ++col)
            for (int row = 1; row <= 6; ++row)
                c.state.Board.set(col, row, 0);
        c.state.Board.set(1, 1, 1);
        c.state.Board.set(3, 3, 2);
        QVERIFY((c.settings.beginner() == 1) == false);  // the peer, player 2, began this game
        c.clientReads("@M3,3,2,2");
        // The game's end chose the next beginner at once; the window is open, and this copy's
        // event loop goes on under it.
        QTRY_VERIFY(c.program.stats().isVisible());
        QCOMPARE(c.program.stats().windowTitle(), QString("Computer 2 wins!"));
        QVERIFY(c.settings.beginner() == 1);
        // A late move changes nothing; the server's next game closes the window.
        c.clientReads("@M3,3,2,1");
        QVERIFY(c.program.stats().isVisible());
        c.clientReads("@I");
        QVERIFY(!c.program.stats().isVisible());
        QVERIFY(!c.program.engine().IsStatisticsShown());
        // The new game: player 1 begins it after the swap, and the old cycle went no further.
        QVERIFY((c.settings.beginner() == 1));
        QVERIFY(c.state.GameRunning);
        QCOMPARE(c.state.TurnCount, 1);
        QCOMPARE(c.state.CurrentPlayer, 1);
        QCOMPARE(c.program.engine().CountPieces(), std::make_pair(12, 12));
    }

    void readDuringABoxIsHandledAtOnce()
    {
        ModalWatcher boxes;
        Copy c;
        c.setSeats(Human, Network);
        QString nameWhileBoxOpen;
        boxes.onOpen = [&](QDialog*) {
            c.clientReads("@NBob@");
            nameWhileBoxOpen = c.nameField(2)->text();
        };
        c.clientReads("@Ox1111");
        QCOMPARE(boxes.seen(), QStringList{"'x' is not a valid integer value"});
        QCOMPARE(nameWhileBoxOpen, QString("Bob"));
    }

    void badMessagesDoNotPileUpBoxes()
    {
        ModalWatcher boxes;
        Copy c;
        int open = 0;
        int mostOpen = 0;
        bool fed = false;
        boxes.onOpen = [&](QDialog*) {
            ++open;
            mostOpen = std::max(mostOpen, open);
            if (!fed) {
                // A peer that goes on sending bad messages while the box is open.
                fed = true;
                for (int i = 0; i < 200; ++i)
                    c.clientReads("@M1,1,1,x" + QByteArray::number(i));
            }
            --open;
        };
        c.clientReads("@M1,1,1,x");
        QCOMPARE(mostOpen, 1);
        QVERIFY(boxes.seen().size() > 1);
        QVERIFY(boxes.seen().size() <= 10);
        QCOMPARE(boxes.seen().first(), QString("'x' is not a valid integer value"));
        QCOMPARE(c.net.receivedBytes(), 9 + 10 * 10 + 90 * 11 + 100 * 12);
    }

    void boxInTheMiddleOfADragEndsIt_data()
    {
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QString>("box");
        QTest::newRow("conversion error")
            << QByteArray("@Ox1111") << "'x' is not a valid integer value";
        QTest::newRow("version check")
            << QByteArray("@V0.64@") << "Versions are not compatible. Disconnected.";
    }
    void boxInTheMiddleOfADragEndsIt()
    {
        QFETCH(QByteArray, read);
        QFETCH(QString, box);
        ModalWatcher boxes;
        Copy c;
        Copy bystander;
        MainWindow& form = c.program.form1();
        c.clientReads("@O0216");  // the person here begins
        c.clientReads("@I");
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        BoardGrid* grid = form.grid();
        const QPoint from = grid->cellRect(1, 1).center();
        const QPoint to = grid->cellRect(2, 2).center();
        QTest::mousePress(grid, Qt::LeftButton, {}, from);
        QTest::mouseMove(grid, to);
        QVERIFY(form.isDragging());
        QVERIFY(form.copyCursor().current().has_value());
        c.clientReads(read);
        QCOMPARE(boxes.seen(), QStringList{box});
        // The drag ended without a move, and the cursor is the default one again.
        QVERIFY(!form.isDragging());
        QVERIFY(!form.copyCursor().current().has_value());
        QTest::mouseRelease(grid, Qt::LeftButton, {}, to);
        QCOMPARE(c.state.Board(3, 3), 0);
        QCOMPARE(c.state.CurrentPlayer, 1);
    }

    void floodIsHandledWhole()
    {
        Copy c;
        c.setSeats(Human, Network);
        QByteArray burst(64 * 1024, 'a');
        burst.append("@NEnd@");  // a chat text runs to the end of its read
        c.serverReads(burst);
        QCOMPARE(c.nameField(2)->text(), QString("Computer 2"));
        c.serverReads("@NEnd@");
        QCOMPARE(c.nameField(2)->text(), QString("End"));
    }
};

QTEST_MAIN(TestNetworkLink)
#include "tst_networklink.moc"
