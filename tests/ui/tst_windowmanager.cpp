// The program's windows under a window manager (openbox, on a private X server): how they stand
// over one another and what sizes the main window takes, as a person sees them. Runs under
// desktop-session.sh --window-manager.

#include <QtTest>

#include "RunningProgram.h"

using namespace blotix;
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
        // Game > Chatwindow, from the keyboard.
        QVERIFY(program.keys({"alt+g", "Down", "Down", "Return"}));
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
};

QTEST_GUILESS_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
