#include "ui/HelpWindow.h"

#include <QHBoxLayout>
#include <QLatin1StringView>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "widgets/Contrast.h"
#include "widgets/WindowPlacement.h"

namespace blotix {

namespace {

// The help file names that select the book bundled with the program; compared ignoring case
// ("Blotix.hlp" at start, "blotix.hlp" after Help Contents).
constexpr QLatin1StringView kBookFileName("Blotix.hlp");

constexpr QLatin1StringView kContentsPage("index.html");

// Each help context number of the options dialog, the page of the book that explains it and
// the anchor on that page.
struct HelpTopic {
    int context;
    const char* page;
    const char* anchor;
};

constexpr HelpTopic kTopics[] = {
    {10, "index.html", "contents"},
    {100, "options-players.html", "players"},
    {101, "options-players.html", "name"},
    {102, "options-players.html", "control"},
    {103, "options-players.html", "color1"},
    {104, "options-players.html", "color2"},
    {105, "options-players.html", "begins"},
    {190, "options.html", "ok"},
    {191, "options.html", "cancel"},
    {192, "options.html", "default"},
    {200, "options-board.html", "board"},
    {201, "options-board.html", "tiles"},
    {202, "options-board.html", "size"},
    {203, "options-board.html", "unfinished"},
    {300, "options-network.html", "networking"},
    {301, "options-network.html", "client"},
    {302, "options-network.html", "server"},
    {303, "options-network.html", "port"},
    {304, "options-network.html", "host"},
    {305, "options-network.html", "connect"},
    {400, "options-sound.html", "sound"},
    {401, "options-sound.html", "netsounds"},
    {402, "options-sound.html", "localsounds"},
    {403, "options-sound.html", "button"},
    {404, "options-sound.html", "test"},
    {405, "options-sound.html", "ok"},
    {406, "options-sound.html", "saveall"},
    {407, "options-sound.html", "file"},
    {408, "options-sound.html", "hint"},
    {500, "chat.html", "chat"},
    {700, "statistics.html", "statistics"},
    {800, "options-appearance.html", "appearance"},
    {801, "options-appearance.html", "look"},
    {802, "options-appearance.html", "coordinates"},
    {803, "options-appearance.html", "targets"},
    {804, "options-appearance.html", "animation"},
    {805, "options-appearance.html", "gamesounds"},
};

// The URL of a page of the book in the resource system, with anchor as its fragment if given.
QUrl bookPage(QLatin1StringView page, QLatin1StringView anchor = {})
{
    QUrl url(QStringLiteral("qrc:/help/") + page);
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    return url;
}

// The page for a help context number; the contents page for a number the book does not know.
QUrl topicPage(int context)
{
    for (const HelpTopic& topic : kTopics) {
        if (topic.context == context) {
            return bookPage(QLatin1StringView(topic.page), QLatin1StringView(topic.anchor));
        }
    }
    return bookPage(kContentsPage);
}

bool isOurBook(const QString& helpFile)
{
    return helpFile.compare(kBookFileName, Qt::CaseInsensitive) == 0;
}

// Shows the book's pages with the style sheet that suits the palette: the page takes the
// palette's colours, the headings, links and examples colours that stand out from it.
class BookBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::StyleSheetResource && isDark() &&
            name.fileName() == QLatin1String("style.css"))
            return QTextBrowser::loadResource(type, name.resolved(QUrl(kDarkStyleSheet)));
        return QTextBrowser::loadResource(type, name);
    }

private:
    static inline const QString kDarkStyleSheet = QStringLiteral("style-dark.css");

    // Light text on a darker page.
    bool isDark() const
    {
        return relativeLuminance(palette().color(QPalette::Text)) >
               relativeLuminance(palette().color(QPalette::Base));
    }
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      browser_(new BookBrowser(this)),
      backButton_(new QPushButton(tr("&Back"), this)),
      forwardButton_(new QPushButton(tr("&Forward"), this)),
      contentsButton_(new QPushButton(tr("&Contents"), this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Blotix Help"));

    browser_->setObjectName(QStringLiteral("Browser"));
    browser_->setAccessibleName(tr("Help page"));
    browser_->setOpenExternalLinks(false);
    browser_->document()->setDocumentMargin(10);
    backButton_->setObjectName(QStringLiteral("btnBack"));
    forwardButton_->setObjectName(QStringLiteral("btnForward"));
    contentsButton_->setObjectName(QStringLiteral("btnContents"));
    // The buttons leave the focus with the page, which also goes back and forward with
    // Alt+Left and Alt+Right.
    for (QPushButton* button : {backButton_, forwardButton_, contentsButton_}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }
    backButton_->setEnabled(false);
    forwardButton_->setEnabled(false);
    contentsButton_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(backButton_);
    buttons->addWidget(forwardButton_);
    buttons->addWidget(contentsButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    connect(backButton_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contentsButton_, &QPushButton::clicked, this,
            [this] { browser_->setSource(bookPage(kContentsPage)); });
    connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QPushButton::setEnabled);

    // Closed from the keyboard as other windows of its kind are.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);

    resize(620, 560);
}

void HelpWindow::showContents(const QString& helpFile, const QWidget* opener)
{
    if (opener && !testAttribute(Qt::WA_Moved))
        placeBeside(*this, *opener);
    open(helpFile, bookPage(kContentsPage));
}

void HelpWindow::showContext(const QString& helpFile, int context, QWidget* asker)
{
    if (asker && asker->isVisible() && asker->isModal())
        attachTo(asker->window());
    open(helpFile, topicPage(context));
}

void HelpWindow::attachTo(QWidget* asker)
{
    if (asker_ != asker) {
        if (asker_)
            asker_->removeEventFilter(this);
        asker_ = asker;
        asker_->installEventFilter(this);
    }
    // Whether a modal window blocks another is decided when that one is shown.
    hide();
    winId();
    asker->winId();
    windowHandle()->setTransientParent(asker->windowHandle());
    placeBesideAsker(asker);
}

void HelpWindow::placeBesideAsker(const QWidget* asker)
{
    const QRect other = asker->frameGeometry();
    const QScreen* screen = asker->screen();
    const QRect room = screen ? screen->availableGeometry() : other.adjusted(-2000, 0, 2000, 0);
    constexpr int Gap = 8;
    constexpr int MinimumWidth = 320;
    const QSize frame = QSize(0, 0).grownBy(expectedFrame(*this));
    const int leftRoom = other.left() - Gap - room.left();
    const int rightRoom = room.right() + 1 - (other.right() + 1 + Gap);
    const bool right = rightRoom >= leftRoom;
    // The side with more room; narrower than usual where that side is narrow.
    const int outerWidth =
        std::max(MinimumWidth, std::min(width() + frame.width(), std::max(leftRoom, rightRoom)));
    resize(outerWidth - frame.width(), height());
    // Level with the asker's top; showing it brings it wholly onto the screen.
    move(right ? other.right() + 1 + Gap : other.left() - Gap - outerWidth, other.top());
}

void HelpWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        fitOnScreen(*this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The modal window has closed: this one goes on as a window of its own.
    if (watched == asker_ && event->type() == QEvent::Hide) {
        asker_->removeEventFilter(this);
        asker_ = nullptr;
        if (QWindow* window = windowHandle())
            window->setTransientParent(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

QUrl HelpWindow::currentPage() const
{
    return bookShown_ ? browser_->source() : QUrl();
}

QString HelpWindow::shownText() const
{
    return browser_->toPlainText();
}

void HelpWindow::open(const QString& helpFile, const QUrl& page)
{
    if (isOurBook(helpFile)) {
        const bool firstPage = !bookShown_;
        bookShown_ = true;
        contentsButton_->setEnabled(true);
        browser_->setSource(page);
        if (firstPage) {
            browser_->clearHistory();  // Back leads to no page from before a not-found text
        }
    } else {
        showNotFound(helpFile);
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::showNotFound(const QString& helpFile)
{
    bookShown_ = false;
    contentsButton_->setEnabled(false);
    browser_->clearHistory();
    browser_->setPlainText(tr("The help file \"%1\" was not found.").arg(helpFile));
}

}  // namespace blotix
