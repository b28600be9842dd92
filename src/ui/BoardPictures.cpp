/*
 * Paints, once for each combination of look, colours, cell size and pixel ratio, the pictures the
 * board grid copies onto the screen. There are the two players' stones, a cell picture for each
 * tile parity and content (empty, piece 1, piece 2), and each mark in two inks. prepare stores the
 * parameters and re-renders everything only when one of them changes. renderCells must paint the
 * stones before it composes the cell pictures from them. mark picks the ink set by how light the
 * colour under the mark is.
 */
#include "ui/BoardPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "widgets/QtColour.h"

namespace blotix {

namespace {

const QColor ClassicLine(192, 192, 192);
// Light maple, the second tile a shade deeper so that the parity still shows, and the lines and
// the frame in the darker tones of the same wood.
const std::array<QColor, 2> WoodTiles{QColor(0xe8, 0xc9, 0x98), QColor(0xdf, 0xbd, 0x88)};
const QColor WoodLine(0xb0, 0x8a, 0x5c);
const QColor WoodMargin(0xc8, 0x9f, 0x6a);
const QColor WoodLabel(0x3e, 0x28, 0x12);

// The colour a of the way from one colour to another.
QColor mixed(const QColor& from, const QColor& to, qreal a)
{
    // Linear per channel: a = 0 gives from, a = 1 gives to, a = 0.5 the midpoint; the result is
    // always opaque, whatever the inputs' alpha.
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * a),
                            float(from.greenF() + (to.greenF() - from.greenF()) * a),
                            float(from.blueF() + (to.blueF() - from.blueF()) * a));
}

bool isLight(const QColor& colour)
{
    // qGray weights the channels into 0..255, so 128 splits light from dark; for example, white
    // (255) is light and a mid-grey of 127 is dark.
    return qGray(colour.rgb()) >= 128;
}

QImage blankPicture(int size, qreal ratio, QImage::Format format)
{
    // Sized in device pixels but painted in logical units: size 40 at ratio 1.5 gives a 60 x 60
    // image that painters address as 40 x 40.
    QImage picture(QSize(size, size) * ratio, format);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace

void BoardPictures::prepare(BoardLook look, const BoardColours& colours, int cellSize, qreal ratio)
{
    // Same look, colours, size and ratio: the pictures painted before are still right.
    if (look == look_ && colours == colours_ && cellSize == size_ && ratio == ratio_)
        return;
    look_ = look;
    colours_ = colours;
    size_ = cellSize;
    ratio_ = ratio;
    // The new parameters are kept even for a size of 0 or less, but nothing is painted, so the
    // earlier pictures stay in the arrays.
    if (size_ <= 0)
        return;
    renderCells();
    renderMarks();
}

QColor BoardPictures::tileColour(int parity) const
{
    // The wood look ignores the chosen tile colours; parity 0 or 1 indexes the two wood tones.
    if (look_ == BoardLook::Wood)
        return WoodTiles[parity];
    return toQColor(parity == 0 ? colours_.tile1 : colours_.tile2);
}

QColor BoardPictures::lineColour() const
{
    return look_ == BoardLook::Wood ? WoodLine : ClassicLine;
}

QColor BoardPictures::marginColour(const QColor& window) const
{
    return look_ == BoardLook::Wood ? WoodMargin : window;
}

QColor BoardPictures::labelColour(const QColor& windowText) const
{
    return look_ == BoardLook::Wood ? WoodLabel : windowText;
}

QColor BoardPictures::colourUnder(int parity, int piece) const
{
    // Any value other than 1 or 2 counts as empty, so the colour is the tile's.
    if (piece == 1 || piece == 2)
        return toQColor(piece == 1 ? colours_.piece1 : colours_.piece2);
    return tileColour(parity);
}

const QImage& BoardPictures::mark(Mark mark, const QColor& under) const
{
    // Row 0 holds the marks inked for light backgrounds, row 1 those for dark ones, as renderMarks
    // paints them.
    return marks_[isLight(under) ? 0 : 1][mark];
}

void BoardPictures::renderCells()
{
    const QRectF cell(0, 0, size_, size_);
    // Stones are painted first, since each cell picture with a piece copies one in.
    for (int player = 1; player <= 2; ++player) {
        QImage stone = blankPicture(size_, ratio_, QImage::Format_ARGB32_Premultiplied);
        stone.fill(Qt::transparent);
        QPainter painter(&stone);
        drawStone(painter, cell, player);
        painter.end();
        stones_[player - 1] = stone;
    }
    for (int parity = 0; parity < 2; ++parity) {
        for (int piece = 0; piece <= 2; ++piece) {
            // The line right of the cell and the one below it come with it.
            QImage picture = blankPicture(size_ + 1, ratio_, QImage::Format_RGB32);
            picture.fill(lineColour());
            QPainter painter(&picture);
            // Keeps grain and stone off the line strip along the right and bottom.
            painter.setClipRect(cell);
            drawTile(painter, cell, parity);
            if (piece != 0)
                painter.drawImage(QPointF(0, 0), stones_[piece - 1]);
            painter.end();
            cells_[parity][piece] = picture;
        }
    }
}

void BoardPictures::drawTile(QPainter& painter, const QRectF& cell, int parity) const
{
    painter.fillRect(cell, tileColour(parity));
    // Below 10 pixels, or in the classic look, a tile is a flat fill.
    if (look_ != BoardLook::Wood || size_ < 10)
        return;
    // A few faint, gently waving grain lines; the two parities run differently, so that the
    // board does not look stamped.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 80, 40, 26), std::max(1.0, size_ / 28.0)));
    // One grain line per 9 pixels, kept between 2 and 6: size 36 gives 4, size 12 gives 2, size 90
    // gives 6.
    const int lines = std::clamp(size_ / 9, 2, 6);
    for (int k = 0; k < lines; ++k) {
        // Lines spread evenly down the cell; parity 1 shifts each one by 0.3 of a spacing.
        const qreal y = cell.top() + (k + 0.5 + 0.3 * parity) * cell.height() / (lines + 0.3);
        // The wave's height cycles through 1, 2 and 3 fortieths of the cell as k + parity grows.
        const qreal wave = cell.height() / 40.0 * (1 + (k + parity) % 3);
        QPainterPath grain(QPointF(cell.left(), y));
        grain.cubicTo(QPointF(cell.left() + cell.width() / 3, y - wave),
                      QPointF(cell.left() + 2 * cell.width() / 3, y + wave),
                      QPointF(cell.right(), y));
        painter.drawPath(grain);
    }
}

void BoardPictures::drawStone(QPainter& painter, const QRectF& cell, int player) const
{
    const QColor base = toQColor(player == 1 ? colours_.piece1 : colours_.piece2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (look_ == BoardLook::Classic) {
        // A disc with a 2-pixel margin of tile colour; its outline has the fill's colour.
        painter.setBrush(base);
        painter.drawEllipse(cell.adjusted(2, 2, -2, -2));
        return;
    }
    // A shaded stone: a soft shadow below right, light from the upper left, a darker rim.
    const qreal margin = std::max(1.0, size_ * 0.09);
    const QRectF stone = cell.adjusted(margin, margin, -margin, -margin);
    const qreal drop = std::max(0.8, size_ * 0.04);
    painter.setBrush(QColor(60, 35, 10, 80));
    painter.drawEllipse(stone.translated(drop, drop));
    // The highlight centre sits toward the upper left, and the radius of 0.75 of the stone's width
    // carries the darkening to the rim.
    QRadialGradient light(stone.left() + stone.width() * 0.36, stone.top() + stone.height() * 0.32,
                          stone.width() * 0.75);
    light.setColorAt(0, mixed(base, Qt::white, 0.55));
    light.setColorAt(0.45, base);
    light.setColorAt(1, mixed(base, Qt::black, 0.35));
    painter.setBrush(light);
    painter.setPen(QPen(mixed(base, Qt::black, 0.5), std::max(0.6, size_ / 40.0)));
    painter.drawEllipse(stone);
}

void BoardPictures::renderMarks()
{
    // Index 0 is for light backgrounds, index 1 for dark ones, matching mark.
    for (int light = 0; light < 2; ++light) {
        // Over a light colour the ink is black with a white edge, over a dark one the reverse.
        const QColor ink = light == 0 ? QColor(Qt::black) : QColor(Qt::white);
        const QColor edge = light == 0 ? QColor(Qt::white) : QColor(Qt::black);
        for (int m = 0; m < MarkCount; ++m) {
            // Transparent, so that a mark overlays whatever cell picture lies beneath it.
            QImage picture = blankPicture(size_, ratio_, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            drawMark(painter, Mark(m), ink, edge);
            painter.end();
            marks_[light][m] = picture;
        }
    }
}

void BoardPictures::drawMark(QPainter& painter, Mark mark, const QColor& ink,
                             const QColor& edge) const
{
    const QRectF cell(0, 0, size_, size_);
    const QPointF centre = cell.center();
    // Strokes and sizes grow with the cell.
    const auto ring = [&](qreal radius, qreal width) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(edge, width + 2));
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(QPen(ink, width));
        painter.drawEllipse(centre, radius, radius);
    };
    const auto dot = [&](qreal radius) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(edge);
        painter.drawEllipse(centre, radius + 1, radius + 1);
        painter.setBrush(ink);
        painter.drawEllipse(centre, radius, radius);
    };
    switch (mark) {
    case LastTo: {
        // The four corners of the cell.
        const int stroke = size_ >= 30 ? 2 : 1;
        const int inset = (stroke + 2) / 2;
        const QRectF box = cell.adjusted(inset, inset, -inset, -inset);
        const qreal arm = std::max(2.0, box.width() / 3);
        QPainterPath corners;
        for (const QPointF& corner :
             {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}) {
            // Each arm runs from its corner along the box's sides, toward the box's inside.
            const qreal dx = corner.x() == box.left() ? arm : -arm;
            const qreal dy = corner.y() == box.top() ? arm : -arm;
            corners.moveTo(corner + QPointF(dx, 0));
            corners.lineTo(corner);
            corners.lineTo(corner + QPointF(0, dy));
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(edge, stroke + 2, Qt::SolidLine, Qt::SquareCap));
        painter.drawPath(corners);
        painter.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::SquareCap));
        painter.drawPath(corners);
        break;
    }
    case LastFrom:
        dot(std::max(2.0, size_ / 8.0));
        break;
    case CloneTarget:
        dot(std::max(1.5, size_ / 7.0));
        break;
    case JumpTarget:
        ring(std::max(2.5, size_ * 0.26), std::max(1.0, size_ / 16.0));
        break;
    case Picked: {
        // Round the stone, its edge just inside the cell.
        const qreal width = std::max(1.5, size_ / 10.0);
        // The ink's outer side reaches half the cell less 1 pixel, and the edge adds that pixel;
        // for size 40 the width is 4 and the radius 17, so the edge spans 14 to 20 from the
        // centre.
        ring(size_ / 2.0 - width / 2 - 1, width);
        break;
    }
    // renderMarks stops below MarkCount, so no picture is drawn for this value.
    case MarkCount:
        break;
    }
}

}  // namespace blotix
