#pragma once

#include <string>

namespace blotix {

// A point and the size the engine needs of the main window, in screen pixels.
struct WindowPlace {
    int left = 0;
    int top = 0;
    int clientHeight = 0;
};

// Everything the engine asks of the rest of the program. The main window implements it; tests
// and the self-play tool implement it with small fakes. Every call takes effect at once, before
// it returns; the one freedom a host has is that the engine shows the counts right after every
// repaint of the board, with nothing in between that anybody could see, so a host may put the
// two on screen together when showCounts comes.
class EngineHost {
public:
    virtual ~EngineHost() = default;

    // Repaints the board as it stands now.
    virtual void repaintBoard() = 0;
    // Shows the two piece counts in the status bar and repaints it.
    virtual void showCounts(int count1, int count2) = 0;
    // Shows the statistics window and returns when the user has closed it.
    virtual void showStatistics() = 0;
    // Closes the open statistics window as its OK button would; showStatistics returns later.
    virtual void closeStatistics() = 0;

    // Whether the option "player 1 begins" is chosen.
    virtual bool isBegin1Checked() const = 0;
    // Chooses which player (1 or 2) begins the next game.
    virtual void checkBeginner(int player) = 0;
    // The board size chosen in the options, 6..60.
    virtual int boardSizeSetting() const = 0;
    // The kind chosen in the options for seat 1 or 2 (a PlayerKind).
    virtual int seatKindSetting(int seat) const = 0;

    // Sizes the board grid and the window for the board size in the game state.
    virtual void fitWindowToBoard() = 0;

    // Whether this copy is connected to a server as its client.
    virtual bool isClientConnectionOpen() const = 0;
    // Sends the new-game message over every open server connection; true when a client got it.
    virtual bool sendNewGameMessage() = 0;
    // Carries out the peer's pending move for player (1 or 2), through Engine::ApplyRemoteMove.
    // False when the move was refused (not a move, or not a legal one): nothing changed then,
    // and the host has told the user.
    virtual bool applyRemoteMove(int player) = 0;

    // Where the main window stands on the screen.
    virtual WindowPlace mainWindowPlace() const = 0;
    // Shows text in a message box with an OK button whose top-left corner is at (x, y) on the
    // screen; returns when it is closed.
    virtual void showMessageAt(int x, int y, const std::string& text) = 0;
};

}  // namespace blotix
