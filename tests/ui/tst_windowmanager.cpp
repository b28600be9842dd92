// The program's windows under a window manager (openbox, on a private X server): how they stand
// over one another and what sizes the main window takes, as a person sees them. Runs under
// desktop-session.sh --window-manager.

#include <QtTest>

#include "../support/Widgets.h"
#include "RunningProgram.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::test::control;
using blotix::test::onNextModal;
using blotix::testing::run;
using blotix::testing::RunningProgram;

namespace {

// The windows the window manager manages, from the bottom of the stack to its top.
QStringList stackingOrder()
{
    const QString line =
        run(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"}).section(u'#', 1);
    QStringList windows;
    for (const QString& id : line.split(u',', Qt::SkipEmptyParts))
        windows << QString::number(id.trimmed().toULongLong(nullptr, 16));
    return windows;
}

bool isModal(const QString& window)
{
    return run(QStringLiteral("xprop"), {"-id", window, "_NET_WM_STATE"})
        .contains(QLatin1String("_NET_WM_STATE_MODAL"));
}

// The modal windows of the program shown now.
QStringList modalWindows(const RunningProgram& program)
{
    QStringList modal;
    for (const QString& window : program.windows(QStringLiteral(".")))
        if (isModal(window))
            modal << window;
    return modal;
}

// Whether every window of upper stands above window in the stack.
bool allAbove(const QStringList& upper, const QString& window)
{
    const QStringList stack = stackingOrder();
    const qsizetype at = stack.indexOf(window);
    if (at < 0 || upper.isEmpty())
        return false;
    for (const QString& other : upper)
        if (stack.indexOf(other) <= at)
            return false;
    return true;
}

// Runs the accessibility action of a showing object of the program, as a screen reader would.
bool atspiAction(const RunningProgram& program, const QString& role, const QString& name)
{
    return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral(BLOTIX_TEST_DIR "/atspi_action.py"),
                              QString::number(program.pid()), role, name}) == 0;
}

// The size of a window as the X server has it now.
QSize serverSize(const QWidget& window)
{
    const QString info = run(QStringLiteral("xwininfo"), {"-id", QString::number(window.winId())});
    const auto field = [&](const char* name) {
        const qsizetype at = info.indexOf(QLatin1String(name));
        return at < 0 ? -1
                      : info.mid(at).section(u':', 1, 1).section(u'\n', 0, 0).trimmed().toInt();
    };
    return QSize(field("Width:"), field("Height:"));
}

// Lets the window manager answer whatever the program asked of it.
void settle(const QWidget& window)
{
    QTest::qWait(300);
    QTRY_COMPARE(serverSize(window), window.size());
}

// A running copy in this process, its main window shown and placed by the window manager.
struct Copy {
    Program program;
    MainWindow& form = program.form1();
    BoardGrid& grid = *form.grid();

    Copy()
    {
        program.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("main window not exposed");
        settle(form);
    }
    void newGame(int size)
    {
        program.state().GameRunning = false;  // nothing to abandon
        program.options().findChild<UpDown*>("BoardsArrow")->setPosition(size);
        form.NewClick();
    }
    void optionsOk()
    {
        onNextModal([](QDialog* dialog) { dialog->accept(); });
        form.OptionsClick();
    }
};

}  // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    // The chat window stays above the others, but never above a modal window of the program or
    // a message box: neither opens underneath it.
    void chatWindowNeverHidesAModalWindow()
    {
        RunningProgram program({{"Network/Host", "127.0.0.1"}, {"Network/Port", "ab99"}});
        const QString main = program.mainWindow();
        QVERIFY(!main.isEmpty());
        // Game > Chatwindow, from the keyboard: Save Game is off before the first game.
        QVERIFY(program.keys({"alt+g", "Down", "Down", "Down", "Return"}));
        const QString chat = program.window(QStringLiteral("^Chat Window$"));
        QVERIFY(!chat.isEmpty());
        QTRY_VERIFY(allAbove({chat}, main));

        QVERIFY(program.keys({"ctrl+o"}));
        const QString options = program.window(QStringLiteral("^Options$"));
        QVERIFY(!options.isEmpty());
        QTRY_VERIFY(allAbove(modalWindows(program), chat));

        // Connect with a port that is no number: the error box opens over the dialog.
        QVERIFY(atspiAction(program, QStringLiteral("page tab"), QStringLiteral("Networking")));
        QVERIFY(atspiAction(program, QStringLiteral("push button"), QStringLiteral("Connect")));
        QTRY_COMPARE(modalWindows(program).size(), 2);
        QTRY_VERIFY(allAbove(modalWindows(program), chat));
        QTest::qWait(300);  // and stays there
        QVERIFY(allAbove(modalWindows(program), chat));

        // Once both have closed, the chat window is back above the main window.
        QVERIFY(RunningProgram::typed({"Return"}));
        QTRY_COMPARE(modalWindows(program).size(), 1);
        QVERIFY(RunningProgram::typed({"Escape"}));
        QTRY_VERIFY(modalWindows(program).isEmpty());
        QVERIFY(program.keys({"ctrl+n"}));  // the main window, active, stays below
        QTest::qWait(300);
        QVERIFY(allAbove({chat}, main));
    }

    // New and OK in the options, for any board, leave the main window as large as it was.
    void mainWindowKeepsItsSize()
    {
        Copy c;
        const QSize start = c.form.size();
        QCOMPARE(c.form.clientSize(), QSize(425, 442));
        for (const int size : {11, 20, 6, 11, 7, 11, 11}) {
            c.newGame(size);
            settle(c.form);
            QCOMPARE(c.form.size(), start);
            c.optionsOk();
            settle(c.form);
            QCOMPARE(c.form.size(), start);
        }
        QCOMPARE(c.grid.cellSize(), (442 - c.form.statusBarHeight() - 2 - 11 -
                                     c.grid.frameExtent()) / 11);
    }

    // Maximised or full screen, the board takes the largest cells that fit and stands in the
    // middle; back to normal, the window has its earlier size again.
    void largestBoardWhenMaximised_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void largestBoardWhenMaximised()
    {
        QFETCH(Qt::WindowState, state);
        Copy c;
        c.newGame(11);
        settle(c.form);
        const QSize normal = c.form.size();
        const auto boardFills = [&c] {
            const QSize area = c.form.centralWidget()->size();
            const int room = area.height() - c.form.statusBarHeight();
            const int n = c.grid.colCount();
            const int frame = c.grid.frameExtent();
            const int cell =
                std::min((room - 2 - n - frame) / n, (area.width() - 2 - n - frame) / n);
            const QRect grid = c.grid.geometry();
            QCOMPARE(c.grid.cellSize(), cell);
            QVERIFY(std::abs(grid.left() - (area.width() - 1 - grid.right())) <= 1);
            QVERIFY(std::abs(grid.top() - (room - 1 - grid.bottom())) <= 1);
            QCOMPARE(c.form.statusPanels()->geometry(),
                     QRect(0, room, area.width(), c.form.statusBarHeight()));
        };

        c.form.setWindowState(state);
        QTRY_VERIFY(c.form.height() > normal.height() + 200);
        settle(c.form);
        boardFills();
        QVERIFY(c.grid.cellSize() > 37);
        // A new game on another board, and OK, keep the window as the window system has it.
        const QSize large = c.form.size();
        c.newGame(20);
        c.optionsOk();
        settle(c.form);
        QCOMPARE(c.form.size(), large);
        QVERIFY(c.form.windowState() & state);
        boardFills();

        c.form.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(c.form.size(), normal);
        settle(c.form);
        QCOMPARE(c.form.size(), normal);
        QCOMPARE(c.grid.pos(), QPoint(1, 2));
        // The 20 x 20 board in the window of before.
        QCOMPARE(c.grid.cellSize(), (442 - c.form.statusBarHeight() - 2 - 20 -
                                     c.grid.frameExtent()) / 20);
    }
};

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
