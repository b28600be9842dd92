#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <functional>

namespace blotix {

namespace {

// Between a window and the one it stands beside.
constexpr int Gap = 8;

QMargins frameOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The corner of window's frame, frame being the frame it has or is expected to get. Taken from
// the window's own geometry: what Qt holds of the frame lags behind the window manager.
QPoint frameCorner(const QWidget& window, const QMargins& frame)
{
    return window.geometry().topLeft() - QPoint(frame.left(), frame.top());
}

// Moves window so that the corner of its frame comes to corner.
void moveFrameTo(QWidget& window, QPoint corner, const QMargins& frame)
{
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

// The screen a window of outer rectangle outer stands on: the one under its centre, else the
// one the window was made for.
const QScreen* screenOf(const QRect& outer, const QWidget& window)
{
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    return screen ? screen : window.screen();
}

// Where a window of length own starts along one axis, within room, to cover the least of main
// there: beyond main's end, before its start, or against one of room's edges.
int leastCoveringStart(int mainStart, int mainLength, int own, int roomStart, int roomLength)
{
    const int highest = roomStart + std::max(0, roomLength - own);
    const std::array<int, 4> starts = {mainStart + mainLength + Gap, highest, mainStart - Gap - own,
                                       roomStart};
    const auto covered = [&](int start) {
        return std::max(0,
                        std::min(start + own, mainStart + mainLength) - std::max(start, mainStart));
    };
    int best = std::clamp(starts[0], roomStart, highest);
    for (const int start : starts) {
        const int at = std::clamp(start, roomStart, highest);
        if (covered(at) < covered(best))
            best = at;
    }
    return best;
}

// Fits a window on screen once more, right after the first of its events that passes a test;
// a window hidden before that is left alone.
class FitOnScreenAfter : public QObject {
public:
    using Test = std::function<bool(const QWidget& window, const QEvent& event)>;

    FitOnScreenAfter(QWidget& window, const QString& name, Test test)
        : QObject(&window), window_(window), test_(std::move(test))
    {
        setObjectName(name);
        window.installEventFilter(this);
    }

    // Whether window waits for such a fit already.
    static bool waits(const QWidget& window, const QString& name)
    {
        return window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool passed = test_(window_, *event);
        if (passed)
            QMetaObject::invokeMethod(
                &window_, [&window = window_] { fitOnScreen(window); }, Qt::QueuedConnection);
        if (passed || event->type() == QEvent::Hide) {
            window_.removeEventFilter(this);
            setObjectName(QString());
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    Test test_;
};

const QString WaitsForFrame = QStringLiteral("fitOnScreenWhenFramed");
const QString WaitsForShow = QStringLiteral("fitOnScreenWhenShown");

// The window manager has put its frame around window: that is known from the first move,
// resize or paint after it did.
bool framedNow(const QWidget& window, const QEvent& event)
{
    const QEvent::Type type = event.type();
    return (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint) &&
           !frameOf(window).isNull();
}

}  // namespace

QSize outerSize(const QWidget& window)
{
    return window.size().grownBy(frameOf(window));
}

QMargins expectedFrame(const QWidget& window)
{
    if (const QMargins own = frameOf(window); !own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible())
            if (const QMargins frame = frameOf(*other); !frame.isNull())
                return frame;
    return {};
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

QRect fittedInto(const QRect& outer, const QRect& room)
{
    QRect fitted(outer.topLeft(), outer.size().boundedTo(room.size()));
    fitted.moveLeft(std::clamp(fitted.left(), room.left(), room.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), room.top(), room.bottom() + 1 - fitted.height()));
    return fitted;
}

QRect besideOf(const QRect& main, QSize size, const QRect& room)
{
    const QSize own = size.boundedTo(room.size());
    const auto at = [&](int left, int top) { return fittedInto(QRect({left, top}, own), room); };
    for (const QRect& side :
         {at(main.right() + 1 + Gap, main.top()), at(main.left() - Gap - own.width(), main.top()),
          at(main.left(), main.bottom() + 1 + Gap),
          at(main.left(), main.top() - Gap - own.height())})
        if (!side.intersects(main))
            return side;
    return at(
        leastCoveringStart(main.left(), main.width(), own.width(), room.left(), room.width()),
        leastCoveringStart(main.top(), main.height(), own.height(), room.top(), room.height()));
}

void fitOnScreen(QWidget& window)
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QMargins frame = expectedFrame(window);
    const QRect outer(frameCorner(window, frame), window.size().grownBy(frame));
    const QScreen* screen = screenOf(outer, window);
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QRect wanted = fittedInto(outer, room);
    if (wanted.size() != outer.size()) {
        window.resize(wanted.size().shrunkBy(frame));
        // The window may keep a larger minimum size, or lay itself out to a size of its own.
        wanted = fittedInto(QRect(wanted.topLeft(), window.size().grownBy(frame)), room);
    }
    if (wanted.topLeft() != outer.topLeft())
        moveFrameTo(window, wanted.topLeft(), frame);
    const QWindow* handle = window.windowHandle();
    if (frameOf(window).isNull() && handle && !handle->isExposed() &&
        !FitOnScreenAfter::waits(window, WaitsForFrame))
        new FitOnScreenAfter(window, WaitsForFrame, framedNow);
}

void fitOnScreenWhenShown(QWidget& window)
{
    if (!FitOnScreenAfter::waits(window, WaitsForShow))
        new FitOnScreenAfter(window, WaitsForShow, [](const QWidget&, const QEvent& event) {
            return event.type() == QEvent::Show;
        });
}

void placeBeside(QWidget& window, const QWidget& main)
{
    const QRect mainOuter = main.frameGeometry();
    const QMargins frame = expectedFrame(window);
    if (const QScreen* screen = screenOf(mainOuter, main))
        moveFrameTo(window,
                    besideOf(mainOuter, window.size().grownBy(frame), screen->availableGeometry())
                        .topLeft(),
                    frame);
    fitOnScreen(window);
}

}  // namespace blotix
