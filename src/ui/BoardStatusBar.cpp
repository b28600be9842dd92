#include "BoardStatusBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "ImmediatePaint.h"
#include "QtColour.h"

namespace blotix {

namespace {

// Right edges of the panels, accumulated from the left; the last runs to the bar's right edge.
constexpr std::array<int, BoardStatusBar::PanelCount - 1> PanelEnds = {30, 60, 90, 120};
constexpr int StatusPanel = BoardStatusBar::PanelCount - 1;

bool isCountPanel(int index) { return index == 1 || index == 3; }

}  // namespace

BoardStatusBar::BoardStatusBar(const GameState& state, QWidget* parent)
    : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("StatusBar"));
    setAccessibleName(tr("Status bar"));
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedHeight(std::max(DesignHeight, fontMetrics().height() + 4));
    setAttribute(Qt::WA_OpaquePaintEvent);
    renderDigits();
}

void BoardStatusBar::setPanelText(int index, const QString& text)
{
    if (texts_[index] == text)
        return;
    texts_[index] = text;
    if (index == StatusPanel)
        renderBackground();
    update(panelRect(index));
}

QRect BoardStatusBar::panelRect(int index) const
{
    const int left = index == 0 ? 0 : PanelEnds[index - 1];
    const int right = index < StatusPanel ? PanelEnds[index] : width();
    // Each panel has a 1-pixel sunken bevel and stands 2 pixels below the bar's top edge.
    return QRect(QPoint(left + 1, 3), QPoint(right - 2, height() - 2));
}

void BoardStatusBar::setMarkedPlayer(int player)
{
    if (markedPlayer_ == player)
        return;
    markedPlayer_ = player;
    update(panelRect(0).united(panelRect(2)));
}

void BoardStatusBar::resizeEvent(QResizeEvent*)
{
    renderBackground();
}

void BoardStatusBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        renderDigits();
        renderBackground();
    }
    QWidget::changeEvent(event);
}

void BoardStatusBar::renderBackground()
{
    if (width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    background_ = QImage(size() * ratio, QImage::Format_RGB32);
    background_.setDevicePixelRatio(ratio);
    QPainter painter(&background_);
    painter.fillRect(rect(), palette().button());
    for (int i = 0; i < PanelCount; ++i)
        qDrawShadePanel(&painter, panelRect(i).adjusted(-1, -1, 1, 1), palette(), true, 1);
    painter.setPen(palette().buttonText().color());
    painter.setFont(font());
    painter.drawText(panelRect(StatusPanel).adjusted(2, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, texts_[StatusPanel]);
}

void BoardStatusBar::renderDigits()
{
    const QFontMetrics metrics = fontMetrics();
    digitHeight_ = metrics.height();
    digitWidth_ = 0;
    for (char d = '0'; d <= '9'; ++d)
        digitWidth_ = std::max(digitWidth_, metrics.horizontalAdvance(QChar(d)));
    for (int d = 0; d < 10; ++d) {
        const qreal ratio = devicePixelRatioF();
        QImage digit(QSize(digitWidth_, digitHeight_) * ratio, QImage::Format_RGB32);
        digit.setDevicePixelRatio(ratio);
        digit.fill(palette().button().color());
        QPainter painter(&digit);
        painter.setFont(font());
        painter.setPen(palette().buttonText().color());
        painter.drawText(QRect(0, 0, digitWidth_, digitHeight_), Qt::AlignCenter,
                         QString(QChar('0' + d)));
        digits_[d] = digit;
    }
}

void BoardStatusBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const qreal ratio = background_.devicePixelRatio();
    painter.drawImage(dirty.topLeft(), background_,
                      QRect(dirty.topLeft() * ratio, dirty.size() * ratio));
    paintPanels(painter, dirty);
}

void BoardStatusBar::showCounts(const QString& count1, const QString& count2, int markedPlayer)
{
    // Only panels that change are painted: a move always moves the marker and changes the
    // mover's count, the other count only when pieces were converted. Bevels stay as they are.
    QRect changed;
    if (markedPlayer != markedPlayer_)
        changed |= panelRect(0) | panelRect(2);
    if (count1 != texts_[1])
        changed |= panelRect(1);
    if (count2 != texts_[3])
        changed |= panelRect(3);
    texts_[1] = count1;
    texts_[3] = count2;
    markedPlayer_ = markedPlayer;
    if (changed.isEmpty())
        return;
    if (!paintImmediately(*this, changed,
                          [&](QPainter& painter) { paintPanels(painter, changed); }))
        repaint(changed);
}

void BoardStatusBar::paintPanels(QPainter& painter, const QRect& dirty)
{
    const qreal ratio = background_.devicePixelRatio();
    for (int i = 0; i < StatusPanel; ++i) {
        const QRect inner = panelRect(i);
        if (!dirty.intersects(inner))
            continue;
        if (isCountPanel(i)) {
            painter.drawImage(inner.topLeft(), background_,
                              QRect(inner.topLeft() * ratio, inner.size() * ratio));
            drawCount(painter, inner, texts_[i]);
        } else {
            painter.drawImage(inner.topLeft(), swatch(i, markedPlayer_ == (i == 0 ? 1 : 2)));
        }
    }
}

void BoardStatusBar::drawCount(QPainter& painter, const QRect& rect, const QString& text)
{
    const int width = static_cast<int>(text.size()) * digitWidth_;
    int x = rect.left() + (rect.width() - width) / 2;
    const int y = rect.top() + (rect.height() - digitHeight_) / 2;
    for (const QChar c : text) {
        if (c.isDigit())
            painter.drawImage(QPoint(x, y), digits_[c.digitValue()]);
        x += digitWidth_;
    }
}

const QImage& BoardStatusBar::swatch(int panel, bool marked)
{
    const std::array<Colour, 3> colours = {state_.PlayerColor1, state_.PlayerColor2,
                                           state_.TileColor2};
    const QSize size = panelRect(0).size();
    if (colours != swatchColours_ || size != swatchSize_) {
        swatchColours_ = colours;
        swatchSize_ = size;
        const qreal ratio = devicePixelRatioF();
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
    painter.fillRect(rect, toQColor(panel == 0 ? state_.PlayerColor1 : state_.PlayerColor2));
    if (!marked)
        return;
    const int top = rect.top();
    const int bottom = rect.bottom() + 1;  // exclusive, as the bounding box is
    const int h = (bottom - top) / 2;
    const int cx = rect.right() + 1 - rect.width() / 2;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(state_.TileColor2));
    // Qt's ellipse with a 1-pixel pen covers one pixel more than its box; the outline stays
    // inside the box from (cx - h, top) to (cx + h, bottom), right and bottom exclusive.
    painter.drawEllipse(QRect(cx - h, top, 2 * h - 1, bottom - top - 1));
}

}  // namespace blotix
