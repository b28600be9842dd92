// The person's seat on its own, without a main window: what the mouse and the keys on the board
// grid make of a position, and what reaches the engine.

#include <QtTest>

#include "../engine/FakeHost.h"
#include "settings/GameSettings.h"
#include "ui/BoardGrid.h"
#include "ui/BoardInput.h"
#include "ui/CopyCursor.h"

using namespace blotix;
using blotix::test::EngineFixture;

namespace {

// Player 1 to move in the top-left corner, player 2 in the bottom-right one.
const QStringList Corners{"1....", ".....", ".....", ".....", "....2"};

// A board grid with the person's seat on it, over a game where player 1 moves next.
struct Seat : EngineFixture {
    QWidget window;
    GameSettings settings;
    CopyCursor cursor{window};
    BoardGrid grid{state, &window};
    BoardInput input{grid, state, engine, settings, cursor};

    explicit Seat(int kind1)
    {
        setPosition(Corners);
        state.PlayerKind1 = static_cast<std::uint8_t>(kind1);
        state.PlayerKind2 = Human;
        state.CurrentPlayer = 1;
        grid.setCellCounts(state.BoardSize, state.BoardSize);
        grid.setCellSize(20);
        grid.fitToCells();
    }
    // A point in board cell (col, row), from 1, in the grid's client coordinates (from the
    // top-left cell's corner), as its mouse signals give them.
    QPoint pointOf(int col, int row) const
    {
        return grid.cellRect(col - 1, row - 1).center() - grid.cellRect(0, 0).topLeft();
    }
};

}  // namespace

class TestBoardInput : public QObject {
    Q_OBJECT

private slots:
    void movesEnterTheEngine_data();
    void movesEnterTheEngine();
};

void TestBoardInput::movesEnterTheEngine_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<int>("kind1");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("moves");

    QTest::newRow("keys copy a piece")
        << true << int(Human) << QPoint(1, 1) << QPoint(2, 2) << true;
    QTest::newRow("keys jump a piece")
        << true << int(Human) << QPoint(1, 1) << QPoint(3, 1) << true;
    QTest::newRow("keys out of reach")
        << true << int(Human) << QPoint(1, 1) << QPoint(4, 1) << false;
    QTest::newRow("keys on the peer's piece")
        << true << int(Human) << QPoint(5, 5) << QPoint(4, 4) << false;
    QTest::newRow("keys on the computer's piece")
        << true << int(Computer) << QPoint(1, 1) << QPoint(2, 2) << false;
    QTest::newRow("mouse copies a piece")
        << false << int(Human) << QPoint(1, 1) << QPoint(1, 2) << true;
    QTest::newRow("mouse out of reach")
        << false << int(Human) << QPoint(1, 1) << QPoint(5, 1) << false;
    QTest::newRow("mouse on the computer's piece")
        << false << int(Computer) << QPoint(1, 1) << QPoint(2, 1) << false;
}

void TestBoardInput::movesEnterTheEngine()
{
    QFETCH(bool, byKeyboard);
    QFETCH(int, kind1);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, moves);

    Seat seat(kind1);
    if (byKeyboard) {
        emit seat.grid.focusCellActivated(from - QPoint(1, 1));
        emit seat.grid.focusCellActivated(to - QPoint(1, 1));
    } else {
        emit seat.grid.mousePressed(seat.pointOf(from.x(), from.y()), Qt::LeftButton);
        emit seat.grid.mouseMoved(seat.pointOf(to.x(), to.y()), Qt::LeftButton, Qt::NoModifier);
        emit seat.grid.mouseReleased(seat.pointOf(to.x(), to.y()), Qt::LeftButton);
    }

    QCOMPARE(seat.state.Board(to.x(), to.y()), moves ? 1 : 0);
    QCOMPARE(seat.state.LastMover, moves ? 1 : 0);
    if (moves) {
        const Move made{from.x(), from.y(), to.x(), to.y()};
        QCOMPARE(seat.state.LastMove, made);
        QVERIFY(!seat.input.isDragging());
    }
    // A refused piece is never held; a refused drop by the keys keeps it held, as the mouse
    // keeps nothing after its release.
    const bool held = byKeyboard && !moves && kind1 == Human && from == QPoint(1, 1);
    QCOMPARE(seat.input.isDragging(), held);
    QCOMPARE(seat.grid.focusRefused(), byKeyboard && !moves);
    QCOMPARE(seat.cursor.current().has_value(), held || (byKeyboard && !moves));
}

QTEST_MAIN(TestBoardInput)
#include "tst_boardinput.moc"
