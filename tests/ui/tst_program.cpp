// A whole running copy across runs: the options given with OK come back at the next start,
// and a settings file that holds nonsense leaves the start values.

#include <QtTest>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <memory>

#include <QScreen>
#include "../support/RawPeer.h"
#include "../support/RecordingSoundOutput.h"
#include "../support/TestFiles.h"
#include "../support/Widgets.h"
#include "chat/ChatWindow.h"
#include "options/ColourPanel.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "settings/GameSettings.h"
#include "stats/StatisticsWindow.h"
#include "ui/BoardGrid.h"
#include "ui/BoardStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::test::control;
using blotix::test::onNextModal;
using namespace blotix::testing;

// Each test builds Program copies through start(), which destroys the previous copy before
// building the next, so a later copy reads the settings file the earlier one left behind;
// cleanup() removes that file so no test sees another's remembered values.
class TestProgram : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test, and home_ keeps the PrivateHome alive for the whole run.
    void initTestCase() { home_ = std::make_unique<PrivateHome>(); }
    // Checked before each test because start() places the program file inside dir_.
    void init() { QVERIFY(dir_.isValid()); }
    void cleanup()
    {
        // The copy is destroyed before its settings file is removed, so the next test starts with
        // no remembered values.
        program_.reset();
        QFile::remove(Program::settingsFile());
    }

    // One copy sets every kind of option and accepts, a second copy must show them again, and a
    // copy started without remembering must show none of them.
    void rememberedSettingsComeBack()
    {
        start(true);
        OptionsDialog& options = program_->options();
        control<QLineEdit>(options, "Name1")->setText(QStringLiteral("Ada"));
        control<QLineEdit>(options, "Name2")->setText(QStringLiteral("Grace"));
        // The combo's index is taken as a PlayerKind, the same match the other test checks with
        // int(Network).
        control<QComboBox>(options, "Player1")->setCurrentIndex(Network);
        control<QComboBox>(options, "Player2")->setCurrentIndex(Computer);
        // The colour goes through the panel's own colour chooser, as a person would pick it.
        chooseColour("Color1", QColor(10, 20, 30));
        chooseColour("Tile2", QColor(200, 100, 0));
        control<UpDown>(options, "BoardsArrow")->setPosition(23);
        control<QLineEdit>(options, "EditHost")->setText(QStringLiteral("example.org"));
        control<QLineEdit>(options, "EditPort")->setText(QStringLiteral("23456"));
        control<QCheckBox>(options, "chkNetSounds")->setChecked(false);
        // OK is what makes the choices remembered; nothing before this line counts.
        options.accept();
        // The level, chosen in the menu, is kept at once.
        program_->form1().findChild<QAction*>(QStringLiteral("LevelStrong"))->trigger();

        // The second copy only reads what the first left.
        start(true);
        const GameSettings& settings = program_->settings();
        QCOMPARE(settings.name(1), QStringLiteral("Ada"));
        QCOMPARE(settings.name(2), QStringLiteral("Grace"));
        QCOMPARE(settings.seatKind(1), Network);
        QCOMPARE(settings.seatKind(2), Computer);
        QCOMPARE(settings.pieceColour(1), rgb(10, 20, 30));
        // The board shows the remembered colours from the start.
        QCOMPARE(program_->form1().grid()->boardColours().piece1, rgb(10, 20, 30));
        // Tile colour 2 is checked on the board, where it must show before any game.
        QCOMPARE(program_->form1().grid()->boardColours().tile2, rgb(200, 100, 0));
        QCOMPARE(settings.boardSize(), 23);
        QCOMPARE(settings.level(), Level::Strong);
        QTRY_VERIFY(
            program_->form1().findChild<QAction*>(QStringLiteral("LevelStrong"))->isChecked());
        OptionsDialog& options2 = program_->options();
        QCOMPARE(control<QLineEdit>(options2, "EditHost")->text(), QStringLiteral("example.org"));
        QCOMPARE(control<QLineEdit>(options2, "EditPort")->text(), QStringLiteral("23456"));
        // The sound switch was turned off before OK, yet the new copy has it on again.
        QVERIFY(settings.networkSounds());  // the sound switches are not remembered

        // Default brings back the start values: seat 2's name and a board size of 11.
        control<QPushButton>(options2, "Button3")->click();  // Default: the start values still
        QCOMPARE(settings.name(2), QStringLiteral("Computer 2"));
        QCOMPARE(settings.boardSize(), 11);

        start(false);  // a copy that does not remember starts plain
        QCOMPARE(program_->settings().name(1), QStringLiteral("Player 1"));
    }

    // A remembered size must shape the empty board of a new copy, not only the first game.
    void rememberedBoardSizeShowsBeforeTheFirstGame()
    {
        start(true);
        control<UpDown>(program_->options(), "BoardsArrow")->setPosition(6);
        program_->options().accept();

        start(true);
        MainWindow& form = program_->form1();
        QVERIFY(!program_->state().GameRunning);
        QCOMPARE(program_->state().BoardSize, 6);
        // Before any game the grid already has the remembered 6 columns and 6 rows.
        QCOMPARE(form.grid()->colCount(), 6);
        QCOMPARE(form.grid()->rowCount(), 6);
        // The empty board fills the window as the first game's board will.
        QCOMPARE(form.clientSize(), QSize(425, 442));
        // Six cells of 66 take 396 of the 425 pixels of width.
        QCOMPARE(form.grid()->cellSize(), 66);  // beside the coordinates' margin
        // The grid must end above the status panels, not under them.
        QVERIFY(form.grid()->geometry().bottom() < form.statusPanels()->y());
        // Cells are numbered from 1 to the board size both ways, and every one is empty.
        for (int c = 1; c <= 6; ++c)
            for (int r = 1; r <= 6; ++r)
                QCOMPARE(program_->state().Board(c, r), 0);
    }

    void whatAConnectionBringsIsNotRemembered_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("client: the seats and the board the server sends") << false;
        QTest::newRow("server: seat 2 that Listen makes Network") << true;
    }
    // What a connection puts in force, seats and board, must not be written as the person's own
    // choice.
    void whatAConnectionBringsIsNotRemembered()
    {
        QFETCH(bool, server);
        start(true);
        OptionsDialog& options = program_->options();
        const GameSettings& settings = program_->settings();
        NetworkLink& link = program_->network();
        // Size 7 is set in the dialog but only taken when OK is pressed below.
        control<UpDown>(options, "BoardsArrow")->setPosition(7);
        std::unique_ptr<test::RawPeer> peer;
        if (server) {
            listenOnTheNetworkingPage();
            QCOMPARE(settings.seatKind(2), Network);
            // The raw peer joins the copy's server as its client.
            peer = test::RawPeer::clientOf(link);
        } else {
            peer = test::RawPeer::serverOf(link);
            // As the server, the raw peer sends these messages; afterwards seat 1 is Network and
            // the board is 11, not the 7 set above.
            for (const QByteArray message : {"@O20111", "@NSam@", "@V0.65b@"})
                peer->say(message);
            QCOMPARE(settings.seatKind(1), Network);
            QCOMPARE(settings.seatKind(2), Human);
            QCOMPARE(settings.boardSize(), 11);
        }
        // The dialog shows what is in force; OK remembers the person's own choices.
        const int networkSeat = server ? 2 : 1;
        // The dialog shows the connection's Network seat while connected.
        QCOMPARE(
            control<QComboBox>(options, networkSeat == 1 ? "Player1" : "Player2")->currentIndex(),
            int(Network));
        // OK here must keep the person's choices, not those the connection brought.
        options.accept();
        // Once the link is closed, the settings go back to Human, Computer and the board of 7.
        QVERIFY(server ? link.closeServer() : link.closeClient());
        QCOMPARE(settings.seatKind(1), Human);
        QCOMPARE(settings.seatKind(2), Computer);
        QCOMPARE(settings.name(2), QStringLiteral("Computer 2"));
        QCOMPARE(settings.boardSize(), 7);
        QCOMPARE(control<QComboBox>(options, "Player1")->currentIndex(), int(Human));

        // The raw peer goes away before the next copy starts.
        peer.reset();
        start(true);
        QCOMPARE(program_->settings().seatKind(1), Human);
        QCOMPARE(program_->settings().seatKind(2), Computer);
        // No player name that came over the link is kept.
        QCOMPARE(program_->settings().name(1), QStringLiteral("Player 1"));
        QCOMPARE(program_->settings().name(2), QStringLiteral("Computer 2"));
        QCOMPARE(program_->settings().boardSize(), 7);
    }

    // Each row is a settings file whose values must all be refused, leaving every start value.
    void badRememberedValuesKeepStartValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        // 70000 is above 65535, the highest TCP port.
        QTest::newRow("out of range") << QByteArray(
            "[Players]\nKind1=3\nKind2=-1\n"
            "[Board]\nSize=61\n[Network]\nPort=70000\n");
        // Size 5 is refused, while the other test shows 6 is taken.
        QTest::newRow("not numbers, not colours") << QByteArray(
            "[Players]\nKind1=one\nColor1=nocolour\nColor2=#12345\n"
            "[Board]\nSize=5\nTile1=\n");
        // A sign, a blank or quotes around a number are refused even where the number alone would
        // be taken.
        QTest::newRow("signs and blanks") << QByteArray(
            "[Players]\nKind2=+0\n"
            "[Board]\nSize=+12\n[Network]\nPort=\" 80\"\n");
        // QSettings reads an unquoted comma-separated value as a list, not a text.
        QTest::newRow("lists instead of texts") << QByteArray(
            "[Players]\nName1=a, b\n"
            "[Board]\nSize=1, 2\n");
        // The explicit length keeps the bytes after the NUL, which a plain C string would cut off.
        QTest::newRow("not a settings file") << QByteArray("\xff\xfe\x00garbage=[[\n", 13);
        QTest::newRow("unknown looks and switches") << QByteArray(
            "[Board]\nLook=marble\nCoordinates=yes\nTargets=1\nAnimation=slow\n"
            "[Sound]\nGameSounds=\n");
    }
    void badRememberedValuesKeepStartValues()
    {
        QFETCH(QByteArray, file);
        // The folder of the settings file may not exist yet.
        QDir().mkpath(QFileInfo(Program::settingsFile()).absolutePath());
        QVERIFY(writeAll(Program::settingsFile(), file));
        start(true);
        const GameSettings& settings = program_->settings();
        QCOMPARE(settings.name(1), QStringLiteral("Player 1"));
        QCOMPARE(settings.seatKind(1), Human);
        QCOMPARE(settings.seatKind(2), Computer);
        QCOMPARE(settings.boardSize(), 11);
        QCOMPARE(settings.pieceColour(1), colours::Green);
        QCOMPARE(settings.pieceColour(2), colours::Red);
        QCOMPARE(settings.tileColour(1), colours::Blue);
        QCOMPARE(control<QLineEdit>(program_->options(), "EditPort")->text(),
                 QStringLiteral("222"));
        // A default-constructed Appearance stands for the start look, marks, animation and sounds.
        QCOMPARE(settings.appearance(), Appearance{});
    }

    // A settings file written by hand or a script sets the look, the marks, the animation and
    // the game sounds from the first window on, and they are written back as they were read.
    void appearanceFromTheSettingsFile()
    {
        QDir().mkpath(QFileInfo(Program::settingsFile()).absolutePath());
        // Mixed case is accepted on reading: Classic and FALSE.
        QVERIFY(writeAll(Program::settingsFile(),
                         "[Board]\nLook=Classic\nCoordinates=false\nTargets=FALSE\n"
                         "Animation=fast\n[Sound]\nGameSounds=false\n"));
        start(true);
        const Appearance expected{BoardLook::Classic, false, false, AnimationSpeed::Fast, false};
        QCOMPARE(program_->settings().appearance(), expected);
        // OK writes the settings file that is read back below.
        program_->options().accept();
        const QSettings written(Program::settingsFile(), QSettings::IniFormat);
        // The look is written in lower case, although the file said Classic.
        QCOMPARE(written.value("Board/Look").toString(), QStringLiteral("classic"));
        QCOMPARE(written.value("Board/Animation").toString(), QStringLiteral("fast"));
        QCOMPARE(written.value("Sound/GameSounds").toString(), QStringLiteral("false"));
        // A third copy reads the values that the second copy wrote.
        start(true);
        QCOMPARE(program_->settings().appearance(), expected);
    }

    // The main window's size and place, the chat window's and the statistics window's places
    // come back at the next start, where they are on the screen.
    void windowsComeBackWhereTheyWere()
    {
        start(true);
        MainWindow& form = program_->form1();
        program_->show();
        // Moving and resizing wait until the window is shown, so the window system does not place
        // it afterwards.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.move(60, 30);
        form.resize(560, 600);
        ChatWindow& chat = program_->chat();
        chat.show();
        chat.setGeometry(440, 120, 320, 300);
        StatisticsWindow& stats = program_->stats();
        stats.show();
        stats.move(70, 450);
        // The statistics window is hidden again, yet its place must still come back.
        stats.hide();
        const QRect formPlace = form.geometry();
        const QRect chatPlace = chat.geometry();
        // Waits until the new size is in force before the copy ends.
        QTRY_COMPARE(form.size(), formPlace.size());
        program_->end();

        start(true);
        program_->show();
        QVERIFY(QTest::qWaitForWindowExposed(&program_->form1()));
        QCOMPARE(program_->form1().geometry(), formPlace);
        QCOMPARE(program_->chat().geometry(), chatPlace);
        program_->stats().show();
        // The place is checked only once the window is shown again.
        QCOMPARE(program_->stats().pos(), QPoint(70, 450));
        program_->stats().hide();

        // A copy that does not remember starts centred.
        start(false);
        program_->show();
        QVERIFY(QTest::qWaitForWindowExposed(&program_->form1()));
        // The plain copy must not take the place the remembering copy kept.
        QVERIFY(program_->form1().pos() != formPlace.topLeft());
    }

    // A chat window that never opened has no place to remember: at the next start it still
    // opens beside the main window.
    void chatWindowNeverShownLeavesNoPlace()
    {
        start(true);
        program_->show();
        QVERIFY(QTest::qWaitForWindowExposed(&program_->form1()));
        program_->end();
        // Only the main window's place is written when the chat window never opened.
        QVERIFY(!QSettings(Program::settingsFile(), QSettings::IniFormat)
                     .contains(QStringLiteral("Windows/Chat")));
        QVERIFY(QSettings(Program::settingsFile(), QSettings::IniFormat)
                    .contains(QStringLiteral("Windows/Main")));
    }

    // A place on a screen that is gone is not taken: the window opens on the screen there is.
    void placesOffTheScreenAreNotTaken()
    {
        start(true);
        program_->show();
        QVERIFY(QTest::qWaitForWindowExposed(&program_->form1()));
        // Both places lie far off any screen.
        program_->form1().move(-5000, -5000);
        program_->chat().move(9000, 9000);
        program_->end();
        start(true);
        program_->show();
        QVERIFY(QTest::qWaitForWindowExposed(&program_->form1()));
        // The available area leaves out parts of the screen such as task bars.
        const QRect screen = program_->form1().screen()->availableGeometry();
        QVERIFY(screen.contains(program_->form1().geometry().center()));
        QVERIFY(screen.contains(program_->chat().geometry().center()));
    }

private:
    // Destroys the running copy first, so two copies never exist at once.
    void start(bool rememberSettings)
    {
        program_.reset();
        ProgramSetup setup;
        // The program file sits in the test's temporary folder.
        setup.programFile = dir_.path() + QStringLiteral("/blotix");
        setup.rememberSettings = rememberSettings;
        setup.soundOutput = std::make_unique<RecordingSoundOutput>();
        // The setup holds a unique_ptr, so it is moved, not copied.
        program_ = std::make_unique<Program>(std::move(setup));
    }
    // Listens as the server with the Networking page's button, on a port free at the moment.
    void listenOnTheNetworkingPage()
    {
        OptionsDialog& options = program_->options();
        // Port 0 lets the system pick a free port; the probe closes it so the program can listen
        // there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const QString port = QString::number(probe.serverPort());
        probe.close();
        // Server is chosen before the port and the connect button, which then listens instead of
        // connecting.
        control<QRadioButton>(options, "Server")->click();
        control<QLineEdit>(options, "EditPort")->setText(port);
        control<QPushButton>(options, "btnConnect")->click();
        QVERIFY(program_->network().isServer());
    }
    // Picks a colour for a panel of the options dialog with the colour chooser it opens.
    void chooseColour(const char* panel, const QColor& colour)
    {
        // Set up before the click, since the chooser opens modally inside the click and would wait
        // for a person.
        onNextModal([colour](QDialog* chooser) {
            // The next modal dialog is taken to be the colour chooser the panel opens.
            static_cast<QColorDialog*>(chooser)->setCurrentColor(colour);
            chooser->accept();
        });
        QTest::mouseClick(control<ColourPanel>(program_->options(), panel), Qt::LeftButton);
    }

    std::unique_ptr<PrivateHome> home_;
    QTemporaryDir dir_;
    // Declared last, so it is destroyed before dir_ and home_.
    std::unique_ptr<Program> program_;
};

// Builds the application object and runs every private slot as a test.
QTEST_MAIN(TestProgram)
#include "tst_program.moc"
