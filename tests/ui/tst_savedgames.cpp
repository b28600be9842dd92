// Games kept in records and put back on the board of a running copy: the game on the board is
// as if it had been played there, taking moves back included.

#include <QtTest>

#include <memory>

#include "../support/LegalMove.h"
#include "../support/RecordingSoundOutput.h"
#include "../support/TestFiles.h"
#include "engine/Engine.h"
#include "record/GameRecord.h"
#include "settings/GameSettings.h"
#include "stats/StatisticsWindow.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using namespace blotix::testing;

namespace {

std::unique_ptr<Program> startProgram()
{
    ProgramSetup setup;
    setup.soundOutput = std::make_unique<RecordingSoundOutput>();
    return std::make_unique<Program>(std::move(setup));
}

// Starts a game of seats on a size x size board and lets the person (player 1) make up to
// personMoves moves, the computer answering each.
void playGame(Program& program, int size, PlayerKind seat2, int personMoves)
{
    GameSettings& settings = program.settings();
    settings.setBoardSize(size);
    settings.setSeatKind(1, Human);
    settings.setSeatKind(2, seat2);
    settings.setName(1, QStringLiteral("Ada"));
    settings.setName(2, QStringLiteral("Grace"));
    settings.setBeginner(1);
    program.engine().NewClick(false);
    GameState& state = program.state();
    for (int k = 0; k < personMoves && state.GameRunning; ++k) {
        const std::uint8_t player = state.CurrentPlayer;
        QCOMPARE(program.engine().PlayMove(test::firstMove(state, player), Human),
                 Engine::MoveOutcome::Played);
    }
}

GameRecord recordOf(Program& copy)
{
    const GameSettings& settings = copy.settings();
    GameRecord record;
    record.boardSize = copy.state().BoardSize;
    for (int seat = 1; seat <= 2; ++seat) {
        record.names[static_cast<std::size_t>(seat - 1)] = settings.name(seat).toStdString();
        record.seats[static_cast<std::size_t>(seat - 1)] = {settings.seatKind(seat),
                                                             settings.level()};
    }
    record.beginner = 1;
    for (const PlayedMove& played : copy.state().Moves)
        record.moves.push_back(played.move);
    return record;
}

// Whether two games stand alike: board, turn, counts, score history, moves and marks.
void compareGames(const GameState& shown, const GameState& played)
{
    QCOMPARE(shown.BoardSize, played.BoardSize);
    for (int c = 1; c <= played.BoardSize; ++c)
        for (int r = 1; r <= played.BoardSize; ++r)
            QCOMPARE(shown.Board(c, r), played.Board(c, r));
    QCOMPARE(shown.CurrentPlayer, played.CurrentPlayer);
    QCOMPARE(shown.GameRunning, played.GameRunning);
    QCOMPARE(shown.TurnCount, played.TurnCount);
    QCOMPARE(shown.ScoreHistory, played.ScoreHistory);
    QCOMPARE(shown.Moves, played.Moves);
    QCOMPARE(shown.LastMove, played.LastMove);
    QCOMPARE(shown.LastMover, played.LastMover);
}

}  // namespace

class TestSavedGames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { home_ = std::make_unique<PrivateHome>(); }

    // A record's game on the board is the game played, and a person takes its moves back and
    // makes them again as in the game played.
    void recordIsTheGame_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<int>("personMoves");
        QTest::newRow("6x6 against the computer, to the end") << 6 << int(Computer) << 200;
        QTest::newRow("19x19 of two people") << 19 << int(Human) << 41;
        QTest::newRow("60x60 against the computer") << 60 << int(Computer) << 120;
    }
    void recordIsTheGame()
    {
        QFETCH(int, size);
        QFETCH(int, seat2);
        QFETCH(int, personMoves);
        const auto played = startProgram();
        playGame(*played, size, PlayerKind(seat2), personMoves);
        const auto opened = startProgram();
        QVERIFY(opened->playRecord(recordOf(*played)));
        compareGames(opened->state(), played->state());
        QCOMPARE(opened->stats().isVisible(), !played->state().GameRunning);
        QCOMPARE(opened->settings().name(2), QStringLiteral("Grace"));
        QCOMPARE(opened->settings().seatKind(2), PlayerKind(seat2));
        // The statistics of a game that ended are closed before its moves are taken back.
        for (Program* program : {opened.get(), played.get()})
            if (program->stats().isVisible())
                program->stats().accept();
        // Back and forth through the history, step for step with the game played.
        for (int step = 0; step < 3; ++step) {
            QCOMPARE(opened->engine().Undo(), played->engine().Undo());
            compareGames(opened->state(), played->state());
        }
        QVERIFY(opened->engine().Redo());
        QVERIFY(played->engine().Redo());
        compareGames(opened->state(), played->state());
    }

    // A record that stops where the computer is to move: the computer moves on at once.
    void computerMovesOnAfterTheRecord()
    {
        const auto played = startProgram();
        playGame(*played, 8, Computer, 5);
        GameRecord record = recordOf(*played);
        record.moves.pop_back();
        const auto opened = startProgram();
        QVERIFY(opened->playRecord(record));
        QCOMPARE(opened->state().Moves.size(), record.moves.size() + 1);
        QCOMPARE(opened->state().CurrentPlayer, std::uint8_t{1});
        QVERIFY(opened->engine().CanUndo());
    }

private:
    std::unique_ptr<PrivateHome> home_;
};

QTEST_MAIN(TestSavedGames)
#include "tst_savedgames.moc"
