#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

#include "net/MessageReader.h"
#include "net/PeerLink.h"
#include "net/SocketStatus.h"
#include "net/WireText.h"
#include "settings/NetworkControl.h"

namespace blotix {

class ClientSocket;
class Engine;
class GameSettings;
class MessageWriter;
class NetworkHost;
class PeerConnection;
class ServerSocket;

// The connection of one running copy to its peer: it owns the client and the server socket,
// handles their events, sends what the program sends and applies what the peer sends. The
// peer's settings and name go into the settings model as what the connection brought (never
// the person's own), its moves and new games to the engine; what the connection locks on the
// options dialog it holds itself (locks(), locksChanged());
// chat lines, sounds and the connection's status go out as signals, which the program passes
// on to its windows; boxes are shown through the host. It includes no window.
//
// Messages cross the connection whole whatever TCP does to them: a MessageReader per side cuts
// what arrives, and the MessageWriter puts what goes out on the wire, framed once both ends
// are copies of Blotix, and paced one write each for a peer that knows no framing. A plainly
// unfinished message from such a peer waits a moment for its rest. Each new connection starts
// unframed, with no peer's name known and the random generator at its start.
//
// A socket's own signal never runs a window: it notes what happened (the bytes of a read are
// taken at once and cut into the messages they hold) at the end of one queue of work, and the
// queue is worked off from the event loop right after. Whatever the work opens (an error box,
// a message box, the statistics window) runs its own event loop, inside which the rest of the
// queue and everything arriving meanwhile are handled at once and in order; nothing waits
// for a window to close, and no socket is on the stack when a window returns. Every piece of
// work runs through one guard that shows a conversion error or a socket error in the
// program's error box, so no exception leaves a handler. docs/nested-event-loops.md gathers the
// rules for every window that waits.
//
// What a peer can make this copy hold is bounded: a connection keeps at most
// PeerConnection::ReadBufferBytes unread (the peer waits for the rest), the queue holds at most
// what the reads taken so far carried, which the event loop works off before it takes the
// next, a chat text shows in lines of at most MaxMessageLength characters, and error boxes wait
// at most a few deep.
class NetworkLink : public QObject, public PeerLink, public NetworkControl {
    Q_OBJECT

public:
    NetworkLink(Engine& engine, GameSettings& settings, NetworkHost& host,
                QObject* parent = nullptr);
    ~NetworkLink() override;

    // PeerLink: SendToPeer sends to the server's client when this copy is the server, else to
    // the server when connected as client; nothing without a connection.
    bool isOpen() const override;
    bool isClientConnected() const override;
    bool isServer() const override;
    void sendMove(const Move& move) override;
    QString sendChatLine(const QString& line) override;
    void sendSound(const QString& file) override;
    void sendName(const QString& name) override;
    void sendSettings() override;
    bool sendNewGame() override;

    // NetworkControl
    ConnectionLocks locks() const override { return locks_; }
    bool listen(const QString& port) override;
    bool closeServer() override;
    bool openClient(const QString& host, const QString& port) override;
    bool closeClient() override;
    QString localHostName() const override;

    // The port the server listens on; 0 when it does not listen.
    quint16 listeningPort() const;
    // How long a client's attempt to connect may take; 30 seconds at start.
    void setConnectTimeOut(int milliseconds) { connectTimeOutMs_ = milliseconds; }

    // The bytes of one read, handled at once, as the client or the server handles what its
    // connection delivers.
    void handleClientRead(const QByteArray& bytes);
    void handleServerRead(const QByteArray& bytes);

    // Whether both ends of the connection frame their messages: the peer is a copy of Blotix
    // and the greeting is over.
    bool framed() const;

    // The bytes of every message handled so far, on either side.
    qint64 receivedBytes() const { return receivedBytes_; }

    // Closes both sockets without any handler running, and handles nothing from then on: the
    // copy is ending.
    void shutDown();

signals:
    // ShowNetStatus: a connection status for the options dialog, the chat window and the
    // status bar.
    void statusChanged(const QString& text);
    // The lines of one chat text from the peer, in order, each at most a message long.
    void chatLinesArrived(const QStringList& lines);
    // A line of this copy's own about the connection, for the conversation.
    void notice(const QString& text);
    // A sound message from the peer, with the path as it arrived.
    void soundArrived(const QString& path);
    // What the connection locks changed (locks()).
    void locksChanged();
    // The connection ended from the far side: the Networking page's button is to close this
    // end and return the page to its idle state, as a press would.
    void closeRequested();

private:
    // Runs handler and shows a ConversionError or SocketError it raises in the error box.
    template <typename Handler>
    void guarded(Handler&& handler);
    // Shows text in the program's error box, before any work that waits. One box at a time: an
    // error that comes while the box is open (a peer that sends one bad message after another)
    // waits for it to close, and beyond a few waiting ones is dropped, so a peer cannot pile
    // windows on windows.
    void reportError(const QString& text);
    void showErrors();
    // Sends text through whichever connection exists, as one message.
    void SendToPeer(const QString& text);
    // Puts bytes on whichever connection exists.
    void writeToPeer(const QByteArray& bytes);
    // A new connection: nothing agreed yet about framing, no peer's name known, and the random
    // generator starts again.
    void connectionMade();
    // Shows a connection status in its three places.
    void ShowNetStatus(const QString& text);
    // The connection's position in the server's list, from 0; -1 when it is not listed.
    int IndexOfConnection(const PeerConnection* connection) const;

    // Adds work at the end of the queue and has the event loop work it off.
    void post(std::function<void()> work);
    void scheduleDrain();
    // Works off the queue from its front until it is empty. Runs from the event loop, or from
    // a test's direct call of a read handler; may run again inside a window that some work
    // opened, where it goes on with what is left.
    void drain();
    // Appends the messages of one read to the queue.
    void enqueue(const QByteArray& bytes, Side side);
    void enqueueItems(const QList<MessageReader::Item>& items, Side side);
    // The front of a message whose rest did not come in time is taken as it is.
    void takeHeldMessages();

    void ClientSocketConnect(bool connected);
    void ClientSocketDisconnect();
    void ClientSocketInfo(SocketStatus kind);
    void ClientSocketTimeOut();
    void ClientSocketRead();
    void ServerSocketAccept();
    void ServerSocketDisconnect(PeerConnection* connection);
    // The server's kept client, known by peer (its host name, or its address), has left.
    void keptClientLeft(const QString& peer);
    void ServerSocketInfo(SocketStatus kind);
    void ServerSocketRead(PeerConnection* connection);

    void handleMessage(const QString& text, Side side);
    void applyOptions(const QString& text);
    void applyName(const QString& name);
    void applyMove(const QString& text);
    // Ends the copy when the server speaks another version.
    void checkVersion(const QString& version);
    // A failed or abandoned attempt returns the page to its idle state.
    void attemptEnded();
    // The locks become locks; a link that starts or ends holds or releases what the connection
    // brings in the settings.
    void setLocks(const ConnectionLocks& locks);
    // Every lock off and the connection's values released: the state without a connection.
    void unlockAll();

    Engine& engine_;
    GameSettings& settings_;
    NetworkHost& host_;
    ClientSocket* ClientSocket_;
    ServerSocket* ServerSocket_;
    MessageWriter* writer_;
    MessageReader clientReader_{Side::Client};  // what the server sends
    MessageReader serverReader_{Side::Server};  // what the client sends
    QTimer holdTimer_;
    bool IsServer = false;  // listening has started and the server was not closed since
    int connectTimeOutMs_ = 30000;
    std::deque<std::function<void()>> queue_;  // work noted and not done yet, in order
    bool drainScheduled_ = false;
    QStringList waitingErrors_;
    bool errorBoxDue_ = false;  // the error box is queued or open
    qint64 receivedBytes_ = 0;
    bool shutDown_ = false;
    ConnectionLocks locks_;
};

}  // namespace blotix
