#pragma once

#include "engine/EngineHost.h"
#include "engine/GameState.h"

namespace blotix {

// A host that shows nothing: both seats are computers, the board size is fixed, and the
// statistics window closes as soon as it opens. The beginner alternates as in the program.
class HeadlessHost : public EngineHost {
public:
    HeadlessHost(int boardSize, int beginner) : boardSize_(boardSize), begin1_(beginner == 1) {}

    void repaintBoard() override {}
    void showCounts(int, int) override {}
    void showStatistics() override {}
    void closeStatistics() override {}
    bool isBegin1Checked() const override { return begin1_; }
    void checkBeginner(int player) override { begin1_ = player == 1; }
    int boardSizeSetting() const override { return boardSize_; }
    int seatKindSetting(int) const override { return Computer; }
    void fitWindowToBoard() override {}
    bool isClientConnectionOpen() const override { return false; }
    bool sendNewGameMessage() override { return false; }
    bool applyRemoteMove(int) override { return false; }
    WindowPlace mainWindowPlace() const override { return {}; }
    void showMessageAt(int, int, const std::string&) override {}

private:
    int boardSize_;
    bool begin1_;
};

}  // namespace blotix
