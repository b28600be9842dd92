#pragma once

#include <QCoreApplication>
#include <QString>

#include "engine/Colour.h"

namespace blotix {

// Whether the board's colours keep every piece apart from every tile and the two players' pieces
// from each other.
class ColourClash {
    Q_DECLARE_TR_FUNCTIONS(ColourClash)

public:
    // Two colours closer than this in colourDifference are hard to tell apart on the board. The
    // distance measures hue and lightness together: a contrast ratio alone would refuse red
    // pieces beside green ones (both of about the same lightness), which anyone who tells red
    // from green sees at once. Colours that differ by 20 stand clearly apart even on the small
    // cells of a large board; at 10 and below, a piece starts to melt into a tile.
    static constexpr double LeastDifference = 20.0;

    // What clashes in colours, as a sentence that names the two things, e.g. "Player 1's pieces
    // would be hard to see on the tiles of Tile Color 2."; empty when nothing clashes. Every
    // pair is checked, whichever look draws the board.
    static QString describe(const BoardColours& colours);
};

}  // namespace blotix
