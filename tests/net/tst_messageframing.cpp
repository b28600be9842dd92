// Cutting what arrives into messages however TCP splits and joins it, and putting messages on
// the wire so that the peer can tell them apart: plain, as a peer that reads one message per
// read expects them, and framed between two copies of Blotix.

#include <QtTest>

#include "net/MessageReader.h"
#include "net/MessageWriter.h"

using namespace blotix;

namespace {

using Reads = QList<QByteArray>;

// The items as text: a message as its bytes, an event in angle brackets.
QStringList described(const QList<MessageReader::Item>& items)
{
    QStringList texts;
    for (const MessageReader::Item& item : items) {
        switch (item.kind) {
        case MessageReader::Item::Kind::Message:
            texts << QString::fromLatin1(item.bytes);
            break;
        case MessageReader::Item::Kind::FramingOffered:
            texts << "<offer>";
            break;
        case MessageReader::Item::Kind::FramingStarted:
            texts << "<framed>";
            break;
        case MessageReader::Item::Kind::Empty:
            texts << "<empty>";
            break;
        }
    }
    return texts;
}

qsizetype wireBytes(const QList<MessageReader::Item>& items)
{
    qsizetype sum = 0;
    for (const MessageReader::Item& item : items)
        sum += item.wireBytes;
    return sum;
}

QByteArray framed(const QByteArray& text)
{
    return text + FrameEnd;
}

// Every byte of the text in a read of its own.
Reads byteByByte(const QByteArray& text)
{
    Reads reads;
    for (char byte : text)
        reads << QByteArray(1, byte);
    return reads;
}

}  // namespace

Q_DECLARE_METATYPE(blotix::Side)

class TestMessageFraming : public QObject {
    Q_OBJECT

private slots:
    // What a reader makes of reads, and what it still holds for a rest that did not come.
    void reader_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<Reads>("reads");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("held");  // what flush() gives

        // A plain peer: cut where the formats make it certain, a plain front held.
        QTest::newRow("move split at every byte")
            << Side::Server << byteByByte("@M1,5,1,4") << QStringList{"@M1,5,1,4"} << QStringList{};
        QTest::newRow("move with a trailing comma waits")
            << Side::Server << Reads{"@M1,5,", "1,"} << QStringList{} << QStringList{"@M1,5,1,"};
        QTest::newRow("move with three numbers waits")
            << Side::Client << Reads{"@M10,10,11"} << QStringList{} << QStringList{"@M10,10,11"};
        QTest::newRow("lone @ waits")
            << Side::Server << Reads{"@"} << QStringList{} << QStringList{"@"};
        QTest::newRow("name waits for its @")
            << Side::Server << Reads{"@NBo", "b@"} << QStringList{"@NBob@"} << QStringList{};
        QTest::newRow("options whose size may go on wait for the name")
            << Side::Client << Reads{"@O2016", "0@NSrv@", "@V0.65b@"}
            << QStringList{"@O20160", "@NSrv@", "@V0.65b@"} << QStringList{};
        QTest::newRow("options, then a name, byte by byte")
            << Side::Client << byteByByte("@O2016@NSrv@@V0.65b@")
            << QStringList{"@O2016", "@NSrv@", "@V0.65b@"} << QStringList{};
        QTest::newRow("moves and new games, byte by byte")
            << Side::Client << byteByByte("@M1,5,1,4@I@M6,6,5,5@I")
            << QStringList{"@M1,5,1,4", "@I", "@M6,6,5,5", "@I"} << QStringList{};
        QTest::newRow("options of size 6 alone")
            << Side::Client << Reads{"@O2016"} << QStringList{} << QStringList{"@O2016"};
        QTest::newRow("options of size 8 cannot go on")
            << Side::Client << Reads{"@O2018"} << QStringList{"@O2018"} << QStringList{};
        QTest::newRow("options at the server are chat")
            << Side::Server << Reads{"@O2"} << QStringList{"@O2"} << QStringList{};
        QTest::newRow("chat is never held") << Side::Server << Reads{"see you @", "home"}
                                            << QStringList{"see you @", "home"} << QStringList{};
        QTest::newRow("a move then chat: no certain end")
            << Side::Server << Reads{"@M1,5,1,4hello"} << QStringList{"@M1,5,1,4hello"}
            << QStringList{};

        // A copy of Blotix: the server offers framing behind its version, then starts it.
        QTest::newRow("client: greeting, offer, then framing")
            << Side::Client
            << Reads{"@O20111", "@NSrv@", framed("@V0.65b@") + "hi", framed(""),
                     framed("@M1,5,1,4") + framed("hello")}
            << QStringList{"@O20111", "@NSrv@",   "@V0.65b@",  "<offer>",
                           "hi",      "<framed>", "@M1,5,1,4", "hello"}
            << QStringList{};
        QTest::newRow("client: a greeting joined and split anyhow")
            << Side::Client
            << byteByByte("@O20116@NSrv@@V0.65b@" + framed("") + framed("") + framed("@I") +
                          framed("one more?") + framed("@O20117") + framed("@I"))
            << QStringList{"@O20116", "@NSrv@",    "@V0.65b@", "<offer>", "<framed>",
                           "@I",      "one more?", "@O20117",  "@I"}
            << QStringList{};
        QTest::newRow("server: the client starts framing")
            << Side::Server
            << Reads{"@NCli@" + framed("") + framed("@M1,1,2,2") + "hel", "lo",
                     framed("") + framed("@SBoing.wav")}
            << QStringList{"@NCli@", "<framed>", "@M1,1,2,2", "hello", "@SBoing.wav"}
            << QStringList{};
        QTest::newRow("framed: a front waits for its end, however long")
            << Side::Server << Reads{framed(""), "@M1,5,1"} << QStringList{"<framed>"}
            << QStringList{};
        QTest::newRow("framed: an empty frame")
            << Side::Server << Reads{framed("") + framed("")} << QStringList{"<framed>", "<empty>"}
            << QStringList{};
        const QByteArray overlong(300, 'z');
        QTest::newRow("framed: a frame longer than a message comes in pieces")
            << Side::Server << Reads{framed(""), framed(overlong)}
            << QStringList{"<framed>", QString(255, 'z'), QString(45, 'z')} << QStringList{};
    }
    void reader()
    {
        QFETCH(Side, side);
        QFETCH(Reads, reads);
        QFETCH(QStringList, items);
        QFETCH(QStringList, held);
        MessageReader reader(side);
        QList<MessageReader::Item> taken;
        qsizetype sent = 0;
        for (const QByteArray& read : reads) {
            taken += reader.take(read);
            sent += read.size();
        }
        QCOMPARE(described(taken), items);
        QCOMPARE(reader.waitsForRest(), !held.isEmpty());
        const QList<MessageReader::Item> flushed = reader.flush();
        QCOMPARE(described(flushed), held);
        QVERIFY(!reader.waitsForRest());
        // Every byte is accounted for once, but a frame that has not ended yet.
        if (!reader.framed() || reads.last().endsWith(FrameEnd))
            QCOMPARE(wireBytes(taken) + wireBytes(flushed), sent);
    }

    void readerStartsAgainForANewConnection()
    {
        MessageReader reader(Side::Server);
        reader.take(framed("@NCli@"));
        QVERIFY(reader.framed());
        reader.take("@M1,");
        reader.reset();
        QVERIFY(!reader.framed());
        QCOMPARE(described(reader.take("@M2,2,3,3")), QStringList{"@M2,2,3,3"});
    }

    // Plain messages go out one write each, a moment apart; framed ones at once, each with
    // its end; the order holds throughout.
    void writer()
    {
        Reads written;
        MessageWriter writer([&](const QByteArray& bytes) { written << bytes; });
        writer.send("@O20111");
        writer.send("@NSrv@");
        writer.send(framed("@V0.65b@"));
        // The first goes at once; the others wait their turn.
        QCOMPARE(written, Reads{"@O20111"});
        QVERIFY(writer.waiting());
        writer.startFraming();
        writer.send("@I");
        writer.send(QByteArray("a") + FrameEnd + "b");
        QTRY_COMPARE(written.size(), 6);
        QCOMPARE(written, (Reads{"@O20111", "@NSrv@", framed("@V0.65b@"), framed(""), framed("@I"),
                                 framed("a?b")}));
        // Framed, nothing waits.
        writer.send("hello");
        QCOMPARE(written.last(), framed("hello"));
        QVERIFY(!writer.waiting());
        // A new connection starts plain, and what waited for the old one is dropped.
        writer.reset();
        QVERIFY(!writer.framed());
        writer.send("@M1,1,2,2");
        writer.send("@M2,2,3,3");
        writer.reset();
        QTest::qWait(2 * MessageWriter::PaceMs);
        QCOMPARE(written.last(), QByteArray("@M1,1,2,2"));
        writer.send(QByteArray());
        QCOMPARE(written.last(), QByteArray("@M1,1,2,2"));
    }
};

QTEST_GUILESS_MAIN(TestMessageFraming)
#include "tst_messageframing.moc"
