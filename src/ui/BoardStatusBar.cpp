#include "BoardStatusBar.h"

#include <QPaintEvent>
#include <QPainter>

#include "ImmediatePaint.h"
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
    renderBackground();
    update(panelRect(StatusPanel));
}

QRect BoardStatusBar::panelRect(int index) const
{
    const int left = index == 0 ? 0 : PanelEnds[index - 1];
    const int right = index < StatusPanel ? PanelEnds[index] : width();
    // Each panel has a 1-pixel sunken bevel and stands 2 pixels below the bar's top edge.
    return QRect(QPoint(left + 1, 3), QPoint(right - 2, height() - 2));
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
    for (int i = 0; i < PanelCount; ++i) {
        // A sunken bevel one pixel wide: shadow above and left, light below and right.
        const QRect bevel = panelRect(i).adjusted(-1, -1, 1, 1);
        const QColor shadow = palette().dark().color();
        const QColor light = palette().light().color();
        painter.fillRect(QRect(bevel.left(), bevel.top(), bevel.width(), 1), shadow);
        painter.fillRect(QRect(bevel.left(), bevel.top(), 1, bevel.height()), shadow);
        painter.fillRect(QRect(bevel.left(), bevel.bottom(), bevel.width(), 1), light);
        painter.fillRect(QRect(bevel.right(), bevel.top() + 1, 1, bevel.height() - 1), light);
    }
    painter.setPen(palette().buttonText().color());
    painter.setFont(font());
    painter.drawText(panelRect(StatusPanel).adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     statusText_);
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

void BoardStatusBar::checkPixelRatio()
{
    if (digits_[0].devicePixelRatio() == devicePixelRatioF())
        return;
    renderDigits();
    renderBackground();
}

void BoardStatusBar::paintEvent(QPaintEvent* event)
{
    checkPixelRatio();
    QPainter painter(this);
    const QRect dirty = event->rect();
    PictureCanvas canvas(painter);
    canvas.drawImage(dirty.topLeft(), background_, dirty);
    paintPanels(canvas, dirty);
}

void BoardStatusBar::paintCounts(PictureCanvas& canvas)
{
    for (int i = 0; i < blitCount_; ++i)
        canvas.drawImage(blits_[i].pos, *blits_[i].picture, blits_[i].source);
}

QRect BoardStatusBar::setCounts(int count1, int count2, int markedPlayer)
{
    checkPixelRatio();
    // After a move the marker changes sides and the counts change in a digit or two: only
    // those pixels are drawn, straight from the ready-made pictures.
    blitCount_ = 0;
    QRect changed;
    const auto add = [&](QPoint pos, const QImage& picture, const QRect& source) {
        blits_[blitCount_++] = {pos, &picture, source};
        changed |= QRect(pos, source.size());
    };
    for (int panel : {0, 2}) {
        const int player = panel == 0 ? 1 : 2;
        const bool marked = markedPlayer == player;
        if ((markedPlayer_ == player) == marked)
            continue;
        const QRect box = markerBox(panel);
        add(box.topLeft(), swatch(panel, marked), box.translated(-panelRect(panel).topLeft()));
    }
    const std::array<int, 2> counts = {count1, count2};
    for (int i = 0; i < 2; ++i) {
        if (counts[i] == counts_[i] || counts[i] < 0)
            continue;
        const QRect inner = panelRect(2 * i + 1);
        const Digits before = digitsOf(counts_[i]);
        const Digits after = digitsOf(counts[i]);
        const bool sameWidth = counts_[i] >= 0 && before.length == after.length;
        if (!sameWidth)
            add(inner.topLeft(), background_, inner);
        for (int k = 0; k < after.length; ++k)
            if (!sameWidth || before.digits[k] != after.digits[k])
                add(digitPosition(inner, after.length, k), digits_[after.digits[k]],
                    QRect(0, 0, digitWidth_, digitHeight_));
    }
    counts_ = counts;
    markedPlayer_ = markedPlayer;
    return changed;
}

BoardStatusBar::Digits BoardStatusBar::digitsOf(int count)
{
    // Most significant digit first.
    Digits result;
    if (count < 0)
        return result;
    std::array<int, MaxDigits> reversed{};
    do {
        reversed[result.length++] = count % 10;
        count /= 10;
    } while (count > 0 && result.length < MaxDigits);
    for (int k = 0; k < result.length; ++k)
        result.digits[k] = reversed[result.length - 1 - k];
    return result;
}

QPoint BoardStatusBar::digitPosition(const QRect& panel, int length, int k) const
{
    return {panel.left() + (panel.width() - length * digitWidth_) / 2 + k * digitWidth_,
            panel.top() + (panel.height() - digitHeight_) / 2};
}

QRect BoardStatusBar::markerBox(int panel) const
{
    const QRect rect = panelRect(panel);
    const int top = rect.top();
    const int bottom = rect.bottom() + 1;
    const int h = (bottom - top) / 2;
    const int cx = rect.right() + 1 - rect.width() / 2;
    return QRect(cx - h, top, 2 * h, bottom - top);
}

void BoardStatusBar::paintPanels(PictureCanvas& canvas, const QRect& dirty)
{
    for (int i = 0; i < StatusPanel; ++i) {
        const QRect inner = panelRect(i);
        if (!dirty.intersects(inner))
            continue;
        if (isCountPanel(i)) {
            canvas.drawImage(inner.topLeft(), background_, inner);
            drawCount(canvas, inner, counts_[i / 2]);
        } else {
            canvas.drawImage(inner.topLeft(), swatch(i, markedPlayer_ == (i == 0 ? 1 : 2)));
        }
    }
}

void BoardStatusBar::drawCount(PictureCanvas& canvas, const QRect& rect, int count)
{
    const Digits digits = digitsOf(count);
    for (int k = 0; k < digits.length; ++k)
        canvas.drawImage(digitPosition(rect, digits.length, k), digits_[digits.digits[k]]);
}

const QImage& BoardStatusBar::swatch(int panel, bool marked)
{
    const std::array<Colour, 3> colours = {state_.PlayerColor1, state_.PlayerColor2,
                                           state_.TileColor2};
    const QSize size = panelRect(0).size();
    const qreal ratio = devicePixelRatioF();
    if (colours != swatchColours_ || size != swatchSize_ ||
        swatches_[0][0].devicePixelRatio() != ratio) {
        swatchColours_ = colours;
        swatchSize_ = size;
        for (int player = 0; player < 2; ++player) {
            for (int withMarker = 0; withMarker < 2; ++withMarker) {
                QImage picture(size * ratio, QImage::Format_RGB32);
                picture.setDevicePixelRatio(ratio);
                QPainter painter(&picture);
                StatusBarDrawPanel(painter, player * 2, QRect(QPoint(0, 0), size), withMarker != 0);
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
    // The disc is as high as the panel and centred across it.
    const int top = rect.top();
    const int bottom = rect.bottom() + 1;  // exclusive, as the bounding box is
    const int h = (bottom - top) / 2;
    const int cx = rect.right() + 1 - rect.width() / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(state_.TileColor2));
    // Qt's ellipse with a 1-pixel pen covers one pixel more than its box; the outline stays
    // inside the box from (cx - h, top) to (cx + h, bottom), right and bottom exclusive.
    painter.drawEllipse(QRect(cx - h, top, 2 * h - 1, bottom - top - 1));
}

}  // namespace blotix
