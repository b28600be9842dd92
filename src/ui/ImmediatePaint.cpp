/*
 * Draws ready-made pictures onto widgets at once, straight into their window's backing store, and
 * flushes them to the screen. paintImmediately checks that every non-empty part belongs to one
 * shown window, unites the parts' rectangles, and opens the store for that region. Each part's
 * paint then gets a PictureCanvas that either copies pixel rows into the store's image or wraps a
 * painter clipped to the part. PictureCanvas::drawImage copies rows only when the picture matches
 * that image's ratio and format; otherwise a painter scales it.
 */
#include "ImmediatePaint.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace blotix {

namespace {

bool isPlain32Bit(const QImage& image)
{
    // Both formats keep four bytes per pixel, so rows of opaque pixels can be copied byte for byte
    // between them.
    return image.format() == QImage::Format_RGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void PictureCanvas::drawThroughPainter(QPainter& painter, QPoint pos, const QImage& picture,
                                       const QRect& source)
{
    const qreal ratio = picture.devicePixelRatio();
    // The source is in logical pixels; the picture's ratio picks its device pixels, e.g. ratio 2
    // turns source (3,4,10×10) into (6,8,20×20).
    painter.drawImage(QRectF(pos, source.size()), picture,
                      QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
}

void PictureCanvas::drawImage(QPoint pos, const QImage& picture, const QRect& source)
{
    if (painter_) {
        drawThroughPainter(*painter_, pos, picture, source);
        return;
    }
    if (picture.devicePixelRatio() != ratio_ || !isPlain32Bit(picture)) {
        // A picture made for another screen: let a painter scale it.
        QPainter painter(image_);
        painter.translate(offset_);
        drawThroughPainter(painter, pos, picture, source);
        return;
    }
    // Opaque 32-bit pixels read the same in both formats a window may keep.
    int fromX = source.x() * ratio_;
    int fromY = source.y() * ratio_;
    int width = source.width() * ratio_;
    int height = source.height() * ratio_;
    // A source reaching outside the picture draws nothing, so the row copy never reads past its
    // pixels.
    if (fromX < 0 || fromY < 0 || fromX + width > picture.width() ||
        fromY + height > picture.height())
        return;
    int toX = (pos.x() + offset_.x()) * ratio_;
    int toY = (pos.y() + offset_.y()) * ratio_;
    // Clipping at the left edge: toX = -6 starts reading 6 pixels further right and narrows the
    // copy by 6.
    if (toX < 0) {
        fromX -= toX;
        width += toX;
        toX = 0;
    }
    if (toY < 0) {
        fromY -= toY;
        height += toY;
        toY = 0;
    }
    // Clipping at the right and bottom edges of the window's image; a part wholly outside leaves a
    // width or height ≤ 0.
    width = std::min(width, width_ - toX);
    height = std::min(height, height_ - toY);
    if (width <= 0 || height <= 0)
        return;
    const qsizetype bytes = qsizetype(width) * 4;
    const qsizetype inLine = picture.bytesPerLine();
    const uchar* in = picture.constBits() + fromY * inLine + qsizetype(fromX) * 4;
    uchar* out = bits_ + toY * bytesPerLine_ + qsizetype(toX) * 4;
    for (int y = 0; y < height; ++y, in += inLine, out += bytesPerLine_)
        std::memcpy(out, in, bytes);
}

bool paintImmediately(std::initializer_list<WidgetPaint> parts)
{
    // Where each part's widget stands in the window; a move paints two parts.
    constexpr std::size_t MaxParts = 4;
    // offsets has one slot per part, so more parts cannot be placed and the caller repaints the
    // usual way.
    if (parts.size() > MaxParts)
        return false;
    std::array<QPoint, MaxParts> offsets;
    QWidget* window = nullptr;
    QRect area;  // in the window's coordinates
    std::size_t i = 0;
    for (const WidgetPaint& part : parts) {
        const std::size_t index = i++;
        if (part.rect.isEmpty())
            continue;
        QWidget& widget = *part.widget;
        if (!widget.isVisible() || !widget.updatesEnabled())
            return false;
        if (window && widget.window() != window)
            return false;
        window = widget.window();
        // Stored by the part's position, so the second loop finds each part's offset again.
        offsets[index] = widget.mapTo(window, QPoint(0, 0));
        area |= part.rect.translated(offsets[index]);
    }
    if (!window)
        return true;  // nothing to draw
    QBackingStore* store = window->backingStore();
    // These checks come before beginPaint, so a false return has drawn nothing.
    if (!store || !window->windowHandle() || !store->paintDevice() ||
        !QRect(QPoint(0, 0), store->size()).contains(window->rect()))
        return false;
    const QRegion region(area);
    store->beginPaint(region);
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    const qreal ratio = image ? image->devicePixelRatio() : 1.0;
    // The copying canvas keeps an int ratio, so a fractional ratio falls back to a painter.
    const bool copyPixels = image && isPlain32Bit(*image) && ratio == std::round(ratio);
    i = 0;
    for (const WidgetPaint& part : parts) {
        const QPoint offset = offsets[i++];
        if (part.rect.isEmpty())
            continue;
        if (copyPixels) {
            PictureCanvas canvas(*image, offset, static_cast<int>(ratio));
            part.paint(canvas);
        } else {
            QPainter painter(store->paintDevice());
            painter.translate(offset);
            // Keeps the painter inside the part; the copying path clips only to the window's
            // image.
            painter.setClipRect(part.rect);
            PictureCanvas canvas(painter);
            part.paint(canvas);
        }
    }
    store->endPaint();
    store->flush(region, window->windowHandle());
    return true;
}

}  // namespace blotix
