// The main window's part in the computer's levels: the search for the computer's move and for
// the hint on a thread of their own, the level menu, and taking moves back.

#include <QAction>
#include <QActionGroup>
#include <QApplication>

#include "engine/Engine.h"
#include "net/PeerLink.h"
#include "settings/GameSettings.h"
#include "ui/BackgroundSearch.h"
#include "ui/BoardGrid.h"
#include "ui/BoardInput.h"
#include "ui/BoardStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/MoveListDock.h"

namespace blotix {

namespace {

// The hint searches as Strong does, but stops in time to be on the board within a second.
constexpr std::chrono::milliseconds HintTime{850};

}  // namespace

void MainWindow::computerThinkingChanged()
{
    showTurnInWords();
    scheduleCommandUpdate();
}

void MainWindow::pauseThinking()
{
    engine_.StopThinking();
}

void MainWindow::resumeThinking()
{
    if (!ended_)
        engine_.ResumeComputerTurn();
}

bool MainWindow::isPersonToMove() const
{
    const int kind = state_.seatKind(state_.CurrentPlayer);
    return state_.GameRunning && !engine_.IsThinking() && !engine_.IsStatisticsShown() &&
           (kind == Human || (kind == Network && !state_.NetworkGame));
}

void MainWindow::HintClick()
{
    if (!isPersonToMove()) {
        QApplication::beep();
        return;
    }
    DrawGrid->setSuggestion({});
    SearchLimits limits = levelLimits(Level::Strong);
    limits.time = std::min(limits.time, HintTime);
    hintSearch_->start(Position(state_.Board, state_.BoardSize, state_.CurrentPlayer), limits,
                       ++hintTicket_);
}

void MainWindow::hintFound(std::uint64_t, const SearchResult& result)
{
    if (!isPersonToMove() || !result.hasMove())
        return;
    DrawGrid->setSuggestion(result.move);
    input_->describeLastMove();
}

void MainWindow::clearHint()
{
    hintSearch_->stop();
    if (DrawGrid->suggestion() == Move{})
        return;
    DrawGrid->setSuggestion({});
    input_->describeLastMove();
}

bool MainWindow::isLookingForHint() const
{
    return hintSearch_->isBusy();
}

const Move& MainWindow::hintMove() const
{
    return DrawGrid->suggestion();
}

void MainWindow::UndoClick()
{
    input_->putBack();
    if (!engine_.Undo())
        QApplication::beep();
    updateCommands();
}

void MainWindow::RedoClick()
{
    input_->putBack();
    if (!engine_.Redo())
        QApplication::beep();
    updateCommands();
}

void MainWindow::setLevel(Level level)
{
    settings_.setLevel(level);
    emit levelChosen();
    updateCommands();
}

void MainWindow::scheduleCommandUpdate()
{
    if (commandUpdateDue_)
        return;
    commandUpdateDue_ = true;
    QMetaObject::invokeMethod(this, &MainWindow::updateCommands, Qt::QueuedConnection);
}

void MainWindow::updateCommands()
{
    commandUpdateDue_ = false;
    input_->describeLastMove();
    input_->describeFocusCell();
    Undo->setEnabled(engine_.CanUndo());
    Redo->setEnabled(engine_.CanRedo());
    Hint->setEnabled(isPersonToMove());
    // A game to save once the first has started.
    SaveGame->setEnabled(state_.CurrentPlayer != 0);
    for (QAction* action : levels_->actions())
        action->setChecked(action->data().toInt() == static_cast<int>(settings_.level()));
    // Connected, the game this copy plays next is a network game.
    const bool connected = peer_->isOpen();
    levelNote_->setVisible(connected);
    levels_->setEnabled(!connected);
    moveList_->setContinueAllowed(!connected && state_.PlayerKind1 != Network &&
                                  state_.PlayerKind2 != Network);
}

}  // namespace blotix
