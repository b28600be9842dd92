#include "SessionFuzz.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "MoveChecker.h"
#include "SoundFolderGuard.h"
#include "engine/Engine.h"
#include "engine/Move.h"
#include "net/NetworkLink.h"
#include "net/WireText.h"
#include "options/OptionsDialog.h"
#include "settings/GameSettings.h"
#include "ui/BoardGrid.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::fuzz::check;
using blotix::fuzz::MoveChecker;
using blotix::fuzz::SoundFolderGuard;

namespace {

// The most the peer writes in one session: enough to fill the copy's read buffer several
// times over, little enough to keep a session short.
constexpr qint64 MaxPeerBytes = 512 * 1024;
// Ticks without a window and without a connection after which the copy counts as at rest.
constexpr int RestTicks = 10;
// How long the copy may take to handle the peer's last words under the windows still open, to
// come to rest once the peer left, and then to answer a new peer.
constexpr qint64 HearLimitMs = 5000;
constexpr qint64 RestLimitMs = 5000;
constexpr qint64 AnswerLimitMs = 5000;

// Whether each operation, window and phase is told on stderr: BLOTIX_SESSION_TRACE=1, for
// reading what a finding did.
bool tracing()
{
    static const bool on = qEnvironmentVariableIntValue("BLOTIX_SESSION_TRACE") != 0;
    return on;
}

template <typename... Args>
void trace(const char* format, Args... args)
{
    if (tracing()) {
        std::fprintf(stderr, format, args...);
        std::fputc('\n', stderr);
    }
}

// The script's bytes, read in order; zeros past the end.
class ScriptReader {
public:
    ScriptReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return pos_ >= size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    QByteArray take(std::size_t count)
    {
        count = std::min(count, size_ - pos_);
        QByteArray bytes(reinterpret_cast<const char*>(data_ + pos_), qsizetype(count));
        pos_ += count;
        return bytes;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The modal windows of the process in the order they opened.
class ModalWindows final : public QObject {
public:
    ModalWindows() { qApp->installEventFilter(this); }
    ~ModalWindows() override { qApp->removeEventFilter(this); }

    // The modal windows open now, the oldest first.
    QList<QDialog*> open()
    {
        QList<QDialog*> windows;
        windows_.removeIf([](const QPointer<QDialog>& w) { return !w || !w->isVisible(); });
        for (const QPointer<QDialog>& window : windows_)
            windows << window.data();
        return windows;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isModal() && !windows_.contains(dialog)) {
                windows_.append(dialog);
                if (tracing()) {
                    const auto* box = qobject_cast<QMessageBox*>(dialog);
                    trace("  window opens: %s",
                          qPrintable(box ? box->text() : dialog->windowTitle()));
                }
            }
        }
        return false;
    }

private:
    QList<QPointer<QDialog>> windows_;
};

// A port on the loopback interface that nobody listens on just now: the Networking page takes
// ports from 1 up.
QString freePort()
{
    QTcpServer probe;
    check(probe.listen(QHostAddress::LocalHost, 0), "no free port");
    return QString::number(probe.serverPort());
}

// A copy that never ends, so that the copy of a session that ends (a server of another
// version) is never the last running one, whose end would tell the event loops to end.
void keepABystander()
{
    static Program* const bystander = [] {
        ProgramSetup setup;
        setup.soundOutput = std::make_unique<SoundFolderGuard>();
        return new Program(std::move(setup));
    }();
    (void)bystander;
}

class Session final : public QObject {
public:
    Session(const std::uint8_t* data, std::size_t size);
    ~Session() override;

    // Runs the script and the checks at its end; returns when the copy has answered.
    void run();

private:
    enum class Phase { Script, Hearing, Resting, Answering, Done };

    void tick();
    void step();
    void startHearing();
    void hear();
    void startResting();
    void rest();
    void startAnswering();
    void answer();
    void finish();

    void peerWrite(const QByteArray& bytes);
    void flushPeer();
    void peerLeave(bool abort);
    void peerReturn();
    void takeConnections();

    // Whether the person can reach the main window's menu and board: no modal window open.
    bool mainWindowFree() { return windows_.open().isEmpty() && !program_->hasEnded(); }
    // Whether the person can reach the Networking page's button.
    bool buttonReachable();
    // Runs what the person does from the event loop, not inside this timer's tick, so that a
    // window it opens runs its own event loop under which the ticks go on.
    void person(std::function<void()> action);
    void triggerMenu(const char* name);
    void pressButton();
    void dragMove(std::uint8_t choice);
    // Closes every open modal window, the newest first, with OK; how many were open.
    int closeAllWindows();
    bool copyConnected();

    template <typename Widget>
    Widget* control(const char* name) const
    {
        auto* widget = program_->options().findChild<Widget*>(QLatin1String(name));
        check(widget != nullptr, "a control of the options dialog is missing");
        return widget;
    }

    ScriptReader script_;
    Side copySide_;
    SoundFolderGuard* sound_ = nullptr;
    std::unique_ptr<Program> program_;
    std::unique_ptr<MoveChecker> checker_;
    Board boardBefore_;  // the board before any game
    ModalWindows windows_;
    QTcpServer listener_;        // the peer's server when the copy is the client
    QPointer<QTcpSocket> peer_;  // the peer's end of the connection; none after it left
    QByteArray pendingOut_;      // written before the connection was made
    qint64 written_ = 0;
    int restTicks_ = 0;
    int quietTicks_ = 0;
    Phase phase_ = Phase::Script;
    qint64 handledSeen_ = -1;    // what the copy had handled at the last tick
    qint64 handledWanted_ = -1;  // what it must reach once the peer's last words are handled
    QElapsedTimer phaseClock_;
    QPointer<QTcpSocket> probe_;  // the new peer at the end
    QByteArray heard_;
    qint64 handledBefore_ = -1;
    QTimer timer_;
    QEventLoop loop_;
};

Session::Session(const std::uint8_t* data, std::size_t size)
    : script_(data + sessioninput::HeaderSize, size - sessioninput::HeaderSize),
      copySide_((data[0] & 1) ? Side::Server : Side::Client)
{
    const int peerSeat = (data[0] & 2) ? 1 : 2;
    const int ownKind = (data[0] & 4) ? Computer : Human;
    ProgramSetup setup;
    auto sound = std::make_unique<SoundFolderGuard>();
    sound_ = sound.get();
    setup.soundOutput = std::move(sound);
    program_ = std::make_unique<Program>(std::move(setup));
    sound_->soundsFolders = {program_->soundPlaces().userSoundsFolder(),
                             program_->soundPlaces().soundsFolder()};
    checker_ = std::make_unique<MoveChecker>(program_->state());
    program_->engine().setTrace(checker_.get());
    boardBefore_ = program_->state().Board;

    GameSettings& settings = program_->settings();
    settings.setSeatKind(peerSeat, Network);
    settings.setSeatKind(3 - peerSeat, PlayerKind(ownKind));
    settings.setBoardSize(MinBoardSize + data[1] % 10);
    settings.setBeginner((data[0] & 8) ? 2 : 1);

    connect(&listener_, &QTcpServer::newConnection, this, &Session::takeConnections);
    if (copySide_ == Side::Server) {
        control<QRadioButton>("Server")->click();
        control<QLineEdit>("EditPort")->setText(freePort());
        control<QPushButton>("btnConnect")->click();
        check(program_->network().listeningPort() != 0, "the copy does not listen");
        peerReturn();
    } else {
        check(listener_.listen(QHostAddress::LocalHost, 0), "the peer does not listen");
        control<QRadioButton>("Client")->click();
        control<QLineEdit>("EditHost")->setText(QStringLiteral("127.0.0.1"));
        auto* port = control<QLineEdit>("EditPort");
        port->setMaxLength(5);
        port->setText(QString::number(listener_.serverPort()));
        control<QPushButton>("btnConnect")->click();
    }
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &Session::tick);
}

Session::~Session()
{
    program_->engine().setTrace(nullptr);
}

void Session::run()
{
    timer_.start();
    loop_.exec();
    check(windows_.open().isEmpty() && !QApplication::activeModalWidget(),
          "a modal window is still open at the end");
    const Board& board = program_->state().Board;
    if (checker_->games() > 0) {
        check(checker_->matches(board), "the board differs from the moves made on it");
    } else {
        for (int c = 1; c <= Board::Capacity; ++c)
            for (int r = 1; r <= Board::Capacity; ++r)
                check(board(c, r) == boardBefore_(c, r), "the board changed without a game");
    }
}

void Session::tick()
{
    flushPeer();
    switch (phase_) {
    case Phase::Script:
        if (restTicks_ > 0)
            --restTicks_;
        else if (script_.atEnd())
            startHearing();
        else
            step();
        return;
    case Phase::Hearing:
        hear();
        return;
    case Phase::Resting:
        rest();
        return;
    case Phase::Answering:
        answer();
        return;
    case Phase::Done:
        return;
    }
}

void Session::step()
{
    namespace op = sessioninput;
    switch (script_.next() % op::OpCount) {
    case op::Write: {
        const QByteArray bytes = script_.take(std::size_t(script_.next()) + 1);
        trace("write %s", bytes.left(60).toPercentEncoding(" @,").constData());
        peerWrite(bytes);
        break;
    }
    case op::Flood: {
        const std::size_t length = script_.next() % 32 + 1;
        const int total = 256 * (script_.next() + 1);
        const QByteArray pattern = script_.take(length);
        if (pattern.isEmpty())
            break;
        QByteArray flood;
        flood.reserve(total);
        while (flood.size() < total)
            flood += pattern;
        flood.truncate(total);
        trace("flood %d bytes of %s", total, pattern.toPercentEncoding(" @,").constData());
        peerWrite(flood);
        break;
    }
    case op::Wait:
        restTicks_ = script_.next() % 16 + 1;
        break;
    case op::Leave: {
        const bool abort = script_.next() & 1;
        trace("the peer leaves%s", abort ? ", aborting" : "");
        peerLeave(abort);
        break;
    }
    case op::Return:
        trace("the peer returns");
        peerReturn();
        break;
    case op::Close: {
        const std::uint8_t choice = script_.next();
        const QList<QDialog*> open = windows_.open();
        if (open.isEmpty())
            break;
        QDialog* window = open.at((choice / 2) % open.size());
        trace("window %d of %d closes with %s", int((choice / 2) % open.size()) + 1,
              int(open.size()), (choice & 1) ? "OK" : "Cancel");
        if (choice & 1)
            window->accept();
        else
            window->reject();
        break;
    }
    case op::New:
        trace("Game > New");
        triggerMenu("New");
        break;
    case op::Options:
        trace("Game > Options");
        triggerMenu("Options");
        break;
    case op::Move:
        dragMove(script_.next());
        break;
    case op::Button:
        trace("the Networking page's button");
        if (buttonReachable())
            person([this] { pressButton(); });
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The peer

void Session::peerWrite(const QByteArray& bytes)
{
    if (!peer_ || written_ >= MaxPeerBytes)
        return;
    const QByteArray part = bytes.left(MaxPeerBytes - written_);
    written_ += part.size();
    pendingOut_ += part;
    flushPeer();
}

void Session::flushPeer()
{
    if (probe_)
        heard_ += probe_->readAll();
    if (!peer_)
        return;
    switch (peer_->state()) {
    case QAbstractSocket::ConnectedState:
        peer_->readAll();  // what the copy sends is not looked at
        if (!pendingOut_.isEmpty()) {
            peer_->write(pendingOut_);
            peer_->flush();
            pendingOut_.clear();
        }
        break;
    case QAbstractSocket::UnconnectedState:
    case QAbstractSocket::ClosingState:
        pendingOut_.clear();  // the connection is gone: nobody reads it
        break;
    default:
        break;  // still connecting
    }
}

void Session::peerLeave(bool abort)
{
    if (!peer_)
        return;
    QTcpSocket* socket = peer_;
    peer_ = nullptr;
    pendingOut_.clear();
    if (abort)
        socket->abort();
    else
        socket->disconnectFromHost();  // what was written still goes out first
}

void Session::peerReturn()
{
    // A peer that is the server waits for the copy to connect again.
    if (copySide_ == Side::Client)
        return;
    const quint16 port = program_->network().listeningPort();
    if (port == 0)
        return;
    if (peer_)
        peer_->abort();
    pendingOut_.clear();
    peer_ = new QTcpSocket(this);
    peer_->connectToHost(QHostAddress::LocalHost, port);
}

void Session::takeConnections()
{
    while (QTcpSocket* socket = listener_.nextPendingConnection()) {
        socket->setParent(this);
        if (phase_ == Phase::Script) {
            if (peer_)
                peer_->abort();
            pendingOut_.clear();
            peer_ = socket;
        } else if (phase_ == Phase::Answering && !probe_) {
            probe_ = socket;
        } else {
            socket->abort();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The person

bool Session::buttonReachable()
{
    if (program_->hasEnded())
        return false;
    const QList<QDialog*> open = windows_.open();
    return open.isEmpty() || QApplication::activeModalWidget() == &program_->options();
}

void Session::person(std::function<void()> action)
{
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void Session::triggerMenu(const char* name)
{
    if (!mainWindowFree())
        return;
    person([this, name] {
        if (!mainWindowFree())
            return;
        auto* action = program_->form1().findChild<QAction*>(QLatin1String(name));
        check(action != nullptr, "a menu command is missing");
        action->trigger();
    });
}

void Session::pressButton()
{
    if (buttonReachable())
        control<QPushButton>("btnConnect")->click();
}

void Session::dragMove(std::uint8_t choice)
{
    const GameState& state = program_->state();
    if (!mainWindowFree() || !state.GameRunning)
        return;
    const std::uint8_t player = state.CurrentPlayer;
    const int n = state.BoardSize;
    std::vector<blotix::Move> moves;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            if (state.Board(c, r) == player)
                for (int tc = std::max(1, c - 2); tc <= std::min(n, c + 2); ++tc)
                    for (int tr = std::max(1, r - 2); tr <= std::min(n, r + 2); ++tr)
                        if (state.Board(tc, tr) == 0)
                            moves.push_back({c, r, tc, tr});
    if (moves.empty())
        return;
    const blotix::Move move = moves[choice % moves.size()];
    trace("the person drags %d,%d to %d,%d", move.fromCol, move.fromRow, move.toCol, move.toRow);
    person([this, move] {
        if (!mainWindowFree())
            return;
        BoardGrid& grid = *program_->form1().grid();
        const auto mouse = [&grid](QEvent::Type type, QPoint pos, Qt::MouseButton button,
                                   Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(pos), grid.mapToGlobal(QPointF(pos)), button, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(&grid, &event);
        };
        const QPoint from = grid.cellRect(move.fromCol - 1, move.fromRow - 1).center();
        const QPoint to = grid.cellRect(move.toCol - 1, move.toRow - 1).center();
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    });
}

int Session::closeAllWindows()
{
    const QList<QDialog*> open = windows_.open();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        (*it)->accept();
    return int(open.size());
}

bool Session::copyConnected()
{
    // The server's kept client, or the client's connection to its server.
    return program_->network().isOpen();
}

// ---------------------------------------------------------------------------------------------
// The end: the peer leaves, every window closes, and a new peer must be answered

void Session::startHearing()
{
    trace("the script ends: the peer's last words, under the windows still open");
    phase_ = Phase::Hearing;
    phaseClock_.start();
}

void Session::hear()
{
    // Only a peer that the copy still listens to can be heard: not one that left or was turned
    // away, nor by a copy that ended or closed its connection.
    NetworkLink& net = program_->network();
    if (!peer_ || peer_->state() != QAbstractSocket::ConnectedState || !copyConnected() ||
        program_->hasEnded()) {
        startResting();
        return;
    }
    if (handledWanted_ < 0) {
        // Once what the peer sent before has been handled, it says one word more.
        if (peer_->bytesToWrite() > 0 || net.receivedBytes() != handledSeen_) {
            handledSeen_ = net.receivedBytes();
            quietTicks_ = 0;
            return;
        }
        if (++quietTicks_ < RestTicks)
            return;
        quietTicks_ = 0;
        handledWanted_ = handledSeen_ + 5;
        trace("the peer says \"probe\" under %d open window(s)", int(windows_.open().size()));
        peer_->write("probe");
        peer_->flush();
        return;
    }
    if (net.receivedBytes() >= handledWanted_)
        startResting();
    else
        check(phaseClock_.elapsed() < HearLimitMs,
              "the copy does not handle what its peer sends while its windows are open");
}

void Session::startResting()
{
    trace("the peer leaves, every window closes");
    phase_ = Phase::Resting;
    phaseClock_.start();
    quietTicks_ = 0;
    peerLeave(false);
}

void Session::rest()
{
    if (closeAllWindows() > 0 || copyConnected())
        quietTicks_ = 0;
    else
        ++quietTicks_;
    if (quietTicks_ >= RestTicks)
        startAnswering();
    else
        check(phaseClock_.elapsed() < RestLimitMs,
              "the copy does not come to rest after its peer left");
}

void Session::startAnswering()
{
    trace("at rest; a new peer comes");
    phase_ = Phase::Answering;
    phaseClock_.start();
    if (program_->hasEnded()) {
        check(!program_->network().isOpen(), "an ended copy keeps its connection");
        finish();
        return;
    }
    NetworkLink& net = program_->network();
    const bool idle = copySide_ == Side::Server ? !net.isServer() : !net.isClientConnected();
    if (idle) {
        // The port of the last server may still be held by its last connection.
        if (copySide_ == Side::Server)
            control<QLineEdit>("EditPort")->setText(freePort());
        person([this] { pressButton(); });
    }
}

void Session::answer()
{
    closeAllWindows();
    check(phaseClock_.elapsed() < AnswerLimitMs, "the copy does not answer a new peer");
    NetworkLink& net = program_->network();
    if (copySide_ == Side::Server) {
        if (!probe_ && net.listeningPort() != 0) {
            probe_ = new QTcpSocket(this);
            probe_->connectToHost(QHostAddress::LocalHost, net.listeningPort());
        }
        if (heard_.contains(toWire(versionMessage())))
            finish();
        return;
    }
    if (!probe_ || probe_->state() != QAbstractSocket::ConnectedState || !net.isClientConnected())
        return;
    if (handledBefore_ < 0) {
        handledBefore_ = net.receivedBytes();
        probe_->write("probe");
        probe_->flush();
    }
    if (net.receivedBytes() >= handledBefore_ + 5)
        finish();
}

void Session::finish()
{
    phase_ = Phase::Done;
    timer_.stop();
    loop_.quit();
}

}  // namespace

void fuzzSession(const std::uint8_t* data, std::size_t size)
{
    if (size < sessioninput::HeaderSize)
        return;
    keepABystander();
    Session session(data, size);
    session.run();
}
