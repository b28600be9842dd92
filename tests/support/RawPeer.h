#pragma once

// The far end of a running copy's connection, on a raw loopback socket that the test writes
// byte for byte and reads as the copy sends.

#include <QtTest>

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "net/NetworkLink.h"
#include "net/WireText.h"

namespace blotix::test {

class RawPeer {
public:
    // A client of the copy, which starts to listen on a port the system picks. The greeting
    // the copy sends is read and left out of messages().
    static std::unique_ptr<RawPeer> clientOf(NetworkLink& link)
    {
        auto peer = std::unique_ptr<RawPeer>(new RawPeer(link, Side::Client));
        if (!link.isServer() && !link.listen(QStringLiteral("0")))
            qWarning("the copy does not listen");
        peer->own_ = std::make_unique<QTcpSocket>();
        peer->own_->connectToHost(QHostAddress::LocalHost, link.listeningPort());
        peer->socket_ = peer->own_.get();
        if (!QTest::qWaitFor([&] { return link.isOpen(); }))
            qWarning("the copy did not accept the peer");
        if (!QTest::qWaitFor([&] { return peer->received().contains("@V"); }))
            qWarning("no greeting came");
        peer->greeting_ = peer->received();
        peer->clear();
        return peer;
    }

    // A server that the copy connects to as its client.
    static std::unique_ptr<RawPeer> serverOf(NetworkLink& link)
    {
        auto peer = std::unique_ptr<RawPeer>(new RawPeer(link, Side::Server));
        peer->listener_ = std::make_unique<QTcpServer>();
        peer->listener_->listen(QHostAddress::LocalHost, 0);
        link.openClient(QStringLiteral("127.0.0.1"),
                        QString::number(peer->listener_->serverPort()));
        if (!QTest::qWaitFor([&] { return peer->listener_->hasPendingConnections(); }))
            qWarning("the copy did not connect");
        peer->socket_ = peer->listener_->nextPendingConnection();
        if (!QTest::qWaitFor([&] { return link.isClientConnected(); }))
            qWarning("the copy did not see its connection");
        return peer;
    }

    // Writes bytes and waits until the copy has handled them.
    void say(const QByteArray& bytes, int timeoutMs = 10000)
    {
        write(bytes);
        if (!QTest::qWaitFor([&] { return allHandled(); }, timeoutMs))
            qWarning("the copy took %lld of %lld bytes", link_.receivedBytes() - handledBefore_,
                     sent_);
    }
    // Writes bytes without waiting.
    void write(const QByteArray& bytes)
    {
        socket_->write(bytes);
        socket_->flush();
        sent_ += bytes.size();
    }
    bool allHandled() const { return link_.receivedBytes() - handledBefore_ == sent_; }
    // Leaves: the connection is closed from this end.
    void leave() { socket_->disconnectFromHost(); }
    bool isConnected() const { return socket_->state() == QAbstractSocket::ConnectedState; }

    // What the copy sent as it accepted this client.
    const QByteArray& greeting() const { return greeting_; }

    // Every byte the copy has sent so far, and forgetting them.
    QByteArray received()
    {
        received_ += socket_->readAll();
        return received_;
    }
    void clear()
    {
        received();
        received_.clear();
    }
    // What the copy has sent, cut into its messages as the peer's side cuts them.
    QStringList messages()
    {
        QStringList texts;
        const QByteArray bytes = received();
        if (bytes.isEmpty())
            return texts;
        for (const QByteArray& message : splitRead(bytes, mySide_))
            texts << fromWire(message);
        return texts;
    }

private:
    RawPeer(NetworkLink& link, Side mySide)
        : link_(link), mySide_(mySide), handledBefore_(link.receivedBytes())
    {
    }

    NetworkLink& link_;
    Side mySide_;  // how this end reads: a client understands every kind
    qint64 handledBefore_;
    std::unique_ptr<QTcpServer> listener_;
    std::unique_ptr<QTcpSocket> own_;
    QTcpSocket* socket_ = nullptr;  // the listener's child when the copy is the client
    qint64 sent_ = 0;
    QByteArray received_;
    QByteArray greeting_;
};

}  // namespace blotix::test
