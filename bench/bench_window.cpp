// Times a 60 x 60 computer-against-computer game played in the real main window (offscreen,
// a repaint after every move) against the same game played headless by the self-play tool.

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "Program.h"
#include "SelfPlay.h"
#include "UpDown.h"
#include "p8form.h"
#include "p8options.h"

using namespace blotix;

namespace {

using Clock = std::chrono::steady_clock;

double headlessSeconds(std::string& record)
{
    std::ostringstream out;
    const auto start = Clock::now();
    runSelfPlay({.size = 60, .games = 1}, out);
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    record = out.str();
    return elapsed.count();
}

double windowSeconds(std::string& record)
{
    Program program;
    program.options().findChild<UpDown*>(QStringLiteral("BoardsArrow"))->setPosition(60);
    for (const char* seat : {"Player1", "Player2"})
        program.options().findChild<QComboBox*>(QLatin1String(seat))->setCurrentIndex(Computer);
    program.show();
    QApplication::processEvents();
    // The statistics window opens at the end of the game; close it as soon as it shows.
    QTimer closer;
    Clock::time_point shown;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = Clock::now();
            modal->close();
        }
    });
    closer.start(0);
    const auto start = Clock::now();
    program.form1().NewClick();
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    const auto [count1, count2] = program.engine().CountPieces();
    record = "game 1 size 60 begin 1\nend " + std::to_string(program.state().TurnCount) + " " +
             std::to_string(count1) + " " + std::to_string(count2) + "\n";
    return elapsed.count();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    double headless = 1e9;
    double window = 1e9;
    std::string headlessRecord;
    std::string windowRecord;
    // Alternate the two and keep the best of each, so that a busy moment hurts neither.
    for (int i = 0; i < 7; ++i) {
        headless = std::min(headless, headlessSeconds(headlessRecord));
        window = std::min(window, windowSeconds(windowRecord));
    }
    const bool same = headlessRecord == windowRecord;
    std::printf("60 x 60 game: headless %.1f ms, in the window %.1f ms, ratio %.2f, %s\n",
                headless * 1e3, window * 1e3, window / headless,
                same ? "same game" : "GAMES DIFFER");
    return same ? 0 : 1;
}
