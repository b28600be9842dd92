// The main window through its real widgets: sizes, painting, moves by mouse, menus, and the
// windows it opens.

#include <QtTest>

#include <QAction>
#include <QBackingStore>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "../support/BoardRows.h"
#include "../support/LegalMove.h"
#include "../support/ModalWatcher.h"
#include "../support/RawPeer.h"
#include "../support/Widgets.h"
#include "chat/ChatWindow.h"
#include "options/ColourPanel.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "settings/GameSettings.h"
#include "stats/StatisticsWindow.h"
#include "ui/AboutBox.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"
#include "widgets/QtColour.h"

using namespace blotix;
using blotix::test::control;
using blotix::test::firstMove;
using blotix::test::ModalWatcher;
using blotix::test::onNextModal;
using blotix::test::onScreen;
using blotix::test::RawPeer;

namespace {

// A running copy with its main window shown.
struct Game {
    Program program;
    MainWindow& form = program.form1();
    BoardGrid& grid = *form.grid();
    GameState& state = program.state();

    Game()
    {
        // The classic board without coordinates, drawn at once: the sizes and colours of its
        // cells as the resize rule and the chosen colours give them.
        program.settings().setAppearance(
            {BoardLook::Classic, false, true, AnimationSpeed::Off, false});
        program.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("main window not exposed");
    }

    void setSeats(int seat1, int seat2)
    {
        program.options().findChild<QComboBox*>("Player1")->setCurrentIndex(seat1);
        program.options().findChild<QComboBox*>("Player2")->setCurrentIndex(seat2);
    }
    void setBoardSize(int size)
    {
        program.options().findChild<UpDown*>("BoardsArrow")->setPosition(size);
    }
    // A new game, the one before (if any) left behind without the question New asks then.
    void newGame(int size, int seat1 = Human, int seat2 = Human)
    {
        setBoardSize(size);
        setSeats(seat1, seat2);
        state.GameRunning = false;
        form.NewClick();
    }

    // The centre of board cell (col, row), from 1, in the grid's widget coordinates.
    QPoint centre(int col, int row) const { return grid.cellRect(col - 1, row - 1).center(); }

    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(pos), grid.mapToGlobal(QPointF(pos)), button, buttons,
                          modifiers);
        QApplication::sendEvent(&grid, &event);
    }
    void press(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, pos, button, button);
    }
    void moveTo(QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        mouse(QEvent::MouseMove, pos, Qt::NoButton, buttons);
    }
    void release(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
    // Keyboard play on the grid, which has the focus.
    void key(Qt::Key key) { QTest::keyClick(&grid, key); }
    // Moves the focus cell to board cell (col, row) with the arrow keys; the first key of all
    // shows the focus frame.
    void focusOn(int col, int row)
    {
        if (!grid.focusFrameShown())
            key(Qt::Key_Right);
        for (int guard = 0; guard < 200 && grid.focusCell() != QPoint(col - 1, row - 1); ++guard) {
            const QPoint at = grid.focusCell();
            if (at.x() < col - 1)
                key(Qt::Key_Right);
            else if (at.x() > col - 1)
                key(Qt::Key_Left);
            else
                key(at.y() < row - 1 ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    void keyMove(int fromCol, int fromRow, int toCol, int toRow)
    {
        focusOn(fromCol, fromRow);
        key(Qt::Key_Space);
        focusOn(toCol, toRow);
        key(Qt::Key_Return);
    }
    void focusGrid()
    {
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("main window not active");
        grid.setFocus(Qt::OtherFocusReason);
    }

    // A whole left-button drag from one cell to another.
    void drag(int fromCol, int fromRow, int toCol, int toRow)
    {
        press(centre(fromCol, fromRow));
        moveTo(centre(toCol, toRow));
        release(centre(toCol, toRow));
    }
};

// The cursor a copy shows over its windows.
Qt::CursorShape cursorShape(MainWindow& form)
{
    return form.copyCursor().current().value_or(Qt::ArrowCursor);
}

bool cursorOverridden(MainWindow& form)
{
    return form.copyCursor().current().has_value();
}

// The first pixel of area (logical pixels) in image whose colour is not colour; none: (-1, -1).
QPoint firstPixelOtherThan(const QImage& image, const QRect& area, const QColor& colour)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
    const QRgb wanted = colour.rgb();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (image.pixel(x, y) != wanted)
                return QPoint(x, y);
    return {-1, -1};
}

}  // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void startUp()
    {
        Game g;
        QCOMPARE(g.form.windowTitle(), QString("Blotix"));
        QVERIFY(!g.program.options().isVisible());
        QVERIFY(!g.program.chat().isVisible());
        QVERIFY(!g.program.stats().isVisible());
        QVERIFY(!g.form.findChild<QAction*>("Chatwindow1")->isChecked());
        QCOMPARE(g.program.helpFile(), QString("Blotix.hlp"));
        QCOMPARE(g.form.statusBarHeight(), 17);
        QCOMPARE(g.form.clientSize(), QSize(425, 442));
        QCOMPARE(g.grid.cellSize(), 37);
        QCOMPARE(g.grid.geometry(), QRect(1, 2, 421, 421));
        QCOMPARE(g.form.centralWidget()->size(), QSize(425, 442));
        QCOMPARE(g.state.CurrentPlayer, 0);
        QCOMPARE(g.form.statusPanels()->countText(1), QString());
        QCOMPARE(g.form.statusPanels()->markedPlayer(), 0);
    }

    void resizeRule_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QSize>("client");
        QTest::newRow("design height") << 11 << QSize(424, 442) << 37 << QSize(425, 442);
        QTest::newRow("lower") << 11 << QSize(425, 300) << 24 << QSize(283, 300);
        QTest::newRow("only wider") << 11 << QSize(700, 442) << 37 << QSize(425, 442);
        QTest::newRow("only narrower") << 11 << QSize(200, 442) << 37 << QSize(425, 442);
        // Heights at which the whole grid only just fits above the status bar.
        QTest::newRow("11 at 445") << 11 << QSize(417, 445) << 37 << QSize(428, 445);
        QTest::newRow("11 at 451") << 11 << QSize(417, 451) << 38 << QSize(434, 451);
        QTest::newRow("6 at 442") << 6 << QSize(425, 442) << 69 << QSize(425, 442);
        QTest::newRow("6 at 447") << 6 << QSize(425, 447) << 69 << QSize(430, 447);
        QTest::newRow("6 at 448") << 6 << QSize(425, 448) << 70 << QSize(431, 448);
        QTest::newRow("60 below its smallest cells")
            << 60 << QSize(425, 442) << MainWindow::MinCellSize << QSize(545, 562);
        QTest::newRow("60 at 800") << 60 << QSize(800, 800) << 11 << QSize(783, 800);
    }
    void resizeRule()
    {
        QFETCH(int, size);
        QFETCH(QSize, asked);
        QFETCH(int, cell);
        QFETCH(QSize, client);
        Game g;
        g.newGame(size);
        g.form.setClientSize(asked.width(), asked.height());
        QCOMPARE(g.grid.cellSize(), cell);
        QCOMPARE(g.form.clientSize(), client);
        QCOMPARE(g.grid.width(), size * (cell + 1) + 3);
        // The whole grid stays above the status bar.
        QVERIFY(g.grid.geometry().bottom() < g.form.statusPanels()->y());
    }

    void gridNeverUnderTheStatusBar()
    {
        Game g;
        for (const int size : {6, 7, 11, 19, 33, 60}) {
            g.newGame(size);
            for (int height = 200; height <= 700; height += 7) {
                g.form.setClientSize(height, height);
                QVERIFY2(g.grid.geometry().bottom() < g.form.statusPanels()->y(),
                         qPrintable(QString("%1 x %1 at %2").arg(size).arg(height)));
                // The largest cell that fits: one more would not.
                const int room = g.form.clientSize().height() - g.form.statusBarHeight();
                QVERIFY(2 + size * (g.grid.cellSize() + 2) + 3 > room);
            }
        }
    }

    void smallestWindowKeepsTheCountsReadable_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {6, 11, 60})
            QTest::addRow("%d x %d", size, size) << size;
    }
    void smallestWindowKeepsTheCountsReadable()
    {
        QFETCH(int, size);
        Game g;
        g.newGame(size);
        g.form.setClientSize(10, 10);
        BoardStatusBar& bar = *g.form.statusPanels();
        QVERIFY(g.grid.geometry().bottom() < bar.y());
        QVERIFY(g.grid.cellSize() >= MainWindow::MinCellSize);
        // Both swatches and both counts, four digits wide, lie whole inside the bar, and so
        // does the status panel at its designed width.
        const int digits = bar.fontMetrics().horizontalAdvance(QStringLiteral("3600"));
        QVERIFY(bar.panelRect(3).width() >= digits);
        QVERIFY(bar.panelRect(3).right() < bar.width());
        QVERIFY(bar.panelRect(BoardStatusBar::StatusPanel).width() >= 50 - 3);
        QCOMPARE(bar.width(), g.form.clientSize().width());
    }

    void userResizeRunsTheRule()
    {
        Game g;
        g.form.resize(g.form.width() + 100, g.form.height() - 142);
        QTRY_COMPARE(g.form.clientSize(), QSize(283, 300));
        QCOMPARE(g.grid.cellSize(), 24);
        QTRY_COMPARE(g.form.centralWidget()->size(), QSize(283, 300));
    }

    void newFitsTheWindowToTheBoard_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("cell");
        QTest::newRow("20") << 20 << 20;
        QTest::newRow("11") << 11 << 37;
        QTest::newRow("6") << 6 << 69;
        QTest::newRow("7") << 7 << 59;
    }
    void newFitsTheWindowToTheBoard()
    {
        QFETCH(int, size);
        QFETCH(int, cell);
        // The board's cells follow the window, which keeps its size from game to game, whatever
        // boards came before: it never creeps.
        Game g;
        for (const int before : {size, 20, 6, 11, 7, size}) {
            g.state.GameRunning = false;  // nothing to abandon
            g.newGame(before);
        }
        QCOMPARE(g.grid.colCount(), size);
        QCOMPARE(g.grid.cellSize(), cell);
        QCOMPARE(g.grid.size(), QSize(size * (cell + 1) + 3, size * (cell + 1) + 3));
        QCOMPARE(g.form.clientSize(), QSize(425, 442));
        QTRY_COMPARE(g.form.centralWidget()->size(), QSize(425, 442));
        QVERIFY(g.grid.geometry().bottom() < g.form.statusPanels()->y());
        // OK in the options lays the window out again, and keeps it as it is.
        onNextModal([](QDialog* dialog) { dialog->accept(); });
        g.form.OptionsClick();
        QCOMPARE(g.grid.cellSize(), cell);
        QCOMPARE(g.form.clientSize(), QSize(425, 442));
    }

    void boardThatNeedsMoreRoomGrowsTheWindow()
    {
        // A board whose cells would be too small to read grows the window for readable cells,
        // as far as the screen lets it; the rule then fits the cells to the window.
        Game g;
        const QRect room = g.form.screen()->availableGeometry();
        g.newGame(60);
        const int client = g.form.clientSize().height();
        QVERIFY(client > 562);  // more than the smallest cells need
        QCOMPARE(g.grid.cellSize(), (client - 17 - 2 - 60 - 3) / 60);
        QVERIFY(g.grid.cellSize() >= MainWindow::ReadableCellSize ||
                g.form.frameGeometry().height() >= room.height() - 40);
        QTRY_VERIFY(room.contains(g.form.frameGeometry()));
        // Back on a small board the window keeps what it grew to.
        g.state.GameRunning = false;
        g.newGame(11);
        QCOMPARE(g.form.clientSize().height(), client);
        QCOMPARE(g.grid.cellSize(), (client - 17 - 2 - 11 - 3) / 11);
    }

    void paintsTilesPiecesAndMarker()
    {
        Game g;
        g.newGame(6);
        const QImage image = g.grid.grab().toImage();
        const auto pixel = [&](QPoint p) { return image.pixelColor(p); };
        const QRect topLeft = g.grid.cellRect(0, 0);    // player 1, even tile
        const QRect topRight = g.grid.cellRect(5, 0);   // player 2, odd tile
        const QRect empty = g.grid.cellRect(2, 1);      // empty, odd tile
        const QRect emptyEven = g.grid.cellRect(2, 2);  // empty, even tile
        QCOMPARE(pixel(topLeft.center()), QColor(0, 128, 0));
        QCOMPARE(pixel(topLeft.topLeft()), QColor(0, 0, 255));
        QCOMPARE(pixel(QPoint(topLeft.left() + 1, topLeft.center().y())), QColor(0, 0, 255));
        QCOMPARE(pixel(QPoint(topLeft.left() + 3, topLeft.center().y())), QColor(0, 128, 0));
        QCOMPARE(pixel(topRight.center()), QColor(255, 0, 0));
        QCOMPARE(pixel(topRight.topLeft()), QColor(255, 255, 0));
        QCOMPARE(pixel(empty.center()), QColor(255, 255, 0));
        QCOMPARE(pixel(emptyEven.center()), QColor(0, 0, 255));
        // The line right of a cell is light grey.
        QCOMPARE(pixel(QPoint(topLeft.right() + 1, topLeft.center().y())), QColor(192, 192, 192));

        BoardStatusBar& bar = *g.form.statusPanels();
        QCOMPARE(bar.countText(1), QString("12"));
        QCOMPARE(bar.countText(2), QString("12"));
        // Player 1 begins: the marker, a yellow disc, stands in player 1's swatch.
        const QImage panels = bar.grab().toImage();
        QCOMPARE(panels.pixelColor(bar.panelRect(0).center()), QColor(255, 255, 0));
        QCOMPARE(panels.pixelColor(bar.panelRect(0).topLeft()), QColor(0, 128, 0));
        QCOMPARE(panels.pixelColor(bar.panelRect(2).center()), QColor(255, 0, 0));
        // The marker moves with the turn.
        g.drag(2, 2, 3, 3);
        const QImage after = bar.grab().toImage();
        QCOMPARE(after.pixelColor(bar.panelRect(0).center()), QColor(0, 128, 0));
        QCOMPARE(after.pixelColor(bar.panelRect(2).center()), QColor(255, 255, 0));
        QCOMPARE(bar.countText(1), QString("13"));
    }

    // The status bar says in words whose pieces it counts and who moves next, on screen and to
    // assistive technology alike.
    void statusBarSaysTheTurnInWords()
    {
        Game g;
        g.program.settings().setName(1, QStringLiteral("Alice"));
        g.program.settings().setName(2, QStringLiteral("Bob"));
        g.newGame(7, Human, Human);
        BoardStatusBar& bar = *g.form.statusPanels();
        QCOMPARE(bar.panelText(1), QString("Alice 12"));
        QCOMPARE(bar.panelText(3), QString("Bob 12"));
        QCOMPARE(bar.panelText(BoardStatusBar::TurnPanel), QString("Alice to move"));
        QCOMPARE(bar.spokenText(0), QString("Alice: 12 pieces"));
        QCOMPARE(bar.spokenText(2), QString("Alice to move"));
        g.drag(2, 2, 3, 3);
        QCOMPARE(bar.panelText(1), QString("Alice 13"));
        QCOMPARE(bar.panelText(BoardStatusBar::TurnPanel), QString("Bob to move"));
        // The name shows whole beside its count, inside the panel, at the window's start size.
        const QRect words = bar.panelRect(1);
        QVERIFY(words.width() >= bar.fontMetrics().horizontalAdvance(QStringLiteral("Alice 3600")));
        QVERIFY(words.right() < bar.panelRect(2).left());
        // A name changed in the options reaches the bar at once.
        g.program.settings().setName(2, QStringLiteral("Carol"));
        QCOMPARE(bar.panelText(BoardStatusBar::TurnPanel), QString("Carol to move"));
        QCOMPARE(bar.spokenText(1), QString("Carol: 12 pieces"));
    }

    void screenShowsWhatARepaintWouldPaint()
    {
        // Moves repaint only the cells and panels they change; what reaches the screen must be
        // what painting the window afresh gives.
        Game g;
        g.newGame(11, Human, Computer);
        QCoreApplication::processEvents();  // the window paints itself for the new board
        g.drag(2, 2, 3, 3);
        g.drag(3, 1, 5, 2);
        g.drag(1, 3, 3, 4);
        QVERIFY(g.state.TurnCount >= 6);
        // The turn of the event loop after the moves, which puts the computer's last reply's
        // counts on screen; the window's pixels then as they were last put on screen.
        QCoreApplication::processEvents();
        const auto* stored = dynamic_cast<QImage*>(g.form.backingStore()->paintDevice());
        QVERIFY(stored);
        const QImage screen = *stored;
        const QImage fresh = g.form.grab().toImage();
        QCOMPARE(screen.size(), fresh.size());
        const QRect board(g.grid.mapTo(&g.form, QPoint(0, 0)), g.grid.size());
        BoardStatusBar& bar = *g.form.statusPanels();
        const QRect panels(bar.mapTo(&g.form, QPoint(0, 0)), bar.size());
        const qreal ratio = fresh.devicePixelRatio();
        for (const QRect& area : {board, panels}) {
            const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
            QCOMPARE(screen.copy(pixels).convertToFormat(QImage::Format_RGB32),
                     fresh.copy(pixels).convertToFormat(QImage::Format_RGB32));
        }
        QCOMPARE(bar.countText(2), QString::number(g.program.engine().CountPieces().second));
    }

    void movesInMotionNeverHoldTheGame_data()
    {
        QTest::addColumn<AnimationSpeed>("speed");
        QTest::addColumn<BoardLook>("look");
        QTest::newRow("normal, wood") << AnimationSpeed::Normal << BoardLook::Wood;
        QTest::newRow("fast, classic") << AnimationSpeed::Fast << BoardLook::Classic;
    }
    void movesInMotionNeverHoldTheGame()
    {
        QFETCH(AnimationSpeed, speed);
        QFETCH(BoardLook, look);
        Game g;
        g.program.settings().setAppearance({look, true, true, speed, false});
        g.newGame(11, Human, Computer);
        QCoreApplication::processEvents();
        // The game goes on at once: the computer's reply came inside the turn cycle, and it is
        // the reply that is in motion.
        g.drag(2, 2, 3, 3);
        QCOMPARE(g.state.Moves.size(), 2u);
        QCOMPARE(g.state.CurrentPlayer, 1);
        QVERIFY(g.grid.isAnimating());
        // A move made meanwhile is taken at once and ends the motion before it.
        const Move next = test::firstMove(g.state, 1);
        g.drag(next.fromCol, next.fromRow, next.toCol, next.toRow);
        QCOMPARE(g.state.Moves.size(), 4u);
        QCOMPARE(g.state.Moves[2].move, next);
        // The last one starts with its stone small where it goes, ends by itself, and the
        // screen then shows what a fresh painting gives.
        const Move& last = g.state.LastMove;
        const QRect target = g.grid.cellRect(last.toCol - 1, last.toRow - 1);
        const QImage early = onScreen(g.grid).copy(target);
        QTRY_VERIFY(!g.grid.isAnimating());
        QCoreApplication::processEvents();
        const QImage fresh = g.grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen(g.grid), fresh);
        QVERIFY(early != onScreen(g.grid).copy(target));
    }

    void newKeepsEveryLineAndTile_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        // Pairs whose grids are equally large in the default window, and a walk through all.
        QTest::newRow("11 to 19") << QList<int>{11, 19};
        QTest::newRow("10 to 12") << QList<int>{10, 12};
        QTest::newRow("7 to 14") << QList<int>{7, 14};
        QTest::newRow("11 to 22") << QList<int>{11, 22};
        QList<int> walk;
        for (int size = MinBoardSize + 1; size <= MaxBoardSize; size += 3)
            walk << size << size - 1;
        QTest::newRow("walk through the sizes") << walk;
    }
    void newKeepsEveryLineAndTile()
    {
        QFETCH(QList<int>, sizes);
        Game g;
        const QColor line(192, 192, 192);
        const QColor tiles[] = {QColor(0, 0, 255), QColor(255, 255, 0)};
        for (const int size : sizes) {
            g.newGame(size);
            QCoreApplication::processEvents();
            const QImage screen = onScreen(g.grid);
            QVERIFY(!screen.isNull());
            const int pitch = g.grid.cellSize() + 1;
            for (int i = 0; i + 1 < size; ++i) {
                // The line right of column i and the one below row i, the whole grid long.
                const QRect cell = g.grid.cellRect(i, i);
                const int length = size * pitch - 1;
                QCOMPARE(firstPixelOtherThan(screen, QRect(cell.right() + 1, 2, 1, length), line),
                         QPoint(-1, -1));
                QCOMPARE(firstPixelOtherThan(screen, QRect(2, cell.bottom() + 1, length, 1), line),
                         QPoint(-1, -1));
            }
            for (int c = 0; c < size; ++c) {
                for (int r = 0; r < size; ++r) {
                    const QRect cell = g.grid.cellRect(c, r);
                    const QColor tile = tiles[(c + r) % 2];
                    if (g.state.Board(c + 1, r + 1) == 0) {
                        QCOMPARE(firstPixelOtherThan(screen, cell, tile), QPoint(-1, -1));
                    } else {
                        // A disc with a margin of tile colour.
                        QCOMPARE(
                            firstPixelOtherThan(screen, QRect(cell.topLeft(), QSize(2, 2)), tile),
                            QPoint(-1, -1));
                        const qreal ratio = screen.devicePixelRatio();
                        QCOMPARE(screen.pixelColor(cell.center() * ratio),
                                 g.state.Board(c + 1, r + 1) == 1 ? QColor(0, 128, 0)
                                                                  : QColor(255, 0, 0));
                    }
                }
            }
        }
    }

    // The last move stands out on the board: a dot where it came from, corners where it went,
    // each strongly different from what the cell shows without them, on any colours and at
    // any cell size, and nowhere else.
    void lastMoveIsMarked_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<QColor>>("colours");  // tiles 1 and 2, pieces 1 and 2
        const QList<QColor> usual{Qt::blue, Qt::yellow, QColor(0, 128, 0), Qt::red};
        const QList<QColor> blackAndWhite{Qt::black, Qt::white, Qt::white, Qt::black};
        for (const int size : {6, 11, 30, 60}) {
            QTest::addRow("%d x %d, usual colours", size, size) << size << usual;
            QTest::addRow("%d x %d, black and white", size, size) << size << blackAndWhite;
        }
    }
    void lastMoveIsMarked()
    {
        QFETCH(int, size);
        QFETCH(QList<QColor>, colours);
        Game g;
        GameSettings& settings = g.program.settings();
        settings.setTileColour(1, fromQColor(colours[0]));
        settings.setTileColour(2, fromQColor(colours[1]));
        settings.setPieceColour(1, fromQColor(colours[2]));
        settings.setPieceColour(2, fromQColor(colours[3]));
        settings.applyColours();
        g.newGame(size, Human, Computer);
        g.drag(2, 2, 3, 3);
        QCOMPARE(g.state.LastMover, 2);  // the computer's answer
        const Move last = g.state.LastMove;
        const QImage marked = g.grid.grab().toImage().convertToFormat(QImage::Format_RGB32);

        // The same board without the marks.
        g.state.LastMover = 0;
        g.grid.repaintBoard();
        const QImage clean = g.grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        g.state.LastMover = 2;

        const auto contrast = [](QRgb a, QRgb b) { return std::abs(qGray(a) - qGray(b)); };
        // Pixels of area that differ, and whether one differs strongly.
        const auto compare = [&](const QRect& area, int& changed, bool& strong) {
            changed = 0;
            strong = false;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (marked.pixel(x, y) != clean.pixel(x, y)) {
                        ++changed;
                        strong = strong || contrast(marked.pixel(x, y), clean.pixel(x, y)) >= 128;
                    }
        };
        const QRect to = g.grid.cellRect(last.toCol - 1, last.toRow - 1);
        const QRect from = g.grid.cellRect(last.fromCol - 1, last.fromRow - 1);
        const int quarter = std::max(3, to.width() / 4);
        int changed = 0;
        bool strong = false;
        for (const QPoint corner : {to.topLeft(), to.topRight() - QPoint(quarter - 1, 0),
                                    to.bottomLeft() - QPoint(0, quarter - 1),
                                    to.bottomRight() - QPoint(quarter - 1, quarter - 1)}) {
            compare(QRect(corner, QSize(quarter, quarter)), changed, strong);
            QVERIFY2(
                changed >= 3 && strong,
                qPrintable(QString("corner %1,%2 of the target").arg(corner.x()).arg(corner.y())));
        }
        // The middle of the target stays as it is, where there is room: the piece that arrived
        // shows.
        if (to.width() >= 12) {
            compare(QRect(to.center() - QPoint(1, 1), QSize(3, 3)), changed, strong);
            QCOMPARE(changed, 0);
        }
        // The dot covers the middle of the source.
        compare(QRect(from.center() - QPoint(1, 1), QSize(3, 3)), changed, strong);
        QCOMPARE(changed, 9);
        compare(from, changed, strong);
        QVERIFY(strong);
        // Nothing else.
        compare(g.grid.rect(), changed, strong);
        int inMarks = 0;
        compare(to, inMarks, strong);
        int inSource = 0;
        compare(from, inSource, strong);
        QCOMPARE(changed, inMarks + inSource);

        // A new game clears the marks.
        g.newGame(size, Human, Human);
        const QImage fresh = g.grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        g.state.LastMove = last;
        g.state.LastMover = 2;
        g.grid.repaintBoard();
        QVERIFY(g.grid.grab().toImage().convertToFormat(QImage::Format_RGB32) != fresh);
    }

    // Before the first game the empty board says how to start one; the first game takes the
    // words away, on the screen and for assistive technology.
    void emptyBoardSaysHowToStart_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("11 x 11") << 11;
        QTest::newRow("6 x 6") << 6;
        QTest::newRow("60 x 60") << 60;
    }
    void emptyBoardSaysHowToStart()
    {
        QFETCH(int, size);
        Game g;
        if (size != 11) {  // the board of the remembered size, as at a start
            g.state.BoardSize = size;
            g.form.FitWindowToBoard();
        }
        const QString hint = QStringLiteral("Game > New (Ctrl+N) starts a game");
        QCOMPARE(g.grid.hint(), hint);
        QVERIFY(g.grid.hintShown());
        QCOMPARE(g.grid.accessibleDescription(), hint);
        // Pixels of the middle that are neither a tile nor a grid line: the words and their plate.
        const auto foreign = [&g] {
            const QImage image = onScreen(g.grid);
            const QRect middle(g.grid.width() / 4, g.grid.height() * 2 / 5, g.grid.width() / 2,
                               g.grid.height() / 5);
            const QList<QRgb> board{toQColor(g.grid.boardColours().tile1).rgb(),
                                    toQColor(g.grid.boardColours().tile2).rgb(),
                                    QColor(192, 192, 192).rgb()};
            int count = 0;
            for (int y = middle.top(); y <= middle.bottom(); ++y)
                for (int x = middle.left(); x <= middle.right(); ++x)
                    count += board.contains(image.pixel(x, y)) ? 0 : 1;
            return count;
        };
        QTRY_VERIFY(foreign() > 100);
        // The words fit the board.
        QFontMetrics metrics(g.grid.font());
        QVERIFY(g.grid.width() > metrics.horizontalAdvance(QStringLiteral("Ctrl+N")));

        g.newGame(size);
        QVERIFY(!g.grid.hintShown());
        QTRY_COMPARE(foreign(), 0);
        QTRY_COMPARE(g.grid.accessibleDescription(), QString());
    }

    void markerLeavesNothingBehind()
    {
        // Wherever the turn marker moves from, the swatch it leaves is plain colour on screen.
        Game g;
        BoardStatusBar& bar = *g.form.statusPanels();
        const auto check = [&] {
            const QImage screen = onScreen(bar);
            for (const int panel : {0, 2}) {
                const int player = panel == 0 ? 1 : 2;
                if (bar.markedPlayer() == player)
                    continue;
                const QColor swatch = player == 1 ? QColor(0, 128, 0) : QColor(255, 0, 0);
                if (firstPixelOtherThan(screen, bar.panelRect(panel), swatch) != QPoint(-1, -1))
                    return false;
            }
            return true;
        };
        // The computer begins.
        g.program.options().findChild<QRadioButton*>("Begin2")->setChecked(true);
        // The status bar shows the counts of moves that follow each other within one turn of
        // the event loop (a person's move and the computer's reply) once the loop runs again.
        g.newGame(11, Human, Computer);
        QCOMPARE(bar.markedPlayer(), 1);
        QCoreApplication::processEvents();
        QVERIFY(check());
        g.drag(2, 2, 3, 3);
        QCoreApplication::processEvents();
        QVERIFY(check());
        g.drag(3, 3, 5, 4);
        QCoreApplication::processEvents();
        QVERIFY(check());
        // A whole game to its end: no marker is left in either swatch.
        onNextModal([](QDialog* dialog) { dialog->accept(); });
        g.newGame(6, Computer, Computer);
        QTRY_VERIFY(!g.program.stats().isVisible());
        QCOMPARE(bar.markedPlayer(), 0);
        QVERIFY(check());
    }

    void drags_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Qt::CursorShape>("cursorOverTarget");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("sourceKept");
        QTest::newRow("clone") << QPoint(2, 2) << QPoint(3, 3) << Qt::DragMoveCursor << true
                               << true;
        QTest::newRow("jump") << QPoint(3, 1) << QPoint(5, 2) << Qt::DragMoveCursor << true
                              << false;
        QTest::newRow("onto a piece")
            << QPoint(2, 2) << QPoint(1, 3) << Qt::ForbiddenCursor << false << true;
        QTest::newRow("three rows away")
            << QPoint(2, 2) << QPoint(2, 5) << Qt::ForbiddenCursor << false << true;
        QTest::newRow("back onto itself")
            << QPoint(2, 2) << QPoint(2, 2) << Qt::ForbiddenCursor << false << true;
        QTest::newRow("opponent's piece")
            << QPoint(10, 1) << QPoint(8, 2) << Qt::ArrowCursor << false << false;
        QTest::newRow("empty cell")
            << QPoint(5, 5) << QPoint(5, 6) << Qt::ArrowCursor << false << false;
    }
    void drags()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(Qt::CursorShape, cursorOverTarget);
        QFETCH(bool, moved);
        QFETCH(bool, sourceKept);
        Game g;
        g.newGame(11);
        const int before = g.program.engine().CountPieces().first;
        g.press(g.centre(from.x(), from.y()));
        g.moveTo(g.centre(to.x(), to.y()));
        QCOMPARE(cursorShape(g.form), cursorOverTarget);
        g.release(g.centre(to.x(), to.y()));
        QVERIFY(!cursorOverridden(g.form));
        QVERIFY(!g.form.isDragging());
        QCOMPARE(g.state.Board(to.x(), to.y()) == 1 && g.state.Board(from.x(), from.y()) != 1,
                 moved && !sourceKept);
        QCOMPARE(g.state.Board(from.x(), from.y()) == 1, sourceKept);
        QCOMPARE(g.state.CurrentPlayer, moved ? 2 : 1);
        QCOMPARE(g.program.engine().CountPieces().first, before + (moved && sourceKept ? 1 : 0));
    }

    void dragOutOfTheGrid()
    {
        Game g;
        g.newGame(11);
        g.press(g.centre(2, 2));
        g.moveTo(QPoint(g.grid.width() + 20, 10));
        QCOMPARE(cursorShape(g.form), Qt::ForbiddenCursor);
        g.moveTo(g.centre(3, 3));
        QCOMPARE(cursorShape(g.form), Qt::DragMoveCursor);
        g.moveTo(QPoint(-30, -30));
        QCOMPARE(cursorShape(g.form), Qt::ForbiddenCursor);
        g.release(QPoint(-30, -30));
        QVERIFY(!cursorOverridden(g.form));
        QCOMPARE(g.state.CurrentPlayer, 1);
    }

    void rightButtonDrag()
    {
        Game g;
        g.newGame(11);
        g.press(g.centre(2, 2), Qt::RightButton);
        QCOMPARE(cursorShape(g.form), Qt::DragMoveCursor);
        // Only moves with the left button alone give feedback.
        g.moveTo(g.centre(1, 1), Qt::RightButton);
        QCOMPARE(cursorShape(g.form), Qt::DragMoveCursor);
        g.moveTo(g.centre(1, 1), Qt::LeftButton | Qt::RightButton);
        QCOMPARE(cursorShape(g.form), Qt::DragMoveCursor);
        g.mouse(QEvent::MouseMove, g.centre(1, 1), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(cursorShape(g.form), Qt::DragMoveCursor);
        g.release(g.centre(4, 3), Qt::RightButton);
        QVERIFY(!cursorOverridden(g.form));
        QCOMPARE(g.state.Board(4, 3), 1);
        QCOMPARE(g.state.Board(2, 2), 0);
        QCOMPARE(g.state.CurrentPlayer, 2);
    }

    void pressWhileDraggingStartsNothing()
    {
        Game g;
        g.newGame(11);
        g.press(g.centre(2, 2));
        g.press(g.centre(1, 1), Qt::RightButton);
        QCOMPARE(g.form.dragOrigin().x(), 2);
        g.release(g.centre(3, 3));
        QVERIFY(!cursorOverridden(g.form));
        QCOMPARE(g.state.Board(3, 3), 1);
    }

    void modalWindowsShowTheirOwnCursors()
    {
        Game g;
        g.newGame(6);
        // An override from before: it is out of effect while a modal window is open, and back
        // when it closes.
        g.form.copyCursor().push(Qt::BusyCursor);
        bool checkedOptions = false;
        onNextModal([&](QDialog* dialog) {
            QVERIFY(!cursorOverridden(g.form));
            QCOMPARE(g.form.cursor().shape(), Qt::ArrowCursor);
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(dialog->findChild<QLineEdit*>("Name1")->cursor().shape(), Qt::IBeamCursor);
            checkedOptions = true;
        });
        g.form.OptionsClick();
        QVERIFY(checkedOptions);
        QCOMPARE(cursorShape(g.form), Qt::BusyCursor);
        QCOMPARE(g.form.cursor().shape(), Qt::BusyCursor);

        bool checkedStatistics = false;
        onNextModal([&](QDialog* dialog) {
            QVERIFY(!cursorOverridden(g.form));
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(dialog->findChild<QWidget*>("Graph")->cursor().shape(), Qt::CrossCursor);
            checkedStatistics = true;
        });
        // The statistics window opens with no loop of its own: it is looked at once open.
        g.form.showStatistics();
        QTRY_VERIFY(checkedStatistics);
        QTRY_COMPARE(cursorShape(g.form), Qt::BusyCursor);
        g.form.copyCursor().pop();
    }

    void dragEndsWhenTheGridLosesTheMouse_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("modal window") << "modal";
        QTest::newRow("window deactivated") << "deactivated";
        QTest::newRow("menu opened") << "menu";
    }
    void dragEndsWhenTheGridLosesTheMouse()
    {
        QFETCH(QString, how);
        Game g;
        g.newGame(11);
        g.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g.form));
        g.grid.setFocus();
        g.press(g.centre(2, 2));
        g.moveTo(g.centre(3, 3));
        QVERIFY(g.form.isDragging());
        if (how == "modal") {
            // Whoever opens it: here the options dialog, as with Ctrl+O in the middle of a drag.
            bool ended = false;
            onNextModal(
                [&](QDialog*) { ended = !g.form.isDragging() && !cursorOverridden(g.form); });
            g.form.OptionsClick();
            QVERIFY(ended);
        } else if (how == "deactivated") {
            g.program.chat().show();
            g.program.chat().activateWindow();
            QTRY_VERIFY(!g.form.isActiveWindow());
        } else {
            QMenu* menu = g.form.findChild<QMenu*>("Game");
            menu->popup(g.form.mapToGlobal(QPoint(0, 0)));
            QTRY_VERIFY(menu->isVisible());
            menu->close();
        }
        QVERIFY(!g.form.isDragging());
        QVERIFY(!cursorOverridden(g.form));
        // The release that comes later makes no move from the old origin.
        g.release(g.centre(3, 3));
        QCOMPARE(g.state.Board(3, 3), 0);
        QCOMPARE(g.state.CurrentPlayer, 1);
        // The next drag works as ever.
        g.form.activateWindow();
        g.drag(2, 2, 3, 3);
        QCOMPARE(g.state.Board(3, 3), 1);
    }

    void keyboardGameAgainstTheComputer()
    {
        Game g;
        g.focusGrid();
        QString title;
        onNextModal([&](QDialog* dialog) {
            title = dialog->windowTitle();
            dialog->accept();
        });
        g.newGame(6, Human, Computer);
        auto peer = RawPeer::clientOf(g.program.network());
        int moves = 0;
        for (; moves < 100 && g.state.GameRunning; ++moves) {
            // Any move of player 1: a piece and an empty cell in reach.
            QPoint from;
            QPoint to;
            for (int c = 1; c <= 6 && to.isNull(); ++c)
                for (int r = 1; r <= 6 && to.isNull(); ++r)
                    for (int dc = -2; dc <= 2 && to.isNull(); ++dc)
                        for (int dr = -2; dr <= 2 && to.isNull(); ++dr) {
                            const int tc = c + dc;
                            const int tr = r + dr;
                            if (g.state.Board(c, r) == 1 && tc >= 1 && tc <= 6 && tr >= 1 &&
                                tr <= 6 && (dc || dr) && g.state.Board(tc, tr) == 0) {
                                from = QPoint(c, r);
                                to = QPoint(tc, tr);
                            }
                        }
            QVERIFY(!to.isNull());
            const int turn = g.state.TurnCount;
            g.keyMove(from.x(), from.y(), to.x(), to.y());
            // The move and the computer's answer, unless the move ended the game.
            QVERIFY(g.state.TurnCount == turn + 2 || !g.state.GameRunning);
            QVERIFY(!g.form.isDragging());
            QVERIFY(!cursorOverridden(g.form));
        }
        QVERIFY(!g.state.GameRunning);
        QVERIFY(moves > 3);
        QTRY_VERIFY(title.endsWith(" wins!") || title == "A Draw");
        // Not a network game: nothing went to the peer.
        QTest::qWait(20);
        QVERIFY(peer->messages().isEmpty());
    }

    // A piece held when a new game starts goes back: the release that follows makes no move.
    void releaseAfterNewMakesNoMove()
    {
        Game g;
        g.newGame(11, Human, Human);
        g.drag(2, 2, 3, 3);
        QCOMPARE(g.state.CurrentPlayer, 2);
        g.focusGrid();
        QTest::mousePress(&g.grid, Qt::LeftButton, {}, g.centre(11, 1));
        QVERIFY(g.form.isDragging());
        g.state.GameRunning = false;  // nothing to abandon: New asks nothing
        QTest::keyClick(&g.form, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(g.state.TurnCount, 1);  // a new game, player 1 to move
        QVERIFY(!g.form.isDragging());
        QTest::mouseMove(&g.grid, g.centre(9, 3));
        QTest::mouseRelease(&g.grid, Qt::LeftButton, {}, g.centre(9, 3));
        QCOMPARE(g.state.Board(9, 3), 0);
        QCOMPARE(g.state.Board(11, 1), 2);
        QCOMPARE(g.state.CurrentPlayer, 1);
        QVERIFY(!cursorOverridden(g.form));
    }

    void keyboardPickUpFeedbackAndEscape()
    {
        Game g;
        g.newGame(11);
        g.focusGrid();
        QVERIFY(!g.grid.focusFrameShown());
        g.focusOn(2, 2);
        QVERIFY(g.grid.focusFrameShown());
        QCOMPARE(g.grid.accessibleName(), QString("B2, piece of Player 1"));
        g.key(Qt::Key_Space);
        QVERIFY(g.form.isDragging());
        QCOMPARE(g.form.dragOrigin(), QPoint(2, 2));
        // The same feedback as the drag: the cursor, and the words for assistive technology.
        g.focusOn(3, 3);
        QCOMPARE(cursorShape(g.form), Qt::DragMoveCursor);
        QCOMPARE(g.grid.accessibleName(), QString("C3, empty, takes the piece held"));
        g.focusOn(2, 5);
        QCOMPARE(cursorShape(g.form), Qt::ForbiddenCursor);
        QCOMPARE(g.grid.accessibleName(),
                 QString("B5, empty, does not take the piece held"));
        // Escape puts the piece back.
        g.key(Qt::Key_Escape);
        QVERIFY(!g.form.isDragging());
        QVERIFY(!cursorOverridden(g.form));
        QCOMPARE(g.state.CurrentPlayer, 1);
        QCOMPARE(g.program.engine().CountPieces(), std::make_pair(12, 12));
        // And the mouse plays on as before.
        g.drag(2, 2, 3, 3);
        QCOMPARE(g.state.Board(3, 3), 1);
        QCOMPARE(g.state.CurrentPlayer, 2);
    }

    void keyMoveOntoACellThatDoesNotTakeIt_data()
    {
        QTest::addColumn<QPoint>("target");
        QTest::newRow("a piece") << QPoint(1, 3);
        QTest::newRow("three rows away") << QPoint(2, 5);
        QTest::newRow("an opponent's piece") << QPoint(10, 1);
    }
    void keyMoveOntoACellThatDoesNotTakeIt()
    {
        QFETCH(QPoint, target);
        Game g;
        g.newGame(11);
        g.focusGrid();
        g.keyMove(2, 2, target.x(), target.y());
        // Nothing moves, and the piece stays held for a cell that takes it.
        QCOMPARE(g.program.engine().CountPieces(), std::make_pair(12, 12));
        QCOMPARE(g.state.CurrentPlayer, 1);
        QVERIFY(g.form.isDragging());
        QCOMPARE(cursorShape(g.form), Qt::ForbiddenCursor);
        g.focusOn(4, 3);
        g.key(Qt::Key_Enter);
        QCOMPARE(g.state.Board(4, 3), 1);
        QCOMPARE(g.state.Board(2, 2), 0);
        QCOMPARE(g.state.CurrentPlayer, 2);
        QVERIFY(!g.form.isDragging());
        QVERIFY(!cursorOverridden(g.form));
    }

    void keysWhileTheOtherSideIsToMove_data()
    {
        QTest::addColumn<int>("otherSeat");
        QTest::newRow("the computer's turn") << int{Computer};
        QTest::newRow("the peer's turn") << int{Network};
    }
    void keysWhileTheOtherSideIsToMove()
    {
        QFETCH(int, otherSeat);
        Game g;
        auto peer = RawPeer::clientOf(g.program.network());
        g.newGame(11, Human, otherSeat == Network ? Network : Human);
        g.focusGrid();
        g.keyMove(2, 2, 3, 3);
        QCOMPARE(g.state.CurrentPlayer, 2);
        if (otherSeat == Network) {
            // The keyboard's move reached the peer as a mouse move would.
            QTRY_COMPARE(peer->messages(), (QStringList{"@I", "@M2,2,3,3"}));
        } else {
            // The computer's seat, waiting for its move.
            g.state.PlayerKind2 = Computer;
        }
        g.focusOn(10, 2);
        g.key(Qt::Key_Space);
        QVERIFY(!g.form.isDragging());
        QCOMPARE(cursorShape(g.form), Qt::ForbiddenCursor);  // refused, as the mouse shows it
        g.focusOn(9, 3);
        QVERIFY(!cursorOverridden(g.form));
        g.key(Qt::Key_Space);
        QCOMPARE(g.state.Board(9, 3), 0);
        QCOMPARE(g.state.CurrentPlayer, 2);
    }

    // A pick-up or a drop the rules refuse looks the same by keyboard as by mouse: the no-drop
    // cursor the mouse shows over a cell that refuses, and the refusing frame; assistive
    // technology hears it. The next key takes it away.
    void keyboardRefusalLooksLikeTheMouses_data()
    {
        QTest::addColumn<QPoint>("held");  // the piece held first; (0, 0) for none
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QString>("words");
        QTest::newRow("pick-up of an empty cell")
            << QPoint() << QPoint(3, 3) << "C3, empty, cannot be picked up";
        QTest::newRow("pick-up of the other player's piece")
            << QPoint() << QPoint(10, 1)
            << "J1, piece of Player 2, cannot be picked up";
        QTest::newRow("drop three rows away")
            << QPoint(2, 2) << QPoint(2, 5)
            << "B5, empty, does not take the piece held, not dropped";
        QTest::newRow("drop on a piece")
            << QPoint(2, 2) << QPoint(1, 3)
            << "A3, piece of Player 1, does not take the piece held, not dropped";
    }
    void keyboardRefusalLooksLikeTheMouses()
    {
        QFETCH(QPoint, held);
        QFETCH(QPoint, cell);
        QFETCH(QString, words);
        Game g;
        g.program.options().findChild<QLineEdit*>("Name2")->setText("Player 2");
        g.newGame(11);
        // The mouse over a cell that refuses.
        g.press(g.centre(2, 2));
        g.moveTo(g.centre(2, 5));
        const Qt::CursorShape refusing = cursorShape(g.form);
        g.release(g.centre(2, 5));
        QVERIFY(!cursorOverridden(g.form));

        g.focusGrid();
        if (!held.isNull()) {
            g.focusOn(held.x(), held.y());
            g.key(Qt::Key_Space);
            QVERIFY(g.form.isDragging());
        }
        g.focusOn(cell.x(), cell.y());
        QVERIFY(!g.grid.focusRefused());
        g.key(Qt::Key_Return);
        QCOMPARE(cursorShape(g.form), refusing);
        QVERIFY(g.grid.focusRefused());
        QCOMPARE(g.grid.accessibleName(), words);
        QCOMPARE(g.form.isDragging(), !held.isNull());  // a piece held stays held for a cell
        QCOMPARE(g.program.engine().CountPieces(), std::make_pair(12, 12));

        g.key(Qt::Key_Right);
        QVERIFY(!g.grid.focusRefused());
        QVERIFY(!g.grid.accessibleName().contains("cannot be picked up"));
        QVERIFY(!g.grid.accessibleName().contains("not dropped"));
        if (held.isNull())
            QVERIFY(!cursorOverridden(g.form));
        g.key(Qt::Key_Escape);
        QVERIFY(!g.form.isDragging());
        QVERIFY(!cursorOverridden(g.form));
    }

    void mousePressCancelsAKeyboardPickUp()
    {
        Game g;
        g.newGame(11);
        g.focusGrid();
        g.focusOn(2, 2);
        g.key(Qt::Key_Space);
        QVERIFY(g.form.isDragging());
        // The press starts a drag of its own; the frame goes with the mouse.
        g.press(g.centre(3, 1));
        QVERIFY(!g.grid.focusFrameShown());
        QCOMPARE(g.form.dragOrigin(), QPoint(3, 1));
        g.moveTo(g.centre(5, 2));
        g.release(g.centre(5, 2));
        QCOMPARE(g.state.Board(5, 2), 1);
        QCOMPARE(g.state.Board(3, 1), 0);
        QCOMPARE(g.state.Board(2, 2), 1);
        QVERIFY(!cursorOverridden(g.form));
    }

    void focusFrameOnlyForTheKeyboard()
    {
        Game g;
        g.newGame(6);
        g.focusGrid();
        const QRect cell = g.grid.cellRect(0, 0);
        const auto corner = [&] { return g.grid.grab().toImage().pixelColor(cell.topLeft()); };
        QCOMPARE(corner(), QColor(0, 0, 255));
        QCOMPARE(g.grid.accessibleName(), QString("Game board"));
        g.key(Qt::Key_Down);
        QVERIFY(g.grid.focusFrameShown());
        QCOMPARE(g.grid.focusCell(), QPoint(0, 0));
        QCOMPARE(corner(), QColor(Qt::black));
        QCOMPARE(g.grid.grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2)),
                 QColor(Qt::white));
        g.press(g.centre(4, 4));
        g.release(g.centre(4, 4));
        QVERIFY(!g.grid.focusFrameShown());
        QCOMPARE(corner(), QColor(0, 0, 255));
        // Tab into the grid shows it again.
        g.grid.clearFocus();
        QTest::keyClick(&g.form, Qt::Key_Tab);
        QTRY_VERIFY(g.grid.hasFocus());
        QVERIFY(g.grid.focusFrameShown());
        QCOMPARE(corner(), QColor(Qt::black));
    }

    void personAgainstComputer()
    {
        Game g;
        g.newGame(11, Human, Computer);
        g.drag(2, 2, 3, 3);
        // The computer answered inside the release; the person is to move again.
        QCOMPARE(g.state.CurrentPlayer, 1);
        QCOMPARE(g.state.TurnCount, 3);
        QCOMPARE(g.program.engine().CountPieces().second, 13);
    }

    void networkSeatWithoutConnectionIsMovedHere()
    {
        Game g;
        g.newGame(11, Human, Network);
        QVERIFY(!g.state.NetworkGame);
        g.drag(2, 2, 3, 3);
        QCOMPARE(g.state.CurrentPlayer, 2);
        g.drag(10, 2, 9, 3);
        QCOMPARE(g.state.Board(9, 3), 2);
        QCOMPARE(g.state.CurrentPlayer, 1);
    }

    void moveThatEndsTheGameShowsStatistics()
    {
        Game g;
        g.newGame(6);
        // Leave player 2 a single piece next to an empty cell player 1 can reach.
        for (int c = 1; c <= 6; ++c)
            for (int r = 1; r <= 6; ++r)
                g.state.Board.set(c, r, 0);
        g.state.Board.set(1, 1, 1);
        g.state.Board.set(3, 3, 2);
        QString title;
        bool cursorWasDefault = false;
        onNextModal([&](QDialog* dialog) {
            title = dialog->windowTitle();
            cursorWasDefault = cursorShape(g.form) == Qt::ArrowCursor;
            dialog->accept();
        });
        g.drag(1, 1, 2, 2);
        QTRY_COMPARE(title, QString("Player 1 wins!"));
        QVERIFY(cursorWasDefault);
        QVERIFY(!cursorOverridden(g.form));
        QVERIFY(!g.state.GameRunning);
        QCOMPARE(g.program.settings().beginner(), 2);
        QCOMPARE(g.form.statusPanels()->markedPlayer(), 0);
    }

    // The statistics window opens without a loop of its own: once it is closed, Ctrl+Z takes
    // the last move back at once.
    void undoRightAfterTheStatisticsClose()
    {
        Game g;
        g.newGame(6, Human, Computer);
        while (g.state.GameRunning) {
            const Move move = firstMove(g.state, 1);
            QVERIFY(move != Move{});
            g.drag(move.fromCol, move.fromRow, move.toCol, move.toRow);
        }
        QVERIFY(g.program.stats().isVisible());
        g.program.stats().accept();
        QVERIFY(!g.program.stats().isVisible());
        g.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g.form));
        QTest::keyClick(&g.form, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(g.state.GameRunning);
        QCOMPARE(g.state.CurrentPlayer, 1);
    }

    void computerAgainstComputer()
    {
        Game g;
        QString title;
        bool running = true;
        onNextModal([&](QDialog* dialog) {
            title = dialog->windowTitle();
            running = g.state.GameRunning;
            dialog->accept();
        });
        g.newGame(8, Computer, Computer);
        QTRY_VERIFY(title.endsWith(" wins!") || title == "A Draw");
        QVERIFY(!running);
        const auto [count1, count2] = g.program.engine().CountPieces();
        QCOMPARE(count1 + count2, 64);
        QCOMPARE(g.form.statusPanels()->countText(1), QString::number(count1));
        QVERIFY(g.program.options().findChild<QRadioButton*>("Begin2")->isChecked());
        QVERIFY(!g.program.stats().isVisible());
    }

    void shortcuts()
    {
        Game g;
        QVERIFY(QTest::qWaitForWindowActive(&g.form));
        g.setBoardSize(6);
        QTest::keyClick(&g.form, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(g.state.GameRunning);
        QCOMPARE(g.state.BoardSize, 6);

        bool optionsShown = false;
        onNextModal([&](QDialog* dialog) { optionsShown = dialog == &g.program.options(); });
        QTest::keyClick(&g.form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(optionsShown);

        g.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g.form));
        // Shortcuts follow the active widget window, which follows the window system's a moment
        // later.
        QTRY_COMPARE(QApplication::activeWindow(), &g.form);
        QTest::keyClick(&g.form, Qt::Key_F1);
        QCOMPARE(g.program.helpFile(), QString("blotix.hlp"));
        QVERIFY(g.program.help().isVisible());
    }

    void menusHaveAccessKeys()
    {
        Game g;
        QStringList titles;
        for (QAction* action : g.form.menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{"&Game", "&Help"}));
        const auto shortcut = [&](const char* name) {
            return g.form.findChild<QAction*>(name)->shortcut();
        };
        QCOMPARE(shortcut("New"), QKeySequence("Ctrl+N"));
        QCOMPARE(shortcut("Options"), QKeySequence("Ctrl+O"));
        QCOMPARE(shortcut("HelpContents"), QKeySequence("F1"));
        QCOMPARE(g.form.findChild<QAction*>("mnuExit")->text(), QString("E&xit"));
    }

    void aboutTwice()
    {
        Game g;
        for (int i = 0; i < 2; ++i) {
            QPointer<QDialog> box;
            QString version;
            bool isAboutBox = false;
            onNextModal([&](QDialog* dialog) {
                box = dialog;
                isAboutBox = qobject_cast<AboutBox*>(dialog) != nullptr;
                version = dialog->findChild<QLabel*>("Version")->text();
                dialog->accept();
            });
            g.form.findChild<QAction*>("About")->trigger();
            QVERIFY(isAboutBox);
            QCOMPARE(version, QString("Version 0.65b"));
            QTRY_VERIFY(box.isNull());
        }
    }

    void chatWindowCommand()
    {
        Game g;
        QAction* command = g.form.findChild<QAction*>("Chatwindow1");
        command->trigger();
        QVERIFY(g.program.chat().isVisible());
        QVERIFY(command->isChecked());
        command->trigger();
        QVERIFY(!g.program.chat().isVisible());
        QVERIFY(!command->isChecked());
        command->trigger();
        QVERIFY(g.program.chat().isVisible());
        g.program.chat().close();
        QVERIFY(!g.program.chat().isVisible());
        QVERIFY(!command->isChecked());
        command->trigger();
        QVERIFY(g.program.chat().isVisible());
        QCOMPARE(g.program.chat().windowTitle(), QString("Chat Window"));
    }

    void optionsOkAppliesColours_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void optionsOkAppliesColours()
    {
        QFETCH(bool, accept);
        Game g;
        g.newGame(6);
        // A colour chosen for a panel with the colour chooser it opens.
        const auto choose = [](QDialog* dialog, const char* panel, const QColor& colour) {
            onNextModal([colour](QDialog* chooser) {
                static_cast<QColorDialog*>(chooser)->setCurrentColor(colour);
                chooser->accept();
            });
            QTest::mouseClick(dialog->findChild<ColourPanel*>(panel), Qt::LeftButton);
        };
        onNextModal([&](QDialog* dialog) {
            choose(dialog, "Tile1", QColor(10, 20, 30));
            choose(dialog, "Color1", QColor(200, 100, 0));
            dialog->findChild<UpDown*>("BoardsArrow")->setPosition(30);
            accept ? dialog->accept() : dialog->reject();
        });
        g.form.OptionsClick();
        const QImage image = g.grid.grab().toImage();
        const QRect cell = g.grid.cellRect(0, 0);
        QCOMPARE(image.pixelColor(cell.topLeft()), accept ? QColor(10, 20, 30) : QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(cell.center()), accept ? QColor(200, 100, 0) : QColor(0, 128, 0));
        // The size takes effect at the next New only.
        QCOMPARE(g.grid.colCount(), 6);
        QCOMPARE(g.state.BoardSize, 6);
        QCOMPARE(g.state.Board(1, 1), 1);
        // Cancel takes the edits back: a later OK finds nothing of them.
        if (!accept) {
            onNextModal([](QDialog* dialog) { dialog->accept(); });
            g.form.OptionsClick();
            QCOMPARE(g.grid.boardColours().tile1, colours::Blue);
            QCOMPARE(g.program.settings().boardSize(), 6);
        }
    }

    void optionsOkTellsThePeer_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("server");
        QTest::addColumn<int>("seat1");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("client facing a Network seat 2")
            << true << false << int{Human} << int{Network} << QStringList{"@NPlayer 1@"};
        QTest::newRow("client facing a Network seat 1")
            << true << false << int{Network} << int{Human} << QStringList{"@NComputer 2@"};
        QTest::newRow("server without a Network seat")
            << true << true << int{Human} << int{Computer} << QStringList{"@O21111"};
        QTest::newRow("server facing a Network seat 2")
            << true << true << int{Human} << int{Network} << QStringList{"@NPlayer 1@", "@O20111"};
        QTest::newRow("no connection")
            << false << true << int{Human} << int{Network} << QStringList{};
    }
    void optionsOkTellsThePeer()
    {
        QFETCH(bool, open);
        QFETCH(bool, server);
        QFETCH(int, seat1);
        QFETCH(int, seat2);
        QFETCH(QStringList, sent);
        Game g;
        std::unique_ptr<RawPeer> peer;
        if (open)
            peer = server ? RawPeer::clientOf(g.program.network())
                          : RawPeer::serverOf(g.program.network());
        else
            QVERIFY(g.program.network().listen("0"));  // listening, with nobody to hear it
        g.setSeats(seat1, seat2);
        onNextModal([](QDialog* dialog) { dialog->accept(); });
        g.form.OptionsClick();
        if (!peer) {
            // Nobody to tell: nothing was sent, and nothing waits to be.
            QVERIFY(sent.isEmpty());
            QVERIFY(!g.program.network().isOpen());
            return;
        }
        QTRY_COMPARE(peer->messages(), sent);
        // Cancel sends nothing at all.
        peer->clear();
        onNextModal([](QDialog* dialog) { dialog->reject(); });
        g.form.OptionsClick();
        QTest::qWait(20);
        QVERIFY(peer->messages().isEmpty());
    }

    void newGameAtTheServerTellsTheClient()
    {
        Game g;
        auto peer = RawPeer::clientOf(g.program.network());
        g.newGame(11, Human, Network);
        // The start alone: the settings went to the client when they changed.
        QTRY_COMPARE(peer->messages(), QStringList{"@I"});
        QVERIFY(g.state.NetworkGame);
        // The peer's seat is not moved here.
        g.drag(2, 2, 3, 3);
        QCOMPARE(g.state.CurrentPlayer, 2);
        g.press(g.centre(10, 2));
        QVERIFY(!g.form.isDragging());
        QVERIFY(!cursorOverridden(g.form));
    }

    void personsMoveGoesToThePeer()
    {
        Game g;
        auto peer = RawPeer::clientOf(g.program.network());
        g.newGame(11, Human, Network);
        QTRY_COMPARE(peer->messages(), QStringList{"@I"});
        peer->clear();
        g.drag(2, 2, 4, 3);
        QTRY_COMPARE(peer->messages(), QStringList{"@M2,2,4,3"});
        QCOMPARE(g.state.Board(4, 3), 1);
        QCOMPARE(g.state.CurrentPlayer, 2);
        // A local game sends nothing.
        peer->clear();
        g.newGame(11, Human, Human);
        g.drag(2, 2, 3, 3);
        QTest::qWait(20);
        QVERIFY(peer->messages().isEmpty());
    }

    void onlyTheServerStartsANetworkGame()
    {
        Game g;
        auto peer = RawPeer::serverOf(g.program.network());
        QString text;
        QPoint place;
        onNextModal([&](QDialog* dialog) {
            text = dialog->findChild<QLabel*>("qt_msgbox_label")->text();
            place = dialog->pos();
            dialog->accept();
        });
        g.form.NewClick();
        QCOMPARE(text, QString("Only the Server can start a new game in a Network game."));
        const QRect frame = g.form.frameGeometry();
        QCOMPARE(place, QPoint(frame.left() + 50, frame.top() + g.form.clientSize().height() / 2));
        QVERIFY(!g.state.GameRunning);
    }

    // New and Exit (and the window's close box) ask before a game in progress is lost, and
    // only then.
    void abandoningAGameAsksFirst_data()
    {
        QTest::addColumn<QString>("command");    // New, Exit, or close box
        QTest::addColumn<QString>("situation");  // what runs when the command comes
        QTest::addColumn<bool>("yes");           // the answer, if asked
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("goesOn");  // the command is carried out
        const QString commands[] = {"New", "Exit", "close box"};
        for (const QString& command : commands) {
            const auto row = [&](const char* name, const char* situation, bool yes, bool asks,
                                 bool goesOn) {
                QTest::addRow("%s, %s", qPrintable(command), name)
                    << command << situation << yes << asks << goesOn;
            };
            row("no game yet", "none", false, false, true);
            row("game in progress, no", "running", false, true, false);
            row("game in progress, yes", "running", true, true, true);
            row("game over", "over", false, false, true);
            row("two computer seats", "computers", false, false, true);
            row("copy ended while asking", "ends", true, true, false);
        }
        QTest::newRow("New at a connected client") << "New"
                                                   << "client" << true << false << false;
    }
    void abandoningAGameAsksFirst()
    {
        QFETCH(QString, command);
        QFETCH(QString, situation);
        QFETCH(bool, yes);
        QFETCH(bool, asks);
        QFETCH(bool, goesOn);
        Program other;  // keeps the process going when the copy under test ends
        Game g;
        if (situation != "none") {
            g.newGame(6);
            g.drag(2, 2, 3, 3);  // a clone: the game has a move to lose
            QCOMPARE(g.state.TurnCount, 2);
            QVERIFY(g.state.GameRunning);
        }
        if (situation == "over")
            g.state.GameRunning = false;
        if (situation == "computers")
            g.state.PlayerKind1 = g.state.PlayerKind2 = Computer;
        std::unique_ptr<RawPeer> server;
        if (situation == "client")
            server = RawPeer::serverOf(g.program.network());
        const QStringList before = boardRows(g.state);
        const int turns = g.state.TurnCount;

        ModalWatcher boxes;
        boxes.onOpen = [&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box || box->text() != "Abandon the game in progress?")
                return;
            QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()),
                     box->button(QMessageBox::No));
            if (situation == "ends")
                g.program.end();  // the peer's version check, say
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        };
        if (command == "New")
            g.form.NewClick();
        else if (command == "Exit")
            g.form.mnuExitClick();
        else {
            // As the window system asks the window to close.
            QCloseEvent close;
            QCoreApplication::sendEvent(g.form.windowHandle(), &close);
        }

        QCOMPARE(boxes.seen().contains("Abandon the game in progress?"), asks);
        if (situation == "client")
            QCOMPARE(boxes.seen(),
                     QStringList{"Only the Server can start a new game in a Network game."});
        if (command == "New") {
            const bool newGame = g.state.TurnCount == 1 && boardRows(g.state) != before;
            QCOMPARE(newGame, goesOn);
            if (!goesOn && situation != "ends") {
                QCOMPARE(boardRows(g.state), before);
                QCOMPARE(g.state.TurnCount, turns);
            }
        } else {
            QCOMPARE(g.program.hasEnded(), goesOn || situation == "ends");
            QCOMPARE(g.form.isVisible(), !g.program.hasEnded());
        }
    }

    void helpForAnOptionsControl()
    {
        Game g;
        emit g.program.options().helpRequested(202);
        QVERIFY(g.program.help().isVisible());
        QVERIFY(g.program.help().currentPage().toString().contains("options-board"));
    }

    // F1 in a window opens the help book at that window's page; the help window stays usable
    // beside a modal one.
    void f1InAWindowOpensItsHelp_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("page");
        QTest::newRow("chat window") << "chat"
                                     << "chat.html";
        QTest::newRow("statistics window") << "statistics"
                                           << "statistics.html";
        QTest::newRow("About box") << "about"
                                   << "index.html";
    }
    void f1InAWindowOpensItsHelp()
    {
        QFETCH(QString, window);
        QFETCH(QString, page);
        Game g;
        HelpWindow& help = g.program.help();
        const auto pressF1 = [&](QWidget* target) {
            target->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), target);
            QTest::keyClick(target->focusWidget() ? target->focusWidget() : target, Qt::Key_F1);
            QTRY_VERIFY(help.isVisible());
            QCOMPARE(help.currentPage().fileName(), page);
        };
        if (window == "chat") {
            g.form.Chatwindow1Click();
            pressF1(&g.program.chat());
            return;
        }
        bool pressed = false;
        onNextModal([&](QDialog* dialog) {
            pressF1(dialog);
            QVERIFY(help.windowHandle());
            QCOMPARE(help.windowHandle()->transientParent(), dialog->windowHandle());
            pressed = true;
        });
        if (window == "about") {
            g.form.AboutClick();
        } else {
            g.setSeats(Computer, Computer);
            g.setBoardSize(6);
            g.form.NewClick();  // plays the whole game and shows its statistics
        }
        QTRY_VERIFY(pressed);
    }

    void twoProgramsInOneProcess()
    {
        Game first;
        Game second;
        first.newGame(6);
        second.newGame(11);
        first.drag(2, 2, 3, 3);
        QCOMPARE(first.state.CurrentPlayer, 2);
        QCOMPARE(second.state.CurrentPlayer, 1);
        QCOMPARE(second.state.BoardSize, 11);
        QCOMPARE(second.program.engine().CountPieces(), std::make_pair(12, 12));
    }

    void twoCopiesKeepTheirOwnCursor()
    {
        Game a;
        Game b;
        a.newGame(6);
        b.newGame(6);
        a.press(a.centre(2, 2));
        QCOMPARE(cursorShape(a.form), Qt::DragMoveCursor);
        QCOMPARE(a.form.cursor().shape(), Qt::DragMoveCursor);
        QVERIFY(!cursorOverridden(b.form));
        // A modal window of the other copy shows the default cursor there alone. (It may end
        // the drag here, as any window that takes the mouse does; it never changes its cursor.)
        bool consistent = false;
        onNextModal([&](QDialog* dialog) {
            consistent = cursorShape(b.form) == Qt::ArrowCursor &&
                         cursorOverridden(a.form) == a.form.isDragging() &&
                         (!a.form.isDragging() || a.form.cursor().shape() == Qt::DragMoveCursor);
            dialog->accept();
        });
        b.form.AboutClick();
        QVERIFY(consistent);
        QVERIFY(!cursorOverridden(b.form));
        QCOMPARE(cursorOverridden(a.form), a.form.isDragging());
        a.release(a.centre(3, 3));
        QVERIFY(!cursorOverridden(a.form));
        QCOMPARE(a.form.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(b.state.CurrentPlayer, 1);
    }

    void closingOneCopyLeavesTheOther()
    {
        Game a;
        Game b;
        a.program.chat().show();
        bool otherRan = false;
        QTimer::singleShot(0, &b.form, [&] {
            a.form.findChild<QAction*>("mnuExit")->trigger();
            // Anything the first copy's end asked of the event loop comes before this.
            QTimer::singleShot(0, &b.form, [&] {
                otherRan = b.form.isVisible() && !b.program.hasEnded();
                b.form.close();
            });
        });
        QTimer failsafe;
        failsafe.setSingleShot(true);
        QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failsafe.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(otherRan);
        QVERIFY(a.program.hasEnded());
        QVERIFY(!a.form.isVisible());
        QVERIFY(!a.program.chat().isVisible());
        QVERIFY(b.program.hasEnded());
    }

    void exitEndsTheEventLoop_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Exit command") << true;
        QTest::newRow("main window closed, chat window open") << false;
    }
    void exitEndsTheEventLoop()
    {
        QFETCH(bool, byMenu);
        Game g;
        g.form.findChild<QAction*>("Chatwindow1")->trigger();
        QTimer::singleShot(0, &g.form, [&g, byMenu] {
            if (byMenu)
                g.form.findChild<QAction*>("mnuExit")->trigger();
            else
                g.form.close();
        });
        QTimer failsafe;
        failsafe.setSingleShot(true);
        bool timedOut = false;
        QObject::connect(&failsafe, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        failsafe.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
