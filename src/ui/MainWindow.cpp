#include "ui/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "chat/ChatWindow.h"
#include "net/NetworkLink.h"
#include "net/WireText.h"
#include "options/OptionsDialog.h"
#include "stats/StatisticsWindow.h"
#include "ui/BackgroundSearch.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/HelpWindow.h"
#include "ui/Program.h"
#include "ui/AboutBox.h"
#include "widgets/WindowPlacement.h"

namespace blotix {

namespace {

constexpr int DesignClientWidth = 424;
constexpr int DesignClientHeight = 442;
// The grid stands this far below the client area's top edge; its border and the line its last
// cells lack add this much to its cells and lines.
constexpr int GridOffset = 2;
constexpr int GridFrame = 3;
constexpr Qt::CursorShape DragCursor = Qt::DragMoveCursor;
constexpr Qt::CursorShape NoDropCursor = Qt::ForbiddenCursor;
const QPoint NoCell(-1, -1);

}  // namespace

MainWindow::MainWindow(Program& program)
    : QMainWindow(nullptr),
      program_(program),
      state_(program.state()),
      engine_(program.engine()),
      settings_(program.settings()),
      cursor_(*this)
{
    setObjectName(QStringLiteral("Form1"));
    engine_.setHost(*this);
    // FormCreate: the game's start values, then the grid for them.
    engine_.FormCreate();

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(clientArea_);
    DrawGrid = new BoardGrid(state_, clientArea_);
    DrawGrid->move(1, GridOffset);
    StatusBar = new BoardStatusBar(clientArea_);
    showBoardColours();
    DrawGrid->setCellCounts(state_.BoardSize, state_.BoardSize);
    DrawGrid->setCellSize(StartCellSize);
    DrawGrid->fitToCells();
    setWindowTitle(Program::Title);
    createMenu();
    // What to do first, on the empty board, and for assistive technology.
    DrawGrid->setHint(tr("Game > New (Ctrl+N) starts a game"));
    DrawGrid->setAccessibleDescription(DrawGrid->hint());

    connect(DrawGrid, &BoardGrid::mousePressed, this, &MainWindow::DrawGridMouseDown);
    connect(DrawGrid, &BoardGrid::mouseMoved, this, &MainWindow::DrawGridMouseMove);
    connect(DrawGrid, &BoardGrid::mouseReleased, this, &MainWindow::DrawGridMouseUp);
    connect(DrawGrid, &BoardGrid::mouseLost, this, &MainWindow::DrawGridMouseLost);
    connect(DrawGrid, &BoardGrid::focusCellChanged, this, &MainWindow::showKeyboardFeedback);
    connect(DrawGrid, &BoardGrid::focusCellActivated, this, &MainWindow::DrawGridFocusCellActivated);
    connect(DrawGrid, &BoardGrid::escapePressed, this, &MainWindow::DrawGridEscape);
    connect(&settings_, &GameSettings::boardColoursChanged, this, &MainWindow::showBoardColours);
    hintSearch_ = new BackgroundSearch(this);
    connect(hintSearch_, &BackgroundSearch::found, this, &MainWindow::hintFound);

    // The window's first size runs the resize rule like every later one.
    updateMinimumSize();
    setClientSize(DesignClientWidth, DesignClientHeight);
}

MainWindow::~MainWindow()
{
    // The grid outlives this part of the window, and hides as it goes.
    DrawGrid->disconnect(this);
    hintSearch_->stop();
}

void MainWindow::createMenu()
{
    QMenu* game = menuBar()->addMenu(tr("&Game"));
    game->setObjectName(QStringLiteral("Game"));
    New = game->addAction(tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), this, &MainWindow::NewClick);
    New->setObjectName(QStringLiteral("New"));
    Options = game->addAction(tr("&Options..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                              &MainWindow::OptionsClick);
    Options->setObjectName(QStringLiteral("Options"));
    game->addSeparator()->setObjectName(QStringLiteral("N1"));
    Chatwindow1 = game->addAction(tr("Chatwindow"), this, &MainWindow::Chatwindow1Click);
    Chatwindow1->setObjectName(QStringLiteral("Chatwindow1"));
    Chatwindow1->setCheckable(true);
    game->addSeparator()->setObjectName(QStringLiteral("N2"));
    Undo = game->addAction(tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                           &MainWindow::UndoClick);
    Undo->setObjectName(QStringLiteral("Undo"));
    Redo = game->addAction(tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this,
                           &MainWindow::RedoClick);
    Redo->setObjectName(QStringLiteral("Redo"));
    Hint = game->addAction(tr("&Hint"), QKeySequence(Qt::Key_H), this, &MainWindow::HintClick);
    Hint->setObjectName(QStringLiteral("Hint"));
    levelMenu_ = game->addMenu(tr("&Level"));
    levelMenu_->setObjectName(QStringLiteral("Level"));
    levels_ = new QActionGroup(this);
    for (const auto& [level, text, name] :
         {std::tuple(Level::Classic, tr("&Classic"), QStringLiteral("LevelClassic")),
          std::tuple(Level::Medium, tr("&Medium"), QStringLiteral("LevelMedium")),
          std::tuple(Level::Strong, tr("&Strong"), QStringLiteral("LevelStrong"))}) {
        QAction* action = levelMenu_->addAction(text);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setData(static_cast<int>(level));
        levels_->addAction(action);
        connect(action, &QAction::triggered, this, [this, level = level] { setLevel(level); });
    }
    levelMenu_->addSeparator();
    levelNote_ = levelMenu_->addAction(tr("Network games play Classic"));
    levelNote_->setObjectName(QStringLiteral("LevelNote"));
    levelNote_->setEnabled(false);
    connect(game, &QMenu::aboutToShow, this, &MainWindow::updateCommands);
    game->addSeparator()->setObjectName(QStringLiteral("N3"));
    mnuExit = game->addAction(tr("E&xit"), this, &MainWindow::mnuExitClick);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("Help"));
    About = help->addAction(tr("&About"), this, &MainWindow::AboutClick);
    About->setObjectName(QStringLiteral("About"));
    HelpContents = help->addAction(tr("&Contents"), QKeySequence(Qt::Key_F1), this,
                                   &MainWindow::HelpContentsClick);
    HelpContents->setObjectName(QStringLiteral("HelpContents"));
    // The rest of the program is not there yet.
    scheduleCommandUpdate();
}

// ---------------------------------------------------------------------------------------------
// Sizes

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
                                         n * BoardGrid::LineWidth - GridFrame) /
                                            n);
    DrawGrid->setCellSize(c);
    DrawGrid->fitToCells();
    setClientSize(client_.height() - statusBarHeight(), client_.height());
}

void MainWindow::FitWindowToBoard()
{
    DrawGrid->setCellCounts(state_.BoardSize, state_.BoardSize);
    updateMinimumSize();
    // The rule fits the cells to the window's height and the width to the cells; a board whose
    // smallest cells do not fit grows the window to the least that holds them.
    const QSize minimum = clientArea_->minimumSize();
    if (!sizeIsTheWindowSystems() &&
        (client_.width() < minimum.width() || client_.height() < minimum.height()))
        setClientSize(client_.width(), client_.height());
    else
        FormResize();
}

bool MainWindow::sizeIsTheWindowSystems() const
{
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void MainWindow::fitBoardToWindow()
{
    const int n = DrawGrid->rowCount();
    const int room = client_.height() - statusBarHeight();
    const int byHeight = (room - GridOffset - n * BoardGrid::LineWidth - GridFrame) / n;
    const int byWidth = (client_.width() - 2 - n * BoardGrid::LineWidth - GridFrame) / n;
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
    const int board = GridOffset + n * (MinCellSize + BoardGrid::LineWidth) + GridFrame;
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

bool MainWindow::event(QEvent* event)
{
    // While a modal window blocks this one, every control shows its own cursor.
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)
        cursor_.setSuspended(event->type() == QEvent::WindowBlocked);
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window's close box asks first, as Exit does, while a game is in progress; the program
    // closing the window itself does not.
    pauseThinking();
    if (event->spontaneous() && !program_.hasEnded() && !mayAbandonTheGame()) {
        event->ignore();
        resumeThinking();
        return;
    }
    clearHint();
    // Closing the main window ends this copy of the program, even while its chat or help window
    // is open.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        program_.end();
}

// ---------------------------------------------------------------------------------------------
// Menu commands

void MainWindow::NewClick()
{
    // A connected client's New is refused, with nothing lost: no need to ask first.
    pauseThinking();
    if (!isClientConnectionOpen() && !mayAbandonTheGame()) {
        resumeThinking();
        return;
    }
    engine_.NewClick(false);
    resumeThinking();  // a refused New leaves the game as it was
}

void MainWindow::newGameStarting()
{
    // A piece held by the mouse or the keyboard belongs to the game that ends here.
    clearRefusal();
    clearHint();
    if (dragging_) {
        endPickUp();
        describeFocusCell();
    }
}

bool MainWindow::isGameInProgress() const
{
    // A game between two computer seats runs to its end inside the command that started it:
    // nobody plays it who could lose anything.
    return state_.GameRunning &&
           !(state_.PlayerKind1 == Computer && state_.PlayerKind2 == Computer);
}

bool MainWindow::mayAbandonTheGame()
{
    if (!isGameInProgress())
        return true;
    QMessageBox box(QMessageBox::Question, Program::Title, tr("Abandon the game in progress?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    const QPointer<MainWindow> alive(this);
    const int answer = box.exec();
    // While the box was open the peer may have ended the game, or this copy.
    return alive && !program_.hasEnded() && answer == QMessageBox::Yes;
}

void MainWindow::OptionsClick()
{
    pauseThinking();
    const int answer = program_.options().exec();
    resumeThinking();
    if (answer != QDialog::Accepted)
        return;
    settings_.applyColours();
    FitWindowToBoard();
    DrawGrid->repaint();
    StatusBar->repaint();

    PeerLink& peer = program_.network();
    if (!peer.isOpen())
        return;
    // The name of the person here, who faces the peer's seat; none without a Network seat.
    if (settings_.networkSeat() != 0)
        peer.sendName(settings_.localPlayerName());
    // Only the server decides the settings.
    if (peer.isServer())
        peer.sendSettings();
}

void MainWindow::showBoardColours()
{
    DrawGrid->setColours(settings_.boardColours());
    StatusBar->setColours(settings_.boardColours());
}

void MainWindow::Chatwindow1Click()
{
    // The action has toggled its own mark already; the mark follows the window instead.
    ChatWindow& chat = program_.chat();
    if (chat.isVisible()) {
        setChatChecked(false);
        chat.close();
    } else {
        setChatChecked(true);
        chat.show();
        chat.raise();
        chat.activateWindow();
    }
}

void MainWindow::setChatChecked(bool checked)
{
    Chatwindow1->setChecked(checked);
}

void MainWindow::mnuExitClick()
{
    pauseThinking();
    if (mayAbandonTheGame())
        close();
    else
        resumeThinking();
}

void MainWindow::AboutClick()
{
    auto* box = new AboutBox(this);
    connect(box, &AboutBox::helpRequested, this, [this, box](int context) {
        program_.help().showContext(program_.helpFile(), context, box);
    });
    box->exec();
}

void MainWindow::HelpContentsClick()
{
    program_.setHelpFile(QStringLiteral("blotix.hlp"));
    program_.help().showContents(program_.helpFile(), this);
}

// ---------------------------------------------------------------------------------------------
// The engine's host

void MainWindow::repaintBoard()
{
    // The hint was for the board before this change.
    clearHint();
    DrawGrid->repaintBoard();
}

void MainWindow::showCounts(int count1, int count2, int nextPlayer)
{
    StatusBar->setCounts(count1, count2, nextPlayer);
    describeLastMove();
    describeFocusCell();
    showStatusPanel();
    scheduleCommandUpdate();
}

void MainWindow::showStatistics()
{
    // Modal to this copy's windows, with no loop of its own: the turn cycle that ended the
    // game returns first, and the window's closing comes back as an event.
    program_.stats().open();
}

void MainWindow::scheduleComputerMove()
{
    QMetaObject::invokeMethod(this, [this] { engine_.ComputerMoveDue(); }, Qt::QueuedConnection);
}

void MainWindow::closeStatistics()
{
    program_.stats().accept();
}

GameSetup MainWindow::gameSetup() const
{
    return {settings_.boardSize(), settings_.seatKind(1), settings_.seatKind(2),
            settings_.beginner(), settings_.level()};
}

void MainWindow::setBeginner(int player)
{
    settings_.setBeginner(player);
}

bool MainWindow::isClientConnectionOpen() const
{
    return program_.network().isClientConnected();
}

bool MainWindow::isServer() const
{
    return program_.network().isServer();
}

bool MainWindow::sendNewGameMessage()
{
    return program_.network().sendNewGame();
}

void MainWindow::sendMove(const Move& move)
{
    program_.network().sendMove(move);
}

void MainWindow::showNotice(EngineNotice notice)
{
    QString text;
    switch (notice) {
    case EngineNotice::OnlyServerStartsGames:
        text = tr("Only the Server can start a new game in a Network game.");
        break;
    }
    QMessageBox box(QMessageBox::NoIcon, Program::Title, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    // Its top-left corner 50 pixels right of the window's left edge, half the client area's
    // height below the window's top edge.
    const QRect frame = frameGeometry();
    box.move(frame.left() + 50, frame.top() + client_.height() / 2);
    fitOnScreenWhenShown(box);
    box.exec();
}

// ---------------------------------------------------------------------------------------------
// The network link's host

void MainWindow::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, Program::Title, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MainWindow::showMessage(const QString& text, bool warning)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, Program::Title, text,
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MainWindow::showStatusText(const QString& text)
{
    connectionStatus_ = text;
    showStatusPanel();
    scheduleCommandUpdate();  // a connection changes what the level menu says
}

void MainWindow::showStatusPanel()
{
    if (engine_.IsThinking())
        StatusBar->setStatusText(
            tr("%1 is thinking...").arg(settings_.playerName(state_.CurrentPlayer)));
    else
        StatusBar->setStatusText(connectionStatus_);
}

// ---------------------------------------------------------------------------------------------
// Moves by mouse

QPoint MainWindow::boardCellAt(QPoint clientPoint) const
{
    int col = 0;
    int row = 0;
    if (!DrawGrid->cellAt(clientPoint, col, row))
        return {0, 0};
    return {col + 1, row + 1};
}

bool MainWindow::isTarget(int col, int row) const
{
    // In this order: the board is read only for cells on the board.
    return Engine::IsInReach(dragFrom_.x(), dragFrom_.y(), col, row) && engine_.IsOnBoard(col) &&
           engine_.IsOnBoard(row) && engine_.IsEmptyCell(col, row);
}

bool MainWindow::mayTake(QPoint cell) const
{
    // The computer's pieces are its own, also while it thinks about its move.
    const std::uint8_t player = state_.CurrentPlayer;
    return state_.seatKind(player) != Computer && engine_.CanSelectPiece(cell.x(), cell.y(), player);
}

bool MainWindow::pickUp(QPoint cell)
{
    if (!state_.GameRunning || dragging_)
        return false;
    if (cell.x() == 0 || !mayTake(cell))
        return false;
    dragging_ = true;
    cursor_.push(DragCursor);
    dragCursorPushed_ = true;
    dragFrom_ = cell;
    return true;
}

void MainWindow::DropPiece(int col, int row)
{
    // The engine checks that the piece still stands where it was picked up, for the player
    // to move: a new game or a move of the peer may have come meanwhile.
    engine_.PlayMove({dragFrom_.x(), dragFrom_.y(), col, row}, Human);
}

void MainWindow::endPickUp()
{
    dragging_ = false;
    if (keyboardHold_) {
        keyboardHold_ = false;
        DrawGrid->setHeldPiece(NoCell, false);
    }
    if (dragCursorPushed_) {
        dragCursorPushed_ = false;
        cursor_.pop();
    }
}

void MainWindow::DrawGridMouseDown(QPoint clientPoint, Qt::MouseButton)
{
    clearRefusal();
    // The mouse takes over from a piece held by the keyboard, which goes back first.
    if (keyboardHold_)
        endPickUp();
    pickUp(boardCellAt(clientPoint));
}

void MainWindow::DrawGridMouseMove(QPoint clientPoint, Qt::MouseButtons buttons,
                               Qt::KeyboardModifiers modifiers)
{
    if (buttons != Qt::LeftButton || modifiers != Qt::NoModifier || !dragging_ ||
        !dragCursorPushed_ || keyboardHold_)
        return;
    const QPoint cell = boardCellAt(clientPoint);
    cursor_.change(isTarget(cell.x(), cell.y()) ? DragCursor : NoDropCursor);
}

void MainWindow::DrawGridMouseUp(QPoint clientPoint, Qt::MouseButton)
{
    if (keyboardHold_)
        return;
    const QPoint cell = boardCellAt(clientPoint);
    const bool dragCursor = dragCursorPushed_ && cursor_.current() == DragCursor;
    if (dragging_ && dragCursor && isTarget(cell.x(), cell.y()))
        DropPiece(cell.x(), cell.y());
    endPickUp();
}

void MainWindow::DrawGridMouseLost()
{
    // A gesture that lost the mouse ends without a move; a later release starts nothing.
    if (dragging_)
        endPickUp();
}

// ---------------------------------------------------------------------------------------------
// Moves by keyboard

void MainWindow::DrawGridFocusCellActivated(QPoint gridCell)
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
    DropPiece(cell.x(), cell.y());
    endPickUp();
    describeFocusCell();
}

void MainWindow::showRefusal()
{
    // What the mouse shows over a cell that refuses: the no-drop cursor, here with the frame of
    // a refusing cell and the words for assistive technology, until the next key or press.
    refusalShown_ = true;
    if (!dragCursorPushed_) {
        cursor_.push(NoDropCursor);
        refusalCursorPushed_ = true;
    }
    cursor_.change(NoDropCursor);
    DrawGrid->setFocusRefused(true);
    QApplication::beep();
    describeFocusCell();
}

void MainWindow::clearRefusal()
{
    if (!refusalShown_)
        return;
    refusalShown_ = false;
    if (refusalCursorPushed_) {
        refusalCursorPushed_ = false;
        cursor_.pop();
    }
    DrawGrid->setFocusRefused(false);
}

void MainWindow::DrawGridEscape()
{
    clearRefusal();
    if (!keyboardHold_)
        return;
    endPickUp();
    describeFocusCell();
}

void MainWindow::showKeyboardFeedback()
{
    clearRefusal();
    if (keyboardHold_) {
        const QPoint cell = DrawGrid->focusCell() + QPoint(1, 1);
        const bool takes = isTarget(cell.x(), cell.y());
        cursor_.change(takes ? DragCursor : NoDropCursor);
        DrawGrid->setHeldPiece(dragFrom_ - QPoint(1, 1), takes);
    }
    describeFocusCell();
}

void MainWindow::describeLastMove()
{
    QString text;
    if (state_.LastMover != 0) {
        const Move& last = state_.LastMove;
        text = tr("Last move: %1 from column %2, row %3 to column %4, row %5")
                   .arg(settings_.playerName(state_.LastMover))
                   .arg(last.fromCol)
                   .arg(last.fromRow)
                   .arg(last.toCol)
                   .arg(last.toRow);
    }
    if (const Move& hint = DrawGrid->suggestion(); hint != Move{}) {
        if (!text.isEmpty())
            text += QStringLiteral(". ");
        text += tr("Hint: from column %1, row %2 to column %3, row %4")
                    .arg(hint.fromCol)
                    .arg(hint.fromRow)
                    .arg(hint.toCol)
                    .arg(hint.toRow);
    }
    if (DrawGrid->accessibleDescription() != text)
        DrawGrid->setAccessibleDescription(text);
}

void MainWindow::describeFocusCell()
{
    const auto say = [this](const QString& text) {
        if (DrawGrid->accessibleName() != text)
            DrawGrid->setAccessibleName(text);
    };
    if (!DrawGrid->focusFrameShown()) {
        say(tr("Game board"));
        return;
    }
    const QPoint cell = DrawGrid->focusCell() + QPoint(1, 1);
    QString text = tr("column %1, row %2").arg(cell.x()).arg(cell.y());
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
