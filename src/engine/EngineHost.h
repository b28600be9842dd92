#pragma once

#include <cstdint>

#include "engine/Level.h"
#include "engine/Move.h"
#include "engine/Position.h"

namespace blotix {

// What the engine tells the person in a box of its own; the host words it.
enum class EngineNotice {
    // A connected client's New: only the server starts games over the network.
    OnlyServerStartsGames,
};

// The settings a new game starts from.
struct GameSetup {
    int boardSize = 11;  // 6..60
    int seatKind1 = 0;   // a PlayerKind
    int seatKind2 = 0;
    int beginner = 1;  // the player who moves first
    // How well the Computer seats play in a game without a Network seat; a network game always
    // plays Classic.
    Level level = Level::Classic;
};

// A Computer seat at a searching level is to move: the position to search, with the player to
// move, the level's limits, and the ticket to hand back with the move found.
struct ThinkingRequest {
    Position position;
    SearchLimits limits;
    std::uint64_t ticket = 0;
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
    // Shows the two piece counts in the status bar and repaints it; nextPlayer (1 or 2) is
    // the player to move, 0 when no game runs.
    virtual void showCounts(int count1, int count2, int nextPlayer) = 0;
    // Opens the statistics window of the game that ended and returns at once; its closing
    // comes back through Engine::StatisticsClosed.
    virtual void showStatistics() = 0;
    // Closes the open statistics window as its OK button would.
    virtual void closeStatistics() = 0;

    // The settings the next game starts from.
    virtual GameSetup gameSetup() const = 0;
    // Chooses which player (1 or 2) begins the next game.
    virtual void setBeginner(int player) = 0;

    // A new game is about to be laid out: whatever a person holds of the game before (a piece
    // picked up by the mouse or the keyboard) goes back.
    virtual void newGameStarting() = 0;
    // Sizes the board grid and the window for the board size in the game state.
    virtual void fitWindowToBoard() = 0;

    // Whether this copy is connected to a server as its client.
    virtual bool isClientConnectionOpen() const = 0;
    // Whether this copy listens as the server, with or without a client.
    virtual bool isServer() const = 0;
    // Sends the new-game message to the server's client; true when a client got it.
    virtual bool sendNewGameMessage() = 0;
    // Sends a move the person here made in a network game to the peer.
    virtual void sendMove(const Move& move) = 0;

    // Tells the person something in a box over the main window; returns when it is closed.
    virtual void showNotice(EngineNotice notice) = 0;

    // Calls Engine::ComputerMoveDue from the event loop soon, after the call that asked has
    // returned: a game of two computer seats that the server started goes on move by move.
    virtual void scheduleComputerMove() = 0;
};

}  // namespace blotix
