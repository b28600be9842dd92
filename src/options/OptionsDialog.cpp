/*
 * Builds the options dialog and runs it; its five tab pages edit a GameSettings object and a
 * SoundBoard directly. Each control writes its change into the settings as soon as it is made. The
 * settings' changed signal then runs showSettings, which copies every value back into the controls
 * with their signals blocked, so showing a value never writes it again. FormShow takes a snapshot
 * of the choices when the dialog is shown, and done() puts that snapshot back on Cancel, passing
 * on which parts the connection locks. Help context numbers sit on widgets as a dynamic property
 * and are found by walking up the parent chain, for F1 and for What's-This. The Networking page
 * asks an optional NetworkControl to listen, connect or close, and greys controls by that
 * control's locks.
 */
#include "options/OptionsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QWhatsThis>

#include "net/Numbers.h"
#include "options/ColourClash.h"
#include "options/ColourPanel.h"
#include "options/CompactTabStyle.h"
#include "options/NoAutoSelectEdit.h"
#include "options/SeatList.h"
#include "options/UpDown.h"
#include "settings/GameSettings.h"
#include "sound/SoundBoard.h"
#include "sound/SoundButton.h"
#include "sound/SoundPlaces.h"
#include "sound/SoundTable.h"
#include "widgets/PlainLabel.h"
#include "widgets/QtColour.h"
#include "widgets/WindowPlacement.h"

namespace blotix {

namespace {

// The dynamic property that holds a widget's help context number; a widget without one takes
// its parent's.
constexpr char HelpContextProperty[] = "helpContext";

// The pixel size of the dialog's font: at it the application's usual sans-serif captions fit the
// fixed places and widths of the controls, which were laid out for a small dialog font.
constexpr int FontPixelSize = 10;

// Creates a Widget in parent with the given name, place and size, and help context (0: none).
template <typename Widget>
Widget* make(QWidget* parent, const char* name, const QRect& geometry, int helpContext = 0)
{
    // The parent owns the new widget, so the widget is deleted with it.
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    // Zero leaves the property unset, so helpContextOf goes on to the parent's number.
    if (helpContext != 0)
        widget->setProperty(HelpContextProperty, helpContext);
    return widget;
}

void makeBold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Resizes the label to fit its bold caption, which is wider than the regular one, so the
    // caption is not cut off.
    label->adjustSize();
}

QComboBox* makeSeatList(QWidget* parent, const char* name, int x)
{
    // Both seat lists share this row, size and help context 102; only x differs, 44 for player 1
    // and 144 for player 2.
    return make<SeatList>(parent, name, {x, 60, 85, 21}, 102);
}

QLineEdit* makeReadOnlyField(QWidget* parent, const char* name, const QRect& geometry,
                             int helpContext = 0)
{
    auto* field = make<QLineEdit>(parent, name, geometry, helpContext);
    // The user cannot type here; only the dialog's own code sets the text.
    field->setReadOnly(true);
    return field;
}

}  // namespace

// Builds the pages in table order, then the buttons and shortcuts, and only then fills every
// control from the settings, because showSettings and Edit1Change touch controls on every page.
OptionsDialog::OptionsDialog(GameSettings& settings, SoundBoard& sounds, SoundOutput* testOutput,
                             QWidget* mainWindow)
    : QDialog(mainWindow), settings_(settings), sounds_(sounds)
{
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(tr("Options"));
    // CustomizeWindowHint with only these hints gives a title bar with system menu, close and help
    // buttons, and no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowContextHelpButtonHint);
    // The size matches the fixed geometries below; no layout stretches the controls.
    setFixedSize(254, 215);
    QFont small = font();
    // Children take this font from the dialog unless they set their own, as EditBoardSize does.
    small.setPixelSize(FontPixelSize);
    setFont(small);

    PageControl1 = make<QTabWidget>(this, "PageControl1", {0, 0, 253, 185});
    PageControl1->setAccessibleName(tr("Option pages"));
    // The style is parented to the tab bar and set only on it, so it is deleted with the bar and
    // the rest of the dialog keeps the application's style.
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(PageControl1->tabBar());
    PageControl1->tabBar()->setStyle(tabStyle);
    // Page table: caption, help context, builder and group box name. The order is the tab order,
    // and btnConnectClick relies on index 0 being Players.
    const struct {
        QString caption;
        int helpContext;
        void (OptionsDialog::*build)(QWidget* frame);
        const char* frameName;
    } pages[] = {
        {tr("Players"), 100, &OptionsDialog::buildPlayersPage, "GroupBox1"},
        {tr("Game Board"), 200, &OptionsDialog::buildGameBoardPage, "GroupBox2"},
        {tr("Networking"), 300, &OptionsDialog::buildNetworkingPage, "GroupBox3"},
        {tr("Sound"), 400, &OptionsDialog::buildSoundPage, "GroupBox4"},
        {tr("Look"), 800, &OptionsDialog::buildAppearancePage, "AppearanceFrame"},
    };
    // Names the sheets TabSheet1 to TabSheet5 in table order.
    int number = 1;
    for (const auto& page : pages) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(number));
        // Any control on the page without a number of its own falls back to this one through
        // helpContextOf.
        sheet->setProperty(HelpContextProperty, page.helpContext);
        PageControl1->addTab(sheet, page.caption);  // first, so that its labels size in our font
        auto* frame = new QGroupBox(sheet);
        frame->setObjectName(QLatin1String(page.frameName));
        // Each page's group box fills the sheet with a 4-pixel margin; the builders place controls
        // in the box's coordinates.
        frame->setGeometry(4, 4, 237, 149);
        (this->*page.build)(frame);
        ++number;
    }

    // The buttons sit on the strip below the page control (y 188, after its height of 185), from
    // left to right Default, Cancel, OK.
    Button3 = make<QPushButton>(this, "Button3", {44, 188, 65, 25}, 192);
    Button3->setText(tr("&Default"));
    Button2 = make<QPushButton>(this, "Button2", {116, 188, 65, 25}, 191);
    Button2->setText(tr("&Cancel"));
    Button1 = make<QPushButton>(this, "Button1", {188, 188, 65, 25}, 190);
    Button1->setText(tr("&OK"));
    // As the default button, OK is pressed by Enter in fields that do not take the key themselves.
    Button1->setDefault(true);
    connect(Button3, &QPushButton::clicked, this, &OptionsDialog::Button3Click);
    // Cancel and OK both end in done(), which checks the colours and restores the snapshot on
    // Cancel.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    // F1 asks for help on the control with the focus, or on its nearest ancestor that has a
    // context.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            &OptionsDialog::requestHelpForFocus);
    // The next and the previous page, from whichever control has the focus: a seat list or a
    // button would take the keys for itself.
    const struct {
        QKeySequence key;
        int step;
    } pageKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [key, step] : pageKeys) {
        // step = step copies the binding into the lambda, because a structured binding cannot be
        // captured directly before C++20.
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this, step = step] {
            const int count = PageControl1->count();
            // Adding count before the modulo keeps the index from going negative when stepping
            // back from the first page: with 5 tabs, (0 - 1 + 5) % 5 = 4, the last page.
            PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + count) % count);
        });
    }
    // Shift+F1 enters What's-This mode as the title bar's help button does, where there is one.
    connect(new QShortcut(QKeySequence::WhatsThis, this), &QShortcut::activated, this,
            [] { QWhatsThis::enterWhatsThisMode(); });

    // SndTest and sndNr exist only after the Sound page has been built above.
    SndTest->setOutput(testOutput);
    // Starts on sound button 1; Edit1Change reads this position.
    sndNr->setPosition(1);
    PageControl1->setCurrentIndex(0);
    showSettings();
    // From here on, every change to the settings, including one made by a control of this dialog,
    // is shown again through showSettings.
    connect(&settings_, &GameSettings::changed, this, &OptionsDialog::showSettings);
    // Only a change to the sound button now shown refreshes the Sound page fields; changes to
    // other buttons are ignored.
    connect(&sounds_, &SoundBoard::changed, this, [this](int n) {
        if (n == sndNr->position())
            Edit1Change();
    });
    // Fills the file, hint and test sound for the button shown at start.
    Edit1Change();
}

void OptionsDialog::buildPlayersPage(QWidget* frame)
{
    // The headings stand over the two columns, player 1 at x 44 and player 2 near 144, which the
    // controls below share.
    makeBold(makeLabel(frame, tr("Player 1"), {44, 9}));
    makeBold(makeLabel(frame, tr("Player 2"), {143, 9}));
    makeLabel(frame, tr("Name"), {4, 32});
    makeLabel(frame, tr("Control"), {4, 64});
    makeLabel(frame, tr("Color"), {4, 92});
    makeLabel(frame, tr("Begins"), {4, 120});

    // Both name fields share help context 101.
    Name1 = make<QLineEdit>(frame, "Name1", {44, 28, 85, 21}, 101);
    Name1->setAccessibleName(tr("Player 1 name"));
    Name2 = make<QLineEdit>(frame, "Name2", {144, 28, 85, 21}, 101);
    Name2->setAccessibleName(tr("Player 2 name"));
    // "@" would end the name where the peer reads it.
    for (QLineEdit* name : {Name1, Name2})
        name->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^@]*")), name));
    Player1 = makeSeatList(frame, "Player1", 44);
    Player1->setAccessibleName(tr("Player 1 control"));
    Player2 = makeSeatList(frame, "Player2", 144);
    Player2->setAccessibleName(tr("Player 2 control"));
    Color1 = make<ColourPanel>(frame, "Color1", {44, 92, 85, 17}, 103);
    Color1->setAccessibleName(tr("Piece colour of player 1"));
    Color2 = make<ColourPanel>(frame, "Color2", {144, 92, 85, 17}, 104);
    Color2->setAccessibleName(tr("Piece colour of player 2"));
    // Both radio buttons have the same parent, so Qt's auto-exclusive grouping unchecks one when
    // the other is checked.
    Begin1 = make<QRadioButton>(frame, "Begin1", {44, 120, 17, 17}, 105);
    Begin1->setAccessibleName(tr("Player 1 begins"));
    Begin1->setChecked(true);
    Begin2 = make<QRadioButton>(frame, "Begin2", {144, 120, 17, 17}, 105);
    Begin2->setAccessibleName(tr("Player 2 begins"));

    // Color1Click serves all four colour panels and tells them apart by the pointer it is given.
    connect(Color1, &ColourPanel::clicked, this, [this] { Color1Click(Color1); });
    connect(Color2, &ColourPanel::clicked, this, [this] { Color1Click(Color2); });
    // Every edit goes into the settings at once.
    for (int seat : {1, 2}) {
        // Each keystroke stores the name at once; the validator above has already turned away "@".
        connect(seat == 1 ? Name1 : Name2, &QLineEdit::textChanged, this,
                [this, seat](const QString& text) { settings_.setName(seat, text); });
        connect(seat == 1 ? Player1 : Player2, &QComboBox::currentIndexChanged, this,
                [this, seat](int index) {
                    // An index of -1 comes when the list has no current item; it is no kind, so
                    // nothing is stored.
                    if (index >= 0)
                        settings_.setSeatKind(seat, PlayerKind(index));
                });
        connect(seat == 1 ? Begin1 : Begin2, &QRadioButton::toggled, this,
                [this, seat](bool checked) {
                    // toggled also fires for the button being turned off; only the one turned on
                    // names the beginner, so the setting changes once per click.
                    if (checked)
                        settings_.setBeginner(seat);
                });
    }
}

void OptionsDialog::buildGameBoardPage(QWidget* frame)
{
    // Both tile panels share help context 201.
    Tile1 = make<ColourPanel>(frame, "Tile1", {80, 16, 73, 17}, 201);
    Tile2 = make<ColourPanel>(frame, "Tile2", {80, 44, 73, 17}, 201);
    // Takes typed digits as well as the arrows: the spinner keeps it to a size in the range.
    EditBoardSize = make<NoAutoSelectEdit>(frame, "EditBoardSize", {80, 72, 57, 24}, 202);
    QFont font = EditBoardSize->font();
    // A 13-pixel font, larger than the dialog's 10, for the digits in the size field.
    font.setPixelSize(13);
    EditBoardSize->setFont(font);
    BoardsArrow = make<UpDown>(frame, "BoardsArrow", {137, 72, 15, 24}, 202);
    BoardsArrow->setAccessibleName(tr("Board size"));
    BoardsArrow->setRange(MinBoardSize, MaxBoardSize);
    // Only a starting value; showSettings then puts in the stored size.
    BoardsArrow->setPosition(StartValues::boardSize);
    BoardsArrow->setBuddy(EditBoardSize);
    makeLabel(frame, tr("Tile Color 1"), {12, 20}, Tile1);
    makeLabel(frame, tr("Tile Color 2"), {12, 48}, Tile2);
    makeLabel(frame, tr("Board Size"), {12, 76}, EditBoardSize);
    chkRestoreUnfinished = make<QCheckBox>(frame, "chkRestoreUnfinished", {12, 112, 217, 21}, 203);
    chkRestoreUnfinished->setText(tr("Keep an unfinished game"));
    chkRestoreUnfinished->setToolTip(
        tr("A game in progress when Blotix ends is on the board at the next start"));

    connect(Tile1, &ColourPanel::clicked, this, [this] { Color1Click(Tile1); });
    connect(Tile2, &ColourPanel::clicked, this, [this] { Color1Click(Tile2); });
    // Each position the spinner takes goes straight into the settings; done() also calls
    // takeTypedNumber before closing.
    connect(BoardsArrow, &UpDown::positionChanged, &settings_, &GameSettings::setBoardSize);
    connect(chkRestoreUnfinished, &QCheckBox::toggled, &settings_,
            &GameSettings::setRestoreUnfinished);
}

void OptionsDialog::buildNetworkingPage(QWidget* frame)
{
    Client = make<QRadioButton>(frame, "Client", {8, 12, 49, 21}, 301);
    Client->setText(tr("Client"));
    // Client starts checked; showSettings then checks whichever button matches the stored role.
    Client->setChecked(true);
    Server = make<QRadioButton>(frame, "Server", {68, 12, 57, 21}, 302);
    Server->setText(tr("Server"));
    EditPort = make<QLineEdit>(frame, "EditPort", {183, 14, 41, 21}, 303);
    // PortLength caps how many digits can be typed.
    EditPort->setMaxLength(PortLength);
    // Digits only; whether they make a port is checked when the button is pressed.
    EditPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditPort));
    // The caption carries the field's context 303, so What's-This on the word Port gives the
    // port's help.
    makeLabel(frame, tr("Port"), {151, 16}, EditPort)->setProperty(HelpContextProperty, 303);
    EditHost = make<QLineEdit>(frame, "EditHost", {78, 42, 147, 21}, 304);
    // Kept as a member because showSettings swaps its caption between Local Host and Remote Host.
    lblHost = makeLabel(frame, tr("Remote Host"), {8, 45}, EditHost);
    lblHost->setObjectName(QStringLiteral("lblHost"));
    lblHost->setProperty(HelpContextProperty, 304);
    // No help context of its own, so it falls back to the page's 300.
    EditStatus = makeReadOnlyField(frame, "EditStatus", {11, 75, 214, 21});
    EditStatus->setAccessibleName(tr("Connection status"));
    // Set off from the fields a person fills in: in the colours of a button, whatever the
    // palette.
    QPalette greyed = EditStatus->palette();
    greyed.setColor(QPalette::Base, greyed.color(QPalette::Button));
    greyed.setColor(QPalette::Text, greyed.color(QPalette::ButtonText));
    EditStatus->setPalette(greyed);
    btnConnect = make<QPushButton>(frame, "btnConnect", {12, 110, 75, 25}, 305);
    btnConnect->setText(tr("Connect"));

    // Only the button turned on runs its handler, so a change of role runs one handler, not two;
    // showSettings blocks these signals when it shows the stored role.
    connect(Server, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            ServerClick();
    });
    connect(Client, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            ClientClick();
    });
    connect(btnConnect, &QPushButton::clicked, this, &OptionsDialog::btnConnectClick);
    // The port text goes into the settings as typed, even when it is not a valid port;
    // refuseBadPort checks it when the button is pressed.
    connect(EditPort, &QLineEdit::textChanged, &settings_, &GameSettings::setPort);
    connect(EditHost, &QLineEdit::textChanged, &settings_, &GameSettings::setHost);
}

void OptionsDialog::buildSoundPage(QWidget* frame)
{
    chkNetSounds = make<QCheckBox>(frame, "chkNetSounds", {8, 12, 105, 21}, 401);
    chkNetSounds->setText(tr("Network Sounds"));
    chkLocalSounds = make<QCheckBox>(frame, "chkLocalSounds", {120, 12, 85, 21}, 402);
    chkLocalSounds->setText(tr("Local Sounds"));

    // An inner group box; its controls are placed in its own coordinates.
    auto* buttons = make<QGroupBox>(frame, "GroupBox5", {8, 36, 221, 105});
    buttons->setTitle(tr("Configure Soundbuttons"));
    // The number field cannot be typed in; a change of its text runs Edit1Change, connected below.
    Edit1 = makeReadOnlyField(buttons, "Edit1", {44, 20, 25, 21}, 403);
    makeLabel(buttons, tr("Button"), {8, 24}, Edit1)->setProperty(HelpContextProperty, 403);
    sndNr = make<UpDown>(buttons, "sndNr", {69, 20, 15, 21}, 403);
    sndNr->setAccessibleName(tr("Sound button number"));
    // Twenty sound buttons, numbered from 1.
    sndNr->setRange(1, 20);
    sndNr->setBuddy(Edit1);
    SndTest = make<SoundButton>(buttons, "SndTest", {88, 20, 37, 21}, 404);
    SndTest->setText(tr("&Test"));
    SndTest->setSoundPlayOption(spPlayNoReturn);
    btnSoundsOK = make<QPushButton>(buttons, "btnSoundsOK", {128, 20, 33, 21}, 405);
    btnSoundsOK->setText(tr("O&k"));
    btnSave = make<QPushButton>(buttons, "btnSave", {164, 20, 49, 21}, 406);
    btnSave->setText(tr("&Save All"));
    // Changed only through Browse; it shows the file name without its folder.
    EditFilename = makeReadOnlyField(buttons, "EditFilename", {44, 48, 117, 21}, 407);
    makeLabel(buttons, tr("File"), {8, 52}, EditFilename)->setProperty(HelpContextProperty, 407);
    btnBrowse = make<QPushButton>(buttons, "btnBrowse", {160, 48, 53, 21}, 407);
    btnBrowse->setText(tr("&Browse"));
    EditHint = make<QLineEdit>(buttons, "EditHint", {44, 76, 169, 21}, 408);
    makeLabel(buttons, tr("Hint"), {8, 80}, EditHint)->setProperty(HelpContextProperty, 408);

    // Showing another button number also drops a file that was browsed for but not yet taken with
    // Ok.
    connect(Edit1, &QLineEdit::textChanged, this, &OptionsDialog::Edit1Change);
    connect(btnBrowse, &QPushButton::clicked, this, &OptionsDialog::btnBrowseClick);
    connect(btnSoundsOK, &QPushButton::clicked, this, &OptionsDialog::btnSoundsOKClick);
    connect(btnSave, &QPushButton::clicked, this, &OptionsDialog::btnSaveClick);
    connect(chkNetSounds, &QCheckBox::toggled, &settings_, &GameSettings::setNetworkSounds);
    connect(chkLocalSounds, &QCheckBox::toggled, &settings_, &GameSettings::setLocalSounds);
}

void OptionsDialog::buildAppearancePage(QWidget* frame)
{
    LookList = make<QComboBox>(frame, "LookList", {80, 12, 97, 21}, 801);
    // The list index is cast straight to BoardLook below and back in showAppearance, so the item
    // order must follow that enum's values.
    LookList->addItems({tr("Wood"), tr("Classic")});
    makeLabel(frame, tr("Style"), {12, 16}, LookList)->setProperty(HelpContextProperty, 801);
    chkCoordinates = make<QCheckBox>(frame, "chkCoordinates", {12, 38, 213, 21}, 802);
    chkCoordinates->setText(tr("Coordinates in the margin"));
    chkTargets = make<QCheckBox>(frame, "chkTargets", {12, 60, 213, 21}, 803);
    chkTargets->setText(tr("Mark where a piece may go"));
    AnimationList = make<QComboBox>(frame, "AnimationList", {80, 88, 97, 21}, 804);
    // Same rule as the style list: the index is an AnimationSpeed value.
    AnimationList->addItems({tr("Off"), tr("Fast"), tr("Normal")});
    makeLabel(frame, tr("Animation"), {12, 92}, AnimationList)
        ->setProperty(HelpContextProperty, 804);
    chkGameSounds = make<QCheckBox>(frame, "chkGameSounds", {12, 116, 213, 21}, 805);
    chkGameSounds->setText(tr("Game sounds"));

    // Every edit goes into the settings at once, as on the other pages.
    const auto edit = [this](auto change) {
        // Reads the whole Appearance, changes one member and writes it all back, so each control
        // alters only its own field.
        Appearance appearance = settings_.appearance();
        change(appearance);
        settings_.setAppearance(appearance);
    };
    connect(LookList, &QComboBox::currentIndexChanged, this, [edit](int index) {
        edit([index](Appearance& a) { a.look = BoardLook(index); });
    });
    connect(AnimationList, &QComboBox::currentIndexChanged, this, [edit](int index) {
        edit([index](Appearance& a) { a.animation = AnimationSpeed(index); });
    });
    connect(chkCoordinates, &QCheckBox::toggled, this,
            [edit](bool on) { edit([on](Appearance& a) { a.coordinates = on; }); });
    connect(chkTargets, &QCheckBox::toggled, this,
            [edit](bool on) { edit([on](Appearance& a) { a.targets = on; }); });
    connect(chkGameSounds, &QCheckBox::toggled, this,
            [edit](bool on) { edit([on](Appearance& a) { a.gameSounds = on; }); });
}

// Puts the stored appearance into the Look page controls; without the blockers each change would
// run edit and write the settings again while they are being shown.
void OptionsDialog::showAppearance()
{
    const Appearance& appearance = settings_.appearance();
    const QSignalBlocker quiet1(LookList);
    const QSignalBlocker quiet2(AnimationList);
    const QSignalBlocker quiet3(chkCoordinates);
    const QSignalBlocker quiet4(chkTargets);
    const QSignalBlocker quiet5(chkGameSounds);
    // Enum values become list indexes directly, the reverse of the casts in buildAppearancePage.
    LookList->setCurrentIndex(static_cast<int>(appearance.look));
    AnimationList->setCurrentIndex(static_cast<int>(appearance.animation));
    chkCoordinates->setChecked(appearance.coordinates);
    chkTargets->setChecked(appearance.targets);
    chkGameSounds->setChecked(appearance.gameSounds);
}

// May come after construction; showing the settings again updates the locks, the host label and
// the Connect caption for the new control.
void OptionsDialog::setNetworkControl(NetworkControl* control)
{
    network_ = control;
    showSettings();
}

ConnectionLocks OptionsDialog::locks() const
{
    // Without a network control nothing is locked by a connection: a default-constructed
    // ConnectionLocks.
    return network_ ? network_->locks() : ConnectionLocks{};
}

// Copies every setting into its control. Text fields, the seat lists and the board size are set
// only when they differ, because setText moves the cursor and this runs after every keystroke;
// each set is made with signals blocked so it is not stored again.
void OptionsDialog::showSettings()
{
    const GameSettings& settings = settings_;
    const ConnectionLocks locks = this->locks();
    const auto showText = [](QLineEdit* field, const QString& text) {
        if (field->text() != text) {
            const QSignalBlocker quiet(field);
            field->setText(text);
        }
    };
    for (int seat : {1, 2}) {
        QLineEdit* name = seat == 1 ? Name1 : Name2;
        showText(name, settings.fieldName(seat));
        // A name can be edited only while the connection leaves it unlocked and it is not a name
        // shown from the peer.
        name->setEnabled(!locks.nameLocked(seat) && !settings.nameShownFromPeer(seat));
        QComboBox* list = seat == 1 ? Player1 : Player2;
        if (list->currentIndex() != settings.seatKind(seat)) {
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(settings.seatKind(seat));
        }
        (seat == 1 ? Color1 : Color2)->setColour(toQColor(settings.pieceColour(seat)));
        (seat == 1 ? Tile1 : Tile2)->setColour(toQColor(settings.tileColour(seat)));
    }
    {
        // Any beginner other than 1 checks Begin2. Both are blocked because checking one unchecks
        // the other, and either toggled signal would call setBeginner.
        QRadioButton* begin = settings.beginner() == 1 ? Begin1 : Begin2;
        const QSignalBlocker quiet1(Begin1);
        const QSignalBlocker quiet2(Begin2);
        begin->setChecked(true);
    }
    if (BoardsArrow->position() != settings.boardSize()) {
        const QSignalBlocker quiet(BoardsArrow);
        BoardsArrow->setPosition(settings.boardSize());
    }
    // The role drives the radio buttons, the host label, the host field and the Connect caption
    // below.
    const bool server = settings.role() == GameSettings::Role::Server;
    {
        const QSignalBlocker quiet1(Client);
        const QSignalBlocker quiet2(Server);
        (server ? Server : Client)->setChecked(true);
    }
    // The server shows its own host name; the client names the host it connects to.
    lblHost->setText(server ? tr("Local Host") : tr("Remote Host"));
    lblHost->adjustSize();  // the two captions differ in width, more so in some languages
    // As server, the field holds the local name that ServerClick put there, so it is not typed in.
    EditHost->setReadOnly(server);
    showText(EditHost, settings.host());
    showText(EditPort, settings.port());
    // Close while a link is active; otherwise Listen for a server and Connect for a client.
    btnConnect->setText(locks.linkActive ? tr("Close") : server ? tr("Listen") : tr("Connect"));
    // While seats are locked, the seat lists and Default are greyed out together.
    for (QWidget* control : {static_cast<QWidget*>(Player1), static_cast<QWidget*>(Player2),
                             static_cast<QWidget*>(Button3)})
        control->setEnabled(!locks.seatsLocked);
    // A board lock greys out the size and the choice of who begins.
    for (QWidget* control :
         {static_cast<QWidget*>(EditBoardSize), static_cast<QWidget*>(BoardsArrow),
          static_cast<QWidget*>(Begin1), static_cast<QWidget*>(Begin2)})
        control->setEnabled(!locks.boardLocked);
    Client->setEnabled(!locks.rolesLocked);
    Server->setEnabled(!locks.rolesLocked);
    {
        const QSignalBlocker quiet1(chkNetSounds);
        const QSignalBlocker quiet2(chkLocalSounds);
        const QSignalBlocker quiet3(chkRestoreUnfinished);
        chkNetSounds->setChecked(settings.networkSounds());
        chkLocalSounds->setChecked(settings.localSounds());
        chkRestoreUnfinished->setChecked(settings.restoreUnfinished());
    }
    // The Look page comes last, by its own method.
    showAppearance();
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as restoring a minimised window, are spontaneous;
    // only a show the program asks for starts a new session, so the Cancel snapshot is not taken
    // again part way through editing.
    if (!event->spontaneous())
        FormShow();
}

void OptionsDialog::FormShow()
{
    // Cancel takes back what the dialog changes from here on.
    before_ = settings_.choices();
    // Centred over the main window when there is one, then kept inside the screen.
    if (const QWidget* main = parentWidget())
        centreOver(*this, *main);
    fitOnScreen(*this);
    // Refreshes the Sound page, dropping any file browsed in an earlier session.
    Edit1Change();
}

// Serves all four colour panels. The new colour goes into a copy of all board colours first, so
// ColourClash can judge it together with the other three before anything is stored.
void OptionsDialog::Color1Click(ColourPanel* panel)
{
    QColorDialog chooser(panel->colour(), this);
    // Cancelling the chooser leaves everything as it was.
    if (chooser.exec() != QDialog::Accepted)
        return;
    const Colour colour = fromQColor(chooser.selectedColor());
    // A colour that makes pieces hard to see is refused, and the one before stays.
    BoardColours chosen = settings_.colours();
    (panel == Color1   ? chosen.piece1
     : panel == Color2 ? chosen.piece2
     : panel == Tile1  ? chosen.tile1
                       : chosen.tile2) = colour;
    if (const QString clash = ColourClash::describe(chosen); !clash.isEmpty()) {
        showWarning(clash + u' ' + tr("The colour stays as it was."));
        return;
    }
    // Color1 and Color2 are piece colours of seat 1 and 2; any other panel is a tile, seat 1 for
    // Tile1 and 2 otherwise.
    if (panel == Color1 || panel == Color2)
        settings_.setPieceColour(panel == Color1 ? 1 : 2, colour);
    else
        settings_.setTileColour(panel == Tile1 ? 1 : 2, colour);
}

// Resets the settings, whose changed signal refreshes the other pages, and reloads the sound
// table, whose fields are refreshed here.
void OptionsDialog::Button3Click()
{
    settings_.restoreDefaults();
    // The sound table comes back as the INI file holds it.
    sounds_.load();
    Edit1Change();
}

// Shows the file, hint and test sound of the button that sndNr points at. Clearing browsedFile_
// drops a file chosen with Browse but not yet taken with Ok.
void OptionsDialog::Edit1Change()
{
    const int n = sndNr->position();
    browsedFile_.clear();
    showSoundFile(sounds_.file(n));
    EditHint->setText(sounds_.hint(n));
    // The test button's tip repeats the hint.
    SndTest->setToolTip(EditHint->text());
}

// Also points the Test button at the full path, so Test plays a browsed file before Ok takes it.
void OptionsDialog::showSoundFile(const QString& file)
{
    EditFilename->setText(fileNamePart(file));
    // The field shows the bare name, as the INI file keeps it; its tip says where the file lies.
    EditFilename->setToolTip(QDir::toNativeSeparators(file));
    SndTest->setSoundFile(file);
}

void OptionsDialog::btnBrowseClick()
{
    QFileDialog chooser(this, tr("Open"), openDialogFolder(), tr("Wave Files (*.wav)"));
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setDefaultSuffix(QStringLiteral("wav"));
    // Cancelling, or a dialog with no selection, keeps any earlier browsed file.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // Kept apart from the field, which shows only the name part; Ok hands this full path on.
    browsedFile_ = chooser.selectedFiles().constFirst();
    showSoundFile(browsedFile_);
}

void OptionsDialog::btnSoundsOKClick()
{
    // Without a browsed file, the bare name shown in the field is handed back, as the table keeps
    // it.
    const QString file = browsedFile_.isEmpty() ? EditFilename->text() : browsedFile_;
    // If set fails a warning is shown; either way Edit1Change below shows what the table now holds
    // for this button.
    if (!sounds_.set(sndNr->position(), file, EditHint->text()))
        showWarning(tr("Unable to copy %1 into %2. The button keeps its sound.")
                        .arg(QDir::toNativeSeparators(file),
                             QDir::toNativeSeparators(
                                 QDir::cleanPath(sounds_.places().userSoundsFolder()))));
    Edit1Change();
}

void OptionsDialog::btnSaveClick()
{
    QString file;
    // The warning names whatever path save left in file.
    if (!sounds_.save(file))
        showWarning(tr("Unable to write to %1").arg(QDir::toNativeSeparators(file)));
}

void OptionsDialog::showWarning(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, this);
    // Plain text keeps characters in names and paths from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Every way of closing passes here: OK, Cancel, Escape and the close button.
void OptionsDialog::done(int result)
{
    // Runs before the colour check and any restore below.
    BoardsArrow->takeTypedNumber();
    // Colours that clash (from a settings file written by hand, say) do not reach the board:
    // the dialog stays open to change them.
    if (const QString clash = ColourClash::describe(settings_.colours());
        result == QDialog::Accepted && !clash.isEmpty()) {
        showWarning(clash + u' ' + tr("Choose another colour before OK."));
        return;
    }
    // On Cancel, the snapshot from FormShow is put back; the flags pass on whether the seats or
    // the link, and whether the board, are locked by the connection right now.
    if (result == QDialog::Rejected && before_) {
        const ConnectionLocks locks = this->locks();
        settings_.restoreChoices(*before_, locks.seatsLocked || locks.linkActive,
                                 locks.boardLocked);
    }
    // Cleared on every close, so a later close without a new show restores nothing.
    before_.reset();
    QDialog::done(result);
}

bool OptionsDialog::event(QEvent* event)
{
    // What's-This mode asks the widget under the mouse, then its parents up to this window.
    if (event->type() == QEvent::WhatsThis || event->type() == QEvent::QueryWhatsThis) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // childAt takes dialog coordinates. A point over no child gives null, helpContextOf
        // returns 0, and the event goes on to QDialog.
        if (const int context = helpContextOf(childAt(help->pos())); context != 0) {
            // QueryWhatsThis only asks whether help exists, so the cursor can show it; WhatsThis
            // is the click itself, which leaves the mode and asks for help.
            if (event->type() == QEvent::WhatsThis) {
                QWhatsThis::leaveWhatsThisMode();
                emit helpRequested(context);
            }
            event->accept();
            return true;
        }
    }
    return QDialog::event(event);
}

void OptionsDialog::requestHelpForFocus()
{
    // Without a focused widget, or with no context up its parents, nothing is asked.
    if (const int context = helpContextOf(focusWidget()); context != 0)
        emit helpRequested(context);
}

// Walks from widget up to, but not including, the dialog; the first nonzero property wins, and a
// missing property counts as 0. Example: the Port caption gives 303; EditStatus has none, nor has
// GroupBox3, so TabSheet3 gives 300.
int OptionsDialog::helpContextOf(const QWidget* widget) const
{
    for (; widget && widget != this; widget = widget->parentWidget()) {
        if (const int context = widget->property(HelpContextProperty).toInt(); context != 0)
            return context;
    }
    return 0;
}

QString OptionsDialog::openDialogFolder() const
{
    // Browse opens in the sounds folder of the sound places.
    return sounds_.places().soundsFolder();
}

// ---------------------------------------------------------------------------------------------
// The Networking page

void OptionsDialog::ServerClick()
{
    settings_.setRole(GameSettings::Role::Server);
    // As server, the host field shows this machine's name from the network control, or nothing
    // without one.
    settings_.setHost(network_ ? network_->localHostName() : QString());
}

void OptionsDialog::ClientClick()
{
    settings_.setRole(GameSettings::Role::Client);
    // A client starts with an empty host, so a local name from server mode is not taken as the
    // remote one.
    settings_.setHost(QString());
}

// One button: as server it listens or closes, as client it connects or closes.
void OptionsDialog::btnConnectClick()
{
    if (settings_.role() == GameSettings::Role::Server) {
        // Only one seat may be played over the network; the Players page is shown so a seat can be
        // changed.
        if (settings_.seatKind(1) == Network && settings_.seatKind(2) == Network) {
            showPageMessage(tr("Please select only one Network Player"));
            PageControl1->setCurrentIndex(0);
            return;
        }
        // Without a network control the button does nothing.
        if (!network_)
            return;
        // Not serving yet: check the port, then listen. Serving already: close the server.
        if (!network_->isServer()) {
            if (refuseBadPort())
                return;
            // The peer plays seat 2 unless a seat is Network already: a choice of the
            // connection's, which ends with it.
            if (network_->listen(settings_.port()) && settings_.networkSeat() == 0)
                settings_.setSeatKind(2, Network);
        } else if (network_->closeServer())
            EditStatus->setText(tr("Connection closed."));
        return;
    }

    if (!network_)
        return;
    // Not connected yet: check host and port, then connect. Connected already: close the link.
    if (!network_->isClientConnected()) {
        const QString host = settings_.host();
        const QString port = settings_.port();
        // Both fields are needed before the port's value is checked.
        if (host.isEmpty() || port.isEmpty()) {
            showPageMessage(tr("Enter a server name or IP Address first!"));
            return;
        }
        if (refuseBadPort())
            return;
        EditStatus->setText(tr("Connecting to") + host + QLatin1Char(':') + port);
        // openClient is given the host and port as strings, exactly as they stand in the settings.
        network_->openClient(host, port);
    } else if (network_->closeClient()) {
        EditStatus->setText(tr("Connection closed."));
    }
}

// Returns true after telling the user, when portNumber finds no port in the field. Example: an
// empty field gives "An empty field is not a port", followed by the range from LowestPort to
// HighestPort.
bool OptionsDialog::refuseBadPort()
{
    if (portNumber(settings_.port()))
        return false;
    showPageMessage(tr("%1 is not a port. Enter a port from %2 to %3.")
                        .arg(settings_.port().isEmpty() ? tr("An empty field") : settings_.port())
                        .arg(LowestPort)
                        .arg(HighestPort));
    return true;
}

void OptionsDialog::showPageMessage(const QString& text)
{
    // No icon, unlike showWarning, and placed over the dialog rather than centred.
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    const QRect outer = frameGeometry();
    // A third of the way into the dialog's frame. Example: a frame at 100,100 that is 260 by 240
    // puts the box's corner at 186,180.
    box.move(outer.left() + outer.width() / 3, outer.top() + outer.height() / 3);
    // Keeps the box inside the screen once its size is known at showing.
    fitOnScreenWhenShown(box);
    box.exec();
}

void OptionsDialog::setStatusText(const QString& text)
{
    // The status field is read-only, so only code such as this sets its text.
    EditStatus->setText(text);
}

QString OptionsDialog::statusText() const
{
    return EditStatus->text();
}

}  // namespace blotix
