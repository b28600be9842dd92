#include "chat/ChatWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>

#include "net/PeerLink.h"
#include "net/WireText.h"
#include "settings/GameSettings.h"
#include "sound/SoundBoard.h"
#include "sound/SoundButton.h"
#include "sound/SoundGroup.h"
#include "sound/SoundOutput.h"
#include "sound/SoundPlaces.h"
#include "sound/SoundTable.h"
#include "widgets/WindowPlacement.h"

namespace blotix {

namespace {

constexpr int GroupHeight = 73;
constexpr int ButtonSize = 21;
constexpr int StatusHeight = 20;
// The pixel size of the window's font: the twenty small buttons show their numbers whole.
constexpr int FontPixelSize = 11;

// Removes the oldest blocks of document, so that added more make no more than limit.
void makeRoom(QTextDocument& document, qsizetype added, qsizetype limit)
{
    // The empty document holds one empty block, which the next line fills.
    const qsizetype blocks = document.isEmpty() ? 0 : document.blockCount();
    const qsizetype excess = blocks + added - limit;
    if (excess <= 0)
        return;
    // Chosen by their positions, the blocks go without being laid out first.
    QTextCursor oldest(&document);
    oldest.setPosition(excess >= blocks ? document.characterCount() - 1
                                        : document.findBlockByNumber(int(excess)).position(),
                       QTextCursor::KeepAnchor);
    oldest.removeSelectedText();
}

// Where line number n of text begins, counted from 0, lines ending at each "\n".
qsizetype startOfLine(const QString& text, qsizetype n)
{
    qsizetype start = 0;
    for (; n > 0; --n)
        start = text.indexOf(u'\n', start) + 1;
    return start;
}

}  // namespace

QString chatLine(const QString& name, const QString& text)
{
    if (text.startsWith(QLatin1String("/me ")))
        return name + text.mid(3);
    return u'<' + name + QStringLiteral("> ") + text;
}

ChatWindow::ChatWindow(const GameSettings& settings, SoundBoard& sounds, PeerLink& peer,
                       SoundOutput& output)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint),
      settings_(settings),
      sounds_(sounds),
      peer_(peer),
      output_(output)
{
    setObjectName(QStringLiteral("frmChat"));
    setWindowTitle(tr("Chat Window"));
    QFont small = font();
    small.setPixelSize(FontPixelSize);
    setFont(small);

    grpSounds = new SoundGroup(this);
    grpSounds->setObjectName(QStringLiteral("grpSounds"));
    grpSounds->setTitle(tr("Sounds"));
    grpSounds->setGeometry(0, 0, 285, GroupHeight);
    for (int n = 1; n <= SoundButtonCount; ++n) {
        auto* button = new SoundButton(grpSounds);
        button->setObjectName(QStringLiteral("SoundButton%1").arg(n));
        button->setText(QString::number(n));
        const int column = (n - 1) % 10;
        button->setGeometry(8 + 28 * column, n <= 10 ? 16 : 44, ButtonSize, ButtonSize);
        // Tab skips the first fifteen buttons and stops at the last five.
        button->setFocusPolicy(n <= 15 ? Qt::ClickFocus : Qt::StrongFocus);
        button->setOutput(&output_);
        button->installEventFilter(this);  // the arrow keys go from button to button
        connect(button, &QPushButton::clicked, this, [this, button] { SoundButton1Click(button); });
    }

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumBlockCount(MaxConversationLines);
    Memo1->setFocusPolicy(Qt::ClickFocus);  // Tab passes it by
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(0, 76, 285, 149);
    Memo1->setAccessibleName(tr("Conversation"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(0, 228, 233, 21);
    Edit1->setAccessibleName(tr("Chat line"));
    Edit1->installEventFilter(this);

    Button1 = new QPushButton(tr("Send"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(232, 229, 53, 21);
    connect(Button1, &QPushButton::clicked, this, &ChatWindow::Button1Click);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    statusLabel_ = new QLabel(StatusBar);
    statusLabel_->setTextFormat(Qt::PlainText);
    statusLabel_->setAccessibleName(tr("Connection status"));
    StatusBar->addWidget(statusLabel_, 1);

    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { emit helpRequested(HelpContext); });

    setTabOrder(Edit1, Button1);
    // As low as it may be, the window keeps the input line below the sound buttons and a line
    // of the conversation between them.
    const int oneLine = Memo1->fontMetrics().lineSpacing() + 2 * Memo1->frameWidth() +
                        2 * int(Memo1->document()->documentMargin());
    setMinimumSize(DesignWidth, GroupHeight + oneLine + Edit1->height() + StatusHeight);
    resize(DesignWidth, DesignHeight);
    FormCreate();
}

void ChatWindow::FormCreate()
{
    connect(&sounds_, &SoundBoard::changed, this, &ChatWindow::showSound);
    connect(&settings_, &GameSettings::changed, this, &ChatWindow::showPlayOption);
    showPlayOption();
    LoadSoundTable();
}

void ChatWindow::LoadSoundTable()
{
    sounds_.load();
}

void ChatWindow::showSound(int n)
{
    SoundButton* button = grpSounds->button(n);
    button->setSoundFile(sounds_.file(n));
    button->setToolTip(sounds_.hint(n));
}

void ChatWindow::showPlayOption()
{
    const TSoundPlayOption option = settings_.localSounds() ? spPlayReturn : spEndSoundPlay;
    for (SoundButton* button : grpSounds->buttons())
        button->setSoundPlayOption(option);
}

void ChatWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void ChatWindow::FormResize()
{
    const int w = width();
    const int h = height();
    if (w < DesignWidth) {
        resize(DesignWidth, h);  // lays the window out again
        return;
    }
    Button1->move(w - Button1->width(), h - Button1->height() - StatusHeight);
    Edit1->setGeometry(0, h - Edit1->height() - StatusHeight, w - Button1->width(),
                       Edit1->height());
    Memo1->setGeometry(0, grpSounds->y() + grpSounds->height(), w,
                       qMax(0, h - Edit1->height() - StatusHeight - grpSounds->height()));
    StatusBar->setGeometry(0, h - StatusHeight, w, StatusHeight);
}

void ChatWindow::setMainWindow(const QWidget* mainWindow)
{
    mainWindow_ = mainWindow;
}

void ChatWindow::restorePlace(const QByteArray& saved)
{
    const QRect before = geometry();
    if (!restoreGeometry(saved))
        return;
    if (!placeOnScreen(pos(), outerSize(*this))) {
        setGeometry(before);  // its screen is gone: it opens as at a first start
        return;
    }
    placed_ = true;
}

void ChatWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        // Beside the main window the first time; where it was left, on the screen, later.
        if (!placed_ && mainWindow_)
            placeBeside(*this, *mainWindow_);
        else
            fitOnScreen(*this);
        placed_ = true;
    }
    Edit1->setFocus();
}

bool ChatWindow::event(QEvent* event)
{
    // A modal window blocks this one while it is open: this one gives up its place above the
    // others, so that the modal window and its message boxes stand over it, and takes it back
    // when the last of them has closed.
    if (event->type() == QEvent::WindowBlocked)
        setStaysOnTop(false);
    else if (event->type() == QEvent::WindowUnblocked)
        setStaysOnTop(true);
    return QWidget::event(event);
}

void ChatWindow::setStaysOnTop(bool onTop)
{
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == windowFlags())
        return;
    // Told to the window system as it stands, without hiding the window and showing it again
    // as a change of the widget's flags would.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
}

void ChatWindow::closeEvent(QCloseEvent* event)
{
    // The window lives as long as the program: closing hides it.
    event->accept();
    emit closed();
}

void ChatWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter presses "Send" unless another button has the focus, which it then presses.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            Button1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ChatWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        Edit1->clear();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched->parent() == grpSounds) {
        if (const int to = soundButtonAfterKey(static_cast<SoundButton*>(watched),
                                               *static_cast<QKeyEvent*>(event));
            to != 0) {
            grpSounds->button(to)->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int ChatWindow::soundButtonAfterKey(SoundButton* button, const QKeyEvent& key) const
{
    // The buttons stand in two rows of ten: the arrows go along a row and between the rows,
    // Home and End to the first and the last; Tab reaches only the last five.
    if (key.modifiers() & ~Qt::KeypadModifier)
        return 0;
    const int n = static_cast<int>(grpSounds->buttons().indexOf(button)) + 1;
    const int row = SoundButtonCount / 2;
    switch (key.key()) {
    case Qt::Key_Left:
        return std::max(1, n - 1);
    case Qt::Key_Right:
        return std::min(SoundButtonCount, n + 1);
    case Qt::Key_Up:
        return n > row ? n - row : n;
    case Qt::Key_Down:
        return n <= row ? n + row : n;
    case Qt::Key_Home:
        return 1;
    case Qt::Key_End:
        return SoundButtonCount;
    default:
        return 0;
    }
}

void ChatWindow::Button1Click()
{
    QString text = Edit1->text();
    if (peer_.isOpen())
        text = peer_.sendChatLine(text);
    appendLine(chatLine(settings_.localPlayerName(), text));
    Edit1->clear();
}

void ChatWindow::ShowPeerLines(const QStringList& texts)
{
    const QString name = settings_.peerName();
    for (const QString& text : texts)
        waitingLines_.append(chatLine(name, text));
    // A line takes at least one block of the conversation: the newest ones fill it already.
    if (waitingLines_.size() > MaxConversationLines)
        waitingLines_.remove(0, waitingLines_.size() - MaxConversationLines);
    if (!appendDue_) {
        appendDue_ = true;
        QMetaObject::invokeMethod(this, &ChatWindow::appendWaitingLines, Qt::QueuedConnection);
    }
    if (!isVisible()) {
        show();
        emit shownByPeer();
    }
}

void ChatWindow::appendLine(const QString& line)
{
    waitingLines_.append(line);
    appendWaitingLines();
}

void ChatWindow::appendWaitingLines()
{
    appendDue_ = false;
    if (waitingLines_.isEmpty())
        return;
    // A line takes one block of the conversation, or more where it holds line breaks. Blocks
    // that the kept conversation would drop at once are never added, and the oldest ones make
    // room first, so that no block is laid out only to be dropped.
    QString text = waitingLines_.join(u'\n');
    waitingLines_.clear();
    qsizetype added = text.count(u'\n') + 1;
    if (added > MaxConversationLines) {
        text.remove(0, startOfLine(text, added - MaxConversationLines));
        added = MaxConversationLines;
    }
    makeRoom(*Memo1->document(), added, MaxConversationLines);
    Memo1->appendPlainText(text);
}

void ChatWindow::appendNotice(const QString& text)
{
    appendLine(QStringLiteral(">>") + text);
}

void ChatWindow::setStatusText(const QString& text)
{
    statusLabel_->setText(text);
}

QString ChatWindow::statusText() const
{
    return statusLabel_->text();
}

void ChatWindow::SoundButton1Click(SoundButton* button)
{
    SendSound(button->soundFile());
}

void ChatWindow::SendSound(const QString& file)
{
    if (peer_.isOpen())
        peer_.sendSound(file);
}

void ChatWindow::PlayPeerSound(const QString& path)
{
    if (!settings_.networkSounds())
        return;
    // Only a file of a sounds folder plays, whatever folders the peer's text names.
    const QString name = fileNamePart(path);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return;
    output_.playAsync(sounds_.places().soundFile(name));
}

}  // namespace blotix
