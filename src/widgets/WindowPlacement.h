#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace blotix {

// The size of window with the frame the window system draws around it (none before the window
// is first shown, or without a window manager).
QSize outerSize(const QWidget& window);

// The frame the window manager puts around window: its own once it has one; before that the
// frame of another window of the program that has one, since a window manager frames the
// windows of a program alike; none without a window manager.
QMargins expectedFrame(const QWidget& window);

// Moves window so that its centre lies on the centre of main, by their outer sizes and
// positions: top := main top + main height div 2 - own height div 2, and so for left.
void centreOver(QWidget& window, const QWidget& main);

// Where a window whose outer frame stood at topLeft, with outer size size, may stand now: the
// same place when a screen still shows enough of it to take hold of, nothing otherwise (the
// screen it stood on is gone).
std::optional<QPoint> placeOnScreen(QPoint topLeft, QSize size);

// The outer rectangle outer moved the least way that brings it wholly into room, and cut to
// room's size where it is larger: its title bar stays within reach.
QRect fittedInto(const QRect& outer, const QRect& room);

// Where a window of outer size size stands beside the outer rectangle main, within room: right
// of it, else left of it, else below, else above, a small gap apart, level with main's top or
// left edge as far as room lets it. Where no side has room, the place within room where it
// covers the least of main.
QRect besideOf(const QRect& main, QSize size, const QRect& room);

// Brings window, by its outer frame, wholly onto the available area of its screen: moved, and
// shrunk where it is larger than that area, as far as its minimum size lets it. A window not
// framed yet is fitted again once the window manager has framed it. Maximised, full-screen and
// minimised windows stay as the window system has them.
void fitOnScreen(QWidget& window);

// Fits window on screen when it is next shown, once it has taken its size there: for a window
// that sizes itself as it is shown, such as a message box.
void fitOnScreenWhenShown(QWidget& window);

// Places window beside main on main's screen, as besideOf says, by their outer frames.
void placeBeside(QWidget& window, const QWidget& main);

}  // namespace blotix
