/*
 * Builds and runs the options dialog. The constructor places four tab pages at fixed pixel
 * positions, fills each page through its build method, wires the buttons and shortcuts, and sets
 * the start values through FormCreate. The widgets themselves hold the settings: the getters read
 * them directly, and the networking setters write what the peer sends. The Sound page edits sound
 * buttons only after attachSounds supplies them with their places. The Networking page acts only
 * through the NetworkControl set on it. Help uses a context number per widget, looked up through
 * the parent chain.
 */
#include "settings/p8options.h"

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
#include <QShortcut>
#include <QTabWidget>
#include <QWhatsThis>

#include "chat/SndGroup.h"
#include "chat/SoundPlaces.h"
#include "chat/SoundTable.h"
#include "chat/Soundcmp.h"
#include "settings/ColourPanel.h"
#include "settings/CompactTabStyle.h"
#include "settings/NetworkControl.h"
#include "settings/NoAutoSelectEdit.h"
#include "settings/SeatList.h"
#include "settings/UpDown.h"
#include "widgets/PlainLabel.h"
#include "widgets/QtColour.h"
#include "widgets/WindowPlacement.h"

namespace blotix {

namespace {

// The dynamic property that holds a widget's help context number; a widget without one takes
// its parent's.
constexpr char HelpContextProperty[] = "helpContext";

// The board size the spinner starts at and that "Default" returns to.
constexpr int StartBoardSize = 11;
// The pixel size of the dialog's font: at it the application's usual sans-serif captions fit the
// fixed places and widths of the controls, which were laid out for a small dialog font.
constexpr int FontPixelSize = 10;
// Player 1's start name, used both at creation and by "Default".
constexpr char StartName1[] = "Player 1";

// Creates a Widget in parent with the given name, place and size, and help context (0: none).
template <typename Widget>
Widget* make(QWidget* parent, const char* name, const QRect& geometry, int helpContext = 0)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    // A zero context stores no property, so helpContextOf goes on to the parent's number.
    if (helpContext != 0)
        widget->setProperty(HelpContextProperty, helpContext);
    return widget;
}

void makeBold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // adjustSize widens the label to fit the bold text, since labels here have a position but no
    // layout to size them.
    label->adjustSize();
}

QComboBox* makeSeatList(QWidget* parent, const char* name, int x)
{
    // Every seat list sits at y 60, 85 wide, with help context 102; only x differs between the two
    // seats.
    return make<SeatList>(parent, name, {x, 60, 85, 21}, 102);
}

QLineEdit* makeReadOnlyField(QWidget* parent, const char* name, const QRect& geometry,
                             int helpContext = 0)
{
    auto* field = make<QLineEdit>(parent, name, geometry, helpContext);
    // Read-only fields show values set by code; the user can still select and copy their text.
    field->setReadOnly(true);
    return field;
}

}  // namespace

TOptions::TOptions(const GameState& state, QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(tr("Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowContextHelpButtonHint);
    // The size is fixed because every control sits at absolute pixel coordinates, and no layout
    // would reflow them.
    setFixedSize(254, 215);
    QFont small = font();
    // A pixel size, not a point size, keeps the text height in the same unit as the control
    // geometry.
    small.setPixelSize(FontPixelSize);
    setFont(small);

    PageControl1 = make<QTabWidget>(this, "PageControl1", {0, 0, 253, 185});
    PageControl1->setAccessibleName(tr("Option pages"));
    // The style is parented to the tab bar so that it is deleted with the tab bar; setStyle does
    // not take ownership.
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(PageControl1->tabBar());
    PageControl1->tabBar()->setStyle(tabStyle);
    // The loop numbers the sheets and group boxes from 1 in this order, so reordering the entries
    // changes their object names and the tab order.
    const struct {
        QString caption;
        int helpContext;
        void (TOptions::*build)(QWidget* frame);
    } pages[] = {
        {tr("Players"), 100, &TOptions::buildPlayersPage},
        {tr("Game Board"), 200, &TOptions::buildGameBoardPage},
        {tr("Networking"), 300, &TOptions::buildNetworkingPage},
        {tr("Sound"), 400, &TOptions::buildSoundPage},
    };
    int number = 1;
    for (const auto& page : pages) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(number));
        sheet->setProperty(HelpContextProperty, page.helpContext);
        PageControl1->addTab(sheet, page.caption);  // first, so that its labels size in our font
        auto* frame = new QGroupBox(sheet);
        frame->setObjectName(QStringLiteral("GroupBox%1").arg(number));
        // Each page's controls go into this 237x149 group box, at coordinates relative to it.
        frame->setGeometry(4, 4, 237, 149);
        (this->*page.build)(frame);
        ++number;
    }

    // The three buttons sit in a row at y 188, just below the tabs, which end at 185.
    Button3 = make<QPushButton>(this, "Button3", {44, 188, 65, 25}, 192);
    Button3->setText(tr("&Default"));
    Button2 = make<QPushButton>(this, "Button2", {116, 188, 65, 25}, 191);
    Button2->setText(tr("&Cancel"));
    Button1 = make<QPushButton>(this, "Button1", {188, 188, 65, 25}, 190);
    Button1->setText(tr("&OK"));
    // As the default button, OK takes Enter from any control that does not use Enter itself.
    Button1->setDefault(true);
    connect(Button3, &QPushButton::clicked, this, &TOptions::Button3Click);
    // Cancel and OK both end in done(), which takes a typed board size first.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    // F1 asks for help on the control that has the focus, through its help context.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            &TOptions::requestHelpForFocus);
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
        // The init-capture copies step into the lambda, because a structured binding cannot be
        // captured by name before C++20.
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this, step = step] {
            const int count = PageControl1->count();
            // Adding count before the modulo keeps the index non-negative. With 4 pages, stepping
            // back from page 0 gives (0 - 1 + 4) % 4 = 3, the last page; stepping forward from
            // page 3 gives (3 + 1 + 4) % 4 = 0.
            PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + count) % count);
        });
    }
    // Shift+F1 enters What's-This mode as the title bar's help button does, where there is one.
    connect(new QShortcut(QKeySequence::WhatsThis, this), &QShortcut::activated, this,
            [] { QWhatsThis::enterWhatsThisMode(); });

    // FormCreate runs only after all pages are built, because it writes into controls on several
    // pages.
    FormCreate(state);
}

void TOptions::buildPlayersPage(QWidget* frame)
{
    makeBold(makeLabel(frame, tr("Player 1"), {44, 9}));
    makeBold(makeLabel(frame, tr("Player 2"), {143, 9}));
    makeLabel(frame, tr("Name"), {4, 32});
    makeLabel(frame, tr("Control"), {4, 64});
    makeLabel(frame, tr("Color"), {4, 92});
    makeLabel(frame, tr("Begins"), {4, 120});

    Name1 = make<QLineEdit>(frame, "Name1", {44, 28, 85, 21}, 101);
    Name1->setAccessibleName(tr("Player 1 name"));
    Name2 = make<QLineEdit>(frame, "Name2", {144, 28, 85, 21}, 101);
    Name2->setAccessibleName(tr("Player 2 name"));
    Player1 = makeSeatList(frame, "Player1", 44);
    Player1->setAccessibleName(tr("Player 1 control"));
    Player2 = makeSeatList(frame, "Player2", 144);
    Player2->setAccessibleName(tr("Player 2 control"));
    Color1 = make<ColourPanel>(frame, "Color1", {44, 92, 85, 17}, 103);
    Color1->setAccessibleName(tr("Piece colour of player 1"));
    Color2 = make<ColourPanel>(frame, "Color2", {144, 92, 85, 17}, 104);
    Color2->setAccessibleName(tr("Piece colour of player 2"));
    Begin1 = make<QRadioButton>(frame, "Begin1", {44, 120, 17, 17}, 105);
    Begin1->setAccessibleName(tr("Player 1 begins"));
    // The two beginner buttons share a parent, so checking one unchecks the other; player 1 begins
    // at start.
    Begin1->setChecked(true);
    Begin2 = make<QRadioButton>(frame, "Begin2", {144, 120, 17, 17}, 105);
    Begin2->setAccessibleName(tr("Player 2 begins"));

    // The piece colours, and the tile colours below, share Color1Click, which edits whichever
    // panel it is given.
    connect(Color1, &ColourPanel::clicked, this, [this] { Color1Click(Color1); });
    connect(Color2, &ColourPanel::clicked, this, [this] { Color1Click(Color2); });
}

void TOptions::buildGameBoardPage(QWidget* frame)
{
    Tile1 = make<ColourPanel>(frame, "Tile1", {80, 16, 73, 17}, 201);
    Tile2 = make<ColourPanel>(frame, "Tile2", {80, 44, 73, 17}, 201);
    // Takes typed digits as well as the arrows: the spinner keeps it to a size in the range.
    EditBoardSize = make<NoAutoSelectEdit>(frame, "EditBoardSize", {80, 72, 57, 24}, 202);
    QFont font = EditBoardSize->font();
    font.setPixelSize(13);
    EditBoardSize->setFont(font);
    BoardsArrow = make<UpDown>(frame, "BoardsArrow", {137, 72, 15, 24}, 202);
    BoardsArrow->setAccessibleName(tr("Board size"));
    // The range is set before the position, so the start size is taken within the board-size
    // limits.
    BoardsArrow->setRange(MinBoardSize, MaxBoardSize);
    BoardsArrow->setPosition(StartBoardSize);
    BoardsArrow->setBuddy(EditBoardSize);
    makeLabel(frame, tr("Tile Color 1"), {12, 20}, Tile1);
    makeLabel(frame, tr("Tile Color 2"), {12, 48}, Tile2);
    makeLabel(frame, tr("Board Size"), {12, 76}, EditBoardSize);

    connect(Tile1, &ColourPanel::clicked, this, [this] { Color1Click(Tile1); });
    connect(Tile2, &ColourPanel::clicked, this, [this] { Color1Click(Tile2); });
}

void TOptions::buildNetworkingPage(QWidget* frame)
{
    Client = make<QRadioButton>(frame, "Client", {8, 12, 49, 21}, 301);
    Client->setText(tr("Client"));
    // Client starts checked before its toggled handler is connected, so ClientClick does not run
    // here. The "Remote Host" caption and the editable host field already match the client role.
    Client->setChecked(true);
    Server = make<QRadioButton>(frame, "Server", {68, 12, 57, 21}, 302);
    Server->setText(tr("Server"));
    EditPort = make<QLineEdit>(frame, "EditPort", {183, 14, 41, 21}, 303);
    // The port field holds at most four characters; restoreText skips a longer stored port.
    EditPort->setMaxLength(4);
    EditPort->setText(QStringLiteral("222"));
    // The label carries the port field's help context, so What's This on the label gives the
    // field's help rather than the page's.
    makeLabel(frame, tr("Port"), {151, 16}, EditPort)->setProperty(HelpContextProperty, 303);
    EditHost = make<QLineEdit>(frame, "EditHost", {78, 42, 147, 21}, 304);
    QLabel* lblHost = makeLabel(frame, tr("Remote Host"), {8, 45}, EditHost);
    // The host label needs this object name, because ServerClick and ClientClick find it by name
    // to switch its caption.
    lblHost->setObjectName(QStringLiteral("lblHost"));
    lblHost->setProperty(HelpContextProperty, 304);
    EditStatus = makeReadOnlyField(frame, "EditStatus", {11, 75, 214, 21});
    EditStatus->setAccessibleName(tr("Connection status"));
    QPalette silver = EditStatus->palette();
    // A silver base colour marks the status field as display only.
    silver.setColor(QPalette::Base, QColor(192, 192, 192));
    EditStatus->setPalette(silver);
    btnConnect = make<QPushButton>(frame, "btnConnect", {12, 110, 75, 25}, 305);
    btnConnect->setText(tr("Connect"));

    // On each switch, toggled fires for both buttons, once unchecked and once checked. Only the
    // checked one acts, so each switch runs exactly one of ServerClick and ClientClick.
    connect(Server, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            ServerClick();
    });
    connect(Client, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            ClientClick();
    });
    connect(btnConnect, &QPushButton::clicked, this, &TOptions::btnConnectClick);
}

void TOptions::buildSoundPage(QWidget* frame)
{
    chkNetSounds = make<QCheckBox>(frame, "chkNetSounds", {8, 12, 105, 21}, 401);
    chkNetSounds->setText(tr("Network Sounds"));
    chkNetSounds->setChecked(true);
    chkLocalSounds = make<QCheckBox>(frame, "chkLocalSounds", {120, 12, 85, 21}, 402);
    chkLocalSounds->setText(tr("Local Sounds"));
    chkLocalSounds->setChecked(true);

    auto* buttons = make<QGroupBox>(frame, "GroupBox5", {8, 36, 221, 105});
    buttons->setTitle(tr("Configure Soundbuttons"));
    // Edit1 is read-only, so the user cannot type a number into it. Each change of its text runs
    // Edit1Change, which reloads the file and hint of that button.
    Edit1 = makeReadOnlyField(buttons, "Edit1", {44, 20, 25, 21}, 403);
    makeLabel(buttons, tr("Button"), {8, 24}, Edit1)->setProperty(HelpContextProperty, 403);
    sndNr = make<UpDown>(buttons, "sndNr", {69, 20, 15, 21}, 403);
    sndNr->setAccessibleName(tr("Sound button number"));
    // Button numbers run 1..20. Edit1Change and btnSoundsOKClick pass sndNr's position directly to
    // the group's button lookup.
    sndNr->setRange(1, 20);
    sndNr->setBuddy(Edit1);
    SndTest = make<TSoundButton>(buttons, "SndTest", {88, 20, 37, 21}, 404);
    SndTest->setText(tr("&Test"));
    SndTest->setSoundPlayOption(spPlayNoReturn);
    btnSoundsOK = make<QPushButton>(buttons, "btnSoundsOK", {128, 20, 33, 21}, 405);
    btnSoundsOK->setText(tr("O&k"));
    btnSave = make<QPushButton>(buttons, "btnSave", {164, 20, 49, 21}, 406);
    btnSave->setText(tr("&Save All"));
    EditFilename = makeReadOnlyField(buttons, "EditFilename", {44, 48, 117, 21}, 407);
    makeLabel(buttons, tr("File"), {8, 52}, EditFilename)->setProperty(HelpContextProperty, 407);
    btnBrowse = make<QPushButton>(buttons, "btnBrowse", {160, 48, 53, 21}, 407);
    btnBrowse->setText(tr("&Browse"));
    EditHint = make<QLineEdit>(buttons, "EditHint", {44, 76, 169, 21}, 408);
    makeLabel(buttons, tr("Hint"), {8, 80}, EditHint)->setProperty(HelpContextProperty, 408);

    connect(Edit1, &QLineEdit::textChanged, this, &TOptions::Edit1Change);
    connect(btnBrowse, &QPushButton::clicked, this, &TOptions::btnBrowseClick);
    connect(btnSoundsOK, &QPushButton::clicked, this, &TOptions::btnSoundsOKClick);
    connect(btnSave, &QPushButton::clicked, this, &TOptions::btnSaveClick);
    // clicked fires only on user action, not on setChecked from code, so setting the box in code
    // leaves the buttons' play option alone.
    connect(chkLocalSounds, &QCheckBox::clicked, this, &TOptions::chkLocalSoundsClick);
}

void TOptions::FormCreate(const GameState& state)
{
    // The names get fixed start values, while the colours and seat kinds come from state.
    Name1->setText(QLatin1String(StartName1));
    Name2->setText(QStringLiteral("Computer 2"));
    Color1->setColour(toQColor(state.PlayerColor1));
    Color2->setColour(toQColor(state.PlayerColor2));
    Tile1->setColour(toQColor(state.TileColor1));
    Tile2->setColour(toQColor(state.TileColor2));
    // The stored seat kind is used directly as the list index.
    Player1->setCurrentIndex(state.PlayerKind1);
    Player2->setCurrentIndex(state.PlayerKind2);
    // The first folder for the file chooser. attachSounds replaces it with the places' sounds
    // folder when places are given.
    openDialogFolder_ = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds/");
    sndNr->setPosition(1);
    // The dialog opens on the Players page.
    PageControl1->setCurrentIndex(0);
}

void TOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Only a show asked for by the program, which happens at each opening, re-centres
    // the dialog and reloads the sound fields.
    if (!event->spontaneous())
        FormShow();
}

void TOptions::FormShow()
{
    if (const QWidget* main = parentWidget())
        centreOver(*this, *main);
    // Reloading from the buttons drops sound edits from an earlier opening that were not confirmed
    // with Ok.
    Edit1Change();
}

void TOptions::Color1Click(ColourPanel* panel)
{
    QColorDialog chooser(panel->colour(), this);
    // Cancelling the chooser leaves the panel's colour as it was.
    if (chooser.exec() == QDialog::Accepted)
        panel->setColour(chooser.selectedColor());
}

void TOptions::Button3Click()
{
    // The beginner, host, port and sound check boxes keep their values.
    Name1->setText(QLatin1String(StartName1));
    Name2->setText(QStringLiteral("Computer"));
    Color1->setColour(toQColor(colours::Green));
    Color2->setColour(toQColor(colours::Red));
    Tile1->setColour(toQColor(colours::Blue));
    Tile2->setColour(toQColor(colours::Yellow));
    BoardsArrow->setPosition(StartBoardSize);
    Player1->setCurrentIndex(Human);
    Player2->setCurrentIndex(Computer);
    // The sounds are reset by asking the owner of the sound table to reload it. Edit1Change then
    // shows the current button's values.
    emit soundTableReloadRequested();
    Edit1Change();
}

void TOptions::attachSounds(TSoundGroup* buttons, const SoundPlaces* places, SoundOutput* output)
{
    soundButtons_ = buttons;
    soundPlaces_ = places;
    SndTest->setOutput(output);
    // Null places keep the folder set earlier.
    if (places)
        openDialogFolder_ = places->soundsFolder();
    // Edit1Change does nothing until both the buttons and the places are set.
    Edit1Change();
}

void TOptions::Edit1Change()
{
    if (!soundButtons_ || !soundPlaces_)
        return;
    const TSoundButton* button = soundButtons_->button(sndNr->position());
    // The field shows only the file name. The test sound's path is rebuilt from the sounds folder
    // and that name.
    EditFilename->setText(fileNamePart(button->soundFile()));
    EditHint->setText(button->toolTip());
    SndTest->setSoundFile(soundPlaces_->soundsFolder() + EditFilename->text());
    SndTest->setToolTip(EditHint->text());
}

void TOptions::btnBrowseClick()
{
    QFileDialog chooser(this, tr("Open"), openDialogFolder_, tr("Wave Files (*.wav)"));
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setDefaultSuffix(QStringLiteral("wav"));
    // Cancelling, or choosing nothing, leaves the fields as they were.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString file = chooser.selectedFiles().constFirst();
    EditFilename->setText(fileNamePart(file));
    // The test button gets the full chosen path, while EditFilename keeps only the name; Ok later
    // stores the sounds folder joined with that name.
    SndTest->setSoundFile(file);
}

void TOptions::btnSoundsOKClick()
{
    if (!soundButtons_ || !soundPlaces_)
        return;
    TSoundButton* button = soundButtons_->button(sndNr->position());
    // Only Ok writes the fields into the sound button; browsed files and hint edits stay in the
    // dialog until then.
    button->setSoundFile(soundPlaces_->soundsFolder() + EditFilename->text());
    button->setToolTip(EditHint->text());
    SndTest->setToolTip(EditHint->text());
}

void TOptions::btnSaveClick()
{
    if (!soundButtons_ || !soundPlaces_)
        return;
    SoundTable table;
    // Buttons are numbered from 1 and the table from 0, so button n goes into table[n - 1].
    for (int n = 1; n <= SoundButtonCount; ++n) {
        const TSoundButton* button = soundButtons_->button(n);
        table[n - 1] = {button->soundFile(), button->toolTip()};
    }
    const QString file = soundPlaces_->iniFileToWrite();
    if (!writeSoundTable(file, table)) {
        // toNativeSeparators shows the path in the platform's form, for example with backslashes
        // on Windows.
        QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                        tr("Unable to write to %1").arg(QDir::toNativeSeparators(file)),
                        QMessageBox::Ok, this);
        // Plain text keeps a path that contains "<" or "&" from being read as rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void TOptions::chkLocalSoundsClick()
{
    if (!soundButtons_)
        return;
    const TSoundPlayOption option = chkLocalSounds->isChecked() ? spPlayReturn : spEndSoundPlay;
    // The option is set on every button in the group at once.
    for (TSoundButton* button : soundButtons_->buttons())
        button->setSoundPlayOption(option);
}

void TOptions::done(int result)
{
    // OK, Cancel, Escape and the close button all end here, so a number typed but not yet taken
    // counts before the dialog closes.
    BoardsArrow->takeTypedNumber();
    QDialog::done(result);
}

bool TOptions::event(QEvent* event)
{
    // What's-This mode asks the widget under the mouse, then its parents up to this window.
    if (event->type() == QEvent::WhatsThis || event->type() == QEvent::QueryWhatsThis) {
        // Both What's-This event types are QHelpEvent, with a position relative to this dialog.
        // childAt gives the deepest child there, or null over the dialog itself, which yields
        // context 0.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const int context = helpContextOf(childAt(help->pos())); context != 0) {
            // QueryWhatsThis only asks whether help exists, and accepting it shows the help
            // cursor. WhatsThis is the click: it leaves the mode and emits the number instead of
            // showing Qt's bubble.
            if (event->type() == QEvent::WhatsThis) {
                QWhatsThis::leaveWhatsThisMode();
                emit helpRequested(context);
            }
            event->accept();
            return true;
        }
    }
    // Where no context is found, Qt's own handling goes on.
    return QDialog::event(event);
}

void TOptions::requestHelpForFocus()
{
    if (const int context = helpContextOf(focusWidget()); context != 0)
        emit helpRequested(context);
}

int TOptions::helpContextOf(const QWidget* widget) const
{
    // The walk stops before this dialog, and a null widget yields 0. For example, GroupBox5 has no
    // number of its own, its parent group box has none either, and the Sound sheet gives 400.
    for (; widget && widget != this; widget = widget->parentWidget()) {
        if (const int context = widget->property(HelpContextProperty).toInt(); context != 0)
            return context;
    }
    return 0;
}

int TOptions::boardSize() const
{
    // The spinner's position, so a number typed but not yet taken does not count here.
    return BoardsArrow->position();
}

QString TOptions::boardSizeText() const
{
    return EditBoardSize->text();
}

int TOptions::seatKind(int seat) const
{
    // Any seat other than 1 reads seat 2.
    return (seat == 1 ? Player1 : Player2)->currentIndex();
}

bool TOptions::isBegin1Checked() const
{
    return Begin1->isChecked();
}

void TOptions::checkBeginner(int player)
{
    (player == 1 ? Begin1 : Begin2)->setChecked(true);
}

QString TOptions::name1() const
{
    return Name1->text();
}
QString TOptions::name2() const
{
    return Name2->text();
}
Colour TOptions::colour1() const
{
    // The panel colours are converted back to the program's Colour type.
    return fromQColor(Color1->colour());
}
Colour TOptions::colour2() const
{
    return fromQColor(Color2->colour());
}
Colour TOptions::tile1() const
{
    return fromQColor(Tile1->colour());
}
Colour TOptions::tile2() const
{
    return fromQColor(Tile2->colour());
}
QString TOptions::openDialogFolder() const
{
    return openDialogFolder_;
}
bool TOptions::isNetSoundsChecked() const
{
    return chkNetSounds->isChecked();
}
bool TOptions::isLocalSoundsChecked() const
{
    return chkLocalSounds->isChecked();
}

// ---------------------------------------------------------------------------------------------
// The Networking page

void TOptions::ServerClick()
{
    btnConnect->setText(tr("Listen"));
    // findChild searches all descendants by object name, which buildNetworkingPage set on the host
    // label.
    if (auto* label = findChild<QLabel*>(QStringLiteral("lblHost")))
        label->setText(tr("Local Host"));
    EditHost->setReadOnly(true);
    // As server, the host field shows this computer's name and is read-only; without a network
    // control it is empty.
    EditHost->setText(network_ ? network_->localHostName() : QString());
}

void TOptions::ClientClick()
{
    btnConnect->setText(tr("Connect"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("lblHost")))
        label->setText(tr("Remote Host"));
    EditHost->setReadOnly(false);
    // Clearing the field removes the local name, so the user types the remote host.
    EditHost->clear();
}

void TOptions::btnConnectClick()
{
    if (Server->isChecked()) {
        // Two Network seats are refused, and the dialog switches to the Players page, where the
        // seats can be changed.
        if (seatKind(1) == Network && seatKind(2) == Network) {
            showPageMessage(tr("Please select only one Network Player"));
            PageControl1->setCurrentIndex(0);
            return;
        }
        // With no Network seat, seat 2 becomes one. For example, Human against Computer becomes
        // Human against Network before listening starts.
        if (seatKind(1) != Network && seatKind(2) != Network)
            Player2->setCurrentIndex(Network);
        // Without a network control, the seat change stays but nothing starts.
        if (!network_)
            return;
        // The same button listens or closes, depending on isServer.
        if (!network_->isServer()) {
            // A failed call has already shown its error, so the caption and the role buttons stay
            // as they were.
            if (!network_->listen(EditPort->text()))
                return;
            btnConnect->setText(tr("Close"));
            // The role buttons stay locked while listening, so the role cannot switch mid-session.
            setRolesEnabled(false);
        } else {
            if (!network_->closeServer())
                return;
            btnConnect->setText(tr("Listen"));
            EditStatus->setText(tr("Connection closed."));
            setRolesEnabled(true);
        }
        return;
    }

    if (!network_)
        return;
    if (!network_->isClientConnected()) {
        const QString host = EditHost->text();
        const QString port = EditPort->text();
        if (host.isEmpty() || port.isEmpty()) {
            showPageMessage(tr("Enter a server name or IP Address first!"));
            return;
        }
        // The status is set before the attempt, because the outcome of the attempt arrives later.
        EditStatus->setText(tr("Connecting to") + host + QLatin1Char(':') + port);
        if (!network_->openClient(host, port))
            return;
        btnConnect->setText(tr("Close"));
        setRolesEnabled(false);
    } else {
        if (!network_->closeClient())
            return;
        btnConnect->setText(tr("Connect"));
        EditStatus->setText(tr("Connection closed."));
        // Closing as client unlocks the seats, the board, the names and the roles.
        setSeatsEnabled(true);
        setBoardEnabled(true);
        enableNames();
        setRolesEnabled(true);
    }
}

void TOptions::showPageMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    const QRect outer = frameGeometry();
    // The box's corner goes a third of the way into the dialog's frame. For example, a frame at
    // (100,100) of 260x240 puts it at (186,180).
    box.move(outer.left() + outer.width() / 3, outer.top() + outer.height() / 3);
    box.exec();
}

void TOptions::setStatusText(const QString& text)
{
    EditStatus->setText(text);
}

QString TOptions::statusText() const
{
    return EditStatus->text();
}

void TOptions::setConnectCaption(const QString& caption)
{
    btnConnect->setText(caption);
}

void TOptions::setSeatKind(int seat, int kind)
{
    (seat == 1 ? Player1 : Player2)->setCurrentIndex(kind);
}

void TOptions::setBoardSize(int size)
{
    BoardsArrow->setPosition(size);
}

void TOptions::setPeerName(int seat, const QString& name)
{
    QLineEdit* field = seat == 1 ? Name1 : Name2;
    field->setText(name);
    // Disabling the field keeps the user from overwriting the peer's name; enableNames enables it
    // again.
    field->setEnabled(false);
}

void TOptions::setSeatsEnabled(bool enabled)
{
    // "Default" is locked together with the seat lists, since it would reset the seat kinds.
    for (QWidget* control : {static_cast<QWidget*>(Player1), static_cast<QWidget*>(Player2),
                             static_cast<QWidget*>(Button3)})
        control->setEnabled(enabled);
}

void TOptions::setBoardEnabled(bool enabled)
{
    // The beginner buttons are locked together with the board size.
    for (QWidget* control : {static_cast<QWidget*>(EditBoardSize),
                             static_cast<QWidget*>(BoardsArrow), static_cast<QWidget*>(Begin1),
                             static_cast<QWidget*>(Begin2)})
        control->setEnabled(enabled);
}

void TOptions::enableNames()
{
    Name1->setEnabled(true);
    Name2->setEnabled(true);
}

void TOptions::setRolesEnabled(bool enabled)
{
    Client->setEnabled(enabled);
    Server->setEnabled(enabled);
}

}  // namespace blotix
