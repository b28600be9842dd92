#pragma once

#include <QRect>
#include <functional>

class QPainter;
class QWidget;

namespace blotix {

// Paints rect of a shown widget straight into its window's backing store and puts it on the
// screen before returning: the same pixels as QWidget::repaint(rect), without the trip through
// the event system that repaint takes. paint draws in the widget's coordinates, clipped to
// rect. Returns false, having painted nothing, when the widget cannot be painted this way (not
// shown, no backing store yet); the caller then repaints it the usual way.
bool paintImmediately(QWidget& widget, const QRect& rect,
                      const std::function<void(QPainter&)>& paint);

}  // namespace blotix
