#pragma once

#include "engine/EngineHost.h"
#include "engine/GameState.h"

namespace blotix {

// A host that shows nothing, for games played or replayed without a window: both seats are of
// one kind (computers unless told otherwise; two Human seats wait for their caller to move them),
// the board size is fixed, and the statistics window closes as soon as it opens. The beginner
// alternates as in the program.
class HeadlessHost : public EngineHost {
public:
    HeadlessHost(int boardSize, int beginner, PlayerKind seats = Computer)
        : boardSize_(boardSize), beginner_(beginner), seats_(seats)
    {
    }

    void repaintBoard() override {}
    void showCounts(int, int, int) override {}
    void showStatistics() override {}
    void closeStatistics() override {}
    GameSetup gameSetup() const override { return {boardSize_, seats_, seats_, beginner_}; }
    void setBeginner(int player) override { beginner_ = player; }
    void newGameStarting() override {}
    void fitWindowToBoard() override {}
    bool isClientConnectionOpen() const override { return false; }
    bool isServer() const override { return false; }
    bool sendNewGameMessage() override { return false; }
    void sendMove(const Move&) override {}
    // No game here is the server's: nothing waits for the event loop.
    void scheduleComputerMove() override {}
    void showNotice(EngineNotice) override {}

    // The player who begins the next game.
    int beginner() const { return beginner_; }

private:
    int boardSize_;
    int beginner_;
    PlayerKind seats_;
};

}  // namespace blotix
