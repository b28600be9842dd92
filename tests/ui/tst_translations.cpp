// The program in the person's language: which translation a list of languages chooses, the
// windows of a whole running copy in German and in English (menus, option pages, the chat and
// statistics windows, the About box, a message box, Qt's own key names), texts that fit their
// fixed places, and accelerators that stay apart within a menu and a dialog page.

#include <QtTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

#include "../support/ModalWatcher.h"
#include "../support/RecordingSoundOutput.h"
#include "../support/TestFiles.h"
#include "chat/ChatWindow.h"
#include "net/NetworkLink.h"
#include "options/OptionsDialog.h"
#include "settings/NetworkControl.h"
#include "sound/SoundButton.h"
#include "sound/SoundGroup.h"
#include "stats/StatisticsWindow.h"
#include "ui/AboutBox.h"
#include "ui/BoardStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"
#include "ui/Translations.h"

using namespace blotix;
using namespace blotix::testing;

namespace {

// A connection that only says whether it is active, for the captions the Networking page
// shows then; it starts and ends nothing.
class ActiveLink final : public NetworkControl {
public:
    bool active = false;
    bool isServer() const override { return false; }
    bool isClientConnected() const override { return false; }
    ConnectionLocks locks() const override { return {.linkActive = active, .rolesLocked = active}; }
    bool listen(const QString&) override { return false; }
    bool closeServer() override { return false; }
    bool openClient(const QString&, const QString&) override { return false; }
    bool closeClient() override { return false; }
    QString localHostName() const override { return {}; }
};

// The room a push button's caption needs at each side, inside the button's frame.
constexpr int ButtonTextMargin = 2;

QString withoutAccelerator(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// The accelerator letter of a caption, lower case; empty where it has none.
QString acceleratorOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// The width of a text's ink, from its start: the advance, less what the last letter leaves
// empty at its right.
int inkWidth(const QFontMetrics& metrics, const QString& text)
{
    if (text.isEmpty())
        return 0;
    return metrics.horizontalAdvance(text) - std::max(0, metrics.rightBearing(text.back()));
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Every text of window that does not fit: a caption wider than its control, or a label whose
// text runs into a control beside it or out of its parent.
QStringList crowdedTexts(const QWidget& window)
{
    QStringList problems;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !widget->parentWidget())
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        const QRect place = widget->geometry();
        QString text;
        int needed = 0;  // the width the text needs inside the control
        QRect textRect;  // where a label's text stands in its parent
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
            if (text.isEmpty() || label->wordWrap())
                continue;
            const int width =
                inkWidth(metrics, text) + 2 * label->margin() + 2 * label->frameWidth();
            if (label->alignment() & Qt::AlignLeft)
                textRect = QRect(place.topLeft(), QSize(width, place.height()));
            needed = width;
        } else if (qobject_cast<const QCheckBox*>(widget) ||
                   qobject_cast<const QRadioButton*>(widget)) {
            text = static_cast<const QAbstractButton*>(widget)->text();
            if (text.isEmpty())
                continue;
            const bool radio = qobject_cast<const QRadioButton*>(widget) != nullptr;
            const QStyle* style = widget->style();
            needed = style->pixelMetric(
                         radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                         nullptr, widget) +
                     style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                              : QStyle::PM_CheckBoxLabelSpacing,
                                        nullptr, widget) +
                     inkWidth(metrics, withoutAccelerator(text));
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            text = button->text();
            needed = inkWidth(metrics, withoutAccelerator(text)) + 2 * ButtonTextMargin;
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            text = group->title();
            needed = inkWidth(metrics, withoutAccelerator(text)) + 2 * ButtonTextMargin;
        } else {
            continue;
        }
        if (needed > place.width())
            problems << QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
                            .arg(nameOf(widget), text)
                            .arg(needed)
                            .arg(place.width());
        if (textRect.isNull())
            continue;
        if (!widget->parentWidget()->rect().contains(textRect))
            problems << QStringLiteral("%1 \"%2\" runs out of %3")
                            .arg(nameOf(widget), text, nameOf(widget->parentWidget()));
        for (const QWidget* sibling :
             widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != widget && sibling->isVisibleTo(&window) && !sibling->isWindow() &&
                textRect.intersects(sibling->geometry()))
                problems << QStringLiteral("%1 \"%2\" runs into %3")
                                .arg(nameOf(widget), text, nameOf(sibling));
        }
    }
    return problems;
}

// The captions among controls whose accelerators clash: one list per clash.
QStringList clashingAccelerators(const QStringList& captions)
{
    QMultiMap<QString, QString> byAccelerator;
    for (const QString& caption : captions) {
        if (const QString key = acceleratorOf(caption); !key.isEmpty())
            byAccelerator.insert(key, caption);
    }
    QStringList clashes;
    for (const QString& key : byAccelerator.uniqueKeys()) {
        if (byAccelerator.count(key) > 1)
            clashes << QStringList(byAccelerator.values(key)).join(QLatin1String(" / "));
    }
    return clashes;
}

QStringList captionsOf(const QList<QAction*>& actions)
{
    QStringList captions;
    for (const QAction* action : actions)
        captions << action->text();
    return captions;
}

// The captions of the buttons of one page of the options dialog, and of the dialog's own
// buttons below the pages.
QStringList pageCaptions(const OptionsDialog& options, int page)
{
    const auto* pages = options.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QStringList captions;
    for (const QAbstractButton* button : pages->widget(page)->findChildren<QAbstractButton*>())
        captions << button->text();
    for (const char* name : {"Button1", "Button2", "Button3"})
        captions << options.findChild<QPushButton*>(QLatin1String(name))->text();
    return captions;
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { home_ = std::make_unique<PrivateHome>(); }
    void init() { QVERIFY(dir_.isValid()); }
    void cleanup()
    {
        program_.reset();
        translations_.reset();
    }

    // The first language of the list that has a translation wins, unless English comes first.
    void languageChosen_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("German") << QStringList{"de"} << "de";
        QTest::newRow("German of Germany") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
        QTest::newRow("German of Austria, alone") << QStringList{"de-AT", "de-Latn-AT"} << "de";
        QTest::newRow("French, then German") << QStringList{"fr-FR", "fr", "de-DE"} << "de";
        QTest::newRow("English, then German") << QStringList{"en-US", "en", "de-DE"} << "";
        QTest::newRow("French alone") << QStringList{"fr-FR", "fr"} << "";
        QTest::newRow("the C locale") << QStringList{"C"} << "";
        QTest::newRow("none") << QStringList{} << "";
    }
    void languageChosen()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, chosen);
        const Translations translations(languages);
        QCOMPARE(translations.language(), chosen);
        QCOMPARE(translations.program() != nullptr, !chosen.isEmpty());
        // Qt's own texts come along for the program's language (qt6-translations-l10n).
        QCOMPARE(translations.hasQtTexts(), !chosen.isEmpty());
    }

    // A whole running copy in each language, as a person meets it: the menus, the option
    // pages, the chat, statistics and About windows, a message box and the start values.
    void windowsSpeakTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("menus");  // the menu bar, then both menus' items
        QTest::addColumn<QString>("newShortcut");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("seats");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("titles");  // options, chat, statistics, About
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("firstHint");
        QTest::addColumn<QString>("countSpoken");
        QTest::newRow("English") << "en"
                                 << QStringList{"&Game",         "&Help",          "&New",
                                                "O&pen Game...", "&Save Game...",  "&Options...",
                                                "Chatwindow",    "&Move List",     "&Undo",
                                                "&Redo",         "&Hint",          "&Level",
                                                "E&xit",         "&About",         "&Contents"}
                                 << "Ctrl+N"
                                 << QStringList{"Players", "Game Board", "Networking", "Sound", "Look"}
                                 << QStringList{"Human", "Computer", "Network"}
                                 << QStringList{"Player 1", "Computer 2"}
                                 << QStringList{"Options", "Chat Window", "Game Over",
                                                "About Blotix"}
                                 << "Only the Server can start a new game in a Network game."
                                 << "Chime"
                                 << "Player 1: 2 pieces";
        QTest::newRow("German") << "de"
                                << QStringList{"&Spiel",            "&Hilfe",
                                               "&Neu",              "Partie &öffnen...",
                                               "Partie spei&chern...", "&Optionen...",
                                               "Chatfenster",       "&Zugliste",
                                               "&Rückgängig",       "&Wiederholen",
                                               "&Tipp",             "&Spielstärke",
                                               "&Beenden",          "Ü&ber Blotix",
                                               "&Inhalt"}
                                << "Strg+N"
                                << QStringList{"Spieler", "Spielbrett", "Netzwerk", "Töne", "Stil"}
                                << QStringList{"Mensch", "Computer", "Netzwerk"}
                                << QStringList{"Spieler 1", "Computer 2"}
                                << QStringList{"Optionen", "Chatfenster", "Spielende",
                                               "Über Blotix"}
                                << "Nur der Server kann in einem Netzwerkspiel ein neues Spiel "
                                   "beginnen."
                                << "Glockenklang"
                                << "Spieler 1: 2 Steine";
    }
    void windowsSpeakTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, menus);
        QFETCH(QString, newShortcut);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, seats);
        QFETCH(QStringList, names);
        QFETCH(QStringList, titles);
        QFETCH(QString, notice);
        QFETCH(QString, firstHint);
        QFETCH(QString, countSpoken);
        start(language);
        MainWindow& form = program_->form1();

        const QList<QAction*> bar = form.menuBar()->actions();
        QStringList shown = captionsOf(bar);
        for (const QAction* menu : bar)
            shown << captionsOf(menu->menu()->actions());
        shown.removeAll(QString());  // the separators
        QCOMPARE(shown, menus);
        const auto* newAction = form.findChild<QAction*>(QStringLiteral("New"));
        QCOMPARE(newAction->shortcut().toString(QKeySequence::NativeText), newShortcut);

        OptionsDialog& options = program_->options();
        const auto* tabs = options.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, pages);
        const auto* seatList = options.findChild<QComboBox*>(QStringLiteral("Player1"));
        QStringList items;
        for (int i = 0; i < seatList->count(); ++i)
            items << seatList->itemText(i);
        QCOMPARE(items, seats);
        QCOMPARE((QStringList{program_->settings().name(1), program_->settings().name(2)}), names);

        AboutBox about(&form);
        QCOMPARE((QStringList{options.windowTitle(), program_->chat().windowTitle(),
                              program_->stats().windowTitle(), about.windowTitle()}),
                 titles);
        // The sound buttons' hints, where the INI file names none.
        const auto* group = program_->chat().findChild<SoundGroup*>(QStringLiteral("grpSounds"));
        QCOMPARE(group->button(1)->toolTip(), firstHint);

        form.showCounts(2, 2, 1);
        QCOMPARE(form.findChild<BoardStatusBar*>()->spokenText(0), countSpoken);

        // A message box the engine asks for, with Qt's own button.
        test::ModalWatcher watcher;
        QString button;
        watcher.onOpen = [&button](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                button = box->button(QMessageBox::Ok)->text();
        };
        form.showNotice(EngineNotice::OnlyServerStartsGames);
        QCOMPARE(watcher.seen(), QStringList{notice});
        QCOMPARE(withoutAccelerator(button), QStringLiteral("OK"));
    }

    // Every German caption has room in the fixed layouts, and no two controls of a menu or of
    // an option page share an accelerator. (The English captions and the layouts were made
    // together; there "Local Sounds" lacks a pixel of its last letter.)
    void germanTextsFit()
    {
        const QString language = QStringLiteral("de");
        start(language);
        MainWindow& form = program_->form1();
        OptionsDialog& options = program_->options();
        auto* tabs = options.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QStringList problems;
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            problems << crowdedTexts(options);
            problems << clashingAccelerators(pageCaptions(options, page));
        }
        // The Networking page's captions change with the role and the link.
        tabs->setCurrentIndex(2);
        GameSettings& settings = program_->settings();
        ActiveLink link;
        for (const auto role : {GameSettings::Role::Server, GameSettings::Role::Client}) {
            settings.setRole(role);
            for (const bool active : {true, false}) {
                link.active = active;
                options.setNetworkControl(&link);
                problems << crowdedTexts(options);
            }
        }
        options.setNetworkControl(&program_->network());
        const int tabsWidth = tabs->tabBar()->sizeHint().width();
        if (tabsWidth > tabs->width())
            problems << QStringLiteral("the page tabs need %1 pixels, have %2")
                            .arg(tabsWidth)
                            .arg(tabs->width());
        program_->chat().show();
        problems << crowdedTexts(program_->chat());
        problems << crowdedTexts(program_->stats());
        AboutBox about(&form);
        problems << crowdedTexts(about);

        const QList<QAction*> bar = form.menuBar()->actions();
        problems << clashingAccelerators(captionsOf(bar));
        for (const QAction* menu : bar)
            problems << clashingAccelerators(captionsOf(menu->menu()->actions()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

private:
    // A running copy of its own, with the translations for language installed ("en": none).
    void start(const QString& language)
    {
        program_.reset();
        translations_ = std::make_unique<Translations>(QStringList{language});
        QCOMPARE(translations_->language(), language == QLatin1String("en") ? QString() : language);
        translations_->install();
        ProgramSetup setup;
        setup.programFile = dir_.path() + QStringLiteral("/blotix");
        setup.soundOutput = std::make_unique<RecordingSoundOutput>();
        program_ = std::make_unique<Program>(std::move(setup));
    }

    std::unique_ptr<PrivateHome> home_;
    QTemporaryDir dir_;
    std::unique_ptr<Translations> translations_;
    std::unique_ptr<Program> program_;
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
