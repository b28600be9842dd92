#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/GameHistory.h"
#include "engine/GameState.h"
#include "engine/GameTrace.h"
#include "engine/Move.h"
#include "engine/RandomGenerator.h"
#include "engine/SearchingSeat.h"

namespace blotix {

// The rules and the turn cycle, acting on one game state. The engine owns nothing: the game
// state and the random generator belong to the running copy of the program, and the engine
// reaches windows and sockets only through its host.
//
// Operations keep the observable order of the rules: every board change, repaint, record and
// random draw happens in the same sequence on every copy, so two copies playing one game over
// the network stay in step.
class Engine {
public:
    Engine(GameState& state, RandomGenerator& random);
    Engine(const Engine&) = delete;  // bound to one game state for its whole life
    Engine& operator=(const Engine&) = delete;

    // @pre called before any operation that reaches the host.
    void setHost(EngineHost& host) { host_ = &host; }
    // The computer seat that searches for the stronger levels' moves; without one, every level
    // plays Classic.
    void setSearchingSeat(SearchingSeat* seat) { searchingSeat_ = seat; }
    // Listens to the moves made from now on; nullptr stops listening.
    void setTrace(GameTrace* trace) { trace_ = trace; }
    // Makes the computer player use the literal reference scan instead of the fast one. Both
    // choose the same move and draw the same random numbers.
    void setLiteralScan(bool literal) { literalScan_ = literal; }

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    RandomGenerator& random() { return random_; }

    // --- The game as a whole ---

    // The start values of a fresh program: an 11 x 11 board of empty cells, no game running.
    void FormCreate();
    // Lays out the starting position for the current board size: a triangle of six pieces in
    // every corner, player 1 top-left and bottom-right, player 2 top-right and bottom-left.
    void SetupBoard();
    // The pieces of player 1 and of player 2 in play.
    std::pair<int, int> CountPieces() const;
    // Counts and records the pieces, shows the counts, ends the game when the board is full or
    // a player has no piece left, and shows the statistics when no game runs.
    void RecordScore();
    // The game has ended: the first time it does, the other player is to begin the next game;
    // then the statistics window opens, unless it is open. A game that ends again (taken back
    // and made again) swaps nobody a second time.
    void ShowStatistics();
    // Whether the statistics window is open.
    bool IsStatisticsShown() const { return statisticsShown_; }
    // The host's statistics window has closed.
    void StatisticsClosed() { statisticsShown_ = false; }
    // Whether 1 <= x <= BoardSize; serves for columns and rows alike.
    bool IsOnBoard(int x) const { return x >= 1 && x <= state_.BoardSize; }

    // --- Move rules ---

    // Whether player may take the piece on (col, row) at this computer: it is the player's, and
    // the player's seat is not the peer's in a network game.
    bool CanSelectPiece(int col, int row, std::uint8_t player) const;
    bool IsEmptyCell(int col, int row) const { return state_.Board(col, row) == 0; }
    // Whether the target lies within two columns and two rows of the source, and is not it.
    static bool IsInReach(int fromCol, int fromRow, int toCol, int toRow);
    // Carries a move out while a game runs: a jump (two cells away) empties its source, a
    // clone keeps it; the game state notes it as the last move. Legality is the caller's duty.
    void MakeMove(int fromCol, int fromRow, int toCol, int toRow, std::uint8_t player);
    void PlacePiece(int col, int row, std::uint8_t player);
    void MovePiece(int fromCol, int fromRow, int toCol, int toRow, std::uint8_t player);
    // Turns every opponent piece in the 3 x 3 block around (col, row) into player's.
    void ConvertNeighbors(int col, int row, std::uint8_t player);
    // What became of a move offered to the game.
    enum class MoveOutcome {
        Played,   // carried out for the player to move, and the turn cycle went on
        Refused,  // against the rules, out of turn, or with no game running: nothing changed
    };
    // The one way a move enters the game from outside the turn cycle, whoever made it: the
    // person here by mouse or keys (offeredBy Human), a computer seat's search (Computer), or
    // the peer (Network). It counts for the player to move while a game runs, when that
    // player's seat is played by whoever offers it (a Network seat here is the peer's only in a
    // network game) and the rules allow it: all four coordinates on the board, the mover's
    // piece on the source, the target empty and in reach. Then it is carried out, recorded
    // once, sent to the peer when a person here made it in a network game, and the turn cycle
    // goes on. Anything else is refused whole and changes nothing.
    MoveOutcome PlayMove(const Move& move, PlayerKind offeredBy);
    // The opponent's pieces in the 5 x 5 block centred on (col, row), cells on the board only.
    int CountOpponentsNear(int col, int row, std::uint8_t player) const;

    // --- Turn cycle ---

    // Starts a game from the options (fromPeer: the server's new-game message asked for it).
    // At the client a game the server starts is a network game whatever its seats, and an
    // open statistics window of the game before is closed first, as its OK would.
    void NewClick(bool fromPeer);
    // The random generator starts again from its start value: both copies do so when their
    // connection is made, and from then on draw alike for the computer seats of every game
    // they play together, as the generator runs on from game to game.
    void RestartRandomGenerator() { random_.RandomSeed = RandomGenerator::StartSeed; }
    // Runs the turns after a move, or at the start of a game, until a person or the peer is to
    // move or the game is over.
    void NextTurn();
    // Whether player has a piece with an empty cell within two columns and two rows.
    bool CanMove(std::uint8_t player) const;
    // Gives every empty cell to player and ends the game.
    void FillEmptyCells(std::uint8_t player);

    // --- Computer player ---

    // Chooses and carries out one move for player. @pre CanMove(player)
    void ComputerMove(std::uint8_t player);
    // The move ComputerMove would choose, found with counts kept by the board (fast) or by the
    // plain scan that counts every block anew (literal). Both draw the same random numbers.
    // The result is a default Move when player has no candidate.
    Move chooseComputerMove(std::uint8_t player);
    Move chooseComputerMoveLiteral(std::uint8_t player);

    // --- The computer at the searching levels ---

    // The level the Computer seats play at now: the game setup's in a game without a Network
    // seat when a searching seat is set, Classic in any other.
    Level ComputerLevel() const;
    // The computer seat to move in a game of two computer seats that the server started makes
    // its move, and the turn cycle goes on; nothing when no such move is due any more.
    void ComputerMoveDue();

    // Whether the turn cycle waits for the host's search for a Computer seat's move.
    bool IsThinking() const { return thinkingTicket_ != 0; }
    // The move the host's search found for the request with ticket: carried out when that
    // request is the one the turn cycle waits for, then the turn cycle goes on. A request
    // stopped or overtaken meanwhile is dropped; a search that found no legal move leaves the
    // move to the classic player.
    void ComputerMoveFound(std::uint64_t ticket, const Move& move);
    // Stops waiting for the host's search and stops it: nothing it found is applied.
    void StopThinking();
    // Goes on with a turn cycle that waits for a Computer seat nobody thinks for (after the
    // search was stopped for the options, or a step through the history): at the level set now.
    void ResumeComputerTurn();

    // --- A game played before ---

    // Starts a game from the options, as New does, and makes moves in it one after the other
    // for whichever seat is to move, Computer seats included, as if they had been made here:
    // the board, the counts, the turn, the last-move mark, the score history, the list of moves
    // and the points to take moves back to follow them. The host sees the game only once, after
    // its last move: the board and the counts, then the statistics when it has ended; when a
    // Computer seat is to move in the running game, the computer moves, as after Redo. Stops at
    // the first move the rules refuse, and returns false then; a connected client's is refused
    // whole.
    bool ReplayGame(const std::vector<Move>& moves);

    // --- Taking moves back ---

    // Whether a move can be taken back, or made again: in a running or finished game without a
    // Network seat, with a point to go to.
    bool CanUndo() const;
    bool CanRedo() const;
    // Takes back the last move of a person here together with the computer's replies to it, or
    // makes them again, stopping a search that runs; the board, the counts and the score
    // history follow. False, changing nothing, when it cannot.
    bool Undo();
    bool Redo();

private:
    EngineHost& host() const { return *host_; }

    GameState& state_;
    RandomGenerator& random_;
    EngineHost* host_ = nullptr;
    GameTrace* trace_ = nullptr;
    SearchingSeat* searchingSeat_ = nullptr;
    bool literalScan_ = false;
    // ReplayGame makes the moves: no Computer seat chooses one meanwhile.
    bool replaying_ = false;
    // Asks the host to search for player's move at level.
    void startThinking(std::uint8_t player, Level level);
    // The turn cycle stops to wait for a person, the peer or a search, or at the game's end:
    // the game history takes the point.
    void recordPoint();
    // Whether player's seat takes its moves from offeredBy now.
    bool seatPlayedBy(std::uint8_t player, PlayerKind offeredBy) const;
    // Carries out player's move when the rules allow it: false, changing nothing, otherwise.
    bool MakeCheckedMove(std::uint8_t player, const Move& move);
    // Whether the computer seats' moves wait for the event loop one by one: a game of two
    // computer seats that the server started, so that it never holds this copy up.
    bool isPacedComputerGame() const;
    // Whether the game's moves may be taken back: no Network seat played them.
    bool isLocalGame() const;
    // Whether the history of the game that runs may be stepped through now: it was recorded,
    // the game is local, and no statistics window stands over it.
    bool isHistoryOpen() const;
    // Shows the board and counts after a step through the history or a replayed game.
    void showRestoredPoint();

    // Counts the games started; a turn cycle whose game is no longer the one that runs stops.
    std::uint64_t gameNumber_ = 0;
    bool statisticsShown_ = false;
    // The game whose end chose the next beginner; none yet.
    std::uint64_t beginnerDecidedFor_ = ~std::uint64_t{0};
    bool computerMoveDue_ = false;        // a computer seat's move waits for ComputerMoveDue
    bool computerMoveScheduled_ = false;  // the host will call ComputerMoveDue

    GameHistory history_;
    bool historyStarted_ = false;       // the game that runs has its first point
    std::uint64_t thinkingTicket_ = 0;  // the search the turn cycle waits for; 0 for none
    std::uint64_t lastTicket_ = 0;
};

}  // namespace blotix
