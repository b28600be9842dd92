// Colours that would make the pieces hard to see on the tiles, or the players' pieces hard to
// tell apart, and the reason given for refusing them.

#include <QtTest>

#include "options/ColourClash.h"

using namespace blotix;

// Each row gives two piece colours, two tile colours and the reason ColourClash::describe should
// return; an empty reason means the four colours are accepted together.
class TestColourClash : public QObject {
    Q_OBJECT

private slots:
    void describe_data()
    {
        QTest::addColumn<Colour>("piece1");
        QTest::addColumn<Colour>("piece2");
        QTest::addColumn<Colour>("tile1");
        QTest::addColumn<Colour>("tile2");
        QTest::addColumn<QString>("reason");
        // A default-built BoardColours holds the start colours, so the later rows change only one
        // or two colours and keep the rest as a fresh program has them.
        const BoardColours start;
        QTest::newRow("the start colours") << start.piece1 << start.piece2 << start.tile1
                                           << start.tile2 << "";
        QTest::newRow("red beside green") << rgb(255, 0, 0) << rgb(0, 128, 0) << rgb(255, 255, 255)
                                          << rgb(0, 0, 0) << "";
        // The first piece takes the second tile's own colour, so the reason names Player 1 and
        // Tile Color 2.
        QTest::newRow("a piece as its tile")
            << start.tile2 << start.piece2 << start.tile1 << start.tile2
            << "Player 1's pieces would be hard to see on the tiles of Tile Color 2.";
        // Only the second piece leaves the start colours here, so the reason names Player 2 and
        // Tile Color 1.
        QTest::newRow("a piece near a tile")
            << start.piece1 << rgb(10, 10, 240) << start.tile1 << start.tile2
            << "Player 2's pieces would be hard to see on the tiles of Tile Color 1.";
        // These greys differ by 13 in each channel (132 - 119), close enough that the pieces, not
        // a piece and a tile, are reported as the clash.
        QTest::newRow("two greys alike")
            << rgb(119, 119, 119) << rgb(132, 132, 132) << start.tile1 << start.tile2
            << "The pieces of Player 1 and Player 2 would be hard to tell apart.";
    }
    // Builds a BoardColours from the row's four colours and compares the whole reason text, so a
    // change of wording also fails here.
    void describe()
    {
        QFETCH(Colour, piece1);
        QFETCH(Colour, piece2);
        QFETCH(Colour, tile1);
        QFETCH(Colour, tile2);
        QFETCH(QString, reason);
        BoardColours colours;
        colours.piece1 = piece1;
        colours.piece2 = piece2;
        colours.tile1 = tile1;
        colours.tile2 = tile2;
        QCOMPARE(ColourClash::describe(colours), reason);
    }
};

QTEST_GUILESS_MAIN(TestColourClash)
#include "tst_colourclash.moc"
