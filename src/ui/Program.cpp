/*
 * Builds one running copy of the game, joins its parts and ends it. The constructor sets up the
 * sound output and restores settings. It then creates the main window and the parts that take it,
 * and connects their signals in connectParts. Last, it restores window places and an unfinished
 * game. A count shared by all copies in the process goes up for each constructed copy and comes
 * down once per copy, in end() or the destructor, guarded by ended_; when end() brings it to zero,
 * the event loop is told to quit. With rememberSettings off, this file neither reads nor writes
 * the settings file.
 */
#include "ui/Program.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>

#include "chat/ChatWindow.h"
#include "net/NetworkLink.h"
#include "options/ColourPanel.h"
#include "options/OptionsDialog.h"
#include "options/SeatList.h"
#include "sound/QtSoundOutput.h"
#include "stats/StatisticsWindow.h"
#include "ui/BoardStatusBarAccessible.h"
#include "ui/CommandLine.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/MoveListDock.h"

namespace blotix {

namespace {

// An empty path stands for the running executable, from which SoundPlaces finds the sounds.
QString programFileOr(const QString& given)
{
    return given.isEmpty() ? QCoreApplication::applicationFilePath() : given;
}

// The copies in this process that have not ended yet.
int runningPrograms = 0;

}  // namespace

Program::Program(ProgramSetup setup)
    : helpFile_(QStringLiteral("Blotix.hlp")),
      places_(programFileOr(setup.programFile)),
      sound_(setup.soundOutput ? std::move(setup.soundOutput) : std::make_unique<QtSoundOutput>())
{
    // Assistive technology meets the first widgets as they are made, and keeps what it met.
    installStatusBarAccessible();
    installSeatListAccessible();
    installColourPanelAccessible();
    QCoreApplication::setApplicationName(Title);
    // The desktop entry that names the program's windows to the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.blotix.Blotix"));
    // The event loop ends when the last copy has ended, not with the last window: the copies
    // of one process count themselves.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/blotix.png").arg(size));
    QApplication::setWindowIcon(icon);
    // Settings are read before the main window is built, so it and each part made after it start
    // from the remembered values.
    if (setup.rememberSettings)
        settings_.restore(QSettings(settingsFile(), QSettings::IniFormat));
    form1_ = std::make_unique<MainWindow>(state_, engine_, settings_);
    engine_.setSearchingSeat(&computerSeat_);
    engine_.setTrace(&gameSounds_);
    // Needs form1_, which it refits to the board.
    showBoardSizeOfTheSettings();
    // options_ and stats_ get form1_ as parent, so form1_ deletes them; that is why they are held
    // as raw pointers.
    options_ = new OptionsDialog(settings_, sounds_, sound_.get(), form1_.get());
    // The link is made before the chat window, which takes a reference to it, and before options_
    // is given its pointer.
    network_ = std::make_unique<NetworkLink>(engine_, settings_, *form1_);
    form1_->setPeerLink(network_.get());
    chat_ = std::make_unique<ChatWindow>(settings_, sounds_, *network_, *sound_);
    chat_->setMainWindow(form1_.get());
    stats_ = new StatisticsWindow(state_, settings_, form1_.get());
    help_ = std::make_unique<HelpWindow>();
    options_->setNetworkControl(network_.get());
    // Counted only once construction gets this far; end() or the destructor takes the copy off
    // again, never both.
    ++runningPrograms;
    rememberSettings_ = setup.rememberSettings;
    // Window places are restored only after chat_ and stats_ exist, since both are placed here.
    if (rememberSettings_)
        restoreWindowPlaces();
    form1_->setKeepsUnfinishedGame(rememberSettings_);
    QObject::connect(options_, &QDialog::accepted, options_, [this] { saveSettings(); });
    connectParts();
    // Last: playRecord needs the link, the main window and the settings restored above.
    if (rememberSettings_)
        restoreUnfinishedGame();
}

void Program::saveSettings() const
{
    // A copy that does not remember settings writes nothing, whichever signal calls this.
    if (!rememberSettings_)
        return;
    QSettings remembered(settingsFile(), QSettings::IniFormat);
    settings_.save(remembered);
}

void Program::connectParts()
{
    NetworkLink* link = network_.get();
    ChatWindow* chat = chat_.get();
    MainWindow* form = form1_.get();
    // One status change updates the options dialog, the chat window and the main window's status
    // text.
    QObject::connect(link, &NetworkLink::statusChanged, options_, &OptionsDialog::setStatusText);
    QObject::connect(link, &NetworkLink::statusChanged, chat, &ChatWindow::setStatusText);
    QObject::connect(link, &NetworkLink::statusChanged, form, &MainWindow::showStatusText);
    QObject::connect(link, &NetworkLink::chatLinesArrived, chat, &ChatWindow::ShowPeerLines);
    QObject::connect(link, &NetworkLink::notice, chat, &ChatWindow::appendNotice);
    QObject::connect(link, &NetworkLink::soundArrived, chat, &ChatWindow::PlayPeerSound);
    QObject::connect(link, &NetworkLink::closeRequested, options_, &OptionsDialog::btnConnectClick);
    QObject::connect(link, &NetworkLink::locksChanged, options_, &OptionsDialog::showSettings);

    // These lambdas capture this; with form as their context object, Qt drops them when the main
    // window is destroyed.
    QObject::connect(form, &MainWindow::optionsAsked, form, [this] { showOptions(); });
    QObject::connect(form, &MainWindow::saveGameAsked, form, [this] { askToSaveGame(); });
    QObject::connect(form, &MainWindow::openGameAsked, form, [this] { askToOpenGame(); });
    QObject::connect(form, &MainWindow::chatWindowAsked, form, [this] { toggleChatWindow(); });
    QObject::connect(form, &MainWindow::helpContentsAsked, form, [this, form] {
        // Contents also sets helpFile_, which the context-help lambdas below read at call time, so
        // after Contents they open this book.
        helpFile_ = QStringLiteral("blotix.hlp");
        help_->showContents(helpFile_, form);
    });
    QObject::connect(form, &MainWindow::helpAsked, form, [this](int context, QWidget* over) {
        help_->showContext(helpFile_, context, over);
    });
    QObject::connect(form, &MainWindow::statisticsAsked, stats_, &QDialog::open);
    // The same signal also opens the statistics dialog above; here the engine's piece counts go to
    // the game sounds' gameEnded.
    QObject::connect(form, &MainWindow::statisticsAsked, form, [this] {
        const auto [count1, count2] = engine_.CountPieces();
        gameSounds_.gameEnded(count1, count2);
    });
    QObject::connect(form, &MainWindow::statisticsDismissed, stats_, &QDialog::accept);
    QObject::connect(form, &MainWindow::levelChosen, form, [this] { saveSettings(); });
    QObject::connect(form, &MainWindow::closed, form, [this] { end(); });
    QObject::connect(form, &MainWindow::continueAsked, form,
                     [this](int count) { continueFrom(count); });
    // The chat command's check mark follows the window, whether the window is closed here or shown
    // by the peer.
    QObject::connect(chat, &ChatWindow::closed, form, [form] { form->setChatChecked(false); });
    QObject::connect(chat, &ChatWindow::shownByPeer, form, [form] { form->setChatChecked(true); });
    QObject::connect(options_, &OptionsDialog::helpRequested, form,
                     [this](int context) { help_->showContext(helpFile_, context, options_); });
    QObject::connect(chat_.get(), &ChatWindow::helpRequested, form1_.get(),
                     [this](int context) { help_->showContext(helpFile_, context, chat_.get()); });
    QObject::connect(&computerSeat_, &ComputerSeat::thinkingChanged, form,
                     &MainWindow::computerThinkingChanged);
    // When the statistics dialog finishes in any way, the engine is told, and the main window's
    // commands are refreshed.
    QObject::connect(stats_, &QDialog::finished, form, [this, form] {
        engine_.StatisticsClosed();
        form->updateCommands();
    });
    QObject::connect(stats_, &StatisticsWindow::helpRequested, form1_.get(),
                     [this](int context) { help_->showContext(helpFile_, context, stats_); });
}

void Program::showOptions()
{
    form1_->pauseThinking();
    // exec waits in a nested event loop; computer thinking is paused for that span and resumed
    // whatever the answer.
    const int answer = options_->exec();
    form1_->resumeThinking();
    if (answer != QDialog::Accepted)
        return;
    settings_.applyColours();
    form1_->showChangedOptions();
    // Changed settings reach the peer only over an open link.
    if (!network_->isOpen())
        return;
    // The name of the person here, who faces the peer's seat; none without a Network seat.
    if (settings_.networkSeat() != 0)
        network_->sendName(settings_.localPlayerName());
    // Only the server decides the settings.
    if (network_->isServer())
        network_->sendSettings();
}

void Program::toggleChatWindow()
{
    // The command's mark follows the window, not the command's own toggling.
    if (chat_->isVisible()) {
        form1_->setChatChecked(false);
        chat_->close();
    } else {
        form1_->setChatChecked(true);
        chat_->show();
        chat_->raise();
        chat_->activateWindow();
    }
}

Program::~Program()
{
    // end() has already taken this copy off the count when it ran.
    if (!ended_)
        --runningPrograms;
    // The connection goes first, then the windows, then the game state they show.
    options_->setNetworkControl(nullptr);
    // options_ is a child of form1_ and outlives the link here, which is why its pointer to the
    // link is cleared first.
    network_.reset();
    help_.reset();
    chat_.reset();
    form1_.reset();
}

QString Program::settingsFile()
{
    // The per-user configuration folder plus a fixed name, the same for every copy, so copies that
    // remember settings share one file.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/blotix.conf");
}

void Program::show()
{
    form1_->show();
}

void Program::showBoardSizeOfTheSettings()
{
    // Only the empty board before the first game: a game keeps its board to its end.
    if (state_.CurrentPlayer != 0)
        return;
    // The state and the board's play size take the new size before the window is fitted to it.
    state_.BoardSize = settings_.boardSize();
    state_.Board.setPlaySize(state_.BoardSize);
    form1_->FitWindowToBoard();
}

void Program::applyCommandLine(const CommandLine& commandLine)
{
    // Board size first, so the empty board and the window match it before a record is opened or a
    // connection made.
    if (commandLine.boardSize) {
        settings_.setBoardSize(*commandLine.boardSize);
        showBoardSizeOfTheSettings();
    }
    if (commandLine.name)
        settings_.setPersonName(*commandLine.name);
    // The record first: no game is opened once connected.
    if (commandLine.recordFile)
        openGame(*commandLine.recordFile);
    // Listening wins when both listen and host are given. Each path goes through the options
    // dialog's own handlers: it picks server or client, sets the address, then clicks connect.
    if (commandLine.listen) {
        options_->ServerClick();
        // An empty listen value keeps the port already in the settings; a given one replaces it
        // before connecting.
        if (!commandLine.listen->isEmpty())
            settings_.setPort(*commandLine.listen);
        options_->btnConnectClick();
    } else if (commandLine.host) {
        options_->ClientClick();
        settings_.setHost(*commandLine.host);
        if (commandLine.port)
            settings_.setPort(*commandLine.port);
        options_->btnConnectClick();
    }
}

namespace {

// Keys in the settings file, shared by restoreWindowPlaces and saveWindowPlaces.
const QString MainWindowKey = QStringLiteral("Windows/Main");
const QString ChatWindowKey = QStringLiteral("Windows/Chat");
const QString StatisticsKey = QStringLiteral("Windows/Statistics");
const QString MoveListKey = QStringLiteral("Windows/MoveList");

}  // namespace

void Program::restoreWindowPlaces()
{
    const QSettings remembered(settingsFile(), QSettings::IniFormat);
    // The move list first: the main window's place includes it.
    form1_->moveList()->setVisible(remembered.value(MoveListKey, false).toBool());
    form1_->restorePlace(remembered.value(MainWindowKey).toByteArray());
    chat_->restorePlace(remembered.value(ChatWindowKey).toByteArray());
    // Only a stored QPoint moves the statistics window; a missing key gives an invalid QVariant,
    // and the window keeps its default place.
    const QVariant statistics = remembered.value(StatisticsKey);
    if (statistics.typeId() == QMetaType::QPoint)
        stats_->setPlace(statistics.toPoint());
}

void Program::saveWindowPlaces() const
{
    QSettings remembered(settingsFile(), QSettings::IniFormat);
    remembered.setValue(MainWindowKey, form1_->saveGeometry());
    remembered.setValue(MoveListKey, !form1_->moveList()->isHidden());
    // The chat and statistics places are written only when those windows have one, so an earlier
    // stored place is not replaced by nothing.
    if (chat_->hasPlace())
        remembered.setValue(ChatWindowKey, chat_->saveGeometry());
    if (stats_->place())
        remembered.setValue(StatisticsKey, *stats_->place());
    // Writes to the file now instead of when the object is destroyed.
    remembered.sync();
}

void Program::end()
{
    if (ended_)
        return;
    // Set before anything else, so a call that comes back here while ending, such as through the
    // main window's closed signal, returns at once.
    ended_ = true;
    // The windows come back where they are now at the next start.
    if (rememberSettings_) {
        // Places are saved while the windows still hold them, before any is hidden or closed.
        saveWindowPlaces();
        keepUnfinishedGame();
    }
    --runningPrograms;
    network_->shutDown();
    // A modal window of this copy returns from its wait when it is hidden.
    for (QWidget* window : {static_cast<QWidget*>(stats_), static_cast<QWidget*>(options_),
                            static_cast<QWidget*>(chat_.get()), static_cast<QWidget*>(help_.get())})
        window->hide();
    if (form1_->isVisible())
        form1_->close();
    // Queued, so quit runs once control returns to the event loop; while any copy is still
    // counted, the loop keeps running.
    if (runningPrograms == 0)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace blotix
