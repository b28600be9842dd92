#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

namespace blotix {

// Puts this copy's messages on the wire, one write each, so that the peer can tell them apart.
//
// Unframed, as a plain peer expects them, messages go out at least PaceMs apart: such a peer
// takes each read as one message, and two writes close together may reach it in one read.
// Once framing is agreed (MessageReader tells how), every message ends with FrameEnd and goes
// out at once. Order is kept throughout: what waits for its turn goes before anything later.
class MessageWriter : public QObject {
    Q_OBJECT

public:
    // The least time between two unframed messages.
    static constexpr int PaceMs = 25;

    // write puts bytes on the current connection; it is called from send() and from this
    // writer's timer, so it throws nothing.
    explicit MessageWriter(std::function<void(const QByteArray&)> write, QObject* parent = nullptr);

    // One message's bytes (already cut to a message's length); nothing for an empty one.
    void send(const QByteArray& message);
    // A FrameEnd of its own: this copy frames every message from now on. A server sends it to
    // tell the client where its framing starts; a client answers the server's offer with it.
    void startFraming();
    bool framed() const { return framed_; }
    // Whether messages wait for their turn.
    bool waiting() const { return !queue_.empty(); }
    // A new connection, or none: unframed, and what waited is dropped.
    void reset();

private:
    struct Pending {
        QByteArray bytes;
        bool paced;
    };
    void writeWaiting();

    std::function<void(const QByteArray&)> write_;
    std::deque<Pending> queue_;
    QTimer timer_;
    QElapsedTimer lastPaced_;
    bool framed_ = false;
};

}  // namespace blotix
