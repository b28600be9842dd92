#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "net/PeerLink.h"
#include "net/SocketStatus.h"
#include "net/WireText.h"
#include "settings/NetworkControl.h"

namespace blotix {

class ClientSocket;
class Engine;
class NetworkHost;
class PeerConnection;
class ServerSocket;
class TOptions;
class TfrmChat;
struct GameState;

// The connection of one running copy to its peer: it owns the client and the server socket,
// handles their events, sends what the program sends and applies what the peer sends. It alone
// sets GameState::IsServer, so the game and the link always agree on this copy's role.
//
// Every socket event runs through one guard that shows a conversion error or a socket error in
// the program's error box, so no exception leaves a handler. Each read is cut into the
// messages it holds, which join a queue of their side and are handled from its front; a read
// that arrives while a message of an earlier one opened a window (an error box, the
// statistics window) is handled at once from inside that window, after what was left of the
// earlier read, so nothing is reordered or waits for a window to close.
class NetworkLink : public QObject, public PeerLink, public NetworkControl {
    Q_OBJECT

public:
    NetworkLink(GameState& state, Engine& engine, TOptions& options, TfrmChat& chat,
                NetworkHost& host, QObject* parent = nullptr);
    ~NetworkLink() override;

    // PeerLink
    bool isOpen() const override;
    bool isClientConnected() const override;
    // SendToPeer: to the server's client when this copy is the server, else to the server when
    // connected as client; nothing without a connection.
    void send(const QString& text) override;

    // NetworkControl
    bool isServer() const override;
    bool listen(const QString& port) override;
    bool closeServer() override;
    bool openClient(const QString& host, const QString& port) override;
    bool closeClient() override;
    QString localHostName() const override;

    // The bytes of one read, handled as the client or the server handles what its connection
    // delivers.
    void handleClientRead(const QByteArray& bytes);
    void handleServerRead(const QByteArray& bytes);

    // The bytes of every read handled so far, on either side.
    qint64 receivedBytes() const { return receivedBytes_; }

    // Carries out the peer's pending move (GameState::RemoteMove) for player when the rules
    // allow it. A move that is not one, or not a legal one, is refused: the user is told, and
    // false comes back.
    bool applyPendingMove(int player);

    // Closes both sockets without any handler running, and handles nothing from then on: the
    // copy is ending.
    void shutDown();

    // Shows a connection status in the options dialog, the chat window and the status bar.
    void ShowNetStatus(const QString& text);
    // The connection's position in the server's list, from 0; -1 when it is not listed.
    int IndexOfConnection(const PeerConnection* connection) const;

    // The sockets, for tests that shorten the client's time-out or read the server's port.
    ClientSocket& clientSocket() { return *ClientSocket_; }
    ServerSocket& serverSocket() { return *ServerSocket_; }

private:
    // Runs handler and shows a ConversionError or SocketError it raises in the error box.
    template <typename Handler>
    void guarded(Handler&& handler);
    // Shows text in the program's error box. One box at a time: an error that comes while the
    // box is open (a peer that sends one bad message after another) waits for it to close, and
    // beyond a few waiting ones is dropped, so a peer cannot pile windows on windows.
    void reportError(const QString& text);

    void ClientSocketConnect(bool connected);
    void ClientSocketDisconnect();
    void ClientSocketInfo(SocketStatus kind);
    void ClientSocketTimeOut();
    void ClientSocketRead();
    void ServerSocketAccept(PeerConnection* connection);
    void ServerSocketDisconnect(PeerConnection* connection);
    void ServerSocketInfo(SocketStatus kind);
    void ServerSocketRead(PeerConnection* connection);

    // Appends the messages of one read to queue and handles the queue from its front.
    void enqueue(QList<QByteArray>& queue, const QByteArray& bytes, Side side);
    void handleMessage(const QString& text, Side side);
    void applyOptions(const QString& text);
    void applyName(const QString& name);
    void applyMove(const QString& text);
    // Ends the copy when the server speaks another version.
    void checkVersion(const QString& version);
    // A failed or abandoned attempt returns the page to its idle state.
    void attemptEnded();

    GameState& state_;
    Engine& engine_;
    TOptions& options_;
    TfrmChat& chat_;
    NetworkHost& host_;
    ClientSocket* ClientSocket_;
    ServerSocket* ServerSocket_;
    QList<QByteArray> clientQueue_;  // messages read as the client and not handled yet
    QList<QByteArray> serverQueue_;  // messages read as the server and not handled yet
    QStringList waitingErrors_;
    bool errorBoxOpen_ = false;
    qint64 receivedBytes_ = 0;
    bool shutDown_ = false;
};

}  // namespace blotix
