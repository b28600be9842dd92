// Game records: cell names, reading good and bad records, and computer games written and read
// back whole.

#include <QTemporaryDir>
#include <QtTest>

#include "engine/CellName.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "record/GameRecord.h"
#include "support/BoardRows.h"

using namespace blotix;

// Registering the enum lets QTest::addColumn and QFETCH carry RecordProblem values in the data
// rows of read.
Q_DECLARE_METATYPE(RecordProblem)

namespace {

// No error expected.
constexpr int Good = -1;
// A 6 x 6 game of the classic player that ends with a player stuck and the other given the rest.
constexpr uint FillSeed = 15;

// Keeps the moves of the game that runs, as the engine makes them.
class MoveList : public GameTrace {
public:
    // Both fields are reset so the list and the fill player hold only the game that just started.
    void gameStarted() override
    {
        moves.clear();
        filledFor = 0;
    }
    // The first argument is dropped; only the from and to cells are kept, in the order the engine
    // reports them.
    void moveMade(std::uint8_t, int fromCol, int fromRow, int toCol, int toRow) override
    {
        moves.push_back({fromCol, fromRow, toCol, toRow});
    }
    // Only the latest player reported is kept, and zero stays when no cells are filled, which
    // roundTrip reads as no fill.
    void cellsFilled(std::uint8_t player) override { filledFor = player; }

    std::vector<Move> moves;
    std::uint8_t filledFor = 0;
};

// A game of the classic computer player against itself, stopped after maxMoves moves or at its
// end, with its moves.
struct PlayedGame {
    // Holding the state through a pointer keeps its address the same when PlayedGame is moved out
    // of playClassicGame, after the engine was built on it.
    std::unique_ptr<GameState> state = std::make_unique<GameState>();
    std::vector<Move> moves;
    std::uint8_t filledFor = 0;  // the player who received the empty cells at the end
};

// Each pass of the loop lets the computer move for whoever is current and then passes the turn,
// ending after maxMoves passes or once GameRunning goes false; the moves and fill player are then
// copied out of the local trace.
PlayedGame playClassicGame(int size, int beginner, std::uint32_t seed, int maxMoves)
{
    PlayedGame game;
    RandomGenerator random;
    // The seed is set before the engine is built on this generator, so the test rows can pick a
    // game by its seed.
    random.RandomSeed = seed;
    Engine engine(*game.state, random);
    // Both seats wait for their moves, which the loop has the computer player make.
    HeadlessHost host(size, beginner, Human);
    MoveList trace;
    // Host and trace are attached before FormCreate and NewClick, so the trace can follow the game
    // from its start.
    engine.setHost(host);
    engine.setTrace(&trace);
    engine.FormCreate();
    engine.NewClick(false);
    for (int move = 0; move < maxMoves && game.state->GameRunning; ++move) {
        engine.ComputerMove(game.state->CurrentPlayer);
        engine.NextTurn();
    }
    game.moves = trace.moves;
    game.filledFor = trace.filledFor;
    return game;
}

QByteArray sixBySix(const QByteArray& lines)
{
    return "blotix record 1\nsize: 6\n" + lines;
}

}  // namespace

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    // Columns count from 1 and run through letters like spreadsheet columns: 26 is Z, 27 is AA, 52
    // is AZ and 60 is BH.
    void cellNames_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("A1") << 1 << 1 << "A1";
        QTest::newRow("Z1") << 26 << 1 << "Z1";
        QTest::newRow("AA1") << 27 << 1 << "AA1";
        QTest::newRow("AZ7") << 52 << 7 << "AZ7";
        QTest::newRow("BH60") << 60 << 60 << "BH60";
    }
    void cellNames()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(cellName(col, row)), name);
        // Parsing must give back the same cell from the upper case name and from its lower case
        // form.
        QCOMPARE(parseCellName(name.toStdString()), (Cell{col, row}));
        QCOMPARE(parseCellName(name.toLower().toStdString()), (Cell{col, row}));
    }

    void badCellNames_data()
    {
        QTest::addColumn<QString>("name");
        // The names cover an empty name, a letter or number alone, row 0, a leading zero, reversed
        // parts, a sign, trailing text, four letters, a long number, a non-ASCII letter and a
        // leading space.
        for (const char* name :
             {"", "A", "7", "A0", "A07", "1A", "A-1", "A1B", "AAAA1", "A12345", "Ä1", " A1"})
            QTest::newRow(name) << name;
    }
    void badCellNames()
    {
        QFETCH(QString, name);
        QVERIFY(!parseCellName(name.toStdString()));
    }

    // A line of 0 marks errors not tied to one line, such as empty or oversized input, and lines
    // count every physical line, comments and blanks included.
    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");  // Good when the record is to be accepted
        QTest::addColumn<RecordProblem>("problem");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("moves");  // accepted, of a good record
        using P = RecordProblem;

        QTest::newRow("no moves") << sixBySix("") << Good << P{} << "" << 0;
        // The header may follow a comment and a blank line; move numbers are optional, cells may
        // be lower case, spaces around a move are allowed, and the fill line is accepted, giving
        // three moves.
        QTest::newRow("comments, blanks, numbers or none, any case, CR LF")
            << QByteArray(
                   "# kept by hand\r\n\r\nblotix record 1\r\nsize: 6\r\n"
                   "name1: Anna Müller\r\nseat2: computer strong\r\nresult: draw 0-0\r\n"
                   "\r\n1. B2-C3\r\n  # the reply\r\nf3-d3\r\n3.   A3-B4  \r\nfill 2\r\n")
            << Good << P{} << "" << 3;
        QTest::newRow("empty") << QByteArray() << 0 << P::NotARecord << "" << 0;
        QTest::newRow("not a record")
            << QByteArray("hello\nsize: 6\n") << 1 << P::NotARecord << "" << 0;
        QTest::newRow("no version number")
            << QByteArray("blotix record\n") << 1 << P::NotARecord << "" << 0;
        QTest::newRow("newer version")
            << QByteArray("# new\nblotix record 2\nsize: 6\n") << 2 << P::NewerVersion << "2" << 0;
        QTest::newRow("not UTF-8") << sixBySix("name1: \xff\xfe\n") << 3 << P::NotUtf8 << "" << 0;
        // With size 61 also refused below and 6 and 60 played in roundTrip, the accepted sizes
        // shown here run from 6 to 60.
        QTest::newRow("size 5") << QByteArray("blotix record 1\nsize: 5\n") << 2
                                << P::SizeOutOfRange << "5" << 0;
        QTest::newRow("size 61") << QByteArray("blotix record 1\nsize: 61\n") << 2
                                 << P::SizeOutOfRange << "61" << 0;
        QTest::newRow("size not a number")
            << QByteArray("blotix record 1\nsize: 6x\n") << 2 << P::BadValue << "size" << 0;
        QTest::newRow("no size") << QByteArray("blotix record 1\n\nB2-C3\n") << 3 << P::NoSize << ""
                                 << 0;
        QTest::newRow("no size, no moves")
            << QByteArray("blotix record 1\n") << 1 << P::NoSize << "" << 0;
        QTest::newRow("unknown field")
            << sixBySix("colour: red\n") << 3 << P::UnknownField << "colour" << 0;
        QTest::newRow("unknown seat")
            << sixBySix("seat1: robot\n") << 3 << P::BadValue << "seat1" << 0;
        QTest::newRow("unknown level")
            << sixBySix("seat2: computer hard\n") << 3 << P::BadValue << "seat2" << 0;
        QTest::newRow("begins 3") << sixBySix("begins: 3\n") << 3 << P::BadValue << "begins" << 0;
        QTest::newRow("field after the moves")
            << sixBySix("B2-C3\nname2: Ben\n") << 4 << P::HeaderAfterMoves << "name2" << 0;
        QTest::newRow("not a move") << sixBySix("B2C3\n") << 3 << P::NotAMove << "B2C3" << 0;
        QTest::newRow("move without target") << sixBySix("B2-\n") << 3 << P::NotAMove << "B2-" << 0;
        // The detail is the number expected next, 2, not the 3 that was written.
        QTest::newRow("move number out of sequence")
            << sixBySix("1. B2-C3\n3. F3-D3\n") << 4 << P::MoveNumber << "2" << 0;
        QTest::newRow("out of turn") << sixBySix("F3-E4\n") << 3 << P::OutOfTurn << "F3" << 0;
        QTest::newRow("out of turn later")
            << sixBySix("B2-C3\nC3-D4\n") << 4 << P::OutOfTurn << "C3" << 0;
        QTest::newRow("no piece") << sixBySix("C3-D4\n") << 3 << P::NoPiece << "C3" << 0;
        QTest::newRow("target taken") << sixBySix("A1-B2\n") << 3 << P::TargetTaken << "B2" << 0;
        QTest::newRow("out of reach") << sixBySix("C1-C4\n") << 3 << P::OutOfReach << "C4" << 0;
        QTest::newRow("target off the board")
            << sixBySix("# wide\nB2-G2\n") << 4 << P::OffBoard << "G2" << 0;
        QTest::newRow("source off the board")
            << sixBySix("G2-F3\n") << 3 << P::OffBoard << "G2" << 0;
        QTest::newRow("too large")
            << sixBySix(QByteArray(MaxRecordBytes, '#')) << 0 << P::TooLarge << "" << 0;
        // Two header lines plus MaxRecordLines empty lines pass the limit, and the error names the
        // first line beyond it.
        QTest::newRow("too many lines") << sixBySix(QByteArray(MaxRecordLines, '\n'))
                                        << MaxRecordLines + 1 << P::TooManyLines << "" << 0;
    }
    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(RecordProblem, problem);
        QFETCH(QString, detail);
        QFETCH(int, moves);
        const RecordReading reading = readRecord(text.toStdString());
        if (line == Good) {
            QVERIFY2(!reading.error, reading.error ? reading.error->message().c_str() : "");
            QVERIFY(reading.game);
            QCOMPARE(int(reading.record.moves.size()), moves);
            // TurnCount is one more than the moves accepted, so three moves give 4 and no moves
            // give 1.
            QCOMPARE(reading.game->state().TurnCount, moves + 1);
            return;
        }
        QVERIFY(reading.error);
        // A failed reading gives no game, so callers test error before using game.
        QVERIFY(!reading.game);
        QCOMPARE(reading.error->line, line);
        QCOMPARE(reading.error->problem, problem);
        QCOMPARE(QString::fromStdString(reading.error->detail), detail);
    }

    // The level is matched without regard to case, an empty name is kept as empty, and names and
    // seats are indexed from 0 while beginner counts from 1.
    void headerValues()
    {
        const RecordReading reading = readRecord(
            "blotix record 1\nsize: 8\nname1: Anna Müller\nname2:\nseat1: network\n"
            "seat2: computer Medium\nbegins: 2\ndate: 2026-12-18\n\n1. G1-F2\n");
        QVERIFY(!reading.error);
        const GameRecord& record = reading.record;
        QCOMPARE(record.boardSize, 8);
        QCOMPARE(record.names[0], std::string("Anna Müller"));
        QCOMPARE(record.names[1], std::string());
        QVERIFY((record.seats[0] == SeatSetup{Network}));
        QVERIFY((record.seats[1] == SeatSetup{Computer, Level::Medium}));
        QCOMPARE(record.beginner, 2);
        QCOMPARE(record.date, std::string("2026-12-18"));
        // Player 2 made the only move, so player 1, stored as 1, is to move.
        QCOMPARE(reading.game->state().CurrentPlayer, std::uint8_t(1));
    }

    void messageNamesLineAndReason()
    {
        QCOMPARE(readRecord(sixBySix("\nC3-D4\n").toStdString()).error->message(),
                 std::string("Line 4: There is no piece on C3."));
        QCOMPARE(readRecord("").error->message(),
                 std::string(problemText(RecordProblem::NotARecord)));
    }

    void fileThatCannotBeRead()
    {
        QTemporaryDir folder;
        const RecordReading missing =
            readRecordFile((folder.path() + "/none.blotix").toStdString());
        QCOMPARE(missing.error->problem, RecordProblem::CannotRead);
        QCOMPARE(missing.error->line, 0);
        QCOMPARE(readRecordFile(folder.path().toStdString()).error->problem,
                 RecordProblem::CannotRead);
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("beginner");
        QTest::addColumn<int>("maxMoves");
        QTest::addColumn<uint>("seed");
        // A maxMoves of 100000 lets each game run to its end, while 40 leaves one unfinished to
        // check that an open game reads back open.
        QTest::newRow("6 x 6 to the end") << 6 << 1 << 100000 << 1240u;
        QTest::newRow("6 x 6 to a fill") << 6 << 1 << 100000 << FillSeed;
        QTest::newRow("19 x 19 to the end, player 2 begins") << 19 << 2 << 100000 << 1253u;
        QTest::newRow("19 x 19 unfinished") << 19 << 1 << 40 << 1253u;
        QTest::newRow("60 x 60 to the end") << 60 << 1 << 100000 << 1294u;
    }
    void roundTrip()
    {
        QFETCH(int, size);
        QFETCH(int, beginner);
        QFETCH(int, maxMoves);
        QFETCH(uint, seed);
        const PlayedGame played = playClassicGame(size, beginner, seed, maxMoves);
        GameRecord record;
        record.boardSize = size;
        record.names = {"Anna", "Ben"};
        record.seats = {SeatSetup{Computer}, SeatSetup{Computer, Level::Strong}};
        record.beginner = beginner;
        record.date = "2026-12-18";
        record.moves = played.moves;

        // The record is written to text and read back, and the rebuilt game must match the played
        // one in board, totals, turn, score history and last move.
        const std::string text = writeRecord(record);
        const RecordReading reading = readRecord(text);
        QVERIFY2(!reading.error, reading.error ? reading.error->message().c_str() : "");
        QCOMPARE(reading.record.moves, played.moves);
        QCOMPARE(reading.record.names, record.names);
        QVERIFY(reading.record.seats == record.seats);
        QCOMPARE(reading.record.date, record.date);
        const GameState& expected = *played.state;
        const GameState& read = reading.game->state();
        QCOMPARE(boardRows(read), boardRows(expected));
        QCOMPARE(read.Board.total(1), expected.Board.total(1));
        QCOMPARE(read.Board.total(2), expected.Board.total(2));
        QCOMPARE(read.CurrentPlayer, expected.CurrentPlayer);
        QCOMPARE(read.GameRunning, expected.GameRunning);
        QCOMPARE(read.TurnCount, expected.TurnCount);
        QVERIFY(read.ScoreHistory == expected.ScoreHistory);
        QCOMPARE(read.LastMove, expected.LastMove);
        // A result line is written only when the game is over.
        QCOMPARE(text.find("\nresult: ") != std::string::npos, !expected.GameRunning);
        QCOMPARE(reading.game->filledFor(), played.filledFor);
        // A fill line is written exactly when a player received the empty cells, and it names that
        // player.
        QCOMPARE(text.find("\nfill " + std::to_string(played.filledFor)) != std::string::npos,
                 played.filledFor != 0);
    }

    // A record names the fill that ends a game whose next player is stuck, and no move after it.
    void endOfGame()
    {
        // The fill seed gives a game ending with a fill, so any move appended after the written
        // record must be refused.
        const PlayedGame played = playClassicGame(6, 1, FillSeed, 100000);
        QVERIFY(played.filledFor != 0);
        GameRecord record;
        record.boardSize = 6;
        record.moves = played.moves;
        const std::string text = writeRecord(record);
        const RecordReading reading = readRecord(text + "B2-C3\n");
        QVERIFY(reading.error);
        QCOMPARE(reading.error->problem, RecordProblem::GameOver);
        // The refused move sits on the line after the last newline of the written text, so its
        // line is the newline count plus one.
        QCOMPARE(reading.error->line, int(std::count(text.begin(), text.end(), '\n')) + 1);
    }

    // A fill line is for a person's eyes: where the rules give no fill, reading ignores it.
    void fillLineIsNotTrusted()
    {
        // After a single opening move the game is still running, so the fill line must leave the
        // board as that move left it.
        const RecordReading reading = readRecord(sixBySix("B2-C3\nfill 1\n").toStdString());
        QVERIFY(!reading.error);
        QVERIFY(reading.game->state().GameRunning);
        QCOMPARE(reading.game->state().Board.total(0), 36 - 25);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRecords)
#include "tst_records.moc"
