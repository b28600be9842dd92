/*
 * Builds the record of the game on the board, decides whether that game is kept when the program
 * ends, writes a record to disk and turns record errors into sentences in the person's language.
 * recordOf takes the names and level from the settings and the seats and moves from the state.
 * write goes through QSaveFile, so the file is replaced whole or not at all. The two path
 * questions share one non-native file dialog that differs only in mode, title and object name.
 */
#include "ui/GameFiles.h"

#include <QDate>
#include <QFileDialog>
#include <QSaveFile>

#include "settings/GameSettings.h"

namespace blotix {

namespace {

// Given to the dialogs as the default suffix, so a name typed without it gets ".blotix" added.
const QString RecordSuffix = QStringLiteral("blotix");

// The player who made the game's first move: the player to move while there is none.
int beginnerOf(const GameState& state)
{
    // Without moves the player to move is taken, and any value other than 2 counts as player 1.
    if (!state.Moves.empty())
        return state.Moves.front().player;
    return state.CurrentPlayer == 2 ? 2 : 1;
}

}  // namespace

GameRecord GameFiles::recordOf(const GameState& state, const GameSettings& settings)
{
    GameRecord record;
    record.boardSize = state.BoardSize;
    // Seats are numbered 1 and 2, the record's arrays 0 and 1. Both seats get settings.level(),
    // whether or not either is a computer.
    for (int seat = 1; seat <= 2; ++seat) {
        const auto index = static_cast<std::size_t>(seat - 1);
        record.names[index] = settings.playerName(seat).toStdString();
        record.seats[index] = {
            static_cast<PlayerKind>(state.seatKind(static_cast<std::uint8_t>(seat))),
            settings.level()};
    }
    record.beginner = beginnerOf(state);
    // Qt::ISODate gives the date in the year-month-day form.
    record.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    record.moves.reserve(state.Moves.size());
    // Only each move itself is stored, not its player; beginner records who made the first one.
    for (const PlayedMove& played : state.Moves)
        record.moves.push_back(played.move);
    return record;
}

bool GameFiles::isKeptAtTheEnd(const GameState& state, const GameSettings& settings)
{
    // A game counts as local only when neither the network flag nor either seat's kind names the
    // network.
    const bool local =
        !state.NetworkGame && state.PlayerKind1 != Network && state.PlayerKind2 != Network;
    return settings.restoreUnfinished() && state.GameRunning && local;
}

QString GameFiles::write(const QString& path, const GameRecord& record)
{
    QSaveFile file(path);
    const std::string text = writeRecord(record);
    // A failed open, a short write or a failed commit all return QSaveFile's error text. Without a
    // commit the temporary file is dropped, so a file already at path is left as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit())
        return file.errorString();
    return {};
}

QString GameFiles::errorText(const RecordError& error)
{
    QString text = problemText(error.problem);
    if (text.contains(QStringLiteral("%1")))
        text = text.arg(QString::fromStdString(error.detail));
    return error.line > 0 ? tr("Line %1: %2").arg(error.line).arg(text) : text;
}

QString GameFiles::problemText(RecordProblem problem)
{
    // A value that no case names falls out of the switch and gets an empty text.
    switch (problem) {
    case RecordProblem::CannotRead:
        return tr("The file cannot be read.");
    case RecordProblem::TooLarge:
        return tr("The file is too large for a game record (more than 1 MiB).");
    case RecordProblem::TooManyLines:
        return tr("The file has too many lines for a game record (more than 100000).");
    case RecordProblem::NotUtf8:
        return tr("The line is not UTF-8 text.");
    case RecordProblem::NotARecord:
        return tr("This is not a Blotix game record: it must begin with \"blotix record 1\".");
    case RecordProblem::NewerVersion:
        return tr("The record is of version %1, written by a newer Blotix.");
    case RecordProblem::UnknownField:
        return tr("\"%1\" is not a field of a game record.");
    case RecordProblem::BadValue:
        return tr("The value of \"%1\" is not valid.");
    case RecordProblem::SizeOutOfRange:
        return tr("The board size %1 is outside 6 to 60.");
    case RecordProblem::NoSize:
        return tr("The record gives no board size before its moves.");
    case RecordProblem::HeaderAfterMoves:
        return tr("The field \"%1\" comes after the moves.");
    case RecordProblem::NotAMove:
        return tr("\"%1\" is not a move such as B2-C3.");
    case RecordProblem::MoveNumber:
        return tr("The move is out of sequence: it should be move %1.");
    case RecordProblem::GameOver:
        return tr("The game is over before this move.");
    case RecordProblem::OffBoard:
        return tr("The cell %1 is not on the board.");
    case RecordProblem::OutOfTurn:
        return tr("The move is out of turn: the piece on %1 is the other player's.");
    case RecordProblem::NoPiece:
        return tr("There is no piece on %1.");
    case RecordProblem::TargetTaken:
        return tr("The cell %1 is not empty.");
    case RecordProblem::OutOfReach:
        return tr("The cell %1 is out of reach: a piece moves one or two cells.");
    }
    return {};
}

namespace {

QString askPath(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                const QString& filter)
{
    QFileDialog dialog(parent, caption);
    // The object name tells the save dialog from the open dialog.
    dialog.setObjectName(mode == QFileDialog::AcceptSave ? QStringLiteral("SaveGameDialog")
                                                         : QStringLiteral("OpenGameDialog"));
    // Qt's own dialog is used rather than the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Saving may name a file that does not exist yet; opening accepts only an existing one.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(RecordSuffix);
    // Cancelling and an empty selection both give an empty path, which callers read as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString GameFiles::askSavePath(QWidget* parent)
{
    return askPath(parent, QFileDialog::AcceptSave, tr("Save Game"), tr("Blotix games (*.blotix)"));
}

QString GameFiles::askOpenPath(QWidget* parent)
{
    return askPath(parent, QFileDialog::AcceptOpen, tr("Open Game"), tr("Blotix games (*.blotix)"));
}

}  // namespace blotix
