// Times the move list of a 60 x 60 game of the classic computer player against itself, put on
// the board of the real main window (offscreen) as a record's game: every step from its first
// move to its last, one Down key in the list each, the board's, the counts' and the list's
// repaint included; then the jumps of Home and End across the whole game. Last, what the list
// costs a game of two computer seats played in the window, which it follows move by move.

#include <QApplication>
#include <QListView>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "Median.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "record/GameRecord.h"
#include "stats/StatisticsWindow.h"
#include "ui/MainWindow.h"
#include "ui/MoveListDock.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::bench::median;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Size = 60;
constexpr double FrameSeconds = 0.016;
constexpr int Passes = 3;

// A whole game of the classic player against itself, as a record of two people.
GameRecord classicGame()
{
    auto state = std::make_unique<GameState>();
    RandomGenerator random;
    Engine engine(*state, random);
    HeadlessHost host(Size, 1);
    engine.setHost(host);
    engine.FormCreate();
    engine.NewClick(false);
    GameRecord record;
    record.boardSize = Size;
    record.names = {"One", "Two"};
    record.beginner = state->Moves.front().player;
    for (const PlayedMove& played : state->Moves)
        record.moves.push_back(played.move);
    return record;
}

// The time a key in the list takes, the repaints it causes included.
double timeKey(QListView& list, Qt::Key key)
{
    const auto start = Clock::now();
    QTest::keyClick(&list, key);
    QApplication::processEvents();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best time of a whole game of two computer seats played in the window, with the move list
// shown or hidden: the list follows every move as it is made.
double wholeGame(bool listShown)
{
    Program program;
    program.settings().setBoardSize(Size);
    program.settings().setSeatKind(1, Computer);
    program.settings().setSeatKind(2, Computer);
    program.form1().moveList()->setVisible(listShown);
    program.show();
    QApplication::processEvents();
    double best = 1e9;
    for (int game = 0; game < Passes; ++game) {
        const auto start = Clock::now();
        program.form1().NewClick();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        program.stats().accept();
        QApplication::processEvents();
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const GameRecord record = classicGame();
    Program program;
    program.show();
    MoveListDock& moveList = *program.form1().moveList();
    moveList.show();
    program.playRecord(record);
    QApplication::processEvents();
    program.stats().accept();  // the game has ended
    QApplication::processEvents();
    QListView& list = *moveList.listView();
    list.setFocus();
    const int moves = list.model()->rowCount();

    // Three passes, each step's best time kept, so that a busy moment of a shared machine
    // hurts no step; the slowest time of any pass is given as well.
    std::vector<double> best(static_cast<std::size_t>(moves - 1), 1e9);
    double slowestSeen = 0;
    double home = 0;
    for (int pass = 0; pass < Passes; ++pass) {
        home = timeKey(list, Qt::Key_Home);
        for (double& step : best) {
            const double seconds = timeKey(list, Qt::Key_Down);
            step = std::min(step, seconds);
            slowestSeen = std::max(slowestSeen, seconds);
        }
    }
    QTest::keyClick(&list, Qt::Key_Home);
    const double end = timeKey(list, Qt::Key_End);
    const double slowest = *std::max_element(best.begin(), best.end());
    const auto late =
        std::count_if(best.begin(), best.end(), [](double s) { return s >= FrameSeconds; });
    std::printf(
        "60 x 60 game of %d moves, %zu steps from the first move to the last, best of "
        "%d passes:\n",
        moves, best.size(), Passes);
    std::printf(
        "one step: median %.2f ms, max %.2f ms, %td of them 16 ms or more (goal: every "
        "step under 16 ms); slowest of any pass %.2f ms\n",
        median(best) * 1e3, slowest * 1e3, late, slowestSeen * 1e3);
    std::printf("Home from the last move %.2f ms, End from the first move %.2f ms\n", home * 1e3,
                end * 1e3);
    std::printf(
        "a whole 60 x 60 game of two computer seats in the window: %.1f ms with the move "
        "list hidden, %.1f ms with it shown\n",
        wholeGame(false) * 1e3, wholeGame(true) * 1e3);
    return moves == static_cast<int>(record.moves.size()) && !moveList.isReviewing() ? 0 : 1;
}
