// Chat lines and sounds between two running copies in one process, joined over the loopback
// interface by the real socket layer: what one copy sends shows and plays at the other, and
// the peer plays the file of the same name from its own sounds folder.

#include <QtTest>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>

#include <memory>

#include "../support/ModalWatcher.h"
#include "../support/RecordingSoundOutput.h"
#include "../support/RunningCopy.h"
#include "../support/TestFiles.h"
#include "chat/ChatWindow.h"
#include "net/ClientSocket.h"
#include "net/NetworkLink.h"
#include "net/ServerSocket.h"
#include "options/OptionsDialog.h"
#include "sound/SoundButton.h"
#include "sound/SoundGroup.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::test::freePort;
using blotix::test::ModalWatcher;

namespace {

// One running copy with a folder of its own and a sound output that notes what it plays.
struct Copy {
    QTemporaryDir folder;
    RecordingSoundOutput* sound = nullptr;
    std::unique_ptr<Program> program;

    // A copy whose program lies in programFolder, a folder inside its own.
    explicit Copy(const QString& programFolder = QString())
    {
        ProgramSetup setup;
        setup.programFile = folder.path() + programFolder + QStringLiteral("/blotix");
        auto output = std::make_unique<RecordingSoundOutput>();
        sound = output.get();
        setup.soundOutput = std::move(output);
        program = std::make_unique<Program>(std::move(setup));
        program->show();
    }

    template <typename Widget>
    Widget* control(const QWidget& parent, const char* name) const
    {
        auto* widget = parent.findChild<Widget*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    ChatWindow& chat() const { return program->chat(); }
    QString sounds() const { return program->soundPlaces().soundsFolder(); }
    // The conversation, once the peer's lines of this turn of the event loop have joined it.
    QStringList lines() const
    {
        QCoreApplication::sendPostedEvents(&chat(), QEvent::MetaCall);
        return control<QPlainTextEdit>(chat(), "Memo1")->toPlainText().split(u'\n');
    }
    void say(const QString& text)
    {
        control<QLineEdit>(chat(), "Edit1")->setText(text);
        control<QPushButton>(chat(), "Button1")->click();
    }
    void press(int n) { chat().soundGroup()->button(n)->click(); }

    // The Networking page as server, on a free port the system hands out.
    void listen()
    {
        OptionsDialog& options = program->options();
        control<QRadioButton>(options, "Server")->click();
        control<QLineEdit>(options, "EditPort")->setText(QString::number(freePort()));
        control<QPushButton>(options, "btnConnect")->click();
    }
    // The Networking page as client.
    void connectTo(quint16 port)
    {
        OptionsDialog& options = program->options();
        control<QRadioButton>(options, "Client")->click();
        control<QLineEdit>(options, "EditHost")->setText(QStringLiteral("127.0.0.1"));
        control<QLineEdit>(options, "EditPort")->setText(QString::number(port));
        control<QPushButton>(options, "btnConnect")->click();
    }
};

}  // namespace

class TestChatSounds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { home_ = std::make_unique<blotix::testing::PrivateHome>(); }
    void linesAndSoundsCrossBothWays();
    void peerFindsTheFileNameOfASound();

private:
    std::unique_ptr<blotix::testing::PrivateHome> home_;
};

void TestChatSounds::linesAndSoundsCrossBothWays()
{
    ModalWatcher boxes;
    Copy server;
    Copy client;
    server.listen();
    client.connectTo(server.program->network().listeningPort());
    QTRY_VERIFY(client.program->network().isClientConnected() &&
                server.program->network().isOpen());
    // The greeting makes the server's person the client's seat 1.
    QTRY_COMPARE(client.program->settings().seatKind(1), int(Network));
    auto* clientMenu = client.program->form1().findChild<QAction*>(QStringLiteral("Chatwindow1"));

    server.say(QStringLiteral("@@hello from the server"));
    QCOMPARE(server.lines().constLast(), QStringLiteral("<Player 1> hello from the server"));
    QTRY_COMPARE(client.lines().constLast(), QStringLiteral("<Player 1> hello from the server"));
    QVERIFY(client.chat().isVisible());
    QVERIFY(clientMenu->isChecked());

    client.say(QStringLiteral("/me waves"));
    // The client told the server its person's name when the greeting was over.
    QTRY_COMPARE(server.lines().constLast(), QStringLiteral("Player 1 waves"));

    // Each copy plays the file of that name from its own sounds folder.
    server.sound->calls.clear();
    client.sound->calls.clear();
    server.press(3);
    QCOMPARE(server.sound->calls, QStringList{"async " + server.sounds() + "bx03.wav"});
    QTRY_COMPARE(client.sound->calls, QStringList{"async " + client.sounds() + "bx03.wav"});
    QVERIFY(client.sounds() != server.sounds());

    client.press(20);
    QTRY_COMPARE(server.sound->calls.size(), 2);
    QCOMPARE(server.sound->calls.constLast(), "async " + server.sounds() + "bu05.wav");

    // Network sounds off at the client: the server's sounds go unheard there, the lines still come.
    client.control<QCheckBox>(client.program->options(), "chkNetSounds")->click();
    client.sound->calls.clear();
    const qint64 handled = client.program->network().receivedBytes();
    server.press(1);
    // The sound message has come, on its own.
    QTRY_VERIFY(client.program->network().receivedBytes() > handled);
    server.say(QStringLiteral("still there?"));
    QTRY_COMPARE(client.lines().constLast(), QStringLiteral("<Player 1> still there?"));
    QVERIFY(client.sound->calls.isEmpty());
    QVERIFY(boxes.seen().isEmpty());
}

// A peer of another make that follows the protocol takes the text after the last "\" or ":"
// of a sound message as the file name, whatever folders the path on the wire holds and however
// deep the sender lies.
void TestChatSounds::peerFindsTheFileNameOfASound()
{
    ModalWatcher boxes;
    QString deep;
    while (deep.size() < 300)
        deep += QStringLiteral("/a folder of the installation");
    Copy server(deep);
    server.listen();
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, server.program->network().listeningPort());
    QVERIFY(peer.waitForConnected(5000));
    QByteArray received;
    const auto readUntil = [&](const QByteArray& end) {
        for (int i = 0; i < 100 && !received.endsWith(end); ++i) {
            if (peer.bytesAvailable() == 0)
                QTest::qWait(20);
            received += peer.readAll();
        }
        return received.endsWith(end);
    };
    QVERIFY(readUntil(QByteArray("@V0.65b@") + FrameEnd));  // the greeting
    for (const int n : {3, 19}) {
        received.clear();
        server.press(n);
        const QString file = n == 3 ? QStringLiteral("bx03.wav") : QStringLiteral("wy01.wav");
        QVERIFY(readUntil(file.toLatin1()));
        QVERIFY2(received.startsWith("@S"), received.constData());
        QVERIFY(received.size() <= 255);
        const QByteArray path = received.mid(2);
        QVERIFY2(!path.contains('/'), path.constData());
        const qsizetype last = std::max(path.lastIndexOf('\\'), path.lastIndexOf(':'));
        QCOMPARE(QString::fromLatin1(path.mid(last + 1)), file);
    }
    QVERIFY(boxes.seen().isEmpty());
}

QTEST_MAIN(TestChatSounds)
#include "tst_chatsounds.moc"
