// The command line: what it accepts and refuses, read alone and through the program itself,
// which ends at once with status 2 on a bad value, and two programs started with --listen and
// --connect that find each other.

#include <QtTest>

#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>

#include "net/WireText.h"
#include "ui/CommandLine.h"

using namespace blotix;

namespace {

// CommandLine::parse takes the whole argument list the way the program receives it, so the
// program's name goes first and the options follow it.
CommandLine parse(const QStringList& options)
{
    return CommandLine::parse(QStringList{QStringLiteral("blotix")} + options);
}

// An environment for the program that touches nothing of the user's, in English unless
// language gives the variables of another ("LANGUAGE=de", "LANG=de_DE.UTF-8").
QProcessEnvironment privateEnvironment(const QString& home, bool display,
                                       const QStringList& language = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables outrank LANG when a language is chosen, so all three go before LANG is set;
    // otherwise the user's own locale would leak into the expected English messages.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // Each entry is split at its first '=' only: "LANGUAGE=fr:de" gives the name LANGUAGE and the
    // value fr:de. The entries are applied after the defaults above, so one that names LANG
    // replaces C.UTF-8.
    for (const QString& variable : language)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    // With both display variables gone, the program cannot reach the user's screen. A run with
    // display false therefore has no screen at all, which is how the tests show it ends before it
    // needs one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The offscreen platform lets a program that does open windows run without any screen.
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

// What a program that listens on port of the loopback interface sends a client that connects:
// all it sends until it has been quiet for half a second; empty when none came within 20 s.
QByteArray greetingOf(quint16 port)
{
    // The greeting is kept outside the lambda so that the attempt which finally hears the server
    // hands it back.
    QByteArray greeting;
    (void)QTest::qWaitFor(
        [&] {
            QTcpSocket first;
            first.connectToHost(QHostAddress::LocalHost, port);
            // No connection within 500 ms most likely means the program is not listening yet; the
            // next attempt tries again.
            if (!first.waitForConnected(500))
                return false;
            // waitForReadyRead returns false after 500 ms without data or when the peer closes, so
            // the loop ends at the first half second of silence.
            while (first.waitForReadyRead(500))
                greeting += first.readAll();
            // Connected but nothing received counts as a failed attempt, and the socket closes as
            // it goes out of scope.
            return !greeting.isEmpty();
        },
        20000);
    return greeting;
}

// Whether this machine holds an established TCP connection whose local end is port: the
// kernel's own table of connections, IPv4 and IPv6.
bool establishedOn(quint16 port)
{
    // The IPv6 table is read as well, since a listener on any address may hold IPv4 connections
    // there in mapped form.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file{QString::fromLatin1(table)};
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Read whole: the kernel's tables tell no size. The first line is the heading.
        const QList<QByteArray> lines = file.readAll().split('\n');
        // The last line is empty after the final newline; it yields one field and fails the size
        // check below.
        for (const QByteArray& line : lines.mid(1)) {
            // simplified() drops the leading spaces and collapses runs of them, so fields[0] is
            // the slot number and fields[1] the local end. In "0: 0100007F:0FA0 ... 01", the port
            // is hex 0FA0, which is 4000. IPv6 addresses in these tables hold no colons, so the
            // last part after ':' is always the port.
            const QList<QByteArray> fields = line.simplified().split(' ');
            // local address:port, remote address:port, state (01: established)
            if (fields.size() > 3 && fields[3] == "01" &&
                fields[1].split(':').last().toUShort(nullptr, 16) == port)
                return true;
        }
    }
    // This result also covers a machine where neither table can be read.
    return false;
}

}  // namespace

// QtTest pairs each slot with the slot of the same name ending in _data and runs it once per row.
// The slots run in the order they are declared.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void accepted_data()
    {
        QTest::addColumn<QStringList>("options");
        // The sentinels match the value_or defaults in accepted(): an unset optional reads as 0,
        // as "-" for listen, and as an empty string for the others.
        QTest::addColumn<int>("size");  // 0: none given
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("listen");  // "-": not listening
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::newRow("nothing") << QStringList{} << 0 << ""
                                 << "-"
                                 << ""
                                 << "";
        QTest::newRow("size and name")
            << QStringList{"--size", "23", "--name", "Ada Lovelace"} << 23 << "Ada Lovelace"
            << "-"
            << ""
            << "";
        // A bare --listen sets listen to an empty value, which is different from "-" (not
        // listening) and means the port from the settings.
        QTest::newRow("listen on the set port") << QStringList{"--listen"} << 0 << ""
                                                << ""
                                                << ""
                                                << "";
        // An option right after --listen is not taken for its port.
        QTest::newRow("listen, then an option") << QStringList{"--listen", "--size", "6"} << 6 << ""
                                                << ""
                                                << ""
                                                << "";
        QTest::newRow("listen on a port") << QStringList{"--listen", "4000"} << 0 << ""
                                          << "4000"
                                          << ""
                                          << "";
        QTest::newRow("listen=port") << QStringList{"--listen=40000"} << 0 << ""
                                     << "40000"
                                     << ""
                                     << "";
        // A host without a colon leaves the port unset.
        QTest::newRow("host alone") << QStringList{"--connect", "example.org"} << 0 << ""
                                    << "-"
                                    << "example.org"
                                    << "";
        QTest::newRow("host and port") << QStringList{"--connect", "192.168.1.7:65535"} << 0 << ""
                                       << "-"
                                       << "192.168.1.7"
                                       << "65535";
        // The brackets are stripped from the host, and the port after "]:" is kept apart from it.
        QTest::newRow("IPv6 in brackets") << QStringList{"--connect", "[::1]:4000"} << 0 << ""
                                          << "-"
                                          << "::1"
                                          << "4000";
        QTest::newRow("IPv6 in brackets, no port")
            << QStringList{"--connect", "[fe80::1]"} << 0 << ""
            << "-"
            << "fe80::1"
            << "";
        // Several colons without brackets make the whole text the host, so it is not split at the
        // last colon.
        QTest::newRow("IPv6 bare") << QStringList{"--connect", "::1"} << 0 << ""
                                   << "-"
                                   << "::1"
                                   << "";
    }
    void accepted()
    {
        QFETCH(QStringList, options);
        QFETCH(int, size);
        QFETCH(QString, name);
        QFETCH(QString, listen);
        QFETCH(QString, host);
        QFETCH(QString, port);
        const CommandLine line = parse(options);
        // The parser's own output is shown if it refuses a line that should pass.
        QVERIFY2(line.run, qPrintable(line.output));
        QCOMPARE(line.boardSize.value_or(0), size);
        QCOMPARE(line.name.value_or(QString()), name);
        QCOMPARE(line.listen.value_or(QStringLiteral("-")), listen);
        QCOMPARE(line.host.value_or(QString()), host);
        QCOMPARE(line.port.value_or(QString()), port);
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        // Each message is a substring that the parser's output must contain, not the whole text.
        QTest::newRow("size too small") << QStringList{"--size", "5"} << "'5' is not a board size";
        QTest::newRow("size too large") << QStringList{"--size", "61"} << "from 6 to 60";
        QTest::newRow("size not a number") << QStringList{"--size", "ten"} << "'ten'";
        QTest::newRow("size without value") << QStringList{"--size"} << "Missing value";
        QTest::newRow("port 0") << QStringList{"--listen", "0"} << "'0' is not a port";
        QTest::newRow("port too large") << QStringList{"--listen", "65536"} << "from 1 to 65535";
        QTest::newRow("port not a number") << QStringList{"--listen", "abc"} << "'abc'";
        // An empty host before the colon is refused, as is an empty port after it in the next row.
        QTest::newRow("connect without host")
            << QStringList{"--connect", ":4000"} << "is not HOST[:PORT]";
        QTest::newRow("colon without port")
            << QStringList{"--connect", "host:"} << "is not HOST[:PORT]";
        QTest::newRow("bracket not closed")
            << QStringList{"--connect", "[::1:4000"} << "is not HOST[:PORT]";
        QTest::newRow("bad port after host")
            << QStringList{"--connect", "host:99999"} << "'99999' is not a port";
        QTest::newRow("both roles")
            << QStringList{"--listen", "--connect", "host"} << "cannot be given together";
        QTest::newRow("name with @") << QStringList{"--name", "a@b"} << "'@'";
        // A name of blanks only counts as empty.
        QTest::newRow("empty name") << QStringList{"--name", " "} << "cannot be empty";
        QTest::newRow("unknown option") << QStringList{"--colour"} << "Try 'blotix --help'";
        // Only one argument that is not an option is allowed; the second one is named in the
        // message.
        QTest::newRow("second file")
            << QStringList{"a.blotix", "b.blotix"} << "Unexpected argument: b.blotix";
    }
    // A game record to open: the one argument that is no option.
    void recordFile_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{"--size", "8"} << "";
        QTest::newRow("alone") << QStringList{"game.blotix"} << "game.blotix";
        QTest::newRow("after options")
            << QStringList{"--name", "Ada", "/tmp/my game.blotix"} << "/tmp/my game.blotix";
        // "--" ends the options, so "4000" becomes the record file and --listen keeps the port
        // from the settings.
        QTest::newRow("after listen") << QStringList{"--listen", "--", "4000"} << "4000";
    }
    void recordFile()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        const CommandLine line = parse(options);
        QVERIFY2(line.run, qPrintable(line.output));
        QCOMPARE(line.recordFile.value_or(QString()), file);
    }

    void refused()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const CommandLine line = parse(options);
        QVERIFY(!line.run);
        // A refused line carries exit status 2 from the parser itself, before any program runs.
        QCOMPARE(line.exitStatus, 2);
        QVERIFY2(line.output.contains(message), qPrintable(line.output));
    }

    void helpAndVersion()
    {
        const CommandLine help = parse({"--help"});
        QVERIFY(!help.run);
        // --help stops the run too, but with status 0.
        QCOMPARE(help.exitStatus, 0);
        for (const char* option : {"--size", "--name", "--listen", "--connect", "--version"})
            QVERIFY2(help.output.contains(QLatin1String(option)), option);
        QVERIFY(help.output.startsWith("Usage: blotix [options] [FILE]"));
        QVERIFY(help.output.contains("A game record (.blotix) to open at the start."));
        const CommandLine version = parse({"--version"});
        QVERIFY(!version.run);
        // The version line is compared whole, including its final newline.
        QCOMPARE(version.output, QStringLiteral("Blotix 0.65b\n"));
    }

    // The program itself: a bad value ends it at once with status 2 and a message on standard
    // error, without a display; so do --help and --version, with status 0.
    void programEndsAtOnce_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("bad size") << QStringList{"--size", "100"} << 2 << ""
                                  << "--size: '100' is not a board size from 6 to 60.";
        QTest::newRow("bad address") << QStringList{"--connect", "[::1]4000"} << 2 << ""
                                     << "--connect: '[::1]4000' is not HOST[:PORT].";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--connect <HOST[:PORT]>"
                              << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Blotix 0.65b"
                                 << "";
    }
    void programEndsAtOnce()
    {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir home;
        QProcess program;
        // Without a display, any attempt to open a window would fail, so passing here shows that
        // these options end the program first.
        program.setProcessEnvironment(privateEnvironment(home.path(), false));
        program.start(QStringLiteral(BLOTIX_PROGRAM_FILE), options);
        QVERIFY(program.waitForFinished(20000));
        // NormalExit means the program returned a status and did not crash; only then is
        // exitCode() meaningful.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        // An empty expectation means nothing at all may be written on that stream.
        if (out.isEmpty())
            QVERIFY(stdOut.isEmpty());
        else
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        if (err.isEmpty())
            QVERIFY(stdErr.isEmpty());
        else
            QCOMPARE(stdErr.trimmed(), err);
    }

    // The program in the person's language, chosen by the variables of the environment, before
    // any window exists: the help, the parser's own messages and the program's.
    void programSpeaksTheLanguage_data()
    {
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("says");  // lines of standard output, or of standard error
        QTest::newRow("LANGUAGE=de, help")
            << QStringList{"LANGUAGE=de"} << QStringList{"--help"} << 0
            << QStringList{"Aufruf: blotix [Optionen] [DATEI]",
                           "Blotix, ein Strategiespiel für zwei Spieler.",
                           "Optionen:", "  -h, --help               Zeigt diese Hilfe.",
                           "Argumente:"};
        QTest::newRow("LANG=de_DE.UTF-8, bad size")
            << QStringList{"LANG=de_DE.UTF-8"} << QStringList{"--size", "100"} << 2
            << QStringList{"--size: '100' ist keine Brettgröße von 6 bis 60."};
        QTest::newRow("LC_ALL=de_AT.UTF-8, unknown option")
            << QStringList{"LC_ALL=de_AT.UTF-8"} << QStringList{"--sice", "8"} << 2
            << QStringList{"Unbekannte Option 'sice'.", "'blotix --help' zeigt die Optionen."};
        QTest::newRow("LANGUAGE=de, missing value")
            << QStringList{"LANGUAGE=de"} << QStringList{"--size"} << 2
            << QStringList{"Nach '--size' fehlt ein Wert.", "'blotix --help' zeigt die Optionen."};
        // The list in LANGUAGE is tried in order; the expected text is the German one, the second
        // language listed.
        QTest::newRow("French first, then German")
            << QStringList{"LANGUAGE=fr:de", "LANG=fr_FR.UTF-8"} << QStringList{"--size", "5"} << 2
            << QStringList{"--size: '5' ist keine Brettgröße von 6 bis 60."};
        // English first in LANGUAGE wins over a German LANG.
        QTest::newRow("English first, then German")
            << QStringList{"LANGUAGE=en:de", "LANG=de_DE.UTF-8"} << QStringList{"--size", "5"} << 2
            << QStringList{"--size: '5' is not a board size from 6 to 60."};
        QTest::newRow("English, unknown option")
            << QStringList{} << QStringList{"--sice"} << 2
            << QStringList{"Unknown option 'sice'.", "Try 'blotix --help' for the options."};
    }
    void programSpeaksTheLanguage()
    {
        QFETCH(QStringList, language);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QStringList, says);
        QTemporaryDir home;
        QProcess program;
        program.setProcessEnvironment(privateEnvironment(home.path(), false, language));
        program.start(QStringLiteral(BLOTIX_PROGRAM_FILE), options);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        // Help goes to standard output and errors go to standard error, so the exit status picks
        // the stream to read.
        const QByteArray output =
            status == 0 ? program.readAllStandardOutput() : program.readAllStandardError();
        // Each expected line must match one whole output line.
        const QStringList lines = QString::fromUtf8(output).split(u'\n');
        for (const QString& line : says)
            QVERIFY2(lines.contains(line), qPrintable(QString::fromUtf8(output)));
    }

    // "--name" names the seat the person at this computer plays: a server whose person has
    // seat 2 greets with that name, and a client tells its name to a server that keeps to the
    // plain protocol once the greeting is over.
    void nameNamesThePersonsSeat()
    {
        // Port 0 lets the system pick a free port. The probe is closed at once so that the program
        // can bind that port.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        QTemporaryDir serverHome;
        {
            // The QSettings lives in its own block, so its destructor writes the file before the
            // server starts and reads it.
            QSettings remembered(serverHome.path() + "/.config/Blotix/blotix.conf",
                                 QSettings::IniFormat);
            remembered.setValue("Players/Kind1", 2);  // the peer's seat
            remembered.setValue("Players/Kind2", 0);  // the person's
        }
        QProcess server;
        server.setProcessEnvironment(privateEnvironment(serverHome.path(), true));
        server.start(QStringLiteral(BLOTIX_PROGRAM_FILE),
                     {"--listen", QString::number(port), "--name", "Srv"});
        QVERIFY(server.waitForStarted());
        const QByteArray greeting = greetingOf(port);
        // The greeting is compared byte for byte, including the name "Srv" and the FrameEnd of
        // WireText.h.
        QCOMPARE(greeting, QByteArray("@O02111@NSrv@@V0.65b@") + FrameEnd);
        server.kill();
        server.waitForFinished();

        // Here the test plays the server itself, on a free port, to see what the client sends.
        QTcpServer plainServer;
        QVERIFY(plainServer.listen(QHostAddress::LocalHost, 0));
        QTemporaryDir clientHome;
        QProcess client;
        client.setProcessEnvironment(privateEnvironment(clientHome.path(), true));
        client.start(QStringLiteral(BLOTIX_PROGRAM_FILE),
                     {"--connect", "127.0.0.1:" + QString::number(plainServer.serverPort()),
                      "--name", "Cli"});
        QVERIFY(client.waitForStarted());
        QVERIFY(plainServer.waitForNewConnection(20000));
        QTcpSocket* atServer = plainServer.nextPendingConnection();
        // Each message is flushed separately with a pause after it, so that they reach the client
        // as separate pieces.
        for (const QByteArray message : {"@O20111", "@NSam@", "@V0.65b@"}) {
            atServer->write(message);
            atServer->flush();
            QTest::qWait(30);
        }
        QByteArray heard;
        // The reads add up in heard until it is exactly the client's name message.
        QVERIFY(QTest::qWaitFor([&] { return (heard += atServer->readAll()) == "@NCli@"; }, 20000));
        QTest::qWait(100);
        // After a further 100 ms nothing may have followed the name.
        QCOMPARE(heard + atServer->readAll(), QByteArray("@NCli@"));
        client.kill();
        client.waitForFinished();
    }

    // Two programs: one started with --listen PORT, the other with --connect 127.0.0.1:PORT.
    // The server greets with the settings the command line gave it; the client connects.
    void listenAndConnectFindEachOther()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        QTemporaryDir serverHome;
        QTemporaryDir clientHome;
        const QStringList serverOptions{
            "--listen", QString::number(port), "--name", "Sam", "--size", "7"};
        QProcess server;
        server.setProcessEnvironment(privateEnvironment(serverHome.path(), true));
        server.start(QStringLiteral(BLOTIX_PROGRAM_FILE), serverOptions);
        QVERIFY(server.waitForStarted());
        // Listening: a client is greeted with the server's settings and name.
        const QByteArray greeting = greetingOf(port);
        // The greeting is compared byte for byte, including the name "Sam" given on the command
        // line.
        QCOMPARE(greeting, QByteArray("@O2017@NSam@@V0.65b@") + FrameEnd);

        // The server stops listening when its client leaves: it is started afresh for the
        // client program.
        server.kill();
        server.waitForFinished();
        // greetingOf closes its sockets as they leave scope, and the server is gone, so nothing
        // may remain established on the port.
        QVERIFY(!establishedOn(port));
        server.start(QStringLiteral(BLOTIX_PROGRAM_FILE), serverOptions);
        QVERIFY(server.waitForStarted());
        // Binding the port fails while the program holds it, so a failed bind means the server is
        // listening. A successful bind is released again when taken is destroyed.
        const auto listening = [&] {
            QTcpServer taken;
            return !taken.listen(QHostAddress::Any, port);
        };
        QVERIFY(QTest::qWaitFor(listening, 20000));
        QProcess client;
        client.setProcessEnvironment(privateEnvironment(clientHome.path(), true));
        client.start(QStringLiteral(BLOTIX_PROGRAM_FILE),
                     {"--connect", "127.0.0.1:" + QString::number(port), "--name", "Carla"});
        QVERIFY(client.waitForStarted());
        // An established connection with the port as its local end appears once the server has
        // accepted the client.
        QVERIFY(QTest::qWaitFor([&] { return establishedOn(port); }, 20000));
        // The pause gives either program time to quit after connecting, so that the state checks
        // would catch it.
        QTest::qWait(200);
        QCOMPARE(client.state(), QProcess::Running);
        QCOMPARE(server.state(), QProcess::Running);
        client.kill();
        server.kill();
        client.waitForFinished();
        server.waitForFinished();
    }
};

// QTEST_MAIN supplies main(); it creates the application object and runs the private slots in
// order.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
