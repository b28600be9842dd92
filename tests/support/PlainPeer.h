#pragma once

// The far end of a copy's connection as the plain protocol describes a peer: it reads a
// little after bytes are ready, takes each read of at most a message's length as one whole
// message, and sends each message in a write of its own. It knows no framing.

#include <QtTest>

#include <QTcpSocket>
#include <QTimer>

#include "net/WireText.h"

namespace blotix::test {

class PlainPeer : public QObject {
public:
    // How long after bytes are ready the peer reads them.
    static constexpr int ReadDelayMs = 2;

    // Connects to a copy that listens on port of the loopback interface.
    explicit PlainPeer(quint16 port)
    {
        connect(&socket_, &QTcpSocket::readyRead, this, [this] { readSoon(); });
        socket_.connectToHost(QHostAddress::LocalHost, port);
        if (!socket_.waitForConnected(5000))
            qWarning("the plain peer did not connect");
    }

    // Every message read so far, one read each, and forgetting them.
    const QList<QByteArray>& messages() const { return messages_; }
    void clear() { messages_.clear(); }
    // Waits until count messages have been read.
    bool waitFor(qsizetype count, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return messages_.size() >= count; }, timeoutMs);
    }
    // Sends one message in a write of its own.
    void send(const QByteArray& message)
    {
        socket_.write(message);
        socket_.flush();
    }

private:
    void readSoon()
    {
        if (!readDue_) {
            readDue_ = true;
            QTimer::singleShot(ReadDelayMs, this, [this] { readOne(); });
        }
    }
    // One read, one message; what is left waits for the next read.
    void readOne()
    {
        readDue_ = false;
        const QByteArray bytes = socket_.read(MaxMessageLength);
        if (!bytes.isEmpty())
            messages_ << bytes;
        if (socket_.bytesAvailable() > 0)
            readSoon();
    }

    QTcpSocket socket_;
    QList<QByteArray> messages_;
    bool readDue_ = false;
};

}  // namespace blotix::test
