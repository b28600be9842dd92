#pragma once

#include <QColor>
#include <QImage>
#include <array>

#include "engine/Colour.h"
#include "settings/GameSettings.h"

namespace blotix {

// The pictures the board is painted from, rendered once for a look, the four colours, a cell
// size and the screen's pixel ratio: every look a cell can have, the stones alone (for pieces
// in motion), and the marks that lie over cells. Painting a cell is then copying a picture,
// which keeps a move on the largest board cheap.
//
// The classic look is a chequerboard of the two tile colours with flat discs; the wood look
// has light wood tiles with a subtle grain and shaded stones in the players' colours.
class BoardPictures {
public:
    // Renders everything again when the look, a colour, the size or the ratio changed.
    void prepare(BoardLook look, const BoardColours& colours, int cellSize, qreal ratio);

    BoardLook look() const { return look_; }
    // The cell of parity 0 (column + row even) or 1 holding nothing (0) or a piece (1, 2), with
    // the line right of it and the one below it.
    const QImage& cell(int parity, int piece) const { return cells_[parity][piece]; }
    // Player 1's or 2's stone on a transparent cell.
    const QImage& stone(int player) const { return stones_[player - 1]; }
    // The colour a tile shows, and the lines between the cells.
    QColor tileColour(int parity) const;
    QColor lineColour() const;
    // The margin around the cells, where the coordinates stand, and their ink.
    QColor marginColour(const QColor& window) const;
    QColor labelColour(const QColor& windowText) const;

    // The marks over a cell, in the ink that stands out on what lies below (dark on light,
    // light on dark), each with an edge of the other.
    enum Mark { LastTo, LastFrom, CloneTarget, JumpTarget, Picked, MarkCount };
    const QImage& mark(Mark mark, const QColor& under) const;
    // The colour under the middle of a cell of parity holding piece.
    QColor colourUnder(int parity, int piece) const;

private:
    void renderCells();
    void renderMarks();
    void drawTile(QPainter& painter, const QRectF& cell, int parity) const;
    void drawStone(QPainter& painter, const QRectF& cell, int player) const;
    void drawMark(QPainter& painter, Mark mark, const QColor& ink, const QColor& edge) const;

    BoardLook look_ = BoardLook::Classic;
    BoardColours colours_;
    int size_ = 0;
    qreal ratio_ = 0;
    std::array<std::array<QImage, 3>, 2> cells_;
    std::array<QImage, 2> stones_;
    std::array<std::array<QImage, MarkCount>, 2> marks_;  // [dark ink, light ink][mark]
};

}  // namespace blotix
