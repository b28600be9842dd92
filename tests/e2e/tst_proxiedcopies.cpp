// Two copies through a proxy that splits every message at every byte, joins messages into one
// write, or stalls and then delivers all at once: names, options, New, moves, chat and sounds
// arrive whole and in order, and the boards stay equal.

#include <QtTest>

#include <QSignalSpy>

#include "../support/LoopbackProxy.h"
#include "../support/ModalWatcher.h"
#include "../support/RunningCopy.h"
#include "sound/SoundButton.h"
#include "sound/SoundGroup.h"

using namespace blotix;
using namespace blotix::test;

Q_DECLARE_METATYPE(blotix::test::LoopbackProxy::Mode)

namespace {

// Whether the conversation holds line as a whole line of its own, count times.
bool holds(const QString& conversation, const QString& line, int count = 1)
{
    return conversation.split(u'\n').count(line) == count;
}

}  // namespace

class TestProxiedCopies : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::qWait(1); }

    void nothingIsLostMergedOrSplit_data()
    {
        QTest::addColumn<LoopbackProxy::Mode>("mode");
        QTest::newRow("every byte alone") << LoopbackProxy::Mode::ByteByByte;
        QTest::newRow("messages joined") << LoopbackProxy::Mode::Joined;
        QTest::newRow("stalled, then all at once") << LoopbackProxy::Mode::Stalled;
    }
    void nothingIsLostMergedOrSplit()
    {
        QFETCH(LoopbackProxy::Mode, mode);
        ModalWatcher windows;  // says yes to abandoning a game, closes statistics windows
        Copy server;
        server.setSeats(Human, Computer);
        server.setBoardSize(6);
        server.listen();
        LoopbackProxy proxy(server.port());
        Copy client;
        client.connectTo(proxy.port());
        // The greeting byte by byte; then the network misbehaves as this row says.
        QTRY_VERIFY(server.net.framed() && client.net.framed());
        QCOMPARE(client.settings.playerName(1), QString("Player 1"));
        proxy.setMode(mode);
        // A stalled network holds back what was sent until the test looks for it, then lets
        // everything through at once, again and again while the copies answer.
        const auto arrived = [&](const std::function<bool()>& condition) {
            QTest::qWait(50);
            return QTest::qWaitFor(
                [&] {
                    proxy.deliver();
                    return condition();
                },
                10000);
        };
        const auto inStep = [&] {
            return server.position() == client.position() &&
                   server.state.CurrentPlayer == client.state.CurrentPlayer &&
                   server.state.TurnCount == client.state.TurnCount;
        };

        // Names and options on OK.
        client.nameField(2)->setText("Cleo");
        client.optionsOk();
        server.setBoardSize(7);
        server.checkBeginner(2);
        server.optionsOk();
        QVERIFY(arrived([&] {
            return server.settings.playerName(2) == "Cleo" && client.settings.boardSize() == 7 &&
                   client.settings.beginner() == 2;
        }));

        // A game: each person's move, the client's chat line and sound right behind its move.
        QSignalSpy sounds(&server.net, &NetworkLink::soundArrived);
        server.form.NewClick();
        QVERIFY(arrived([&] { return client.state.GameRunning && inStep(); }));
        int hellos = 0;
        for (int turn = 0; turn < 8 && server.state.GameRunning; ++turn) {
            Copy& mover = server.state.CurrentPlayer == 1 ? server : client;
            mover.drag(mover.someMove(mover.state.CurrentPlayer));
            if (&mover == &client) {
                client.say("hello");
                client.program.chat().soundGroup()->button(3)->click();
                ++hellos;
            }
            QVERIFY(arrived(inStep));
        }
        QVERIFY(hellos > 0);
        QVERIFY(arrived([&] { return sounds.size() == hellos; }));
        for (const QList<QVariant>& sound : sounds)
            QVERIFY(sound.at(0).toString().endsWith(".wav"));

        // A flood of lines both ways, then "one more?" and New.
        for (int i = 0; i < 20; ++i) {
            client.say(QString("line %1 from Cleo").arg(i));
            server.say(QString("line %1 from the server").arg(i));
        }
        server.say("one more?");
        server.form.NewClick();
        QVERIFY(arrived(
            [&] { return client.state.GameRunning && client.state.TurnCount <= 2 && inStep(); }));
        QVERIFY(arrived([&] { return holds(client.conversation(), "<Player 1> one more?"); }));
        const QString atServer = server.conversation();
        const QString atClient = client.conversation();
        QVERIFY2(holds(atServer, "<Cleo> hello", hellos), qPrintable(atServer));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(holds(atServer, QString("<Cleo> line %1 from Cleo").arg(i)));
            QVERIFY(holds(atClient, QString("<Player 1> line %1 from the server").arg(i)));
        }
        for (const QString& box : windows.seen())
            QVERIFY2(!box.contains("not a valid integer value"), qPrintable(box));
    }
};

QTEST_MAIN(TestProxiedCopies)
#include "tst_proxiedcopies.moc"
