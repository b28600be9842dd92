#include "ui/Program.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>

#include "chat/QtSoundOutput.h"
#include "chat/p8chat.h"
#include "net/NetworkLink.h"
#include "settings/ColourPanel.h"
#include "settings/SeatList.h"
#include "settings/p8options.h"
#include "stats/p8stats.h"
#include "ui/BoardStatusBarAccessible.h"
#include "ui/HelpWindow.h"
#include "ui/p8form.h"

namespace blotix {

namespace {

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
      sound_(setup.soundOutput ? std::move(setup.soundOutput)
                               : std::make_unique<QtSoundOutput>())
{
    // Assistive technology meets the first widgets as they are made, and keeps what it met.
    installStatusBarAccessible();
    installSeatListAccessible();
    installColourPanelAccessible();
    QCoreApplication::setApplicationName(Title);
    // The event loop ends when the last copy has ended, not with the last window: the copies
    // of one process count themselves.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/blotix.png").arg(size));
    QApplication::setWindowIcon(icon);
    form1_ = std::make_unique<TForm1>(*this);
    options_ = new TOptions(state_, form1_.get());
    if (setup.rememberSettings) {
        options_->restoreSettings(QSettings(settingsFile(), QSettings::IniFormat));
        // The board shows the remembered colours from the start, as after an OK.
        state_.PlayerColor1 = options_->colour1();
        state_.PlayerColor2 = options_->colour2();
        state_.TileColor1 = options_->tile1();
        state_.TileColor2 = options_->tile2();
        // The empty board before the first game has the remembered size.
        state_.BoardSize = options_->boardSize();
        state_.Board.setPlaySize(state_.BoardSize);
        form1_->FitWindowToBoard();
        QObject::connect(options_, &QDialog::accepted, options_, [this] {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            options_->saveSettings(settings);
        });
    }
    chat_ = std::make_unique<TfrmChat>(*this);
    options_->attachSounds(chat_->soundGroup(), &places_, sound_.get());
    stats_ = new TfrmStats(state_, *options_, form1_.get());
    help_ = std::make_unique<HelpWindow>();
    network_ = std::make_unique<NetworkLink>(state_, engine_, *options_, *chat_, *form1_);
    options_->setNetworkControl(network_.get());
    ++runningPrograms;

    QObject::connect(chat_.get(), &TfrmChat::closed, form1_.get(),
                     [this] { form1_->setChatChecked(false); });
    QObject::connect(chat_.get(), &TfrmChat::shownByPeer, form1_.get(),
                     [this] { form1_->setChatChecked(true); });
    QObject::connect(options_, &TOptions::soundTableReloadRequested, chat_.get(),
                     &TfrmChat::LoadSoundTable);
    QObject::connect(options_, &TOptions::helpRequested, form1_.get(),
                     [this](int context) { help_->showContext(helpFile_, context, options_); });
    QObject::connect(chat_.get(), &TfrmChat::helpRequested, form1_.get(),
                     [this](int context) { help_->showContext(helpFile_, context, chat_.get()); });
    QObject::connect(stats_, &TfrmStats::helpRequested, form1_.get(),
                     [this](int context) { help_->showContext(helpFile_, context, stats_); });
}

Program::~Program()
{
    if (!ended_)
        --runningPrograms;
    // The connection goes first, then the windows, then the game state they show.
    options_->setNetworkControl(nullptr);
    network_.reset();
    help_.reset();
    chat_.reset();
    form1_.reset();
}

QString Program::settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/blotix.conf");
}

void Program::show()
{
    form1_->show();
}

PeerLink& Program::peer()
{
    if (peerStandIn_)
        return *peerStandIn_;
    return *network_;
}

void Program::end()
{
    if (ended_)
        return;
    ended_ = true;
    --runningPrograms;
    network_->shutDown();
    // A modal window of this copy returns from its wait when it is hidden.
    for (QWidget* window : {static_cast<QWidget*>(stats_), static_cast<QWidget*>(options_),
                            static_cast<QWidget*>(chat_.get()), static_cast<QWidget*>(help_.get())})
        window->hide();
    if (form1_->isVisible())
        form1_->close();
    if (runningPrograms == 0)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace blotix
