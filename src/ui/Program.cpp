#include "Program.h"

#include <QApplication>
#include <QIcon>

#include "HelpWindow.h"
#include "p8chat.h"
#include "p8form.h"
#include "p8options.h"
#include "p8stats.h"

namespace blotix {

namespace {

// A copy without a connection: nobody to reach, nothing sent.
class NoPeer final : public PeerLink {
public:
    bool isOpen() const override { return false; }
    bool isClientConnected() const override { return false; }
    void send(const QString&) override {}
};

}  // namespace

Program::Program() : helpFile_(QStringLiteral("Blotix.hlp")), peer_(std::make_unique<NoPeer>())
{
    QCoreApplication::setApplicationName(Title);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/blotix.png").arg(size));
    QApplication::setWindowIcon(icon);
    form1_ = std::make_unique<TForm1>(*this);
    options_ = new TOptions(state_, form1_.get());
    chat_ = std::make_unique<TfrmChat>();
    stats_ = new TfrmStats(state_, *options_, form1_.get());
    help_ = std::make_unique<HelpWindow>();

    QObject::connect(chat_.get(), &TfrmChat::closed, form1_.get(),
                     [this] { form1_->setChatChecked(false); });
    QObject::connect(options_, &TOptions::helpRequested, form1_.get(),
                     [this](int context) { help_->showContext(helpFile_, context, options_); });
}

Program::~Program()
{
    // The windows go before the game state they show.
    help_.reset();
    chat_.reset();
    form1_.reset();
}

void Program::show()
{
    form1_->show();
}

}  // namespace blotix
