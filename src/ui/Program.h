#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/GameState.h"
#include "engine/RandomGenerator.h"
#include "settings/GameSettings.h"
#include "sound/SoundBoard.h"
#include "sound/SoundOutput.h"
#include "sound/SoundPlaces.h"
#include "ui/ComputerSeat.h"
#include "ui/GameSounds.h"

namespace blotix {

class HelpWindow;
struct CommandLine;
struct GameRecord;
class NetworkLink;
class MainWindow;
class OptionsDialog;
class ChatWindow;
class StatisticsWindow;

// How a running copy meets its surroundings. The defaults suit a copy made by a test: the INI
// file beside the running executable, no remembered settings, the real sound output.
struct ProgramSetup {
    // The program file's full path, from which the sounds folder and the INI file follow;
    // empty: the running executable.
    QString programFile;
    // Read the remembered settings at start and write them on OK of the options dialog and on a
    // change of level, in the settings file of the per-user configuration folder; and keep a
    // local game in progress at the end for the next start (unfinishedGameFile()).
    bool rememberSettings = false;
    // Where sounds go; empty: the system's audio output.
    std::unique_ptr<SoundOutput> soundOutput;
};

// One running copy of Blotix: its game, its random generator, its settings and sounds, its
// link to the peer and its windows. The main window comes first, then the options dialog, the
// chat window and the statistics window; only the main window is shown. The program joins the
// parts: what the link reports goes to the windows that show it. Two programs can live in one
// process: closing the main window of one ends that one alone, and the event loop ends when
// no running program is left.
class Program {
public:
    static inline const QString Title = QStringLiteral("Blotix");

    explicit Program(ProgramSetup setup = {});
    ~Program();
    Program(const Program&) = delete;  // owns windows that point back at it
    Program& operator=(const Program&) = delete;

    GameState& state() { return state_; }
    Engine& engine() { return engine_; }
    RandomGenerator& random() { return random_; }
    GameSettings& settings() { return settings_; }
    SoundBoard& sounds() { return sounds_; }
    MainWindow& form1() { return *form1_; }
    OptionsDialog& options() { return *options_; }
    ChatWindow& chat() { return *chat_; }
    StatisticsWindow& stats() { return *stats_; }
    HelpWindow& help() { return *help_; }
    SoundOutput& soundOutput() { return *sound_; }
    const SoundPlaces& soundPlaces() const { return places_; }
    // The file the remembered settings live in.
    static QString settingsFile();
    // The record of the game in progress when the program last ended, in the person's data
    // folder.
    static QString unfinishedGameFile();
    // Writes the settings there, when this copy remembers them.
    void saveSettings() const;
    // The connection to the peer: its sockets, its handlers and what the peer sends.
    NetworkLink& network() { return *network_; }

    // The help book the help commands open.
    const QString& helpFile() const { return helpFile_; }
    void setHelpFile(const QString& name) { helpFile_ = name; }

    // Shows the main window, centred on the screen.
    void show();
    // Takes the board size and the name from the command line, opens the game record it names
    // (a record that cannot be read says so, and the program goes on), and listens or connects
    // as it says, through the Networking page as a person would. A name given to a client becomes
    // its person's once the server's settings have told which seat that is, and goes to the server.
    void applyCommandLine(const CommandLine& commandLine);
    // Puts a record's game on the board as the game, as if it had been played here: the
    // record's board size, seats, names, level and beginner become the options, and its moves
    // are made again (Engine::ReplayGame), so that a person can take them back. A Network seat
    // of the record is played here, as a Human seat. Refused while connected: false, and nothing
    // changes. @pre the record was read by readRecord: every move is legal
    bool playRecord(const GameRecord& record);
    // Continue from here: the game on the board goes on from the position after its first
    // count moves, the moves after them cut as a new move after Undo cuts Redo; its board,
    // seats, names, level and beginner stay. For a local game only: false, and nothing
    // changes, while connected, in a game with a Network seat, or for a count not between 1
    // and the game's moves.
    bool continueFrom(int count);
    // Writes the record of the game on the board, running or ended, to path; a message box
    // says so when it cannot. Whether it was written.
    bool saveGame(const QString& path);
    // Reads the record at path and puts its game on the board. A record that cannot be read
    // gives a message box with its line and reason, and the game on the board stays; so does
    // a connection, which opening is refused in. Whether the record's game is on the board.
    bool openGame(const QString& path);
    // Ends this copy: its windows close and its connection with them. When no other copy in
    // the process is still running, the event loop is told to end. Runs once; the main
    // window's close runs it.
    void end();
    bool hasEnded() const { return ended_; }

private:
    // Joins what the link reports to the windows that show it, and the main window's commands
    // to the windows they open.
    void connectParts();
    // The options dialog, modal; on OK the board follows it, and the peer learns what it must.
    void showOptions();
    // Save Game and Open Game: the file dialog, then saveGame or openGame.
    void askToSaveGame();
    void askToOpenGame();
    // Says that no game is opened while connected, when connected: true then.
    bool refuseOpeningWhileConnected();
    // Shows the chat window, or closes it when it is open.
    void toggleChatWindow();
    // The places of the main, chat and statistics windows, in the remembered settings.
    void restoreWindowPlaces();
    void saveWindowPlaces() const;
    // The record of the game on the board up to its first count moves, with its setup.
    GameRecord recordOfGame(int count) const;
    // Before the first game, the empty board has the board size of the settings.
    void showBoardSizeOfTheSettings();
    // At the start, the game kept at the last end is on the board again, when the settings
    // want it; a record that cannot be read is removed without a word.
    void restoreUnfinishedGame();
    // At the end, a local game in progress is kept for the next start, when the settings want
    // it; otherwise no game is kept.
    void keepUnfinishedGame();

    GameState state_;
    RandomGenerator random_;
    Engine engine_{state_, random_};
    ComputerSeat computerSeat_{engine_};
    GameSettings settings_;
    QString helpFile_;
    SoundPlaces places_;
    std::unique_ptr<SoundOutput> sound_;
    SoundBoard sounds_{places_, *sound_};
    GameSounds gameSounds_{state_, settings_, places_, *sound_};
    std::unique_ptr<MainWindow> form1_;
    OptionsDialog* options_ = nullptr;  // a child of the main window
    std::unique_ptr<ChatWindow> chat_;
    StatisticsWindow* stats_ = nullptr;  // a child of the main window
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<NetworkLink> network_;
    bool ended_ = false;
    bool rememberSettings_ = false;
};

}  // namespace blotix
