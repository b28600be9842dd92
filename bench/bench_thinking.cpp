// The window while Strong thinks on the largest board: two Computer seats at Strong play a
// 60 x 60 game in the real main window (offscreen), move by move from the event loop, while a
// 2 ms timer runs; the longest gap between two of its ticks says how long the window could not
// answer. Measured once with the window left alone and once with it resized every 100 ms, which
// repaints the whole board. Then the time New takes while Strong thinks: stopping the search
// alone, and the whole command with the new game's first repaint.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "settings/GameSettings.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Size = 60;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Gaps {
    double longest = 0;
    double p99 = 0;
    int ticks = 0;
    int moves = 0;
};

// Lets the computer play `moves` moves while a 2 ms timer ticks, and the window is resized every
// 100 ms when resizing; the gaps between ticks.
Gaps watch(Program& program, int moves, bool resizing)
{
    GameState& state = program.state();
    MainWindow& form = program.form1();
    std::vector<double> gaps;
    Clock::time_point last = Clock::now();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        gaps.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    QTimer resizer;
    bool grow = true;
    QObject::connect(&resizer, &QTimer::timeout, [&] {
        form.resize(form.size() + (grow ? QSize(24, 24) : QSize(-24, -24)));
        grow = !grow;
    });
    const int start = state.TurnCount;
    last = Clock::now();
    ticker.start(2);
    if (resizing)
        resizer.start(100);
    while (state.GameRunning && state.TurnCount < start + moves)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    resizer.stop();
    Gaps result;
    result.ticks = static_cast<int>(gaps.size());
    result.moves = state.TurnCount - start;
    if (gaps.empty())
        return result;
    std::sort(gaps.begin(), gaps.end());
    result.longest = gaps.back();
    result.p99 = gaps[gaps.size() * 99 / 100];
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program program;
    program.options().findChild<UpDown*>(QStringLiteral("BoardsArrow"))->setPosition(Size);
    for (const char* seat : {"Player1", "Player2"})
        program.options().findChild<QComboBox*>(QLatin1String(seat))->setCurrentIndex(Computer);
    program.settings().setLevel(Level::Strong);
    program.show();
    QApplication::processEvents();
    MainWindow& form = program.form1();
    Engine& engine = program.engine();

    form.NewClick();
    const Gaps idle = watch(program, 6, false);
    const Gaps resized = watch(program, 6, true);
    std::printf("60 x 60, Strong against Strong, a 2 ms timer while the computer thinks:\n");
    std::printf(
        "  window left alone: %d moves, %d ticks, longest gap %.1f ms, 99th percentile "
        "%.1f ms (goal: under 20 ms)\n",
        idle.moves, idle.ticks, idle.longest, idle.p99);
    std::printf(
        "  resized every 100 ms: %d moves, %d ticks, longest gap %.1f ms, 99th "
        "percentile %.1f ms (goal: under 20 ms)\n",
        resized.moves, resized.ticks, resized.longest, resized.p99);

    // New while Strong thinks, at different moments of its second.
    std::vector<double> stops, news;
    for (int round = 0; round < 10; ++round) {
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 100 + 80 * round)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!engine.IsThinking())
            continue;
        Clock::time_point start = Clock::now();
        engine.StopThinking();
        stops.push_back(msSince(start));
        engine.ResumeComputerTurn();
        QApplication::processEvents();
        start = Clock::now();
        form.NewClick();
        news.push_back(msSince(start));
    }
    std::sort(stops.begin(), stops.end());
    std::sort(news.begin(), news.end());
    if (stops.empty()) {
        std::printf("the computer never thought\n");
        return 1;
    }
    std::printf(
        "New while Strong thinks, %zu times: the search stops in median %.2f ms, at most "
        "%.2f ms (goal: under 50 ms); the whole command with the new board: median %.1f "
        "ms, at most %.1f ms\n",
        stops.size(), stops[stops.size() / 2], stops.back(), news[news.size() / 2], news.back());
    return idle.longest < 20 && stops.back() < 50 ? 0 : 1;
}
