#include "ImmediatePaint.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstring>

namespace blotix {

namespace {

bool isPlain32Bit(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void PictureCanvas::drawImage(QPoint pos, const QImage& picture, const QRect& source)
{
    if (painter_) {
        const qreal ratio = picture.devicePixelRatio();
        painter_->drawImage(
            QRectF(pos, source.size()), picture,
            QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
        return;
    }
    // Opaque 32-bit pixels read the same in both formats a window may keep.
    const QRect from(source.topLeft() * ratio_, source.size() * ratio_);
    if (!QRect(QPoint(0, 0), picture.size()).contains(from))
        return;
    QRect to(QPoint((pos.x() + offset_.x()) * ratio_, (pos.y() + offset_.y()) * ratio_),
             from.size());
    const QRect clipped = to & bounds_;
    if (clipped.isEmpty())
        return;
    const QPoint skip = clipped.topLeft() - to.topLeft();
    const qsizetype bytes = qsizetype(clipped.width()) * 4;
    const qsizetype inLine = picture.bytesPerLine();
    const uchar* in = picture.constBits() + (from.top() + skip.y()) * inLine +
                      qsizetype(from.left() + skip.x()) * 4;
    uchar* out = bits_ + clipped.top() * bytesPerLine_ + qsizetype(clipped.left()) * 4;
    for (int y = 0; y < clipped.height(); ++y, in += inLine, out += bytesPerLine_)
        std::memcpy(out, in, bytes);
}

bool paintImmediately(std::initializer_list<WidgetPaint> parts)
{
    QWidget* window = nullptr;
    QRect area;  // in the window's coordinates
    for (const WidgetPaint& part : parts) {
        if (part.rect.isEmpty())
            continue;
        QWidget& widget = *part.widget;
        if (!widget.isVisible() || !widget.updatesEnabled())
            return false;
        if (window && widget.window() != window)
            return false;
        window = widget.window();
        area |= part.rect.translated(widget.mapTo(window, QPoint(0, 0)));
    }
    if (!window)
        return true;  // nothing to draw
    QBackingStore* store = window->backingStore();
    if (!store || !window->windowHandle() || !store->paintDevice() ||
        !QRect(QPoint(0, 0), store->size()).contains(window->rect()))
        return false;
    const QRegion region(area);
    store->beginPaint(region);
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    const qreal ratio = image ? image->devicePixelRatio() : 1.0;
    const bool copyPixels = image && isPlain32Bit(*image) && ratio == std::round(ratio) &&
                            window->devicePixelRatioF() == ratio;
    for (const WidgetPaint& part : parts) {
        if (part.rect.isEmpty())
            continue;
        const QPoint offset = part.widget->mapTo(window, QPoint(0, 0));
        if (copyPixels) {
            PictureCanvas canvas(*image, offset, static_cast<int>(ratio));
            part.paint(canvas);
        } else {
            QPainter painter(store->paintDevice());
            painter.translate(offset);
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
