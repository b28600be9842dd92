#include "ImmediatePaint.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace blotix {

bool paintImmediately(QWidget& widget, const QRect& rect,
                      const std::function<void(QPainter&)>& paint)
{
    if (!widget.isVisible() || !widget.updatesEnabled() || rect.isEmpty())
        return false;
    QWidget* window = widget.window();
    QBackingStore* store = widget.backingStore();
    if (!store || !window->windowHandle() || !store->paintDevice() ||
        !QRect(QPoint(0, 0), store->size()).contains(window->rect()))
        return false;
    const QPoint offset = widget.mapTo(window, QPoint(0, 0));
    const QRegion region(rect.translated(offset));
    store->beginPaint(region);
    {
        QPainter painter(store->paintDevice());
        painter.translate(offset);
        painter.setClipRect(rect);
        paint(painter);
    }
    store->endPaint();
    store->flush(region, window->windowHandle());
    return true;
}

}  // namespace blotix
