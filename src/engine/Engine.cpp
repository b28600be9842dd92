#include "engine/Engine.h"

#include <algorithm>
#include <cstdlib>

namespace blotix {

namespace {

// The turns of a usual game on a board of n x n cells: a clone fills a cell, and games have
// fewer jumps than clones. A longer game grows the history beyond this.
std::size_t usualTurns(int n)
{
    return 2 * static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
}

// The host of a game being replayed: the board, the counts and the statistics window wait for
// the game's last move; everything else goes to the host that shows the game.
class ReplayHost : public EngineHost {
public:
    explicit ReplayHost(EngineHost& shown) : shown_(shown) {}

    void repaintBoard() override {}
    void showCounts(int, int, int) override {}
    void showStatistics() override { statisticsDue = true; }
    void closeStatistics() override { shown_.closeStatistics(); }
    GameSetup gameSetup() const override { return shown_.gameSetup(); }
    void setBeginner(int player) override { shown_.setBeginner(player); }
    void newGameStarting() override { shown_.newGameStarting(); }
    void fitWindowToBoard() override { shown_.fitWindowToBoard(); }
    bool isClientConnectionOpen() const override { return shown_.isClientConnectionOpen(); }
    bool isServer() const override { return shown_.isServer(); }
    bool sendNewGameMessage() override { return shown_.sendNewGameMessage(); }
    void sendMove(const Move& move) override { shown_.sendMove(move); }
    void showNotice(EngineNotice notice) override { shown_.showNotice(notice); }
    void scheduleComputerMove() override { shown_.scheduleComputerMove(); }

    bool statisticsDue = false;  // the game ended: its statistics are to be shown

private:
    EngineHost& shown_;
};

}  // namespace

Engine::Engine(GameState& state, RandomGenerator& random) : state_(state), random_(random) {}

void Engine::FormCreate()
{
    state_.BoardSize = 11;
    state_.GameRunning = false;
    state_.PlayerKind1 = Human;
    state_.PlayerKind2 = Computer;
    state_.Board.setPlaySize(state_.BoardSize);
    // Room for the history and the moves of a usual game on the largest board: no turn of it
    // allocates.
    state_.ScoreHistory.reserve(usualTurns(MaxBoardSize) + 1);
    state_.Moves.reserve(usualTurns(MaxBoardSize));
}

void Engine::SetupBoard()
{
    const int n = state_.BoardSize;
    Board& board = state_.Board;
    board.setPlaySize(n);
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            board.set(c, r, 0);
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 4 - a; ++b) {
            board.set(a, b, 1);
            board.set(n + 1 - a, b, 2);
            board.set(a, n + 1 - b, 2);
            board.set(n + 1 - a, n + 1 - b, 1);
        }
    }
}

std::pair<int, int> Engine::CountPieces() const
{
    return {state_.Board.total(1), state_.Board.total(2)};
}

void Engine::RecordScore()
{
    const auto [count1, count2] = CountPieces();
    // Every turn adds its entry; a turn recorded again (a peer's move after the end of a game)
    // writes its entry anew.
    const auto entry = static_cast<std::size_t>(std::max(state_.TurnCount, 0));
    std::vector<ScoreEntry>& history = state_.ScoreHistory;
    if (history.size() <= entry)
        history.resize(entry + 1);
    history[entry] = {count1, count2};
    if (count1 + count2 == state_.BoardSize * state_.BoardSize || count1 == 0 || count2 == 0)
        state_.GameRunning = false;
    // The counts are recorded while the game state still names the player who moved last: the
    // other one moves next.
    host().showCounts(count1, count2, state_.GameRunning ? opponentOf(state_.CurrentPlayer) : 0);
    if (!state_.GameRunning)
        ShowStatistics();
}

void Engine::ShowStatistics()
{
    if (beginnerDecidedFor_ != gameNumber_) {
        beginnerDecidedFor_ = gameNumber_;
        host().setBeginner(host().gameSetup().beginner == 1 ? 2 : 1);
    }
    // A late move of the peer can end its turn here while the window is still open.
    if (statisticsShown_)
        return;
    statisticsShown_ = true;
    host().showStatistics();
}

bool Engine::CanSelectPiece(int col, int row, std::uint8_t player) const
{
    if (state_.NetworkGame && state_.seatKind(player) == Network)
        return false;
    return state_.Board(col, row) == player;
}

bool Engine::IsInReach(int fromCol, int fromRow, int toCol, int toRow)
{
    const int dc = std::abs(toCol - fromCol);
    const int dr = std::abs(toRow - fromRow);
    if (dc == 0 && dr == 0)
        return false;
    return dc <= 2 && dr <= 2;
}

void Engine::MakeMove(int fromCol, int fromRow, int toCol, int toRow, std::uint8_t player)
{
    if (!state_.GameRunning)
        return;
    if (isJump(fromCol, fromRow, toCol, toRow))
        MovePiece(fromCol, fromRow, toCol, toRow, player);
    else
        PlacePiece(toCol, toRow, player);
    state_.LastMove = {fromCol, fromRow, toCol, toRow};
    state_.LastMover = player;
    state_.Moves.push_back({state_.LastMove, player});
    if (trace_)
        trace_->moveMade(player, fromCol, fromRow, toCol, toRow);
}

void Engine::PlacePiece(int col, int row, std::uint8_t player)
{
    state_.Board.set(col, row, player);
}

void Engine::MovePiece(int fromCol, int fromRow, int toCol, int toRow, std::uint8_t player)
{
    state_.Board.set(fromCol, fromRow, 0);
    state_.Board.set(toCol, toRow, player);
}

void Engine::ConvertNeighbors(int col, int row, std::uint8_t player)
{
    const std::uint8_t opponent = opponentOf(player);
    for (int c = col - 1; c <= col + 1; ++c)
        for (int r = row - 1; r <= row + 1; ++r)
            if (IsOnBoard(c) && IsOnBoard(r) && state_.Board(c, r) == opponent)
                state_.Board.set(c, r, player);
}

Engine::MoveOutcome Engine::PlayMove(const Move& move, PlayerKind offeredBy)
{
    // A move out of turn, or after the game's end, would put two copies out of step.
    const std::uint8_t player = state_.CurrentPlayer;
    if (!state_.GameRunning || (player != 1 && player != 2) || !seatPlayedBy(player, offeredBy))
        return MoveOutcome::Refused;
    if (!MakeCheckedMove(player, move))
        return MoveOutcome::Refused;
    // The peer hears of a person's move after the board here has changed, before the turn
    // cycle runs: a game the server started is a network game whatever the seats here are.
    if (offeredBy == Human && state_.NetworkGame)
        host().sendMove(move);
    // One turn, one entry of the history.
    NextTurn();
    return MoveOutcome::Played;
}

bool Engine::seatPlayedBy(std::uint8_t player, PlayerKind offeredBy) const
{
    const int seat = state_.seatKind(player);
    switch (offeredBy) {
    case Network:
        return state_.NetworkGame && seat == Network;
    case Computer:
        return seat == Computer;
    case Human:
        // Without a connection a Network seat is played here, like a person's.
        return seat != Computer && !(state_.NetworkGame && seat == Network);
    }
    return false;
}

bool Engine::MakeCheckedMove(std::uint8_t player, const Move& move)
{
    const auto [fromCol, fromRow, toCol, toRow] = move;
    if (!state_.GameRunning || !IsOnBoard(fromCol) || !IsOnBoard(fromRow) || !IsOnBoard(toCol) ||
        !IsOnBoard(toRow))
        return false;
    if (state_.Board(fromCol, fromRow) != player || !IsEmptyCell(toCol, toRow) ||
        !IsInReach(fromCol, fromRow, toCol, toRow))
        return false;
    MakeMove(fromCol, fromRow, toCol, toRow, player);
    ConvertNeighbors(toCol, toRow, player);
    return true;
}

int Engine::CountOpponentsNear(int col, int row, std::uint8_t player) const
{
    const std::uint8_t opponent = opponentOf(player);
    int count = 0;
    for (int c = col - 2; c <= col + 2; ++c)
        for (int r = row - 2; r <= row + 2; ++r)
            if (IsOnBoard(c) && IsOnBoard(r) && state_.Board(c, r) == opponent)
                ++count;
    return count;
}

void Engine::NewClick(bool fromPeer)
{
    if (host().isClientConnectionOpen() && !fromPeer) {
        host().showNotice(EngineNotice::OnlyServerStartsGames);
        return;
    }
    // A search for the game before is of no use any more, nor a computer move due in it.
    StopThinking();
    computerMoveDue_ = false;
    // The statistics window of the game before is over: the server's new game closes it.
    if (fromPeer && statisticsShown_)
        host().closeStatistics();
    statisticsShown_ = false;
    const GameSetup setup = host().gameSetup();
    state_.BoardSize = std::clamp(setup.boardSize, MinBoardSize, MaxBoardSize);
    host().newGameStarting();
    host().fitWindowToBoard();
    SetupBoard();
    state_.LastMove = {};
    state_.LastMover = 0;
    state_.Moves.clear();
    if (trace_)
        trace_->gameStarted();
    state_.TurnCount = 0;
    state_.ScoreHistory.clear();
    state_.GameRunning = true;
    ++gameNumber_;
    historyStarted_ = false;
    state_.CurrentPlayer = setup.beginner == 1 ? 2 : 1;
    state_.PlayerKind1 = setup.seatKind1;
    state_.PlayerKind2 = setup.seatKind2;
    if (fromPeer) {
        // The server started this game for both copies: the moves of the person here go to it
        // even when no seat here is Network.
        state_.NetworkGame = true;
    } else if (state_.PlayerKind1 != Network && state_.PlayerKind2 != Network) {
        state_.NetworkGame = false;
    } else if (host().isServer()) {
        // A game over the network needs a client to play the Network seat; without one, the
        // seat is played here like a Human seat.
        state_.NetworkGame = host().sendNewGameMessage();
    } else {
        // Without a connection there is nobody to play the Network seat: it is played here,
        // like a Human seat, instead of waiting for a move that cannot come.
        state_.NetworkGame = host().isClientConnectionOpen();
    }
    RecordScore();
    NextTurn();
}

void Engine::NextTurn()
{
    const std::uint64_t game = gameNumber_;
    for (;;) {
        host().repaintBoard();
        RecordScore();
        // The statistics window may have started another game while it was open; this cycle
        // belongs to the game that ended and goes no further.
        if (gameNumber_ != game)
            return;
        if (!state_.GameRunning) {
            recordPoint();
            return;
        }
        ++state_.TurnCount;
        const std::uint8_t other = opponentOf(state_.CurrentPlayer);
        if (!CanMove(other)) {
            FillEmptyCells(state_.CurrentPlayer);
            if (gameNumber_ == game)
                recordPoint();
            return;
        }
        state_.CurrentPlayer = other;
        if (state_.seatKind(other) != Computer || replaying_) {
            recordPoint();
            return;  // a person here, the peer or a replayed move comes next
        }
        if (const Level level = ComputerLevel(); level != Level::Classic) {
            recordPoint();
            startThinking(other, level);
            return;  // the search's move goes on from here later
        }
        if (isPacedComputerGame()) {
            computerMoveDue_ = true;
            if (!computerMoveScheduled_) {
                computerMoveScheduled_ = true;
                host().scheduleComputerMove();
            }
            return;  // ComputerMoveDue goes on from here
        }
        ComputerMove(other);
    }
}

void Engine::ComputerMoveDue()
{
    computerMoveScheduled_ = false;
    if (!computerMoveDue_)
        return;
    computerMoveDue_ = false;
    const std::uint8_t player = state_.CurrentPlayer;
    if (!state_.GameRunning || (player != 1 && player != 2) || state_.seatKind(player) != Computer)
        return;
    ComputerMove(player);
    NextTurn();
}

bool Engine::isPacedComputerGame() const
{
    return state_.NetworkGame && state_.PlayerKind1 == Computer && state_.PlayerKind2 == Computer;
}

void Engine::recordPoint()
{
    // Only a person here takes moves back: a game of two computers, or one over the network,
    // keeps no history (and a game of two computers allocates nothing).
    if (!isLocalGame() || (state_.PlayerKind1 != Human && state_.PlayerKind2 != Human))
        return;
    if (historyStarted_) {
        history_.record(state_);
        return;
    }
    history_.start(state_);
    historyStarted_ = true;
}

Level Engine::ComputerLevel() const
{
    return isLocalGame() && searchingSeat_ ? host().gameSetup().level : Level::Classic;
}

bool Engine::isLocalGame() const
{
    return !state_.NetworkGame && state_.PlayerKind1 != Network && state_.PlayerKind2 != Network;
}

void Engine::startThinking(std::uint8_t player, Level level)
{
    thinkingTicket_ = ++lastTicket_;
    searchingSeat_->startThinking(
        {Position(state_.Board, state_.BoardSize, player), levelLimits(level), thinkingTicket_});
}

void Engine::ComputerMoveFound(std::uint64_t ticket, const Move& move)
{
    if (ticket == 0 || ticket != thinkingTicket_)
        return;
    thinkingTicket_ = 0;
    if (PlayMove(move, Computer) == MoveOutcome::Played)
        return;
    // A search that found no legal move leaves the move to the classic player.
    const std::uint8_t player = state_.CurrentPlayer;
    if (!state_.GameRunning || (player != 1 && player != 2) || state_.seatKind(player) != Computer)
        return;
    ComputerMove(player);
    NextTurn();
}

void Engine::StopThinking()
{
    if (thinkingTicket_ == 0)
        return;
    thinkingTicket_ = 0;
    searchingSeat_->stopThinking();
}

void Engine::ResumeComputerTurn()
{
    const std::uint8_t player = state_.CurrentPlayer;
    if (IsThinking() || statisticsShown_ || !state_.GameRunning || (player != 1 && player != 2) ||
        state_.seatKind(player) != Computer)
        return;
    if (const Level level = ComputerLevel(); level != Level::Classic) {
        startThinking(player, level);
        return;
    }
    ComputerMove(player);
    NextTurn();
}

bool Engine::ReplayGame(const std::vector<Move>& moves)
{
    EngineHost& shown = host();
    if (shown.isClientConnectionOpen())
        return false;
    ReplayHost replayHost(shown);
    host_ = &replayHost;
    replaying_ = true;
    NewClick(false);
    bool allPlayed = true;
    for (const Move& move : moves) {
        const PlayerKind mover =
            state_.seatKind(state_.CurrentPlayer) == Computer ? Computer : Human;
        if (PlayMove(move, mover) != MoveOutcome::Played) {
            allPlayed = false;
            break;
        }
    }
    replaying_ = false;
    host_ = &shown;
    showRestoredPoint();
    if (replayHost.statisticsDue)
        shown.showStatistics();
    else
        ResumeComputerTurn();
    return allPlayed;
}

bool Engine::isHistoryOpen() const
{
    return historyStarted_ && isLocalGame() && !statisticsShown_;
}

bool Engine::CanUndo() const
{
    return isHistoryOpen() && history_.canUndo();
}

bool Engine::CanRedo() const
{
    return isHistoryOpen() && history_.canRedo();
}

bool Engine::Undo()
{
    if (!CanUndo())
        return false;
    StopThinking();
    history_.undo(state_);
    showRestoredPoint();
    return true;
}

bool Engine::Redo()
{
    if (!CanRedo())
        return false;
    StopThinking();
    history_.redo(state_);
    showRestoredPoint();
    // The last point may have a Computer seat to move, whose search was stopped there.
    ResumeComputerTurn();
    return true;
}

void Engine::showRestoredPoint()
{
    // The marks go to the move that is the last one now.
    state_.LastMove = state_.Moves.empty() ? Move{} : state_.Moves.back().move;
    state_.LastMover = state_.Moves.empty() ? 0 : state_.Moves.back().player;
    host().repaintBoard();
    const auto [count1, count2] = CountPieces();
    host().showCounts(count1, count2, state_.GameRunning ? state_.CurrentPlayer : 0);
}

bool Engine::CanMove(std::uint8_t player) const
{
    return state_.Board.hasMovablePiece(player);
}

void Engine::FillEmptyCells(std::uint8_t player)
{
    const int n = state_.BoardSize;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            if (state_.Board(c, r) == 0)
                state_.Board.set(c, r, player);
    if (trace_)
        trace_->cellsFilled(player);
    host().repaintBoard();
    RecordScore();
}

}  // namespace blotix
