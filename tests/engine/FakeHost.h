#pragma once

#include <functional>

#include <QStringList>
#include <string>
#include <vector>

#include "../support/BoardRows.h"
#include "engine/Engine.h"

namespace blotix::test {

// A host that records what the engine asks of it and answers with settings a test chooses.
class FakeHost : public EngineHost, public SearchingSeat {
public:
    std::vector<std::string> calls;  // one line per call, e.g. "counts 12 12"
    int boardSize = 11;
    int seat1 = Human;
    int seat2 = Human;
    bool begin1 = true;
    bool clientOpen = false;
    bool server = false;           // this copy listens as the server
    bool serverHasClient = false;  // whether the new-game message reaches a client
    int statisticsShown = 0;
    int newGameMessages = 0;
    std::function<void()> onStatistics;  // runs inside the statistics window
    int statisticsClosed = 0;

    void repaintBoard() override { calls.push_back("repaint"); }
    void showCounts(int count1, int count2, int nextPlayer) override
    {
        calls.push_back("counts " + std::to_string(count1) + " " + std::to_string(count2));
        markedPlayer = nextPlayer;
    }
    int markedPlayer = 0;  // the player to move as the counts last showed
    void showStatistics() override
    {
        calls.push_back("statistics");
        ++statisticsShown;
        if (onStatistics)
            onStatistics();
    }
    void closeStatistics() override
    {
        calls.push_back("close statistics");
        ++statisticsClosed;
    }
    int computerMovesScheduled = 0;
    void scheduleComputerMove() override { ++computerMovesScheduled; }
    Level level = Level::Classic;
    GameSetup gameSetup() const override
    {
        return {boardSize, seat1, seat2, begin1 ? 1 : 2, level};
    }
    void setBeginner(int player) override { begin1 = player == 1; }
    void newGameStarting() override {}
    void fitWindowToBoard() override { calls.push_back("fit"); }
    bool isClientConnectionOpen() const override { return clientOpen; }
    bool isServer() const override { return server; }
    std::vector<Move> sentMoves;  // the moves sent to the peer, in order
    void sendMove(const Move& move) override { sentMoves.push_back(move); }
    bool sendNewGameMessage() override
    {
        calls.push_back("send @I");
        ++newGameMessages;
        return serverHasClient;
    }
    void showNotice(EngineNotice notice) override
    {
        if (notice == EngineNotice::OnlyServerStartsGames)
            calls.push_back("notice only the server starts games");
    }
    std::vector<ThinkingRequest> thinking;  // every search asked for, in order
    int thinkingStopped = 0;
    void startThinking(const ThinkingRequest& request) override
    {
        calls.push_back("think");
        thinking.push_back(request);
    }
    void stopThinking() override { ++thinkingStopped; }
};

// An engine with its own state, generator and fake host, at the start values of a fresh program.
struct EngineFixture {
    GameState state;
    RandomGenerator random;
    FakeHost host;
    Engine engine{state, random};

    EngineFixture()
    {
        engine.setHost(host);
        engine.setSearchingSeat(&host);
        engine.FormCreate();
    }

    // Makes an n x n board from rows of '.', '1' and '2' (top row first) and starts a game on it
    // without running the turn cycle.
    void setPosition(const QStringList& rows)
    {
        const int n = static_cast<int>(rows.size());
        state.BoardSize = n;
        state.Board.setPlaySize(n);
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c) {
                const char cell = rows[r - 1].at(c - 1).toLatin1();
                state.Board.set(c, r, static_cast<std::uint8_t>(cell == '.' ? 0 : cell - '0'));
            }
        }
        state.GameRunning = true;
    }

    // The board in play as rows of '.', '1' and '2'.
    QStringList position() const { return boardRows(state); }

    // A person's move as the board window makes it.
    void personMove(int fromCol, int fromRow, int toCol, int toRow)
    {
        engine.PlayMove({fromCol, fromRow, toCol, toRow}, Human);
    }
};

}  // namespace blotix::test
