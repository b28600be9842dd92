#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace blotix {

QSize outerSize(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return window.size().grownBy(handle ? handle->frameMargins() : QMargins());
}

std::optional<QPoint> placeOnScreen(QPoint topLeft, QSize size)
{
    // The title bar's middle must be on a screen: there a person can take hold of the window.
    const QPoint handle = topLeft + QPoint(size.width() / 2, 10);
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(handle))
            return topLeft;
    return std::nullopt;
}

void centreOver(QWidget& window, const QWidget& main)
{
    const QRect outer = main.frameGeometry();
    const QSize own = outerSize(window);
    window.move(outer.left() + outer.width() / 2 - own.width() / 2,
                outer.top() + outer.height() / 2 - own.height() / 2);
}

}  // namespace blotix
