// Times network play between two running copies in one process, offscreen, over loopback TCP:
// a person's move at one copy until the move is on the other copy's board, against the
// loopback's own round trip measured in the same run; and a flood of chat messages from one
// copy to the other until its last byte has been read and handled there.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QMouseEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "EventLoop.h"
#include "engine/Engine.h"
#include "engine/GameTrace.h"
#include "net/ClientSocket.h"
#include "net/NetworkLink.h"
#include "net/PeerConnection.h"
#include "net/ServerSocket.h"
#include "net/WireText.h"
#include "options/OptionsDialog.h"
#include "sound/SoundOutput.h"
#include "ui/BoardGrid.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::bench::waitUntil;

namespace {

constexpr int Moves = 1000;
constexpr int Pings = 1000;
constexpr int ChatMessages = 10000;
constexpr int BoardSize = 60;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_net: %s\n", what);
    std::exit(1);
}

struct Figures {
    double median = 0;
    double p99 = 0;
};

// Median and 99th percentile in microseconds.
Figures figuresOf(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::size_t(q * double(micros.size() - 1))]; };
    return {at(0.5), at(0.99)};
}

// Closes every modal window (the statistics window at a game's end) as soon as it shows.
class ModalAnswerer final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isModal()) {
            QPointer<QDialog> guard(dialog);
            QMetaObject::invokeMethod(
                dialog,
                [guard] {
                    if (guard && guard->isVisible())
                        guard->accept();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// The loopback's own round trip: a move-sized message to an echo through Qt's event loop, with
// TCP_NODELAY on both ends, as the copies' connection has it.
Figures loopbackRoundTrip()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        fail("the echo server does not listen");
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }, "no echo link");
    waitUntil([&] { return server.hasPendingConnections(); }, "no echo accept");
    QTcpSocket* echo = server.nextPendingConnection();
    for (QTcpSocket* socket : {&client, echo})
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QObject::connect(echo, &QTcpSocket::readyRead, echo, [echo] {
        echo->write(echo->readAll());
        echo->flush();
    });

    const QByteArray ping = toWire(moveMessage(60, 60, 58, 59));
    std::vector<double> micros;
    QElapsedTimer clock;
    for (int i = 0; i < Pings; ++i) {
        QByteArray back;
        clock.start();
        client.write(ping);
        client.flush();
        waitUntil(
            [&] {
                back += client.readAll();
                return back.size() >= ping.size();
            },
            "the echo does not answer");
        micros.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    return figuresOf(micros);
}

// Plays nothing: the benchmark times the network, not the sound card.
class Silence final : public SoundOutput {
public:
    void playAsync(const QString&, bool) override {}
    void playAndWait(const QString&) override {}
    void stop() override {}
    void preload(const QStringList&) override {}
};

ProgramSetup silentSetup()
{
    ProgramSetup setup;
    setup.soundOutput = std::make_unique<Silence>();
    return setup;
}

// Notes when a copy's engine puts a move on its board, and counts the games it starts.
class MoveClock final : public GameTrace {
public:
    QElapsedTimer clock;
    qint64 madeAt = -1;  // nanoseconds on clock, -1 until a move comes
    int games = 0;

    void gameStarted() override { ++games; }
    void moveMade(std::uint8_t, int, int, int, int) override { madeAt = clock.nsecsElapsed(); }
    void cellsFilled(std::uint8_t) override {}
};

// A server copy whose person plays seat 1 and a client copy whose person plays seat 2,
// connected over loopback, a 60 x 60 game started by the server.
class TwoCopies {
public:
    Program server{silentSetup()};
    Program client{silentSetup()};
    MoveClock atServer;
    MoveClock atClient;

    TwoCopies()
    {
        server.engine().setTrace(&atServer);
        client.engine().setTrace(&atClient);
        server.show();
        client.show();
        server.settings().setSeatKind(1, Human);
        server.settings().setSeatKind(2, Network);
        server.settings().setBoardSize(BoardSize);
        if (!server.network().listen(QStringLiteral("0")))
            fail("the server copy does not listen");
        const quint16 port = server.network().listeningPort();
        if (!client.network().openClient(QStringLiteral("127.0.0.1"), QString::number(port)))
            fail("the client copy does not connect");
        waitUntil([this] { return client.settings().seatKind(2) == Human; }, "no greeting");
        startGame();
    }

    ~TwoCopies()
    {
        server.engine().setTrace(nullptr);
        client.engine().setTrace(nullptr);
    }

    void startGame()
    {
        const int games = atClient.games;
        server.form1().NewClick();
        waitUntil([&] { return atClient.games > games; }, "no game at the client");
    }

    // The copy whose person is to move.
    Program& mover() { return server.state().CurrentPlayer == 1 ? server : client; }

    // A person's whole drag at copy; the release, which makes the move, is timed by the
    // caller's clock from the moment it is sent.
    static void drag(Program& copy, const Move& move, MoveClock& arrival)
    {
        auto* grid = copy.form1().findChild<BoardGrid*>();
        const QPoint from = grid->cellRect(move.fromCol - 1, move.fromRow - 1).center();
        const QPoint to = grid->cellRect(move.toCol - 1, move.toRow - 1).center();
        mouse(grid, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(grid, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        arrival.madeAt = -1;
        arrival.clock.start();
        mouse(grid, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

private:
    static void mouse(QWidget* grid, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(pos), grid->mapToGlobal(QPointF(pos)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    }
};

Figures moveToPeer(TwoCopies& copies, int& games)
{
    std::vector<double> micros;
    games = 1;
    while (int(micros.size()) < Moves) {
        if (!copies.server.state().GameRunning) {
            copies.startGame();
            ++games;
            continue;
        }
        Program& mover = copies.mover();
        Program& other = &mover == &copies.server ? copies.client : copies.server;
        MoveClock& arrival = &other == &copies.server ? copies.atServer : copies.atClient;
        const std::uint8_t player = mover.state().CurrentPlayer;
        const Move move = mover.engine().chooseComputerMove(player);
        TwoCopies::drag(mover, move, arrival);
        waitUntil([&] { return arrival.madeAt >= 0; }, "the move does not reach the peer");
        micros.push_back(double(arrival.madeAt) / 1000.0);
        waitUntil([&] { return other.state().CurrentPlayer == mover.state().CurrentPlayer; },
                  "the copies are out of step");
    }
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r)
            if (copies.server.state().Board(c, r) != copies.client.state().Board(c, r))
                fail("the two boards differ");
    return figuresOf(micros);
}

void chatFlood(TwoCopies& copies)
{
    const NetworkLink& received = copies.client.network();
    const qint64 before = received.receivedBytes();
    qint64 bytes = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < ChatMessages; ++i) {
        const QString line = QStringLiteral("chat line %1 of the flood").arg(i);
        bytes += toWire(copies.server.network().sendChatLine(line)).size();
    }
    const double sentMs = double(clock.nsecsElapsed()) / 1e6;
    waitUntil([&] { return received.receivedBytes() - before >= bytes; },
              "the flood does not arrive whole", 60000);
    const double arrivedMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("chat flood: %d messages, %lld bytes, all %lld bytes read and handled\n",
                ChatMessages, static_cast<long long>(bytes),
                static_cast<long long>(received.receivedBytes() - before));
    std::printf(
        "  sent in %.1f ms, last byte handled at the peer after %.1f ms (%.0f messages/s)\n",
        sentMs, arrivedMs, ChatMessages / (arrivedMs / 1000.0));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ModalAnswerer answerer;
    app.installEventFilter(&answerer);

    const Figures loopback = loopbackRoundTrip();
    TwoCopies copies;
    int games = 0;
    const Figures move = moveToPeer(copies, games);
    std::printf("a person's move until it is on the peer's board, %d moves, %d x %d, %d game(s):\n",
                Moves, BoardSize, BoardSize, games);
    std::printf("  median %.1f us, 99th percentile %.1f us\n", move.median, move.p99);
    std::printf("loopback round trip (echo of a move-sized message), %d pings:\n", Pings);
    std::printf("  median %.1f us, 99th percentile %.1f us\n", loopback.median, loopback.p99);
    std::printf("  move / round trip: median %.2f, 99th percentile %.2f\n",
                move.median / loopback.median, move.p99 / loopback.p99);
    chatFlood(copies);
    return 0;
}
