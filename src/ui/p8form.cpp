#include "ui/p8form.h"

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

#include "chat/p8chat.h"
#include "net/NetworkLink.h"
#include "net/WireText.h"
#include "options/OptionsDialog.h"
#include "stats/p8stats.h"
#include "ui/BackgroundSearch.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/HelpWindow.h"
#include "ui/Program.h"
#include "ui/p8About.h"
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

TForm1::TForm1(Program& program)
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

    connect(DrawGrid, &BoardGrid::mousePressed, this, &TForm1::DrawGridMouseDown);
    connect(DrawGrid, &BoardGrid::mouseMoved, this, &TForm1::DrawGridMouseMove);
    connect(DrawGrid, &BoardGrid::mouseReleased, this, &TForm1::DrawGridMouseUp);
    connect(DrawGrid, &BoardGrid::mouseLost, this, &TForm1::DrawGridMouseLost);
    connect(DrawGrid, &BoardGrid::focusCellChanged, this, &TForm1::showKeyboardFeedback);
    connect(DrawGrid, &BoardGrid::focusCellActivated, this, &TForm1::DrawGridFocusCellActivated);
    connect(DrawGrid, &BoardGrid::escapePressed, this, &TForm1::DrawGridEscape);
    connect(&settings_, &GameSettings::boardColoursChanged, this, &TForm1::showBoardColours);
    hintSearch_ = new BackgroundSearch(this);
    connect(hintSearch_, &BackgroundSearch::found, this, &TForm1::hintFound);

    // The window's first size runs the resize rule like every later one.
    updateMinimumSize();
    setClientSize(DesignClientWidth, DesignClientHeight);
}

TForm1::~TForm1()
{
    // The grid outlives this part of the window, and hides as it goes.
    DrawGrid->disconnect(this);
    hintSearch_->stop();
}

void TForm1::createMenu()
{
    QMenu* game = menuBar()->addMenu(tr("&Game"));
    game->setObjectName(QStringLiteral("Game"));
    New = game->addAction(tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), this, &TForm1::NewClick);
    New->setObjectName(QStringLiteral("New"));
    Options = game->addAction(tr("&Options..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                              &TForm1::OptionsClick);
    Options->setObjectName(QStringLiteral("Options"));
    game->addSeparator()->setObjectName(QStringLiteral("N1"));
    Chatwindow1 = game->addAction(tr("Chatwindow"), this, &TForm1::Chatwindow1Click);
    Chatwindow1->setObjectName(QStringLiteral("Chatwindow1"));
    Chatwindow1->setCheckable(true);
    game->addSeparator()->setObjectName(QStringLiteral("N2"));
    Undo = game->addAction(tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                           &TForm1::UndoClick);
    Undo->setObjectName(QStringLiteral("Undo"));
    Redo = game->addAction(tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this,
                           &TForm1::RedoClick);
    Redo->setObjectName(QStringLiteral("Redo"));
    Hint = game->addAction(tr("&Hint"), QKeySequence(Qt::Key_H), this, &TForm1::HintClick);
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
    connect(game, &QMenu::aboutToShow, this, &TForm1::updateCommands);
    game->addSeparator()->setObjectName(QStringLiteral("N3"));
    mnuExit = game->addAction(tr("E&xit"), this, &TForm1::mnuExitClick);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("Help"));
    About = help->addAction(tr("&About"), this, &TForm1::AboutClick);
    About->setObjectName(QStringLiteral("About"));
    HelpContents = help->addAction(tr("&Contents"), QKeySequence(Qt::Key_F1), this,
                                   &TForm1::HelpContentsClick);
    HelpContents->setObjectName(QStringLiteral("HelpContents"));
    // The rest of the program is not there yet.
    scheduleCommandUpdate();
}

// ---------------------------------------------------------------------------------------------
// Sizes

int TForm1::statusBarHeight() const
{
    return StatusBar->height();
}

void TForm1::setClientSize(int width, int height)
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

void TForm1::applyClientSize()
{
    placeStatusBar();
    const QSize window = windowSizeFor(client_);
    if (requestedSizes_.size() >= 16)
        requestedSizes_.erase(requestedSizes_.begin());
    requestedSizes_.push_back(window);
    resize(window);
}

void TForm1::placeStatusBar()
{
    StatusBar->setGeometry(0, client_.height() - statusBarHeight(), client_.width(),
                           statusBarHeight());
}

QSize TForm1::windowSizeFor(QSize client) const
{
    // The window is the client area with the menu bar above it.
    const int menu = menuBar()->heightForWidth(client.width());
    return client + QSize(0, menu > 0 ? menu : menuBar()->sizeHint().height());
}

void TForm1::FormResize()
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

void TForm1::FitWindowToBoard()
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

bool TForm1::sizeIsTheWindowSystems() const
{
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void TForm1::fitBoardToWindow()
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

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Leaving a maximised or full-screen window, the window system gives back the size from
    // before, which the rule lays out when it comes; entering, the board fills what there is.
    if (event->type() == QEvent::WindowStateChange && sizeIsTheWindowSystems()) {
        requestedSizes_.clear();
        FormResize();
    }
}

void TForm1::updateMinimumSize()
{
    // The smallest cells fit above the status bar, and the client area is wide enough for the
    // status bar's panels: the resize rule makes the width the height less the status bar.
    const int n = DrawGrid->rowCount();
    const int board = GridOffset + n * (MinCellSize + BoardGrid::LineWidth) + GridFrame;
    const int height = statusBarHeight() + std::max(board, BoardStatusBar::MinimumWidth);
    clientArea_->setMinimumSize(height - statusBarHeight(), height);
}

void TForm1::resizeEvent(QResizeEvent* event)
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

void TForm1::restorePlace(const QByteArray& saved)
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

void TForm1::showEvent(QShowEvent* event)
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

bool TForm1::event(QEvent* event)
{
    // While a modal window blocks this one, every control shows its own cursor.
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)
        cursor_.setSuspended(event->type() == QEvent::WindowBlocked);
    return QMainWindow::event(event);
}

void TForm1::closeEvent(QCloseEvent* event)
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

void TForm1::NewClick()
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

void TForm1::newGameStarting()
{
    // A piece held by the mouse or the keyboard belongs to the game that ends here.
    clearRefusal();
    clearHint();
    if (dragging_) {
        endPickUp();
        describeFocusCell();
    }
}

bool TForm1::isGameInProgress() const
{
    // A game between two computer seats runs to its end inside the command that started it:
    // nobody plays it who could lose anything.
    return state_.GameRunning &&
           !(state_.PlayerKind1 == Computer && state_.PlayerKind2 == Computer);
}

bool TForm1::mayAbandonTheGame()
{
    if (!isGameInProgress())
        return true;
    QMessageBox box(QMessageBox::Question, Program::Title, tr("Abandon the game in progress?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    const QPointer<TForm1> alive(this);
    const int answer = box.exec();
    // While the box was open the peer may have ended the game, or this copy.
    return alive && !program_.hasEnded() && answer == QMessageBox::Yes;
}

void TForm1::OptionsClick()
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

void TForm1::showBoardColours()
{
    DrawGrid->setColours(settings_.boardColours());
    StatusBar->setColours(settings_.boardColours());
}

void TForm1::Chatwindow1Click()
{
    // The action has toggled its own mark already; the mark follows the window instead.
    TfrmChat& chat = program_.chat();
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

void TForm1::setChatChecked(bool checked)
{
    Chatwindow1->setChecked(checked);
}

void TForm1::mnuExitClick()
{
    pauseThinking();
    if (mayAbandonTheGame())
        close();
    else
        resumeThinking();
}

void TForm1::AboutClick()
{
    auto* box = new TAboutBox(this);
    connect(box, &TAboutBox::helpRequested, this, [this, box](int context) {
        program_.help().showContext(program_.helpFile(), context, box);
    });
    box->exec();
}

void TForm1::HelpContentsClick()
{
    program_.setHelpFile(QStringLiteral("blotix.hlp"));
    program_.help().showContents(program_.helpFile(), this);
}

// ---------------------------------------------------------------------------------------------
// The engine's host

void TForm1::repaintBoard()
{
    // The hint was for the board before this change.
    clearHint();
    DrawGrid->repaintBoard();
}

void TForm1::showCounts(int count1, int count2, int nextPlayer)
{
    StatusBar->setCounts(count1, count2, nextPlayer);
    describeLastMove();
    describeFocusCell();
    showStatusPanel();
    scheduleCommandUpdate();
}

void TForm1::showStatistics()
{
    // Modal to this copy's windows, with no loop of its own: the turn cycle that ended the
    // game returns first, and the window's closing comes back as an event.
    program_.stats().open();
}

void TForm1::scheduleComputerMove()
{
    QMetaObject::invokeMethod(this, [this] { engine_.ComputerMoveDue(); }, Qt::QueuedConnection);
}

void TForm1::closeStatistics()
{
    program_.stats().accept();
}

GameSetup TForm1::gameSetup() const
{
    return {settings_.boardSize(), settings_.seatKind(1), settings_.seatKind(2),
            settings_.beginner(), settings_.level()};
}

void TForm1::setBeginner(int player)
{
    settings_.setBeginner(player);
}

bool TForm1::isClientConnectionOpen() const
{
    return program_.network().isClientConnected();
}

bool TForm1::isServer() const
{
    return program_.network().isServer();
}

bool TForm1::sendNewGameMessage()
{
    return program_.network().sendNewGame();
}

void TForm1::sendMove(const Move& move)
{
    program_.network().sendMove(move);
}

void TForm1::showNotice(EngineNotice notice)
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

void TForm1::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, Program::Title, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TForm1::showMessage(const QString& text, bool warning)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, Program::Title, text,
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TForm1::showStatusText(const QString& text)
{
    connectionStatus_ = text;
    showStatusPanel();
    scheduleCommandUpdate();  // a connection changes what the level menu says
}

void TForm1::showStatusPanel()
{
    if (engine_.IsThinking())
        StatusBar->setStatusText(
            tr("%1 is thinking...").arg(settings_.playerName(state_.CurrentPlayer)));
    else
        StatusBar->setStatusText(connectionStatus_);
}

// ---------------------------------------------------------------------------------------------
// Moves by mouse

QPoint TForm1::boardCellAt(QPoint clientPoint) const
{
    int col = 0;
    int row = 0;
    if (!DrawGrid->cellAt(clientPoint, col, row))
        return {0, 0};
    return {col + 1, row + 1};
}

bool TForm1::isTarget(int col, int row) const
{
    // In this order: the board is read only for cells on the board.
    return Engine::IsInReach(dragFrom_.x(), dragFrom_.y(), col, row) && engine_.IsOnBoard(col) &&
           engine_.IsOnBoard(row) && engine_.IsEmptyCell(col, row);
}

bool TForm1::mayTake(QPoint cell) const
{
    // The computer's pieces are its own, also while it thinks about its move.
    const std::uint8_t player = state_.CurrentPlayer;
    return state_.seatKind(player) != Computer && engine_.CanSelectPiece(cell.x(), cell.y(), player);
}

bool TForm1::pickUp(QPoint cell)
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

void TForm1::DropPiece(int col, int row)
{
    // The engine checks that the piece still stands where it was picked up, for the player
    // to move: a new game or a move of the peer may have come meanwhile.
    engine_.PlayMove({dragFrom_.x(), dragFrom_.y(), col, row}, Human);
}

void TForm1::endPickUp()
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

void TForm1::DrawGridMouseDown(QPoint clientPoint, Qt::MouseButton)
{
    clearRefusal();
    // The mouse takes over from a piece held by the keyboard, which goes back first.
    if (keyboardHold_)
        endPickUp();
    pickUp(boardCellAt(clientPoint));
}

void TForm1::DrawGridMouseMove(QPoint clientPoint, Qt::MouseButtons buttons,
                               Qt::KeyboardModifiers modifiers)
{
    if (buttons != Qt::LeftButton || modifiers != Qt::NoModifier || !dragging_ ||
        !dragCursorPushed_ || keyboardHold_)
        return;
    const QPoint cell = boardCellAt(clientPoint);
    cursor_.change(isTarget(cell.x(), cell.y()) ? DragCursor : NoDropCursor);
}

void TForm1::DrawGridMouseUp(QPoint clientPoint, Qt::MouseButton)
{
    if (keyboardHold_)
        return;
    const QPoint cell = boardCellAt(clientPoint);
    const bool dragCursor = dragCursorPushed_ && cursor_.current() == DragCursor;
    if (dragging_ && dragCursor && isTarget(cell.x(), cell.y()))
        DropPiece(cell.x(), cell.y());
    endPickUp();
}

void TForm1::DrawGridMouseLost()
{
    // A gesture that lost the mouse ends without a move; a later release starts nothing.
    if (dragging_)
        endPickUp();
}

// ---------------------------------------------------------------------------------------------
// Moves by keyboard

void TForm1::DrawGridFocusCellActivated(QPoint gridCell)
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

void TForm1::showRefusal()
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

void TForm1::clearRefusal()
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

void TForm1::DrawGridEscape()
{
    clearRefusal();
    if (!keyboardHold_)
        return;
    endPickUp();
    describeFocusCell();
}

void TForm1::showKeyboardFeedback()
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

void TForm1::describeLastMove()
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

void TForm1::describeFocusCell()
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
