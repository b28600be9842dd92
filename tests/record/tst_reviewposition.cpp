// A game looked back at move by move: every position shown is the one a replay of the game's
// first moves reaches, whichever way the steps go.

#include <QtTest>
#include <memory>

#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "record/GameReplay.h"
#include "record/ReviewPosition.h"

using namespace blotix;

namespace {

// A whole game of the classic computer player against itself.
std::vector<PlayedMove> computerGame(int size, int beginner, std::uint32_t seed)
{
    auto state = std::make_unique<GameState>();
    RandomGenerator random;
    random.RandomSeed = seed;
    Engine engine(*state, random);
    HeadlessHost host(size, beginner);
    engine.setHost(host);
    engine.FormCreate();
    engine.NewClick(false);
    return state->Moves;
}

// The game after its first count moves, each through the engine's checked call.
std::unique_ptr<GameReplay> replay(int size, const std::vector<PlayedMove>& moves, int count)
{
    auto game = std::make_unique<GameReplay>(size, moves.front().player);
    for (int k = 0; k < count; ++k)
        if (game->play(moves[static_cast<std::size_t>(k)].move))
            return nullptr;
    return game;
}

// The first cell in play where two boards differ, as "C3: 1 against 2"; empty when none.
QString firstDifference(const Board& shown, const Board& expected, int size)
{
    for (int c = 1; c <= size; ++c)
        for (int r = 1; r <= size; ++r)
            if (shown(c, r) != expected(c, r))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(c)
                    .arg(r)
                    .arg(shown(c, r))
                    .arg(expected(c, r));
    return {};
}

void compareWithReplay(ReviewPosition& review, int size, const std::vector<PlayedMove>& moves,
                       int count)
{
    const std::unique_ptr<GameReplay> expected = replay(size, moves, count);
    QVERIFY2(expected, "the game's moves replay");
    const GameState& shown = review.state();
    const Board& board = expected->state().Board;
    QCOMPARE(review.moveCount(), static_cast<std::size_t>(count));
    QCOMPARE(firstDifference(shown.Board, board, size), QString());
    QCOMPARE(shown.Board.total(1), board.total(1));
    QCOMPARE(shown.Board.total(2), board.total(2));
    QCOMPARE(shown.LastMove, moves[static_cast<std::size_t>(count - 1)].move);
    QCOMPARE(shown.LastMover, moves[static_cast<std::size_t>(count - 1)].player);
}

enum class Steps { Forward, Backward, Jumps };

}  // namespace

Q_DECLARE_METATYPE(Steps)

class TestReviewPosition : public QObject {
    Q_OBJECT

private slots:
    void positionsAreThoseOfAReplay_data();
    void positionsAreThoseOfAReplay();
    void anotherGameOfTheSameSizeIsShownAsItself();
};

void TestReviewPosition::positionsAreThoseOfAReplay_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("beginner");
    QTest::addColumn<uint>("seed");
    QTest::addColumn<Steps>("steps");
    QTest::newRow("6x6 forward") << 6 << 1 << 15u << Steps::Forward;
    QTest::newRow("6x6 backward") << 6 << 2 << 15u << Steps::Backward;
    QTest::newRow("6x6 jumps") << 6 << 1 << 7u << Steps::Jumps;
    QTest::newRow("11x11 forward") << 11 << 2 << 3u << Steps::Forward;
    QTest::newRow("11x11 backward") << 11 << 1 << 3u << Steps::Backward;
    QTest::newRow("19x19 jumps") << 19 << 2 << 5u << Steps::Jumps;
}

void TestReviewPosition::positionsAreThoseOfAReplay()
{
    QFETCH(int, size);
    QFETCH(int, beginner);
    QFETCH(uint, seed);
    QFETCH(Steps, steps);
    const std::vector<PlayedMove> moves = computerGame(size, beginner, seed);
    // The last move is the game itself, with the fill that may end it, which is no move.
    const int n = static_cast<int>(moves.size()) - 1;
    QVERIFY(n > 10);
    QList<int> counts;
    switch (steps) {
    case Steps::Forward:
        for (int k = 1; k <= n; ++k)
            counts << k;
        break;
    case Steps::Backward:
        for (int k = n; k >= 1; --k)
            counts << k;
        break;
    case Steps::Jumps:
        // Far back, far forward, and short steps on either side.
        counts = {n / 2, 1, n, n / 3, n / 3 + 1, n - 1, 2, n / 2 + 3, n / 2 - 3, n};
        break;
    }
    ReviewPosition review;
    for (int count : counts) {
        review.show(size, moves, static_cast<std::size_t>(count));
        compareWithReplay(review, size, moves, count);
        if (QTest::currentTestFailed()) {
            qWarning("after %d moves of %d the position is not the replay's", count, n);
            return;
        }
    }
}

void TestReviewPosition::anotherGameOfTheSameSizeIsShownAsItself()
{
    // A new game on the same board, opened by the same player: nothing of the game before
    // stays on the board shown.
    const std::vector<PlayedMove> before = computerGame(11, 1, 3);
    const std::vector<PlayedMove> after = computerGame(11, 1, 9);
    QVERIFY(before.front() != after.front() || before[1] != after[1]);
    ReviewPosition review;
    review.show(11, before, before.size() / 2);
    for (int count : {3, 1, static_cast<int>(after.size()) - 2}) {
        review.show(11, after, static_cast<std::size_t>(count));
        compareWithReplay(review, 11, after, count);
    }
}

QTEST_GUILESS_MAIN(TestReviewPosition)
#include "tst_reviewposition.moc"
