#include "ui/BoardStatusBar.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <numeric>

#include "ui/BoardStatusBarAccessible.h"
#include "widgets/QtColour.h"

namespace blotix {

namespace {

// The swatches' width, with their bevels, and the least room the status panel and the turn
// panel keep when the names need room.
constexpr int SwatchSpan = 22;
constexpr int LeastStatusSpan = 50;
constexpr int LeastTurnSpan = 80;
// Space between a name and its count, and on the left of a panel's words.
constexpr int WordGap = 4;

bool isWordsPanel(int index)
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

QStaticText preparedText(const QString& text, const QFont& font)
{
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::PlainText);
    prepared.setPerformanceHint(QStaticText::AggressiveCaching);
    prepared.prepare(QTransform(), font);
    return prepared;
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
    if (event->type() == QEvent::FontChange) {
        prepareDigits();
        layOutPanels();
    } else if (event->type() == QEvent::PaletteChange) {
        turnPictures_.clear();
    }
    QWidget::changeEvent(event);
}

void BoardStatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutPanels();
}

void BoardStatusBar::layOutPanels()
{
    const QFontMetrics metrics = fontMetrics();
    countWidth_ = metrics.horizontalAdvance(QStringLiteral("3600")) + 2;
    const int statusSpan = std::clamp(metrics.horizontalAdvance(statusText_) + 2 * WordGap,
                                      LeastStatusSpan, std::max(LeastStatusSpan, width() / 3));
    const int wordsSpan = WordGap + countWidth_ + 3;  // with the bevel
    // The names share what the rest leaves: each up to its own width, and what the shorter
    // one leaves over goes to the longer one.
    const int nameRoom =
        std::max(0, width() - 2 * (SwatchSpan + wordsSpan) - statusSpan - LeastTurnSpan);
    std::array<int, 2> wanted{};
    for (int i = 0; i < 2; ++i)
        wanted[i] = names_[i].isEmpty() ? 0 : metrics.horizontalAdvance(names_[i]) + WordGap;
    const int shorter = wanted[0] <= wanted[1] ? 0 : 1;
    std::array<int, 2> nameSpans{};
    nameSpans[shorter] = std::min(wanted[shorter], nameRoom / 2);
    nameSpans[1 - shorter] = std::min(wanted[1 - shorter], nameRoom - nameSpans[shorter]);
    for (int i = 0; i < 2; ++i)
        shownNames_[i] = preparedText(
            metrics.elidedText(names_[i], Qt::ElideRight, nameSpans[i] - WordGap / 2),
            font());
    const std::array<int, PanelCount> widths = {SwatchSpan, wordsSpan + nameSpans[0],
                                                SwatchSpan, wordsSpan + nameSpans[1],
                                                0,          statusSpan};
    const int fixed = std::accumulate(widths.begin(), widths.end(), 0);
    int left = 0;
    for (int i = 0; i < PanelCount; ++i) {
        const int span = i == TurnPanel ? std::max(0, width() - fixed) : widths[i];
        spans_[i] = {left, left + span};
        left += span;
    }
    turnPictures_.clear();
    update();
}

QString BoardStatusBar::panelText(int index) const
{
    switch (index) {
    case TurnPanel:
        return turnText_;
    case StatusPanel:
        return statusText_;
    case 1:
    case 3: {
        const QString count = countText(index == 1 ? 1 : 2);
        return count.isEmpty() ? names_[index / 2] : names_[index / 2] + u' ' + count;
    }
    default:
        return {};
    }
}

QString BoardStatusBar::countText(int player) const
{
    const int count = counts_[player - 1];
    return count < 0 ? QString() : QString::number(count);
}

void BoardStatusBar::setPlayerNames(const QString& name1, const QString& name2)
{
    const std::array<QString, 2> names = {name1, name2};
    if (names == names_)
        return;
    names_ = names;
    layOutPanels();
    for (int part : {0, 1})
        announceStatusPart(this, part);
}

void BoardStatusBar::setStatusText(const QString& text)
{
    if (statusText_ == text)
        return;
    statusText_ = text;
    layOutPanels();
    announceStatusPart(this, 3);
}

void BoardStatusBar::setTurnText(const QString& text)
{
    if (turnText_ == text)
        return;
    const QRect before = turnTextRect();
    turnText_ = text;
    repaint(QRegion(before).united(turnTextRect()));
    announceStatusPart(this, 2);
}

QString BoardStatusBar::spokenText(int part) const
{
    switch (part) {
    case 0:
    case 1:
        return counts_[part] < 0
                   ? tr("%1: no pieces counted").arg(names_[part])
                   : tr("%1: %2 pieces").arg(names_[part]).arg(counts_[part]);
    case 2:
        return turnText_.isEmpty() ? tr("No game running") : turnText_;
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
        return panelRect(TurnPanel);
    default:
        return panelRect(StatusPanel);
    }
}

QRect BoardStatusBar::panelRect(int index) const
{
    const auto [left, right] = spans_[index];
    // Each panel has a 1-pixel sunken bevel and stands 2 pixels below the bar's top edge.
    return QRect(QPoint(left + 1, 3), QPoint(right - 2, height() - 2));
}

QRect BoardStatusBar::countRect(int player) const
{
    const QRect panel = panelRect(2 * player - 1);
    return QRect(panel.right() + 1 - countWidth_, panel.top(), countWidth_, panel.height());
}

void BoardStatusBar::showTurn(int count1, int count2, int markedPlayer, const QString& turnText)
{
    // After a move the marker changes sides, the counts and the turn text change: only those
    // parts are painted again.
    QRegion changed;
    const bool turnChanged = markedPlayer != markedPlayer_;
    if (turnChanged)
        changed = changed.united(panelRect(0)).united(panelRect(2));
    const std::array<int, 2> counts = {count1, count2};
    const std::array<int, 2> before = counts_;
    for (int i = 0; i < 2; ++i)
        if (counts[i] != before[i])
            changed = changed.united(countRect(i + 1));
    const bool textChanged = turnText != turnText_;
    if (textChanged)
        changed = changed.united(turnTextRect());
    counts_ = counts;
    markedPlayer_ = markedPlayer;
    turnText_ = turnText;
    if (textChanged)
        changed = changed.united(turnTextRect());
    for (int i = 0; i < 2; ++i)
        if (counts[i] != before[i])
            announceStatusPart(this, i);
    if (textChanged)
        announceStatusPart(this, 2);
    if (!changed.isEmpty())
        repaintOncePerTurn(changed);
}

void BoardStatusBar::repaintOncePerTurn(const QRegion& changed)
{
    // Moves that follow each other without a turn of the event loop (the computer playing
    // both seats) would paint the counts far more often than a screen shows them: the first
    // paints at once, the rest once the event loop runs again.
    if (paintDue_) {
        pending_ += changed;
        return;
    }
    repaint(changed);
    paintDue_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            paintDue_ = false;
            if (!pending_.isEmpty())
                repaint(std::exchange(pending_, {}));
        },
        Qt::QueuedConnection);
}

void BoardStatusBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& dirty = event->region();
    // The pictures of the swatches and of the turn text cover what lies under them.
    const QRect pictures[] = {panelRect(0), panelRect(2), turnTextRect()};
    for (const QRect& part : dirty)
        if (std::none_of(std::begin(pictures), std::end(pictures),
                         [&part](const QRect& picture) { return picture.contains(part); }))
            painter.fillRect(part, palette().button());
    const QColor shadow = palette().dark().color();
    const QColor light = palette().light().color();
    painter.setFont(font());
    painter.setPen(palette().buttonText().color());
    for (int i = 0; i < PanelCount; ++i) {
        const QRect inner = panelRect(i);
        const QRect bevel = inner.adjusted(-1, -1, 1, 1);
        if (!dirty.intersects(bevel))
            continue;
        // A sunken bevel one pixel wide: shadow above and left, light below and right. A move
        // repaints inside the panels alone.
        if (std::any_of(dirty.begin(), dirty.end(), [&](const QRect& part) {
                return part.intersects(bevel) && !inner.contains(part);
            })) {
            painter.fillRect(QRect(bevel.left(), bevel.top(), bevel.width(), 1), shadow);
            painter.fillRect(QRect(bevel.left(), bevel.top(), 1, bevel.height()), shadow);
            painter.fillRect(QRect(bevel.left(), bevel.bottom(), bevel.width(), 1), light);
            painter.fillRect(QRect(bevel.right(), bevel.top() + 1, 1, bevel.height() - 1), light);
        }
        if (i == StatusPanel) {
            painter.drawText(inner.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             statusText_);
        } else if (i == TurnPanel) {
            painter.drawImage(inner.topLeft(), turnPicture());
        } else if (isWordsPanel(i)) {
            drawWords(painter, i, dirty);
        } else {
            painter.drawImage(inner.topLeft(), swatch(i, markedPlayer_ == (i == 0 ? 1 : 2)));
        }
    }
}

const QImage& BoardStatusBar::turnPicture()
{
    // The turn text goes back and forth between a few texts with every move: each is painted
    // once, and a move puts its picture on screen.
    auto found = turnPictures_.constFind(turnText_);
    if (found == turnPictures_.constEnd()) {
        constexpr int KeptTexts = 16;
        if (turnPictures_.size() >= KeptTexts)
            turnPictures_.clear();
        // As wide as the text, so that a move paints no more than the words that change.
        const QRect panel = panelRect(TurnPanel);
        const QString shown =
            fontMetrics().elidedText(turnText_, Qt::ElideRight, panel.width() - 2 * WordGap);
        const int textWidth = shown.isEmpty() ? 0 : fontMetrics().horizontalAdvance(shown);
        const QSize size(std::min(panel.width(), textWidth + 2 * WordGap), panel.height());
        const qreal ratio = devicePixelRatioF();
        QImage picture(size * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        QPainter painter(&picture);
        const QRect area(QPoint(0, 0), size);
        painter.fillRect(area, palette().button());
        painter.setPen(palette().buttonText().color());
        painter.setFont(font());
        painter.drawText(area.adjusted(WordGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         shown);
        painter.end();
        found = turnPictures_.insert(turnText_, picture);
    }
    return *found;
}

QRect BoardStatusBar::turnTextRect()
{
    return QRect(panelRect(TurnPanel).topLeft(), turnPicture().deviceIndependentSize().toSize());
}

void BoardStatusBar::drawWords(QPainter& painter, int panel, const QRegion& dirty)
{
    const int player = panel == 1 ? 1 : 2;
    const QRect inner = panelRect(panel);
    const QRect count = countRect(player);
    // A new count leaves the name as it is.
    if (dirty.intersects(QRect(inner.topLeft(), QPoint(count.left() - 1, inner.bottom())))) {
        const QStaticText& name = shownNames_[player - 1];
        painter.drawStaticText(
            QPointF(inner.left() + WordGap,
                    inner.top() + std::round((inner.height() - name.size().height()) / 2)),
            name);
    }
    drawCount(painter, count, counts_[player - 1]);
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
    // At the left of its room, centred up and down, on a whole pixel.
    const QPointF origin(rect.left(),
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
