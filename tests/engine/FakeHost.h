#pragma once

#include <functional>

#include <QStringList>
#include <string>
#include <vector>

#include "../support/BoardRows.h"
#include "engine/Engine.h"

namespace blotix::test {

// A host that records what the engine asks of it and answers with settings a test chooses.
class FakeHost : public EngineHost {
public:
    std::vector<std::string> calls;  // one line per call, e.g. "counts 12 12"
    int boardSize = 11;
    int seat1 = Human;
    int seat2 = Human;
    bool begin1 = true;
    bool clientOpen = false;
    bool serverHasClient = false;  // whether the new-game message reaches a client
    int statisticsShown = 0;
    int newGameMessages = 0;
    std::vector<int> remoteMovesApplied;
    WindowPlace place{100, 200, 442};
    std::function<void()> onStatistics;     // runs inside the statistics window
    std::function<bool(int)> onRemoteMove;  // carries a peer's move out, or refuses it
    int statisticsClosed = 0;

    void repaintBoard() override { calls.push_back("repaint"); }
    void showCounts(int count1, int count2) override
    {
        calls.push_back("counts " + std::to_string(count1) + " " + std::to_string(count2));
    }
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
    bool isBegin1Checked() const override { return begin1; }
    void checkBeginner(int player) override { begin1 = player == 1; }
    int boardSizeSetting() const override { return boardSize; }
    int seatKindSetting(int seat) const override { return seat == 1 ? seat1 : seat2; }
    void fitWindowToBoard() override { calls.push_back("fit"); }
    bool isClientConnectionOpen() const override { return clientOpen; }
    bool sendNewGameMessage() override
    {
        calls.push_back("send @I");
        ++newGameMessages;
        return serverHasClient;
    }
    bool applyRemoteMove(int player) override
    {
        calls.push_back("remote " + std::to_string(player));
        remoteMovesApplied.push_back(player);
        return !onRemoteMove || onRemoteMove(player);
    }
    WindowPlace mainWindowPlace() const override { return place; }
    void showMessageAt(int x, int y, const std::string& text) override
    {
        calls.push_back("message " + std::to_string(x) + " " + std::to_string(y) + " " + text);
    }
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

    // A person's move as the board window makes it: the move, the conversion, the turn cycle.
    void personMove(int fromCol, int fromRow, int toCol, int toRow)
    {
        const std::uint8_t player = state.CurrentPlayer;
        engine.MakeMove(fromCol, fromRow, toCol, toRow, player);
        engine.ConvertNeighbors(toCol, toRow, player);
        engine.NextTurn();
    }
};

}  // namespace blotix::test
