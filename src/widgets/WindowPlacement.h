#pragma once

#include <QSize>

class QWidget;

namespace blotix {

// The size of window with the frame the window system draws around it (none before the window
// is first shown, or without a window manager).
QSize outerSize(const QWidget& window);

// Moves window so that its centre lies on the centre of main, by their outer sizes and
// positions: top := main top + main height div 2 - own height div 2, and so for left.
void centreOver(QWidget& window, const QWidget& main);

}  // namespace blotix
