#include "ui/MoveListDock.h"

#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/GameState.h"
#include "ui/BoardGrid.h"
#include "ui/MoveListModel.h"

namespace blotix {

namespace {

// A press on the board that plays: a mouse button, or a key other than those that leave it.
bool isBoardInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    default:
        return false;
    }
}

}  // namespace

MoveListDock::MoveListDock(GameState& game, const GameSettings& settings, BoardGrid& grid,
                           QWidget* parent)
    : QDockWidget(tr("Move List"), parent), game_(game), grid_(grid)
{
    setObjectName(QStringLiteral("MoveList"));
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    model_ = new MoveListModel(settings, this);
    view_ = new QListView(content);
    view_->setObjectName(QStringLiteral("Moves"));
    view_->setAccessibleName(tr("Moves"));
    view_->setModel(model_);
    view_->setUniformItemSizes(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->installEventFilter(this);
    continue_ = new QPushButton(tr("Continue from here"), content);
    continue_->setObjectName(QStringLiteral("ContinueHere"));
    layout->addWidget(view_);
    layout->addWidget(continue_);
    setWidget(content);
    // As wide as the longest move's row, or the button.
    const Move widest{34, 60, 34, 60};
    const int row = view_->fontMetrics().horizontalAdvance(
                        MoveListModel::moveText(MaxBoardSize * MaxBoardSize, widest)) +
                    view_->iconSize().width() + 16;
    const int list = row + view_->verticalScrollBar()->sizeHint().width() + 2 * view_->frameWidth();
    setFixedWidth(std::max(list, continue_->sizeHint().width()) + 4);

    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MoveListDock::showChosenMove);
    connect(continue_, &QPushButton::clicked, this, [this] {
        if (continueAllowed_ && reviewing_)
            emit continueAsked(shownMoveCount());
    });
    grid_.installEventFilter(this);
    updateContinueButton();
}

void MoveListDock::followGame()
{
    showGame();
    // The rows follow once the turn cycle that runs now has stopped: a game of two computer
    // seats makes all its moves in one go.
    if (followDue_)
        return;
    followDue_ = true;
    QMetaObject::invokeMethod(this, &MoveListDock::followMoves, Qt::QueuedConnection);
}

void MoveListDock::followMoves()
{
    followDue_ = false;
    // Rows going may move the current row: that is no choice of a move to look at.
    following_ = true;
    model_->follow(game_.Moves);
    following_ = false;
    chooseTheGame();
}

void MoveListDock::showPosition(int count)
{
    const std::vector<PlayedMove>& moves = model_->moves();
    if (count >= static_cast<int>(moves.size())) {
        showGame();
        return;
    }
    review_.show(game_.BoardSize, moves, static_cast<std::size_t>(count));
    if (!reviewing_) {
        reviewing_ = true;
        grid_.setShownState(review_.state());
    }
    grid_.repaintBoard();
    const Board& board = review_.state().Board;
    emit positionShown(board.total(1), board.total(2),
                       moves[static_cast<std::size_t>(count)].player);
    updateContinueButton();
}

int MoveListDock::shownMoveCount() const
{
    return reviewing_ ? static_cast<int>(review_.moveCount()) : model_->rowCount();
}

void MoveListDock::setContinueAllowed(bool allowed)
{
    continueAllowed_ = allowed;
    updateContinueButton();
}

void MoveListDock::showChosenMove()
{
    const QModelIndex current = view_->currentIndex();
    if (current.isValid() && !following_)
        showPosition(current.row() + 1);
}

void MoveListDock::showGame()
{
    if (!reviewing_)
        return;
    reviewing_ = false;
    grid_.setShownState(game_);
    grid_.repaintBoard();
    emit positionShown(game_.Board.total(1), game_.Board.total(2),
                       game_.GameRunning ? game_.CurrentPlayer : 0);
    updateContinueButton();
}

void MoveListDock::selectLastMove()
{
    const int rows = model_->rowCount();
    if (rows > 0)
        view_->setCurrentIndex(model_->index(rows - 1));
}

void MoveListDock::chooseTheGame()
{
    // A list without the keyboard has no current move: screen readers take a current move for
    // the one in focus. The keyboard coming to the list starts from the last move.
    if (view_->hasFocus())
        selectLastMove();
    else
        view_->setCurrentIndex({});
    showGame();
}

bool MoveListDock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress)
        return stepsByArrow(event);
    if (watched == view_ && event->type() == QEvent::FocusIn && !view_->currentIndex().isValid() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        selectLastMove();  // a click chooses its own move
    if (watched == &grid_ && reviewing_ && isBoardInput(event)) {
        chooseTheGame();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

bool MoveListDock::stepsByArrow(QEvent* event)
{
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int step = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int rows = model_->rowCount();
    if (step == 0 || rows == 0)
        return false;
    const int row = std::clamp(view_->currentIndex().row() + step, 0, rows - 1);
    view_->setCurrentIndex(model_->index(row));
    return true;
}

void MoveListDock::updateContinueButton()
{
    continue_->setEnabled(continueAllowed_ && reviewing_);
}

}  // namespace blotix
