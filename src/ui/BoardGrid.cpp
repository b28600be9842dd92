#include "ui/BoardGrid.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "widgets/QtColour.h"

namespace blotix {

namespace {

const QColor GridLineColour(192, 192, 192);

}  // namespace

BoardGrid::BoardGrid(GameState& state, QWidget* parent) : QWidget(parent), state_(state)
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

void BoardGrid::repaintBoard()
{
    if (wholeGridStale_ || colours() != pictureColours_) {
        state_.Board.takeWrittenCells([](int, int) {});
        repaint();
        return;
    }
    QRect changed;
    state_.Board.takeWrittenCells([&](int c, int r) {
        if (c <= cols_ && r <= rows_)
            changed |= cellRect(c - 1, r - 1);
    });
    if (!changed.isEmpty())
        repaint(changed);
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
    painter.fillRect(dirty, GridLineColour);
    const int firstCol = std::max(0, (dirty.left() - Border) / pitch);
    const int firstRow = std::max(0, (dirty.top() - Border) / pitch);
    const int lastCol = std::min(cols_ - 1, (dirty.right() - Border) / pitch);
    const int lastRow = std::min(rows_ - 1, (dirty.bottom() - Border) / pitch);
    for (int c = firstCol; c <= lastCol; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            DrawGridDrawCell(painter, c, r, cellRect(c, r));
    drawKeyboardMarks(painter, dirty);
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
        const bool refused = heldOrigin_.x() >= 0 && !focusCellTakesIt_;
        frame(cellRect(focusCell_.x(), focusCell_.y()), 2, refused ? Qt::DashLine : Qt::SolidLine);
    }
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
    const int piece = state_.Board(col + 1, row + 1);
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
