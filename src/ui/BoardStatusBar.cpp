#include "BoardStatusBar.h"

#include <QPaintEvent>
#include <QPainter>

#include "BoardStatusBarAccessible.h"
#include "QtColour.h"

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

BoardStatusBar::BoardStatusBar(const GameState& state, QWidget* parent)
    : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("StatusBar"));
    setAccessibleName(tr("Status bar"));
    installStatusBarAccessible();
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedHeight(std::max(DesignHeight, fontMetrics().height() + 4));
    setAttribute(Qt::WA_OpaquePaintEvent);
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
            painter.drawText(inner, Qt::AlignCenter, panelText(i));
        } else {
            painter.save();
            painter.setClipRect(inner);
            StatusBarDrawPanel(painter, i, inner, markedPlayer_ == (i == 0 ? 1 : 2));
            painter.restore();
        }
    }
}

void BoardStatusBar::StatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect,
                                        bool marked)
{
    painter.fillRect(rect, toQColor(panel == 0 ? state_.PlayerColor1 : state_.PlayerColor2));
    if (!marked)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(state_.TileColor2));
    // The 1-pixel outline is centred on a line half a pixel inside the box, so that it covers
    // the box's edge pixels and none beyond them.
    painter.drawEllipse(QRectF(markerBox(rect)).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace blotix
