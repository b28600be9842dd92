#pragma once

#include <QCoreApplication>
#include <QString>

#include "record/GameRecord.h"

class QWidget;

namespace blotix {

class GameSettings;

// Game records as the person meets them: the file dialogs, the record of the game on the
// board, and what goes wrong with a file, in the person's language.
class GameFiles {
    Q_DECLARE_TR_FUNCTIONS(GameFiles)

public:
    // The record of the game in state: the seats it was started with, the names the settings
    // show for them, the level set now and today's date.
    static GameRecord recordOf(const GameState& state, const GameSettings& settings);
    // Whether the game in state is kept for the next start when the program ends: a local game
    // in progress, and the settings want it.
    static bool isKeptAtTheEnd(const GameState& state, const GameSettings& settings);
    // Writes record to path whole, or leaves any file there as it was. The reason when it
    // could not; empty on success.
    static QString write(const QString& path, const GameRecord& record);

    // "Line 12: There is no piece on C3." (without the line for the file as a whole).
    static QString errorText(const RecordError& error);
    // The record file the person chooses to save to or to open; empty when cancelled.
    static QString askSavePath(QWidget* parent);
    static QString askOpenPath(QWidget* parent);

private:
    static QString problemText(RecordProblem problem);
};

}  // namespace blotix
