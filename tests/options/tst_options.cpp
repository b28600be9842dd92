// The options dialog: its controls and their start values, the board-size spinner, Default,
// Cancel and OK, the colour panels, where it opens, and the help it asks for.

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWhatsThis>
#include <QtTest>

#include <memory>

#include "../support/RecordingSoundOutput.h"
#include "../support/Widgets.h"
#include "engine/GameState.h"
#include "options/ColourPanel.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "settings/GameSettings.h"
#include "settings/NetworkControl.h"
#include "sound/SoundBoard.h"
#include "sound/SoundPlaces.h"
#include "widgets/QtColour.h"

using namespace blotix;
using blotix::test::control;
using blotix::test::onNextModal;

namespace {

// Differs from each start colour checked below (green, red, blue, yellow), so a change to it is
// always visible.
const QColor Purple(128, 0, 128);

// A connection that notes what the Networking page asks of it, and succeeds.
class RecordingControl final : public NetworkControl {
public:
    // Each request the Networking page makes, in order, as text such as "listen 65535" or "open
    // example.org:10000".
    QStringList calls;
    // Returned as is by locks(); a test sets it to lock the seat lists or single name fields.
    ConnectionLocks shownLocks;
    bool isServer() const override { return false; }
    bool isClientConnected() const override { return false; }
    ConnectionLocks locks() const override { return shownLocks; }
    bool listen(const QString& port) override { return note("listen " + port); }
    bool closeServer() override { return note("close server"); }
    bool openClient(const QString& host, const QString& port) override
    {
        return note("open " + host + ":" + port);
    }
    bool closeClient() override { return note("close client"); }
    QString localHostName() const override { return QStringLiteral("here"); }

private:
    // Records the request and reports success, so a test sees what was asked without any real
    // connection.
    bool note(const QString& call)
    {
        calls << call;
        return true;
    }
};

}  // namespace

// Each test gets a new dialog over new settings and sounds from init, and loses them in cleanup,
// so no edit made by one test reaches the next.
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsFixedWithContextHelp();
    void startValuesOfPlayersPage();
    void startValuesOfGameBoardPage();
    void startValuesOfNetworkingPage();
    void startValuesOfSoundPage();
    void showsTheSettings();
    void appearancePageShowsAndEdits();
    void cancelTakesTheAppearanceBack();
    void geometry_data();
    void geometry();
    void pageTabsFitSideBySide();
    void labelsClearTheirFields();
    void beginnerButtonsExcludeEachOther();
    void spinnerStopsAtEnds_data();
    void spinnerStopsAtEnds();
    void boardSizeArrowsStep();
    void boardSizeFieldNotSelectedOnEntry();
    void boardSizeFieldTakesKeys_data();
    void boardSizeFieldTakesKeys();
    void pageKeysWorkFromEveryControl_data();
    void pageKeysWorkFromEveryControl();
    void defaultResetsPlayersAndBoard();
    void defaultLeavesBeginnerNetworkingAndSoundSwitches();
    void closing_data();
    void closing();
    void returnKeyAccepts();
    void portFieldTakesDigits();
    void namesHoldNoAtAndShowWhenBlank();
    void portOutOfRangeIsRefusedFirst_data();
    void portOutOfRangeIsRefusedFirst();
    void colourPanel_data();
    void colourPanel();
    void clashingColourIsRefused();
    void okWaitsForColoursThatClashNoMore();
    void pageKeptBetweenOpenings();
    void centresOverMainWindow();
    void helpByF1_data();
    void helpByF1();
    void helpByWhatsThisEvent_data();
    void helpByWhatsThisEvent();
    void helpByWhatsThisModeClick();

private:
    void showActive();
    void showPageOf(const QWidget* widget);
    static void addHelpRows();

    // The settings, the sounds and a dialog over them, as a fresh program has them.
    struct Parts {
        // Members are built in the order declared: sounds needs places and output, and options
        // needs settings, sounds and output, so moving a member below its user would pass it on
        // before it is built.
        GameSettings settings;
        SoundPlaces places{QCoreApplication::applicationFilePath()};
        RecordingSoundOutput output;
        SoundBoard sounds{places, output};
        OptionsDialog options{settings, sounds, &output, nullptr};
    };
    // Owns everything a test uses; the three pointers below point into it and are valid only from
    // init to cleanup.
    std::unique_ptr<Parts> parts_;
    GameSettings* settings_ = nullptr;
    SoundBoard* sounds_ = nullptr;
    OptionsDialog* options_ = nullptr;
};

void TestOptions::init()
{
    // A fresh Parts per test, so settings changed by one test start again at their defaults.
    parts_ = std::make_unique<Parts>();
    settings_ = &parts_->settings;
    sounds_ = &parts_->sounds;
    options_ = &parts_->options;
}

void TestOptions::cleanup()
{
    // Members are destroyed in reverse order, so the dialog goes before the settings and sounds it
    // refers to.
    parts_.reset();
}

// Key clicks, focus checks and modal dialogs need a shown, active window, so tests that use them
// call this first.
void TestOptions::showActive()
{
    options_->show();
    options_->activateWindow();  // there may be no window manager to do it
    // Fails the test when the window is not active within the default wait, instead of letting
    // later key clicks go nowhere.
    QVERIFY(QTest::qWaitForWindowActive(options_));
}

// Makes the page that holds widget the current one.
void TestOptions::showPageOf(const QWidget* widget)
{
    auto* pages = control<QTabWidget>(*options_, "PageControl1");
    // Walks every page; only the page that holds the widget becomes current, and if none does the
    // current page is left as it was.
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(widget))
            pages->setCurrentIndex(i);
    }
}

void TestOptions::windowIsFixedWithContextHelp()
{
    QCOMPARE(options_->windowTitle(), QStringLiteral("Options"));
    // Minimum and maximum are equal, so the dialog cannot be resized.
    QCOMPARE(options_->minimumSize(), QSize(254, 215));
    QCOMPARE(options_->maximumSize(), QSize(254, 215));
    const Qt::WindowFlags flags = options_->windowFlags();
    // The context help button and the system menu are present, while the minimise and maximise
    // buttons are not.
    QVERIFY(flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    auto* pages = control<QTabWidget>(*options_, "PageControl1");
    QCOMPARE(pages->count(), 5);
    QCOMPARE(pages->tabText(0), QStringLiteral("Players"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Game Board"));
    QCOMPARE(pages->tabText(2), QStringLiteral("Networking"));
    QCOMPARE(pages->tabText(3), QStringLiteral("Sound"));
    QCOMPARE(pages->tabText(4), QStringLiteral("Look"));
    // A new dialog opens on the Players page.
    QCOMPARE(pages->currentIndex(), 0);

    QCOMPARE(control<QPushButton>(*options_, "Button1")->text(), QStringLiteral("&OK"));
    // OK is the default button, which is why Return in a field accepts the dialog.
    QVERIFY(control<QPushButton>(*options_, "Button1")->isDefault());
    QCOMPARE(control<QPushButton>(*options_, "Button2")->text(), QStringLiteral("&Cancel"));
    QCOMPARE(control<QPushButton>(*options_, "Button3")->text(), QStringLiteral("&Default"));
}

void TestOptions::startValuesOfPlayersPage()
{
    QCOMPARE(settings_->name(1), QStringLiteral("Player 1"));
    QCOMPARE(settings_->name(2), QStringLiteral("Computer 2"));
    // seatKind returns an int, and the seat list's index is compared with the same enum values
    // elsewhere, so the order Human, Computer, Network below matters.
    QCOMPARE(settings_->seatKind(1), int(Human));
    QCOMPARE(settings_->seatKind(2), int(Computer));
    auto* seat1 = control<QComboBox>(*options_, "Player1");
    QCOMPARE(seat1->count(), 3);
    QCOMPARE(seat1->itemText(0), QStringLiteral("Human"));
    QCOMPARE(seat1->itemText(1), QStringLiteral("Computer"));
    QCOMPARE(seat1->itemText(2), QStringLiteral("Network"));
    QVERIFY(!seat1->isEditable());
    // The settings hold colours in the program's own type; the panels show them as QColor.
    QCOMPARE(settings_->pieceColour(1), colours::Green);
    QCOMPARE(settings_->pieceColour(2), colours::Red);
    QCOMPARE(control<ColourPanel>(*options_, "Color1")->colour(), QColor(0, 128, 0));
    QCOMPARE(control<ColourPanel>(*options_, "Color2")->colour(), QColor(255, 0, 0));
    QVERIFY((settings_->beginner() == 1));
    auto* begin1 = control<QRadioButton>(*options_, "Begin1");
    auto* begin2 = control<QRadioButton>(*options_, "Begin2");
    QVERIFY(begin1->isChecked());
    QVERIFY(!begin2->isChecked());
    // The beginner buttons carry no text; their accessible names say what each means.
    QVERIFY(begin1->text().isEmpty());
    QCOMPARE(begin1->accessibleName(), QStringLiteral("Player 1 begins"));
    QCOMPARE(begin2->accessibleName(), QStringLiteral("Player 2 begins"));
}

void TestOptions::startValuesOfGameBoardPage()
{
    QCOMPARE(settings_->tileColour(1), colours::Blue);
    QCOMPARE(settings_->tileColour(2), colours::Yellow);
    QCOMPARE(control<ColourPanel>(*options_, "Tile1")->colour(), QColor(0, 0, 255));
    QCOMPARE(control<ColourPanel>(*options_, "Tile2")->colour(), QColor(255, 255, 0));
    // The default board size is 11, shown as the field's text and as the spinner's position.
    QCOMPARE(settings_->boardSize(), 11);
    auto* field = control<QLineEdit>(*options_, "EditBoardSize");
    QCOMPARE(field->text(), QStringLiteral("11"));
    // Unlike the sound number field Edit1, this field can be typed in.
    QVERIFY(!field->isReadOnly());  // it takes typed digits
    QCOMPARE(field->font().pixelSize(), 13);
    auto* arrow = control<UpDown>(*options_, "BoardsArrow");
    QCOMPARE(arrow->minimum(), 6);
    QCOMPARE(arrow->maximum(), 60);
    QCOMPARE(arrow->position(), 11);
    // The field is the spinner's buddy, so each step of the spinner rewrites the field.
    QCOMPARE(arrow->buddy(), field);
}

void TestOptions::startValuesOfNetworkingPage()
{
    QVERIFY(control<QRadioButton>(*options_, "Client")->isChecked());
    QVERIFY(!control<QRadioButton>(*options_, "Server")->isChecked());
    QCOMPARE(control<QRadioButton>(*options_, "Client")->text(), QStringLiteral("Client"));
    QCOMPARE(control<QRadioButton>(*options_, "Server")->text(), QStringLiteral("Server"));
    auto* port = control<QLineEdit>(*options_, "EditPort");
    QCOMPARE(port->text(), QStringLiteral("222"));
    // Five characters is enough for the largest port, 65535.
    QCOMPARE(port->maxLength(), 5);
    QCOMPARE(control<QLabel>(*options_, "lblHost")->text(), QStringLiteral("Remote Host"));
    QVERIFY(control<QLineEdit>(*options_, "EditHost")->text().isEmpty());
    auto* status = control<QLineEdit>(*options_, "EditStatus");
    // The status field only shows text; the user cannot type in it.
    QVERIFY(status->isReadOnly());
    QVERIFY(status->text().isEmpty());
    // In the colours of a button, which the palette keeps readable, dark or light.
    QCOMPARE(status->palette().color(QPalette::Base), options_->palette().color(QPalette::Button));
    QCOMPARE(status->palette().color(QPalette::Text),
             options_->palette().color(QPalette::ButtonText));
    QCOMPARE(control<QPushButton>(*options_, "btnConnect")->text(), QStringLiteral("Connect"));
}

void TestOptions::startValuesOfSoundPage()
{
    QCOMPARE(control<QCheckBox>(*options_, "chkNetSounds")->text(),
             QStringLiteral("Network Sounds"));
    QVERIFY(control<QCheckBox>(*options_, "chkNetSounds")->isChecked());
    QCOMPARE(control<QCheckBox>(*options_, "chkLocalSounds")->text(),
             QStringLiteral("Local Sounds"));
    QVERIFY(control<QCheckBox>(*options_, "chkLocalSounds")->isChecked());
    QCOMPARE(control<QGroupBox>(*options_, "GroupBox5")->title(),
             QStringLiteral("Configure Soundbuttons"));
    auto* number = control<QLineEdit>(*options_, "Edit1");
    QCOMPARE(number->text(), QStringLiteral("1"));
    QVERIFY(number->isReadOnly());
    auto* spinner = control<UpDown>(*options_, "sndNr");
    // The sound number starts at 1 and runs to 20, stepped only by the spinner since its field is
    // read-only.
    QCOMPARE(spinner->position(), 1);
    QCOMPARE(spinner->minimum(), 1);
    QCOMPARE(spinner->maximum(), 20);
    QCOMPARE(control<QPushButton>(*options_, "SndTest")->text(), QStringLiteral("&Test"));
    QCOMPARE(control<QPushButton>(*options_, "btnSoundsOK")->text(), QStringLiteral("O&k"));
    QCOMPARE(control<QPushButton>(*options_, "btnSave")->text(), QStringLiteral("&Save All"));
    QCOMPARE(control<QPushButton>(*options_, "btnBrowse")->text(), QStringLiteral("&Browse"));
    QVERIFY(control<QLineEdit>(*options_, "EditFilename")->isReadOnly());
    QVERIFY(!control<QLineEdit>(*options_, "EditHint")->isReadOnly());
    // The file chooser for sounds starts in the sounds folder beside the executable, with a
    // trailing slash.
    QCOMPARE(options_->openDialogFolder(), QCoreApplication::applicationDirPath() + "/sounds/");
}

void TestOptions::showsTheSettings()
{
    // What the settings hold when the dialog is made, and every later change, shows at once.
    GameSettings settings;
    // A local GameSettings, changed before the dialog exists, shows that the dialog reads the
    // settings when it is built.
    settings.setPieceColour(1, rgb(1, 2, 3));
    settings.setSeatKind(1, Network);
    // No sound output and no parent; this dialog is never shown.
    OptionsDialog options(settings, *sounds_, nullptr, nullptr);
    QCOMPARE(control<ColourPanel>(options, "Color1")->colour(), toQColor(rgb(1, 2, 3)));
    QCOMPARE(control<QComboBox>(options, "Player1")->currentIndex(), int(Network));
    // Every change from here on is made after construction, so it can reach the controls only by
    // the dialog following the settings.
    settings.setPieceColour(2, rgb(4, 5, 6));
    settings.setTileColour(1, rgb(7, 8, 9));
    settings.setTileColour(2, rgb(10, 11, 12));
    settings.setSeatKind(2, Human);
    settings.setName(2, QStringLiteral("Ann"));
    settings.setBoardSize(17);
    settings.setBeginner(2);
    RecordingControl locking;
    // seatsLocked disables both seat lists; namesLocked {false, true} disables only the second
    // name field.
    locking.shownLocks = {.seatsLocked = true, .namesLocked = {false, true}};
    // The dialog reads the locks from this control when it is set, so the disabled states are
    // checked right after.
    options.setNetworkControl(&locking);
    QCOMPARE(control<ColourPanel>(options, "Color2")->colour(), toQColor(rgb(4, 5, 6)));
    QCOMPARE(control<ColourPanel>(options, "Tile1")->colour(), toQColor(rgb(7, 8, 9)));
    QCOMPARE(control<ColourPanel>(options, "Tile2")->colour(), toQColor(rgb(10, 11, 12)));
    QCOMPARE(control<QComboBox>(options, "Player2")->currentIndex(), int(Human));
    QCOMPARE(control<QLineEdit>(options, "Name2")->text(), QStringLiteral("Ann"));
    QVERIFY(!control<QLineEdit>(options, "Name2")->isEnabled());
    QVERIFY(!control<QComboBox>(options, "Player1")->isEnabled());
    QCOMPARE(control<QLineEdit>(options, "EditBoardSize")->text(), QStringLiteral("17"));
    QVERIFY(control<QRadioButton>(options, "Begin2")->isChecked());
    // The edits of a person go into the settings.
    control<QLineEdit>(options, "Name1")->setText(QStringLiteral("Bea"));
    // One step up from 17 gives the 18 expected in the settings.
    control<UpDown>(options, "BoardsArrow")->stepUp();
    control<QRadioButton>(options, "Begin1")->setChecked(true);
    QCOMPARE(settings.name(1), QStringLiteral("Bea"));
    QCOMPARE(settings.boardSize(), 18);
    QCOMPARE(settings.beginner(), 1);
}

void TestOptions::appearancePageShowsAndEdits()
{
    auto* look = control<QComboBox>(*options_, "LookList");
    auto* animation = control<QComboBox>(*options_, "AnimationList");
    auto* coordinates = control<QCheckBox>(*options_, "chkCoordinates");
    auto* targets = control<QCheckBox>(*options_, "chkTargets");
    auto* sounds = control<QCheckBox>(*options_, "chkGameSounds");
    // Collects a list's item texts in order, so both content and order are compared.
    const auto items = [](const QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    QCOMPARE(items(look), (QStringList{"Wood", "Classic"}));
    QCOMPARE(items(animation), (QStringList{"Off", "Fast", "Normal"}));
    // The start values.
    QCOMPARE(look->currentIndex(), 0);
    // Index 2 is Normal, the default animation speed.
    QCOMPARE(animation->currentIndex(), 2);
    QVERIFY(coordinates->isChecked() && targets->isChecked() && sounds->isChecked());
    // A change of the settings shows at once.
    settings_->setAppearance(
        {BoardLook::Classic, false, false, AnimationSpeed::Fast, false});
    QCOMPARE(look->currentIndex(), 1);
    // Fast is index 1 in the order Off, Fast, Normal.
    QCOMPARE(animation->currentIndex(), 1);
    QVERIFY(!coordinates->isChecked() && !targets->isChecked() && !sounds->isChecked());
    // Every edit goes into the settings.
    look->setCurrentIndex(0);
    animation->setCurrentIndex(0);
    coordinates->setChecked(true);
    targets->setChecked(true);
    sounds->setChecked(true);
    QCOMPARE(settings_->appearance(),
             (Appearance{BoardLook::Wood, true, true, AnimationSpeed::Off, true}));
}

// Appearance edits reach the settings as they are made, so Cancel must put back what they held
// when the dialog opened.
void TestOptions::cancelTakesTheAppearanceBack()
{
    showActive();
    // Taken after the dialog is shown, which is the state Cancel is expected to restore.
    const Appearance before = settings_->appearance();
    control<QComboBox>(*options_, "LookList")->setCurrentIndex(1);
    control<QCheckBox>(*options_, "chkGameSounds")->setChecked(false);
    // Shows the edit is already live before Cancel is pressed.
    QCOMPARE(settings_->appearance().look, BoardLook::Classic);
    QTest::mouseClick(control<QPushButton>(*options_, "Button2"), Qt::LeftButton);
    QCOMPARE(settings_->appearance(), before);
    // The look list itself also returns to Wood, not just the settings.
    QCOMPARE(control<QComboBox>(*options_, "LookList")->currentIndex(), 0);
}

void TestOptions::geometry_data()
{
    // The place is each control's geometry in its parent's coordinates, so page contents are
    // measured from their page or frame.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");

    QTest::newRow("page control") << "PageControl1" << QRect(0, 0, 253, 185);
    QTest::newRow("Default") << "Button3" << QRect(44, 188, 65, 25);
    QTest::newRow("Cancel") << "Button2" << QRect(116, 188, 65, 25);
    QTest::newRow("OK") << "Button1" << QRect(188, 188, 65, 25);
    QTest::newRow("Players frame") << "GroupBox1" << QRect(4, 4, 237, 149);
    QTest::newRow("Sound frame") << "GroupBox4" << QRect(4, 4, 237, 149);
    QTest::newRow("Name1") << "Name1" << QRect(44, 28, 85, 21);
    QTest::newRow("Name2") << "Name2" << QRect(144, 28, 85, 21);
    QTest::newRow("Player2") << "Player2" << QRect(144, 60, 85, 21);
    QTest::newRow("Color1") << "Color1" << QRect(44, 92, 85, 17);
    QTest::newRow("Begin2") << "Begin2" << QRect(144, 120, 17, 17);
    QTest::newRow("Tile2") << "Tile2" << QRect(80, 44, 73, 17);
    QTest::newRow("board-size field") << "EditBoardSize" << QRect(80, 72, 57, 24);
    QTest::newRow("BoardsArrow") << "BoardsArrow" << QRect(137, 72, 15, 24);
    QTest::newRow("Server") << "Server" << QRect(68, 12, 57, 21);
    QTest::newRow("EditPort") << "EditPort" << QRect(183, 14, 41, 21);
    QTest::newRow("EditHost") << "EditHost" << QRect(78, 42, 147, 21);
    QTest::newRow("EditStatus") << "EditStatus" << QRect(11, 75, 214, 21);
    QTest::newRow("btnConnect") << "btnConnect" << QRect(12, 110, 75, 25);
    QTest::newRow("chkLocalSounds") << "chkLocalSounds" << QRect(120, 12, 85, 21);
    QTest::newRow("sound buttons frame") << "GroupBox5" << QRect(8, 36, 221, 105);
    QTest::newRow("sndNr") << "sndNr" << QRect(69, 20, 15, 21);
    QTest::newRow("btnSave") << "btnSave" << QRect(164, 20, 49, 21);
    QTest::newRow("EditHint") << "EditHint" << QRect(44, 76, 169, 21);
}

void TestOptions::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    // control takes a C string, hence toLatin1.
    QCOMPARE(control<QWidget>(*options_, name.toLatin1().constData())->geometry(), place);
}

void TestOptions::pageTabsFitSideBySide()
{
    showActive();
    const QTabBar* tabs = control<QTabWidget>(*options_, "PageControl1")->tabBar();
    // The last tab's right edge inside the bar means every tab fits and the bar needs no scroll
    // arrows; the dialog must be shown for the bar to be laid out.
    QVERIFY(tabs->tabRect(tabs->count() - 1).right() < tabs->width());
}

void TestOptions::labelsClearTheirFields()
{
    showActive();
    int checked = 0;
    for (const QLabel* label : options_->findChildren<QLabel*>()) {
        // Only labels with a buddy to their right count; the label must end before its field
        // begins.
        if (const QWidget* buddy = label->buddy(); buddy && buddy->x() > label->x()) {
            QVERIFY2(label->geometry().right() < buddy->x(), qPrintable(label->text()));
            ++checked;
        }
    }
    // An exact count, so a label that loses its buddy, or a new one, shows up here.
    QCOMPARE(checked, 10);
}

void TestOptions::beginnerButtonsExcludeEachOther()
{
    showActive();
    auto* begin1 = control<QRadioButton>(*options_, "Begin1");
    auto* begin2 = control<QRadioButton>(*options_, "Begin2");
    // A real click runs both the button group's exclusion and the update of the settings.
    QTest::mouseClick(begin2, Qt::LeftButton);
    QVERIFY(begin2->isChecked());
    QVERIFY(!begin1->isChecked());
    QVERIFY(!(settings_->beginner() == 1));
    // The settings side also drives the buttons back.
    settings_->setBeginner(1);
    QVERIFY(begin1->isChecked());
    QVERIFY(!begin2->isChecked());
    settings_->setBeginner(2);
    QVERIFY(!(settings_->beginner() == 1));
}

void TestOptions::spinnerStopsAtEnds_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("spinnerName");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("board size") << "EditBoardSize"
                                << "BoardsArrow" << 6 << 60;
    QTest::newRow("sound number") << "Edit1"
                                  << "sndNr" << 1 << 20;
}

// Down and Up in the field, and the spinner's own steps, stop at both ends.
void TestOptions::spinnerStopsAtEnds()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, spinnerName);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    showActive();
    // control uses the name at once, so the temporary from qPrintable lasts long enough.
    auto* field = control<QLineEdit>(*options_, qPrintable(fieldName));
    auto* spinner = control<UpDown>(*options_, qPrintable(spinnerName));
    // The field must be on the current page for the key clicks to reach it.
    showPageOf(field);
    const auto at = [&](int position) {
        return spinner->position() == position && field->text() == QString::number(position);
    };
    // Ten Downs are more than needed from either start value: 11 reaches 6 after five, and 1 is
    // already the lowest.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(field, Qt::Key_Down);
    QVERIFY(at(lowest));
    spinner->stepDown();
    QVERIFY(at(lowest));

    QTest::keyClick(field, Qt::Key_Up);
    QVERIFY(at(lowest + 1));
    // Thirty Up keys and thirty spinner steps pass either end: the board size goes 7, 37, then
    // stops at 60; the sound number stops at 20.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(field, Qt::Key_Up);
    for (int i = 0; i < 30; ++i)
        spinner->stepUp();
    QVERIFY(at(highest));
    QTest::keyClick(field, Qt::Key_Up);
    QVERIFY(at(highest));
    spinner->stepUp();
    QVERIFY(at(highest));
    // Only the board spinner writes to the settings; stepping the sound number leaves the board
    // size at its start, 11.
    QCOMPARE(settings_->boardSize(), spinnerName == "BoardsArrow" ? highest : 11);
}

void TestOptions::boardSizeArrowsStep()
{
    showActive();
    showPageOf(control<QWidget>(*options_, "BoardsArrow"));
    const QList<QToolButton*> arrows =
        control<UpDown>(*options_, "BoardsArrow")->findChildren<QToolButton*>();
    QCOMPARE(arrows.size(), 2);
    // findChildren gives no promised order, so the up arrow is told apart by its arrow type.
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
    QTest::mouseClick(up, Qt::LeftButton);
    // One up from 11 gives 12; two downs then give 10.
    QCOMPARE(settings_->boardSize(), 12);
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(settings_->boardSize(), 10);
    QCOMPARE(control<QLineEdit>(*options_, "EditBoardSize")->text(), QStringLiteral("10"));
}

void TestOptions::boardSizeFieldNotSelectedOnEntry()
{
    showActive();
    showPageOf(control<QWidget>(*options_, "EditBoardSize"));
    auto* field = control<QLineEdit>(*options_, "EditBoardSize");
    // A tab focus is used because QLineEdit selects all its text on it; this field is expected not
    // to, so typing adds to the number.
    field->setFocus(Qt::TabFocusReason);
    QVERIFY(field->hasFocus());
    QVERIFY(!field->hasSelectedText());
}

void TestOptions::boardSizeFieldTakesKeys_data()
{
    // Typed once the field has the focus: "<" is PageDown, ">" PageUp, "^" Up, "v" Down.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("shown");  // once the field has lost the focus
    // End then two Backspaces remove "11", so the rest of the row is typed into an empty field.
    QTest::newRow("two digits") << "\b\b20" << 20 << "20";
    QTest::newRow("one digit") << "\b\b8" << 8 << "8";
    // 4 is below the lowest size, 6, so on losing the focus the field goes back to the last size.
    QTest::newRow("too small: keeps the last size") << "\b\b4" << 11 << "11";
    QTest::newRow("too large: keeps the last size") << "\b\b70" << 11 << "11";
    // Letters are refused as typed; the digits 1 and 5 remain and give 15.
    QTest::newRow("letters are not taken") << "\b\bab1x5" << 15 << "15";
    // A page step is 10: 11 gives 21 up, and 1 down, which stops at 6.
    QTest::newRow("page up") << ">" << 21 << "21";
    QTest::newRow("page down") << "<" << 6 << "6";
    // Seven pages up from 11 would pass 60; the size stops there after five.
    QTest::newRow("page up to the end") << ">>>>>>>" << 60 << "60";
    // 11 + 1 + 1 - 1 + 1 gives 13.
    QTest::newRow("up and down arrows") << "^^v^" << 13 << "13";
    QTest::newRow("page up from a number typed") << "\b\b30>" << 40 << "40";
}

void TestOptions::boardSizeFieldTakesKeys()
{
    QFETCH(QString, keys);
    QFETCH(int, size);
    QFETCH(QString, shown);
    showActive();
    auto* field = control<QLineEdit>(*options_, "EditBoardSize");
    showPageOf(field);
    field->setFocus(Qt::TabFocusReason);
    // Puts the cursor after the text, so the Backspaces remove the digits.
    QTest::keyClick(field, Qt::Key_End);
    for (const QChar key : keys) {
        if (key == u'<')
            QTest::keyClick(field, Qt::Key_PageDown);
        else if (key == u'>')
            QTest::keyClick(field, Qt::Key_PageUp);
        else if (key == u'^')
            QTest::keyClick(field, Qt::Key_Up);
        else if (key == u'v')
            QTest::keyClick(field, Qt::Key_Down);
        else if (key == u'\b')
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, QString(key));
    }
    // Moving the focus away is what commits or reverts the typed text.
    control<QLineEdit>(*options_, "Name1")->setFocus();  // the field loses the focus
    QCOMPARE(settings_->boardSize(), size);
    QCOMPARE(field->text(), shown);

    // OK while a number is half typed, the focus still in the field (as by the access key):
    // what goes out is the size, unchanged.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    // Two Backspaces and a 3 leave "3" from any row's result, below the lowest size, so OK must
    // send out the size as it was.
    QTest::keyClicks(field, QStringLiteral("3"));
    control<QPushButton>(*options_, "Button1")->click();
    QVERIFY(!options_->isVisible());
    QCOMPARE(settings_->boardSize(), size);
    QCOMPARE(field->text(), shown);
    // And a whole number typed counts.
    showActive();
    field->setFocus(Qt::TabFocusReason);
    // Selecting all first makes "25" the whole entry.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("25"));
    control<QPushButton>(*options_, "Button1")->click();
    QCOMPARE(settings_->boardSize(), 25);
    QCOMPARE(field->text(), QStringLiteral("25"));
}

void TestOptions::pageKeysWorkFromEveryControl_data()
{
    QTest::addColumn<QKeyCombination>("next");
    QTest::addColumn<QKeyCombination>("previous");
    // With Shift held, Tab arrives as Backtab, so the previous-page key is written that way.
    QTest::newRow("Ctrl+Tab") << (Qt::CTRL | Qt::Key_Tab)
                              << (Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
    QTest::newRow("Ctrl+PageDown") << (Qt::CTRL | Qt::Key_PageDown) << (Qt::CTRL | Qt::Key_PageUp);
}

void TestOptions::pageKeysWorkFromEveryControl()
{
    QFETCH(QKeyCombination, next);
    QFETCH(QKeyCombination, previous);
    showActive();
    auto* pages = control<QTabWidget>(*options_, "PageControl1");
    QStringList failed;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QList<QWidget*> controls;
        // Only controls on the current page are visible, so this gathers what can take the focus
        // there.
        for (QWidget* widget : options_->findChildren<QWidget*>())
            if (widget->isVisible() && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus))
                controls << widget;
        // At least three controls, so a page whose controls were not found cannot pass by checking
        // nothing.
        QVERIFY(controls.size() >= 3);
        for (QWidget* widget : controls) {
            for (const auto& [key, step] : {std::pair{next, 1}, std::pair{previous, -1}}) {
                // Set again for each key, because the previous key may have changed the page.
                pages->setCurrentIndex(page);
                widget->setFocus(Qt::TabFocusReason);
                QTest::keyClick(widget, key.key(), key.keyboardModifiers());
                // The modulo wraps round: from page 0 previous gives (0 - 1 + 5) % 5 = 4, and from
                // page 4 next gives 0.
                if (pages->currentIndex() != (page + step + pages->count()) % pages->count())
                    failed << QStringLiteral("%1 on page %2, %3")
                                  .arg(widget->objectName(), QString::number(page),
                                       step > 0 ? "next" : "previous");
            }
        }
    }
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
}

void TestOptions::defaultResetsPlayersAndBoard()
{
    showActive();
    control<QLineEdit>(*options_, "Name1")->setText(QStringLiteral("Ann"));
    control<QLineEdit>(*options_, "Name2")->setText(QStringLiteral("Bob"));
    control<QComboBox>(*options_, "Player1")->setCurrentIndex(Network);
    control<QComboBox>(*options_, "Player2")->setCurrentIndex(Network);
    for (int n : {1, 2}) {
        // Colours are set through the settings rather than the panels, so no colour chooser opens.
        settings_->setPieceColour(n, fromQColor(Purple));
        settings_->setTileColour(n, fromQColor(Purple));
    }
    control<UpDown>(*options_, "BoardsArrow")->setPosition(33);
    // Set up before Default, so only the changes it causes are counted.
    QSignalSpy reload(sounds_, &SoundBoard::changed);

    QTest::mouseClick(control<QPushButton>(*options_, "Button3"), Qt::LeftButton);

    QCOMPARE(settings_->name(1), QStringLiteral("Player 1"));
    QCOMPARE(settings_->name(2), QStringLiteral("Computer 2"));
    QCOMPARE(settings_->seatKind(1), int(Human));
    QCOMPARE(settings_->seatKind(2), int(Computer));
    QCOMPARE(settings_->pieceColour(1), colours::Green);
    QCOMPARE(settings_->pieceColour(2), colours::Red);
    QCOMPARE(settings_->tileColour(1), colours::Blue);
    QCOMPARE(settings_->tileColour(2), colours::Yellow);
    QCOMPARE(settings_->boardSize(), 11);
    QCOMPARE(control<QLineEdit>(*options_, "EditBoardSize")->text(), QStringLiteral("11"));
    QCOMPARE(control<ColourPanel>(*options_, "Tile2")->colour(), toQColor(colours::Yellow));
    QCOMPARE(reload.count(), SoundButtonCount);  // the sound table comes back from the INI file
    // Default leaves the dialog open.
    QVERIFY(options_->isVisible());
}

void TestOptions::defaultLeavesBeginnerNetworkingAndSoundSwitches()
{
    showActive();
    settings_->setBeginner(2);
    // Each control here is changed by hand, and each is checked unchanged after Default.
    control<QRadioButton>(*options_, "Server")->setChecked(true);
    control<QLineEdit>(*options_, "EditPort")->setText(QStringLiteral("4321"));
    control<QLineEdit>(*options_, "EditHost")->setText(QStringLiteral("example.org"));
    control<QCheckBox>(*options_, "chkLocalSounds")->setChecked(false);
    control<QCheckBox>(*options_, "chkNetSounds")->setChecked(false);

    QTest::mouseClick(control<QPushButton>(*options_, "Button3"), Qt::LeftButton);

    QVERIFY(control<QRadioButton>(*options_, "Begin2")->isChecked());
    QVERIFY(!(settings_->beginner() == 1));
    QVERIFY(control<QRadioButton>(*options_, "Server")->isChecked());
    QCOMPARE(control<QLineEdit>(*options_, "EditPort")->text(), QStringLiteral("4321"));
    QCOMPARE(control<QLineEdit>(*options_, "EditHost")->text(), QStringLiteral("example.org"));
    QVERIFY(!control<QCheckBox>(*options_, "chkLocalSounds")->isChecked());
    QVERIFY(!control<QCheckBox>(*options_, "chkNetSounds")->isChecked());
}

void TestOptions::closing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "Button1" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "Button2" << int(QDialog::Rejected);
}

void TestOptions::closing()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    auto* target = control<QPushButton>(*options_, button.toLatin1().constData());
    options_->findChild<QLineEdit*>("Name1")->setText(QStringLiteral("Edited"));
    // A zero timer runs only once exec has started its event loop; clicking the button directly
    // would happen before exec and leave it waiting.
    QTimer::singleShot(0, target, [target] { QTest::mouseClick(target, Qt::LeftButton); });
    QCOMPARE(options_->exec(), result);
    QVERIFY(!options_->isVisible());
    // Edits go to the settings as they are made, so both OK and Cancel leave the edited name.
    QCOMPARE(settings_->name(1), QStringLiteral("Edited"));  // the controls keep their edits
}

void TestOptions::returnKeyAccepts()
{
    auto* name = control<QLineEdit>(*options_, "Name1");
    // Return in a name field reaches the default button, OK.
    QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    QCOMPARE(options_->exec(), int(QDialog::Accepted));
}

void TestOptions::namesHoldNoAtAndShowWhenBlank()
{
    // "@" ends a name where the peer reads it: the field does not take it.
    auto* name = control<QLineEdit>(*options_, "Name1");
    // Cleared first, so the field holds only what is typed.
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Al@ice"));
    QCOMPARE(name->text(), QStringLiteral("Alice"));
    QCOMPARE(settings_->name(1), QStringLiteral("Alice"));
    settings_->setName(2, QStringLiteral("B@b"));  // from a remembered file, say
    // The settings strip "@" too, not just the field.
    QCOMPARE(settings_->name(2), QStringLiteral("Bb"));
    // A blank name shows as the seat's own.
    name->setText(QStringLiteral("  "));
    QCOMPARE(settings_->playerName(1), QStringLiteral("Player 1"));
    QCOMPARE(settings_->playerName(2), QStringLiteral("Bb"));
    settings_->setSeatKind(2, Network);
    // With seat 2 on the network, the local player is seat 1, whose blank name shows as "Player
    // 1".
    QCOMPARE(settings_->localPlayerName(), QStringLiteral("Player 1"));
}

void TestOptions::portFieldTakesDigits()
{
    auto* port = control<QLineEdit>(*options_, "EditPort");
    port->clear();
    // Only digits are taken, so "ab9x9" leaves "99".
    QTest::keyClicks(port, QStringLiteral("ab9x9"));
    QCOMPARE(port->text(), QStringLiteral("99"));
    port->clear();
    QTest::keyClicks(port, QStringLiteral("654321"));
    QCOMPARE(port->text(), QStringLiteral("65432"));  // five digits at most
    // The port in the settings follows the field.
    QCOMPARE(settings_->port(), QStringLiteral("65432"));
}

void TestOptions::portOutOfRangeIsRefusedFirst_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("tried");  // empty: refused before anything was tried
    QTest::newRow("server, 0") << true << "0"
                               << "";
    QTest::newRow("server, 65536") << true << "65536"
                                   << "";
    QTest::newRow("server, nothing") << true << ""
                                     << "";
    // 99999 fits in five characters yet is above 65535, so the field's length alone does not keep
    // it out.
    QTest::newRow("client, 99999") << false << "99999"
                                   << "";
    // 65535 is the highest port accepted, so the connection is tried.
    QTest::newRow("server, 65535") << true << "65535"
                                   << "listen 65535";
    QTest::newRow("client, 10000") << false << "10000"
                                   << "open example.org:10000";
}

void TestOptions::portOutOfRangeIsRefusedFirst()
{
    QFETCH(bool, server);
    QFETCH(QString, port);
    QFETCH(QString, tried);
    // This local shadows the helper control, so the helper is reached as ::control below.
    RecordingControl control;
    options_->setNetworkControl(&control);
    ::control<QRadioButton>(*options_, server ? "Server" : "Client")->click();
    if (!server)
        ::control<QLineEdit>(*options_, "EditHost")->setText(QStringLiteral("example.org"));
    ::control<QLineEdit>(*options_, "EditPort")->setText(port);
    QString box;
    // A zero timer with no context object; it runs inside a message box's event loop, records its
    // text and accepts it so the Connect click can return.
    QTimer::singleShot(0, [&box] {
        if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box = shown->text();
            shown->accept();
        }
    });
    ::control<QPushButton>(*options_, "btnConnect")->click();
    // Detached before the local control is destroyed at the end of the test.
    options_->setNetworkControl(nullptr);
    if (tried.isEmpty()) {
        QVERIFY(control.calls.isEmpty());
        // The refusal names the allowed range, from 1 to 65535.
        QVERIFY2(box.contains(QStringLiteral("from 1 to 65535")), qPrintable(box));
    } else {
        QCOMPARE(control.calls, QStringList{tried});
        QVERIFY(box.isEmpty());
    }
}

void TestOptions::colourPanel_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("bySpaceKey");
    // Each panel's start colour, which the chooser should open with; each panel gets a confirmed
    // and a cancelled row.
    const struct {
        const char* name;
        QColor start;
    } panels[] = {{"Color1", QColor(0, 128, 0)},
                  {"Color2", QColor(255, 0, 0)},
                  {"Tile1", QColor(0, 0, 255)},
                  {"Tile2", QColor(255, 255, 0)}};
    for (const auto& panel : panels) {
        QTest::addRow("%s confirmed", panel.name) << panel.name << panel.start << true << false;
        QTest::addRow("%s cancelled", panel.name) << panel.name << panel.start << false << false;
    }
    // The Space key opens the chooser as a click does.
    QTest::newRow("Tile2 by Space") << "Tile2" << QColor(255, 255, 0) << true << true;
}

void TestOptions::colourPanel()
{
    QFETCH(QString, panel);
    QFETCH(QColor, start);
    QFETCH(bool, confirm);
    QFETCH(bool, bySpaceKey);
    showActive();
    auto* target = control<ColourPanel>(*options_, panel.toLatin1().constData());
    showPageOf(target);

    QColor preset;
    bool chooserShown = false;
    // Runs once the chooser's modal loop has started; it sets Purple and then confirms or cancels.
    QTimer::singleShot(0, this, [&] {
        auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // With no chooser open, chooserShown stays false and the check below fails.
        if (!chooser)
            return;
        chooserShown = true;
        // Records what the chooser opened on, to show it starts from the panel's colour.
        preset = chooser->currentColor();
        chooser->setCurrentColor(Purple);
        if (confirm)
            chooser->accept();
        else
            chooser->reject();
    });
    if (bySpaceKey)
        QTest::keyClick(target, Qt::Key_Space);
    else
        QTest::mouseClick(target, Qt::LeftButton);

    QVERIFY(chooserShown);
    QCOMPARE(preset, start);
    // A cancelled chooser leaves the start colour even though Purple was picked in it.
    QCOMPARE(target->colour(), confirm ? Purple : start);
}

void TestOptions::clashingColourIsRefused()
{
    showActive();
    auto* piece = control<ColourPanel>(*options_, "Color1");
    showPageOf(piece);
    QString warning;
    QTimer::singleShot(0, this, [&] {
        auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        // Set up before accept, because the warning box opens while the chooser's result is being
        // handled.
        onNextModal([&](QDialog* box) {
            if (auto* message = qobject_cast<QMessageBox*>(box))
                warning = message->text();
        });
        // The first piece taken as the second tile's colour clashes, so the choice must be
        // refused.
        chooser->setCurrentColor(toQColor(settings_->tileColour(2)));
        chooser->accept();
    });
    QTest::mouseClick(piece, Qt::LeftButton);
    // The reason from ColourClash followed by a note that the colour is kept.
    QCOMPARE(warning, QStringLiteral("Player 1's pieces would be hard to see on the tiles of "
                                     "Tile Color 2. The colour stays as it was."));
    QCOMPARE(piece->colour(), QColor(0, 128, 0));
    // Neither the panel nor the settings take the refused colour.
    QCOMPARE(settings_->pieceColour(1), BoardColours{}.piece1);
}

// Colours that clash without the colour chooser (a settings file written by hand) keep the
// dialog open at OK, with the reason, until one of them changes.
void TestOptions::okWaitsForColoursThatClashNoMore()
{
    // Set straight in the settings, so no chooser refuses it and only OK can find the clash.
    settings_->setPieceColour(2, settings_->tileColour(1));
    showActive();
    QString warning;
    onNextModal([&](QDialog* box) {
        if (auto* message = qobject_cast<QMessageBox*>(box))
            warning = message->text();
    });
    QTest::mouseClick(control<QPushButton>(*options_, "Button1"), Qt::LeftButton);
    QCOMPARE(warning, QStringLiteral("Player 2's pieces would be hard to see on the tiles of "
                                     "Tile Color 1. Choose another colour before OK."));
    // The dialog stays open with the clash still there.
    QVERIFY(options_->isVisible());
    // The start colour of piece 2 no longer clashes, so the next OK closes the dialog.
    settings_->setPieceColour(2, BoardColours{}.piece2);
    QTest::mouseClick(control<QPushButton>(*options_, "Button1"), Qt::LeftButton);
    QVERIFY(!options_->isVisible());
}

void TestOptions::pageKeptBetweenOpenings()
{
    auto* pages = control<QTabWidget>(*options_, "PageControl1");
    showActive();
    QCOMPARE(pages->currentIndex(), 0);
    // Page 3 is Sound; a Cancel does not take it back.
    pages->setCurrentIndex(3);
    QTest::mouseClick(control<QPushButton>(*options_, "Button2"), Qt::LeftButton);
    QVERIFY(!options_->isVisible());
    showActive();
    QCOMPARE(pages->currentIndex(), 3);
}

void TestOptions::centresOverMainWindow()
{
    QWidget main;
    // Odd sizes make the halves round down: 601 / 2 = 300 and 401 / 2 = 200.
    main.setGeometry(100, 120, 601, 401);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    OptionsDialog options(*settings_, *sounds_, nullptr, &main);
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));

    const auto expected = [&] {
        const QRect outer = main.frameGeometry();
        const QSize own = options.frameGeometry().size();
        // The dialog's frame is centred on the main window's frame using integer halves.
        return QPoint(outer.left() + outer.width() / 2 - own.width() / 2,
                      outer.top() + outer.height() / 2 - own.height() / 2);
    };
    QCOMPARE(options.frameGeometry().topLeft(), expected());
    // Only without window frames do frame and client geometry match; then 254 / 2 = 127 and 215 /
    // 2 = 107 give the exact position.
    if (main.frameGeometry() == main.geometry() && options.frameGeometry() == options.geometry())
        QCOMPARE(options.pos(), QPoint(100 + 300 - 127, 120 + 200 - 107));

    // Moved away by hand, it opens over the main window again, wherever that went meanwhile.
    options.move(0, 0);
    options.hide();
    main.move(300, 50);
    options.show();
    QCOMPARE(options.frameGeometry().topLeft(), expected());
}

// Rows of controls that take the focus: object name, help context.
void TestOptions::addHelpRows()
{
    // Shared by both help tests; the contexts run in hundreds by page: 1xx Players, 2xx Game
    // Board, 3xx Networking, 4xx Sound, 8xx Look, 190 to 192 for the buttons.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("context");
    const struct {
        const char* name;
        int context;
    } rows[] = {
        {"Button1", 190},      {"Button2", 191},    {"Button3", 192},      {"Name1", 101},
        {"Name2", 101},        {"Player1", 102},    {"Color1", 103},       {"Color2", 104},
        {"Begin2", 105},       {"Tile1", 201},      {"Tile2", 201},        {"EditBoardSize", 202},
        {"Client", 301},       {"Server", 302},     {"EditPort", 303},     {"EditHost", 304},
        {"EditStatus", 300},   {"btnConnect", 305}, {"chkNetSounds", 401}, {"chkLocalSounds", 402},
        {"Edit1", 403},        {"SndTest", 404},    {"btnSoundsOK", 405},  {"btnSave", 406},
        {"EditFilename", 407}, {"btnBrowse", 407},  {"EditHint", 408},
        {"LookList", 801},     {"chkCoordinates", 802}, {"chkTargets", 803},
        {"AnimationList", 804}, {"chkGameSounds", 805},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.name << row.context;
}

void TestOptions::helpByF1_data()
{
    addHelpRows();
}

void TestOptions::helpByF1()
{
    QFETCH(QString, name);
    QFETCH(int, context);
    showActive();
    auto* target = control<QWidget>(*options_, name.toLatin1().constData());
    showPageOf(target);
    // F1 goes to the control with the focus, so the focus is checked before the key.
    target->setFocus();
    QVERIFY(target->hasFocus());
    // The first argument of helpRequested is the help context.
    QSignalSpy help(options_, &OptionsDialog::helpRequested);

    QTest::keyClick(target, Qt::Key_F1);

    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), context);
}

void TestOptions::helpByWhatsThisEvent_data()
{
    addHelpRows();
    // Controls that do not take the focus: the heading label gives the page's 100, and lblHost and
    // the two spinners give the context of the field they serve (304, 202, 403).
    QTest::newRow("heading Player 2") << "Players label" << 100;
    QTest::newRow("lblHost") << "lblHost" << 304;
    QTest::newRow("BoardsArrow") << "BoardsArrow" << 202;
    QTest::newRow("sndNr") << "sndNr" << 403;
}

void TestOptions::helpByWhatsThisEvent()
{
    QFETCH(QString, name);
    QFETCH(int, context);
    showActive();
    QWidget* target = nullptr;
    if (name == "Players label") {
        // The heading is found by its text inside the Players frame.
        for (auto* label : control<QWidget>(*options_, "GroupBox1")->findChildren<QLabel*>()) {
            if (label->text() == "Player 2")
                target = label;
        }
        // Fails here when no label with that text was found, instead of sending events to nothing.
        QVERIFY(target);
    } else {
        target = control<QWidget>(*options_, name.toLatin1().constData());
    }
    showPageOf(target);
    QSignalSpy help(options_, &OptionsDialog::helpRequested);

    // QueryWhatsThis comes first; accepting it says the control has help to give.
    QHelpEvent query(QEvent::QueryWhatsThis, QPoint(3, 3), target->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(target, &query);
    QVERIFY(query.isAccepted());
    QHelpEvent event(QEvent::WhatsThis, QPoint(3, 3), target->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(target, &event);

    QVERIFY(event.isAccepted());
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), context);
}

void TestOptions::helpByWhatsThisModeClick()
{
    showActive();
    auto* panel = control<ColourPanel>(*options_, "Color1");
    QSignalSpy help(options_, &OptionsDialog::helpRequested);
    QSignalSpy panelClicks(panel, &ColourPanel::clicked);
    // Closes a colour chooser, should the click reach the panel after all.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // A zero interval, so the guard runs on the first turn of any loop, a chooser's included.
    guard.start(0);

    // In What's This mode the click is expected to ask for help for Color1, context 103, and to
    // leave the mode.
    QWhatsThis::enterWhatsThisMode();
    QTest::mouseClick(panel, Qt::LeftButton);

    QVERIFY(!QWhatsThis::inWhatsThisMode());
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 103);
    // The panel itself sees no click, so no colour chooser is opened by it.
    QCOMPARE(panelClicks.count(), 0);
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
