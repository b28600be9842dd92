// The help window (book selection, contents page, help context numbers of the options dialog),
// the help book's links and the icons bundled as resources, and the About box.

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

#include "ui/AboutBox.h"
#include "ui/HelpWindow.h"
#include "widgets/Contrast.h"

using blotix::AboutBox;
using blotix::HelpWindow;

namespace {

// The URL the window reports as its current page while it shows the contents page; tests compare
// currentPage() with it after showContents, after an unknown context and after the Contents
// button.
const QString kContentsUrl = QStringLiteral("qrc:/help/index.html");

// The anchor names of the document the help window shows now.
QSet<QString> shownAnchors(const HelpWindow& window)
{
    // The browser is found by its object name; if no child has that name the empty set is
    // returned, so a caller's contains() check fails instead of dereferencing null.
    const auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("Browser"));
    QSet<QString> names;
    if (browser == nullptr) {
        return names;
    }
    // Every fragment of every block is visited and the anchor names of its character format are
    // gathered; a name that several fragments carry is kept once by the set.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames()) {
                names.insert(name);
            }
        }
    }
    return names;
}

QString resourceText(const QString& path)
{
    // An unreadable or absent resource gives an empty string, which bookLinksResolve reports as a
    // failure for that page.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The pages of the book, reached from the contents page by following links.
QStringList bookPages()
{
    // The list is crawled by index because it grows while it is walked: each pass re-reads size(),
    // so pages found late are read too. The loop ends because a page is appended only once and
    // only when its link ends in .html.
    QStringList pages{QStringLiteral("index.html")};
    // The first capture is the file part before any '#'. For href="options.html#ok" it is
    // options.html. A link that is only "#top" never matches, because the file part needs at least
    // one character.
    const QRegularExpression href(QStringLiteral(R"re(href="([^"#]+)(#[^"]*)?")re"));
    for (int i = 0; i < pages.size(); ++i) {
        const QString text = resourceText(QStringLiteral(":/help/") + pages[i]);
        for (const QRegularExpressionMatch& m : href.globalMatch(text)) {
            const QString target = m.captured(1);
            // Targets are kept as written, relative to :/help/. A link with a different spelling
            // of the same file would count as a new page.
            if (target.endsWith(QLatin1String(".html")) && !pages.contains(target)) {
                pages.append(target);
            }
        }
    }
    return pages;
}

// A palette as a dark desktop gives it: light text on dark windows and fields.
QPalette darkPalette()
{
    // Only these roles are set; every other role keeps the default palette's colour.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb8, 0xff));
    return dark;
}

}  // namespace

// Each slot with the _data suffix fills a table that QtTest runs through the slot of the same name
// once per row.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void contextOpensTopic_data();
    void contextOpensTopic();
    void contentsForOurBook_data();
    void contentsForOurBook();
    void unknownContextOpensContents();
    void unknownFileShowsNotFound_data();
    void unknownFileShowsNotFound();
    void bookShownAgainAfterNotFound();
    void everyCallShowsTheWindow();
    void backForwardAndContentsButtons();
    void keysCloseTheWindow_data();
    void keysCloseTheWindow();
    void bookLinksResolve_data();
    void bookLinksResolve();
    void bookReadsWellUnderEitherPalette_data();
    void bookReadsWellUnderEitherPalette();
    void iconsAreBundled_data();
    void iconsAreBundled();

    void aboutBoxTexts();
    void aboutBoxGeometry_data();
    void aboutBoxGeometry();
    void aboutBoxShowsIcon();
    void aboutBoxPanelBevels();
    void aboutBoxCloses_data();
    void aboutBoxCloses();
};

void TestHelp::contextOpensTopic_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("anchor");

    // One row per help context: its number, a label used only in the row name, and the page and
    // fragment it must open.
    struct Row {
        int context;
        const char* what;
        const char* page;
        const char* anchor;
    };
    // Several contexts share a page and differ only by fragment; 100 to 105 all open
    // options-players.html. The fragment "ok" occurs twice, on options.html for 190 and on
    // options-sound.html for 405.
    const Row rows[] = {
        {100, "Players page", "options-players.html", "players"},
        {101, "Name1, Name2", "options-players.html", "name"},
        {102, "Player1, Player2", "options-players.html", "control"},
        {103, "Color1", "options-players.html", "color1"},
        {104, "Color2", "options-players.html", "color2"},
        {105, "Begin1, Begin2", "options-players.html", "begins"},
        {190, "OK", "options.html", "ok"},
        {191, "Cancel", "options.html", "cancel"},
        {192, "Default", "options.html", "default"},
        {200, "Game Board page", "options-board.html", "board"},
        {201, "Tile1, Tile2", "options-board.html", "tiles"},
        {202, "board size", "options-board.html", "size"},
        {300, "Networking page", "options-network.html", "networking"},
        {301, "Client", "options-network.html", "client"},
        {302, "Server", "options-network.html", "server"},
        {303, "EditPort", "options-network.html", "port"},
        {304, "EditHost", "options-network.html", "host"},
        {305, "btnConnect", "options-network.html", "connect"},
        {400, "Sound page", "options-sound.html", "sound"},
        {401, "chkNetSounds", "options-sound.html", "netsounds"},
        {402, "chkLocalSounds", "options-sound.html", "localsounds"},
        {403, "sndNr", "options-sound.html", "button"},
        {404, "SndTest", "options-sound.html", "test"},
        {405, "btnSoundsOK", "options-sound.html", "ok"},
        {406, "btnSave", "options-sound.html", "saveall"},
        {407, "EditFilename, btnBrowse", "options-sound.html", "file"},
        {408, "EditHint", "options-sound.html", "hint"},
        {800, "Look page", "options-appearance.html", "appearance"},
        {801, "LookList", "options-appearance.html", "look"},
        {802, "chkCoordinates", "options-appearance.html", "coordinates"},
        {803, "chkTargets", "options-appearance.html", "targets"},
        {804, "AnimationList", "options-appearance.html", "animation"},
        {805, "chkGameSounds", "options-appearance.html", "gamesounds"},
    };
    for (const Row& row : rows) {
        // Row names read like "101 Name1, Name2".
        QTest::addRow("%d %s", row.context, row.what)
            << row.context << QString::fromLatin1(row.page) << QString::fromLatin1(row.anchor);
    }
}

void TestHelp::contextOpensTopic()
{
    QFETCH(int, context);
    QFETCH(QString, page);
    QFETCH(QString, anchor);

    HelpWindow window;
    window.showContext(QStringLiteral("Blotix.hlp"), context);

    // The page is compared without its fragment, and the fragment on its own. Context 303 must
    // give qrc:/help/options-network.html and "port".
    QCOMPARE(window.currentPage().toString(QUrl::RemoveFragment),
             QStringLiteral("qrc:/help/") + page);
    QCOMPARE(window.currentPage().fragment(), anchor);
    // Besides the URL, the anchor must exist in the rendered document. On failure, the missing
    // anchor's name is printed.
    QVERIFY2(shownAnchors(window).contains(anchor), qPrintable(anchor));
    QVERIFY(window.isVisible());
}

void TestHelp::contentsForOurBook_data()
{
    QTest::addColumn<QString>("helpFile");
    // The three names differ only in letter case, and each must open the contents page.
    QTest::newRow("start name") << QStringLiteral("Blotix.hlp");
    QTest::newRow("Help Contents name") << QStringLiteral("blotix.hlp");
    QTest::newRow("upper case") << QStringLiteral("BLOTIX.HLP");
}

void TestHelp::contentsForOurBook()
{
    QFETCH(QString, helpFile);

    HelpWindow window;
    window.showContents(helpFile);

    QCOMPARE(window.currentPage(), QUrl(kContentsUrl));
    QVERIFY(window.shownText().contains(QStringLiteral("Blotix Help")));
    QVERIFY(window.shownText().contains(QStringLiteral("The rules of the game")));
    QVERIFY(window.isVisible());
    QVERIFY(window.isWindow());
    QCOMPARE(window.windowTitle(), QStringLiteral("Blotix Help"));
}

void TestHelp::unknownContextOpensContents()
{
    HelpWindow window;
    // Neither 999 nor 0 is in the context table; both must fall back to the contents page, not to
    // a not-found message.
    window.showContext(QStringLiteral("blotix.hlp"), 999);
    QCOMPARE(window.currentPage(), QUrl(kContentsUrl));
    window.showContext(QStringLiteral("blotix.hlp"), 0);
    QCOMPARE(window.currentPage(), QUrl(kContentsUrl));
}

void TestHelp::unknownFileShowsNotFound_data()
{
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<bool>("byContext");
    // The book is missed through both entry points, with an empty name, and with a name holding
    // tags; the expected text holds those tags verbatim.
    QTest::newRow("contents, other name") << QStringLiteral("other.hlp") << false;
    QTest::newRow("context, other name") << QStringLiteral("other.hlp") << true;
    QTest::newRow("contents, empty name") << QString() << false;
    QTest::newRow("contents, name with markup") << QStringLiteral("<b>x</b>.hlp") << false;
}

void TestHelp::unknownFileShowsNotFound()
{
    QFETCH(QString, helpFile);
    QFETCH(bool, byContext);

    HelpWindow window;
    if (byContext) {
        window.showContext(helpFile, 101);
    } else {
        window.showContents(helpFile);
    }

    // With an empty name the expected text reads The help file "" was not found.
    QCOMPARE(window.shownText(),
             QStringLiteral("The help file \"%1\" was not found.").arg(helpFile));
    // The not-found message is no page of the book: there is no current URL, and Contents stays
    // disabled.
    QVERIFY(window.currentPage().isEmpty());
    QVERIFY(window.isVisible());
    const auto* contents = window.findChild<QPushButton*>(QStringLiteral("btnContents"));
    QVERIFY(contents);
    QVERIFY(!contents->isEnabled());
}

void TestHelp::bookShownAgainAfterNotFound()
{
    // Book, then a missing book, then the book again. After the last call Back must be disabled,
    // so neither the earlier visit nor the not-found step leaves a history entry.
    HelpWindow window;
    window.showContents(QStringLiteral("blotix.hlp"));
    window.showContents(QStringLiteral("other.hlp"));
    window.showContents(QStringLiteral("blotix.hlp"));

    QCOMPARE(window.currentPage(), QUrl(kContentsUrl));
    QVERIFY(window.shownText().contains(QStringLiteral("Blotix Help")));
    const auto* back = window.findChild<QPushButton*>(QStringLiteral("btnBack"));
    QVERIFY(back);
    QVERIFY(!back->isEnabled());
}

void TestHelp::everyCallShowsTheWindow()
{
    // The window is hidden between calls, so each isVisible() check proves that the call itself
    // showed the window again; the missing-book call is included.
    HelpWindow window;
    window.showContents(QStringLiteral("Blotix.hlp"));
    QVERIFY(window.isVisible());
    window.hide();
    window.showContext(QStringLiteral("Blotix.hlp"), 202);
    QVERIFY(window.isVisible());
    window.hide();
    window.showContents(QStringLiteral("missing.hlp"));
    QVERIFY(window.isVisible());
}

void TestHelp::keysCloseTheWindow_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
}

void TestHelp::keysCloseTheWindow()
{
    QFETCH(QKeySequence, key);
    HelpWindow window;
    window.showContents(QStringLiteral("blotix.hlp"));
    // The window must be active and the browser focused for the key sequence to be handled as a
    // user's would. QTRY_VERIFY polls because the close may happen after the key event returns.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("Browser"));
    browser->setFocus();
    QTest::keySequence(browser, key);
    QTRY_VERIFY(!window.isVisible());
}

void TestHelp::backForwardAndContentsButtons()
{
    HelpWindow window;
    auto* back = window.findChild<QPushButton*>(QStringLiteral("btnBack"));
    auto* forward = window.findChild<QPushButton*>(QStringLiteral("btnForward"));
    auto* contents = window.findChild<QPushButton*>(QStringLiteral("btnContents"));
    QVERIFY(back && forward && contents);

    // History trace: contents alone enables neither button. Context 301 opens
    // options-network.html#client and enables Back. Back returns to contents and enables Forward,
    // and Forward goes to #client again.
    window.showContents(QStringLiteral("Blotix.hlp"));
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());
    window.showContext(QStringLiteral("Blotix.hlp"), 301);
    QVERIFY(back->isEnabled());

    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(window.currentPage(), QUrl(kContentsUrl));
    QVERIFY(forward->isEnabled());

    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(window.currentPage(), QUrl(QStringLiteral("qrc:/help/options-network.html#client")));

    // The Contents button adds contents as a new history entry after #client, so the Alt+Left
    // below lands on #client.
    QTest::mouseClick(contents, Qt::LeftButton);
    QCOMPARE(window.currentPage(), QUrl(kContentsUrl));

    // The page keeps the focus and goes back and forward with Alt+Left and Alt+Right.
    auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("Browser"));
    QVERIFY(browser);
    // With focus only by Tab, a mouse click leaves the button unfocused, so the focus stays in the
    // page.
    QCOMPARE(contents->focusPolicy(), Qt::TabFocus);
    // History is now contents, #client, contents. Alt+Left steps back to #client and Alt+Right
    // forward to contents.
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window.currentPage(), QUrl(QStringLiteral("qrc:/help/options-network.html#client")));
    QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.currentPage(), QUrl(kContentsUrl));
}

void TestHelp::bookLinksResolve_data()
{
    QTest::addColumn<QString>("page");
    // The rows come from the crawl. The size check fails the data function when the crawl reaches
    // fewer than ten pages, for instance if the link pattern stopped matching.
    const QStringList pages = bookPages();
    QVERIFY(pages.size() >= 10);
    for (const QString& page : pages) {
        QTest::newRow(qPrintable(page)) << page;
    }
}

// Every link and picture of every page names a file of the book, and every link's anchor is
// on its page; no page reaches outside the book.
void TestHelp::bookLinksResolve()
{
    QFETCH(QString, page);
    const QString text = resourceText(QStringLiteral(":/help/") + page);
    QVERIFY2(!text.isEmpty(), qPrintable(page));
    // Scripts and absolute http or https addresses are rejected anywhere in the source, in any
    // letter case.
    QVERIFY(!text.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    QVERIFY(!text.contains(QStringLiteral("http:"), Qt::CaseInsensitive));
    QVERIFY(!text.contains(QStringLiteral("https:"), Qt::CaseInsensitive));

    const QUrl base(QStringLiteral("qrc:/help/") + page);
    // Both links and picture sources are matched, including fragment-only links. On options.html,
    // "#ok" resolves against the base to qrc:/help/options.html#ok.
    const QRegularExpression link(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    for (const QRegularExpressionMatch& m : link.globalMatch(text)) {
        const QUrl target = base.resolved(QUrl(m.captured(1)));
        QCOMPARE(target.scheme(), QStringLiteral("qrc"));
        // A ':' before the qrc URL's path gives the resource path that QFile can open:
        // qrc:/help/x.png becomes :/help/x.png.
        const QString file = QLatin1Char(':') + target.path();
        QVERIFY2(QFile::exists(file), qPrintable(m.captured(1)));
        if (target.hasFragment()) {
            const QString anchor = target.fragment();
            // The anchor is looked up as the literal text id="name" in the target's source. An
            // anchor given in any other form would not be found.
            QVERIFY2(resourceText(file).contains(QStringLiteral("id=\"%1\"").arg(anchor)),
                     qPrintable(m.captured(1)));
        }
    }
}

void TestHelp::bookReadsWellUnderEitherPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    // A default-built palette stands for the light desktop.
    QTest::newRow("light") << QPalette();
    QTest::newRow("dark") << darkPalette();
}

// Every page takes the palette's colours for its page and plain text, and every text outside
// the tables stands out from the page by a contrast ratio of at least 4.5.
void TestHelp::bookReadsWellUnderEitherPalette()
{
    QFETCH(QPalette, palette);
    HelpWindow window;
    // The browser's palette is read back after it is set on the window, so page and text are the
    // colours the browser actually inherits.
    window.setPalette(palette);
    auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("Browser"));
    const QColor page = browser->palette().color(QPalette::Base);
    const QColor text = browser->palette().color(QPalette::Text);
    for (const QString& name : bookPages()) {
        window.showContents(QStringLiteral("Blotix.hlp"));
        browser->setSource(QUrl(QStringLiteral("qrc:/help/") + name));
        QTextDocument* document = browser->document();
        // A background on the root frame would paint over the palette's Base colour, so the page
        // must set none.
        QCOMPARE(document->rootFrame()->frameFormat().background().style(), Qt::NoBrush);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // Blocks inside tables are skipped. Fragments with their own background, or with only
            // white space, are skipped too, since their contrast with the page does not decide how
            // they read.
            if (QTextCursor(block).currentTable() != nullptr)
                continue;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.background().style() != Qt::NoBrush ||
                    it.fragment().text().trimmed().isEmpty())
                    continue;
                // A fragment without its own foreground is drawn in the palette's Text colour, so
                // that colour is measured against Base; under the dark palette that is white on
                // 0x3d3d3d.
                const QColor ink =
                    format.foreground().style() == Qt::NoBrush ? text : format.foreground().color();
                const double ratio = blotix::contrastRatio(ink, page);
                // The failure message names the page, the first 30 characters of the text, both
                // colours and the ratio found.
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: \"%2\" %3 on %4: %5")
                                                      .arg(name, it.fragment().text().left(30),
                                                           ink.name(), page.name())
                                                      .arg(ratio)));
            }
        }
    }
}

void TestHelp::iconsAreBundled_data()
{
    QTest::addColumn<int>("size");
    // Row names read like "16x16".
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QTest::addRow("%dx%d", size, size) << size;
    }
}

void TestHelp::iconsAreBundled()
{
    QFETCH(int, size);
    // The %1 in the path is filled twice with the same size, so the 48 row loads
    // :/icons/hicolor/48x48/apps/blotix.png.
    const QImage image(QStringLiteral(":/icons/hicolor/%1x%1/apps/blotix.png").arg(size));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    QVERIFY(qAlpha(image.pixel(0, 0)) < 64);                 // rounded, see-through corner
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);  // the board
}

void TestHelp::aboutBoxTexts()
{
    AboutBox box;
    // With WA_DeleteOnClose the box deletes itself when it closes; aboutBoxCloses waits for that
    // deletion.
    QCOMPARE(box.windowTitle(), QStringLiteral("About Blotix"));
    QVERIFY(box.testAttribute(Qt::WA_DeleteOnClose));

    const auto* name = box.findChild<QLabel*>(QStringLiteral("ProgramName"));
    const auto* version = box.findChild<QLabel*>(QStringLiteral("Version"));
    QVERIFY(name && version);
    QCOMPARE(name->text(), QStringLiteral("Blotix"));
    QCOMPARE(version->text(), QStringLiteral("Version 0.65b"));

    // The icon label is left out because it shows a picture; every other label must be plain text
    // and not empty.
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->objectName() != QLatin1String("ProgramIcon")) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
        }
    }
    const auto* comments = box.findChild<QLabel*>(QStringLiteral("Comments"));
    QVERIFY(comments);
    QVERIFY(comments->wordWrap());

    const auto* ok = box.findChild<QPushButton*>(QStringLiteral("OKButton"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());

    QVERIFY(box.findChild<QWidget*>(QStringLiteral("Panel1")));
}

void TestHelp::aboutBoxGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");  // an empty size: only the position is fixed

    // Positions are relative to the parent named in the row. Panel1 at (8, 8) with size 233 x 161
    // leaves 8 pixels right and below inside the 249 x 213 box (8 + 233 = 241). The OK button from
    // 180 to 205 also leaves 8 at the bottom.
    QTest::newRow("Panel1") << "Panel1"
                            << "AboutBox" << QRect(8, 8, 233, 161);
    QTest::newRow("ProgramIcon") << "ProgramIcon"
                                 << "Panel1" << QRect(16, 16, 33, 33);
    QTest::newRow("ProgramName") << "ProgramName"
                                 << "Panel1" << QRect(64, 16, 0, 0);
    QTest::newRow("Version") << "Version"
                             << "Panel1" << QRect(80, 32, 0, 0);
    QTest::newRow("Copyright") << "Copyright"
                               << "Panel1" << QRect(8, 80, 0, 0);
    QTest::newRow("Comments") << "Comments"
                              << "Panel1" << QRect(8, 104, 0, 0);
    QTest::newRow("Credits") << "Credits"
                             << "Panel1" << QRect(8, 124, 0, 0);
    QTest::newRow("OKButton") << "OKButton"
                              << "AboutBox" << QRect(87, 180, 75, 25);
}

void TestHelp::aboutBoxGeometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);

    AboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Equal minimum and maximum sizes mean the box cannot be resized.
    QCOMPARE(box.size(), QSize(249, 213));
    QCOMPARE(box.minimumSize(), box.maximumSize());

    const auto* widget = box.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->pos(), geometry.topLeft());
    // Rows whose size is 0 x 0 check only the position.
    if (!geometry.size().isEmpty()) {
        QCOMPARE(widget->size(), geometry.size());
    }
    // Everything lies inside its parent, and a label's text fits its label: nothing is cut off.
    QVERIFY(widget->parentWidget()->rect().contains(widget->geometry()));
    // Labels that wrap are left out, because their text spans lines. A one-line label's text
    // advance must not exceed its width.
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->wordWrap()) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
    }
    box.close();
}

void TestHelp::aboutBoxShowsIcon()
{
    AboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* icon = box.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
    QVERIFY(icon);
    // A picture of exactly the box's device pixels, shown as it is: nothing scales it.
    const qreal ratio = box.devicePixelRatioF();
    QVERIFY(!icon->hasScaledContents());
    const QPixmap picture = icon->pixmap();
    QCOMPARE(picture.size(), QSize(33, 33) * ratio);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    const QImage shown = icon->grab().toImage();
    QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(33, 33));
    // The middle of the icon shows the board, not the panel behind it.
    const QColor background = box.palette().color(QPalette::Window);
    // The logical point (16, 16) is scaled to device pixels before it is sampled.
    QVERIFY(shown.pixelColor(QPoint(16, 16) * ratio) != background);
    box.close();
}

void TestHelp::aboutBoxPanelBevels()
{
    // A lowered outer bevel around a raised inner one: shadow, then light, along the top and
    // the left edge; light, then shadow, along the bottom and the right edge.
    AboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* panel = box.findChild<QWidget*>(QStringLiteral("Panel1"));
    QVERIFY(panel);
    const QImage image = panel->grab().toImage();
    // The grab's own ratio converts the logical coordinates that at() takes into image pixels.
    const qreal ratio = image.devicePixelRatio();
    const auto at = [&](int x, int y) { return image.pixelColor(QPoint(x, y) * ratio).rgb(); };
    const QRgb shadow = panel->palette().color(QPalette::Dark).rgb();
    const QRgb light = panel->palette().color(QPalette::Light).rgb();
    // If the two roles had one colour, the edge checks below could not tell the two bevels apart.
    QVERIFY(shadow != light);
    const int w = panel->width();
    const int h = panel->height();
    // Samples run from 2 to w - 3 and from 2 to h - 3, clear of the corners where the bevels meet.
    // Rows 0 and h - 2 and columns 0 and w - 2 are shadow; rows 1 and h - 1 and columns 1 and w -
    // 1 are light.
    for (const int x : {2, w / 2, w - 3}) {
        QCOMPARE(at(x, 0), shadow);
        QCOMPARE(at(x, 1), light);
        QCOMPARE(at(x, h - 2), shadow);
        QCOMPARE(at(x, h - 1), light);
    }
    for (const int y : {2, h / 2, h - 3}) {
        QCOMPARE(at(0, y), shadow);
        QCOMPARE(at(1, y), light);
        QCOMPARE(at(w - 2, y), shadow);
        QCOMPARE(at(w - 1, y), light);
    }
}

void TestHelp::aboutBoxCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("close box") << "close" << int(QDialog::Rejected);
    QTest::newRow("OK clicked") << "click" << int(QDialog::Accepted);
    QTest::newRow("Return in a modal run") << "return" << int(QDialog::Accepted);
    QTest::newRow("Escape in a modal run") << "escape" << int(QDialog::Rejected);
}

// Every way of closing the box ends it with its result and destroys it.
void TestHelp::aboutBoxCloses()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    // The QPointer becomes null once the box deletes itself, which the last check waits for.
    QPointer<AboutBox> box = new AboutBox;
    QSignalSpy finished(box.data(), &QDialog::finished);
    // A zero-delay timer runs only once exec()'s event loop is running, so the box is already
    // shown. Because the box is the timer's context, the call is dropped if the box is gone first.
    // A failing QVERIFY inside the lambda returns only from the lambda.
    QTimer::singleShot(0, box, [&box, how] {
        QVERIFY(box->isVisible());
        if (how == "close")
            box->close();
        else if (how == "click")
            QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("OKButton")),
                              Qt::LeftButton);
        else
            QTest::keyClick(box, how == "return" ? Qt::Key_Return : Qt::Key_Escape);
    });
    // exec() blocks until the lambda closes the box, then returns the result.
    QCOMPARE(box->exec(), result);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), result);
    // The deletion is deferred, so the test waits until the QPointer reads null.
    QVERIFY(QTest::qWaitFor([&] { return box.isNull(); }));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
