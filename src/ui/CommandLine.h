#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QTranslator;

namespace blotix {

// What the command line asks of a start of the program. Read before any window exists, so that
// --help, --version and a bad value end the program at once, with or without a display.
struct CommandLine {
    // The program is to start; otherwise it ends at once with exitStatus, after output has
    // been printed (to standard error when it reports a fault).
    bool run = true;
    int exitStatus = 0;
    QString output;

    std::optional<int> boardSize;   // --size N, 6..60
    std::optional<QString> name;    // --name NAME: the person at this computer
    std::optional<QString> listen;  // --listen [PORT]: start as server; empty: the port set
    std::optional<QString> host;    // --connect HOST[:PORT]: start as client
    std::optional<QString> port;    // the port given with --connect
    std::optional<QString> recordFile;  // FILE: a game record to open at the start

    // Reads arguments (the program's name first). Messages are translated by translator when
    // one is given.
    static CommandLine parse(const QStringList& arguments, const QTranslator* translator = nullptr);
};

}  // namespace blotix
