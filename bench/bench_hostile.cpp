// A running copy against a hostile peer on a raw loopback socket, offscreen, while the error
// box that the peer's bad number opened stays open:
// - 200 MB from the peer (BLOTIX_FLOOD_MB to change it), once of bytes without "@" and once of
//   chat lines of every length: the copy's resident memory before and after, the time until
//   the copy has handled the last byte, against the time the same bytes take through the
//   loopback to a plain reader, and the longest gap between two ticks of a 10 ms timer;
// - a peer that sends one byte a second for a minute (BLOTIX_TRICKLE_SECONDS to change it):
//   how long each byte waits until the copy has handled it, and the longest gap between two
//   ticks of a 10 ms timer meanwhile, against the same timer's longest gap while the copy
//   idles for a few seconds first.
// A timer drives each run from inside the box's own event loop, as a person's copy meets it.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "EventLoop.h"
#include "net/NetworkLink.h"
#include "settings/GameSettings.h"
#include "sound/SoundOutput.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::bench::waitUntil;

namespace {

// The flood, 200 MB unless BLOTIX_FLOOD_MB says otherwise.
qint64 FloodBytes = 200LL * 1000 * 1000;
constexpr qint64 ChunkBytes = 256 * 1024;
// The peer keeps at most this much waiting in its own socket, so that the peer's side of the
// process adds little to the resident memory measured.
constexpr qint64 PeerBacklog = 1024 * 1024;
constexpr int TimerMs = 10;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_hostile: %s\n", what);
    std::exit(1);
}

// The resident memory of this process in MB.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        fail("no /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    fail("no VmRSS");
}

class Silence final : public SoundOutput {
public:
    void playAsync(const QString&, bool) override {}
    void playAndWait(const QString&) override {}
    void stop() override {}
    void preload(const QStringList&) override {}
};

// A copy that listens with seat 1 Network and has started a game, and a raw client of it.
struct HostileGame {
    std::unique_ptr<Program> copy;
    QTcpSocket peer;

    HostileGame()
    {
        ProgramSetup setup;
        setup.soundOutput = std::make_unique<Silence>();
        copy = std::make_unique<Program>(std::move(setup));
        copy->show();
        copy->settings().setSeatKind(1, Network);
        copy->settings().setSeatKind(2, Human);
        copy->settings().setBoardSize(6);
        copy->settings().setBeginner(1);
        if (!copy->network().listen(QStringLiteral("0")))
            fail("the copy does not listen");
        peer.connectToHost(QHostAddress::LocalHost, copy->network().listeningPort());
        QByteArray greeting;
        waitUntil(
            [&] {
                greeting += peer.readAll();
                return greeting.contains("@V");
            },
            "no greeting");
        copy->form1().NewClick();
    }

    void write(const QByteArray& bytes)
    {
        peer.write(bytes);
        peer.flush();
    }
};

// Runs script every tick of a timer until it says it is done, from the event loop of whatever
// window is open; fails after timeoutMs.
void runScript(const std::function<bool()>& script, int intervalMs, const char* what,
               qint64 timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    QElapsedTimer clock;
    clock.start();
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (clock.elapsed() > timeoutMs)
            fail(what);
        if (script()) {
            timer.stop();
            loop.quit();
        }
    });
    timer.start();
    loop.exec();
}

// The error box the peer's bad number opens, once it is open.
QDialog* openBox()
{
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

// The time FloodBytes take from a raw peer to a plain reader through the loopback, each read
// of at most the copy's read buffer.
double loopbackMs(const QByteArray& block)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        fail("the reader does not listen");
    QTcpSocket writer;
    writer.connectToHost(QHostAddress::LocalHost, server.serverPort());
    waitUntil([&] { return server.hasPendingConnections(); }, "no reader");
    QTcpSocket* reader = server.nextPendingConnection();
    reader->setReadBufferSize(64 * 1024);
    qint64 read = 0;
    QObject::connect(reader, &QTcpSocket::readyRead, reader,
                     [&] { read += reader->readAll().size(); });
    qint64 written = 0;
    QElapsedTimer clock;
    clock.start();
    waitUntil(
        [&] {
            while (written < FloodBytes && writer.bytesToWrite() < PeerBacklog) {
                const qint64 part = std::min<qint64>(block.size(), FloodBytes - written);
                writer.write(block.constData(), part);
                written += part;
            }
            writer.flush();
            return read >= FloodBytes;
        },
        "the loopback does not carry the flood", 120000);
    return double(clock.nsecsElapsed()) / 1e6;
}

// The longest gap in ms between two ticks of a 10 ms timer while work runs.
class TickGaps {
public:
    TickGaps()
    {
        timer_.setInterval(TimerMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0)
                longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        clock_.start();
        timer_.start();
    }
    double longestMs() const { return double(longest_) / 1e6; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 longest_ = 0;
};

// FloodBytes of block, over and over, from a peer whose bad number holds the error box open.
void floodUnderTheBox(const char* name, const QByteArray& block)
{
    const double reference = loopbackMs(block);
    HostileGame game;
    enum class Step { OpenBox, Flood, Drain, Done } step = Step::OpenBox;
    double before = 0;
    double after = 0;
    double longestGap = 0;
    std::unique_ptr<TickGaps> gaps;
    qint64 written = 0;
    qint64 start = 0;
    QElapsedTimer clock;
    game.write("@Mx,1,1,1");
    bool boxOpenThroughout = true;
    runScript(
        [&] {
            QDialog* box = openBox();
            switch (step) {
            case Step::OpenBox:
                if (!box)
                    return false;
                // Everything before the flood has been handled.
                start = game.copy->network().receivedBytes();
                before = residentMb();
                gaps = std::make_unique<TickGaps>();
                clock.start();
                step = Step::Flood;
                return false;
            case Step::Flood:
                boxOpenThroughout = boxOpenThroughout && box;
                while (written < FloodBytes && game.peer.bytesToWrite() < PeerBacklog) {
                    const qint64 part = std::min<qint64>(block.size(), FloodBytes - written);
                    game.peer.write(block.constData(), part);
                    written += part;
                }
                game.peer.flush();
                if (written == FloodBytes)
                    step = Step::Drain;
                return false;
            case Step::Drain:
                boxOpenThroughout = boxOpenThroughout && box;
                if (game.copy->network().receivedBytes() - start < FloodBytes)
                    return false;
                after = residentMb();
                longestGap = gaps->longestMs();
                step = Step::Done;
                if (box)
                    box->accept();
                return true;
            case Step::Done:
                return true;
            }
            return true;
        },
        0, "the copy does not handle the flood", 1800000);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!boxOpenThroughout)
        fail("the error box closed during the flood");
    std::printf("%lld MB %s from a peer, the error box open throughout:\n",
                static_cast<long long>(FloodBytes / 1000000), name);
    std::printf("  resident memory before %.1f MB, after %.1f MB: grew by %.1f MB (goal: < 32)\n",
                before, after, after - before);
    std::printf(
        "  handled in %.0f ms (%.2f MB/s); the loopback alone to a plain reader %.0f ms: "
        "%.1f times that\n",
        ms, double(FloodBytes) / 1e3 / ms, reference, ms / reference);
    std::printf("  longest gap between ticks of a %d ms timer meanwhile: %.1f ms\n", TimerMs,
                longestGap);
}

// One byte a second from a peer whose bad number holds the error box open.
void trickleUnderTheBox(int seconds)
{
    HostileGame game;
    double idleGap = 0;
    {
        TickGaps idle;
        QElapsedTimer clock;
        clock.start();
        waitUntil([&] { return clock.elapsed() >= 3000; }, "");
        idleGap = idle.longestMs();
    }
    game.write("@Mx,1,1,1");
    const QByteArray text = "one byte a second from a peer that keeps the box open ";
    std::vector<double> waits;
    QElapsedTimer clock;
    qint64 sentAt = -1;
    qint64 handledBefore = 0;
    int sent = 0;
    std::unique_ptr<TickGaps> gaps;
    std::unique_ptr<TickGaps> gapsAfterFirst;  // the first byte opens the chat window
    bool boxOpenThroughout = true;
    runScript(
        [&] {
            QDialog* box = openBox();
            if (!gaps) {
                if (!box)
                    return false;
                gaps = std::make_unique<TickGaps>();
                clock.start();
            }
            boxOpenThroughout = boxOpenThroughout && box;
            NetworkLink& net = game.copy->network();
            if (sentAt >= 0 && net.receivedBytes() > handledBefore) {
                waits.push_back(double(clock.nsecsElapsed() - sentAt) / 1e6);
                sentAt = -1;
                if (waits.size() == 1)
                    gapsAfterFirst = std::make_unique<TickGaps>();
            }
            if (sentAt < 0 && sent < seconds && clock.elapsed() >= qint64(sent) * 1000) {
                handledBefore = net.receivedBytes();
                sentAt = clock.nsecsElapsed();
                game.write(text.mid(sent % text.size(), 1));
                ++sent;
            }
            if (sent == seconds && sentAt < 0) {
                if (box)
                    box->accept();
                return true;
            }
            return false;
        },
        1, "the copy does not handle the trickle", qint64(seconds + 30) * 1000);
    if (!boxOpenThroughout)
        fail("the error box closed during the trickle");
    std::sort(waits.begin(), waits.end());
    std::printf("one byte a second for %d s from a peer, the error box open throughout:\n",
                seconds);
    std::printf("  each byte handled after: median %.2f ms, longest %.2f ms\n",
                waits[waits.size() / 2], waits.back());
    std::printf(
        "  longest gap between ticks of a %d ms timer: %.2f ms; idle beforehand %.2f ms "
        "(%.2f times that)\n",
        TimerMs, gaps->longestMs(), idleGap, gaps->longestMs() / idleGap);
    std::printf(
        "  the same after the first byte, which opens the chat window: %.2f ms (%.2f "
        "times the idle gap)\n",
        gapsAfterFirst->longestMs(), gapsAfterFirst->longestMs() / idleGap);
}

QByteArray chatBlock()
{
    // Lines of every length, some longer than a message, a few that look like messages.
    QByteArray block;
    for (int i = 0; block.size() < 1024 * 1024; ++i) {
        block += "line " + QByteArray::number(i) + ' ' + QByteArray((i * 37) % 600, 'a' + i % 26);
        block += (i % 50 == 0) ? "@NBob@\n" : "\n";
    }
    return block;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
    QApplication app(argc, argv);
    // A copy outlives the others, so that no copy is the last to end.
    ProgramSetup setup;
    setup.soundOutput = std::make_unique<Silence>();
    Program bystander(std::move(setup));

    if (const int mb = qEnvironmentVariableIntValue("BLOTIX_FLOOD_MB"); mb > 0)
        FloodBytes = qint64(mb) * 1000 * 1000;
    floodUnderTheBox("of 'z' without \"@\"", QByteArray(1024 * 1024, 'z'));
    floodUnderTheBox("of chat lines of every length", chatBlock());
    const int seconds = qEnvironmentVariableIntValue("BLOTIX_TRICKLE_SECONDS");
    trickleUnderTheBox(seconds > 0 ? seconds : 60);
    return 0;
}
