#pragma once

#include <QByteArray>
#include <QList>

#include "net/WireText.h"

namespace blotix {

// Cuts what arrives from the peer into its messages, whatever pieces TCP delivers them in.
//
// A peer that keeps to the plain protocol sends each message in a write of its own and has no
// end mark: a read is cut where the formats make a boundary certain (splitRead), and a read
// that ends in a message that is plainly not finished (a move with fewer than four numbers or
// a trailing comma, a name or version without its closing "@", a lone "@", an options message
// whose board size may go on) is held until more arrives or flush() is called.
//
// Two copies of Blotix agree on a stricter framing. The server's version message carries a
// FrameEnd after its closing "@" (the offer: a plain peer ignores what follows that "@"). A
// client that knows it answers with a FrameEnd and ends every message it sends from then on
// with one; the server, once it reads that FrameEnd, sends one of its own and frames from then
// on too. So a client reads the server's first FrameEnd as the offer and its second as the
// start of framing; a server reads the client's first FrameEnd as the start. Framed, a
// message is everything up to its FrameEnd, however it was split or joined on the way.
class MessageReader {
public:
    struct Item {
        enum class Kind {
            Message,         // bytes: one message
            FramingOffered,  // the server offers framing (read by a client)
            FramingStarted,  // the peer ends every message with FrameEnd from here on
            Empty,           // an empty frame: nothing to handle
        };
        Kind kind = Kind::Message;
        QByteArray bytes;
        // The bytes of the wire this item accounts for, a FrameEnd included.
        qsizetype wireBytes = 0;
    };

    explicit MessageReader(Side side) : side_(side) {}

    // Takes the bytes of one read and returns the messages and events they complete, in order.
    QList<Item> take(const QByteArray& bytes);
    // The bytes held for their rest, as the messages they are: the rest did not come.
    QList<Item> flush();
    // Whether bytes are held for a rest that a plain peer may still send.
    bool waitsForRest() const { return !framed_ && !pending_.isEmpty(); }
    bool framed() const { return framed_; }
    // A new connection: unframed, nothing held.
    void reset();

private:
    void takeUnframed(const QByteArray& bytes, bool complete, QList<Item>& items);
    void takeFramed(QList<Item>& items);

    Side side_;
    int frameEndsSeen_ = 0;
    bool framed_ = false;
    QByteArray pending_;  // held (unframed) or the start of the next frame (framed)
};

// Whether a text from a plain peer is plainly the front of a message whose rest is still to
// come, as the side that reads it understands messages.
bool plainlyIncomplete(const QByteArray& text, Side side);

}  // namespace blotix
