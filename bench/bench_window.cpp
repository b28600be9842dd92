// Times 60 x 60 computer-against-computer games played in the real main window (offscreen, a
// repaint after every move) against the same games played headless with the same engine and a
// host that shows nothing. One running copy plays several games in a row, as a person would
// see them: the first game also fits the window to the large board. Then times what the window
// does for one move alone: the board's repaint and the counts' repaint.

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Median.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "ui/BoardGrid.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::bench::median;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Size = 60;
constexpr int Games = 4;

struct Played {
    std::vector<double> seconds;
    std::vector<std::pair<int, int>> results;  // final counts of each game
};

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Played playHeadless()
{
    Played played;
    auto state = std::make_unique<GameState>();
    RandomGenerator random;
    Engine engine(*state, random);
    HeadlessHost host(Size, 1);
    engine.setHost(host);
    engine.FormCreate();
    for (int g = 0; g < Games; ++g) {
        const auto start = Clock::now();
        engine.NewClick(false);
        played.seconds.push_back(since(start));
        played.results.push_back(engine.CountPieces());
    }
    return played;
}

// Shows the window for 60 x 60 games of two seats of kind, with the board as the games here
// are timed: the default look with its coordinates, moves shown at once unless a speed is
// given, no game sounds.
void showWindow(Program& program, PlayerKind kind, AnimationSpeed speed = AnimationSpeed::Off)
{
    Appearance appearance = program.settings().appearance();
    appearance.animation = speed;
    appearance.gameSounds = false;
    program.settings().setAppearance(appearance);
    program.options().findChild<UpDown*>(QStringLiteral("BoardsArrow"))->setPosition(Size);
    for (const char* seat : {"Player1", "Player2"})
        program.options().findChild<QComboBox*>(QLatin1String(seat))->setCurrentIndex(kind);
    program.show();
    QApplication::processEvents();
}

Played playInWindow(AnimationSpeed speed = AnimationSpeed::Off)
{
    Played played;
    Program program;
    showWindow(program, Computer, speed);
    // The statistics window opens at the end of every game; close it as soon as it shows.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(0);
    for (int g = 0; g < Games; ++g) {
        const auto start = Clock::now();
        program.form1().NewClick();
        played.seconds.push_back(since(start));
        played.results.push_back(program.engine().CountPieces());
    }
    return played;
}

// The time the window takes to put one move on screen (the board, then the counts, then a
// turn of the event loop), for every move of a 60 x 60 game between two seats that the
// computer plays move by move from here.
std::vector<double> repaintPerMove()
{
    Program program;
    showWindow(program, Human);
    MainWindow& form = program.form1();
    Engine& engine = program.engine();
    GameState& state = program.state();
    form.NewClick();
    QApplication::processEvents();
    std::vector<double> seconds;
    std::uint8_t player = state.CurrentPlayer;
    while (engine.CanMove(player)) {
        engine.ComputerMove(player);
        const auto [count1, count2] = engine.CountPieces();
        state.CurrentPlayer = player;
        const auto start = Clock::now();
        form.repaintBoard();
        form.showCounts(count1, count2, opponentOf(player));
        // A turn of the event loop, as between the moves of a person's game: whatever the
        // window put off until then is on screen too.
        QApplication::processEvents();
        seconds.push_back(since(start));
        player = opponentOf(player);
    }
    return seconds;
}

struct Motion {
    std::vector<double> untilDrawn;  // from a move entering the game to its final board drawn
    double longestGap = 0;           // between two turns of the event loop while moves move
};

// Moves shown in motion at a speed on a 60 x 60 board: each one enters the game through its
// one checked call, as a peer's move does, and the event loop runs until the board shows where
// it ended. A timer that fires at every turn of the loop measures the gaps between turns.
Motion moveInMotion(AnimationSpeed speed, int moves)
{
    Program program;
    showWindow(program, Human, speed);
    MainWindow& form = program.form1();
    Engine& engine = program.engine();
    form.NewClick();
    QApplication::processEvents();
    Motion motion;
    auto last = Clock::now();
    bool measuring = false;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (measuring)
            motion.longestGap =
                std::max(motion.longestGap, std::chrono::duration<double>(now - last).count());
        last = now;
    });
    turns.start(0);
    for (int k = 0; k < moves; ++k) {
        const std::uint8_t player = program.state().CurrentPlayer;
        const Move move = engine.chooseComputerMove(player);
        const auto start = Clock::now();
        last = start;
        measuring = true;
        engine.PlayMove(move, Human);
        while (form.grid()->isAnimating())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();  // the last frame's painting
        motion.untilDrawn.push_back(since(start));
        measuring = false;
    }
    return motion;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Alternate the two and keep the best time of each game, so that a busy moment hurts
    // neither.
    std::vector<double> headless(Games, 1e9), window(Games, 1e9);
    bool same = true;
    for (int run = 0; run < 5; ++run) {
        const Played h = playHeadless();
        const Played w = playInWindow();
        same = same && h.results == w.results;
        for (int g = 0; g < Games; ++g) {
            headless[g] = std::min(headless[g], h.seconds[g]);
            window[g] = std::min(window[g], w.seconds[g]);
        }
    }
    double laterHeadless = 0, laterWindow = 0;
    for (int g = 0; g < Games; ++g) {
        std::printf("60 x 60 game %d: headless %.1f ms, in the window %.1f ms, ratio %.2f\n", g + 1,
                    headless[g] * 1e3, window[g] * 1e3, window[g] / headless[g]);
        if (g > 0) {
            laterHeadless += headless[g];
            laterWindow += window[g];
        }
    }
    std::printf("games 2 to %d, the window already fitted: ratio %.2f, %s\n", Games,
                laterWindow / laterHeadless, same ? "same games" : "GAMES DIFFER");
    const double slowest = *std::max_element(window.begin(), window.end());
    std::printf("slowest whole game in the window: %.1f ms (goal: under 250 ms)\n", slowest * 1e3);
    double animated = 1e9;
    for (int run = 0; run < 3; ++run)
        for (const double seconds : playInWindow(AnimationSpeed::Normal).seconds)
            animated = std::min(animated, seconds);
    std::printf("best 60 x 60 game in the window with animation on (each move's motion ended by "
                "the next): %.1f ms\n",
                animated * 1e3);
    const std::vector<double> repaints = repaintPerMove();
    double total = 0;
    for (const double s : repaints)
        total += s;
    std::printf("one move on screen (board and counts), %zu moves: median %.1f us, all %.1f ms\n",
                repaints.size(), median(repaints) * 1e6, total * 1e3);
    for (const auto& [speed, name] : {std::pair{AnimationSpeed::Fast, "fast"},
                                      std::pair{AnimationSpeed::Normal, "normal"}}) {
        const Motion motion = moveInMotion(speed, 40);
        std::printf("animation %s, 60 x 60: a move to its final board drawn median %.1f ms, "
                    "longest event-loop gap while moving %.2f ms (goal: under 20 ms)\n",
                    name, median(motion.untilDrawn) * 1e3, motion.longestGap * 1e3);
    }
    return same ? 0 : 1;
}
