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

// Moves window so that the corner of its frame comes to corner. A framed window is moved by its
// frame, whatever Qt holds of its place: the window manager's answer to a move of before may
// still be on its way.
void moveFrameTo(QWidget& window, QPoint corner, const QMargins& frame)
{
    if (QWindow* handle = window.windowHandle(); handle && !frameOf(window).isNull())
        handle->setFramePosition(corner);
    else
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

// Brings window onto its screen as fitOnScreen says; whether that moved or resized it.
bool fitNow(QWidget& window);

// Waits for an event of a window that passes a test, and then, once the event loop has taken
// its turn, fits the window on its screen; the fit tells whether to wait for more such events.
// Hiding the window ends the wait.
class FitOnScreenAfter : public QObject {
public:
    using Test = std::function<bool(const QWidget& window, const QEvent& event)>;
    using Fit = std::function<bool(QWidget& window)>;

    FitOnScreenAfter(QWidget& window, const QString& name, Test test, Fit fit)
        : QObject(&window), window_(window), test_(std::move(test)), fit_(std::move(fit))
    {
        setObjectName(name);
        window.installEventFilter(this);
    }

    // Whether window waits already.
    static bool waits(const QWidget& window, const QString& name)
    {
        return window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            finish();
        } else if (!fitQueued_ && test_(window_, *event)) {
            fitQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    fitQueued_ = false;
                    if (!fit_(window_))
                        finish();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish()
    {
        window_.removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
    }

    QWidget& window_;
    Test test_;
    Fit fit_;
    bool fitQueued_ = false;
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

namespace {

bool fitNow(QWidget& window)
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    const QMargins frame = expectedFrame(window);
    const QRect outer(frameCorner(window, frame), window.size().grownBy(frame));
    const QScreen* screen = screenOf(outer, window);
    if (!screen)
        return false;
    const QRect room = screen->availableGeometry();
    QRect wanted = fittedInto(outer, room);
    const bool resized = wanted.size() != outer.size();
    if (resized) {
        window.resize(wanted.size().shrunkBy(frame));
        // The window may keep a larger minimum size, or lay itself out to a size of its own.
        wanted = fittedInto(QRect(wanted.topLeft(), window.size().grownBy(frame)), room);
    }
    const bool moved = wanted.topLeft() != outer.topLeft();
    if (moved)
        moveFrameTo(window, wanted.topLeft(), frame);
    return resized || moved;
}

}  // namespace

void fitOnScreen(QWidget& window)
{
    fitNow(window);
    // Framed, the window is fitted again, and again while the window system still moves or
    // resizes it after that (a request of before the frame may come late): until it stands.
    const QWindow* handle = window.windowHandle();
    if (frameOf(window).isNull() && handle && !handle->isExposed() &&
        !FitOnScreenAfter::waits(window, WaitsForFrame))
        new FitOnScreenAfter(window, WaitsForFrame, framedNow, fitNow);
}

void fitOnScreenWhenShown(QWidget& window)
{
    if (!FitOnScreenAfter::waits(window, WaitsForShow))
        new FitOnScreenAfter(
            window, WaitsForShow,
            [](const QWidget&, const QEvent& event) { return event.type() == QEvent::Show; },
            [](QWidget& shown) {
                fitOnScreen(shown);
                return false;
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
