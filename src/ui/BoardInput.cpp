#include "ui/BoardInput.h"

#include <QApplication>

#include "engine/CellName.h"
#include "engine/Engine.h"
#include "engine/GameState.h"
#include "settings/GameSettings.h"
#include "ui/BoardGrid.h"
#include "ui/CopyCursor.h"

namespace blotix {

namespace {

constexpr Qt::CursorShape DragCursor = Qt::DragMoveCursor;
constexpr Qt::CursorShape NoDropCursor = Qt::ForbiddenCursor;
const QPoint NoCell(-1, -1);

// A cell's name as the board's margin shows it, e.g. "B3".
QString nameOf(int col, int row)
{
    return QString::fromStdString(cellName(col, row));
}

}  // namespace

BoardInput::BoardInput(BoardGrid& grid, const GameState& state, Engine& engine,
                       const GameSettings& settings, CopyCursor& cursor)
    : grid_(grid), state_(state), engine_(engine), settings_(settings), cursor_(cursor)
{
    connect(&grid_, &BoardGrid::mousePressed, this, &BoardInput::mousePressed);
    connect(&grid_, &BoardGrid::mouseMoved, this, &BoardInput::mouseMoved);
    connect(&grid_, &BoardGrid::mouseReleased, this, &BoardInput::mouseReleased);
    connect(&grid_, &BoardGrid::mouseLost, this, &BoardInput::mouseLost);
    connect(&grid_, &BoardGrid::focusCellChanged, this, &BoardInput::showKeyboardFeedback);
    connect(&grid_, &BoardGrid::focusCellActivated, this, &BoardInput::focusCellActivated);
    connect(&grid_, &BoardGrid::escapePressed, this, &BoardInput::escapePressed);
}

void BoardInput::putBack()
{
    if (dragging_)
        endPickUp();
}

void BoardInput::newGameStarting()
{
    clearRefusal();
    if (dragging_) {
        endPickUp();
        describeFocusCell();
    }
}

// ---------------------------------------------------------------------------------------------
// Moves by mouse

QPoint BoardInput::boardCellAt(QPoint clientPoint) const
{
    int col = 0;
    int row = 0;
    if (!grid_.cellAt(clientPoint, col, row))
        return {0, 0};
    return {col + 1, row + 1};
}

bool BoardInput::isTarget(int col, int row) const
{
    // In this order: the board is read only for cells on the board.
    return Engine::IsInReach(dragFrom_.x(), dragFrom_.y(), col, row) && engine_.IsOnBoard(col) &&
           engine_.IsOnBoard(row) && engine_.IsEmptyCell(col, row);
}

bool BoardInput::mayTake(QPoint cell) const
{
    // The computer's pieces are its own, also while it thinks about its move.
    const std::uint8_t player = state_.CurrentPlayer;
    return state_.seatKind(player) != Computer &&
           engine_.CanSelectPiece(cell.x(), cell.y(), player);
}

bool BoardInput::pickUp(QPoint cell)
{
    if (!state_.GameRunning || dragging_)
        return false;
    if (cell.x() == 0 || !mayTake(cell))
        return false;
    dragging_ = true;
    cursor_.push(DragCursor);
    dragCursorPushed_ = true;
    dragFrom_ = cell;
    grid_.setPickedPiece(cell - QPoint(1, 1));
    return true;
}

void BoardInput::dropPiece(int col, int row)
{
    // The engine checks that the piece still stands where it was picked up, for the player
    // to move: a new game or a move of the peer may have come meanwhile.
    engine_.PlayMove({dragFrom_.x(), dragFrom_.y(), col, row}, Human);
}

void BoardInput::endPickUp()
{
    dragging_ = false;
    keyboardHold_ = false;
    grid_.setPickedPiece(NoCell);
    if (dragCursorPushed_) {
        dragCursorPushed_ = false;
        cursor_.pop();
    }
}

void BoardInput::mousePressed(QPoint clientPoint)
{
    clearRefusal();
    // The mouse takes over from a piece held by the keyboard, which goes back first.
    if (keyboardHold_)
        endPickUp();
    pickUp(boardCellAt(clientPoint));
}

void BoardInput::mouseMoved(QPoint clientPoint, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers)
{
    if (buttons != Qt::LeftButton || modifiers != Qt::NoModifier || !dragging_ ||
        !dragCursorPushed_ || keyboardHold_)
        return;
    const QPoint cell = boardCellAt(clientPoint);
    cursor_.change(isTarget(cell.x(), cell.y()) ? DragCursor : NoDropCursor);
}

void BoardInput::mouseReleased(QPoint clientPoint)
{
    if (keyboardHold_)
        return;
    const QPoint cell = boardCellAt(clientPoint);
    const bool dragCursor = dragCursorPushed_ && cursor_.current() == DragCursor;
    if (dragging_ && dragCursor && isTarget(cell.x(), cell.y()))
        dropPiece(cell.x(), cell.y());
    endPickUp();
}

void BoardInput::mouseLost()
{
    // A gesture that lost the mouse ends without a move; a later release starts nothing.
    if (dragging_)
        endPickUp();
}

// ---------------------------------------------------------------------------------------------
// Moves by keyboard

void BoardInput::focusCellActivated(QPoint gridCell)
{
    clearRefusal();
    const QPoint cell = gridCell + QPoint(1, 1);
    if (!keyboardHold_) {
        // Only the player to move, at this computer, picks up a piece; not during a drag.
        if (!pickUp(cell)) {
            showRefusal();
            return;
        }
        keyboardHold_ = true;
        showKeyboardFeedback();
        return;
    }
    if (cell == dragFrom_) {
        endPickUp();  // put back where it came from
        describeFocusCell();
        return;
    }
    // The piece stays held over a cell that would not take it.
    if (!isTarget(cell.x(), cell.y())) {
        showRefusal();
        return;
    }
    dropPiece(cell.x(), cell.y());
    endPickUp();
    describeFocusCell();
}

void BoardInput::showRefusal()
{
    // What the mouse shows over a cell that refuses: the no-drop cursor, here with the frame of
    // a refusing cell and the words for assistive technology, until the next key or press.
    refusalShown_ = true;
    if (!dragCursorPushed_) {
        cursor_.push(NoDropCursor);
        refusalCursorPushed_ = true;
    }
    cursor_.change(NoDropCursor);
    grid_.setFocusRefused(true);
    QApplication::beep();
    describeFocusCell();
}

void BoardInput::clearRefusal()
{
    if (!refusalShown_)
        return;
    refusalShown_ = false;
    if (refusalCursorPushed_) {
        refusalCursorPushed_ = false;
        cursor_.pop();
    }
    grid_.setFocusRefused(false);
}

void BoardInput::escapePressed()
{
    clearRefusal();
    if (!keyboardHold_)
        return;
    endPickUp();
    describeFocusCell();
}

void BoardInput::showKeyboardFeedback()
{
    clearRefusal();
    if (keyboardHold_) {
        const QPoint cell = grid_.focusCell() + QPoint(1, 1);
        const bool takes = isTarget(cell.x(), cell.y());
        cursor_.change(takes ? DragCursor : NoDropCursor);
        grid_.setFocusCellTakesPiece(takes);
    }
    describeFocusCell();
}

void BoardInput::describeLastMove()
{
    // Before the first game the board says how to start one.
    QString text = grid_.hintShown() ? grid_.hint() : QString();
    if (state_.LastMover != 0) {
        const Move& last = state_.LastMove;
        text = tr("Last move: %1 from %2 to %3")
                   .arg(settings_.playerName(state_.LastMover), nameOf(last.fromCol, last.fromRow),
                        nameOf(last.toCol, last.toRow));
    }
    if (const Move& hint = grid_.suggestion(); hint != Move{}) {
        if (!text.isEmpty())
            text += QStringLiteral(". ");
        text += tr("Hint: from %1 to %2")
                    .arg(nameOf(hint.fromCol, hint.fromRow), nameOf(hint.toCol, hint.toRow));
    }
    if (grid_.accessibleDescription() != text)
        grid_.setAccessibleDescription(text);
}

void BoardInput::describeFocusCell()
{
    const auto say = [this](const QString& text) {
        if (grid_.accessibleName() != text)
            grid_.setAccessibleName(text);
    };
    if (!grid_.focusFrameShown()) {
        say(tr("Game board"));
        return;
    }
    const QPoint cell = grid_.focusCell() + QPoint(1, 1);
    QString text = nameOf(cell.x(), cell.y());
    switch (const int piece = state_.Board(cell.x(), cell.y())) {
    case 1:
    case 2:
        text += tr(", piece of %1").arg(settings_.playerName(piece));
        break;
    default:
        text += tr(", empty");
        break;
    }
    if (state_.LastMover != 0) {
        const Move& last = state_.LastMove;
        if (cell == QPoint(last.toCol, last.toRow))
            text += tr(", last move went here");
        else if (cell == QPoint(last.fromCol, last.fromRow))
            text += tr(", last move came from here");
    }
    if (keyboardHold_) {
        if (cell == dragFrom_)
            text += tr(", the piece held");
        else
            text += isTarget(cell.x(), cell.y()) ? tr(", takes the piece held")
                                                 : tr(", does not take the piece held");
        if (refusalShown_)
            text += tr(", not dropped");
    } else if (refusalShown_) {
        text += tr(", cannot be picked up");
    }
    say(text);
}

}  // namespace blotix
