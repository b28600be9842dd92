// The starting position, the move rules and the computer's choice of a move.

#include <QtTest>

#include "FakeHost.h"
#include "engine/Colour.h"
#include "engine/MoveChoice.h"

using namespace blotix;
using blotix::test::EngineFixture;

using Rows = QStringList;

// Registers Move with Qt's meta-type system so moveIsChecked_data can carry whole moves in a data
// column.
Q_DECLARE_METATYPE(blotix::Move)

class TestRules : public QObject {
    Q_OBJECT

private slots:
    // A fixture straight after construction holds the program's defaults: an 11 x 11 size but an
    // empty board, and a CurrentPlayer of 0 rather than 1 or 2.
    void freshProgram()
    {
        EngineFixture f;
        QCOMPARE(f.state.BoardSize, 11);
        QCOMPARE(f.state.CurrentPlayer, 0);
        QCOMPARE(f.state.PlayerKind1, int{Human});
        QCOMPARE(f.state.PlayerKind2, int{Computer});
        QVERIFY(!f.state.GameRunning);
        // CountPieces returns the pair (pieces of player 1, pieces of player 2); it is (0, 0) here
        // because SetupBoard has not run.
        QCOMPARE(f.engine.CountPieces(), std::make_pair(0, 0));
        // Red sits in the lowest byte of a colour.
        QCOMPARE(rgb(255, 0, 0), 0x0000ffu);
    }

    // Each string is one row from the top and each character one column: '1' and '2' are pieces,
    // '.' is empty. Player 1 holds the top-left and bottom-right corners and player 2 the other
    // two, six cells per corner. On the odd size 7 the middle row and column stay empty.
    void startingPosition_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("6") << 6 << Rows{"111222", "11..22", "1....2", "2....1", "22..11", "222111"};
        QTest::newRow("7") << 7 << Rows{"111.222", "11...22", "1.....2", ".......",
                                        "2.....1", "22...11", "222.111"};
    }
    // BoardSize must be set before SetupBoard, which lays out the corners for that size; every
    // size gives each player 12 pieces.
    void startingPosition()
    {
        QFETCH(int, size);
        QFETCH(Rows, rows);
        EngineFixture f;
        f.state.BoardSize = size;
        f.engine.SetupBoard();
        QCOMPARE(f.position(), rows);
        QCOMPARE(f.engine.CountPieces(), std::make_pair(12, 12));
    }

    // Runs on the default size 11, so the far corner is column and row 11 and the mirror of column
    // c is column 12 - c; for example (1,1) is player 1's and (11,1) is player 2's.
    void startingPositionLargeBoard()
    {
        EngineFixture f;
        f.engine.SetupBoard();
        // Player 1's two corner triangles, three, two and one cells wide, in (column, row) pairs.
        const std::vector<std::pair<int, int>> one = {{1, 1},  {1, 2},   {1, 3},   {2, 1},
                                                      {2, 2},  {3, 1},   {11, 11}, {11, 10},
                                                      {11, 9}, {10, 11}, {10, 10}, {9, 11}};
        for (const auto& [c, r] : one) {
            QCOMPARE(f.state.Board(c, r), 1);
            QCOMPARE(f.state.Board(12 - c, r), 2);  // mirrored across the vertical middle
        }
        QCOMPARE(f.engine.CountPieces(), std::make_pair(12, 12));
    }

    // Shrinking leaves stale cells beyond the new size, which CountPieces ignores because it looks
    // only inside play; growing again rewrites every cell inside the new size.
    void setupKeepsCellsOutsidePlay()
    {
        EngineFixture f;
        f.state.BoardSize = 20;
        f.engine.SetupBoard();
        f.state.BoardSize = 6;
        f.engine.SetupBoard();
        // The old corner piece of a 20 x 20 board lies outside play: kept, but never counted.
        QCOMPARE(f.state.Board(20, 20), 1);
        QCOMPARE(f.engine.CountPieces(), std::make_pair(12, 12));
        f.state.BoardSize = 20;
        f.engine.SetupBoard();
        // On the 6 x 6 start (6,6) held player 1's piece ("222111"); the 20 x 20 setup empties it
        // because it is now an inner cell.
        QCOMPARE(f.state.Board(6, 6), 0);
        QCOMPARE(f.engine.CountPieces(), std::make_pair(12, 12));
    }

    // Every target is measured from (3,3): reach means the larger of the column and row distances
    // is 1 or 2, so the 5 x 5 block around the source without its centre.
    void reach_data()
    {
        QTest::addColumn<int>("toCol");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<bool>("inReach");
        QTest::newRow("source itself") << 3 << 3 << false;
        QTest::newRow("diagonal neighbour") << 4 << 4 << true;
        QTest::newRow("straight below") << 3 << 4 << true;
        QTest::newRow("two right one down") << 5 << 4 << true;
        QTest::newRow("two down") << 3 << 5 << true;
        QTest::newRow("corner of the 5x5") << 1 << 1 << true;
        QTest::newRow("three right") << 6 << 3 << false;
        QTest::newRow("three up") << 3 << 0 << false;
    }
    // IsInReach is static and takes no board, so it judges distance alone; (3,0) fails on its
    // distance of 3, not on lying off the board.
    void reach()
    {
        QFETCH(int, toCol);
        QFETCH(int, toRow);
        QFETCH(bool, inReach);
        QCOMPARE(Engine::IsInReach(3, 3, toCol, toRow), inReach);
    }

    // At distance 1 the move clones and the source stays; at distance 2 in either axis it jumps
    // and the source is emptied, so player 1 ends with 2 or 1 pieces.
    void cloneAndJump_data()
    {
        QTest::addColumn<int>("toCol");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<bool>("sourceKept");
        QTest::newRow("clone diagonal") << 4 << 4 << true;
        QTest::newRow("clone straight") << 3 << 2 << true;
        QTest::newRow("jump knight-like") << 5 << 4 << false;
        QTest::newRow("jump straight") << 3 << 5 << false;
        QTest::newRow("jump corner") << 1 << 1 << false;
    }
    void cloneAndJump()
    {
        QFETCH(int, toCol);
        QFETCH(int, toRow);
        QFETCH(bool, sourceKept);
        // setPosition also sizes the board from the row count (6 here) and leaves a game running,
        // which is why the next test has to switch it off.
        EngineFixture f;
        f.setPosition(Rows{"......", "......", "..1...", "......", "......", "......"});
        f.engine.MakeMove(3, 3, toCol, toRow, 1);
        QCOMPARE(f.state.Board(toCol, toRow), 1);
        QCOMPARE(f.state.Board(3, 3), sourceKept ? 1 : 0);
        QCOMPARE(f.engine.CountPieces().first, sourceKept ? 2 : 1);
    }

    // With no game running MakeMove writes nothing, whether the move is a clone or a jump.
    void makeMoveWithoutGameChangesNothing()
    {
        EngineFixture f;
        f.setPosition(Rows{"......", "......", "..1...", "......", "......", "......"});
        f.state.GameRunning = false;
        f.engine.MakeMove(3, 3, 4, 4, 1);
        f.engine.MakeMove(3, 3, 5, 5, 1);
        QCOMPARE(f.position(), (Rows{"......", "......", "..1...", "......", "......", "......"}));
    }

    // In the starting position player 1 has (2,2) and (3,3) and player 2 has (4,3). The jump (2,2)
    // to (4,2) empties the source, and the piece landing at (4,2) turns the adjacent (4,3) to
    // player 1, so PlayMove converts as well as moves.
    void moveIsChecked_data()
    {
        QTest::addColumn<Move>("move");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<Rows>("after");
        const Rows before{"......", ".1....", "..12..", "......", "......", "......"};
        QTest::newRow("clone") << Move{2, 2, 1, 1} << true
                               << Rows{"1.....", ".1....", "..12..", "......", "......", "......"};
        QTest::newRow("jump converts")
            << Move{2, 2, 4, 2} << true
            << Rows{"......", "...1..", "..11..", "......", "......", "......"};
        // Cases whose target or source lies outside the 6 x 6 board in play; (101,2) lies beyond
        // it as well.
        QTest::newRow("target off the board") << Move{3, 3, 5, 50} << false << before;
        QTest::newRow("target column 7 of 6") << Move{3, 3, 7, 3} << false << before;
        QTest::newRow("source off the board") << Move{0, 2, 1, 1} << false << before;
        QTest::newRow("negative coordinate") << Move{2, 2, -1, 1} << false << before;
        QTest::newRow("beyond the board's capacity") << Move{2, 2, 101, 2} << false << before;
        // Cases on the board that break a rule: (1,1) is empty, (4,3) belongs to player 2, (3,3)
        // is occupied, (5,2) is three columns away, and a move onto its own source has distance 0.
        QTest::newRow("source empty") << Move{1, 1, 2, 1} << false << before;
        QTest::newRow("source the opponent's") << Move{4, 3, 5, 3} << false << before;
        QTest::newRow("target taken") << Move{2, 2, 3, 3} << false << before;
        QTest::newRow("target out of reach") << Move{2, 2, 5, 2} << false << before;
        QTest::newRow("target the source") << Move{2, 2, 2, 2} << false << before;
    }
    void moveIsChecked()
    {
        QFETCH(Move, move);
        QFETCH(bool, applied);
        QFETCH(Rows, after);
        EngineFixture f;
        f.setPosition(Rows{"......", ".1....", "..12..", "......", "......", "......"});
        // Player 1 is to move and both seats are human, so PlayMove with Human is turned down only
        // for the move itself.
        f.state.CurrentPlayer = 1;
        f.state.PlayerKind1 = f.state.PlayerKind2 = Human;
        // The target cell is read before the move so a refused move can be shown to leave it as it
        // was.
        const std::uint8_t target = f.state.Board(move.toCol, move.toRow);
        // Only the Played outcome counts as applied; every other outcome must leave the whole
        // board unchanged.
        QCOMPARE(f.engine.PlayMove(move, Human) == Engine::MoveOutcome::Played, applied);
        QCOMPARE(f.position(), after);
        // Nothing is written outside the board in play either.
        if (!applied)
            QCOMPARE(f.state.Board(move.toCol, move.toRow), target);
    }

    // Without a running game PlayMove answers Refused even for a move that is otherwise legal (a
    // clone from (2,2) to (3,3)).
    void moveWithoutGameIsRefused()
    {
        EngineFixture f;
        f.setPosition(Rows{"......", ".1....", "......", "......", "......", "......"});
        f.state.GameRunning = false;
        f.state.CurrentPlayer = 1;
        QCOMPARE(f.engine.PlayMove({2, 2, 3, 3}, Human), Engine::MoveOutcome::Refused);
        QCOMPARE(f.state.Board(3, 3), 0);
    }

    // ConvertNeighbors turns the opponent's pieces among the eight cells around (col, row) into
    // player's and leaves the centre as it is. For the corner (1,1) only (2,1), (1,2) and (2,2)
    // exist, so (3,1), (3,2) and (1,3) stay 2.
    void conversion_data()
    {
        QTest::addColumn<Rows>("before");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("player");
        QTest::addColumn<Rows>("after");
        QTest::newRow("corner looks at four cells")
            << Rows{"122...", "222...", "2.....", "......", "......", "......"} << 1 << 1 << 1
            << Rows{"112...", "112...", "2.....", "......", "......", "......"};
        // The centre (3,3) is empty and stays empty, and the 2 at (5,3), two columns away, is not
        // involved.
        QTest::newRow("middle converts the ring, not distance 2")
            << Rows{"......", ".111..", ".1.12.", ".111..", "......", "......"} << 3 << 3 << 2
            << Rows{"......", ".222..", ".2.22.", ".222..", "......", "......"};
        // Around (3,6) on the bottom row, (2,5) and (4,5) turn to 2, while (1,5), (1,6) and (5,6)
        // are two columns away and stay 1.
        QTest::newRow("bottom edge")
            << Rows{"......", "......", "......", "......", "11.1..", "1.2.1."} << 3 << 6 << 2
            << Rows{"......", "......", "......", "......", "12.2..", "1.2.1."};
    }
    void conversion()
    {
        QFETCH(Rows, before);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, player);
        QFETCH(Rows, after);
        EngineFixture f;
        f.setPosition(before);
        f.engine.ConvertNeighbors(col, row, static_cast<std::uint8_t>(player));
        QCOMPARE(f.position(), after);
    }

    // The piece jumps from (2,2) to (4,4): the 2s at (1,1) and (1,3) beside the source stay, and
    // only (4,5) beside the target turns to 1.
    void jumpConvertsAroundTargetOnly()
    {
        EngineFixture f;
        f.setPosition(Rows{"2.....", ".1....", "2.....", "......", "...2..", "......"});
        f.engine.MakeMove(2, 2, 4, 4, 1);
        f.engine.ConvertNeighbors(4, 4, 1);
        QCOMPARE(f.position(), (Rows{"2.....", "......", "2.....", "...1..", "...1..", "......"}));
    }

    // CountOpponentsNear counts the opponent's pieces in the 5 x 5 block around the cell, cut off
    // at the edges, and excludes the cell itself.
    void countOpponentsNear_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        // Pieces just outside the block must not count.
        QTest::newRow("corner sees 3x3")
            << Rows{".22222", "222222", "222222", "222222", "222222", "222222"} << 1 << 1 << 8;
        // Around (4,4) the 2s at (2,2), (6,2), (4,3), (2,6) and (6,6) lie within distance 2,
        // giving 5; the two 2s in the outer corners lie at distance 3.
        QTest::newRow("middle sees 5x5 with distance 2")
            << Rows{"2......", ".2...2.", "...2...", "...1...", "...1...", ".2...2.", "2......"}
            << 4 << 4 << 5;
        QTest::newRow("own pieces do not count")
            << Rows{"111...", "111...", "111...", "......", "......", "......"} << 2 << 2 << 0;
    }
    void countOpponentsNear()
    {
        QFETCH(Rows, rows);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, count);
        EngineFixture f;
        f.setPosition(rows);
        // Counting for player 1 means counting player 2's pieces, which is why the loop below
        // compares it with nearCount(2, ...).
        QCOMPARE(f.engine.CountOpponentsNear(col, row, 1), count);
        // The board's kept block counts agree with the literal count everywhere.
        for (int c = 1; c <= f.state.BoardSize; ++c)
            for (int r = 1; r <= f.state.BoardSize; ++r)
                QCOMPARE(f.state.Board.nearCount(2, c, r), f.engine.CountOpponentsNear(c, r, 1));
    }

    // CanSelectPiece(col, row, player) needs a piece of player on that cell: (6,1) is player 2's
    // and (2,1) is empty, so player 1 may pick neither.
    void selectPiece()
    {
        EngineFixture f;
        f.setPosition(Rows{"1....2", "......", "......", "......", "......", "......"});
        f.state.PlayerKind2 = Network;
        QVERIFY(f.engine.CanSelectPiece(1, 1, 1));
        QVERIFY(!f.engine.CanSelectPiece(6, 1, 1));
        QVERIFY(!f.engine.CanSelectPiece(2, 1, 1));
        // Without a connection the Network seat is played here.
        QVERIFY(f.engine.CanSelectPiece(6, 1, 2));
        // Once NetworkGame is set, the pieces of the Network seat can no longer be picked here,
        // while seat 1 keeps its own.
        f.state.NetworkGame = true;
        QVERIFY(!f.engine.CanSelectPiece(6, 1, 2));
        QVERIFY(f.engine.CanSelectPiece(1, 1, 1));
    }

    // CanMove(player) holds when some piece of player has an empty cell within distance 2. In the
    // first row set the only empty cell (1,6) is two rows below player 1's (1,4) and next to
    // player 2's (2,5).
    void canMove_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("one");
        QTest::addColumn<bool>("two");
        QTest::newRow("only straight below")
            << Rows{"111111", "111111", "111111", "122222", "222222", ".22222"} << true << true;
        // The only empty cell (6,1) is three columns from player 1's nearest piece at (3,1) but
        // next to player 2's.
        QTest::newRow("empty cell three away")
            << Rows{"11122.", "111222", "111222", "111222", "222222", "222222"} << false << true;
        QTest::newRow("no pieces")
            << Rows{"222...", "......", "......", "......", "......", "......"} << false << true;
        QTest::newRow("full board")
            << Rows{"111222", "111222", "111222", "111222", "222222", "222222"} << false << false;
    }
    void canMove()
    {
        QFETCH(Rows, rows);
        QFETCH(bool, one);
        QFETCH(bool, two);
        EngineFixture f;
        f.setPosition(rows);
        QCOMPARE(f.engine.CanMove(1), one);
        QCOMPARE(f.engine.CanMove(2), two);
    }

    // A default-constructed generator always yields the same sequence of draws from 0 to 9;
    // tieBreak and the first computer move depend on it.
    void randomDraw()
    {
        RandomGenerator random;
        QList<int> draws;
        for (int i = 0; i < 12; ++i)
            draws << random.RandomDraw(10);
        QCOMPARE(draws, (QList<int>{0, 0, 8, 2, 2, 6, 3, 1, 3, 4, 0, 4}));
    }

    // Enumerates sources and targets column by column with the engine's own checks, in the same
    // order as the computer's scan.
    void candidatesOnSmallestBoard()
    {
        // Every legal move of player 1 on the 6 x 6 start, scored as the computer scores it.
        EngineFixture f;
        f.state.BoardSize = 6;
        f.engine.SetupBoard();
        int candidates = 0;
        int best = -1;
        Move firstBest;
        for (int c = 1; c <= 6; ++c)
            for (int r = 1; r <= 6; ++r)
                for (int tc = 1; tc <= 6; ++tc)
                    for (int tr = 1; tr <= 6; ++tr) {
                        if (!f.engine.CanSelectPiece(c, r, 1) || !Engine::IsInReach(c, r, tc, tr) ||
                            !f.engine.IsEmptyCell(tc, tr))
                            continue;
                        ++candidates;
                        // A clone scores one extra point for the piece it adds without removing
                        // its source.
                        const bool clone = std::abs(tc - c) < 2 && std::abs(tr - r) < 2;
                        const int score = f.engine.CountOpponentsNear(tc, tr, 1) + (clone ? 1 : 0);
                        // The strict comparison keeps the first best move in loop order. The
                        // winner (1,2) to (3,4) is a jump, so it scores 7 on opponents near the
                        // target alone.
                        if (score > best) {
                            best = score;
                            firstBest = {c, r, tc, tr};
                        }
                    }
        QCOMPARE(candidates, 66);
        QCOMPARE(best, 7);
        QCOMPARE(firstBest, (Move{1, 2, 3, 4}));
    }

    // A draw of 0 makes a tie take the newer move and a draw of 8 keeps the older one. Rows skip
    // 0, 1 or 2 draws first to choose which value the first tie meets.
    void tieBreak_data()
    {
        // From a fresh generator, RandomDraw(10) yields 0, 0, 8, ...
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<int>("drawsBefore");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("drawsMade");
        QTest::newRow("3 5 5, the tie draws 0") << QList<int>{3, 5, 5} << 0 << 2 << 1;
        QTest::newRow("3 5 5, the tie draws 8") << QList<int>{3, 5, 5} << 2 << 1 << 1;
        QTest::newRow("a lower score never draws") << QList<int>{5, 3, 4, 2} << 0 << 0 << 0;
        // Scores of 0 tie with the starting best, so both zeros draw (8, then 2) and the 1 then
        // wins without a draw.
        QTest::newRow("zero scores draw while nothing is better")
            << QList<int>{0, 0, 1} << 2 << 2 << 2;
        QTest::newRow("each tie draws once") << QList<int>{1, 1, 1} << 1 << 1 << 2;
    }
    void tieBreak()
    {
        QFETCH(QList<int>, scores);
        QFETCH(int, drawsBefore);
        QFETCH(int, chosen);
        QFETCH(int, drawsMade);
        RandomGenerator random;
        for (int i = 0; i < drawsBefore; ++i)
            random.RandomDraw(10);
        // The copy records the generator's state before any choice; advancing it by drawsMade must
        // reach the state choice leaves in random, so choice has to draw from random itself.
        RandomGenerator expected = random;
        MoveChoice choice(random);
        for (int i = 0; i < scores.size(); ++i)
            choice.consider(scores[i], Move{1, 1, i + 1, 3});
        QCOMPARE(choice.move().toCol, chosen + 1);
        for (int i = 0; i < drawsMade; ++i)
            expected.RandomDraw(10);
        QCOMPARE(random.RandomSeed, expected.RandomSeed);
    }

    void firstComputerMoveOfAFreshProgram()
    {
        EngineFixture f;
        f.host.boardSize = 6;
        f.host.seat1 = Computer;
        f.host.seat2 = Human;
        // NewClick takes the board size and the seats from the host; with seat 1 a computer, its
        // move is already made when the call returns. Here it jumps from (5,5) to (4,3) and turns
        // (5,2) into player 1's.
        f.engine.NewClick(false);
        QCOMPARE(f.position(), (Rows{"111222", "11..12", "1..1.2", "2....1", "22...1", "222111"}));
        QCOMPARE(f.state.CurrentPlayer, 2);
    }

    // Cells are drawn as 0, 1 or 2 from a seeded generator, so every round gives a different but
    // repeatable position.
    void fastAndLiteralScansAgreeOnRandomPositions()
    {
        // Random positions on several sizes; the same move and the same generator state after.
        RandomGenerator maker;
        maker.RandomSeed = 12345;
        for (int size : {6, 7, 13, 60}) {
            for (int round = 0; round < 20; ++round) {
                EngineFixture fast;
                fast.state.BoardSize = size;
                // Cells are written straight into the board here, so its play size is set next to
                // BoardSize.
                fast.state.Board.setPlaySize(size);
                for (int c = 1; c <= size; ++c)
                    for (int r = 1; r <= size; ++r)
                        fast.state.Board.set(c, r, static_cast<std::uint8_t>(maker.RandomDraw(3)));
                fast.state.GameRunning = true;
                // Both fixtures start from the same seed, taken after the position was drawn, so
                // their tie-breaking draws begin equal.
                fast.random.RandomSeed = maker.RandomSeed;
                EngineFixture literal;
                // The literal fixture gets the same cells through their text form.
                literal.setPosition(fast.position());
                literal.random.RandomSeed = maker.RandomSeed;
                // Player 2's choice starts from whatever player 1's choice left in each generator,
                // so a difference in the number of draws also shows up there.
                for (std::uint8_t player : {std::uint8_t{1}, std::uint8_t{2}}) {
                    QCOMPARE(fast.engine.chooseComputerMove(player),
                             literal.engine.chooseComputerMoveLiteral(player));
                    QCOMPARE(fast.random.RandomSeed, literal.random.RandomSeed);
                }
            }
        }
    }
};

// Runs every private slot as a test without creating a QApplication.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
