/*
 * Turns the program's arguments into a CommandLine. The arguments are first rewritten so that a
 * bare --listen gets an explicit value, then handed to QCommandLineParser. Each option that is set
 * is then checked in turn, and the first failure ends the parse with run false, status 2 and a
 * message. Help and version return before any value is checked, with the text to print. Every
 * message passes through Texts, which asks the given translator itself, and parserError maps the
 * parser's English errors back onto translatable templates.
 */
#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>

#include "engine/GameState.h"
#include "net/Numbers.h"
#include "net/WireText.h"

namespace blotix {

namespace {

// The program's messages about its command line, in the user's language where there is a
// translation. They are read before the application exists, so the translator is asked itself.
class Texts {
public:
    // translator may be null; then every text comes back in English.
    explicit Texts(const QTranslator* translator) : translator_(translator) {}

    QString operator()(const char* text) const
    {
        if (translator_) {
            // The context "CommandLine" must match the one in every QT_TRANSLATE_NOOP of this
            // file, so that the marked texts are the ones found here; an empty translation counts
            // as none, and the English source is returned.
            const QString translated = translator_->translate("CommandLine", text);
            if (!translated.isEmpty())
                return translated;
        }
        return QString::fromUtf8(text);
    }

private:
    const QTranslator* translator_;
};

// Cuts "host", "host:port", "[address]" or "[address]:port" into its host and port (empty when
// none is given). An address with more than one colon and no brackets is an IPv6 address
// without a port. False when the text has none of these forms or a colon without a port.
bool splitHostPort(const QString& text, QString& host, QString& port)
{
    QString rest;
    // Bracketed form: "[::1]:4000" gives close 4, host "::1" and rest ":4000"; "[]" gives an empty
    // host and so fails at the end.
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return false;
        host = text.mid(1, close - 1);
        rest = text.mid(close + 1);
    } else if (text.count(u':') == 1) {
        host = text.section(u':', 0, 0);
        rest = text.mid(host.size());
    } else {
        host = text;
    }
    if (!rest.isEmpty()) {
        // What follows the host must be a colon and at least one character, so "[::1]x" and
        // "host:" both fail; whether the port is a number is left to checkPort.
        if (!rest.startsWith(u':') || rest.size() == 1)
            return false;
        port = rest.mid(1);
    }
    // ":4000" gives an empty host and fails here even though the port is well formed.
    return !host.isEmpty();
}

// "--listen" may stand alone or take a port: the port that follows it, unless that is an
// option of its own, becomes its value.
QStringList withListenValue(const QStringList& arguments)
{
    QStringList result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--listen") || argument == QLatin1String("-listen")) {
            // "--listen 4000" becomes "--listen=4000", and "--listen --size 8" becomes "--listen="
            // followed by "--size" and "8". The "=" form lets a bare --listen through with an
            // empty value, which means the port of the options.
            const bool portFollows = i + 1 < arguments.size() && !arguments[i + 1].startsWith(u'-');
            result << QStringLiteral("--listen=") + (portFollows ? arguments[++i] : QString());
        } else {
            result << argument;
        }
    }
    return result;
}

// The parser's own messages. No application exists yet to translate them, so it writes them
// in English, as they stand here; they are read back into the person's language.
QString parserError(const QString& error, const Texts& say)
{
    // Each template is matched against the parser's error by its text before and after "%1"; an
    // error that matches none is passed on unchanged, in English.
    static const char* const messages[] = {
        QT_TRANSLATE_NOOP("CommandLine", "Unknown option '%1'."),
        QT_TRANSLATE_NOOP("CommandLine", "Unknown options: %1."),
        QT_TRANSLATE_NOOP("CommandLine", "Missing value after '%1'."),
        QT_TRANSLATE_NOOP("CommandLine", "Unexpected value after '%1'."),
    };
    for (const char* message : messages) {
        const QString english = QString::fromLatin1(message);
        const qsizetype at = english.indexOf(QLatin1String("%1"));
        const QString before = english.left(at);
        const QString after = english.mid(at + 2);
        // "Unknown option 'x'." splits into before "Unknown option '" and after "'."; the size
        // test keeps the middle non-empty and keeps the two parts from overlapping, and the middle
        // "x" fills the translated text.
        if (error.size() > before.size() + after.size() && error.startsWith(before) &&
            error.endsWith(after))
            return say(message).arg(
                error.mid(before.size(), error.size() - before.size() - after.size()));
    }
    return error;
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments, const QTranslator* translator)
{
    const Texts say(translator);
    CommandLine line;
    // Every failure gives exitStatus 2, apart from the 0 that help and version keep, and returns a
    // copy of line as it stands.
    const auto fail = [&line](const QString& message) {
        line.run = false;
        line.exitStatus = 2;
        line.output = message;
        return line;
    };

    QCommandLineParser parser;
    parser.setApplicationDescription(
        say(QT_TRANSLATE_NOOP("CommandLine", "Blotix, a strategy game for two players.")));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  say(QT_TRANSLATE_NOOP("CommandLine", "Shows this help.")));
    const QCommandLineOption version(QStringLiteral("version"),
                                     say(QT_TRANSLATE_NOOP("CommandLine", "Shows the version.")));
    const QCommandLineOption size(
        QStringLiteral("size"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Plays on a board of N cells a side, 6 to 60.")),
        QStringLiteral("N"));
    const QCommandLineOption name(
        QStringLiteral("name"),
        say(QT_TRANSLATE_NOOP("CommandLine", "The name of the person at this computer.")),
        QStringLiteral("NAME"));
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        say(QT_TRANSLATE_NOOP("CommandLine",
                              "Starts as the server, listening on PORT; without PORT, on the "
                              "port of the options.")),
        QStringLiteral("PORT"));
    const QCommandLineOption connect(
        QStringLiteral("connect"),
        say(QT_TRANSLATE_NOOP("CommandLine",
                              "Starts as the client and connects to HOST at PORT (or at the port "
                              "of the options). An IPv6 address goes in brackets: [::1]:4000.")),
        QStringLiteral("HOST[:PORT]"));
    for (const QCommandLineOption& option : {help, version, size, name, listen, connect})
        parser.addOption(option);
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        say(QT_TRANSLATE_NOOP("CommandLine", "A game record (.blotix) to open at the start.")));

    // Messages name only the last '/'-separated part of the program: "/usr/bin/blotix" gives
    // "blotix", and with no arguments at all "blotix" is used.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("blotix") : arguments.constFirst().section(u'/', -1);
    const QString tryHelp =
        say(QT_TRANSLATE_NOOP("CommandLine", "Try '%1 --help' for the options.")).arg(program);
    // Parse errors come before the help check, so "--help --bogus" reports the unknown option
    // instead of showing help.
    if (!parser.parse(withListenValue(arguments)))
        return fail(parserError(parser.errorText(), say) + u'\n' + tryHelp);
    const QStringList files = parser.positionalArguments();
    // Only one FILE is taken; the second one is named in the message.
    if (files.size() > 1)
        return fail(say(QT_TRANSLATE_NOOP("CommandLine", "Unexpected argument: %1")).arg(files[1]) +
                    u'\n' + tryHelp);
    // Help and version are handled before any value is checked, so "--help --size 99" shows the
    // help without complaining about the size.
    if (parser.isSet(help)) {
        line.run = false;
        // The usage line names the program as it was started; the parser's headings of the
        // options and the arguments, which it writes in English, are read in the person's
        // language too.
        QString text = parser.helpText();
        text.replace(QLatin1String("\nOptions:\n"),
                     u'\n' + say(QT_TRANSLATE_NOOP("CommandLine", "Options:")) + u'\n');
        text.replace(QLatin1String("\nArguments:\n"),
                     u'\n' + say(QT_TRANSLATE_NOOP("CommandLine", "Arguments:")) + u'\n');
        // Everything from the first newline of the parser's text is kept, and its own usage line
        // is replaced by the translated one that carries the program's name.
        line.output =
            say(QT_TRANSLATE_NOOP("CommandLine", "Usage: %1 [options] [FILE]")).arg(program) +
            text.mid(text.indexOf(u'\n'));
        return line;
    }
    if (parser.isSet(version)) {
        line.run = false;
        line.output = QStringLiteral("Blotix %1\n").arg(ProgramVersion);
        return line;
    }

    if (parser.isSet(size)) {
        const QString text = parser.value(size);
        // Inside this block size names the number, not the option. A text that decimalNumber
        // rejects and a number outside MinBoardSize..MaxBoardSize fail alike, and the message
        // quotes the text as typed.
        const std::optional<int> size = decimalNumber(text);
        if (!size || *size < MinBoardSize || *size > MaxBoardSize)
            return fail(say(QT_TRANSLATE_NOOP("CommandLine",
                                              "--size: '%1' is not a board size from 6 to 60."))
                            .arg(text));
        line.boardSize = *size;
    }
    if (parser.isSet(name)) {
        const QString text = parser.value(name);
        // A name of spaces only fails, but a name with spaces around it is kept as typed,
        // untrimmed.
        if (text.trimmed().isEmpty())
            return fail(say(QT_TRANSLATE_NOOP("CommandLine", "--name: a name cannot be empty.")));
        if (text.contains(u'@'))
            return fail(say(QT_TRANSLATE_NOOP("CommandLine",
                                              "--name: a name cannot hold '@', which the other "
                                              "copy reads as its end.")));
        line.name = text;
    }
    // The conflict is reported before either value is looked at, so a bad port given with both
    // options is never mentioned.
    if (parser.isSet(listen) && parser.isSet(connect))
        return fail(say(
            QT_TRANSLATE_NOOP("CommandLine", "--listen and --connect cannot be given together.")));
    // An empty port passes, since it means the port of the options; any other text must satisfy
    // portNumber, and the message names the option and the text.
    const auto checkPort = [&](const QString& option, const QString& port) {
        return port.isEmpty() || portNumber(port)
                   ? QString()
                   : say(QT_TRANSLATE_NOOP("CommandLine",
                                           "%1: '%2' is not a port from 1 to 65535."))
                         .arg(option, port);
    };
    if (parser.isSet(listen)) {
        const QString port = parser.value(listen);
        if (const QString error = checkPort(QStringLiteral("--listen"), port); !error.isEmpty())
            return fail(error);
        // An empty string still sets listen, which means serving on the port of the options;
        // listen left unset means not serving.
        line.listen = port;
    }
    if (parser.isSet(connect)) {
        const QString text = parser.value(connect);
        QString host;
        QString port;
        if (!splitHostPort(text, host, port))
            return fail(say(QT_TRANSLATE_NOOP("CommandLine", "--connect: '%1' is not HOST[:PORT]."))
                            .arg(text));
        if (const QString error = checkPort(QStringLiteral("--connect"), port); !error.isEmpty())
            return fail(error);
        // The host is stored without its brackets. port stays unset when none was given, so the
        // port of the options applies.
        line.host = host;
        if (!port.isEmpty())
            line.port = port;
    }
    // By now files holds at most one entry.
    if (!files.isEmpty())
        line.recordFile = files.constFirst();
    return line;
}

}  // namespace blotix
