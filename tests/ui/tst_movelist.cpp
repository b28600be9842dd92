// The move list beside the board: choosing a move shows the position after it on the board and
// in the status bar while the game stays as it is; the list follows the game's moves, a press
// on the board brings the game back, and Continue from here is for local games alone.

#include <QtTest>

#include <QAccessible>
#include <QAction>
#include <QListView>
#include <QPushButton>

#include "../support/LegalMove.h"
#include "../support/RecordingSoundOutput.h"
#include "../support/SwitchedLink.h"
#include "../support/Widgets.h"
#include "engine/CellName.h"
#include "engine/Engine.h"
#include "record/GameReplay.h"
#include "settings/GameSettings.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/MoveListDock.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::test::firstMove;
using blotix::test::onScreen;

namespace {

constexpr int Size = 11;
constexpr int MovesPlayed = 20;

// The main window with its move list shown, and a game of two seats played from the test.
struct Table {
    GameState state;
    RandomGenerator random;
    Engine engine{state, random};
    GameSettings settings;
    test::SwitchedLink link;
    MainWindow form{state, engine, settings};
    MoveListDock& list = *form.moveList();
    QListView& view = *list.listView();

    explicit Table(PlayerKind seat2 = Human)
    {
        settings.setBoardSize(Size);
        settings.setSeatKind(1, Human);
        settings.setSeatKind(2, seat2);
        form.setPeerLink(&link);
        form.show();
        list.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("main window not exposed");
        engine.NewClick(false);
    }

    // Moves of the classic computer player, made for whichever seat is to move.
    void play(int moves)
    {
        for (int k = 0; k < moves; ++k)
            engine.PlayMove(engine.chooseComputerMove(state.CurrentPlayer), Human);
        QApplication::processEvents();
    }

    void press(const QList<Qt::Key>& keys)
    {
        view.setFocus();
        for (Qt::Key key : keys)
            QTest::keyClick(&view, key);
        // A step forward shows its move in motion: the position is the one it comes to.
        form.grid()->finishAnimation();
        QApplication::processEvents();
    }
};

// The game after its first count moves, replayed through the engine's checked call.
GameState replayed(const std::vector<PlayedMove>& moves, int count)
{
    GameReplay game(Size, moves.front().player);
    for (int k = 0; k < count; ++k)
        game.play(moves[static_cast<std::size_t>(k)].move);
    return game.state();
}

// The board as a grid of the same cells and colours paints state.
QImage painted(GameState& state, const BoardGrid& like)
{
    BoardGrid grid(state);
    grid.setColours(like.boardColours());
    grid.setCellCounts(like.colCount(), like.rowCount());
    grid.setCellSize(like.cellSize());
    grid.fitToCells();
    return grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString moveInWords(int number, const QString& player, const Move& m)
{
    return QStringLiteral("Move %1, %2: %3 to %4")
        .arg(number)
        .arg(player, QString::fromStdString(cellName(m.fromCol, m.fromRow)),
             QString::fromStdString(cellName(m.toCol, m.toRow)));
}

}  // namespace

class TestMoveList : public QObject {
    Q_OBJECT

private slots:
    void chosenMoveIsShown_data();
    void chosenMoveIsShown();
    void clickedMoveIsShown();
    void listFollowsTheGame();
    void pressOnTheBoardBringsTheGameBack();
    void continueIsForLocalGames_data();
    void continueIsForLocalGames();
    void continuesFromTheMiddle_data();
    void continuesFromTheMiddle();
    void movesAreReadInWords();
    void boardKeepsItsSizeBesideTheList();
};

void TestMoveList::chosenMoveIsShown_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("shown");  // moves that lead to the position shown

    using K = QList<Qt::Key>;
    QTest::newRow("Home") << K{Qt::Key_Home} << 1;
    QTest::newRow("Home, Right, Right") << K{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right} << 3;
    QTest::newRow("Left, Left") << K{Qt::Key_Left, Qt::Key_Left} << MovesPlayed - 2;
    QTest::newRow("Up") << K{Qt::Key_Up} << MovesPlayed - 1;
    QTest::newRow("Home, Down, Left, Right")
        << K{Qt::Key_Home, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right} << 2;
    QTest::newRow("Left at the first move") << K{Qt::Key_Home, Qt::Key_Left} << 1;
    QTest::newRow("Home, End: the game") << K{Qt::Key_Home, Qt::Key_End} << MovesPlayed;
    QTest::newRow("Right at the last move")
        << K{Qt::Key_Up, Qt::Key_Right, Qt::Key_Right} << MovesPlayed;
}

void TestMoveList::chosenMoveIsShown()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, shown);
    Table t;
    t.play(MovesPlayed);
    const std::vector<PlayedMove> moves = t.state.Moves;
    QCOMPARE(t.view.model()->rowCount(), MovesPlayed);
    const GameState before = t.state;

    t.press(keys);

    QCOMPARE(t.list.shownMoveCount(), shown);
    QCOMPARE(t.list.isReviewing(), shown < MovesPlayed);
    GameState expected = shown < MovesPlayed ? replayed(moves, shown) : before;
    BoardGrid& grid = *t.form.grid();
    QCOMPARE(onScreen(grid), painted(expected, grid));
    const BoardStatusBar& bar = *t.form.statusPanels();
    QCOMPARE(bar.countText(1), QString::number(expected.Board.total(1)));
    QCOMPARE(bar.countText(2), QString::number(expected.Board.total(2)));
    QCOMPARE(bar.markedPlayer(), shown < MovesPlayed ? moves[static_cast<std::size_t>(shown)].player
                                                     : before.CurrentPlayer);
    // The game is as it was.
    QCOMPARE(t.state.Moves, moves);
    QCOMPARE(t.state.CurrentPlayer, before.CurrentPlayer);
    QCOMPARE(t.state.LastMove, before.LastMove);
    for (int c = 1; c <= Size; ++c)
        for (int r = 1; r <= Size; ++r)
            QCOMPARE(t.state.Board(c, r), before.Board(c, r));
}

void TestMoveList::clickedMoveIsShown()
{
    Table t;
    t.play(MovesPlayed);
    const QRect row = t.view.visualRect(t.view.model()->index(4, 0));
    QTest::mouseClick(t.view.viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(t.list.shownMoveCount(), 5);
    GameState expected = replayed(t.state.Moves, 5);
    QCOMPARE(onScreen(*t.form.grid()), painted(expected, *t.form.grid()));
}

void TestMoveList::listFollowsTheGame()
{
    Table t;
    t.play(MovesPlayed);
    t.press({Qt::Key_Home});
    QVERIFY(t.list.isReviewing());

    // A move made brings the game back, with its move at the end of the list.
    t.play(1);
    QVERIFY(!t.list.isReviewing());
    QCOMPARE(t.view.model()->rowCount(), MovesPlayed + 1);
    QCOMPARE(t.view.currentIndex().row(), MovesPlayed);
    QCOMPARE(onScreen(*t.form.grid()), painted(t.state, *t.form.grid()));

    // So does a move taken back, which leaves the list.
    t.press({Qt::Key_Home});
    QVERIFY(t.engine.Undo());
    QApplication::processEvents();
    QVERIFY(!t.list.isReviewing());
    QCOMPARE(t.view.model()->rowCount(), static_cast<int>(t.state.Moves.size()));
    QCOMPARE(t.view.currentIndex().row(), static_cast<int>(t.state.Moves.size()) - 1);

    // A new game empties it.
    t.engine.NewClick(false);
    QApplication::processEvents();
    QCOMPARE(t.view.model()->rowCount(), 0);
}

void TestMoveList::pressOnTheBoardBringsTheGameBack()
{
    Table t;
    t.play(MovesPlayed);
    const std::vector<PlayedMove> moves = t.state.Moves;
    t.press({Qt::Key_Home});
    BoardGrid& grid = *t.form.grid();
    // A drag of a move of the player to move only brings the game back: no move is made on a
    // board the player did not see.
    const Move move = firstMove(t.state, t.state.CurrentPlayer);
    const QPoint from = grid.cellRect(move.fromCol - 1, move.fromRow - 1).center();
    const QPoint to = grid.cellRect(move.toCol - 1, move.toRow - 1).center();
    QTest::mousePress(&grid, Qt::LeftButton, {}, from);
    QVERIFY(!t.list.isReviewing());
    QTest::mouseMove(&grid, to);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, to);
    QCOMPARE(t.state.Moves, moves);
    QCOMPARE(onScreen(grid), painted(t.state, grid));
    // The same drag on the game makes the move.
    QTest::mousePress(&grid, Qt::LeftButton, {}, from);
    QTest::mouseMove(&grid, to);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, to);
    QCOMPARE(t.state.Moves.size(), moves.size() + 1);
}

void TestMoveList::continueIsForLocalGames_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("seat2");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("local") << false << int(Human) << true;
    QTest::newRow("against the computer") << false << int(Computer) << true;
    QTest::newRow("connected") << true << int(Human) << false;
    QTest::newRow("a Network seat") << false << int(Network) << false;
}

void TestMoveList::continueIsForLocalGames()
{
    QFETCH(bool, connected);
    QFETCH(int, seat2);
    QFETCH(bool, allowed);
    Table t(static_cast<PlayerKind>(seat2));
    t.play(MovesPlayed / 2);  // the computer's replies come by themselves
    t.link.open = connected;
    QPushButton& button = *t.list.continueButton();
    QSignalSpy asked(&t.form, &MainWindow::continueAsked);

    t.form.updateCommands();
    QVERIFY2(!button.isEnabled(), "nothing to continue from at the game's last move");
    t.press({Qt::Key_Home, Qt::Key_Right});
    QCOMPARE(button.isEnabled(), allowed);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(asked.count(), allowed ? 1 : 0);
    if (allowed)
        QCOMPARE(asked.front().front().toInt(), 2);
}

void TestMoveList::continuesFromTheMiddle_data()
{
    QTest::addColumn<int>("seat2");
    QTest::newRow("two people") << int(Human);
    QTest::newRow("against the computer") << int(Computer);
}

void TestMoveList::continuesFromTheMiddle()
{
    QFETCH(int, seat2);
    ProgramSetup setup;
    setup.soundOutput = std::make_unique<RecordingSoundOutput>();
    Program program(std::move(setup));
    GameSettings& settings = program.settings();
    settings.setBoardSize(Size);
    settings.setSeatKind(1, Human);
    settings.setSeatKind(2, static_cast<PlayerKind>(seat2));
    settings.setBeginner(1);
    settings.setLevel(Level::Classic);
    program.show();
    Engine& engine = program.engine();
    GameState& state = program.state();
    engine.NewClick(false);
    while (state.Moves.size() < MovesPlayed)
        engine.PlayMove(engine.chooseComputerMove(state.CurrentPlayer), Human);
    const std::vector<PlayedMove> moves = state.Moves;
    // A position with player 1, the person, to move.
    int count = MovesPlayed / 2;
    while (moves[static_cast<std::size_t>(count)].player != 1)
        ++count;
    MoveListDock& list = *program.form1().moveList();
    list.show();
    QApplication::processEvents();
    list.listView()->setCurrentIndex(list.listView()->model()->index(count - 1, 0));
    QTest::mouseClick(list.continueButton(), Qt::LeftButton);
    QApplication::processEvents();

    const std::vector<PlayedMove> kept(moves.begin(), moves.begin() + count);
    QCOMPARE(state.Moves, kept);
    QVERIFY(state.GameRunning);
    QCOMPARE(state.CurrentPlayer, std::uint8_t{1});
    QVERIFY(!list.isReviewing());
    QCOMPARE(list.listView()->model()->rowCount(), count);
    const GameState expected = replayed(moves, count);
    for (int c = 1; c <= Size; ++c)
        for (int r = 1; r <= Size; ++r)
            QCOMPARE(state.Board(c, r), expected.Board(c, r));
    // The moves after it are gone; those before it can be taken back and made again.
    QVERIFY(!engine.CanRedo());
    QVERIFY(engine.Undo());
    QVERIFY(state.Moves.size() < kept.size());
    QVERIFY(std::equal(state.Moves.begin(), state.Moves.end(), kept.begin()));
    QVERIFY(engine.Redo());
    QCOMPARE(state.Moves, kept);
    // And the game goes on from there.
    QCOMPARE(engine.PlayMove(firstMove(state, 1), Human), Engine::MoveOutcome::Played);
    QVERIFY(state.Moves.size() > kept.size());
    QApplication::processEvents();
    QCOMPARE(list.listView()->model()->rowCount(), static_cast<int>(state.Moves.size()));
}

void TestMoveList::movesAreReadInWords()
{
    Table t;
    t.play(3);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&t.view);
    QVERIFY(list);
    QCOMPARE(list->childCount(), 3);
    for (int k = 0; k < 3; ++k) {
        const PlayedMove& played = t.state.Moves[static_cast<std::size_t>(k)];
        QCOMPARE(list->child(k)->text(QAccessible::Name),
                 moveInWords(k + 1, t.settings.playerName(played.player), played.move));
    }
}

void TestMoveList::boardKeepsItsSizeBesideTheList()
{
    // Shown or hidden, the move list stands beside the board: the window grows and shrinks by
    // its width, and the board's cells keep their size.
    Table t;
    QAction& command = *t.form.findChild<QAction*>(QStringLiteral("MoveListShown"));
    QVERIFY(command.isChecked());
    const QSize client = t.form.clientSize();
    const int cell = t.form.grid()->cellSize();
    const int wide = t.form.width();
    command.trigger();
    QTRY_VERIFY(t.list.isHidden());
    QTRY_COMPARE(t.form.width(), client.width());
    QCOMPARE(t.form.clientSize(), client);
    QCOMPARE(t.form.grid()->cellSize(), cell);
    command.trigger();
    QTRY_COMPARE(t.form.width(), wide);
    QCOMPARE(t.form.clientSize(), client);
    QCOMPARE(t.form.grid()->cellSize(), cell);
    QVERIFY(t.list.geometry().left() >= client.width());
}

QTEST_MAIN(TestMoveList)
#include "tst_movelist.moc"
