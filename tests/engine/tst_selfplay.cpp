// The self-play tool: its command line, its output, and the fast computer player against the
// literal reference scan over whole games.

#include <QtTest>

#include <sstream>

#include "selfplay/SelfPlay.h"

using namespace blotix;

using Args = std::vector<std::string>;
Q_DECLARE_METATYPE(Args)

namespace {

std::string play(SelfPlayOptions options)
{
    std::ostringstream out;
    runSelfPlay(options, out);
    return out.str();
}

}  // namespace

class TestSelfPlay : public QObject {
    Q_OBJECT

private slots:
    void arguments_data()
    {
        QTest::addColumn<Args>("args");
        QTest::addColumn<bool>("valid");
        QTest::newRow("size only") << Args{"--size", "6"} << true;
        QTest::newRow("everything")
            << Args{"--literal", "--size", "60", "--games", "3", "--begin", "2", "--moves"} << true;
        QTest::newRow("no size") << Args{"--games", "2"} << false;
        QTest::newRow("size 5") << Args{"--size", "5"} << false;
        QTest::newRow("size 61") << Args{"--size", "61"} << false;
        QTest::newRow("size not a number") << Args{"--size", "6x"} << false;
        QTest::newRow("size missing its value") << Args{"--size"} << false;
        QTest::newRow("no games") << Args{"--size", "6", "--games", "0"} << false;
        QTest::newRow("begin 3") << Args{"--size", "6", "--begin", "3"} << false;
        QTest::newRow("unknown") << Args{"--size", "6", "--fast"} << false;
    }
    void arguments()
    {
        QFETCH(Args, args);
        QFETCH(bool, valid);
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
    }

    void outputOfAFreshProgram()
    {
        std::istringstream lines(play({.size = 6, .games = 2, .moves = true}));
        std::string line;
        std::getline(lines, line);
        QCOMPARE(line, std::string("game 1 size 6 begin 1"));
        std::getline(lines, line);
        QCOMPARE(line, std::string("move 1 5 5 4 3"));
        std::vector<std::string> headers, ends;
        while (std::getline(lines, line)) {
            if (line.rfind("game ", 0) == 0)
                headers.push_back(line);
            if (line.rfind("end ", 0) == 0)
                ends.push_back(line);
        }
        // The beginner alternates from game to game.
        QCOMPARE(headers, std::vector<std::string>{"game 2 size 6 begin 2"});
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
        std::istringstream(end.substr(4)) >> turns >> count1 >> count2;
        QCOMPARE(turns, moves + 1);
        QCOMPARE(count1 + count2, 36);
    }

    void fastAndLiteralPlayTheSameGames_data()
    {
        QTest::addColumn<int>("size");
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
        const SelfPlayOptions fast{.size = size, .games = games, .begin = 2, .moves = true};
        SelfPlayOptions literal = fast;
        literal.literal = true;
        const std::string record = play(fast);
        QVERIFY(record.find("end ") != std::string::npos);
        QCOMPARE(record, play(literal));
    }
};

QTEST_APPLESS_MAIN(TestSelfPlay)
#include "tst_selfplay.moc"
