// The main window's part in the computer's levels: the search for the computer's move and for
// the hint on a thread of their own, the level menu, and taking moves back.

#include <QAction>
#include <QActionGroup>
#include <QApplication>

#include "net/NetworkLink.h"
#include "settings/GameSettings.h"
#include "ui/BackgroundSearch.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/Program.h"
#include "ui/p8form.h"

namespace blotix {

namespace {

// The hint searches as Strong does, but stops in time to be on the board within a second.
constexpr std::chrono::milliseconds HintTime{850};

}  // namespace

void TForm1::computerThinkingChanged()
{
    showStatusPanel();
    scheduleCommandUpdate();
}

void TForm1::pauseThinking()
{
    engine_.StopThinking();
}

void TForm1::resumeThinking()
{
    if (!program_.hasEnded())
        engine_.ResumeComputerTurn();
}

bool TForm1::isPersonToMove() const
{
    const int kind = state_.seatKind(state_.CurrentPlayer);
    return state_.GameRunning && !engine_.IsThinking() && !engine_.IsStatisticsShown() &&
           (kind == Human || (kind == Network && !state_.NetworkGame));
}

void TForm1::HintClick()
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

void TForm1::hintFound(std::uint64_t, const SearchResult& result)
{
    if (!isPersonToMove() || !result.hasMove())
        return;
    DrawGrid->setSuggestion(result.move);
    describeLastMove();
}

void TForm1::clearHint()
{
    hintSearch_->stop();
    if (DrawGrid->suggestion() == Move{})
        return;
    DrawGrid->setSuggestion({});
    describeLastMove();
}

bool TForm1::isLookingForHint() const
{
    return hintSearch_->isBusy();
}

const Move& TForm1::hintMove() const
{
    return DrawGrid->suggestion();
}

void TForm1::UndoClick()
{
    if (dragging_)
        endPickUp();
    if (!engine_.Undo())
        QApplication::beep();
    updateCommands();
}

void TForm1::RedoClick()
{
    if (dragging_)
        endPickUp();
    if (!engine_.Redo())
        QApplication::beep();
    updateCommands();
}

void TForm1::setLevel(Level level)
{
    settings_.setLevel(level);
    program_.saveSettings();
    updateCommands();
}

void TForm1::scheduleCommandUpdate()
{
    if (commandUpdateDue_)
        return;
    commandUpdateDue_ = true;
    QMetaObject::invokeMethod(this, &TForm1::updateCommands, Qt::QueuedConnection);
}

void TForm1::updateCommands()
{
    commandUpdateDue_ = false;
    Undo->setEnabled(engine_.CanUndo());
    Redo->setEnabled(engine_.CanRedo());
    Hint->setEnabled(isPersonToMove());
    for (QAction* action : levels_->actions())
        action->setChecked(action->data().toInt() == static_cast<int>(settings_.level()));
    // Connected, the game this copy plays next is a network game.
    const bool connected = program_.network().isOpen();
    levelNote_->setVisible(connected);
    levels_->setEnabled(!connected);
}

}  // namespace blotix
