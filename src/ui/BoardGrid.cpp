#include "ui/BoardGrid.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "widgets/QtColour.h"

namespace blotix {

namespace {

const QColor GridLineColour(192, 192, 192);

}  // namespace

BoardGrid::BoardGrid(GameState& state, QWidget* parent) : QWidget(parent), state_(&state)
{
    setObjectName(QStringLiteral("DrawGrid"));
    setAccessibleName(tr("Game board"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void BoardGrid::setCellCounts(int cols, int rows)
{
    if (cols == cols_ && rows == rows_)
        return;
    cols_ = cols;
    rows_ = rows;
    focusCell_ = QPoint(std::clamp(focusCell_.x(), 0, std::max(0, cols - 1)),
                        std::clamp(focusCell_.y(), 0, std::max(0, rows - 1)));
    wholeGridStale_ = true;
    update();
}

void BoardGrid::setCellSize(int size)
{
    if (size == cellSize_)
        return;
    cellSize_ = size;
    wholeGridStale_ = true;
    update();
}

void BoardGrid::fitToCells()
{
    const int pitch = cellSize_ + LineWidth;
    resize(cols_ * pitch + 3, rows_ * pitch + 3);
}

QRect BoardGrid::cellRect(int col, int row) const
{
    const int pitch = cellSize_ + LineWidth;
    return QRect(Border + col * pitch, Border + row * pitch, cellSize_, cellSize_);
}

bool BoardGrid::cellAt(QPoint clientPoint, int& col, int& row) const
{
    const int pitch = cellSize_ + LineWidth;
    if (pitch <= 0 || clientPoint.x() < 0 || clientPoint.y() < 0)
        return false;
    col = clientPoint.x() / pitch;
    row = clientPoint.y() / pitch;
    return col < cols_ && row < rows_;
}

std::array<Colour, 4> BoardGrid::colours() const
{
    return {colours_.tile1, colours_.tile2, colours_.piece1, colours_.piece2};
}

void BoardGrid::setHint(const QString& text)
{
    if (text == hint_)
        return;
    hint_ = text;
    update();
}

void BoardGrid::repaintBoard()
{
    // The hint goes with the first game: every cell it lay over is painted again.
    if (hintPainted_ && !hintShown())
        wholeGridStale_ = true;
    const Move lastMove = state_->LastMover != 0 ? state_->LastMove : Move{};
    QRegion marks;
    if (lastMove != markedMove_) {
        marks = moveArea(markedMove_) + moveArea(lastMove);
        markedMove_ = lastMove;
    }
    if (wholeGridStale_ || colours() != pictureColours_) {
        state_->Board.takeWrittenCells([](int, int) {});
        repaint();
        return;
    }
    QRect changed;
    state_->Board.takeWrittenCells([&](int c, int r) {
        if (c <= cols_ && r <= rows_)
            changed |= cellRect(c - 1, r - 1);
    });
    if (!changed.isEmpty() || !marks.isEmpty())
        repaint(marks + changed);
}

void BoardGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(Border, Border, -Border, -Border);
    if (!inside.contains(event->rect()))
        qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true);
    const QRect dirty = event->rect() & inside;
    const int pitch = cellSize_ + LineWidth;
    if (pitch <= 0 || dirty.isEmpty())
        return;
    renderCellPictures();
    // Each part of the region by itself: the cells of a move and of the marks of the move
    // before may lie far apart.
    for (const QRect& part : event->region()) {
        const QRect area = part & inside;
        if (area.isEmpty())
            continue;
        painter.fillRect(area, GridLineColour);
        const int firstCol = std::max(0, (area.left() - Border) / pitch);
        const int firstRow = std::max(0, (area.top() - Border) / pitch);
        const int lastCol = std::min(cols_ - 1, (area.right() - Border) / pitch);
        const int lastRow = std::min(rows_ - 1, (area.bottom() - Border) / pitch);
        for (int c = firstCol; c <= lastCol; ++c)
            for (int r = firstRow; r <= lastRow; ++r)
                DrawGridDrawCell(painter, c, r, cellRect(c, r));
    }
    drawLastMove(painter, dirty);
    drawSuggestion(painter, dirty);
    drawKeyboardMarks(painter, dirty);
    hintPainted_ = hintShown();
    if (hintPainted_)
        drawHint(painter);
    if (QRegion(inside).subtracted(event->region()).isEmpty())
        wholeGridStale_ = false;
}

void BoardGrid::drawKeyboardMarks(QPainter& painter, const QRect& dirty)
{
    // Black outside white: one of the two stands out on every tile and piece colour.
    const auto frame = [&](QRect cell, int width, Qt::PenStyle style) {
        if (!cell.intersects(dirty))
            return;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(cell.adjusted(width, width, -width - 1, -width - 1));
        QPen black(Qt::black, 1, style);
        painter.setPen(black);
        for (int i = 0; i < width; ++i)
            painter.drawRect(cell.adjusted(i, i, -i - 1, -i - 1));
    };
    if (heldOrigin_.x() >= 0 && heldOrigin_ != focusCell_)
        frame(cellRect(heldOrigin_.x(), heldOrigin_.y()), 1, Qt::DotLine);
    if (focusFrameShown()) {
        const bool refused = (heldOrigin_.x() >= 0 && !focusCellTakesIt_) || focusRefused_;
        frame(cellRect(focusCell_.x(), focusCell_.y()), 2, refused ? Qt::DashLine : Qt::SolidLine);
    }
}

void BoardGrid::drawHint(QPainter& painter)
{
    // On a plate of the window's colour in the middle of the board, in a font that grows with
    // it, wrapped where the board is narrow.
    const QRect inside = rect().adjusted(Border, Border, -Border, -Border);
    QFont font = this->font();
    font.setPixelSize(std::clamp(inside.width() / 28, 11, 22));
    font.setBold(true);
    painter.save();
    painter.setFont(font);
    const int margin = font.pixelSize() / 2 + 2;
    const int room = inside.width() * 9 / 10 - 2 * margin;
    QRect text = painter.boundingRect(QRect(0, 0, room, inside.height()),
                                      Qt::AlignCenter | Qt::TextWordWrap, hint_);
    text.moveCenter(inside.center());
    const QRect plate = text.adjusted(-margin, -margin, margin, margin) & inside;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRoundedRect(QRectF(plate).adjusted(0.5, 0.5, -0.5, -0.5), margin / 2.0,
                            margin / 2.0);
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, hint_);
    painter.restore();
}

QRegion BoardGrid::moveArea(const Move& move) const
{
    QRegion area;
    for (const QPoint cell : {QPoint(move.fromCol, move.fromRow), QPoint(move.toCol, move.toRow)})
        if (cell.x() >= 1 && cell.x() <= cols_ && cell.y() >= 1 && cell.y() <= rows_)
            area += cellRect(cell.x() - 1, cell.y() - 1);
    return area;
}

void BoardGrid::drawLastMove(QPainter& painter, const QRect& dirty)
{
    if (state_->LastMover == 0)
        return;
    const Move& move = state_->LastMove;
    const auto onGrid = [this](int col, int row) {
        return col >= 1 && col <= cols_ && row >= 1 && row <= rows_;
    };
    // Black on a light colour, white on a dark one, with an edge of the other: the marks stand
    // out on every tile and piece colour. Strokes and sizes grow with the cell.
    const auto inkOn = [](Colour under) {
        return qGray(toQColor(under).rgb()) >= 128 ? QColor(Qt::black) : QColor(Qt::white);
    };
    const auto edgeOf = [](const QColor& ink) {
        return ink == Qt::black ? QColor(Qt::white) : QColor(Qt::black);
    };
    const auto tileOf = [this](int col, int row) {
        return (col + row) % 2 == 0 ? colours_.tile1 : colours_.tile2;
    };
    const int stroke = cellSize_ >= 30 ? 2 : 1;

    // Where it went: the four corners of the cell.
    if (onGrid(move.toCol, move.toRow)) {
        const QRect cell = cellRect(move.toCol - 1, move.toRow - 1);
        if (cell.intersects(dirty)) {
            const int inset = (stroke + 2) / 2;
            const QRectF box = QRectF(cell).adjusted(inset, inset, -inset, -inset);
            const qreal arm = std::max(2.0, box.width() / 3);
            QPainterPath corners;
            for (const QPointF& corner :
                 {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}) {
                const qreal dx = corner.x() == box.left() ? arm : -arm;
                const qreal dy = corner.y() == box.top() ? arm : -arm;
                corners.moveTo(corner + QPointF(dx, 0));
                corners.lineTo(corner);
                corners.lineTo(corner + QPointF(0, dy));
            }
            // The corners lie on the tile, outside the piece.
            const QColor ink = inkOn(tileOf(move.toCol, move.toRow));
            painter.save();
            painter.setClipRect(cell, Qt::IntersectClip);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(edgeOf(ink), stroke + 2, Qt::SolidLine, Qt::SquareCap));
            painter.drawPath(corners);
            painter.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::SquareCap));
            painter.drawPath(corners);
            painter.restore();
        }
    }
    // Where it came from: a dot in the middle, on the piece that stayed or on the empty cell.
    if (onGrid(move.fromCol, move.fromRow)) {
        const QRect cell = cellRect(move.fromCol - 1, move.fromRow - 1);
        if (cell.intersects(dirty)) {
            const qreal radius = std::max(2.0, cellSize_ / 8.0);
            const QPointF centre = QRectF(cell).center();
            const int piece = state_->Board(move.fromCol, move.fromRow);
            const QColor ink = inkOn(piece == 1   ? colours_.piece1
                                     : piece == 2 ? colours_.piece2
                                                  : tileOf(move.fromCol, move.fromRow));
            painter.save();
            painter.setClipRect(cell, Qt::IntersectClip);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(edgeOf(ink));
            painter.drawEllipse(centre, radius + 1, radius + 1);
            painter.setBrush(ink);
            painter.drawEllipse(centre, radius, radius);
            painter.restore();
        }
    }
}

void BoardGrid::setSuggestion(const Move& move)
{
    if (move == suggestion_)
        return;
    const QRegion before = moveArea(suggestion_);
    suggestion_ = move;
    repaint(before + moveArea(suggestion_));
}

void BoardGrid::drawSuggestion(QPainter& painter, const QRect& dirty)
{
    if (suggestion_ == Move{})
        return;
    const auto cellOf = [this](int col, int row) {
        return col >= 1 && col <= cols_ && row >= 1 && row <= rows_
                   ? cellRect(col - 1, row - 1)
                   : QRect();
    };
    // Black with a white edge, wide enough to see on every colour; strokes grow with the cell.
    const int stroke = std::max(2, cellSize_ / 12);
    const auto draw = [&](const QRect& cell, auto shape) {
        if (cell.isEmpty() || !cell.intersects(dirty))
            return;
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, stroke + 2));
        shape(QRectF(cell));
        painter.setPen(QPen(Qt::black, stroke, Qt::DashLine));
        shape(QRectF(cell));
        painter.restore();
    };
    const qreal inset = stroke / 2.0 + 1;
    draw(cellOf(suggestion_.fromCol, suggestion_.fromRow), [&](const QRectF& cell) {
        painter.drawRect(cell.adjusted(inset, inset, -inset, -inset));
    });
    draw(cellOf(suggestion_.toCol, suggestion_.toRow), [&](const QRectF& cell) {
        const qreal margin = cell.width() / 5;
        painter.drawEllipse(cell.adjusted(margin, margin, -margin, -margin));
    });
}

void BoardGrid::repaintCell(QPoint cell)
{
    if (cell.x() >= 0 && cell.x() < cols_ && cell.y() >= 0 && cell.y() < rows_)
        repaint(cellRect(cell.x(), cell.y()));
}

void BoardGrid::setFocusCell(QPoint cell)
{
    cell = QPoint(std::clamp(cell.x(), 0, std::max(0, cols_ - 1)),
                  std::clamp(cell.y(), 0, std::max(0, rows_ - 1)));
    if (cell == focusCell_)
        return;
    const QPoint before = focusCell_;
    focusCell_ = cell;
    repaintCell(before);
    repaintCell(focusCell_);
    emit focusCellChanged(focusCell_);
}

void BoardGrid::setHeldPiece(QPoint origin, bool focusCellTakesIt)
{
    if (origin == heldOrigin_ && focusCellTakesIt == focusCellTakesIt_)
        return;
    const QPoint before = heldOrigin_;
    heldOrigin_ = origin;
    focusCellTakesIt_ = focusCellTakesIt;
    repaintCell(before);
    repaintCell(heldOrigin_);
    repaintCell(focusCell_);
}

void BoardGrid::setFocusRefused(bool refused)
{
    if (refused == focusRefused_)
        return;
    focusRefused_ = refused;
    repaintCell(focusCell_);
}

void BoardGrid::setKeyboardInUse(bool inUse)
{
    if (inUse == keyboardInUse_)
        return;
    keyboardInUse_ = inUse;
    repaintCell(focusCell_);
    emit focusCellChanged(focusCell_);
}

bool BoardGrid::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        emit mouseLost();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void BoardGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The first key shows where the focus is; the next one acts on it.
        if (keyboardInUse_)
            emit focusCellActivated(focusCell_);
        else
            setKeyboardInUse(true);
        return;
    case Qt::Key_Escape:
        emit escapePressed();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (!keyboardInUse_) {
        setKeyboardInUse(true);
        return;
    }
    setFocusCell(focusCell_ + step);
}

void BoardGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        keyboardInUse_ = true;
    repaintCell(focusCell_);
    emit focusCellChanged(focusCell_);
}

void BoardGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A pop-up menu takes the mouse as well as the keyboard.
    if (event->reason() == Qt::PopupFocusReason)
        emit mouseLost();
    repaintCell(focusCell_);
    emit focusCellChanged(focusCell_);
}

void BoardGrid::DrawGridDrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    // Every cell is one of six pictures, painted by DrawPiece on the tile's colour.
    const int piece = state_->Board(col + 1, row + 1);
    painter.drawImage(rect.topLeft(), cellPictures_[(col + row) % 2][piece <= 2 ? piece : 0]);
}

void BoardGrid::DrawPiece(QPainter& painter, const QRect& cell, int piece)
{
    if (piece == 0)
        return;
    // A disc with a 2-pixel margin of tile colour; its outline has the fill's colour.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(piece == 1 ? colours_.piece1 : colours_.piece2));
    painter.drawEllipse(cell.adjusted(2, 2, -2, -2));
}

void BoardGrid::renderCellPictures()
{
    const qreal ratio = devicePixelRatioF();
    if (pictureSize_ == cellSize_ && pictureColours_ == colours() && pictureRatio_ == ratio)
        return;
    pictureSize_ = cellSize_;
    pictureColours_ = colours();
    pictureRatio_ = ratio;
    const QRect cell(0, 0, cellSize_, cellSize_);
    for (int parity = 0; parity < 2; ++parity) {
        // Even cells (column + row, the top-left among them) have the first tile colour.
        const QColor tile = toQColor(parity == 0 ? colours_.tile1 : colours_.tile2);
        for (int piece = 0; piece <= 2; ++piece) {
            QImage picture(cell.size() * ratio, QImage::Format_RGB32);
            picture.setDevicePixelRatio(ratio);
            picture.fill(tile);
            QPainter painter(&picture);
            DrawPiece(painter, cell, piece);
            painter.end();
            cellPictures_[parity][piece] = picture;
        }
    }
}

void BoardGrid::mousePressEvent(QMouseEvent* event)
{
    setKeyboardInUse(false);
    emit mousePressed(toClient(event->position().toPoint()), event->button());
}

void BoardGrid::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(toClient(event->position().toPoint()), event->buttons(), event->modifiers());
}

void BoardGrid::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(toClient(event->position().toPoint()), event->button());
}

}  // namespace blotix
