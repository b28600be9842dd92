#include "ui/AboutBox.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>

#include "widgets/PlainLabel.h"
#include "widgets/WindowPlacement.h"

namespace blotix {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About Blotix"));
    QFont boxFont = font();
    boxFont.setPixelSize(11);
    setFont(boxFont);
    setFixedSize(249, 213);

    // A raised inner and a lowered outer bevel: an etched edge, which a sunken box draws.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAccessibleName(tr("About Blotix"));
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);
    panel->setGeometry(8, 8, 233, 161);

    icon_ = new QLabel(panel);
    icon_->setObjectName(QStringLiteral("ProgramIcon"));
    icon_->setAccessibleName(tr("Blotix icon"));
    icon_->setGeometry(16, 16, 33, 33);
    showIcon();

    QLabel* programName = makeLabel(panel, QStringLiteral("Blotix"), {64, 16});
    programName->setObjectName(QStringLiteral("ProgramName"));
    QFont nameFont = programName->font();
    nameFont.setBold(true);
    programName->setFont(nameFont);
    programName->adjustSize();

    QLabel* version = makeLabel(panel, QString(), {80, 32});
    version->setObjectName(QStringLiteral("Version"));

    // Authorship, in three lines; the middle one wraps within the panel.
    const int lineWidth = panel->width() - 2 * 8;
    QLabel* copyright = makeLabel(panel, tr("Written by the Blotix developers."), {8, 80});
    copyright->setObjectName(QStringLiteral("Copyright"));
    copyright->resize(lineWidth, copyright->height());
    QLabel* comments = makeLabel(panel, tr("Made in C++ with the Qt toolkit."), {8, 104});
    comments->setObjectName(QStringLiteral("Comments"));
    comments->setWordWrap(true);
    comments->resize(lineWidth, 124 - 104);
    comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* credits = makeLabel(panel, tr("Help, icon and sounds are our own."), {8, 124});
    credits->setObjectName(QStringLiteral("Credits"));
    credits->resize(lineWidth, credits->height());

    auto* okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setGeometry(87, 180, 75, 25);
    okButton->setDefault(true);
    okButton->setFocus();
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { emit helpRequested(HelpContext); });

    version->setText(tr("Version %1").arg(QStringLiteral("0.65b")));
    version->adjustSize();

    // Centred on the screen (the parent's screen when there is a parent).
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void AboutBox::showEvent(QShowEvent* event)
{
    // The screen, and with it the pixel ratio, is known for certain once the box is shown.
    showIcon();
    QDialog::showEvent(event);
    if (!event->spontaneous())
        fitOnScreen(*this);
}

void AboutBox::showIcon()
{
    // The picture made for the label's size at the screen's pixel ratio, shown unscaled; other
    // ratios get the nearest picture scaled once, here.
    QIcon picture;
    picture.addFile(QStringLiteral(":/icons/about/blotix-33.png"));
    picture.addFile(QStringLiteral(":/icons/about/blotix-66.png"));
    icon_->setPixmap(picture.pixmap(icon_->size(), devicePixelRatioF()));
}

}  // namespace blotix
