// Times the move list of a 60 x 60 game of the classic computer player against itself, put on
// the board of the real main window (offscreen) as a record's game: every step from its first
// move to its last, one Down key in the list each, the board's, the counts' and the list's
// repaint included; then the jumps of Home and End across the whole game.

#include <QApplication>
#include <QListView>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "record/GameRecord.h"
#include "stats/StatisticsWindow.h"
#include "ui/MainWindow.h"
#include "ui/MoveListDock.h"
#include "ui/Program.h"

using namespace blotix;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Size = 60;
constexpr double FrameSeconds = 0.016;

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

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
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

    const double home = timeKey(list, Qt::Key_Home);
    std::vector<double> steps;
    while (list.currentIndex().row() < moves - 1)
        steps.push_back(timeKey(list, Qt::Key_Down));
    const double back = timeKey(list, Qt::Key_Home);
    const double end = timeKey(list, Qt::Key_End);
    const double slowest = *std::max_element(steps.begin(), steps.end());
    const auto late =
        std::count_if(steps.begin(), steps.end(), [](double s) { return s >= FrameSeconds; });
    std::printf("60 x 60 game of %d moves, %zu steps from the first move to the last:\n", moves,
                steps.size());
    std::printf(
        "one step: median %.2f ms, max %.2f ms, %td of them 16 ms or more (goal: every "
        "step under 16 ms)\n",
        median(steps) * 1e3, slowest * 1e3, late);
    std::printf(
        "Home from the last move %.2f ms (%.2f ms after the steps), End from the first "
        "move %.2f ms\n",
        home * 1e3, back * 1e3, end * 1e3);
    return moves == static_cast<int>(record.moves.size()) && !moveList.isReviewing() ? 0 : 1;
}
