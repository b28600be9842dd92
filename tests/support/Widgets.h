#pragma once

// Small helpers of the window tests: a control found by its name, an answer to the next modal
// window from inside its own event loop, and what a window put on screen.

#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace blotix::test {

// The child of parent called name; a missing control ends the whole test run with its name.
template <typename Widget>
Widget* control(const QWidget& parent, const char* name)
{
    auto* widget = parent.findChild<Widget*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Runs action on the next modal window once it is up, from inside its own event loop; if the
// action leaves the window open, rejects it, so that no test waits on a window for good.
inline void onNextModal(std::function<void(QDialog*)> action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

// The pixels of a widget as its window last put them on screen, at the window's device pixel
// ratio.
inline QImage onScreen(QWidget& widget)
{
    const auto* stored = dynamic_cast<QImage*>(widget.window()->backingStore()->paintDevice());
    if (!stored)
        return {};
    const qreal ratio = stored->devicePixelRatio();
    const QRect area(widget.mapTo(widget.window(), QPoint(0, 0)) * ratio, widget.size() * ratio);
    QImage pixels = stored->copy(area).convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(ratio);
    return pixels;
}

}  // namespace blotix::test
