// Where the program's windows open under a window manager (openbox, on a private X server),
// measured by the frames the window manager draws: every window wholly on the screen's work
// area, the chat window beside the main window where there is room. Runs under
// desktop-session.sh --window-manager, at several screen sizes and scale factors.

#include <QtTest>

#include "RunningProgram.h"

using blotix::testing::run;
using blotix::testing::RunningProgram;

namespace {

// The numbers of an X property of window ("-root" for the root window).
QList<int> cardinals(const QString& window, const char* property)
{
    QStringList where =
        window == QLatin1String("-root") ? QStringList{"-root"} : QStringList{"-id", window};
    const QString line = run(QStringLiteral("xprop"), where << QString::fromLatin1(property));
    QList<int> numbers;
    for (const QString& part : line.section(u'=', 1).split(u',', Qt::SkipEmptyParts))
        numbers << part.trimmed().toInt();
    return numbers;
}

// The area windows may take: the screen less the desktop's panels.
QRect workArea()
{
    const QList<int> area = cardinals(QStringLiteral("-root"), "_NET_WORKAREA");
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

// A window with the frame the window manager has drawn around it, in the X server's pixels.
QRect outerRect(const QString& window)
{
    const QString info = run(QStringLiteral("xwininfo"), {"-id", window});
    const auto field = [&](const char* name) {
        const qsizetype at = info.indexOf(QLatin1String(name));
        return at < 0 ? -1
                      : info.mid(at).section(u':', 1, 1).section(u'\n', 0, 0).trimmed().toInt();
    };
    const QRect inner(field("Absolute upper-left X:"), field("Absolute upper-left Y:"),
                      field("Width:"), field("Height:"));
    const QList<int> frame = cardinals(window, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    if (frame.size() != 4)
        return {};
    return inner.adjusted(-frame[0], -frame[2], frame[1], frame[3]);
}

// The frame of a window once the window manager has framed it and it has stood still for
// three looks in a row: a program slowed down (a sanitizer, a loaded machine) may still be
// fitting it after the first quiet look.
QRect settledOuterRect(const QString& window)
{
    QRect now = outerRect(window);
    int still = 0;
    for (int i = 0; i < 60 && (now.isEmpty() || still < 3); ++i) {
        QTest::qWait(200);
        const QRect next = outerRect(window);
        still = (!next.isEmpty() && next == now) ? still + 1 : 0;
        now = next;
    }
    return now;
}

int area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : rect.width() * rect.height();
}

// How much of main a window of size covers, standing in room against room's left or right edge,
// level with main's top as far as room lets it: the most a window placed with care covers.
int coveredAtTheEdges(const QRect& main, QSize size, const QRect& room)
{
    const int top = std::clamp(main.top(), room.top(), room.bottom() + 1 - size.height());
    const QRect left(QPoint(room.left(), top), size);
    const QRect right(QPoint(room.right() + 1 - size.width(), top), size);
    return std::min(area(left & main), area(right & main));
}

bool isModal(const QString& window)
{
    return run(QStringLiteral("xprop"), {"-id", window, "_NET_WM_STATE"})
        .contains(QLatin1String("_NET_WM_STATE_MODAL"));
}

// A modal window of the program shown over the modal window under; empty if none is.
QString modalWindowOver(const RunningProgram& program, const QString& under)
{
    for (const QString& window : program.windows(QStringLiteral(".")))
        if (window != under && isModal(window))
            return window;
    return {};
}

// Runs the accessibility action of a showing object of the program, as a screen reader would.
bool atspiAction(const RunningProgram& program, const QString& role, const QString& name,
                 const QString& action = {})
{
    QStringList arguments = {QStringLiteral(BLOTIX_TEST_DIR "/atspi_action.py"),
                             QString::number(program.pid()), role, name};
    if (!action.isEmpty())
        arguments << action;
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), arguments) == 0;
}

// A program whose two seats the computer plays, on a small board: New plays a game to its end.
const QList<QPair<QString, QString>> ComputerGame = {{"Players/Kind1", "1"},
                                                     {"Players/Kind2", "1"},
                                                     {"Board/Size", "6"},
                                                     {"Network/Host", "127.0.0.1"}};

}  // namespace

class TestWindowPlaces : public QObject {
    Q_OBJECT

private slots:
    // The chat window opens beside the main window where the screen has room for it, and
    // otherwise covers no more of it than it must; always wholly on the screen.
    void chatWindowOpensBesideTheMainWindow()
    {
        RunningProgram program;
        const QString main = program.mainWindow();
        QVERIFY(!main.isEmpty());
        const QRect mainRect = settledOuterRect(main);
        // Game > Chatwindow: Save Game is off before the first game.
        QVERIFY(program.keys({"alt+g", "Down", "Down", "Down", "Return"}));
        const QString chat = program.window(QStringLiteral("^Chat Window$"));
        QVERIFY(!chat.isEmpty());
        const QRect chatRect = settledOuterRect(chat);
        const QRect room = workArea();
        QVERIFY2(room.contains(chatRect), qPrintable(QStringLiteral("chat %1,%2 %3x%4")
                                                         .arg(chatRect.x())
                                                         .arg(chatRect.y())
                                                         .arg(chatRect.width())
                                                         .arg(chatRect.height())));
        const QSize size = chatRect.size();
        const bool roomBeside = mainRect.left() - room.left() >= size.width() ||
                                room.right() - mainRect.right() >= size.width() ||
                                mainRect.top() - room.top() >= size.height() ||
                                room.bottom() - mainRect.bottom() >= size.height();
        if (roomBeside)
            QVERIFY(!chatRect.intersects(mainRect));
        else  // give or take a strip of a few pixels: the program sees whole logical pixels
            QVERIFY(area(chatRect & mainRect) <= coveredAtTheEdges(mainRect, size, room) +
                                                     4 * std::max(size.width(), size.height()));
    }

    // Every window of the program opens wholly on the screen: the main window, the help window
    // from F1, the options dialog and the message box it places itself, the About box and the
    // statistics at a game's end.
    void everyWindowOpensOnTheScreen()
    {
        RunningProgram program(ComputerGame);
        const QRect room = workArea();
        QVERIFY(!room.isEmpty());
        const auto onScreen = [&room](const QString& window) {
            const QRect outer = settledOuterRect(window);
            if (!room.contains(outer))
                qWarning("%d,%d %dx%d", outer.x(), outer.y(), outer.width(), outer.height());
            return !outer.isEmpty() && room.contains(outer);
        };
        const QString main = program.mainWindow();
        QVERIFY(!main.isEmpty());
        QVERIFY(onScreen(main));

        QVERIFY(program.keys({"F1"}));
        const QString help = program.window(QStringLiteral("^Blotix Help$"));
        QVERIFY(!help.isEmpty());
        QVERIFY(onScreen(help));
        QVERIFY(RunningProgram::typed({"Escape"}));
        QTRY_VERIFY(program.windows(QStringLiteral("^Blotix Help$")).isEmpty());

        QVERIFY(program.keys({"ctrl+o"}));
        const QString options = program.window(QStringLiteral("^Options$"));
        QVERIFY(!options.isEmpty());
        QVERIFY(onScreen(options));
        // Connect with an empty port: the options dialog places its message box itself.
        QVERIFY(atspiAction(program, QStringLiteral("page tab"), QStringLiteral("Networking")));
        QVERIFY(atspiAction(program, QStringLiteral("text"), QStringLiteral("Port"),
                            QStringLiteral("SetFocus")));
        QVERIFY(RunningProgram::typed({"ctrl+a", "BackSpace"}));
        QVERIFY(atspiAction(program, QStringLiteral("push button"), QStringLiteral("Connect")));
        QString box;
        QTRY_VERIFY(!(box = modalWindowOver(program, options)).isEmpty());
        QVERIFY(onScreen(box));
        QVERIFY(RunningProgram::typed({"Return"}));
        QVERIFY(RunningProgram::typed({"Escape"}));
        QTRY_VERIFY(program.windows(QStringLiteral("^Options$")).isEmpty());

        QVERIFY(program.keys({"alt+h", "a"}));  // Help > About
        const QString about = program.window(QStringLiteral("^About Blotix$"));
        QVERIFY(!about.isEmpty());
        QVERIFY(onScreen(about));
        QVERIFY(RunningProgram::typed({"Return"}));
        QTRY_VERIFY(program.windows(QStringLiteral("^About Blotix$")).isEmpty());

        QVERIFY(program.keys({"ctrl+n"}));  // the computer plays both seats to the end
        const QString statistics = program.window(QStringLiteral("wins!$|^A Draw$"));
        QVERIFY(!statistics.isEmpty());
        QVERIFY(onScreen(statistics));
    }
};

QTEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
