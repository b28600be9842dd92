#include "net/NetworkLink.h"

#include "chat/p8chat.h"
#include "engine/Engine.h"
#include "engine/GameState.h"
#include "net/ClientSocket.h"
#include "net/NetworkHost.h"
#include "net/PeerConnection.h"
#include "net/ServerSocket.h"
#include "settings/p8options.h"

namespace blotix {

namespace {

constexpr int ConnectTimeOutSeconds = 30;
// Errors kept while the error box is open; later ones are dropped.
constexpr int MaxWaitingErrors = 8;

// The status text of a kind, as the client or the server shows it; empty: none.
QString statusText(SocketStatus kind, Side side)
{
    switch (kind) {
    case SocketStatus::LookingUp:
        return QStringLiteral("Looking Up...");
    case SocketStatus::Connecting:
        return QStringLiteral("Connecting ...");
    case SocketStatus::Connected:
        return QStringLiteral("Connected.");
    case SocketStatus::Listening:
        return side == Side::Server ? QStringLiteral("Listening ...") : QString();
    case SocketStatus::Closed:
        return QStringLiteral("Connection Closed.");
    case SocketStatus::TimedOut:
        return QStringLiteral("Connection Timed Out.");
    case SocketStatus::Accepting:
        return side == Side::Server ? QStringLiteral("Accepting...") : QString();
    case SocketStatus::Sending:
    case SocketStatus::Receiving:
    case SocketStatus::Refusing:
        break;
    }
    return {};
}

}  // namespace

NetworkLink::NetworkLink(GameState& state, Engine& engine, TOptions& options, TfrmChat& chat,
                         NetworkHost& host, QObject* parent)
    : QObject(parent),
      state_(state),
      engine_(engine),
      options_(options),
      chat_(chat),
      host_(host),
      ClientSocket_(new ClientSocket(this)),
      ServerSocket_(new ServerSocket(this))
{
    // Status events only write texts and enable controls: they are shown as they come. Every
    // other event may open a window, and waits in the queue until its socket's signal is over.
    connect(ClientSocket_, &ClientSocket::status, this,
            [this](SocketStatus kind) { guarded([&] { ClientSocketInfo(kind); }); });
    connect(ClientSocket_, &ClientSocket::connectFinished, this, [this](bool connected) {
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
    connect(ServerSocket_, &ServerSocket::accepted, this, [this](PeerConnection* connection) {
        post([this, connection] { ServerSocketAccept(connection); });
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
    return (state_.IsServer && ServerSocket_->connectionCount() > 0) ||
           ClientSocket_->isConnected();
}

bool NetworkLink::isClientConnected() const
{
    return ClientSocket_->isConnected();
}

void NetworkLink::send(const QString& text)
{
    guarded([&] {
        if (state_.IsServer) {
            for (int i = 0; i < ServerSocket_->connectionCount(); ++i)
                if (PeerConnection* connection = ServerSocket_->connection(i))
                    connection->sendText(text);
        } else if (ClientSocket_->isConnected()) {
            if (PeerConnection* connection = ClientSocket_->connection())
                connection->sendText(text);
        }
    });
}

int NetworkLink::IndexOfConnection(const PeerConnection* connection) const
{
    return ServerSocket_->indexOf(connection);
}

void NetworkLink::ShowNetStatus(const QString& text)
{
    options_.setStatusText(text);
    chat_.setStatusText(text);
    host_.showStatusText(text);
}

// ---------------------------------------------------------------------------------------------
// The Networking page

bool NetworkLink::isServer() const
{
    return state_.IsServer;
}

bool NetworkLink::listen(const QString& port)
{
    try {
        ServerSocket_->setPort(port);
        ServerSocket_->listen();
    } catch (const SocketError& error) {
        reportError(error.text());
        return false;
    }
    state_.IsServer = true;
    return true;
}

bool NetworkLink::closeServer()
{
    try {
        ServerSocket_->close();
    } catch (const SocketError& error) {
        reportError(error.text());
        return false;
    }
    state_.IsServer = false;
    return true;
}

bool NetworkLink::openClient(const QString& host, const QString& port)
{
    try {
        ClientSocket_->setTimeOut(ConnectTimeOutSeconds);
        ClientSocket_->setHost(host);
        ClientSocket_->setPort(port);
        ClientSocket_->open();
    } catch (const SocketError& error) {
        reportError(error.text());
        return false;
    }
    return true;
}

bool NetworkLink::closeClient()
{
    try {
        ClientSocket_->close();
    } catch (const SocketError& error) {
        reportError(error.text());
        return false;
    }
    return true;
}

QString NetworkLink::localHostName() const
{
    return blotix::localHostName();
}

void NetworkLink::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    queue_.clear();
    waitingErrors_.clear();
    ClientSocket_->disconnect(this);
    ServerSocket_->disconnect(this);
    ClientSocket_->close();
    ServerSocket_->close();
    state_.IsServer = false;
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
        options_.setSeatsEnabled(false);
        options_.setBoardEnabled(false);
        ShowNetStatus(QStringLiteral("Connected."));
        options_.setConnectCaption(QStringLiteral("Close"));
        return;  // the server speaks first
    }
    const int code = ClientSocket_->errorCode();
    host_.showMessage(code == socketcodes::ConnectionRefused
                          ? QStringLiteral("Connection refused by server")
                          : QStringLiteral("An error occurred while trying to connect: ") +
                                socketErrorText(code));
    ClientSocket_->close();
    attemptEnded();
}

void NetworkLink::ClientSocketTimeOut()
{
    host_.showMessage(QStringLiteral("Connection Timed Out"), true);
    ClientSocket_->close();
    attemptEnded();
}

void NetworkLink::attemptEnded()
{
    // The page is idle again: a new attempt, or the other role, may be chosen.
    options_.setConnectCaption(QStringLiteral("Connect"));
    options_.setRolesEnabled(true);
}

void NetworkLink::ClientSocketDisconnect()
{
    host_.showMessage(QStringLiteral("You have been disconnected from the Server"));
    // The button closes the connection and returns the page to its idle state, unless the
    // connection was closed from here while the box was open.
    if (ClientSocket_->isConnected())
        options_.btnConnectClick();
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
    if (kind == SocketStatus::Closed) {
        options_.setSeatsEnabled(true);
        options_.enableNames();
        options_.setConnectCaption(QStringLiteral("Listen"));
    }
}

void NetworkLink::ServerSocketAccept(PeerConnection*)
{
    const int seat1 = options_.seatKind(1);
    const int seat2 = options_.seatKind(2);
    const QString settings =
        optionsMessage(seat1, seat2, !options_.isBegin1Checked(), options_.boardSizeText());
    // The name of the last Human seat here.
    const QString name =
        seat2 == Human ? options_.name2() : (seat1 == Human ? options_.name1() : QString());

    ShowNetStatus(QStringLiteral("Connected."));
    options_.setConnectCaption(QStringLiteral("Close"));
    options_.setSeatsEnabled(false);
    for (int i = 0; i < ServerSocket_->connectionCount(); ++i) {
        PeerConnection* connection = ServerSocket_->connection(i);
        for (const QString& message : {settings, nameMessage(name), versionMessage()})
            connection->sendText(message);
    }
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
    options_.enableNames();
    const QString text = QStringLiteral("Client (") + peer + QStringLiteral(") disconnected.");
    chat_.appendLine(QStringLiteral(">>") + text);
    ShowNetStatus(text);
    // The button closes the server: it stops listening when its client leaves. A server
    // closed meanwhile stays closed.
    if (state_.IsServer)
        options_.btnConnectClick();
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
    for (const QByteArray& message : splitRead(bytes, side)) {
        post([this, text = fromWire(message), size = message.size(), side] {
            receivedBytes_ += size;
            handleMessage(text, side);
        });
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
        chat_.PlayPeerSound(text.mid(2));
        break;
    case MessageKind::Version:
        checkVersion(versionField(text));
        break;
    case MessageKind::Chat:
        for (const QString& line : chatLines(text))
            chat_.ShowPeerLine(line);
        break;
    }
}

void NetworkLink::applyOptions(const QString& text)
{
    // Field by field: a field that does not convert stops here, after the ones before it.
    const OptionsFields fields = optionsFields(text);
    options_.setSeatKind(1, toInteger(fields.seat1));
    options_.setSeatKind(2, toInteger(fields.seat2));
    options_.checkBeginner(fields.beginner == QLatin1String("2") ? 2 : 1);
    options_.setBoardSize(toInteger(fields.boardSize));
}

void NetworkLink::applyName(const QString& name)
{
    if (options_.seatKind(1) == Network)
        options_.setPeerName(1, name);
    else if (options_.seatKind(2) == Network)
        options_.setPeerName(2, name);
}

void NetworkLink::applyMove(const QString& text)
{
    state_.RemoteMove = text.toStdString();
    state_.RemoteMovePending = true;
    engine_.NextTurn();
}

bool NetworkLink::applyPendingMove(int player)
{
    MoveText move;
    try {
        move = ParseMoveText(QString::fromStdString(state_.RemoteMove));
    } catch (const ConversionError& error) {
        reportError(error.text());
        return false;
    }
    if (engine_.ApplyRemoteMove(static_cast<std::uint8_t>(player),
                                {move.fromCol, move.fromRow, move.toCol, move.toRow}))
        return true;
    const QString text = tr("The peer's move from %1,%2 to %3,%4 breaks the rules: refused.")
                             .arg(move.fromCol)
                             .arg(move.fromRow)
                             .arg(move.toCol)
                             .arg(move.toRow);
    chat_.appendLine(QStringLiteral(">>") + text);
    ShowNetStatus(text);
    return false;
}

void NetworkLink::checkVersion(const QString& version)
{
    if (version == ProgramVersion)
        return;
    // Nothing more of this peer is handled, so that it cannot stack box on box meanwhile.
    shutDown();
    host_.showMessage(QStringLiteral("Versions are not compatible. Disconnected."));
    host_.endProgram();
}

}  // namespace blotix
