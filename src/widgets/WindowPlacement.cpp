#include "widgets/WindowPlacement.h"

#include <QWidget>
#include <QWindow>

namespace blotix {

QSize outerSize(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return window.size().grownBy(handle ? handle->frameMargins() : QMargins());
}

void centreOver(QWidget& window, const QWidget& main)
{
    const QRect outer = main.frameGeometry();
    const QSize own = outerSize(window);
    window.move(outer.left() + outer.width() / 2 - own.width() / 2,
                outer.top() + outer.height() / 2 - own.height() / 2);
}

}  // namespace blotix
