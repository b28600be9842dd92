/*
 * Sends each message as its own write through the callback it was given, keeping order through one
 * queue. send() and startFraming() add to the queue and drain it at once. writeWaiting() stops at
 * a paced entry that is due later and starts the timer, which calls it again. Framed entries are
 * never paced, but they still wait behind paced ones already in the queue.
 */
#include "net/MessageWriter.h"

#include "net/WireText.h"

namespace blotix {

MessageWriter::MessageWriter(std::function<void(const QByteArray&)> write, QObject* parent)
    : QObject(parent), write_(std::move(write))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &MessageWriter::writeWaiting);
}

void MessageWriter::send(const QByteArray& message)
{
    if (message.isEmpty())
        return;
    if (framed_) {
        // No message text may hold the mark that ends it.
        QByteArray framed = message;
        framed.replace(FrameEnd, '?');
        queue_.push_back({framed + FrameEnd, false});
    } else {
        queue_.push_back({message, true});
    }
    writeWaiting();
}

void MessageWriter::startFraming()
{
    if (framed_)
        return;
    framed_ = true;
    // The lone FrameEnd is queued unpaced behind any paced messages still waiting, so it never
    // overtakes them.
    queue_.push_back({QByteArray(1, FrameEnd), false});
    writeWaiting();
}

void MessageWriter::writeWaiting()
{
    while (!queue_.empty()) {
        // lastPaced_ is invalid until the first paced write, so that write goes out at once. If
        // the last one went 10 ms ago, wait is 25 - 10 = 15 ms.
        if (queue_.front().paced && lastPaced_.isValid()) {
            const qint64 wait = PaceMs - lastPaced_.elapsed();
            if (wait > 0) {
                if (!timer_.isActive())
                    timer_.start(int(wait));
                return;
            }
        }
        const Pending next = std::move(queue_.front());
        queue_.pop_front();
        // The clock restarts at this write, so the next paced message counts its 25 ms from here.
        if (next.paced)
            lastPaced_.start();
        write_(next.bytes);
    }
}

void MessageWriter::reset()
{
    timer_.stop();
    queue_.clear();
    // Invalidating the clock lets the first message of the next connection go out without a wait.
    lastPaced_.invalidate();
    framed_ = false;
}

}  // namespace blotix
