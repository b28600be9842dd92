// The main window's sizes: the resize rule that fits the cells to the client area's height and
// the width to the cells, the board in a window whose size the window system decides, and the
// window's place when it is first shown.

#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "engine/GameState.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/MainWindow.h"
#include "widgets/WindowPlacement.h"

namespace blotix {

int MainWindow::statusBarHeight() const
{
    return StatusBar->height();
}

void MainWindow::setClientSize(int width, int height)
{
    // A maximised or full-screen window keeps the size the window system gave it.
    if (sizeIsTheWindowSystems())
        return;
    const QSize minimum = clientArea_->minimumSize();
    const QSize wanted(std::max(width, minimum.width()), std::max(height, minimum.height()));
    if (wanted == client_)
        return;
    client_ = wanted;
    applyClientSize();
    FormResize();
}

void MainWindow::applyClientSize()
{
    placeStatusBar();
    const QSize window = windowSizeFor(client_);
    if (requestedSizes_.size() >= 16)
        requestedSizes_.erase(requestedSizes_.begin());
    requestedSizes_.push_back(window);
    resize(window);
}

void MainWindow::placeStatusBar()
{
    StatusBar->setGeometry(0, client_.height() - statusBarHeight(), client_.width(),
                           statusBarHeight());
}

QSize MainWindow::windowSizeFor(QSize client) const
{
    // The window is the client area with the menu bar above it.
    const int menu = menuBar()->heightForWidth(client.width());
    return client + QSize(0, menu > 0 ? menu : menuBar()->sizeHint().height());
}

void MainWindow::FormResize()
{
    if (sizeIsTheWindowSystems()) {
        fitBoardToWindow();
        return;
    }
    DrawGrid->move(1, GridOffset);
    const int n = DrawGrid->rowCount();
    // The largest cell for which the whole grid, border and offset included, fits above the
    // status bar; a floor keeps the board usable in a very low window.
    const int c = std::max(MinCellSize, (client_.height() - statusBarHeight() - GridOffset -
                                         n * BoardGrid::LineWidth - DrawGrid->frameExtent()) /
                                            n);
    DrawGrid->setCellSize(c);
    DrawGrid->fitToCells();
    setClientSize(client_.height() - statusBarHeight(), client_.height());
}

void MainWindow::FitWindowToBoard()
{
    DrawGrid->setCellCounts(state_.BoardSize, state_.BoardSize);
    updateMinimumSize();
    growForReadableCells();
    // The rule fits the cells to the window's height and the width to the cells; a board whose
    // smallest cells do not fit grows the window to the least that holds them.
    const QSize minimum = clientArea_->minimumSize();
    if (!sizeIsTheWindowSystems() &&
        (client_.width() < minimum.width() || client_.height() < minimum.height()))
        setClientSize(client_.width(), client_.height());
    else
        FormResize();
}

void MainWindow::growForReadableCells()
{
    // A large board in a small window has cells too small to tell apart: the window grows
    // until they are readable, as far as its screen lets it. A size the person chooses later
    // wins, since the rule then fits the cells to that.
    const QScreen* screen = this->screen();
    if (sizeIsTheWindowSystems() || !screen)
        return;
    const int n = DrawGrid->rowCount();
    const int board = GridOffset + n * (ReadableCellSize + BoardGrid::LineWidth) +
                      DrawGrid->frameExtent();
    const int wanted = statusBarHeight() + board;
    if (wanted <= client_.height())
        return;
    const QMargins frame = expectedFrame(*this);
    const int menu = windowSizeFor(QSize(client_.width(), 0)).height();
    const QRect room = screen->availableGeometry();
    const int roomHeight = room.height() - frame.top() - frame.bottom() - menu;
    const int roomWidth = room.width() - frame.left() - frame.right();
    // The rule makes the width the height less the status bar.
    const int height = std::min({wanted, roomHeight, roomWidth + statusBarHeight()});
    if (height <= client_.height())
        return;
    setClientSize(height - statusBarHeight(), height);
    if (isVisible())
        fitOnScreen(*this);
}

bool MainWindow::sizeIsTheWindowSystems() const
{
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void MainWindow::fitBoardToWindow()
{
    const int n = DrawGrid->rowCount();
    const int room = client_.height() - statusBarHeight();
    const int byHeight = (room - GridOffset - n * BoardGrid::LineWidth - DrawGrid->frameExtent()) / n;
    const int byWidth = (client_.width() - 2 - n * BoardGrid::LineWidth - DrawGrid->frameExtent()) / n;
    const int c = std::max(MinCellSize, std::min(byHeight, byWidth));
    DrawGrid->setCellSize(c);
    DrawGrid->fitToCells();
    DrawGrid->move(std::max(0, (client_.width() - DrawGrid->width()) / 2),
                   std::max(0, (room - DrawGrid->height()) / 2));
    placeStatusBar();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Leaving a maximised or full-screen window, the window system gives back the size from
    // before, which the rule lays out when it comes; entering, the board fills what there is.
    if (event->type() == QEvent::WindowStateChange && sizeIsTheWindowSystems()) {
        requestedSizes_.clear();
        FormResize();
    }
}

void MainWindow::updateMinimumSize()
{
    // The smallest cells fit above the status bar, and the client area is wide enough for the
    // status bar's panels: the resize rule makes the width the height less the status bar.
    const int n = DrawGrid->rowCount();
    const int board = GridOffset + n * (MinCellSize + BoardGrid::LineWidth) + DrawGrid->frameExtent();
    const int height = statusBarHeight() + std::max(board, BoardStatusBar::MinimumWidth);
    clientArea_->setMinimumSize(height - statusBarHeight(), height);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Sizes this window asked for come back here, perhaps late; only a size nobody here asked
    // for (the user's, or the window system's) runs the rule.
    const auto asked = std::find(requestedSizes_.begin(), requestedSizes_.end(), event->size());
    if (asked != requestedSizes_.end()) {
        requestedSizes_.erase(requestedSizes_.begin(), asked + 1);
        return;
    }
    const int menu = windowSizeFor(QSize(event->size().width(), 0)).height();
    const QSize client(event->size().width(), event->size().height() - menu);
    if (client == client_)
        return;
    client_ = client;
    placeStatusBar();
    FormResize();
}

void MainWindow::restorePlace(const QByteArray& saved)
{
    const QRect before = geometry();
    if (!restoreGeometry(saved))
        return;
    if (!placeOnScreen(pos(), outerSize(*this))) {
        setGeometry(before);  // its screen is gone: centred as at a first start
        return;
    }
    shownBefore_ = true;  // nothing to centre
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    if (!shownBefore_) {
        shownBefore_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    fitOnScreen(*this);
}

}  // namespace blotix
