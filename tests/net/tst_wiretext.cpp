// The texts two copies exchange: how they are built, read, turned into bytes, and how one read
// that holds several of them is cut apart.

#include <QtTest>

#include "engine/GameState.h"
#include "net/WireText.h"

using namespace blotix;

// Registers these types with QVariant, so QTest columns can hold them and QFETCH can read them
// back.
Q_DECLARE_METATYPE(blotix::Side)
Q_DECLARE_METATYPE(blotix::MessageKind)
Q_DECLARE_METATYPE(blotix::Move)

namespace {

// One message of every kind, as a peer sends it.
struct Sample {
    // The label goes into the names of the generated splitting rows.
    const char* label;
    // The exact bytes a peer sends for this kind; all of them are ASCII.
    QByteArray text;
};

const QList<Sample>& samples()
{
    // Built once, on the first call, and shared by every later call.
    static const QList<Sample> all = {
        {"options, two-digit size", "@O20111"},
        {"options, one-digit size", "@O0128"},
        {"name", "@NBob@"},
        {"empty name", "@N@"},
        {"version", "@V0.65b@"},
        {"new game", "@I"},
        {"move", "@M10,10,11,11"},
        {"sound", "@SC:\\Blotix\\sounds\\ding.wav"},
        {"chat", "hello"},
    };
    return all;
}

// Whether a message of this text ends by its own format at the side: a name, a version, the
// new game, a move or the options, as far as the side understands them.
bool endsByFormat(const QByteArray& text, Side side)
{
    // The bytes are read as Latin-1 and classified as this side would classify them.
    const MessageKind kind = classify(QString::fromLatin1(text), side);
    // Chat and sound carry free text with no closing mark, so they never end by their format and
    // run on to whatever follows.
    return kind != MessageKind::Chat && kind != MessageKind::Sound;
}

}  // namespace

class TestWireText : public QObject {
    Q_OBJECT

private slots:
    void optionsMessages_data()
    {
        QTest::addColumn<int>("seat1");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<bool>("player2Begins");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("message");
        // "@O20111" reads as seats 2 and 0, beginner 1 and size 11: the sender's person goes out
        // as Network's number and Network as Human's, since the peer sees the seats from its own
        // side.
        QTest::newRow("person against the peer") << int{Human} << int{Network} << false << "11"
                                                 << "@O20111";
        QTest::newRow("peer against computer, 2 begins")
            << int{Network} << int{Computer} << true << "8"
            << "@O0128";
        // Seat -1 is sent as "0", Human's number, so this message is "@O0" + "1" for Computer +
        // "1" for player 1 + "60".
        QTest::newRow("no seat chosen counts as a person at the peer")
            << -1 << int{Computer} << false << "60"
            << "@O01160";
    }
    void optionsMessages()
    {
        QFETCH(int, seat1);
        QFETCH(int, seat2);
        QFETCH(bool, player2Begins);
        QFETCH(QString, size);
        QFETCH(QString, message);
        QCOMPARE(optionsMessage(seat1, seat2, player2Begins, size), message);
    }

    void nameMessages()
    {
        QCOMPARE(nameMessage("Player 1"), QString("@NPlayer 1@"));
        QCOMPARE(nameMessage(QString()), QString("@N@"));
        // A name too long for a message keeps its closing "@", so the peer reads its front.
        const QString longName(300, u'n');
        // 2 + 252 + 1 = 255 characters: the name is cut to whatever leaves room for "@N" and the
        // closing "@".
        QCOMPARE(nameMessage(longName), "@N" + QString(252, u'n') + "@");
        QCOMPARE(nameField(nameMessage(longName)), QString(252, u'n'));
        QCOMPARE(NewGameMessage, QString("@I"));
    }

    void builtMessages_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        QTest::newRow("version") << versionMessage() << "@V0.65b@";
        QTest::newRow("jump") << moveMessage(1, 1, 3, 2) << "@M1,1,3,2";
        QTest::newRow("clone, two digits") << moveMessage(10, 10, 11, 11) << "@M10,10,11,11";
        QTest::newRow("longest move") << moveMessage(60, 60, 60, 60) << "@M60,60,60,60";
        QTest::newRow("sound") << soundMessage("C:\\B\\sounds\\a.wav") << "@SC:\\B\\sounds\\a.wav";
        QTest::newRow("chat") << chatMessage("hello") << "hello";
        // With every leading "@" removed, a chat text can never begin with a message prefix.
        QTest::newRow("chat loses every leading @") << chatMessage("@@hi") << "hi";
        QTest::newRow("chat keeps inner @") << chatMessage("@a@b") << "a@b";
        // A lone "@" loses its only character and leaves an empty text.
        QTest::newRow("chat of one @ sends nothing") << chatMessage("@") << "";
        QTest::newRow("action line unchanged") << chatMessage("/me waves") << "/me waves";
        QTest::newRow("300 characters cut to 255")
            << cutToMessage(QString(300, u'x')) << QString(255, u'x');
        QTest::newRow("255 characters stay")
            << cutToMessage(QString(255, u'y')) << QString(255, u'y');
        // A character outside the basic plane is one character, sent as one "?".
        const QString wide = QString(254, u'z') + QString::fromUcs4(U"\U0001F600") + "tail";
        QTest::newRow("cut keeps a wide character whole") << cutToMessage(wide) << wide.left(256);
    }
    void builtMessages()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    // A peer that follows the protocol plays the text after the last "\" or ":" of a sound
    // message: that must be the bare file name, wherever the program is installed.
    void soundMessagesCarryTheFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        // Repeats "/folder" after "/opt" and cuts that before appending the sound file, so larger
        // arguments give longer paths that all end in the same file name.
        const auto deep = [](int length) {
            QString path = QStringLiteral("/opt");
            while (path.size() < length - 20)
                path += QStringLiteral("/folder");
            path = path.left(length - 20);
            return path + QStringLiteral("/sounds/bx01.wav");  // 20 characters
        };
        QTest::newRow("folders of the sender's system") << "C:\\B\\sounds\\a.wav"
                                                        << "a.wav";
        QTest::newRow("installed program") << "/usr/lib/blotix/sounds/bx01.wav"
                                           << "bx01.wav";
        QTest::newRow("path that just fits") << deep(253) << "bx01.wav";
        QTest::newRow("one character too long") << deep(254) << "bx01.wav";
        QTest::newRow("300 characters") << deep(300) << "bx01.wav";
        QTest::newRow("1000 characters") << deep(1000) << "bx01.wav";
        QTest::newRow("no folder") << "ding.wav"
                                   << "ding.wav";
        const QString wide = QString::fromUcs4(U"\U0001F600");
        // 254 characters: the one cut off is the "a", the wide character stays whole.
        QTest::newRow("wide character at the cut")
            << u'a' + wide + u'/' + QString(245, u'x') + QStringLiteral("/d.wav") << "d.wav";
    }
    void soundMessagesCarryTheFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        const QString message = soundMessage(path);
        QVERIFY(message.startsWith(QLatin1String("@S")));
        // The path's "/" separators are sent as "\", so none may remain in the message.
        QVERIFY2(!message.contains(u'/'), qPrintable(message));
        // It goes out as it is: the cut to a message takes nothing off.
        QCOMPARE(cutToMessage(message), message);
        QVERIFY(toWire(message).size() <= MaxMessageLength);
        // Reads as a receiving peer would: drop "@S", then keep what follows the last "\" or ":";
        // with neither, lastIndexOf gives -1 and the whole text is kept.
        const QString received = message.mid(2);
        const qsizetype last = std::max(received.lastIndexOf(u'\\'), received.lastIndexOf(u':'));
        QCOMPARE(received.mid(last + 1), file);
        // What fits arrives unchanged but for the separators; what does not loses its front.
        QString sent = path;
        sent.replace(u'/', u'\\');
        QVERIFY(sent.endsWith(received));
        // MaxMessageLength - 2 is the room left after "@S": a path that fits arrives whole, and a
        // longer one fills the message to the limit exactly, with its front taken off.
        if (toWire(sent).size() <= MaxMessageLength - 2)
            QCOMPARE(received, sent);
        else
            QCOMPARE(toWire(message).size(), MaxMessageLength);
    }

    void classified_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Side>("side");
        QTest::addColumn<MessageKind>("kind");
        // Wraps newRow so each row fits on one line.
        const auto row = [](const char* name, const QString& text, Side side, MessageKind kind) {
            QTest::newRow(name) << text << side << kind;
        };
        row("options at client", "@O20111", Side::Client, MessageKind::Options);
        row("name at client", "@NBob@", Side::Client, MessageKind::Name);
        row("move at client", "@M1,1,3,2", Side::Client, MessageKind::Move);
        row("new game at client", "@I", Side::Client, MessageKind::NewGame);
        row("sound at client", "@Sding.wav", Side::Client, MessageKind::Sound);
        row("version at client", "@V0.65b@", Side::Client, MessageKind::Version);
        row("name at server", "@NBob@", Side::Server, MessageKind::Name);
        row("move at server", "@M1,1,3,2", Side::Server, MessageKind::Move);
        row("sound at server", "@Sding.wav", Side::Server, MessageKind::Sound);
        // The server side knows only name, move and sound; options, version and new game, known at
        // the client, fall back to chat there.
        row("options is chat at server", "@O20111", Side::Server, MessageKind::Chat);
        row("version is chat at server", "@V0.65b@", Side::Server, MessageKind::Chat);
        row("new game is chat at server", "@I", Side::Server, MessageKind::Chat);
        row("unknown letter at client", "@Xyz", Side::Client, MessageKind::Chat);
        row("unknown letter at server", "@Xyz", Side::Server, MessageKind::Chat);
        // Only the exact upper-case letter right after an "@" at the very start marks a message.
        row("prefixes are case-sensitive", "@m1,1,3,2", Side::Client, MessageKind::Chat);
        row("prefix only at the start", "a@M1,1,3,2", Side::Client, MessageKind::Chat);
        row("lone @", "@", Side::Client, MessageKind::Chat);
        row("empty text", "", Side::Server, MessageKind::Chat);
        row("action line", "/me waves", Side::Client, MessageKind::Chat);
    }
    void classified()
    {
        QFETCH(QString, text);
        QFETCH(Side, side);
        QFETCH(MessageKind, kind);
        QCOMPARE(classify(text, side), kind);
    }

    void markedFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << "@NBob@"
                              << "Bob";
        QTest::newRow("empty name") << "@N@"
                                    << "";
        // The field runs from after "@N" to the first "@" that follows, so "Al@ice" gives "Al";
        // with no closing "@" the field is empty.
        QTest::newRow("name cut at @") << "@NAl@ice@"
                                       << "Al";
        QTest::newRow("no closing @") << "@NBob"
                                      << "";
        QTest::newRow("text behind the mark ignored") << "@NBob@@V0.65b@"
                                                      << "Bob";
        QTest::newRow("markup stays text") << "@N<b>x</b>@"
                                           << "<b>x</b>";
    }
    void markedFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(nameField(text), field);
        QString version = text;
        // Swaps the kind letter to "V" so every row also checks versionField, which follows the
        // same rule.
        version[1] = u'V';
        QCOMPARE(blotix::versionField(version), field);
    }

    void versionCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("own version") << versionMessage() << true;
        // The version must match exactly, letter case included.
        QTest::newRow("letter case differs") << "@V0.65B@" << false;
        QTest::newRow("other version") << "@V0.66@" << false;
        QTest::newRow("no closing @") << "@V0.65b" << false;
    }
    void versionCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(blotix::versionField(text) == ProgramVersion, matches);
    }

    void optionsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("two-digit size") << "@O20111" << QStringList{"2", "0", "1", "11"};
        QTest::newRow("one-digit size") << "@O0128" << QStringList{"0", "1", "2", "8"};
        // The first three fields take one character each and the size at most two, so "@O201123"
        // gives size "12" and the "3" is ignored; missing characters give empty fields.
        QTest::newRow("size at most two characters")
            << "@O201123" << QStringList{"2", "0", "1", "12"};
        QTest::newRow("no size") << "@O201" << QStringList{"2", "0", "1", ""};
        QTest::newRow("too short") << "@O2" << QStringList{"2", "", "", ""};
    }
    void optionsRead()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        const OptionsFields read = optionsFields(text);
        QCOMPARE((QStringList{read.seat1, read.seat2, read.beginner, read.boardSize}), fields);
    }

    // What one copy's options become at the other: the seats turned around, player numbers and
    // size kept.
    void optionsReachThePeer()
    {
        // Worked through: the sender's (Network, Computer, player 2, "8") arrives as Human,
        // Computer, "2" and 8; the seats' numbers turn around, the rest is kept.
        const OptionsFields read = optionsFields(optionsMessage(Network, Computer, true, "8"));
        QCOMPARE(toInteger(read.seat1), int{Human});
        QCOMPARE(toInteger(read.seat2), int{Computer});
        QCOMPARE(read.beginner, QString("2"));
        QCOMPARE(toInteger(read.boardSize), 8);
        const OptionsFields back = optionsFields(optionsMessage(Human, Network, false, "11"));
        QCOMPARE(toInteger(back.seat1), int{Network});
        QCOMPARE(toInteger(back.seat2), int{Human});
    }

    void integers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("two digits") << "60" << true << 60;
        QTest::newRow("leading zero") << "07" << true << 7;
        // Only plain ASCII digits that fit in a 32-bit int convert; signs, blanks, hex forms,
        // other scripts' digits and anything past 2147483647 fail.
        QTest::newRow("largest 32-bit") << "2147483647" << true << 2147483647;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("minus") << "-1" << false << 0;
        QTest::newRow("plus") << "+1" << false << 0;
        QTest::newRow("leading blank") << " 1" << false << 0;
        QTest::newRow("trailing blank") << "1 " << false << 0;
        QTest::newRow("hex") << "0x10" << false << 0;
        QTest::newRow("dollar hex") << "$10" << false << 0;
        QTest::newRow("letters after digits") << "12a" << false << 0;
        QTest::newRow("one past 32 bits") << "2147483648" << false << 0;
        QTest::newRow("far past 64 bits") << "123456789012345678901234567890" << false << 0;
        QTest::newRow("other script's digit") << QString::fromUtf8("\u0663") << false << 0;
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF11") << false << 0;
    }
    void integers()
    {
        QFETCH(QString, field);
        QFETCH(bool, converts);
        QFETCH(int, value);
        try {
            QCOMPARE(toInteger(field), value);
            // Reached only if toInteger did not throw, so a row that should fail but converts is
            // caught here.
            QVERIFY(converts);
        } catch (const ConversionError& error) {
            QVERIFY(!converts);
            // The error text quotes the field exactly as given.
            QCOMPARE(error.text(), QString("'%1' is not a valid integer value").arg(field));
        }
    }

    void moves_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Move>("move");
        // A null string marks a row that parses; "" is an empty but non-null field that fails, and
        // isNull tells the two apart.
        QTest::addColumn<QString>("failing");  // the field that does not convert, if any
        QTest::newRow("jump") << "@M1,1,3,2" << Move{1, 1, 3, 2} << QString();
        QTest::newRow("clone") << "@M10,10,11,11" << Move{10, 10, 11, 11} << QString();
        // Parsing only converts the four numbers and does not check them against any board.
        QTest::newRow("off the board still parses")
            << "@M5,5,7,50" << Move{5, 5, 7, 50} << QString();
        QTest::newRow("prefix only") << "@M" << Move{} << "";
        QTest::newRow("three numbers") << "@M1,1,3" << Move{} << "";
        QTest::newRow("empty field") << "@M1,,3,2" << Move{} << "";
        QTest::newRow("sign") << "@M-1,1,3,2" << Move{} << "-1";
        QTest::newRow("blank") << "@M1, 1,3,2" << Move{} << " 1";
        // The text after "@M" is split into four at the first three commas, so the fourth field
        // takes the rest, extra commas and a second move included.
        QTest::newRow("fifth number joins the fourth") << "@M1,1,3,2,5" << Move{} << "2,5";
        QTest::newRow("coalesced move joins the row")
            << "@M1,1,3,2@M3,3,4,4" << Move{} << "2@M3,3,4,4";
        // The first field that fails conversion is the one the error names.
        QTest::newRow("too large") << "@M1,1,3,99999999999" << Move{} << "99999999999";
    }
    void moves()
    {
        QFETCH(QString, text);
        QFETCH(Move, move);
        QFETCH(QString, failing);
        try {
            QCOMPARE(ParseMoveText(text), move);
            QVERIFY(failing.isNull());
        } catch (const ConversionError& error) {
            QVERIFY(!failing.isNull());
            QCOMPARE(error.text(), QString("'%1' is not a valid integer value").arg(failing));
        }
    }

    void wireBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("roundTrip");
        QTest::newRow("ascii") << "@NBob@" << QByteArray("@NBob@") << true;
        QTest::newRow("latin letters")
            << QString::fromUtf8("Jérôme ß ÿ") << QByteArray("J\xE9r\xF4me \xDF \xFF") << true;
        QTest::newRow("code page's own range") << QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ")
                                               << QByteArray(
                                                      "\x80\x82\x83\x84\x85\x86\x87\x88"
                                                      "\x89\x8A\x8B\x8C\x8E\x91\x92\x93"
                                                      "\x94\x95\x96\x97\x98\x99\x9A\x9B"
                                                      "\x9C\x9E\x9F")
                                               << true;
        // A character with no byte goes out as "?", and the "?" cannot read back as the original,
        // so these rows skip the round trip.
        QTest::newRow("character the code page lacks")
            << QString::fromUtf8("a\u4E2Db") << QByteArray("a?b") << false;
        // A surrogate pair counts as one character and gives one "?", not two.
        QTest::newRow("wide character is one ?")
            << QString::fromUcs4(U"x\U0001F600y") << QByteArray("x?y") << false;
        // A lone surrogate, which is no character at all, also becomes one "?".
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?") << false;
        QTest::newRow("empty") << QString() << QByteArray() << true;
    }
    void wireBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, roundTrip);
        QCOMPARE(toWire(text), bytes);
        if (roundTrip)
            QCOMPARE(fromWire(bytes), text);
    }

    // Whatever a peer sends, every byte reads as one character and writes back as itself.
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Every byte value from 0 to 255 reads as exactly one character, so the text has 256
        // characters.
        const QString text = fromWire(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(toWire(text), all);
    }

    void splitting_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QList<QByteArray>>("parts");

        // Every pair of messages, back to back in one read: cut exactly where the first one
        // ends by its format and the second one is a message the side understands.
        for (Side side : {Side::Client, Side::Server}) {
            // Used only to build the row names.
            const char* sideName = side == Side::Client ? "client" : "server";
            for (const Sample& first : samples()) {
                for (const Sample& second : samples()) {
                    // Cut only when the first message ends by its format and the second starts
                    // with "@" and is a kind this side knows: "@O20111@NBob@" is cut at the client
                    // but stays one part at the server, where options is chat.
                    const bool cut =
                        endsByFormat(first.text, side) && second.text.startsWith('@') &&
                        classify(QString::fromLatin1(second.text), side) != MessageKind::Chat;
                    QList<QByteArray> parts{first.text + second.text};
                    if (cut)
                        parts = {first.text, second.text};
                    QTest::addRow("%s: %s + %s", sideName, first.label, second.label)
                        << side << first.text + second.text << parts;
                }
            }
        }

        using Parts = QList<QByteArray>;
        // Options, name and version arrive in one read and are cut into their three messages at
        // the client.
        QTest::newRow("greeting in one read") << Side::Client << QByteArray("@O20111@NBob@@V0.65b@")
                                              << Parts{"@O20111", "@NBob@", "@V0.65b@"};
        // The name runs to the "@" just before "@M", so it keeps its inner "@" and ends at that
        // mark.
        QTest::newRow("name holding @ ends at the @ before the next message")
            << Side::Client << QByteArray("@NA@b@@M1,1,3,2") << Parts{"@NA@b@", "@M1,1,3,2"};
        // Classification looks only at the prefix, so "@Mx@" starts a new part even though it is
        // no valid move.
        QTest::newRow("name holding a prefix is cut there")
            << Side::Server << QByteArray("@NA@@Mx@") << Parts{"@NA@", "@Mx@"};
        QTest::newRow("options without size")
            << Side::Client << QByteArray("@O201@N@") << Parts{"@O201", "@N@"};
        // After at most two size characters an "@" must follow for a cut; here a "3" follows, so
        // nothing is cut.
        QTest::newRow("options with a third size digit stay one")
            << Side::Client << QByteArray("@O201123@N@") << Parts{"@O201123@N@"};
        // A move followed by other text has no certain end, so the later move stays in the same
        // part.
        QTest::newRow("move, then text, then a move: no certain end")
            << Side::Client << QByteArray("@M1,1,3,2x@M3,3,4,4") << Parts{"@M1,1,3,2x@M3,3,4,4"};
        // A chat never ends by its format, so a prefix inside it is no place to cut.
        QTest::newRow("chat holding a prefix runs to the end")
            << Side::Server << QByteArray("mail me@Mars@NBob@") << Parts{"mail me@Mars@NBob@"};
        QTest::newRow("moves in a row") << Side::Server << QByteArray("@M1,1,2,2@M6,6,5,5@M2,2,4,4")
                                        << Parts{"@M1,1,2,2", "@M6,6,5,5", "@M2,2,4,4"};
        // A lone "@" is no message this side knows, so it stays joined to "@I".
        QTest::newRow("trailing @ alone") << Side::Client << QByteArray("@I@") << Parts{"@I@"};
        // An empty read gives one empty part, not an empty list.
        QTest::newRow("empty read") << Side::Client << QByteArray() << Parts{QByteArray()};
        QTest::newRow("chat alone") << Side::Client << QByteArray("hi") << Parts{"hi"};

        // More than 255 bytes in one read: nothing is lost, every message is found.
        Parts moves;
        // Every coordinate has two digits for i below 40, so each move is 13 bytes and the read
        // holds 520, more than twice the message limit.
        for (int i = 0; i < 40; ++i)
            moves.append(toWire(moveMessage(i + 10, i + 11, i + 12, i + 13)));
        QTest::newRow("forty moves in one read") << Side::Server << moves.join() << moves;
        const QByteArray longChat(300, 'c');
        // A chat runs on for all 300 bytes after the name; at the client, a name after a chat
        // stays inside the chat.
        QTest::newRow("long chat after a name")
            << Side::Server << QByteArray("@NBob@") + longChat << Parts{"@NBob@" + longChat};
        QTest::newRow("name after a long chat")
            << Side::Client << longChat + "@NBob@" << Parts{longChat + "@NBob@"};
    }
    void splitting()
    {
        QFETCH(Side, side);
        QFETCH(QByteArray, read);
        QFETCH(QList<QByteArray>, parts);
        const QList<QByteArray> split = splitRead(read, side);
        QCOMPARE(split, parts);
        // Joining the parts must rebuild the read exactly, so no byte is dropped, added or moved.
        QCOMPARE(split.join(), read);
    }
};

// QTEST_APPLESS_MAIN runs without any application object, since these functions need no event
// loop.
QTEST_APPLESS_MAIN(TestWireText)
#include "tst_wiretext.moc"
