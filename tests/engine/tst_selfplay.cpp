// The self-play tool: its command line, its output, the fast computer player against the
// literal reference scan over whole games, and matches between levels.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <sstream>

#include "record/GameRecord.h"
#include "selfplay/SelfPlay.h"

using namespace blotix;

using Args = std::vector<std::string>;
// Registers the vector of strings with Qt's meta-type system so a QTest data column can carry a
// whole command line.
Q_DECLARE_METATYPE(Args)

namespace {

// Runs self-play into a string stream and returns everything it wrote, so tests can compare the
// output as text; the result of runSelfPlay is not looked at here.
std::string play(SelfPlayOptions options)
{
    std::ostringstream out;
    runSelfPlay(options, out);
    return out.str();
}

// The record without the lines that tell how long moves took.
std::string withoutTimes(const std::string& record)
{
    std::istringstream lines(record);
    std::string line, kept;
    // rfind with position 0 is a prefix test: lines starting with "moves " carry timings that
    // differ from run to run, so they are dropped. Every kept line gets a newline, even a last
    // line that had none.
    while (std::getline(lines, line))
        if (line.rfind("moves ", 0) != 0)
            kept += line + '\n';
    return kept;
}

}  // namespace

// Each private slot is a QtTest case; a slot ending in _data supplies the rows for the slot of the
// same name without it.
class TestSelfPlay : public QObject {
    Q_OBJECT

private slots:
    void arguments_data()
    {
        // One row per command line, with whether parsing must accept it.
        QTest::addColumn<Args>("args");
        QTest::addColumn<bool>("valid");
        QTest::newRow("size only") << Args{"--size", "6"} << true;
        QTest::newRow("everything")
            << Args{"--literal", "--size", "60", "--games", "3", "--begin", "2", "--moves"} << true;
        QTest::newRow("no size") << Args{"--games", "2"} << false;
        // Sizes 5 and 61 are refused, while 6 ("size only") and 60 ("everything") pass.
        QTest::newRow("size 5") << Args{"--size", "5"} << false;
        QTest::newRow("size 61") << Args{"--size", "61"} << false;
        // "6x" is refused: the whole word must be a number, not just its start.
        QTest::newRow("size not a number") << Args{"--size", "6x"} << false;
        QTest::newRow("size missing its value") << Args{"--size"} << false;
        QTest::newRow("no games") << Args{"--size", "6", "--games", "0"} << false;
        // Begin 3 is refused; begin 2 passes in the "everything" row.
        QTest::newRow("begin 3") << Args{"--size", "6", "--begin", "3"} << false;
        QTest::newRow("unknown") << Args{"--size", "6", "--fast"} << false;
        // "Medium" with a capital is accepted here, and so are "strong" and "classic".
        QTest::newRow("levels") << Args{"--size",  "7", "--level1", "strong", "--level2", "Medium",
                                        "--depth", "3", "--seed",   "42",     "--games",  "4"}
                                << true;
        QTest::newRow("one level") << Args{"--size", "7", "--level2", "classic"} << true;
        QTest::newRow("unknown level") << Args{"--size", "7", "--level1", "hard"} << false;
        QTest::newRow("level missing its value") << Args{"--size", "7", "--level1"} << false;
        // Depth 0 and depth 65 are refused; depths 2 and 3 pass in other tests.
        QTest::newRow("depth 0") << Args{"--size", "7", "--level1", "strong", "--depth", "0"}
                                 << false;
        QTest::newRow("depth 65") << Args{"--size", "7", "--level1", "strong", "--depth", "65"}
                                  << false;
        // A negative seed is refused; the seed is read back as an unsigned 64-bit value.
        QTest::newRow("seed not a number") << Args{"--size", "7", "--seed", "-1"} << false;
    }
    void arguments()
    {
        QFETCH(Args, args);
        QFETCH(bool, valid);
        // Only acceptance is checked here; argumentValues checks the parsed values.
        QCOMPARE(parseSelfPlayArguments(args).has_value(), valid);
    }

    void argumentValues()
    {
        const auto options = parseSelfPlayArguments(
            {"--size", "25", "--games", "4", "--begin", "2", "--moves", "--literal"});
        QVERIFY(options);
        QCOMPARE(options->size, 25);
        QCOMPARE(options->games, 4);
        QCOMPARE(options->begin, 2);
        QVERIFY(options->moves && options->literal);
        // With no level given, the options describe plain self-play, not a match.
        QVERIFY(!options->isMatch());

        const auto match = parseSelfPlayArguments(
            {"--size", "7", "--level1", "strong", "--depth", "3", "--seed", "9"});
        QVERIFY(match && match->isMatch());
        QCOMPARE(match->level1, std::optional<Level>(Level::Strong));
        // Only --level1 was given, so level2 stays empty, yet the options still count as a match.
        QCOMPARE(match->level2, std::optional<Level>());
        QCOMPARE(match->depth, 3);
        QCOMPARE(match->seed, std::uint64_t{9});

        const auto recorded = parseSelfPlayArguments({"--size", "9", "--record", "games"});
        QVERIFY(recorded);
        QCOMPARE(recorded->recordFolder, std::string("games"));
        // --record without a folder name makes the whole command line invalid.
        QVERIFY(!parseSelfPlayArguments({"--size", "9", "--record"}));
    }

    void matchBetweenLevels()
    {
        // A fixed depth (and the default seed) makes the match repeatable, which the last check of
        // this test relies on.
        const SelfPlayOptions options{
            .size = 6, .games = 4, .level1 = Level::Strong, .level2 = Level::Classic, .depth = 2};
        const std::string record = play(options);
        std::istringstream lines(record);
        std::string line;
        int games = 0, results = 0, ends = 0, wins1 = 0;
        // Keyed by the games counter at the time the move line is read, so game 1's moves sit
        // under key 1.
        std::map<int, std::vector<std::string>> moves;  // the moves of each game
        std::string summary, times;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string word;
            words >> word;
            if (word == "game") {
                ++games;
                int number = 0, begin = 0;
                std::string sizeWord, beginWord;
                int size = 0;
                // Header form: "game N size S begin B"; sizeWord and beginWord just take the
                // labels.
                words >> number >> sizeWord >> size >> beginWord >> begin;
                QCOMPARE(number, games);
                QCOMPARE(size, 6);
                // Odd games begin with player 1, even games with player 2: games 1 to 4 give 1, 2,
                // 1, 2.
                QCOMPARE(begin, games % 2 == 1 ? 1 : 2);  // beginners alternate
            } else if (word == "move") {
                moves[games].push_back(line);
            } else if (word == "end") {
                ++ends;
            } else if (word == "result") {
                ++results;
                int number = 0, count1 = 0, count2 = 0;
                std::string level1, level2, winnerWord, winner;
                // Result form: "result N strong c1 classic c2 winner W", with level1's count
                // first.
                words >> number >> level1 >> count1 >> level2 >> count2 >> winnerWord >> winner;
                QCOMPARE(number, games);
                QCOMPARE(level1, std::string("strong"));
                QCOMPARE(level2, std::string("classic"));
                QCOMPARE(winnerWord, std::string("winner"));
                // The winner must follow from the counts: for example 20 against 16 gives "1", and
                // equal counts give "draw".
                QCOMPARE(winner, count1 > count2   ? std::string("1")
                                 : count2 > count1 ? std::string("2")
                                                   : std::string("draw"));
                wins1 += count1 > count2;
            } else if (word == "summary") {
                summary = line;
            } else if (word == "moves") {
                times = line;
            }
        }
        QCOMPARE(games, 4);
        QCOMPARE(ends, 4);
        QCOMPARE(results, 4);
        // The summary must open with strong's win total as counted from the result lines.
        QVERIFY(summary.rfind("summary games 4 strong wins " + std::to_string(wins1) + " draws ",
                              0) == 0);
        QVERIFY(summary.find(" classic wins ") != std::string::npos);
        // The timing line starts with seat 1's level.
        QVERIFY(times.rfind("moves 1 strong ", 0) == 0);
        // The two games of a pair open alike, seen from the beginner: mirrored, players swapped.
        for (int pair = 1; pair <= 3; pair += 2) {
            // Pairs are games 1 and 2, then games 3 and 4.
            int player = 0, c = 0, r = 0, tc = 0, tr = 0;
            std::string word;
            // The first move line of the pair's first game has the form "move P c r tc tr".
            std::istringstream(moves[pair].front()) >> word >> player >> c >> r >> tc >> tr;
            // 7 - c mirrors a column on this six-column board, so column 2 becomes 5; rows stay.
            // For example "move 1 2 3 3 4" must be answered by "move 2 5 3 4 4".
            const std::string mirrored = "move 2 " + std::to_string(7 - c) + ' ' +
                                         std::to_string(r) + ' ' + std::to_string(7 - tc) + ' ' +
                                         std::to_string(tr);
            QCOMPARE(player, 1);
            QCOMPARE(moves[pair + 1].front(), mirrored);
        }
        // A fixed depth and a seed play the same match again.
        QCOMPARE(withoutTimes(play(options)), withoutTimes(record));
    }

    void programPlaysAMatch()
    {
        QProcess program;
        program.start(BLOTIX_SELFPLAY_FILE, {"--size", "7", "--games", "2", "--level1", "medium",
                                             "--level2", "strong", "--depth", "2", "--seed", "3"});
        // Allows the whole two-game match up to two minutes.
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Exactly one result line per game, and each must have this exact form.
        QCOMPARE(lines
                     .filter(QRegularExpression("^result [12] medium \\d+ strong \\d+ winner "
                                                "(1|2|draw)$"))
                     .size(),
                 2);
        const QRegularExpression summary(
            "^summary games 2 medium wins (\\d+) draws (\\d+) losses (\\d+) strong wins (\\d+) "
            "draws (\\d+) losses (\\d+)$");
        const QStringList summaries = lines.filter(summary);
        QCOMPARE(summaries.size(), 1);
        const QRegularExpressionMatch m = summary.match(summaries.front());
        // Medium's wins, draws and losses must add up to the two games played.
        QCOMPARE(m.captured(1).toInt() + m.captured(2).toInt() + m.captured(3).toInt(), 2);
        QCOMPARE(m.captured(1).toInt(), m.captured(6).toInt());
        QCOMPARE(m.captured(2).toInt(), m.captured(5).toInt());
        // There is one timing line per level.
        QCOMPARE(
            lines.filter(QRegularExpression("^moves [12] (medium|strong) \\d+ longest ")).size(),
            2);

        // A command line it cannot use: the usage, and failure.
        program.start(BLOTIX_SELFPLAY_FILE, {"--size", "7", "--level1", "grandmaster"});
        // An unknown level makes the program exit with code 2 and name the offending option on
        // standard error.
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 2);
        QVERIFY(program.readAllStandardError().contains("--level1"));
    }

    void outputOfAFreshProgram()
    {
        // A fresh run with the default seed, so its opening move is always the same.
        std::istringstream lines(play({.size = 6, .games = 2, .moves = true}));
        std::string line;
        std::getline(lines, line);
        QCOMPARE(line, std::string("game 1 size 6 begin 1"));
        std::getline(lines, line);
        // Any change in how the computer chooses its first move shows up here first.
        QCOMPARE(line, std::string("move 1 5 5 4 3"));
        std::vector<std::string> headers, ends;
        while (std::getline(lines, line)) {
            // The first header was already read, so only game 2's header is collected.
            if (line.rfind("game ", 0) == 0)
                headers.push_back(line);
            if (line.rfind("end ", 0) == 0)
                ends.push_back(line);
        }
        // The beginner alternates from game to game.
        QCOMPARE(headers, std::vector<std::string>{"game 2 size 6 begin 2"});
        // There is one end line per game.
        QCOMPARE(ends.size(), std::size_t{2});
    }

    void gameEndingInAFill()
    {
        // The twelfth game of a fresh program on 6 x 6 ends with a player who cannot move.
        std::istringstream lines(play({.size = 6, .games = 12, .moves = true}));
        std::string line;
        int game = 0, moves = 0, fills = 0;
        std::string end;
        while (std::getline(lines, line)) {
            if (line.rfind("game ", 0) == 0) {
                ++game;
                // The counters restart at each header, so after the loop they hold the twelfth
                // game's numbers only.
                moves = fills = 0;
            } else if (line.rfind("move ", 0) == 0) {
                ++moves;
            } else if (line.rfind("fill ", 0) == 0) {
                ++fills;
            } else if (line.rfind("end ", 0) == 0) {
                end = line;
            }
        }
        QCOMPARE(game, 12);
        QCOMPARE(fills, 1);
        int turns = 0, count1 = 0, count2 = 0;
        // End form: "end turns c1 c2"; substr(4) skips the "end " prefix.
        std::istringstream(end.substr(4)) >> turns >> count1 >> count2;
        // The one fill takes a turn of its own, so turns is the move count plus one.
        QCOMPARE(turns, moves + 1);
        // The fill leaves all 36 cells of the 6 x 6 board taken.
        QCOMPARE(count1 + count2, 36);
    }

    // With a record folder every game is written as a record, which reads back to the game
    // played: its end as the output gives it.
    void gamesWrittenAsRecords_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("games");
        QTest::addColumn<bool>("match");
        QTest::newRow("classic games") << 8 << 3 << false;
        QTest::newRow("match between levels") << 7 << 2 << true;
    }
    void gamesWrittenAsRecords()
    {
        QFETCH(int, size);
        QFETCH(int, games);
        QFETCH(bool, match);
        // The temporary folder and the records in it are removed when the test ends.
        const QTemporaryDir dir;
        SelfPlayOptions options{.size = size, .games = games};
        if (match) {
            options.level1 = Level::Medium;
            // Setting a level makes this a match (see isMatch), with level2 left unset.
            options.depth = 1;
        }
        options.recordFolder = dir.filePath(QStringLiteral("records")).toStdString();
        std::ostringstream out;
        // runSelfPlay returns true when every game, its records included, was written.
        QVERIFY(runSelfPlay(options, out));
        std::istringstream lines(out.str());
        std::string line;
        int game = 0;
        while (std::getline(lines, line)) {
            if (line.rfind("end ", 0) != 0)
                continue;
            ++game;
            int turns = 0, count1 = 0, count2 = 0;
            std::istringstream(line.substr(4)) >> turns >> count1 >> count2;
            // Record names use four zero-padded digits: game 3 is "game-0003.blotix".
            const QString file = dir.filePath(
                QStringLiteral("records/game-%1.blotix").arg(game, 4, 10, QChar(u'0')));
            const RecordReading reading = readRecordFile(file.toStdString());
            // On failure, the reader's own message is shown.
            QVERIFY2(!reading.error, reading.error ? reading.error->message().c_str() : "");
            const GameState& replayed = reading.game->state();
            // The replayed record must end in the same finished position that the end line
            // reports.
            QVERIFY(!replayed.GameRunning);
            QCOMPARE(replayed.Board.total(1), count1);
            QCOMPARE(replayed.Board.total(2), count2);
            // Seat 1 is recorded as played by the computer.
            QCOMPARE(reading.record.seats[0].kind, Computer);
        }
        // Every game played must have had an end line and a record that was checked.
        QCOMPARE(game, games);
    }

    // A folder that cannot be made is reported.
    void recordFolderThatCannotBeMade()
    {
        const QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("file"));
        // A plain file is created where a folder would be needed, so the records folder below it
        // cannot be created.
        QFile(blocker).open(QIODevice::WriteOnly);
        SelfPlayOptions options{.size = 6};
        options.recordFolder = (blocker + QStringLiteral("/records")).toStdString();
        std::ostringstream out;
        // The failure comes back as false rather than as an exception.
        QVERIFY(!runSelfPlay(options, out));
    }

    void fastAndLiteralPlayTheSameGames_data()
    {
        QTest::addColumn<int>("size");
        // The sizes reach from the smallest accepted board, 6, to the largest, 60.
        QTest::addColumn<int>("games");
        QTest::newRow("6") << 6 << 4;
        QTest::newRow("7") << 7 << 3;
        QTest::newRow("11") << 11 << 3;
        QTest::newRow("25") << 25 << 2;
        QTest::newRow("60") << 60 << 2;
    }
    void fastAndLiteralPlayTheSameGames()
    {
        QFETCH(int, size);
        QFETCH(int, games);
        // Player 2 begins, and moves is set so that every move line is printed and compared.
        const SelfPlayOptions fast{.size = size, .games = games, .begin = 2, .moves = true};
        SelfPlayOptions literal = fast;
        literal.literal = true;
        const std::string record = play(fast);
        // At least one game must reach its end, so the comparison covers whole games.
        QVERIFY(record.find("end ") != std::string::npos);
        // The fast player and the literal reference scan must produce identical text, line for
        // line.
        QCOMPARE(record, play(literal));
    }
};

// Builds a main that runs every slot without creating a Qt application object.
QTEST_APPLESS_MAIN(TestSelfPlay)
#include "tst_selfplay.moc"
