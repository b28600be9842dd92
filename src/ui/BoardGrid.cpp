/*
 * Draws the game board as a widget and turns keys and mouse input into signals. Cells lie at a
 * pitch of cellSize_ + LineWidth, starting Border + margin_ from the top-left corner. Each cell is
 * a picture from pictures_, which is rebuilt on every paint from the look, the colours, the cell
 * size and the pixel ratio. After the game state changes, repaintBoard reads the cells the board
 * reports as written and compares them with the shown_ cache. It then repaints only what changed,
 * and may start a move animation that animationTimer_ steps until its duration ends. Setters set
 * wholeGridStale_ when every cell must be redrawn, and paintEvent clears it once a paint covers
 * the whole inside. Overlays for the picked piece, the last move, the suggestion, the focus frame
 * and the hint are drawn over the cells.
 */
#include "ui/BoardGrid.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "engine/CellName.h"
#include "widgets/QtColour.h"

namespace blotix {

namespace {

// A move in motion is drawn about sixty times a second, and lasts this long.
constexpr int AnimationFrameMs = 16;
constexpr int FastMoveMs = 120;
constexpr int NormalMoveMs = 250;

}  // namespace

// WA_OpaquePaintEvent stops Qt from clearing the background before paintEvent. The timer drives
// animationStep, and updateMargin sizes the margin for the starting appearance.
BoardGrid::BoardGrid(GameState& state, QWidget* parent) : QWidget(parent), state_(&state)
{
    setObjectName(QStringLiteral("DrawGrid"));
    setAccessibleName(tr("Game board"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    animationTimer_.setInterval(AnimationFrameMs);
    animationTimer_.setTimerType(Qt::PreciseTimer);
    connect(&animationTimer_, &QTimer::timeout, this, &BoardGrid::animationStep);
    updateMargin();
}

void BoardGrid::setCellCounts(int cols, int rows)
{
    if (cols == cols_ && rows == rows_)
        return;
    // The cells and area of a move in motion may no longer lie on a resized board, so the motion
    // ends first. The focus cell is kept on the board; with 8 columns, a focus at (9, 4) becomes
    // (7, 4), and max(0, …) keeps the range valid when there are no cells.
    finishAnimation();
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
    // A new cell size moves every cell, so a motion drawn at the old places is ended before the
    // size changes.
    finishAnimation();
    cellSize_ = size;
    wholeGridStale_ = true;
    update();
}

void BoardGrid::setAppearance(const Appearance& appearance)
{
    if (appearance == appearance_)
        return;
    // Only the coordinates setting changes the margin, so it is compared before appearance_ is
    // overwritten.
    const bool marginChanged = appearance.coordinates != appearance_.coordinates;
    appearance_ = appearance;
    // Switching animation off while a move is in motion shows the move's end at once.
    if (appearance_.animation == AnimationSpeed::Off)
        finishAnimation();
    if (marginChanged)
        updateMargin();
    wholeGridStale_ = true;
    update();
}

void BoardGrid::updateMargin()
{
    // Room for the widest row number and a column's letters, in the labels' font.
    margin_ = 0;
    if (!appearance_.coordinates)
        return;
    const QFontMetrics metrics(labelFont(font()));
    // The margin is the larger of the text height and the width of "60", plus 4. For example, a
    // height of 13 and a width of 14 give a margin of 18.
    margin_ = std::max(metrics.height(), metrics.horizontalAdvance(QStringLiteral("60"))) + 4;
}

void BoardGrid::fitToCells()
{
    const int pitch = cellSize_ + LineWidth;
    // With 7 columns and a pitch of 40, the width is 280 + frameExtent().
    resize(cols_ * pitch + frameExtent(), rows_ * pitch + frameExtent());
}

QRect BoardGrid::cellsArea() const
{
    // The margin takes room only at the top and left, where the letters and numbers go.
    return rect().adjusted(Border + margin_, Border + margin_, -Border, -Border);
}

QRect BoardGrid::cellRect(int col, int row) const
{
    const int pitch = cellSize_ + LineWidth;
    return QRect(Border + margin_ + col * pitch, Border + margin_ + row * pitch, cellSize_,
                 cellSize_);
}

bool BoardGrid::cellAt(QPoint clientPoint, int& col, int& row) const
{
    const int pitch = cellSize_ + LineWidth;
    if (pitch <= 0 || clientPoint.x() < 0 || clientPoint.y() < 0)
        return false;
    // The point is divided by the pitch, so with a pitch of 33 the point (70, 10) gives column 2,
    // row 0. col and row are written even when the result is false.
    col = clientPoint.x() / pitch;
    row = clientPoint.y() / pitch;
    return col < cols_ && row < rows_;
}

void BoardGrid::setColours(const BoardColours& colours)
{
    if (colours == colours_)
        return;
    colours_ = colours;
    // No paint is scheduled here; the new colours show with the next paint, which rebuilds the
    // pictures.
    wholeGridStale_ = true;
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
    // A move still in motion ends at once when the board changes again.
    QRegion dirty;
    // The area of a motion that is cut short is repainted so that its cells show the board as it
    // now stands.
    if (animation_) {
        dirty = animation_->area;
        animation_.reset();
        animationTimer_.stop();
    }
    // While no one has moved, the mark is compared against Move{}, so an earlier mark is cleared.
    const Move lastMove = state_->LastMover != 0 ? state_->LastMove : Move{};
    const bool markMoved = lastMove != markedMove_;
    const bool newMove = markMoved && lastMove != Move{};
    if (markMoved) {
        // The cells of the old mark and of the new mark are both repainted.
        dirty += moveArea(markedMove_) + moveArea(lastMove);
        markedMove_ = lastMove;
    }
    // The full path runs when the grid is stale or when shown_ does not hold cols × rows cells,
    // for example on the first call or after a resize.
    if (wholeGridStale_ || shown_.size() != std::size_t(cols_) * std::size_t(rows_)) {
        // Every cell is read below, so the pending written cells are taken and dropped.
        state_->Board.takeWrittenCells([](int, int) {});
        shown_.resize(std::size_t(cols_) * std::size_t(rows_));
        // shown_ is stored column by column. With 7 rows, cell (2, 3) sits at index 1·7 + 2 = 9.
        for (int c = 1; c <= cols_; ++c)
            for (int r = 1; r <= rows_; ++r)
                shown_[std::size_t((c - 1) * rows_ + r - 1)] = state_->Board(c, r);
        // This repaints the whole widget at once, not at the next event loop turn.
        repaint();
        return;
    }
    // Only a newly made move is animated; repainting the same move again is not.
    const bool animate = newMove && appearance_.animation != AnimationSpeed::Off;
    const auto mover = state_->LastMover;
    QRect changed;
    std::vector<QPoint> turned;
    state_->Board.takeWrittenCells([&](int c, int r) {
        // Written cells beyond the grid are ignored.
        if (c > cols_ || r > rows_)
            return;
        // changed grows into the bounding rectangle of all written cells.
        changed |= cellRect(c - 1, r - 1);
        std::uint8_t& shown = shown_[std::size_t((c - 1) * rows_ + r - 1)];
        const std::uint8_t now = state_->Board(c, r);
        // A cell counts as turned when it showed the opponent's piece and now holds the mover's.
        if (animate && shown == opponentOf(mover) && now == mover)
            turned.emplace_back(c, r);
        shown = now;
    });
    if (animate)
        startAnimation(changed, turned);
    // startAnimation may decline; its area is added only if a motion was started.
    if (animation_)
        dirty += animation_->area;
    dirty += changed;
    // Only the changed rectangle and the areas of the old and new marks are painted, and they are
    // painted at once.
    if (!dirty.isEmpty())
        repaint(dirty);
}

void BoardGrid::startAnimation(const QRect& written, const std::vector<QPoint>& turned)
{
    const Move& move = state_->LastMove;
    // Both ends of the move must lie on the board, or nothing is animated.
    if (move.toCol < 1 || move.toCol > cols_ || move.toRow < 1 || move.toRow > rows_ ||
        move.fromCol < 1 || move.fromCol > cols_ || move.fromRow < 1 || move.fromRow > rows_)
        return;
    // Only one move shows in motion: cells written beyond its reach mean that more happened
    // since the last painting (moves made in one go, a board filled), shown at once.
    const QRect from = cellRect(move.fromCol - 1, move.fromRow - 1);
    // around is the 3×3 block of cells centred on the target, clipped to the board. For a target
    // at (1, 1) it shrinks to the 2×2 block at the corner.
    const QRect around = cellRect(std::max(0, move.toCol - 2), std::max(0, move.toRow - 2)) |
                         cellRect(std::min(cols_ - 1, move.toCol), std::min(rows_ - 1, move.toRow));
    // A written cell beyond the source cell and the block around the target means more than this
    // move changed, so the cells are shown as they now are.
    if (!(around | from).contains(written))
        return;
    MoveAnimation& a = animation_.emplace();
    a.move = move;
    a.mover = state_->LastMover;
    a.jump = isJump(move.fromCol, move.fromRow, move.toCol, move.toRow);
    a.turned = turned;
    // Any speed other than Fast uses the normal duration.
    a.duration = appearance_.animation == AnimationSpeed::Fast ? FastMoveMs : NormalMoveMs;
    // The cells written span the whole path: a jump writes its source and its target.
    a.area = QRegion(written);
    // The clock measures progress, and the timer only asks for repaints.
    a.clock.start();
    animationTimer_.start();
}

void BoardGrid::animationStep()
{
    if (!animation_)
        return;
    // Once the duration has passed, the next tick ends the motion and paints the final board.
    if (animation_->clock.elapsed() >= animation_->duration) {
        finishAnimation();
        return;
    }
    update(animation_->area);
}

void BoardGrid::finishAnimation()
{
    if (!animation_)
        return;
    const QRegion area = animation_->area;
    animation_.reset();
    animationTimer_.stop();
    // A last update paints the area from the board alone, without the motion.
    update(area);
}

void BoardGrid::drawAnimation(QPainter& painter)
{
    const MoveAnimation& a = *animation_;
    // t is the fraction of the duration elapsed, from 0 to 1; the max(1, …) guards against a zero
    // duration. After 125 ms of 250, t is 0.5.
    const qreal t = std::min(1.0, a.clock.elapsed() / qreal(std::max(1, a.duration)));
    const auto parity = [](int col, int row) { return (col + row) % 2; };
    const auto centreOf = [this](int col, int row) {
        return QRectF(cellRect(col - 1, row - 1)).center();
    };
    const auto drawStone = [&](const QPointF& centre, qreal width, qreal height, int player) {
        painter.drawImage(QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height),
                          pictures_.stone(player));
    };
    painter.save();
    // The motion draws only inside the area of the written cells.
    painter.setClipRegion(a.area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The taken pieces turn over once the mover's stone has nearly arrived: the loser's colour
    // narrows to an edge, and the mover's widens from it.
    const qreal turn = std::clamp((t - 0.35) / 0.65, 0.0, 1.0);
    for (const QPoint cell : a.turned) {
        const QRect rect = cellRect(cell.x() - 1, cell.y() - 1);
        painter.drawImage(rect.topLeft(), pictures_.cell(parity(cell.x(), cell.y()), 0));
        const qreal width = cellSize_ * std::abs(std::cos(turn * M_PI));
        drawStone(QRectF(rect).center(), width, cellSize_,
                  turn < 0.5 ? opponentOf(std::uint8_t(a.mover)) : a.mover);
    }
    // The mover's stone: grows out of the cell it clones into, or travels from the cell it
    // jumps from, slowing as it arrives.
    const qreal travel = std::min(1.0, t / 0.6);
    // The ease slows the stone as it arrives: at t = 0.3, travel is 0.5 and eased is 0.75. The
    // stone reaches its cell at t = 0.6.
    const qreal eased = 1 - (1 - travel) * (1 - travel);
    const Move& m = a.move;
    // The target cell is first drawn as an empty tile, so that the stone already on the board does
    // not show under the one in motion.
    painter.drawImage(cellRect(m.toCol - 1, m.toRow - 1).topLeft(),
                      pictures_.cell(parity(m.toCol, m.toRow), 0));
    if (a.jump) {
        const QPointF from = centreOf(m.fromCol, m.fromRow);
        const QPointF to = centreOf(m.toCol, m.toRow);
        drawStone(from + (to - from) * eased, cellSize_, cellSize_, a.mover);
    } else {
        // A clone grows from a quarter of the cell to the whole cell. At eased 0.75 with a
        // 40-pixel cell, its size is 40 × 0.8125 = 32.5.
        const qreal size = cellSize_ * (0.25 + 0.75 * eased);
        drawStone(centreOf(m.toCol, m.toRow), size, size, a.mover);
    }
    painter.restore();
}

void BoardGrid::preparePictures()
{
    pictures_.prepare(appearance_.look, colours_, cellSize_, devicePixelRatioF());
}

QFont BoardGrid::labelFont(const QFont& font)
{
    QFont small = font;
    small.setPixelSize(10);
    return small;
}

void BoardGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(Border, Border, -Border, -Border);
    const QRect cells = cellsArea();
    const int pitch = cellSize_ + LineWidth;
    if (pitch > 0) {
        // The pictures are rebuilt for each paint from the current look, colours, cell size and
        // pixel ratio.
        preparePictures();
        // The margin and its letters are drawn only when the paint reaches beyond the cells.
        if (!cells.contains(event->rect()))
            drawCoordinates(painter, event->rect() & inside);
        paintCells(painter, event->region() & cells);
    }
    // The border last: the last cells' lines lie under its inner edge.
    if (!inside.contains(event->rect()))
        qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true);
    const QRect dirty = event->rect() & cells;
    // The overlays are drawn only when the dirty rectangle meets the cells, and they are drawn in
    // this order, each over the one before.
    if (pitch <= 0 || dirty.isEmpty())
        return;
    if (animation_)
        drawAnimation(painter);
    drawPickedPiece(painter, dirty);
    drawLastMove(painter, dirty);
    drawSuggestion(painter, dirty);
    drawKeyboardMarks(painter, dirty);
    // hintPainted_ is remembered so that repaintBoard knows to redraw every cell once the hint is
    // gone.
    hintPainted_ = hintShown();
    if (hintPainted_)
        drawHint(painter);
    // The grid stops being stale only after a paint that covers the whole inside; a partial paint
    // leaves it stale.
    if (QRegion(inside).subtracted(event->region()).isEmpty())
        wholeGridStale_ = false;
}

void BoardGrid::paintCells(QPainter& painter, const QRegion& region)
{
    // Each part of the region by itself: the cells of a move and of the marks of the move
    // before may lie far apart.
    const int pitch = cellSize_ + LineWidth;
    const QPoint origin = cellsArea().topLeft();
    for (const QRect& area : region) {
        // For each rectangle of the region, the cells it touches are found by division. With the
        // origin at 30 and a pitch of 33, a left edge at 100 gives column (100 − 30) / 33 = 2.
        const int firstCol = std::max(0, (area.left() - origin.x()) / pitch);
        const int firstRow = std::max(0, (area.top() - origin.y()) / pitch);
        const int lastCol = std::min(cols_ - 1, (area.right() - origin.x()) / pitch);
        const int lastRow = std::min(rows_ - 1, (area.bottom() - origin.y()) / pitch);
        for (int c = firstCol; c <= lastCol; ++c)
            for (int r = firstRow; r <= lastRow; ++r)
                DrawGridDrawCell(painter, c, r, cellRect(c, r));
    }
}

void BoardGrid::drawCoordinates(QPainter& painter, const QRect& dirty)
{
    // The part of the dirty rectangle outside the cells is filled with the margin colour before
    // the labels are drawn.
    const QRegion margin = QRegion(dirty).subtracted(cellsArea());
    for (const QRect& part : margin)
        painter.fillRect(part, pictures_.marginColour(palette().color(QPalette::Window)));
    if (margin_ == 0 || cellSize_ <= 0)
        return;
    painter.save();
    painter.setFont(labelFont(font()));
    painter.setPen(pictures_.labelColour(palette().color(QPalette::WindowText)));
    // Where the cells are too narrow for every column's letters, every second or third one.
    const int pitch = cellSize_ + LineWidth;
    const int widest = painter.fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 2;
    // Only boards wider than 26 columns thin out their letters. With "WW" at 22 pixels wide and a
    // pitch of 10, the step is (22 + 9) / 10 = 3.
    const int step = cols_ > 26 && widest > pitch ? (widest + pitch - 1) / pitch : 1;
    // Row numbers skip every second row when the text is taller than the pitch plus 2.
    const int rowStep = painter.fontMetrics().height() > pitch + 2 ? 2 : 1;
    for (int c = 0; c < cols_; c += step) {
        const QRect cell = cellRect(c, 0);
        // A label box reaches one pitch to each side of its column, so wide names stay centred and
        // whole.
        const QRect label(cell.left() - pitch, Border, cellSize_ + 2 * pitch, margin_);
        if (label.intersects(dirty))
            painter.drawText(label, Qt::AlignCenter, QString::fromStdString(columnName(c + 1)));
    }
    for (int r = 0; r < rows_; r += rowStep) {
        const QRect cell = cellRect(0, r);
        // The numbers are right-aligned, 2 pixels short of the cells.
        const QRect label(Border, cell.top() - pitch, margin_ - 2, cellSize_ + 2 * pitch);
        if (label.intersects(dirty))
            painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(r + 1));
    }
    painter.restore();
}

void BoardGrid::drawKeyboardMarks(QPainter& painter, const QRect& dirty)
{
    // Black outside white: one of the two stands out on every tile and piece colour.
    const auto frame = [&](QRect cell, int width, Qt::PenStyle style) {
        // Frames outside the dirty rectangle are skipped. Each frame is width black lines,
        // stepping inwards from the cell's edge, with one white line just inside them.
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
    if (focusFrameShown()) {
        // holding means a piece is picked on some cell other than the focus cell.
        const bool holding = picked_.x() >= 0 && picked_ != focusCell_;
        // The frame is dashed when the focus cell cannot take the held piece, or when it has been
        // marked refused.
        const bool refused = (holding && !focusCellTakesIt_) || focusRefused_;
        frame(cellRect(focusCell_.x(), focusCell_.y()), 2, refused ? Qt::DashLine : Qt::SolidLine);
    }
}

void BoardGrid::drawHint(QPainter& painter)
{
    // On a plate of the window's colour in the middle of the board, in a font that grows with
    // it, wrapped where the board is narrow.
    const QRect inside = rect().adjusted(Border, Border, -Border, -Border);
    QFont font = this->font();
    // The font is 1/28 of the inside width, kept between 11 and 22 pixels. An inside of 420 pixels
    // gives 15 pixels, a margin of 9 and room for text 360 pixels wide.
    font.setPixelSize(std::clamp(inside.width() / 28, 11, 22));
    font.setBold(true);
    painter.save();
    painter.setFont(font);
    const int margin = font.pixelSize() / 2 + 2;
    const int room = inside.width() * 9 / 10 - 2 * margin;
    QRect text = painter.boundingRect(QRect(0, 0, room, inside.height()),
                                      Qt::AlignCenter | Qt::TextWordWrap, hint_);
    text.moveCenter(inside.center());
    // The plate is cut to the inside, so a long hint never covers the border.
    const QRect plate = text.adjusted(-margin, -margin, margin, margin) & inside;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(palette().color(QPalette::Window));
    // The half-pixel inset puts the 1-pixel antialiased outline on whole pixels.
    painter.drawRoundedRect(QRectF(plate).adjusted(0.5, 0.5, -0.5, -0.5), margin / 2.0,
                            margin / 2.0);
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, hint_);
    painter.restore();
}

QRegion BoardGrid::moveArea(const Move& move) const
{
    QRegion area;
    // Ends of the move that lie off the board add nothing to the area.
    for (const QPoint cell : {QPoint(move.fromCol, move.fromRow), QPoint(move.toCol, move.toRow)})
        if (cell.x() >= 1 && cell.x() <= cols_ && cell.y() >= 1 && cell.y() <= rows_)
            area += cellRect(cell.x() - 1, cell.y() - 1);
    return area;
}

const QImage& BoardGrid::markOn(BoardPictures::Mark mark, QPoint cell) const
{
    // The corners of the last move and the targets lie on the tile, the dot where a move came
    // from on whatever stands there.
    const int piece = mark == BoardPictures::LastFrom ? state_->Board(cell.x() + 1, cell.y() + 1) : 0;
    return pictures_.mark(mark, pictures_.colourUnder((cell.x() + cell.y()) % 2, piece));
}

void BoardGrid::drawLastMove(QPainter& painter, const QRect& dirty)
{
    // Before the first move there is no last move to mark.
    if (state_->LastMover == 0)
        return;
    const Move& move = state_->LastMove;
    const auto draw = [&](BoardPictures::Mark mark, int col, int row) {
        if (col < 1 || col > cols_ || row < 1 || row > rows_)
            return;
        const QRect cell = cellRect(col - 1, row - 1);
        if (cell.intersects(dirty))
            painter.drawImage(cell.topLeft(), markOn(mark, QPoint(col - 1, row - 1)));
    };
    draw(BoardPictures::LastTo, move.toCol, move.toRow);
    draw(BoardPictures::LastFrom, move.fromCol, move.fromRow);
}

std::vector<QPoint> BoardGrid::pickedTargets(bool jumps) const
{
    std::vector<QPoint> targets;
    if (picked_.x() < 0)
        return targets;
    // The targets are the cells of the 5×5 square around the picked cell: the inner ring holds the
    // clone targets and the outer ring the jump targets. Only empty cells on the board count, so
    // there are at most 8 and 16.
    for (int dc = -2; dc <= 2; ++dc) {
        for (int dr = -2; dr <= 2; ++dr) {
            const QPoint cell = picked_ + QPoint(dc, dr);
            const bool jump = std::abs(dc) == 2 || std::abs(dr) == 2;
            if (jump == jumps && (dc != 0 || dr != 0) && cell.x() >= 0 && cell.x() < cols_ &&
                cell.y() >= 0 && cell.y() < rows_ && state_->Board(cell.x() + 1, cell.y() + 1) == 0)
                targets.push_back(cell);
        }
    }
    return targets;
}

QRegion BoardGrid::pickedArea(QPoint cell) const
{
    if (cell.x() < 0)
        return {};
    // The area is the bounding rectangle of that 5×5 square, clipped to the board, so that every
    // target mark is repainted.
    return QRegion(cellRect(std::max(0, cell.x() - 2), std::max(0, cell.y() - 2)) |
                   cellRect(std::min(cols_ - 1, cell.x() + 2), std::min(rows_ - 1, cell.y() + 2)));
}

void BoardGrid::drawPickedPiece(QPainter& painter, const QRect& dirty)
{
    // An x below 0 means no piece is picked.
    if (picked_.x() < 0 || picked_.x() >= cols_ || picked_.y() >= rows_)
        return;
    const auto draw = [&](BoardPictures::Mark mark, QPoint cell) {
        const QRect rect = cellRect(cell.x(), cell.y());
        if (rect.intersects(dirty))
            painter.drawImage(rect.topLeft(), markOn(mark, cell));
    };
    // Target marks show only when the appearance asks for them.
    if (appearance_.targets) {
        for (const QPoint cell : pickedTargets(false))
            draw(BoardPictures::CloneTarget, cell);
        for (const QPoint cell : pickedTargets(true))
            draw(BoardPictures::JumpTarget, cell);
    }
    draw(BoardPictures::Picked, picked_);
}

void BoardGrid::setSuggestion(const Move& move)
{
    if (move == suggestion_)
        return;
    const QRegion before = moveArea(suggestion_);
    suggestion_ = move;
    // The old and the new suggestion cells are repainted at once.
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
        // A white pen 2 pixels wider lies under the black dashes, so the white shows as an edge
        // and in the gaps.
        painter.setPen(QPen(Qt::white, stroke + 2));
        shape(QRectF(cell));
        painter.setPen(QPen(Qt::black, stroke, Qt::DashLine));
        shape(QRectF(cell));
        painter.restore();
    };
    // The square around the source is inset by half a stroke plus 1, so that the clip does not cut
    // its outline.
    const qreal inset = stroke / 2.0 + 1;
    draw(cellOf(suggestion_.fromCol, suggestion_.fromRow), [&](const QRectF& cell) {
        painter.drawRect(cell.adjusted(inset, inset, -inset, -inset));
    });
    draw(cellOf(suggestion_.toCol, suggestion_.toRow), [&](const QRectF& cell) {
        // The circle on the target keeps a fifth of the cell free on every side.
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
    // A move off the board is held at its edge; with 7 columns, x = −1 becomes 0 and x = 7 becomes
    // 6.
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

void BoardGrid::setPickedPiece(QPoint cell)
{
    if (cell == picked_)
        return;
    const QRegion before = pickedArea(picked_);
    picked_ = cell;
    repaint(before + pickedArea(picked_));
}

void BoardGrid::setFocusCellTakesPiece(bool takes)
{
    if (takes == focusCellTakesIt_)
        return;
    focusCellTakesIt_ = takes;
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
    // The cell has not moved, but whether its frame shows has changed, so listeners are told
    // again.
    emit focusCellChanged(focusCell_);
}

bool BoardGrid::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // Losing the window, being blocked by a modal dialog or being hidden emits mouseLost, and
        // the event is then handled by QWidget as usual.
        emit mouseLost();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void BoardGrid::keyPressEvent(QKeyEvent* event)
{
    // A key pressed with any modifier other than the keypad's goes to QWidget unhandled.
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
    // While the keyboard is not in use, the first arrow only shows the focus frame and does not
    // move it.
    if (!keyboardInUse_) {
        setKeyboardInUse(true);
        return;
    }
    setFocusCell(focusCell_ + step);
}

void BoardGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Focus reached with Tab or Shift+Tab turns keyboard use on directly, without the setter; the
    // frame is repainted and the signal emitted just below.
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
    // Every cell is one of six pictures: a tile of either parity, empty or with either stone.
    const int piece = state_->Board(col + 1, row + 1);
    // Piece values above 2 are drawn as an empty tile.
    painter.drawImage(rect.topLeft(), pictures_.cell((col + row) % 2, piece <= 2 ? piece : 0));
}

void BoardGrid::mousePressEvent(QMouseEvent* event)
{
    // A mouse press ends keyboard use and hides the focus frame before the press is passed on in
    // client coordinates.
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
