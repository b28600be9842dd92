#pragma once

// Small helpers of the window tests: a control found by its name, and an answer to the next
// modal window from inside its own event loop.

#include <QApplication>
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

}  // namespace blotix::test
