#include "ui/BoardStatusBar.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "ui/BoardStatusBarAccessible.h"
#include "widgets/QtColour.h"

namespace blotix {

namespace {

// Right edges of the panels, accumulated from the left; the last runs to the bar's right edge.
constexpr std::array<int, BoardStatusBar::PanelCount - 1> PanelEnds = {30, 60, 90, 120};
constexpr int StatusPanel = BoardStatusBar::PanelCount - 1;

bool isCountPanel(int index)
{
    return index == 1 || index == 3;
}

// The turn marker's bounding box in a swatch: as high as the swatch and centred across it.
QRect markerBox(const QRect& swatch)
{
    const int top = swatch.top();
    const int bottom = swatch.bottom() + 1;  // exclusive, as the bounding box is
    const int h = (bottom - top) / 2;
    const int cx = swatch.right() + 1 - swatch.width() / 2;
    return QRect(cx - h, top, 2 * h, bottom - top);
}

}  // namespace

BoardStatusBar::BoardStatusBar(QWidget* parent) : QWidget(parent)
{
    installStatusBarAccessible();
    setObjectName(QStringLiteral("StatusBar"));
    setAccessibleName(tr("Status bar"));
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedHeight(std::max(DesignHeight, fontMetrics().height() + 4));
    setAttribute(Qt::WA_OpaquePaintEvent);
    prepareDigits();
}

void BoardStatusBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        prepareDigits();
    QWidget::changeEvent(event);
}

QString BoardStatusBar::panelText(int index) const
{
    if (index == StatusPanel)
        return statusText_;
    if (!isCountPanel(index) || counts_[index / 2] < 0)
        return {};
    return QString::number(counts_[index / 2]);
}

void BoardStatusBar::setStatusText(const QString& text)
{
    if (statusText_ == text)
        return;
    statusText_ = text;
    update(panelRect(StatusPanel));
    announceStatusPart(this, 3);
}

QString BoardStatusBar::spokenText(int part) const
{
    switch (part) {
    case 0:
    case 1:
        return counts_[part] < 0 ? tr("Player %1: no pieces counted").arg(part + 1)
                                 : tr("Player %1: %2 pieces").arg(part + 1).arg(counts_[part]);
    case 2:
        return markedPlayer_ == 0 ? tr("No player to move")
                                  : tr("Player %1 moves next").arg(markedPlayer_);
    default:
        return statusText_.isEmpty() ? tr("Connection: none")
                                     : tr("Connection: %1").arg(statusText_);
    }
}

QRect BoardStatusBar::spokenRect(int part) const
{
    switch (part) {
    case 0:
        return panelRect(1);
    case 1:
        return panelRect(3);
    case 2:
        return panelRect(markedPlayer_ == 2 ? 2 : 0);
    default:
        return panelRect(StatusPanel);
    }
}

QRect BoardStatusBar::panelRect(int index) const
{
    const int left = index == 0 ? 0 : PanelEnds[index - 1];
    const int right = index < StatusPanel ? PanelEnds[index] : width();
    // Each panel has a 1-pixel sunken bevel and stands 2 pixels below the bar's top edge.
    return QRect(QPoint(left + 1, 3), QPoint(right - 2, height() - 2));
}

void BoardStatusBar::setCounts(int count1, int count2, int markedPlayer)
{
    // After a move the marker changes sides and the counts change: only those panels are
    // painted again.
    QRect changed;
    if (markedPlayer != markedPlayer_)
        changed |= panelRect(0) | panelRect(2);
    const std::array<int, 2> counts = {count1, count2};
    for (int i = 0; i < 2; ++i)
        if (counts[i] != counts_[i])
            changed |= panelRect(2 * i + 1);
    const std::array<int, 2> before = counts_;
    const bool turnChanged = markedPlayer != markedPlayer_;
    counts_ = counts;
    markedPlayer_ = markedPlayer;
    for (int i = 0; i < 2; ++i)
        if (counts[i] != before[i])
            announceStatusPart(this, i);
    if (turnChanged)
        announceStatusPart(this, 2);
    if (!changed.isEmpty())
        repaint(changed);
}

void BoardStatusBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().button());
    const QColor shadow = palette().dark().color();
    const QColor light = palette().light().color();
    painter.setFont(font());
    for (int i = 0; i < PanelCount; ++i) {
        const QRect inner = panelRect(i);
        const QRect bevel = inner.adjusted(-1, -1, 1, 1);
        if (!dirty.intersects(bevel))
            continue;
        // A sunken bevel one pixel wide: shadow above and left, light below and right.
        painter.fillRect(QRect(bevel.left(), bevel.top(), bevel.width(), 1), shadow);
        painter.fillRect(QRect(bevel.left(), bevel.top(), 1, bevel.height()), shadow);
        painter.fillRect(QRect(bevel.left(), bevel.bottom(), bevel.width(), 1), light);
        painter.fillRect(QRect(bevel.right(), bevel.top() + 1, 1, bevel.height() - 1), light);
        painter.setPen(palette().buttonText().color());
        if (i == StatusPanel) {
            painter.drawText(inner.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             statusText_);
        } else if (isCountPanel(i)) {
            drawCount(painter, inner, counts_[i / 2]);
        } else {
            painter.drawImage(inner.topLeft(), swatch(i, markedPlayer_ == (i == 0 ? 1 : 2)));
        }
    }
}

void BoardStatusBar::prepareDigits()
{
    // A count changes after every move: its digits are drawn as glyphs found once, without
    // laying the text out again each time.
    digitFont_ = QRawFont::fromFont(font());
    digitGlyphs_ = digitFont_.glyphIndexesForString(QStringLiteral("0123456789"));
    digitAdvances_ = digitFont_.advancesForGlyphIndexes(digitGlyphs_);
}

void BoardStatusBar::drawCount(QPainter& painter, const QRect& rect, int count)
{
    if (count < 0 || digitGlyphs_.size() != 10)
        return;
    const QString digits = QString::number(count);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal width = 0;
    for (const QChar digit : digits) {
        const int d = digit.digitValue();
        glyphs << digitGlyphs_[d];
        positions << QPointF(width, 0);
        width += digitAdvances_[d].x();
    }
    QGlyphRun run;
    run.setRawFont(digitFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    const qreal ascent = digitFont_.ascent();
    const qreal height = ascent + digitFont_.descent();
    // Centred in the panel, on a whole pixel.
    const QPointF origin(rect.left() + std::round((rect.width() - width) / 2),
                         rect.top() + std::round((rect.height() - height) / 2 + ascent));
    painter.drawGlyphRun(origin, run);
}

void BoardStatusBar::setColours(const BoardColours& colours)
{
    if (colours == colours_)
        return;
    colours_ = colours;
    update();
}

const QImage& BoardStatusBar::swatch(int panel, bool marked)
{
    // The four looks of the two swatches, painted once for their colours, size and the
    // screen's pixel ratio.
    const std::array<Colour, 3> colours = {colours_.piece1, colours_.piece2, colours_.tile2};
    const QSize size = panelRect(0).size();
    const qreal ratio = devicePixelRatioF();
    if (colours != swatchColours_ || size != swatchSize_ || ratio != swatchRatio_) {
        swatchColours_ = colours;
        swatchSize_ = size;
        swatchRatio_ = ratio;
        for (int player = 0; player < 2; ++player) {
            for (int withMarker = 0; withMarker < 2; ++withMarker) {
                QImage picture(size * ratio, QImage::Format_RGB32);
                picture.setDevicePixelRatio(ratio);
                QPainter painter(&picture);
                StatusBarDrawPanel(painter, player * 2, QRect(QPoint(0, 0), size),
                                   withMarker != 0);
                painter.end();
                swatches_[player][withMarker] = picture;
            }
        }
    }
    return swatches_[panel / 2][marked ? 1 : 0];
}

void BoardStatusBar::StatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect,
                                        bool marked)
{
    painter.fillRect(rect, toQColor(panel == 0 ? colours_.piece1 : colours_.piece2));
    if (!marked)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(colours_.tile2));
    // The 1-pixel outline is centred on a line half a pixel inside the box, so that it covers
    // the box's edge pixels and none beyond them.
    painter.drawEllipse(QRectF(markerBox(rect)).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace blotix
