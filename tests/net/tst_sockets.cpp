// The socket layer over loopback: connecting and accepting, texts both ways, the one kept client,
// closing from either end, failed and timed-out attempts, and the error codes and texts.

#include <QHostInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

#include "StalledListener.h"
#include "net/ClientSocket.h"
#include "net/PeerConnection.h"
#include "net/ServerSocket.h"
#include "net/SocketStatus.h"
#include "net/WireText.h"

using namespace blotix;

namespace {

// A server listening on a port the system chose and a client connected to it.
struct Link {
    // Declared ahead of client, so C++ destroys the client first and the server last when a Link
    // goes away.
    ServerSocket server;
    ClientSocket client;
    // Stays null until connectLink copies it from the first accepted event; the Link does not
    // create it.
    PeerConnection* atServer = nullptr;  // the server's end of the connection
};

// Connects a fresh client to a fresh server over host; empty on failure.
std::unique_ptr<Link> connectLink(const QString& host)
{
    // Held through a pointer so the server and client keep one address while the spies below watch
    // them, and the caller gets them back unmoved.
    auto link = std::make_unique<Link>();
    // Port "0" has the system pick a free port; listeningPort() then reports the real number,
    // which the client is given below.
    link->server.setPort("0");
    link->server.listen();
    // Both spies exist before open() so no signal of this attempt can be missed; open() itself
    // reports nothing, so nothing is lost between these lines and the wait.
    QSignalSpy accepted(&link->server, &ServerSocket::accepted);
    QSignalSpy finished(&link->client, &ClientSocket::connectFinished);
    link->client.setHost(host);
    link->client.setPort(QString::number(link->server.listeningPort()));
    link->client.open();
    // The first argument of connectFinished is the success flag; a wait that times out or a false
    // flag both give back an empty pointer.
    if (!finished.wait() || !finished.at(0).at(0).toBool())
        return nullptr;
    // accepted may already have fired while the client's result was awaited, and waiting then
    // would block for a signal that already came, so the wait runs only if the spy is still empty.
    if (accepted.isEmpty() && !accepted.wait())
        return nullptr;
    link->atServer = accepted.at(0).at(0).value<PeerConnection*>();
    return link;
}

// Reads from connection until count bytes have come, or nothing more comes.
QByteArray receive(PeerConnection* connection, qsizetype count)
{
    // Takes what is already buffered first, because its readyRead may have fired before the spy
    // below existed and would never fire again.
    QByteArray bytes = connection->receiveAll();
    QSignalSpy arrived(connection, &PeerConnection::readyRead);
    // Stops as soon as count bytes are in, or when a wait passes with no new readyRead, so a short
    // result shows up as a failed comparison instead of a hang.
    while (bytes.size() < count && arrived.wait())
        bytes += connection->receiveAll();
    return bytes;
}

// A port on loopback that nobody listens on.
quint16 closedPort()
{
    // Port 0 gets a free port from the system; the probe stops listening when it is destroyed on
    // return, so the number it hands back has no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Takes the first argument of each recorded event in order, so a whole run of statuses can be
// checked with one comparison.
QList<SocketStatus> statuses(const QSignalSpy& spy)
{
    QList<SocketStatus> kinds;
    for (const QList<QVariant>& event : spy)
        kinds.append(event.at(0).value<SocketStatus>());
    return kinds;
}

}  // namespace

class TestSockets : public QObject {
    Q_OBJECT

private slots:
    void connectsOverEveryAddressKind_data()
    {
        // Each row connects once: by an IPv4 literal, an IPv6 literal and a name that must be
        // looked up.
        QTest::addColumn<QString>("host");
        QTest::newRow("IPv4 address") << "127.0.0.1";
        QTest::newRow("IPv6 address") << "::1";
        QTest::newRow("host name") << "localhost";
    }
    void connectsOverEveryAddressKind()
    {
        QFETCH(QString, host);
        ServerSocket server;
        ClientSocket client;
        // All spies are attached before listen() and open(), so the first statuses of both sides
        // are recorded.
        QSignalSpy serverStatus(&server, &ServerSocket::status);
        QSignalSpy clientStatus(&client, &ClientSocket::status);
        QSignalSpy accepted(&server, &ServerSocket::accepted);
        QSignalSpy finished(&client, &ClientSocket::connectFinished);
        server.setPort("0");
        server.listen();
        QVERIFY(server.isListening());
        // listen() reports Listening before it returns, and nothing else.
        QCOMPARE(statuses(serverStatus), QList{SocketStatus::Listening});

        client.setHost(host);
        client.setPort(QString::number(server.listeningPort()));
        // The timeout is far longer than the spy's wait below, so a slow attempt fails on the spy
        // and never on its own timeout.
        client.setTimeOut(30000);
        client.open();
        // Nothing is reported inside open().
        QVERIFY(clientStatus.isEmpty());
        QVERIFY(finished.wait());
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QVERIFY(client.isConnected());
        QCOMPARE(client.errorCode(), 0);
        // Other statuses may come between Connecting and Connected, so only the presence of
        // Connecting and the final Connected are checked.
        const QList<SocketStatus> progress = statuses(clientStatus);
        QVERIFY(progress.contains(SocketStatus::Connecting));
        QCOMPARE(progress.last(), SocketStatus::Connected);

        // The server's accept can come after the client's result, so this polls while events are
        // processed.
        QTRY_COMPARE(accepted.size(), 1);
        auto* atServer = accepted.at(0).at(0).value<PeerConnection*>();
        QCOMPARE(server.connectionCount(), 1);
        QCOMPARE(server.indexOf(atServer), 0);
        // mid(1) drops the Listening status recorded earlier; accepting adds exactly one
        // Accepting.
        QCOMPARE(statuses(serverStatus).mid(1), QList{SocketStatus::Accepting});

        // Both ends of every connection send each message at once.
        for (PeerConnection* end : {atServer, client.connection()}) {
            // Each PeerConnection keeps its QTcpSocket as a child object; LowDelayOption 1 means
            // TCP_NODELAY is set, so small messages are not held back to merge with later ones.
            auto* socket = end->findChild<QTcpSocket*>();
            QVERIFY(socket);
            QCOMPARE(socket->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
        }

        client.connection()->sendText("@NBob@");
        QCOMPARE(receive(atServer, 6), QByteArray("@NBob@"));
        // Each character becomes one byte: "é" and "€" have single bytes, "中" has none and goes
        // out as "?", so 8 characters make 8 bytes.
        atServer->sendText(QString::fromUtf8("caf\u00e9 \u20ac \u4e2d"));
        QCOMPARE(receive(client.connection(), 8), QByteArray("caf\xe9 \x80 ?"));
    }

    // The server speaks first, the moment it accepts: the client hears it whatever comes first
    // on its side, the bytes or the news that it is connected.
    void serverSpeaksAtOnce()
    {
        ServerSocket server;
        server.setPort("0");
        server.listen();
        connect(&server, &ServerSocket::accepted, this,
                [](PeerConnection* connection) { connection->sendText("@O20111"); });
        ClientSocket client;
        QByteArray heard;
        // Listens to the ClientSocket's own readyRead, not to the connection's, and then reads the
        // bytes from the connection.
        connect(&client, &ClientSocket::readyRead, this,
                [&] { heard += client.connection()->receiveAll(); });
        client.setHost("127.0.0.1");
        client.setPort(QString::number(server.listeningPort()));
        client.open();
        QTRY_COMPARE(heard, QByteArray("@O20111"));
    }

    void sendsOneCutMessage()
    {
        const auto link = connectLink("127.0.0.1");
        QVERIFY(link);
        PeerConnection* atClient = link->client.connection();
        // Expected bytes: the empty text adds 0, the 300 characters are cut to 255 and "@I" adds
        // 2, so 257 in all.
        atClient->sendText(QString());  // nothing goes out
        atClient->sendText(QString(300, u'x'));
        atClient->sendText("@I");
        QCOMPARE(receive(link->atServer, 257), QByteArray(255, 'x') + "@I");
    }

    // A burst far larger than one read arrives whole and in order.
    void burstArrivesWhole()
    {
        const auto link = connectLink("127.0.0.1");
        QVERIFY(link);
        QByteArray sent;
        for (int i = 0; i < 3000; ++i) {
            // The four coordinates repeat with periods 60, 59, 58 and 57, so neighbouring messages
            // differ and each value stays between 1 and 60.
            const QString text = moveMessage(i % 60 + 1, i % 59 + 1, i % 58 + 1, i % 57 + 1);
            link->atServer->sendText(text);
            // toWire gives the exact bytes sendText puts out, so sent is the expected stream.
            sent += toWire(text);
        }
        QCOMPARE(receive(link->client.connection(), sent.size()), sent);
        // Both counters must equal the whole stream: bytes the server sent and bytes the client
        // received.
        QCOMPARE(link->atServer->bytesSent(), sent.size());
        QCOMPARE(link->client.connection()->bytesReceived(), sent.size());
    }

    void keepsOneClientAndRefusesTheNext()
    {
        const auto link = connectLink("127.0.0.1");
        QVERIFY(link);
        // These spies are attached after the link is made, so only what the second client causes
        // is recorded.
        QSignalSpy serverStatus(&link->server, &ServerSocket::status);
        QSignalSpy accepted(&link->server, &ServerSocket::accepted);
        QSignalSpy lost(&link->server, &ServerSocket::disconnected);

        ClientSocket second;
        QSignalSpy secondLost(&second, &ClientSocket::disconnected);
        QSignalSpy secondFinished(&second, &ClientSocket::connectFinished);
        second.setHost("127.0.0.1");
        second.setPort(QString::number(link->server.listeningPort()));
        second.open();
        QTRY_COMPARE(statuses(serverStatus), QList{SocketStatus::Refusing});
        // The refused client sees its connection end, one way or the other.
        QTRY_VERIFY(!secondLost.isEmpty() ||
                    (!secondFinished.isEmpty() && !secondFinished.at(0).at(0).toBool()));

        QVERIFY(accepted.isEmpty());
        QVERIFY(lost.isEmpty());
        QCOMPARE(link->server.connectionCount(), 1);
        // The kept connection is the very one accepted first and still sits at index 0.
        QCOMPARE(link->server.connection(0), link->atServer);
        QVERIFY(link->client.isConnected());
        link->client.connection()->sendText("still here");
        QCOMPARE(receive(link->atServer, 10), QByteArray("still here"));
        // Traffic on the kept connection adds no status; Refusing is still the only one.
        QCOMPARE(statuses(serverStatus), QList{SocketStatus::Refusing});
    }

    void clientLeaves()
    {
        const auto link = connectLink("127.0.0.1");
        QVERIFY(link);
        QSignalSpy clientStatus(&link->client, &ClientSocket::status);
        QSignalSpy clientLost(&link->client, &ClientSocket::disconnected);
        // -2 is neither a real index nor indexOf's -1, so it shows whether the handler ran at all.
        int indexWhileReported = -2;
        // Connected before the spy, so it runs first and reads the index while the server is still
        // reporting the loss.
        connect(&link->server, &ServerSocket::disconnected, this, [&](PeerConnection* connection) {
            indexWhileReported = link->server.indexOf(connection);
        });
        QSignalSpy lost(&link->server, &ServerSocket::disconnected);

        link->client.close();
        // close() reports Closed before it returns, with no wait.
        QCOMPARE(statuses(clientStatus), QList{SocketStatus::Closed});
        QVERIFY(!link->client.isConnected());
        QVERIFY(lost.wait());
        QCOMPARE(lost.at(0).at(0).value<PeerConnection*>(), link->atServer);
        // The lost connection is still listed at index 0 while disconnected is reported, and gone
        // from the list right after.
        QCOMPARE(indexWhileReported, 0);
        QCOMPARE(link->server.connectionCount(), 0);
        QCOMPARE(link->server.indexOf(link->atServer), -1);
        // Losing its one client leaves the server listening for the next.
        QVERIFY(link->server.isListening());
        // Closing is no news from the peer; closing again is nothing.
        QVERIFY(clientLost.isEmpty());
        link->client.close();
        // The second close() reports nothing more.
        QCOMPARE(clientStatus.size(), 1);
    }

    // The server's handler of a leaving client closes the whole server from inside the event.
    void serverClosedWhileReportingTheLoss()
    {
        const auto link = connectLink("127.0.0.1");
        QVERIFY(link);
        QSignalSpy serverStatus(&link->server, &ServerSocket::status);
        // Closing the server from inside its own disconnected handler must neither crash nor
        // report anything twice.
        connect(&link->server, &ServerSocket::disconnected, this,
                [&](PeerConnection*) { link->server.close(); });
        QSignalSpy lost(&link->server, &ServerSocket::disconnected);
        link->client.close();
        QVERIFY(lost.wait());
        // The server reports two Closed statuses here, the same pair serverCloses gets from a
        // close() called directly.
        QCOMPARE(statuses(serverStatus), (QList{SocketStatus::Closed, SocketStatus::Closed}));
        QCOMPARE(link->server.connectionCount(), 0);
        QVERIFY(!link->server.isListening());
        QTest::qWait(0);  // the dropped connection goes on the next turn of the event loop
    }

    void serverCloses()
    {
        const auto link = connectLink("127.0.0.1");
        QVERIFY(link);
        QSignalSpy serverStatus(&link->server, &ServerSocket::status);
        QSignalSpy serverLost(&link->server, &ServerSocket::disconnected);
        bool connectedWhileReported = false;
        connect(&link->client, &ClientSocket::disconnected, this,
                [&] { connectedWhileReported = link->client.isConnected(); });
        QSignalSpy clientLost(&link->client, &ClientSocket::disconnected);

        link->server.close();
        QCOMPARE(statuses(serverStatus), (QList{SocketStatus::Closed, SocketStatus::Closed}));
        QCOMPARE(link->server.connectionCount(), 0);
        QVERIFY(!link->server.isListening());
        QVERIFY(clientLost.wait());
        // The client still counts as connected while the loss is reported; afterwards its
        // connection is no longer open.
        QVERIFY(connectedWhileReported);
        QVERIFY(!link->client.connection()->isOpen());
        // Sending into a closed connection does nothing.
        link->client.connection()->sendText("anyone?");
        // Closing the client after the peer has gone leaves it not connected.
        link->client.close();
        QVERIFY(!link->client.isConnected());
        // Closing the server does not report its own connections as lost.
        QVERIFY(serverLost.isEmpty());
    }

    void failedAttempts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // closedPort() runs once, when the rows are built, before the attempt starts.
        QTest::newRow("nobody listens") << "127.0.0.1" << QString::number(closedPort())
                                        << socketcodes::ConnectionRefused << "Connection refused";
        // Names in the reserved .invalid domain never resolve, so the lookup itself fails.
        QTest::newRow("no such host") << "no-such-host.invalid"
                                      << "222" << socketcodes::HostNotFound << "Host not found";
    }
    void failedAttempts()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(int, code);
        QFETCH(QString, text);
        ClientSocket client;
        QSignalSpy finished(&client, &ClientSocket::connectFinished);
        QSignalSpy clientStatus(&client, &ClientSocket::status);
        client.setHost(host);
        client.setPort(port);
        client.setTimeOut(30000);
        client.open();
        // Up to 20 seconds, because a failed name lookup can be slow; the client's 30000 timeout
        // is longer still, so the result comes from the error.
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(client.errorCode(), code);
        QCOMPARE(socketErrorText(client.errorCode()), text);
        QVERIFY(!client.isConnected());
        // A failed attempt never reports Connected along the way.
        QVERIFY(!statuses(clientStatus).contains(SocketStatus::Connected));
    }

    void timesOut()
    {
        StalledListener stalled;
        // The stalled listener's port is where an attempt is made that must time out.
        QVERIFY(stalled.isReady());
        ClientSocket client;
        QSignalSpy clientStatus(&client, &ClientSocket::status);
        QSignalSpy finished(&client, &ClientSocket::connectFinished);
        QSignalSpy timedOut(&client, &ClientSocket::timedOut);
        bool timedOutStatusFirst = false;
        // Runs while timedOut is being delivered and checks that the TimedOut status was reported
        // before it.
        connect(&client, &ClientSocket::timedOut, this, [&] {
            timedOutStatusFirst = statuses(clientStatus).endsWith(SocketStatus::TimedOut);
        });
        client.setHost("127.0.0.1");
        client.setPort(QString::number(stalled.port()));
        client.setTimeOut(200);
        client.open();
        QVERIFY(timedOut.wait());
        QVERIFY(timedOutStatusFirst);
        // A timed-out attempt gives no connectFinished at all.
        QVERIFY(finished.isEmpty());
        QVERIFY(!client.isConnected());
        // The abandoned attempt stays quiet until it is closed.
        QTest::qWait(300);
        QCOMPARE(timedOut.size(), 1);
        QVERIFY(finished.isEmpty());
        client.close();
        // Closing the abandoned attempt still ends with a Closed status.
        QCOMPARE(statuses(clientStatus).last(), SocketStatus::Closed);
    }

    // A newer attempt replaces a pending one without a word from the old one.
    void openAgainDropsThePendingAttempt()
    {
        StalledListener stalled;
        QVERIFY(stalled.isReady());
        ServerSocket server;
        server.setPort("0");
        server.listen();
        ClientSocket client;
        QSignalSpy finished(&client, &ClientSocket::connectFinished);
        client.setHost("127.0.0.1");
        client.setPort(QString::number(stalled.port()));
        // The first attempt goes to a port that never completes it; the second open() below
        // replaces it before it ends.
        client.open();
        client.setPort(QString::number(server.listeningPort()));
        client.open();
        QVERIFY(finished.wait());
        // Exactly one result, true, and it comes from the server that listens.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
    }

    void badPorts_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("serverTakesIt");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("sign") << "-1" << false;
        QTest::newRow("blank") << " 22" << false;
        QTest::newRow("too large") << "65536" << false;
        QTest::newRow("far too large") << "99999999999" << false;
        // "0" is the one port the server takes, since the system then chooses; the client rejects
        // it like every other row.
        QTest::newRow("zero: the system chooses") << "0" << true;
    }
    void badPorts()
    {
        QFETCH(QString, port);
        QFETCH(bool, serverTakesIt);
        ClientSocket client;
        QSignalSpy clientStatus(&client, &ClientSocket::status);
        client.setHost("127.0.0.1");
        client.setPort(port);
        // open() throws at once for every row, so no attempt starts.
        QVERIFY_THROWS_EXCEPTION(SocketError, client.open());
        QVERIFY(!client.isConnected());
        ServerSocket server;
        server.setPort(port);
        if (serverTakesIt) {
            server.listen();
            // The port the system chose is reported, never 0.
            QVERIFY(server.listeningPort() != 0);
        } else {
            QVERIFY_THROWS_EXCEPTION(SocketError, server.listen());
            QVERIFY(!server.isListening());
        }
        // Lets queued events run, so a status reported late would still be caught before the spy
        // is checked.
        QTest::qWait(0);
        QVERIFY(clientStatus.isEmpty());
    }

    void emptyHostIsRefused()
    {
        ClientSocket client;
        // A host of only a blank counts as no host.
        client.setHost(" ");
        client.setPort("222");
        QVERIFY_THROWS_EXCEPTION(SocketError, client.open());
    }

    void portInUse()
    {
        ServerSocket first;
        first.setPort("0");
        first.listen();
        ServerSocket second;
        QSignalSpy secondStatus(&second, &ServerSocket::status);
        second.setPort(QString::number(first.listeningPort()));
        // listen() must throw; QFAIL is reached only if it returns.
        try {
            second.listen();
            QFAIL("a port in use was taken");
        } catch (const SocketError& error) {
            QCOMPARE(error.text(), QString("Address already in use"));
        }
        // The failed listen() reports no status and leaves the first server listening.
        QVERIFY(secondStatus.isEmpty());
        QVERIFY(first.isListening());
    }

    // The peer's name is looked up in the background: unknown when the client is accepted,
    // known later.
    void findsThePeerHostName()
    {
        ServerSocket server;
        server.setPort("0");
        server.listen();
        // "not reported" tells a handler that never ran apart from one that read an empty name.
        QString nameAtAccept = "not reported";
        connect(&server, &ServerSocket::accepted, this,
                [&](PeerConnection* connection) { nameAtAccept = connection->peerHostName(); });
        QSignalSpy accepted(&server, &ServerSocket::accepted);
        ClientSocket client;
        client.setHost("127.0.0.1");
        client.setPort(QString::number(server.listeningPort()));
        client.open();
        QVERIFY(accepted.wait());
        // At the moment of accept the name is not yet known and reads as empty.
        QCOMPARE(nameAtAccept, QString());
        auto* connection = accepted.at(0).at(0).value<PeerConnection*>();
        QCOMPARE(connection->peerAddress(), QString("127.0.0.1"));
        // QHostInfo::fromName on an address does a reverse lookup and returns the address itself
        // when no name is found; peerHostName is then expected to stay empty.
        const QString expected = QHostInfo::fromName("127.0.0.1").hostName();
        QTRY_COMPARE(connection->peerHostName(), expected == "127.0.0.1" ? QString() : expected);
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Each known code has its own text; any other code, -1 included, reads "Unknown Error"
        // followed by the number.
        QTest::newRow("refused") << 10061 << "Connection refused";
        QTest::newRow("timed out") << 10060 << "Connection timed out";
        QTest::newRow("host not found") << 11001 << "Host not found";
        QTest::newRow("address in use") << 10048 << "Address already in use";
        QTest::newRow("no description") << 12345 << "Unknown Error 12345";
        QTest::newRow("no code") << -1 << "Unknown Error -1";
    }
    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(socketErrorText(code), text);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, so the sockets, spies and waits have an event
// loop to run in.
QTEST_GUILESS_MAIN(TestSockets)
#include "tst_sockets.moc"
