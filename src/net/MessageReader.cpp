#include "net/MessageReader.h"

namespace blotix {

namespace {

MessageReader::Item message(const QByteArray& bytes, qsizetype wireBytes)
{
    return {MessageReader::Item::Kind::Message, bytes, wireBytes};
}

// Whether a message of a kind that holds no "@" (options, move, new game) ends in one: the
// front of the next message, which the read cut off before its letter.
bool endsAtTheNextOnesAt(const QByteArray& text, Side side)
{
    if (text.size() < 3 || !text.endsWith('@') || text[0] != '@')
        return false;
    const char letter = text[1];
    return letter == 'M' || (side == Side::Client && (letter == 'O' || letter == 'I'));
}

}  // namespace

bool plainlyIncomplete(const QByteArray& text, Side side)
{
    if (text == "@")
        return true;
    // Nothing longer than a message waits: a plain peer never sends one.
    if (text.size() < 2 || text[0] != '@' || text.size() > MaxMessageLength)
        return false;
    switch (text[1]) {
    case 'M':
        return text.count(',') < 3 || text.endsWith(',');
    case 'N':
        return text.indexOf('@', 2) < 0;
    case 'V':
        return side == Side::Client && text.indexOf('@', 2) < 0;
    case 'O':
        // A board size has two digits from 10 to 60: a first digit up to 6 may have a second.
        return side == Side::Client &&
               (text.size() < 6 || (text.size() == 6 && text[5] >= '1' && text[5] <= '6'));
    default:
        return false;
    }
}

QList<MessageReader::Item> MessageReader::take(const QByteArray& bytes)
{
    QList<Item> items;
    if (framed_) {
        pending_ += bytes;
        takeFramed(items);
        return items;
    }
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf(FrameEnd); end >= 0 && !framed_;
         end = bytes.indexOf(FrameEnd, start)) {
        // What comes before a FrameEnd is whole, however it looks.
        takeUnframed(bytes.mid(start, end - start), true, items);
        start = end + 1;
        ++frameEndsSeen_;
        const bool offer = side_ == Side::Client && frameEndsSeen_ == 1;
        framed_ = !offer;
        items.append({offer ? Item::Kind::FramingOffered : Item::Kind::FramingStarted, {}, 1});
    }
    if (framed_) {
        pending_ = bytes.mid(start);
        takeFramed(items);
    } else {
        takeUnframed(bytes.mid(start), false, items);
    }
    return items;
}

void MessageReader::takeUnframed(const QByteArray& bytes, bool complete, QList<Item>& items)
{
    const QByteArray text = pending_ + bytes;
    pending_.clear();
    if (text.isEmpty())
        return;
    QList<QByteArray> parts = splitRead(text, side_);
    if (!complete) {
        // The last message may go on in the next read, or a further one begin at its end.
        QByteArray& last = parts.last();
        if (endsAtTheNextOnesAt(last, side_)) {
            pending_ = "@";
            last.chop(1);
        } else if (plainlyIncomplete(last, side_)) {
            pending_ = parts.takeLast();
        }
    }
    for (const QByteArray& part : parts)
        items.append(message(part, part.size()));
}

void MessageReader::takeFramed(QList<Item>& items)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = pending_.indexOf(FrameEnd, start);
        if (end < 0 || end - start > MaxMessageLength) {
            // A frame longer than any message comes from a peer that keeps to no protocol:
            // it is shown in pieces of a message's length, as they come.
            if (pending_.size() - start <= MaxMessageLength)
                break;
            items.append(message(pending_.mid(start, MaxMessageLength), MaxMessageLength));
            start += MaxMessageLength;
            continue;
        }
        // An empty frame carries nothing: no message is empty when sent.
        if (end > start)
            items.append(message(pending_.mid(start, end - start), end - start + 1));
        else
            items.append({Item::Kind::Empty, {}, 1});
        start = end + 1;
    }
    pending_.remove(0, start);
}

QList<MessageReader::Item> MessageReader::flush()
{
    QList<Item> items;
    if (!framed_)
        takeUnframed({}, true, items);
    return items;
}

void MessageReader::reset()
{
    frameEndsSeen_ = 0;
    framed_ = false;
    pending_.clear();
}

}  // namespace blotix
