// Times opening a game record in the program: a 60 x 60 record of 4000 moves read from its
// file, replayed into the running copy's game with its history, and shown in the main window
// (offscreen), as Game > Open Game does. The record is the first 4000 moves of a computer game,
// with a person in seat 1 so that every point of the history is kept.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "Median.h"
#include "record/GameRecord.h"
#include "selfplay/SelfPlay.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::bench::median;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Size = 60;
constexpr std::size_t Moves = 4000;
constexpr int Runs = 15;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The record to open, written to folder; empty when the computer's game was too short.
QString writeLongRecord(const QTemporaryDir& folder)
{
    SelfPlayOptions options{.size = Size, .games = 1};
    options.recordFolder = folder.filePath(QStringLiteral("played")).toStdString();
    std::ostringstream ignored;
    runSelfPlay(options, ignored);
    RecordReading played = readRecordFile(options.recordFolder + "/game-0001.blotix");
    if (played.error || played.record.moves.size() < Moves)
        return {};
    GameRecord record = played.record;
    record.moves.resize(Moves);
    record.seats[0].kind = Human;
    const QString file = folder.filePath(QStringLiteral("long.blotix"));
    std::ofstream(file.toStdString(), std::ios::binary) << writeRecord(record);
    return file;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir folder;
    // The program's own files stay in the temporary folder.
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    const QString file = writeLongRecord(folder);
    if (file.isEmpty()) {
        std::fprintf(stderr, "the computer's game is shorter than %zu moves\n", Moves);
        return 1;
    }

    std::vector<double> reading;
    for (int run = 0; run < Runs; ++run) {
        const Clock::time_point start = Clock::now();
        const RecordReading read = readRecordFile(file.toStdString());
        reading.push_back(millisecondsSince(start));
        if (read.error)
            return 1;
    }

    Program program;
    program.show();
    QApplication::processEvents();
    std::vector<double> opening;
    for (int run = 0; run < Runs; ++run) {
        const Clock::time_point start = Clock::now();
        if (!program.openGame(file))
            return 1;
        QApplication::processEvents();  // the board and the counts on the screen
        opening.push_back(millisecondsSince(start));
    }
    std::printf(
        "60 x 60 record of %zu moves: read and replayed headless %.1f ms (median), opened "
        "in the window (read, replay with history, board shown) best %.1f ms, median "
        "%.1f ms; goal under 100 ms\n",
        Moves, median(reading), *std::min_element(opening.begin(), opening.end()), median(opening));
    return 0;
}
