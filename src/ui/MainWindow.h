#pragma once

#include <QMainWindow>
#include <QPoint>
#include <memory>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/Search.h"
#include "net/NetworkHost.h"
#include "ui/CopyCursor.h"

class QAction;
class QActionGroup;
class QMenu;

namespace blotix {

class BackgroundSearch;
class BoardInput;
class BoardGrid;
class BoardStatusBar;
class Engine;
class GameSettings;
class MoveListDock;
class PeerLink;
struct GameState;

// The main window: the board grid, the status bar and the menu. It is the engine's host: the
// engine repaints, shows counts and statistics and reads the options through it. It is the
// network link's host too: the link's boxes stand over it and its status bar shows the
// connection. The person's seat on the board is a part of its own (BoardInput); the other
// windows are the program's, which answers the commands that ask for them.
//
// Sizes follow one rule: the cell size follows the height of the client area (the area below
// the menu), and the client width follows the cell size. Every change of the client size runs
// the rule at once, before the code that made the change goes on. A new board keeps the
// window's size: its cells follow the window, so that no number of new games and options makes
// the window creep. Maximised or full screen, the window's size is the window system's: the
// board takes the largest cells that fit and stands in the middle of the area above the status
// bar.
class MainWindow : public QMainWindow, public EngineHost, public NetworkHost {
    Q_OBJECT

public:
    static constexpr int MinCellSize = 8;
    // A new game grows the window, as far as the screen lets it, for cells at least this large.
    static constexpr int ReadableCellSize = 12;
    // The cells' size in pixels before the window is first laid out.
    static constexpr int StartCellSize = 37;

    MainWindow(GameState& state, Engine& engine, GameSettings& settings);
    ~MainWindow() override;

    // The link to the peer, which the engine's host sends through; the program sets it once
    // the link is made.
    void setPeerLink(PeerLink* link) { peer_ = link; }

    BoardGrid* grid() const { return DrawGrid; }
    BoardStatusBar* statusPanels() const { return StatusBar; }
    MoveListDock* moveList() const { return moveList_; }
    // The client area's size: the board and the status bar, without the menu.
    QSize clientSize() const { return client_; }
    void setClientSize(int width, int height);
    int statusBarHeight() const;

    // Menu commands. New and Exit ask first while a game is in progress.
    void NewClick();
    void SaveGameClick();
    void OpenGameClick();
    void OptionsClick();
    void Chatwindow1Click();
    void mnuExitClick();
    void AboutClick();
    void HelpContentsClick();
    // Marks the move Strong would make for the person to move, until that person moves.
    void HintClick();
    // Take back the person's last move with the computer's replies, or make them again.
    void UndoClick();
    void RedoClick();
    void setLevel(Level level);
    // The commands that depend on the game as it stands now follow it: Hint, Undo, Redo and
    // the level menu; and so do the board's words for assistive technology.
    void updateCommands();
    // Whether the search for the hint runs, and the move it marks (Move{} for none).
    bool isLookingForHint() const;
    const Move& hintMove() const;
    // The options dialog was accepted: the board follows its size and colours.
    void showChangedOptions();
    // A command that leaves the game (New, Exit, Options, closing the window) stops the
    // computer's search first, so that no move of it comes while the command asks or works;
    // when the game goes on after all, the computer thinks again.
    void pauseThinking();
    void resumeThinking();
    // The program keeps a local game in progress for its next start: ending it loses nothing,
    // and Exit does not ask first.
    void setKeepsUnfinishedGame(bool keeps) { keepsUnfinishedGame_ = keeps; }
    // Sets the check mark of the Chatwindow command.
    void setChatChecked(bool checked);
    // This copy's cursor: the drag and the modal windows override it here alone.
    CopyCursor& copyCursor() { return cursor_; }

    // Sizes the grid for the game's board size in the window as it stands; the window changes
    // only where the board's smallest cells need more room, and its width follows the rule.
    void FitWindowToBoard();
    // Puts the window where saveGeometry() found it in a run before, when a screen still shows
    // it; it is then not centred when first shown.
    void restorePlace(const QByteArray& saved);

    // EngineHost
    void repaintBoard() override;
    void showCounts(int count1, int count2, int nextPlayer) override;
    void showStatistics() override;
    void closeStatistics() override;
    void scheduleComputerMove() override;
    GameSetup gameSetup() const override;
    void setBeginner(int player) override;
    void newGameStarting() override;
    void fitWindowToBoard() override { FitWindowToBoard(); }
    bool isClientConnectionOpen() const override;
    bool isServer() const override;
    bool sendNewGameMessage() override;
    void sendMove(const Move& move) override;
    void showNotice(EngineNotice notice) override;

    // NetworkHost
    void showError(const QString& text) override;
    void showMessage(const QString& text, bool warning = false) override;
    void endProgram() override { close(); }

    // The computer seat started or stopped thinking, or made its move.
    void computerThinkingChanged();
    // The connection status in the status bar's last panel.
    void showStatusText(const QString& text);
    // Whether a piece is picked up, by the mouse or the keyboard, and the cell (from 1) it came
    // from.
    bool isDragging() const;
    QPoint dragOrigin() const;

signals:
    // The commands that open the program's other windows.
    void optionsAsked();
    // Save Game and Open Game, which the program answers with a file dialog.
    void saveGameAsked();
    void openGameAsked();
    void chatWindowAsked();
    void helpContentsAsked();
    // Continue from here in the move list: the game is to go on from the position after its
    // first count moves.
    void continueAsked(int count);
    // A help topic asked for over a window of this one (the About box).
    void helpAsked(int context, QWidget* over);
    // The game ended and its statistics are to be shown, or a new game closes them.
    void statisticsAsked();
    void statisticsDismissed();
    // The person chose a level from the menu.
    void levelChosen();
    // The window closed, which ends this copy of the program.
    void closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The grid stands this far below the client area's top edge; its border and the line its
    // last cells lack add this much to its cells and lines.
    static constexpr int GridOffset = 2;

    void createMenu();
    void FormResize();
    void applyClientSize();
    void placeStatusBar();
    QSize windowSizeFor(QSize client) const;
    // The width the move list takes beside the client area: none while it is hidden.
    int moveListWidth() const;
    // The move list was shown or hidden: the client area keeps its size, the window follows.
    void moveListToggled();
    void updateMinimumSize();
    void growForReadableCells();
    // Whether a game runs that a person here would lose: not over, and not one of two computer
    // seats.
    bool isGameInProgress() const;
    // Asks whether to abandon the game in progress, if one is; true when nothing stands in the
    // way any more.
    bool mayAbandonTheGame();
    // Asks whether to end the program with the game in progress, unless the program keeps it.
    bool mayEndWithTheGame();
    // Whether the window system decides the window's size: maximised or full screen.
    bool sizeIsTheWindowSystems() const;
    // The largest cells that fit the client area and the grid in its middle, for a window whose
    // size the window system decides.
    void fitBoardToWindow();
    // The board shows the colours the settings give it.
    void showBoardColours();
    void showAppearance();
    // Whether a person here moves next in a running game: a Human seat, or a Network seat
    // played here for want of a peer.
    bool isPersonToMove() const;
    void hintFound(std::uint64_t ticket, const SearchResult& result);
    // Ends the hint: its search and its marks.
    void clearHint();
    // The status panel: the connection status.
    void showStatusPanel();
    // The turn in words ("Alice to move") for the counts and the player to move as the status
    // bar shows them, and for whether the computer thinks now.
    void showTurnInWords();
    QString turnInWords(int count1, int count2, int nextPlayer) const;
    // The players' names before their counts, as people read them now.
    void showPlayerNames();
    // updateCommands once the turn cycle that runs now has stopped.
    void scheduleCommandUpdate();

    GameState& state_;
    Engine& engine_;
    GameSettings& settings_;
    QWidget* clientArea_ = nullptr;
    BoardGrid* DrawGrid = nullptr;
    BoardStatusBar* StatusBar = nullptr;
    MoveListDock* moveList_ = nullptr;
    QAction* MoveList = nullptr;
    QAction* New = nullptr;
    QAction* Options = nullptr;
    QAction* SaveGame = nullptr;
    QAction* OpenGame = nullptr;
    QAction* Chatwindow1 = nullptr;
    QAction* mnuExit = nullptr;
    QAction* About = nullptr;
    QAction* HelpContents = nullptr;
    QAction* Hint = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QMenu* levelMenu_ = nullptr;
    QActionGroup* levels_ = nullptr;
    QAction* levelNote_ = nullptr;  // says that a network game plays Classic
    BackgroundSearch* hintSearch_ = nullptr;
    std::uint64_t hintTicket_ = 0;  // the last hint asked for
    PeerLink* peer_ = nullptr;
    QString connectionStatus_;
    bool commandUpdateDue_ = false;
    CopyCursor cursor_;
    std::unique_ptr<BoardInput> input_;  // the person's seat at this computer
    QSize client_;                       // the client size the window has or is about to get
    std::vector<QSize> requestedSizes_;  // window sizes asked for and not yet seen
    bool shownBefore_ = false;
    bool keepsUnfinishedGame_ = false;
    bool ended_ = false;  // the window closed, and this copy with it
};

}  // namespace blotix
