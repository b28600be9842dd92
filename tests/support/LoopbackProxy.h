#pragma once

// A proxy on the loopback interface between a client and its server that delivers the bytes
// of both directions the way a bad network may: one byte at a time, several messages joined
// into one write, or nothing at all until told.

#include <QtTest>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace blotix::test {

class LoopbackProxy : public QObject {
public:
    enum class Mode {
        ByteByByte,  // every byte in a write of its own, a millisecond apart
        Joined,      // what arrived within JoinMs in one write
        Stalled,     // nothing until deliver()
    };
    static constexpr int JoinMs = 60;

    // Forwards to a server listening on port of the loopback interface.
    explicit LoopbackProxy(quint16 serverPort) : serverPort_(serverPort)
    {
        listener_.listen(QHostAddress::LocalHost, 0);
        connect(&listener_, &QTcpServer::newConnection, this, [this] { accept(); });
        connect(&ticks_, &QTimer::timeout, this, [this] { tick(); });
        ticks_.start(1);
    }

    quint16 port() const { return listener_.serverPort(); }
    void setMode(Mode mode) { mode_ = mode; }
    // Writes everything held back, each direction in one write.
    void deliver()
    {
        for (Direction* direction : {&toServer_, &toClient_})
            write(*direction, direction->held.size());
    }

private:
    struct Direction {
        QTcpSocket* to = nullptr;
        QByteArray held;
    };

    void accept()
    {
        client_.reset(listener_.nextPendingConnection());
        server_ = std::make_unique<QTcpSocket>();
        server_->connectToHost(QHostAddress::LocalHost, serverPort_);
        server_->waitForConnected(5000);
        toServer_.to = server_.get();
        toClient_.to = client_.get();
        connect(client_.get(), &QTcpSocket::readyRead, this,
                [this] { toServer_.held += client_->readAll(); });
        connect(server_.get(), &QTcpSocket::readyRead, this,
                [this] { toClient_.held += server_->readAll(); });
    }
    void tick()
    {
        ++tickCount_;
        for (Direction* direction : {&toServer_, &toClient_}) {
            if (mode_ == Mode::ByteByByte)
                write(*direction, 1);
            else if (mode_ == Mode::Joined && tickCount_ % JoinMs == 0)
                write(*direction, direction->held.size());
        }
    }
    static void write(Direction& direction, qsizetype count)
    {
        if (!direction.to || direction.held.isEmpty() || count == 0)
            return;
        direction.to->write(direction.held.left(count));
        direction.to->flush();
        direction.held.remove(0, count);
    }

    quint16 serverPort_;
    QTcpServer listener_;
    std::unique_ptr<QTcpSocket> client_;
    std::unique_ptr<QTcpSocket> server_;
    Direction toServer_;
    Direction toClient_;
    QTimer ticks_;
    int tickCount_ = 0;
    Mode mode_ = Mode::ByteByByte;
};

}  // namespace blotix::test
