#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

namespace blotix {

// The size of window with the frame the window system draws around it (none before the window
// is first shown, or without a window manager).
QSize outerSize(const QWidget& window);

// Moves window so that its centre lies on the centre of main, by their outer sizes and
// positions: top := main top + main height div 2 - own height div 2, and so for left.
void centreOver(QWidget& window, const QWidget& main);

// Where a window whose outer frame stood at topLeft, with outer size size, may stand now: the
// same place when a screen still shows enough of it to take hold of, nothing otherwise (the
// screen it stood on is gone).
std::optional<QPoint> placeOnScreen(QPoint topLeft, QSize size);

}  // namespace blotix
