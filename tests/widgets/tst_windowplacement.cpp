// Where windows are put: a window brought wholly into the screen's room, a window beside the
// main window, and a real window fitted on the (offscreen) screen.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include "widgets/WindowPlacement.h"

using namespace blotix;

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a room, a window's outer rectangle, and where fittedInto must put it: moved
    // the least to lie within the room, and cut to the room where it is larger. Off right and
    // bottom: 700 + 200 overshoots 800 by 100, so x becomes 600, and y likewise becomes 400.
    void fittedIntoTheRoom_data()
    {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 800, 600);
        QTest::newRow("inside stays")
            << screen << QRect(100, 100, 200, 200) << QRect(100, 100, 200, 200);
        QTest::newRow("off right and bottom")
            << screen << QRect(700, 500, 200, 200) << QRect(600, 400, 200, 200);
        QTest::newRow("off left and top")
            << screen << QRect(-50, -20, 200, 200) << QRect(0, 0, 200, 200);
        QTest::newRow("larger than the room") << screen << QRect(100, 100, 1000, 700) << screen;
        QTest::newRow("taller only")
            << screen << QRect(300, 50, 200, 900) << QRect(300, 0, 200, 600);
        // The room need not start at the origin: a window at 0,0 is brought to the room's
        // top-left, 1280,24, keeping its size.
        QTest::newRow("second screen with a panel")
            << QRect(1280, 24, 1024, 744) << QRect(0, 0, 100, 100) << QRect(1280, 24, 100, 100);
    }
    void fittedIntoTheRoom()
    {
        QFETCH(QRect, room);
        QFETCH(QRect, outer);
        QFETCH(QRect, expected);
        QCOMPARE(fittedInto(outer, room), expected);
    }

    void besideTheMainWindow_data()
    {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        // The expected places keep a gap of 8 pixels from the main window. Here its right edge
        // ends at 426 + 427 = 853 and the chat starts at 861.
        const QRect large(0, 0, 1280, 1024);
        const QSize chat(288, 296);
        QTest::newRow("right, level with its top")
            << large << QRect(426, 261, 427, 486) << chat << QRect(861, 261, 288, 296);
        QTest::newRow("left where the right has no room")
            << large << QRect(800, 100, 400, 500) << chat << QRect(504, 100, 288, 296);
        // The main window ends at 990, and 990 + 8 + 288 would pass 1280, so the chat is pushed
        // back to 1280 - 288 = 992, two pixels from it.
        QTest::newRow("right, close to it where the gap does not fit")
            << large << QRect(700, 100, 290, 500) << chat << QRect(992, 100, 288, 296);
        // Level with the main window's top would put the chat's bottom at 900 + 296 = 1196, so it
        // rises to 1024 - 296 = 728.
        QTest::newRow("level as far as the room lets it")
            << large << QRect(426, 900, 427, 100) << chat << QRect(861, 728, 288, 296);
        QTest::newRow("below where neither side has room")
            << large << QRect(100, 0, 1100, 400) << chat << QRect(100, 408, 288, 296);
        QTest::newRow("above where nothing else has room")
            << large << QRect(100, 600, 1100, 424) << chat << QRect(100, 296, 288, 296);
        // No side of the main window leaves 288 by 296 free (186 left and right, 5 above and
        // below). The chat goes flush against the room's right and bottom edges.
        QTest::newRow("covering the least where no side has room")
            << QRect(0, 0, 800, 500) << QRect(186, 5, 428, 490) << chat
            << QRect(512, 204, 288, 296);
        QTest::newRow("covering the least: against the far edge")
            << QRect(0, 0, 800, 500) << QRect(100, 5, 600, 300) << QSize(300, 300)
            << QRect(500, 200, 300, 300);
        // A window larger than the room in both directions is cut to the room itself.
        QTest::newRow("larger than the room") << QRect(0, 0, 800, 500) << QRect(186, 5, 428, 490)
                                              << QSize(900, 600) << QRect(0, 0, 800, 500);
        QTest::newRow("on a second screen")
            << QRect(1280, 0, 1024, 768) << QRect(1300, 100, 400, 400) << chat
            << QRect(1708, 100, 288, 296);
    }
    void besideTheMainWindow()
    {
        QFETCH(QRect, room);
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        QCOMPARE(besideOf(main, size, room), expected);
    }

    // A window shown partly off the screen comes onto it, shrunk where it is larger, never
    // below its minimum size.
    void windowFittedOnTheScreen_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        // The expected rectangles are built from the screen's available geometry, so the rows hold
        // at whatever size the screen has.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("on the screen")
            << QRect(10, 20, 300, 200) << QSize() << QRect(10, 20, 300, 200);
        QTest::newRow("partly off") << QRect(screen.right() - 100, -50, 300, 200) << QSize()
                                    << QRect(screen.right() + 1 - 300, 0, 300, 200);
        QTest::newRow("larger") << QRect(50, 50, screen.width() + 200, screen.height() + 100)
                                << QSize() << screen;
        // The minimum width, 100 beyond the screen, cannot shrink, so the window keeps it and only
        // moves to the left edge. Its height fits and stays.
        QTest::newRow("larger at its minimum")
            << QRect(50, 50, screen.width() + 200, 100) << QSize(screen.width() + 100, 0)
            << QRect(0, 50, screen.width() + 100, 100);
    }
    void windowFittedOnTheScreen()
    {
        QFETCH(QRect, geometry);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        QWidget window(nullptr, Qt::FramelessWindowHint);  // its geometry is its outer rectangle
        // QSize() is -1 by -1, so rows without a minimum set a minimum of 0 by 0.
        window.setMinimumSize(minimum.expandedTo(QSize(0, 0)));
        window.setGeometry(geometry);
        window.show();
        // fitOnScreen runs only once the window is exposed, on the geometry it was shown with.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fitOnScreen(window);
        QCOMPARE(window.geometry(), expected);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
