#include "ui/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

#include "engine/Engine.h"
#include "net/PeerLink.h"
#include "ui/AboutBox.h"
#include "ui/BackgroundSearch.h"
#include "ui/BoardGrid.h"
#include "ui/BoardInput.h"
#include "ui/BoardStatusBar.h"
#include "ui/GameFiles.h"
#include "ui/MoveListDock.h"
#include "ui/Program.h"
#include "ui/TurnWords.h"
#include "widgets/WindowPlacement.h"

namespace blotix {

namespace {

constexpr int DesignClientWidth = 424;
constexpr int DesignClientHeight = 442;

}  // namespace

MainWindow::MainWindow(GameState& state, Engine& engine, GameSettings& settings)
    : QMainWindow(nullptr), state_(state), engine_(engine), settings_(settings), cursor_(*this)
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
    moveList_ = new MoveListDock(state_, settings_, *DrawGrid, this);
    addDockWidget(Qt::RightDockWidgetArea, moveList_);
    moveList_->hide();
    connect(moveList_, &MoveListDock::continueAsked, this, &MainWindow::continueAsked);
    connect(moveList_, &MoveListDock::positionShown, this, [this](int count1, int count2,
                                                                 int nextPlayer) {
        StatusBar->showTurn(count1, count2, nextPlayer, turnInWords(count1, count2, nextPlayer));
    });
    showBoardColours();
    DrawGrid->setAppearance(settings_.appearance());
    DrawGrid->setCellCounts(state_.BoardSize, state_.BoardSize);
    DrawGrid->setCellSize(StartCellSize);
    DrawGrid->fitToCells();
    setWindowTitle(Program::Title);
    createMenu();
    // What to do first, on the empty board, and for assistive technology.
    DrawGrid->setHint(tr("Game > New (Ctrl+N) starts a game"));
    DrawGrid->setAccessibleDescription(DrawGrid->hint());

    input_ = std::make_unique<BoardInput>(*DrawGrid, state_, engine_, settings_, cursor_);
    connect(&settings_, &GameSettings::boardColoursChanged, this, &MainWindow::showBoardColours);
    connect(&settings_, &GameSettings::appearanceChanged, this, &MainWindow::showAppearance);
    showPlayerNames();
    connect(&settings_, &GameSettings::changed, this, &MainWindow::showPlayerNames);
    hintSearch_ = new BackgroundSearch(this);
    connect(hintSearch_, &BackgroundSearch::found, this, &MainWindow::hintFound);

    // The window's first size runs the resize rule like every later one.
    updateMinimumSize();
    setClientSize(DesignClientWidth, DesignClientHeight);
}

MainWindow::~MainWindow()
{
    hintSearch_->stop();
    // The move list hides as the window goes, with no window to fit any more.
    disconnect(moveList_, nullptr, this, nullptr);
    // The grid outlives this part of the window, and hides as it goes: the person's seat stops
    // listening to it first.
    input_.reset();
}

void MainWindow::createMenu()
{
    QMenu* game = menuBar()->addMenu(tr("&Game"));
    game->setObjectName(QStringLiteral("Game"));
    New = game->addAction(tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                          &MainWindow::NewClick);
    New->setObjectName(QStringLiteral("New"));
    OpenGame = game->addAction(tr("O&pen Game..."), QKeySequence(Qt::CTRL | Qt::Key_L), this,
                               &MainWindow::OpenGameClick);
    OpenGame->setObjectName(QStringLiteral("OpenGame"));
    SaveGame = game->addAction(tr("&Save Game..."), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                               &MainWindow::SaveGameClick);
    SaveGame->setObjectName(QStringLiteral("SaveGame"));
    Options = game->addAction(tr("&Options..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                              &MainWindow::OptionsClick);
    Options->setObjectName(QStringLiteral("Options"));
    game->addSeparator()->setObjectName(QStringLiteral("N1"));
    Chatwindow1 = game->addAction(tr("Chatwindow"), this, &MainWindow::Chatwindow1Click);
    Chatwindow1->setObjectName(QStringLiteral("Chatwindow1"));
    Chatwindow1->setCheckable(true);
    MoveList = moveList_->toggleViewAction();
    MoveList->setText(tr("&Move List"));
    MoveList->setObjectName(QStringLiteral("MoveListShown"));
    game->addAction(MoveList);
    connect(moveList_, &QDockWidget::visibilityChanged, this, &MainWindow::moveListToggled);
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
    if (event->spontaneous() && !ended_ && !mayEndWithTheGame()) {
        event->ignore();
        resumeThinking();
        return;
    }
    clearHint();
    // Closing the main window ends this copy of the program, even while its chat or help window
    // is open.
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && !ended_) {
        ended_ = true;
        emit closed();
    }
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

void MainWindow::SaveGameClick()
{
    emit saveGameAsked();
}

void MainWindow::OpenGameClick()
{
    // Connected, the program says why no game opens; otherwise the game in progress is given
    // up first.
    pauseThinking();
    const bool mayOpen = peer_->isOpen() || mayAbandonTheGame();
    resumeThinking();
    if (mayOpen)
        emit openGameAsked();
}

void MainWindow::newGameStarting()
{
    clearHint();
    input_->newGameStarting();
}

bool MainWindow::isDragging() const
{
    return input_->isDragging();
}

QPoint MainWindow::dragOrigin() const
{
    return input_->dragOrigin();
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
    return alive && !ended_ && answer == QMessageBox::Yes;
}

bool MainWindow::mayEndWithTheGame()
{
    return (keepsUnfinishedGame_ && GameFiles::isKeptAtTheEnd(state_, settings_)) ||
           mayAbandonTheGame();
}

void MainWindow::OptionsClick()
{
    emit optionsAsked();
}

void MainWindow::showChangedOptions()
{
    FitWindowToBoard();
    DrawGrid->repaint();
    StatusBar->repaint();
}

void MainWindow::showBoardColours()
{
    DrawGrid->setColours(settings_.boardColours());
    StatusBar->setColours(settings_.boardColours());
    moveList_->update();  // the swatches of its moves
}

void MainWindow::showAppearance()
{
    // Coordinates shown or hidden change the room the board needs around its cells.
    DrawGrid->setAppearance(settings_.appearance());
    updateMinimumSize();
    FormResize();
}

void MainWindow::Chatwindow1Click()
{
    emit chatWindowAsked();
}

void MainWindow::setChatChecked(bool checked)
{
    Chatwindow1->setChecked(checked);
}

void MainWindow::mnuExitClick()
{
    pauseThinking();
    if (mayEndWithTheGame())
        close();
    else
        resumeThinking();
}

void MainWindow::AboutClick()
{
    auto* box = new AboutBox(this);
    connect(box, &AboutBox::helpRequested, this,
            [this, box](int context) { emit helpAsked(context, box); });
    box->exec();
}

void MainWindow::HelpContentsClick()
{
    emit helpContentsAsked();
}

// ---------------------------------------------------------------------------------------------
// The engine's host

void MainWindow::repaintBoard()
{
    // The hint was for the board before this change.
    clearHint();
    moveList_->followGame();
    DrawGrid->repaintBoard();
}

void MainWindow::showCounts(int count1, int count2, int nextPlayer)
{
    StatusBar->showTurn(count1, count2, nextPlayer, turnInWords(count1, count2, nextPlayer));
    showStatusPanel();
    // The words for assistive technology, with the commands, once the turn cycle stops: only
    // the last of a run of moves is worth saying.
    scheduleCommandUpdate();
}

void MainWindow::showStatistics()
{
    // Modal to this copy's windows, with no loop of its own: the turn cycle that ended the
    // game returns first, and the window's closing comes back as an event.
    emit statisticsAsked();
}

void MainWindow::scheduleComputerMove()
{
    QMetaObject::invokeMethod(
        this, [this] { engine_.ComputerMoveDue(); }, Qt::QueuedConnection);
}

void MainWindow::closeStatistics()
{
    emit statisticsDismissed();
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
    return peer_->isClientConnected();
}

bool MainWindow::isServer() const
{
    return peer_->isServer();
}

bool MainWindow::sendNewGameMessage()
{
    return peer_->sendNewGame();
}

void MainWindow::sendMove(const Move& move)
{
    peer_->sendMove(move);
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
    StatusBar->setStatusText(connectionStatus_);
}

void MainWindow::showTurnInWords()
{
    const auto [count1, count2] = engine_.CountPieces();
    StatusBar->setTurnText(turnInWords(count1, count2, StatusBar->markedPlayer()));
}

QString MainWindow::turnInWords(int count1, int count2, int nextPlayer) const
{
    TurnWords::Facts facts;
    facts.names = {settings_.playerName(1), settings_.playerName(2)};
    facts.count1 = count1;
    facts.count2 = count2;
    facts.nextPlayer = nextPlayer;
    facts.thinking = engine_.IsThinking();
    facts.peerToMove =
        nextPlayer != 0 && state_.NetworkGame && state_.seatKind(nextPlayer) == Network;
    return TurnWords::describe(facts);
}

void MainWindow::showPlayerNames()
{
    StatusBar->setPlayerNames(settings_.playerName(1), settings_.playerName(2));
    showTurnInWords();
}

}  // namespace blotix
