/*
 * Reports the first pair of board colours that colourDifference puts under LeastDifference, as a
 * sentence for the user.
 */
#include "options/ColourClash.h"

#include "widgets/Contrast.h"
#include "widgets/QtColour.h"

namespace blotix {

namespace {

bool clash(Colour one, Colour other)
{
    return colourDifference(toQColor(one), toQColor(other)) < ColourClash::LeastDifference;
}

}  // namespace

QString ColourClash::describe(const BoardColours& colours)
{
    const Colour pieces[] = {colours.piece1, colours.piece2};
    const Colour tiles[] = {colours.tile1, colours.tile2};
    // Pieces are checked against tiles first, player 1 before player 2 and tile 1 before tile 2.
    // If player 2's pieces clash with tile 1, the sentence names "Player 2" and "Tile Color 1".
    for (int player = 1; player <= 2; ++player)
        for (int tile = 1; tile <= 2; ++tile)
            if (clash(pieces[player - 1], tiles[tile - 1]))
                return tr("Player %1's pieces would be hard to see on the tiles of Tile Color %2.")
                    .arg(player)
                    .arg(tile);
    // The two players' pieces are compared only when no piece clashes with a tile.
    if (clash(colours.piece1, colours.piece2))
        return tr("The pieces of Player 1 and Player 2 would be hard to tell apart.");
    return {};
}

}  // namespace blotix
