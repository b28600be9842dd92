#include "net/NetworkLink.h"

#include "engine/Engine.h"
#include "net/ClientSocket.h"
#include "net/MessageWriter.h"
#include "net/NetworkHost.h"
#include "net/PeerConnection.h"
#include "net/ServerSocket.h"
#include "settings/GameSettings.h"

namespace blotix {

namespace {

// Errors kept while the error box is open; later ones are dropped.
constexpr int MaxWaitingErrors = 8;
// How long the front of a message from a plain peer waits for its rest.
constexpr int HoldMs = 500;

// The status text of a kind, as the client or the server shows it; empty: none.
QString statusText(SocketStatus kind, Side side)
{
    switch (kind) {
    case SocketStatus::LookingUp:
        return NetworkLink::tr("Looking Up...");
    case SocketStatus::Connecting:
        return NetworkLink::tr("Connecting ...");
    case SocketStatus::Connected:
        return NetworkLink::tr("Connected.");
    case SocketStatus::Listening:
        return side == Side::Server ? NetworkLink::tr("Listening ...") : QString();
    case SocketStatus::Closed:
        return NetworkLink::tr("Connection Closed.");
    case SocketStatus::TimedOut:
        return NetworkLink::tr("Connection Timed Out.");
    case SocketStatus::Accepting:
        return side == Side::Server ? NetworkLink::tr("Accepting...") : QString();
    case SocketStatus::Sending:
    case SocketStatus::Receiving:
    case SocketStatus::Refusing:
        break;
    }
    return {};
}

}  // namespace

NetworkLink::NetworkLink(Engine& engine, GameSettings& settings, NetworkHost& host, QObject* parent)
    : QObject(parent),
      engine_(engine),
      settings_(settings),
      host_(host),
      ClientSocket_(new ClientSocket(this)),
      ServerSocket_(new ServerSocket(this)),
      writer_(new MessageWriter([this](const QByteArray& bytes) { writeToPeer(bytes); }, this))
{
    holdTimer_.setSingleShot(true);
    holdTimer_.setInterval(HoldMs);
    connect(&holdTimer_, &QTimer::timeout, this, &NetworkLink::takeHeldMessages);
    // Status events only write texts and enable controls: they are shown as they come. Every
    // other event may open a window, and waits in the queue until its socket's signal is over.
    connect(ClientSocket_, &ClientSocket::status, this,
            [this](SocketStatus kind) { guarded([&] { ClientSocketInfo(kind); }); });
    connect(ClientSocket_, &ClientSocket::connectFinished, this, [this](bool connected) {
        if (connected)
            connectionMade();
        post([this, connected] { ClientSocketConnect(connected); });
    });
    connect(ClientSocket_, &ClientSocket::disconnected, this, [this] {
        // Whatever the server sent before it left is handled before its leaving.
        ClientSocketRead();
        post([this] { ClientSocketDisconnect(); });
    });
    connect(ClientSocket_, &ClientSocket::timedOut, this,
            [this] { post([this] { ClientSocketTimeOut(); }); });
    connect(ClientSocket_, &ClientSocket::readyRead, this, &NetworkLink::ClientSocketRead);
    connect(ServerSocket_, &ServerSocket::status, this,
            [this](SocketStatus kind) { guarded([&] { ServerSocketInfo(kind); }); });
    connect(ServerSocket_, &ServerSocket::accepted, this, [this] {
        connectionMade();
        post([this] { ServerSocketAccept(); });
    });
    connect(ServerSocket_, &ServerSocket::disconnected, this, &NetworkLink::ServerSocketDisconnect);
    connect(ServerSocket_, &ServerSocket::readyRead, this, &NetworkLink::ServerSocketRead);
}

NetworkLink::~NetworkLink()
{
    shutDown();
}

template <typename Handler>
void NetworkLink::guarded(Handler&& handler)
{
    if (shutDown_)
        return;
    try {
        handler();
    } catch (const ConversionError& error) {
        reportError(error.text());
    } catch (const SocketError& error) {
        reportError(error.text());
    }
}

void NetworkLink::reportError(const QString& text)
{
    if (errorBoxDue_) {
        if (waitingErrors_.size() < MaxWaitingErrors)
            waitingErrors_ << text;
        return;
    }
    errorBoxDue_ = true;
    waitingErrors_ << text;
    // The box comes before the work that waits, which then goes on under it.
    queue_.push_front([this] { showErrors(); });
    scheduleDrain();
}

void NetworkLink::showErrors()
{
    while (!waitingErrors_.isEmpty() && !shutDown_) {
        const QString text = waitingErrors_.takeFirst();
        host_.showError(text);
    }
    waitingErrors_.clear();
    errorBoxDue_ = false;
}

void NetworkLink::post(std::function<void()> work)
{
    if (shutDown_)
        return;
    queue_.push_back(std::move(work));
    scheduleDrain();
}

void NetworkLink::scheduleDrain()
{
    if (drainScheduled_ || shutDown_)
        return;
    drainScheduled_ = true;
    QMetaObject::invokeMethod(this, &NetworkLink::drain, Qt::QueuedConnection);
}

void NetworkLink::drain()
{
    drainScheduled_ = false;
    while (!queue_.empty() && !shutDown_) {
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        // Should the work open a window, what is left goes on inside it.
        if (!queue_.empty())
            scheduleDrain();
        guarded(work);
    }
}

// ---------------------------------------------------------------------------------------------
// Sending

bool NetworkLink::isOpen() const
{
    return (IsServer && ServerSocket_->connectionCount() > 0) || ClientSocket_->isConnected();
}

bool NetworkLink::framed() const
{
    return writer_->framed() && (IsServer ? serverReader_ : clientReader_).framed();
}

bool NetworkLink::isClientConnected() const
{
    return ClientSocket_->isConnected();
}

bool NetworkLink::isServer() const
{
    return IsServer;
}

void NetworkLink::SendToPeer(const QString& text)
{
    if (isOpen())
        writer_->send(toWire(cutToMessage(text)));
}

void NetworkLink::writeToPeer(const QByteArray& bytes)
{
    guarded([&] {
        if (IsServer) {
            for (int i = 0; i < ServerSocket_->connectionCount(); ++i)
                if (PeerConnection* connection = ServerSocket_->connection(i))
                    connection->sendBytes(bytes);
        } else if (ClientSocket_->isConnected()) {
            if (PeerConnection* connection = ClientSocket_->connection())
                connection->sendBytes(bytes);
        }
    });
}

void NetworkLink::connectionMade()
{
    writer_->reset();
    clientReader_.reset();
    serverReader_.reset();
    holdTimer_.stop();
    settings_.setPeerName(std::nullopt);
    engine_.RestartRandomGenerator();
}

void NetworkLink::sendMove(const Move& move)
{
    SendToPeer(moveMessage(move.fromCol, move.fromRow, move.toCol, move.toRow));
}

QString NetworkLink::sendChatLine(const QString& line)
{
    const QString text = chatMessage(line);
    if (!text.isEmpty())
        SendToPeer(text);
    return text;
}

void NetworkLink::sendSound(const QString& file)
{
    SendToPeer(soundMessage(file));
}

void NetworkLink::sendName(const QString& name)
{
    SendToPeer(nameMessage(name));
}

void NetworkLink::sendSettings()
{
    SendToPeer(optionsMessage(settings_.seatKind(1), settings_.seatKind(2),
                              settings_.beginner() == 2, QString::number(settings_.boardSize())));
}

bool NetworkLink::sendNewGame()
{
    if (!isOpen())
        return false;
    // Alone: the client starts its game from the settings the server sent when they changed.
    SendToPeer(NewGameMessage);
    return true;
}

int NetworkLink::IndexOfConnection(const PeerConnection* connection) const
{
    return ServerSocket_->indexOf(connection);
}

void NetworkLink::ShowNetStatus(const QString& text)
{
    emit statusChanged(text);
}

// ---------------------------------------------------------------------------------------------
// The Networking page. Its buttons run these: a failure is shown at once, in the box the
// person's press opened.

bool NetworkLink::listen(const QString& port)
{
    try {
        ServerSocket_->setPort(port);
        ServerSocket_->listen();
    } catch (const SocketError& error) {
        ShowNetStatus(tr("Not listening."));
        if (error.code() == socketcodes::PermissionDenied)
            host_.showError(
                tr("Port %1 is kept for programs with special rights on this computer, so Blotix "
                   "cannot listen on it.\n\nChoose a port from 1024 to 65535, listen on it, "
                   "and tell it to the other player.")
                    .arg(port));
        else if (error.code() != 0)
            host_.showError(tr("Blotix cannot listen on port %1: %2.").arg(port, error.text()));
        else
            host_.showError(error.text());
        return false;
    }
    IsServer = true;
    setLocks({.linkActive = true, .rolesLocked = true});
    return true;
}

bool NetworkLink::closeServer()
{
    try {
        ServerSocket_->close();
    } catch (const SocketError& error) {
        host_.showError(error.text());
        return false;
    }
    IsServer = false;
    unlockAll();
    return true;
}

bool NetworkLink::openClient(const QString& host, const QString& port)
{
    try {
        ClientSocket_->setTimeOut(connectTimeOutMs_);
        ClientSocket_->setHost(host);
        ClientSocket_->setPort(port);
        ClientSocket_->open();
    } catch (const SocketError& error) {
        host_.showError(error.text());
        return false;
    }
    setLocks({.linkActive = true, .rolesLocked = true});
    return true;
}

bool NetworkLink::closeClient()
{
    try {
        ClientSocket_->close();
    } catch (const SocketError& error) {
        host_.showError(error.text());
        return false;
    }
    unlockAll();
    return true;
}

QString NetworkLink::localHostName() const
{
    return blotix::localHostName();
}

quint16 NetworkLink::listeningPort() const
{
    return ServerSocket_->isListening() ? ServerSocket_->listeningPort() : 0;
}

void NetworkLink::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    queue_.clear();
    writer_->reset();
    holdTimer_.stop();
    waitingErrors_.clear();
    ClientSocket_->disconnect(this);
    ServerSocket_->disconnect(this);
    ClientSocket_->close();
    ServerSocket_->close();
    IsServer = false;
}

// ---------------------------------------------------------------------------------------------
// The client's events

void NetworkLink::ClientSocketInfo(SocketStatus kind)
{
    if (const QString text = statusText(kind, Side::Client); !text.isEmpty())
        ShowNetStatus(text);
}

void NetworkLink::ClientSocketConnect(bool connected)
{
    if (connected) {
        ConnectionLocks locks = locks_;
        locks.seatsLocked = locks.boardLocked = true;
        setLocks(locks);
        ShowNetStatus(tr("Connected."));
        return;  // the server speaks first
    }
    const int code = ClientSocket_->errorCode();
    const bool refused = code == socketcodes::ConnectionRefused;
    host_.showMessage(refused ? tr("Connection refused by server")
                              : tr("An error occurred while trying to connect: ") +
                                    socketErrorText(code));
    ClientSocket_->close();
    attemptEnded();
    // Nothing runs any more: the status says what became of the attempt.
    ShowNetStatus(refused ? tr("Connection refused.")
                          : tr("Not connected: %1.").arg(socketErrorText(code)));
}

void NetworkLink::ClientSocketTimeOut()
{
    host_.showMessage(tr("Connection Timed Out"), true);
    ClientSocket_->close();
    attemptEnded();
}

void NetworkLink::attemptEnded()
{
    // The page is idle again: a new attempt, or the other role, may be chosen.
    unlockAll();
}

void NetworkLink::setLocks(const ConnectionLocks& locks)
{
    if (locks_ == locks)
        return;
    if (locks.linkActive && !locks_.linkActive)
        settings_.holdForConnection();
    else if (!locks.linkActive && locks_.linkActive)
        settings_.endConnection();
    locks_ = locks;
    emit locksChanged();
}

void NetworkLink::unlockAll()
{
    setLocks({});
    settings_.endConnection();
}

void NetworkLink::ClientSocketDisconnect()
{
    host_.showMessage(tr("You have been disconnected from the Server"));
    // The button closes the connection and returns the page to its idle state, unless the
    // connection was closed from here while the box was open.
    if (ClientSocket_->isConnected())
        emit closeRequested();
}

void NetworkLink::ClientSocketRead()
{
    PeerConnection* connection = ClientSocket_->connection();
    if (!connection || shutDown_)
        return;
    const QByteArray bytes = connection->receiveAll();
    if (!bytes.isEmpty())
        enqueue(bytes, Side::Client);
}

// ---------------------------------------------------------------------------------------------
// The server's events

void NetworkLink::ServerSocketInfo(SocketStatus kind)
{
    const QString text = statusText(kind, Side::Server);
    if (text.isEmpty())
        return;
    ShowNetStatus(text);
    if (kind == SocketStatus::Closed)
        setLocks({.rolesLocked = locks_.rolesLocked});
}

void NetworkLink::ServerSocketAccept()
{
    ShowNetStatus(tr("Connected."));
    ConnectionLocks locks = locks_;
    locks.linkActive = locks.seatsLocked = true;
    setLocks(locks);
    // The greeting: the settings, the name of the person here, the version, which offers the
    // client framing behind its closing "@", where a plain client reads nothing.
    sendSettings();
    sendName(settings_.greetingName());
    writer_->send(toWire(versionMessage()) + FrameEnd);
}

void NetworkLink::ServerSocketDisconnect(PeerConnection* connection)
{
    // Only the kept client counts; a connection the server does not hold at the front of its
    // list (one it refused) changes nothing here, so the kept client's state stays on show.
    // The connection is gone once this signal is over: what the handling needs is taken now.
    if (shutDown_ || IndexOfConnection(connection) != 0)
        return;
    ServerSocketRead(connection);
    QString peer = connection->peerHostName();
    if (peer.isEmpty())
        peer = connection->peerAddress();
    post([this, peer] { keptClientLeft(peer); });
}

void NetworkLink::keptClientLeft(const QString& peer)
{
    ConnectionLocks locks = locks_;
    locks.namesLocked = {false, false};
    setLocks(locks);
    const QString text = tr("Client (%1) disconnected.").arg(peer);
    emit notice(text);
    ShowNetStatus(text);
    // The button closes the server: it stops listening when its client leaves. A server
    // closed meanwhile stays closed.
    if (IsServer)
        emit closeRequested();
}

void NetworkLink::ServerSocketRead(PeerConnection* connection)
{
    if (shutDown_ || IndexOfConnection(connection) == -1)
        return;
    const QByteArray bytes = connection->receiveAll();
    if (!bytes.isEmpty())
        enqueue(bytes, Side::Server);
}

// ---------------------------------------------------------------------------------------------
// Reading and applying

void NetworkLink::handleClientRead(const QByteArray& bytes)
{
    enqueue(bytes, Side::Client);
    drain();
}

void NetworkLink::handleServerRead(const QByteArray& bytes)
{
    enqueue(bytes, Side::Server);
    drain();
}

void NetworkLink::enqueue(const QByteArray& bytes, Side side)
{
    if (shutDown_)
        return;
    MessageReader& reader = side == Side::Client ? clientReader_ : serverReader_;
    enqueueItems(reader.take(bytes), side);
    if (reader.waitsForRest())
        holdTimer_.start();
}

void NetworkLink::takeHeldMessages()
{
    enqueueItems(clientReader_.flush(), Side::Client);
    enqueueItems(serverReader_.flush(), Side::Server);
}

void NetworkLink::enqueueItems(const QList<MessageReader::Item>& items, Side side)
{
    using Kind = MessageReader::Item::Kind;
    for (const MessageReader::Item& item : items) {
        switch (item.kind) {
        case Kind::Message:
            post([this, text = fromWire(item.bytes), size = item.wireBytes, side] {
                receivedBytes_ += size;
                handleMessage(text, side);
            });
            break;
        case Kind::FramingOffered:
            // The server is a copy of Blotix: this client frames what it sends from now on.
            writer_->startFraming();
            receivedBytes_ += item.wireBytes;
            break;
        case Kind::FramingStarted:
            // The client frames from here on; the server answers in kind. A client reads the
            // server's answer and has nothing to say.
            if (side == Side::Server)
                writer_->startFraming();
            receivedBytes_ += item.wireBytes;
            break;
        case Kind::Empty:
            receivedBytes_ += item.wireBytes;
            break;
        }
    }
}

void NetworkLink::handleMessage(const QString& text, Side side)
{
    switch (classify(text, side)) {
    case MessageKind::Options:
        applyOptions(text);
        break;
    case MessageKind::Name:
        applyName(nameField(text));
        break;
    case MessageKind::Move:
        applyMove(text);
        break;
    case MessageKind::NewGame:
        engine_.NewClick(true);
        break;
    case MessageKind::Sound:
        emit soundArrived(text.mid(2));
        break;
    case MessageKind::Version:
        checkVersion(versionField(text));
        break;
    case MessageKind::Chat:
        emit chatLinesArrived(chatLines(text));
        break;
    }
}

void NetworkLink::applyOptions(const QString& text)
{
    // Field by field: a field that does not convert stops here, after the ones before it. A
    // seat code beyond the three kinds makes the seat a person's.
    const auto kind = [](int code) { return code <= Network ? PlayerKind(code) : Human; };
    const OptionsFields fields = optionsFields(text);
    // The person here keeps his name on the seat the server gives him.
    const QString person = settings_.personName();
    settings_.setSeatKind(1, kind(toInteger(fields.seat1)));
    settings_.setSeatKind(2, kind(toInteger(fields.seat2)));
    settings_.setPersonName(person);
    settings_.setBeginner(fields.beginner == QLatin1String("2") ? 2 : 1);
    settings_.setBoardSize(toInteger(fields.boardSize));
}

void NetworkLink::applyName(const QString& name)
{
    if (const int seat = settings_.networkSeat(); seat != 0) {
        settings_.setPeerName(name);
        ConnectionLocks locks = locks_;
        locks.namesLocked[seat - 1] = true;
        setLocks(locks);
    }
}

void NetworkLink::applyMove(const QString& text)
{
    const Move move = ParseMoveText(text);
    if (engine_.PlayMove(move, Network) == Engine::MoveOutcome::Played)
        return;
    const QString refusal = tr("The peer's move from %1,%2 to %3,%4 breaks the rules: refused.")
                                .arg(move.fromCol)
                                .arg(move.fromRow)
                                .arg(move.toCol)
                                .arg(move.toRow);
    emit notice(refusal);
    ShowNetStatus(refusal);
}

void NetworkLink::checkVersion(const QString& version)
{
    if (version == ProgramVersion) {
        // The greeting is over: the server learns who plays here.
        if (const QString person = settings_.personName(); !person.isEmpty())
            sendName(person);
        return;
    }
    // Nothing more of this peer is handled, so that it cannot stack box on box meanwhile.
    shutDown();
    host_.showMessage(tr("Versions are not compatible. Disconnected."));
    host_.endProgram();
}

}  // namespace blotix
