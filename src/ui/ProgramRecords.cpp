/*
 * Loads, saves and replays game records for Program, and keeps an unfinished local game from one
 * run to the next. openGame reads a file and hands its record to playRecord. playRecord writes the
 * record's setup into the settings, then replays its moves through the engine. Both refuse while
 * the network link is open. saveGame and keepUnfinishedGame write GameFiles::recordOf the current
 * state. restoreUnfinishedGame deletes the kept file when it cannot be read, holds an ended game
 * or fails to replay.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "net/NetworkLink.h"
#include "record/GameRecord.h"
#include "ui/GameFiles.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

namespace blotix {

namespace {

// The level of the record's Computer seats; the given one when it has none.
Level levelOfComputerSeats(const GameRecord& record, Level otherwise)
{
    // The first Computer seat decides the level; with seats Human and Computer, the second seat's
    // level is used.
    for (const SeatSetup& seat : record.seats)
        if (seat.kind == Computer)
            return seat.level;
    return otherwise;
}

}  // namespace

bool Program::playRecord(const GameRecord& record)
{
    if (network_->isOpen())
        return false;
    settings_.setBoardSize(record.boardSize);
    for (int seat = 1; seat <= 2; ++seat) {
        const SeatSetup& setup = record.seats[static_cast<std::size_t>(seat - 1)];
        // Any kind other than Computer, Network included, becomes Human here.
        settings_.setSeatKind(seat, setup.kind == Computer ? Computer : Human);
        settings_.setName(seat,
                          QString::fromStdString(record.names[static_cast<std::size_t>(seat - 1)]));
    }
    settings_.setLevel(levelOfComputerSeats(record, settings_.level()));
    settings_.setBeginner(record.beginner);
    // The settings are already changed when the replay runs, so the form shows the record's
    // options whether or not ReplayGame succeeds.
    const bool played = engine_.ReplayGame(record.moves);
    form1_->showChangedOptions();
    form1_->updateCommands();
    return played;
}

bool Program::saveGame(const QString& path)
{
    // An empty reason means the file was written.
    const QString reason = GameFiles::write(path, GameFiles::recordOf(state_, settings_));
    if (reason.isEmpty())
        return true;
    form1_->showMessage(GameFiles::tr("The game could not be saved to %1:\n%2").arg(path, reason),
                        true);
    return false;
}

bool Program::openGame(const QString& path)
{
    if (refuseOpeningWhileConnected())
        return false;
    // encodeName gives the path in the local file-system encoding that the std::string reader
    // takes.
    const RecordReading reading = readRecordFile(QFile::encodeName(path).toStdString());
    if (reading.error) {
        form1_->showMessage(GameFiles::tr("The game %1 cannot be opened.\n%2")
                                .arg(path, GameFiles::errorText(*reading.error)),
                            true);
        return false;
    }
    return playRecord(reading.record);
}

bool Program::refuseOpeningWhileConnected()
{
    if (!network_->isOpen())
        return false;
    form1_->showMessage(GameFiles::tr("A game cannot be opened while connected."), true);
    return true;
}

QString Program::unfinishedGameFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/unfinished.blotix");
}

void Program::restoreUnfinishedGame()
{
    const QString file = unfinishedGameFile();
    if (!settings_.restoreUnfinished() || !QFile::exists(file))
        return;
    const RecordReading reading = readRecordFile(QFile::encodeName(file).toStdString());
    // The error is tested first, so reading.game is used only for a record that was read.
    if (reading.error || !reading.game->state().GameRunning || !playRecord(reading.record))
        QFile::remove(file);
}

void Program::keepUnfinishedGame()
{
    const QString file = unfinishedGameFile();
    // A game that is not to be kept also removes any earlier file, so no stale game comes back at
    // the next start.
    if (!GameFiles::isKeptAtTheEnd(state_, settings_)) {
        QFile::remove(file);
        return;
    }
    // The data folder may not exist yet at the first end.
    QDir().mkpath(QFileInfo(file).path());
    GameFiles::write(file, GameFiles::recordOf(state_, settings_));
}

void Program::askToSaveGame()
{
    if (const QString path = GameFiles::askSavePath(form1_.get()); !path.isEmpty())
        saveGame(path);
}

void Program::askToOpenGame()
{
    // Refused before the file dialog, so the person is not asked for a file that could not be
    // opened.
    if (refuseOpeningWhileConnected())
        return;
    if (const QString path = GameFiles::askOpenPath(form1_.get()); !path.isEmpty())
        openGame(path);
}

}  // namespace blotix
