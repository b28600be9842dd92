// The chat window and its sound buttons, with the settings, the sound board and the options
// dialog it works with: the names in front of the lines, what goes to the peer, the layout, the
// keys, the sound buttons and the peer's sounds, and the Sound page with the INI file.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "../support/RecordingSoundOutput.h"
#include "../support/TestFiles.h"
#include "../support/Widgets.h"
#include "chat/ChatWindow.h"
#include "net/PeerLink.h"
#include "net/WireText.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "settings/GameSettings.h"
#include "sound/SoundBoard.h"
#include "sound/SoundButton.h"
#include "sound/SoundGroup.h"
#include "sound/SoundPlaces.h"
#include "sound/SoundTable.h"

using namespace blotix;
using blotix::test::control;
using blotix::test::onNextModal;
using namespace blotix::testing;

namespace {

// What the recording peer notes for the sound message of file: its folders separated by "\",
// as a peer of any make expects them.
QString sent(QString file)
{
    // Takes file by value, so replace() changes only the copy: "/tmp/s/bx05.wav" gives "send
    // @S\tmp\s\bx05.wav". The tests compare this with what FakePeer logs for a sound button, so
    // the two must agree to the character.
    return QStringLiteral("send @S") + file.replace(u'/', u'\\');
}

// A peer link that is open or not as the test says and writes every send into a log, the
// same log the sound output writes into, so that the order of playing and sending shows.
class FakePeer final : public PeerLink {
public:
    // log_ is a reference, so the list must outlive the peer; ChatParts keeps this by declaring
    // sound, whose calls list it is, before peer.
    explicit FakePeer(QStringList& log) : log_(log) {}
    // Both open queries return the one public flag, so a test opens or closes the link for every
    // check the chat makes by setting open alone.
    bool isOpen() const override { return open; }
    bool isClientConnected() const override { return open; }
    bool isServer() const override { return false; }
    void sendMove(const Move&) override {}
    // Logs only when chatMessage() gives text, and hands that text back; the empty-line and lone-@
    // rows of ownLines expect an empty result to leave the log untouched.
    QString sendChatLine(const QString& line) override
    {
        const QString text = chatMessage(line);
        if (!text.isEmpty())
            send(text);
        return text;
    }
    // Unlike chat lines, sound and name messages are logged whatever open says, so whether they
    // reach the log depends only on the caller.
    void sendSound(const QString& file) override { send(soundMessage(file)); }
    void sendName(const QString& name) override { send(nameMessage(name)); }
    void sendSettings() override {}
    bool sendNewGame() override { return false; }

    // False by default, so each fresh ChatParts starts with the link closed.
    bool open = false;

private:
    // What would go on the wire.
    void send(const QString& text) { log_.append(QStringLiteral("send ") + cutToMessage(text)); }

    QStringList& log_;
};

// The chat window with what it works with, as a running copy has them.
struct ChatParts {
    // Members are built in declaration order, whatever the constructor lists: sounds, peer,
    // options and chat take references to members above them, so moving one of those lines up
    // would hand over an unbuilt object. Destruction runs the other way, so chat goes first.
    GameSettings settings;
    SoundPlaces places;
    RecordingSoundOutput sound;
    SoundBoard sounds{places, sound};
    FakePeer peer{sound.calls};
    OptionsDialog options{settings, sounds, &sound, nullptr};
    ChatWindow chat{settings, sounds, peer, sound};

    // Only places takes an argument, the program file path that start() builds; the others use
    // their default initialisers.
    explicit ChatParts(const QString& programFile) : places(programFile) {}
};

}  // namespace

// Qt Test runs each private slot as a test: initTestCase once, then init before and cleanup after
// every test, so each test gets a new temporary folder and a new chat window with its own settings
// and log.
class TestChat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAtStart();
    // Each _data slot adds rows that QFETCH reads in the slot of the same name, which then runs
    // once per row.
    void ownLines_data();
    void ownLines();
    void peerLines_data();
    void peerLines();
    void floodKeepsTheNewestLines_data();
    void floodKeepsTheNewestLines();
    void peerLineShowsHiddenWindow();
    void downArrowEmptiesInput();
    void layout_data();
    void layout();
    void lowWindowKeepsEveryControlApart_data();
    void lowWindowKeepsEveryControlApart();
    void soundButtons();
    void soundButtonPlaysThenSends();
    void everySoundButtonByKeyboard();
    void localSoundsOffStopsAndStillSends();
    void peerSoundPlaysBareName_data();
    void peerSoundPlaysBareName();
    void networkSoundsOffIgnoresPeer();
    void soundPageEditsButtons();
    void browseChoosesAFileAnywhere();
    void browseReportsAFileThatCannotBeCopied();
    void saveAllAndDefault();
    void saveAllReportsAReadOnlyFile();
    void saveAllUsesUserCopyWhereProgramFolderIsLocked();

private:
    // A new chat window for a program in the test's folder (or in folder), its sounds
    // recorded and its peer faked.
    void start(const QString& folder = {});
    ChatWindow& chat() { return parts_->chat; }
    OptionsDialog& options() { return parts_->options; }
    // n counts from 1, as the tests' loops and the indexOf() + 1 in everySoundButtonByKeyboard
    // take it.
    SoundButton* soundButton(int n) { return chat().soundGroup()->button(n); }
    QString soundsFolder() const { return parts_->places.soundsFolder(); }
    QString iniFile() const { return parts_->places.programIniFile(); }
    QStringList lines() const;
    // A sound file outside both sounds folders, holding content.
    QString fileElsewhere(const QByteArray& content);
    // Chooses file with the Sound page's Browse, typed into the file chooser.
    void browse(const QString& file);
    // Sets the seat kinds on the options dialog's Player1 and Player2 boxes by index; the tests
    // pass Human, Network and Computer as those indexes.
    void setSeats(int kind1, int kind2);

    // home_ lasts the whole run; dir_ and parts_ are replaced for each test.
    std::unique_ptr<PrivateHome> home_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ChatParts> parts_;
    // Both point into parts_; start() sets them again after each rebuild, and any older value
    // dangles.
    RecordingSoundOutput* sound_ = nullptr;
    FakePeer* peer_ = nullptr;
    QStringList ignored_;
};

// Answers the next message box with OK, once it shows, and keeps its text in text; the box
// shows plain text.
void acceptNextBox(QString& text)
{
    // text is captured by reference, so the caller's string must live until the box shows; a
    // failing QVERIFY or QCOMPARE here returns from this callback, not from the test.
    onNextModal([&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        text = box->text();
        box->accept();
    });
}

void TestChat::initTestCase()
{
    // Made once, before any test, and kept until the test object goes.
    home_ = std::make_unique<PrivateHome>();
}

void TestChat::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    // The check comes before start(), so a folder that could not be made ends the test before a
    // window is built on its path.
    QVERIFY(dir_->isValid());
    start();
}

void TestChat::cleanup()
{
    // parts_ goes before dir_, so the window and everything it holds are gone before the temporary
    // folder is deleted with its files.
    parts_.reset();
    dir_.reset();
}

void TestChat::start(const QString& folder)
{
    // Reset first: assigning a new one straight away would build the new window while the old one
    // still existed, destroying the old only afterwards. The program file is "<folder>/blotix",
    // e.g. "/tmp/qt-x/blotix" for the test's own folder.
    parts_.reset();
    parts_ = std::make_unique<ChatParts>((folder.isEmpty() ? dir_->path() : folder) +
                                         QStringLiteral("/blotix"));
    // The raw pointers must follow the rebuild, or they would point into the destroyed parts.
    sound_ = &parts_->sound;
    peer_ = &parts_->peer;
}

QStringList TestChat::lines() const
{
    // The peer's lines join the conversation when the event loop's turn is over.
    QCoreApplication::sendPostedEvents(&parts_->chat, QEvent::MetaCall);
    const QString text = control<QPlainTextEdit>(parts_->chat, "Memo1")->toPlainText();
    // An empty conversation gives an empty list, not the list of one empty string that split()
    // would give.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TestChat::setSeats(int kind1, int kind2)
{
    control<QComboBox>(options(), "Player1")->setCurrentIndex(kind1);
    control<QComboBox>(options(), "Player2")->setCurrentIndex(kind2);
}

void TestChat::windowAtStart()
{
    // Checks the state before the window is first shown, then that showing puts its frame on the
    // screen and the focus in the input; focus arrives through later events, hence QTRY_COMPARE.
    QCOMPARE(chat().windowTitle(), QStringLiteral("Chat Window"));
    QVERIFY(chat().windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!chat().isVisible());
    QCOMPARE(chat().size(), QSize(286, 271));
    QVERIFY(control<QPlainTextEdit>(chat(), "Memo1")->isReadOnly());
    QCOMPARE(control<QPushButton>(chat(), "Button1")->text(), QStringLiteral("Send"));
    QCOMPARE(chat().statusText(), QString());
    QVERIFY(lines().isEmpty());
    chat().show();
    QVERIFY(chat().screen()->availableGeometry().contains(chat().frameGeometry()));
    QTRY_COMPARE(QApplication::focusWidget(), control<QLineEdit>(chat(), "Edit1"));
}

void TestChat::ownLines_data()
{
    QTest::addColumn<int>("kind1");
    QTest::addColumn<int>("kind2");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("sent");

    // none stands for rows where nothing reaches the peer.
    const QStringList none;
    // /me followed by a space turns the line into an action under the own name; run together with
    // more text, or alone, it stays an ordinary line.
    QTest::newRow("/me waves") << int(Human) << int(Network) << true << "/me waves"
                               << "Player 1 waves" << QStringList{"send /me waves"};
    QTest::newRow("/mewaves") << int(Human) << int(Network) << true << "/mewaves"
                              << "<Player 1> /mewaves" << QStringList{"send /mewaves"};
    QTest::newRow("/me alone") << int(Human) << int(Network) << false << "/me"
                               << "<Player 1> /me" << none;
    // A leading @@ is dropped and the rest sent while connected; unconnected, the line shows
    // unchanged and nothing goes out.
    QTest::newRow("@@hi connected") << int(Human) << int(Network) << true << "@@hi"
                                    << "<Player 1> hi" << QStringList{"send hi"};
    QTest::newRow("@@hi not connected") << int(Human) << int(Network) << false << "@@hi"
                                        << "<Player 1> @@hi" << none;
    // With seat 1 on the network the own name is the second seat's; with no network seat the
    // brackets stay empty, yet the line still goes out.
    QTest::newRow("seat 1 Network: own name is Name2")
        << int(Network) << int(Human) << true << "hello"
        << "<Computer 2> hello" << QStringList{"send hello"};
    QTest::newRow("<> hello: no Network seat, still sent")
        << int(Human) << int(Computer) << true << "hello"
        << "<> hello" << QStringList{"send hello"};
    QTest::newRow("empty line") << int(Human) << int(Network) << true << ""
                                << "<Player 1> " << none;
    QTest::newRow("a lone @ sends nothing") << int(Human) << int(Network) << true << "@"
                                            << "<Player 1> " << none;
    // A hundred each of a, b and c: the conversation shows all 300, the log gets left(255), the a
    // and b runs and 55 c's.
    const QString long300 = QString(100, u'a') + QString(100, u'b') + QString(100, u'c');
    QTest::newRow("300 characters: shown whole, sent cut")
        << int(Human) << int(Network) << true << long300 << "<Player 1> " + long300
        << QStringList{"send " + long300.left(255)};
}

void TestChat::ownLines()
{
    QFETCH(int, kind1);
    QFETCH(int, kind2);
    QFETCH(bool, connected);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(QStringList, sent);
    setSeats(kind1, kind2);
    // The link state must be in place before Return is pressed.
    peer_->open = connected;
    chat().show();
    auto* edit = control<QLineEdit>(chat(), "Edit1");
    edit->setText(input);
    QTest::keyClick(edit, Qt::Key_Return);  // Enter sends
    QCOMPARE(lines(), QStringList{shown});
    QCOMPARE(sound_->calls, sent);
    QCOMPARE(edit->text(), QString());
}

void TestChat::peerLines_data()
{
    QTest::addColumn<int>("kind1");
    QTest::addColumn<int>("kind2");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The name before a peer's line is Player 1 when seat 1 is the network seat, else Computer 2,
    // also when neither seat is on the network; markup shows as typed.
    QTest::newRow("seat 1 Network: Name1") << int(Network) << int(Human) << "hello"
                                           << "<Player 1> hello";
    QTest::newRow("seat 2 Network: Name2, /me") << int(Human) << int(Network) << "/me waves"
                                                << "Computer 2 waves";
    QTest::newRow("no Network seat: Name2") << int(Human) << int(Computer) << "hi"
                                            << "<Computer 2> hi";
    QTest::newRow("empty text") << int(Human) << int(Network) << ""
                                << "<Computer 2> ";
    QTest::newRow("markup stays text") << int(Human) << int(Network) << "<b>bold</b>"
                                       << "<Computer 2> <b>bold</b>";
}

void TestChat::peerLines()
{
    QFETCH(int, kind1);
    QFETCH(int, kind2);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    setSeats(kind1, kind2);
    // A notice first, so the check also shows that the peer's line goes after what is already
    // there.
    chat().appendLine(QStringLiteral(">> Connected"));
    chat().ShowPeerLines({text});
    QCOMPARE(lines(), (QStringList{QStringLiteral(">> Connected"), shown}));
    // Showing a peer's line neither plays nor sends anything.
    QVERIFY(sound_->calls.isEmpty());
}

void TestChat::floodKeepsTheNewestLines_data()
{
    QTest::addColumn<int>("batch");     // texts a call brings
    QTest::addColumn<bool>("ownTurn");  // each call in a turn of the event loop of its own
    QTest::addColumn<int>("count");     // texts in all
    // Counts past what the conversation keeps, one under it and one just over a full one, given
    // singly, in reads of 257 or in one call.
    QTest::newRow("one by one, a turn each") << 1 << true << 10'600;
    QTest::newRow("one by one, in one turn") << 1 << false << 10'600;
    QTest::newRow("in reads of 257, a turn each") << 257 << true << 25'000;
    QTest::newRow("in reads of 257, in one turn") << 257 << false << 25'000;
    QTest::newRow("all at once") << 25'000 << true << 25'000;
    QTest::newRow("fewer than the conversation keeps") << 9'800 << true << 9'800;
    QTest::newRow("a full conversation, then one more") << 10'000 << true << 10'001;
}

void TestChat::floodKeepsTheNewestLines()
{
    QFETCH(int, batch);
    QFETCH(bool, ownTurn);
    QFETCH(int, count);
    setSeats(Human, Network);
    // A notice in between, and texts that hold line breaks: each break starts a line of its own.
    QStringList expected{QStringLiteral(">> Connected")};
    // This notice is stored as given, while appendNotice at halfway puts ">>" straight before its
    // text.
    chat().appendLine(expected.constFirst());
    QStringList texts;
    // Shows the gathered texts in one call and empties the list; with ownTurn it then delivers the
    // chat's queued calls, as a separate turn of the loop would.
    const auto showTexts = [&] {
        chat().ShowPeerLines(texts);
        texts.clear();
        if (ownTurn)
            QCoreApplication::sendPostedEvents(&chat(), QEvent::MetaCall);
    };
    for (int i = 0; i < count; ++i) {
        // Every 97th text (0, 97, 194, ...) holds a break and so adds two expected lines; for
        // 10,600 texts that is 110 of them, giving 1 + 10,600 + 110 + 1 = 10,712 expected lines
        // with both notices.
        texts.append(i % 97 == 0 ? QStringLiteral("%1 a\nb").arg(i) : QString::number(i));
        expected += chatLine(QStringLiteral("Computer 2"), texts.constLast()).split(u'\n');
        // At count / 2 the texts gathered so far go out before the notice, so it lands where
        // expected has it. With batch 10,000 and count 10,001 this sends 5,001 texts at i = 5,000,
        // the batch size is never reached again, and the last 5,000 go out after the loop.
        if (i == count / 2) {
            showTexts();
            chat().appendNotice(QStringLiteral("halfway"));
            expected.append(QStringLiteral(">>halfway"));
        } else if (texts.size() == batch) {
            showTexts();
        }
    }
    if (!texts.isEmpty())
        showTexts();
    // Only the newest lines stay: kept is the smaller of the expected count and
    // MaxConversationLines, and the text must equal expected's tail; blockCount rules out stray
    // empty blocks. The explicit qsizetype gives std::min one argument type.
    const int kept = int(std::min<qsizetype>(expected.size(), ChatWindow::MaxConversationLines));
    QCOMPARE(lines(), expected.mid(expected.size() - kept));
    QCOMPARE(control<QPlainTextEdit>(chat(), "Memo1")->blockCount(), kept);
}

void TestChat::peerLineShowsHiddenWindow()
{
    // The spies count signals from here on.
    QSignalSpy shown(&chat(), &ChatWindow::shownByPeer);
    QSignalSpy closed(&chat(), &ChatWindow::closed);
    QVERIFY(!chat().isVisible());
    // A peer's line shows a hidden window and signals it once; a second line while it is shown
    // signals nothing more.
    chat().ShowPeerLines({QStringLiteral("hello")});
    QVERIFY(chat().isVisible());
    QCOMPARE(shown.count(), 1);
    chat().ShowPeerLines({QStringLiteral("again")});  // already shown: no second show
    QCOMPARE(shown.count(), 1);
    // Closing hides the window and signals closed once, but keeps the conversation.
    chat().close();
    QVERIFY(!chat().isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(lines().size(), 2);  // the lines stay
}

void TestChat::downArrowEmptiesInput()
{
    chat().show();
    auto* edit = control<QLineEdit>(chat(), "Edit1");
    edit->setText(QStringLiteral("half a thought"));
    // Down empties the input without showing or sending the text.
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QString());
    QVERIFY(lines().isEmpty());
    QVERIFY(sound_->calls.isEmpty());
}

void TestChat::layout_data()
{
    // asked is the size requested, client the size the window settles at; the other columns are
    // where the controls end up.
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("edit");
    QTest::addColumn<QRect>("memo");
    // Below the 73-high sound group the memo fills down to the 21-high edit and button, which sit
    // on the 20-high status bar: at 271 high, 271 - 20 - 21 = 230 and the memo is 230 - 73 = 157
    // high; the button takes the last 53 pixels, from 400 - 53 = 347 when larger.
    QTest::newRow("design size") << QSize(286, 271) << QSize(286, 271) << QRect(233, 230, 53, 21)
                                 << QRect(0, 230, 233, 21) << QRect(0, 73, 286, 157);
    // Narrower than 286 comes back to 286; a lower window keeps its height, and only the memo
    // loses the 71 pixels.
    QTest::newRow("narrowed: back to 286")
        << QSize(200, 271) << QSize(286, 271) << QRect(233, 230, 53, 21) << QRect(0, 230, 233, 21)
        << QRect(0, 73, 286, 157);
    QTest::newRow("lowered: only the text area shrinks")
        << QSize(286, 200) << QSize(286, 200) << QRect(233, 159, 53, 21) << QRect(0, 159, 233, 21)
        << QRect(0, 73, 286, 86);
    QTest::newRow("larger") << QSize(400, 320) << QSize(400, 320) << QRect(347, 279, 53, 21)
                            << QRect(0, 279, 347, 21) << QRect(0, 73, 400, 206);
}

void TestChat::layout()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, client);
    QFETCH(QRect, button);
    QFETCH(QRect, edit);
    QFETCH(QRect, memo);
    chat().show();
    // Resizing a shown window may settle through window system events, hence the QTRY checks.
    chat().resize(asked);
    QTRY_COMPARE(chat().size(), client);
    QTRY_COMPARE(control<QPushButton>(chat(), "Button1")->geometry(), button);
    QCOMPARE(control<QLineEdit>(chat(), "Edit1")->geometry(), edit);
    QCOMPARE(control<QPlainTextEdit>(chat(), "Memo1")->geometry(), memo);
    // The sound group and the status bar keep their sizes in every row.
    QCOMPARE(chat().soundGroup()->geometry(), QRect(0, 0, 285, 73));
    QCOMPARE(control<QWidget>(chat(), "StatusBar")->geometry(),
             QRect(0, client.height() - 20, client.width(), 20));
}

void TestChat::lowWindowKeepsEveryControlApart_data()
{
    QTest::addColumn<int>("height");
    // Heights below what the controls need, down to none.
    for (const int height : {0, 40, 100, 120, 150})
        QTest::addRow("%d high", height) << height;
}

void TestChat::lowWindowKeepsEveryControlApart()
{
    QFETCH(int, height);
    chat().show();
    // The window may refuse to go that low, so only a height of at least the asked one is
    // required.
    chat().resize(286, height);
    QTRY_VERIFY(chat().height() >= height);
    const QRect sounds = chat().soundGroup()->geometry();
    const QRect memo = control<QPlainTextEdit>(chat(), "Memo1")->geometry();
    const QRect edit = control<QLineEdit>(chat(), "Edit1")->geometry();
    const QRect button = control<QPushButton>(chat(), "Button1")->geometry();
    const QRect status = control<QWidget>(chat(), "StatusBar")->geometry();
    // Top to bottom, none over another, all inside the window.
    QCOMPARE(sounds, QRect(0, 0, 285, 73));
    QCOMPARE(memo.top(), sounds.bottom() + 1);
    QVERIFY(edit.top() > memo.bottom());
    QVERIFY(button.top() > memo.bottom());
    QVERIFY(status.top() > edit.bottom() && status.top() > button.bottom());
    QCOMPARE(status.bottom(), chat().height() - 1);
    // A line of the conversation still shows.
    const auto* text = control<QPlainTextEdit>(chat(), "Memo1");
    // The memo's visible area still takes at least one line of its font.
    QVERIFY(text->viewport()->height() >= text->fontMetrics().lineSpacing());
}

void TestChat::soundButtons()
{
    // Twenty buttons in two rows of ten: column (n - 1) % 10 gives x = 8 + 28 * column and the row
    // y 16 or 44, so button 13 is column 2, at (64, 44). Only 16 to 20 take Tab focus.
    SoundGroup* group = chat().soundGroup();
    QCOMPARE(group->title(), QStringLiteral("Sounds"));
    QCOMPARE(group->count(), 20);
    QStringList files;
    for (int n = 1; n <= 20; ++n) {
        SoundButton* button = soundButton(n);
        const int column = (n - 1) % 10;
        QCOMPARE(button->objectName(), QStringLiteral("SoundButton%1").arg(n));
        QCOMPARE(button->text(), QString::number(n));
        QCOMPARE(button->geometry(), QRect(8 + 28 * column, n <= 10 ? 16 : 44, 21, 21));
        QCOMPARE(bool(button->focusPolicy() & Qt::TabFocus), n > 15);
        QCOMPARE(button->soundPlayOption(), spPlayReturn);
        QCOMPARE(button->soundFile(), soundsFolder() + defaultSoundTable()[n - 1].file);
        QCOMPARE(button->toolTip(), defaultSoundTable()[n - 1].hint);
        QVERIFY(!button->toolTip().isEmpty());
        files.append(button->soundFile());
    }
    // Button 19's file is checked by name as well as through the table.
    QCOMPARE(soundButton(19)->soundFile(), soundsFolder() + QStringLiteral("wy01.wav"));
    // The output got every file, in button order, without the window ever being shown.
    QCOMPARE(sound_->preloaded, files);  // ready before anything is shown
}

void TestChat::soundButtonPlaysThenSends()
{
    const QString file = soundsFolder() + QStringLiteral("bx05.wav");
    soundButton(5)->click();  // not connected: plays, sends nothing
    QCOMPARE(sound_->calls, QStringList{"async " + file});
    sound_->calls.clear();
    peer_->open = true;
    soundButton(5)->click();
    // The shared log shows playing comes before sending.
    QCOMPARE(sound_->calls, (QStringList{"async " + file, sent(file)}));
}

// Without a mouse: Tab reaches the last five buttons, the arrow keys every one, Space presses.
void TestChat::everySoundButtonByKeyboard()
{
    chat().show();
    chat().activateWindow();
    // The window must be active for key clicks to move focus, hence the wait.
    QVERIFY(QTest::qWaitForWindowActive(&chat()));
    auto* input = control<QLineEdit>(chat(), "Edit1");
    input->setFocus();
    QTest::keyClick(input, Qt::Key_Tab);  // Send
    // The second Tab passes buttons 1 to 15, which take no Tab focus, and lands on 16.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), soundButton(16));
    int at = 16;
    // Every button in turn: along the top row, down, back along the bottom row, and up again.
    for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 1}) {
        while (at != n) {
            // Up or Down when the target is in the other row, else Left or Right toward it; where
            // a key lands is read back from the focus rather than assumed, so the loop does not
            // depend on which top button Up from 16 reaches.
            const Qt::Key key = n <= 10 && at > 10   ? Qt::Key_Up
                                : n > 10 && at <= 10 ? Qt::Key_Down
                                : n < at             ? Qt::Key_Left
                                                     : Qt::Key_Right;
            QTest::keyClick(QApplication::focusWidget(), key);
            // Each key must move the focus, or the loop would never end.
            QVERIFY(QApplication::focusWidget() != soundButton(at));
            const auto* focus = qobject_cast<SoundButton*>(QApplication::focusWidget());
            // A focus outside the group gives a null cast, indexOf -1 and so at 0, which the check
            // below reports.
            at = int(chat().soundGroup()->buttons().indexOf(focus)) + 1;
            QVERIFY2(at > 0, "the focus left the sound buttons");
        }
        sound_->calls.clear();
        // Space presses the focused button, which plays its own file at once.
        QTest::keyClick(soundButton(n), Qt::Key_Space);
        QCOMPARE(sound_->calls, QStringList{"async " + soundButton(n)->soundFile()});
    }
    // At the ends the keys go no further.
    QTest::keyClick(soundButton(1), Qt::Key_Left);
    QTest::keyClick(soundButton(1), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), soundButton(1));
}

void TestChat::localSoundsOffStopsAndStillSends()
{
    peer_->open = true;
    auto* local = control<QCheckBox>(options(), "chkLocalSounds");
    // Unchecking local sounds switches every chat button to spEndSoundPlay: a press then logs a
    // stop instead of its file, and the line still goes to the open peer.
    local->click();
    QVERIFY(!local->isChecked());
    for (SoundButton* button : chat().soundGroup()->buttons())
        QCOMPARE(button->soundPlayOption(), spEndSoundPlay);
    soundButton(12)->click();
    const QString file = soundsFolder() + QStringLiteral("du02.wav");
    QCOMPARE(sound_->calls, (QStringList{"stop", sent(file)}));

    sound_->calls.clear();
    control<SoundButton>(options(), "SndTest")->click();  // the test button still plays
    // It logs "wait" rather than "async", for bx01.wav, the file of the button the Sound page
    // starts on.
    QCOMPARE(sound_->calls, QStringList{"wait " + soundsFolder() + "bx01.wav"});

    sound_->calls.clear();
    // Checking it again brings back the async play before the send.
    local->click();
    soundButton(12)->click();
    QCOMPARE(sound_->calls, (QStringList{"async " + file, sent(file)}));
}

void TestChat::peerSoundPlaysBareName_data()
{
    // path is what the peer names, played the bare name expected to play, ownCopy whether a file
    // of that name is put in the person's own folder first.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("played");  // empty: nothing
    QTest::addColumn<bool>("ownCopy");    // the person's own sounds folder holds it
    QTest::newRow("bare name") << "bx01.wav"
                               << "bx01.wav" << false;
    QTest::newRow("bare name of the person's own sound") << "bx01.wav"
                                                         << "bx01.wav" << true;
    QTest::newRow("sender's path, the person's own sound") << "C:\\x\\mine.wav"
                                                           << "mine.wav" << true;
    QTest::newRow("sender's full path") << "C:\\Games\\Blotix\\sounds\\bx02.wav"
                                        << "bx02.wav" << false;
    QTest::newRow("..\\..\\x.wav") << "..\\..\\x.wav"
                                   << "x.wav" << false;
    QTest::newRow("../x.wav") << "../x.wav"
                              << "x.wav" << false;
    QTest::newRow("C:x.wav") << "C:x.wav"
                             << "x.wav" << false;
    QTest::newRow("absolute Unix path") << "/etc/passwd"
                                        << "passwd" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("parent alone") << "sounds/.."
                                  << "" << false;
    QTest::newRow("dot alone") << "."
                               << "" << false;
    QTest::newRow("folder alone") << "sounds\\"
                                  << "" << false;
}

void TestChat::peerSoundPlaysBareName()
{
    QFETCH(QString, path);
    QFETCH(QString, played);
    QFETCH(bool, ownCopy);
    const QString ownFolder = parts_->places.userSoundsFolder();
    // A file in the person's own folder wins over the program's, so the expected folder follows
    // ownCopy.
    if (ownCopy) {
        QDir().mkpath(ownFolder);
        QVERIFY(writeAll(ownFolder + played, "RIFF"));
    }
    chat().PlayPeerSound(path);
    // Removed before the checks, so a failing compare, which returns at once, leaves nothing
    // behind for the next row.
    QDir(ownFolder).removeRecursively();
    const QString folder = ownCopy ? ownFolder : soundsFolder();
    QCOMPARE(sound_->calls,
             played.isEmpty() ? QStringList() : QStringList{"async " + folder + played});
}

void TestChat::networkSoundsOffIgnoresPeer()
{
    // Turning network sounds off drops the peer's sound without a play.
    control<QCheckBox>(options(), "chkNetSounds")->click();
    chat().PlayPeerSound(QStringLiteral("bx01.wav"));
    QVERIFY(sound_->calls.isEmpty());
    peer_->open = true;
    soundButton(1)->click();  // sending and playing here go on
    const QString file = soundsFolder() + QStringLiteral("bx01.wav");
    QCOMPARE(sound_->calls, (QStringList{"async " + file, sent(file)}));
}

void TestChat::soundPageEditsButtons()
{
    // sndNr picks the button the page edits; moving it reloads the file field, hint field and test
    // button from that button.
    auto* number = control<UpDown>(options(), "sndNr");
    auto* fileField = control<QLineEdit>(options(), "EditFilename");
    auto* hintField = control<QLineEdit>(options(), "EditHint");
    auto* test = control<SoundButton>(options(), "SndTest");
    QCOMPARE(test->soundPlayOption(), spPlayNoReturn);
    QCOMPARE(fileField->text(), QStringLiteral("bx01.wav"));
    number->setPosition(19);
    QCOMPARE(fileField->text(), QStringLiteral("wy01.wav"));
    QCOMPARE(hintField->text(), defaultSoundTable()[18].hint);
    QCOMPARE(test->soundFile(), soundsFolder() + QStringLiteral("wy01.wav"));
    QCOMPARE(test->toolTip(), defaultSoundTable()[18].hint);

    // A typed hint stays on the page until btnSoundsOK applies it to the chat button and the test
    // button, still without writing the INI file.
    hintField->setText(QStringLiteral("Whee"));
    QCOMPARE(soundButton(19)->toolTip(), defaultSoundTable()[18].hint);  // not before O&k
    control<QPushButton>(options(), "btnSoundsOK")->click();
    QCOMPARE(soundButton(19)->toolTip(), QStringLiteral("Whee"));
    QCOMPARE(test->toolTip(), QStringLiteral("Whee"));
    QVERIFY(!QFileInfo::exists(iniFile()));  // nothing written
    // Going away and back shows the applied hint, not the table's.
    number->setPosition(1);
    number->setPosition(19);
    QCOMPARE(hintField->text(), QStringLiteral("Whee"));
}

QString TestChat::fileElsewhere(const QByteArray& content)
{
    // Under the test's folder, away from both sounds folders; an empty name comes back when the
    // write fails.
    const QString elsewhere = dir_->path() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    const QString file = elsewhere + QStringLiteral("/mine.wav");
    return writeAll(file, content) ? file : QString();
}

void TestChat::browse(const QString& file)
{
    // The chooser is modal, so its answer is set up before the click that opens it; the callback
    // checks the filter, types the path and accepts.
    onNextModal([file](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        QVERIFY(chooser);
        QCOMPARE(chooser->nameFilters(), QStringList{QStringLiteral("Wave Files (*.wav)")});
        // Typed as a person would: selectFile() leaves the name field alone while it has focus.
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(file);
        QCOMPARE(chooser->selectedFiles(), QStringList{file});
        static_cast<QDialog*>(chooser)->accept();
    });
    control<QPushButton>(options(), "btnBrowse")->click();
}

void TestChat::browseChoosesAFileAnywhere()
{
    const QString chosen = fileElsewhere("RIFF");
    control<UpDown>(options(), "sndNr")->setPosition(4);
    browse(chosen);
    // The page shows the bare name while the test button plays the chosen file where it lies.
    QCOMPARE(control<QLineEdit>(options(), "EditFilename")->text(), QStringLiteral("mine.wav"));
    auto* test = control<SoundButton>(options(), "SndTest");
    QCOMPARE(test->soundFile(), chosen);  // the test plays it where it lies
    test->click();
    QCOMPARE(sound_->calls, QStringList{"wait " + chosen});

    // Rejected, the chooser changes nothing.
    onNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    control<QPushButton>(options(), "btnBrowse")->click();  // cancelled: nothing changes
    QCOMPARE(test->soundFile(), chosen);

    // O&k copies it into the person's own sounds folder, where its bare name finds it.
    control<QPushButton>(options(), "btnSoundsOK")->click();
    const QString copy = parts_->places.userSoundsFolder() + QStringLiteral("mine.wav");
    QCOMPARE(soundButton(4)->soundFile(), copy);
    QCOMPARE(readAll(copy), QByteArray("RIFF"));
    QCOMPARE(test->soundFile(), copy);
    QCOMPARE(control<QLineEdit>(options(), "EditFilename")->toolTip(), copy);
    control<QPushButton>(options(), "btnSave")->click();
    // The INI file names the button's sound by bare name, in CRLF lines.
    QVERIFY(readAll(iniFile()).contains("\r\nButton4=mine.wav\r\n"));
    // A new window finds the copy again from that name.
    start();
    QCOMPARE(soundButton(4)->soundFile(), copy);
    // Removed at the end so later tests start without the copy.
    QDir(parts_->places.userSoundsFolder()).removeRecursively();
}

void TestChat::browseReportsAFileThatCannotBeCopied()
{
    // A file where the person's sounds folder would be: nothing can be copied into it.
    const QString blocked = QDir::cleanPath(parts_->places.userSoundsFolder());
    QDir().mkpath(QFileInfo(blocked).absolutePath());
    QVERIFY(writeAll(blocked, "not a folder"));
    const QString chosen = fileElsewhere("RIFF");
    control<UpDown>(options(), "sndNr")->setPosition(4);
    browse(chosen);
    QString message;
    // Set up before the click, since the box is modal.
    acceptNextBox(message);
    control<QPushButton>(options(), "btnSoundsOK")->click();
    // Removed before the checks, so a failure leaves no file blocking later tests.
    QFile::remove(blocked);
    QCOMPARE(message, QStringLiteral("Unable to copy %1 into %2. The button keeps its sound.")
                          .arg(chosen, blocked));
    // Button 4 is index 3 of the table: the chat button, the page and the test button all keep its
    // default.
    const QString before = soundsFolder() + defaultSoundTable()[3].file;
    QCOMPARE(soundButton(4)->soundFile(), before);
    QCOMPARE(control<QLineEdit>(options(), "EditFilename")->text(), defaultSoundTable()[3].file);
    QCOMPARE(control<SoundButton>(options(), "SndTest")->soundFile(), before);
}

void TestChat::saveAllAndDefault()
{
    auto* number = control<UpDown>(options(), "sndNr");
    auto* hintField = control<QLineEdit>(options(), "EditHint");
    number->setPosition(2);
    hintField->setText(QStringLiteral("Saved"));
    control<QPushButton>(options(), "btnSoundsOK")->click();
    control<QPushButton>(options(), "btnSave")->click();
    const QByteArray saved = readAll(iniFile());
    // Save writes the table under [Sounds] in CRLF lines, Button1 and Hint1 first.
    QVERIFY(saved.startsWith("[Sounds]\r\nButton1=bx01.wav\r\nHint1="));
    QVERIFY(saved.contains("\r\nHint2=Saved\r\n"));

    hintField->setText(QStringLiteral("Not saved"));
    control<QPushButton>(options(), "btnSoundsOK")->click();
    // Button3 of the options dialog is Default: it reloads from the INI file, so the applied but
    // unsaved "Not saved" gives way to "Saved".
    control<QPushButton>(options(), "Button3")->click();  // Default reloads the table
    QCOMPARE(soundButton(2)->toolTip(), QStringLiteral("Saved"));
    QCOMPARE(hintField->text(), QStringLiteral("Saved"));

    QByteArray edited = saved;
    // With Hint2 gone from the file, Default falls back to the built-in table.
    edited.replace("Hint2=Saved\r\n", "");
    QVERIFY(writeAll(iniFile(), edited));
    control<QPushButton>(options(), "Button3")->click();
    QCOMPARE(soundButton(2)->toolTip(), defaultSoundTable()[1].hint);

    start();  // the next start reads the file too
    QVERIFY(writeAll(iniFile(), "[sounds]\nbutton6=..\\other\\zap.wav\n"));
    start();
    QCOMPARE(soundButton(6)->soundFile(), soundsFolder() + QStringLiteral("..\\other\\zap.wav"));
}

void TestChat::saveAllReportsAReadOnlyFile()
{
    const QByteArray before = "; mine\r\n[Sounds]\r\nHint1=Kept\r\n";
    QVERIFY(writeAll(iniFile(), before));
    // Owner read only: Save must report the failure and leave the file, comment included, byte for
    // byte.
    QVERIFY(QFile::setPermissions(iniFile(), QFileDevice::ReadOwner));
    QString message;
    acceptNextBox(message);
    control<QPushButton>(options(), "btnSave")->click();
    QCOMPARE(message, QStringLiteral("Unable to write to ") + iniFile());
    QCOMPARE(readAll(iniFile()), before);
}

void TestChat::saveAllUsesUserCopyWhereProgramFolderIsLocked()
{
    QString folder = dir_->path() + QStringLiteral("/locked");
    QDir().mkpath(folder);
    // A folder the program may not write into; where the process can write there anyway, as root
    // can, the test switches to /proc.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (SoundPlaces::isFolderWritable(folder))
        folder = QStringLiteral("/proc");  // a process that may write anywhere: root
    start(folder);
    const QString userCopy = parts_->places.userIniFile();
    control<QLineEdit>(options(), "EditHint")->setText(QStringLiteral("Per user"));
    control<QPushButton>(options(), "btnSoundsOK")->click();
    // Save goes to the per-user INI file instead of the locked folder's.
    control<QPushButton>(options(), "btnSave")->click();
    QVERIFY(readAll(userCopy).contains("\r\nHint1=Per user\r\n"));
    // A new start in the same folder reads the per-user copy back.
    start(folder);
    QCOMPARE(soundButton(1)->toolTip(), QStringLiteral("Per user"));
    QFile::remove(userCopy);
}

// Builds the application object and runs every private slot; the .moc include after it is needed
// because TestChat declares Q_OBJECT in this .cpp file.
QTEST_MAIN(TestChat)
#include "tst_chat.moc"
