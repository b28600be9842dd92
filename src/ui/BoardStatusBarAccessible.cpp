/*
 * Presents the status bar to assistive technology as a status-bar interface with four read-only
 * static-text children, one for each spoken part, and each child reads its words and area back
 * from the bar on demand. installStatusBarAccessible registers a factory once. The factory builds
 * the parent interface for the bar's class, and that interface registers its children in the
 * accessibility cache and deletes them when it is destroyed. announceStatusPart reports that a
 * part's name changed, and does nothing while accessibility is inactive.
 */
#include "ui/BoardStatusBarAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <array>

#include "ui/BoardStatusBar.h"

namespace blotix {

namespace {

// One thing the status bar says: a count, who moves next, or the connection status. It has no
// object of its own; the status bar's interface owns it through the accessibility cache.
class SpokenPart final : public QAccessibleInterface {
public:
    // bar_ is a QPointer, so it reads null once the bar is destroyed; isValid then turns false and
    // text, rect and window give empty results.
    SpokenPart(BoardStatusBar* bar, int part) : bar_(bar), part_(part) {}

    bool isValid() const override { return !bar_.isNull(); }
    // With no object of its own, the part is reached only through its parent's child() and its
    // cache id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return bar_ ? bar_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        // Only the Name text is answered: part 0 is player 1's name and count, 1 is player 2's, 2
        // is the turn, 3 is the connection.
        return bar_ && kind == QAccessible::Name ? bar_->spokenText(part_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!bar_)
            return {};
        // spokenRect is in the bar's coordinates, and the rect is moved to screen coordinates by
        // mapping its top-left corner.
        const QRect area = bar_->spokenRect(part_);
        return QRect(bar_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !bar_ || !bar_->isVisible();
        return state;
    }

private:
    QPointer<BoardStatusBar> bar_;
    int part_;
};

// The status bar as assistive technology sees it: a status bar whose children are the things it
// says.
class StatusBarAccessible final : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(BoardStatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar)
    {
        // Registering hands each part to the accessibility cache under an id; the destructor frees
        // them by that id.
        for (int i = 0; i < BoardStatusBar::SpokenParts; ++i)
            parts_[i] = QAccessible::registerAccessibleInterface(new SpokenPart(bar, i));
    }
    ~StatusBarAccessible() override
    {
        for (const QAccessible::Id id : parts_)
            QAccessible::deleteAccessibleInterface(id);
    }
    StatusBarAccessible(const StatusBarAccessible&) = delete;
    StatusBarAccessible& operator=(const StatusBarAccessible&) = delete;

    int childCount() const override { return BoardStatusBar::SpokenParts; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= BoardStatusBar::SpokenParts)
            return nullptr;
        return QAccessible::accessibleInterface(parts_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < BoardStatusBar::SpokenParts; ++i)
            if (QAccessible::accessibleInterface(parts_[i]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < BoardStatusBar::SpokenParts; ++i)
            if (QAccessibleInterface* part = child(i); part && part->rect().contains(x, y))
                return part;
        return nullptr;
    }

private:
    std::array<QAccessible::Id, BoardStatusBar::SpokenParts> parts_{};
};

QAccessibleInterface* statusBarAccessible(const QString& className, QObject* object)
{
    // The class name must match the bar's meta-object name, namespace included; any other class
    // gets nullptr from this factory.
    if (className == QLatin1String("blotix::BoardStatusBar") && object && object->isWidgetType())
        return new StatusBarAccessible(static_cast<BoardStatusBar*>(object));
    return nullptr;
}

}  // namespace

void installStatusBarAccessible()
{
    // The static's initializer runs once, so each bar's constructor may call this while the
    // factory is installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(statusBarAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceStatusPart(BoardStatusBar* bar, int part)
{
    // With no assistive technology listening, no interfaces are built or queried.
    if (!QAccessible::isActive())
        return;
    // child() gives nullptr for a part outside 0 to 3, and then no event is sent.
    if (QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(bar)->child(part)) {
        QAccessibleEvent event(spoken, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace blotix
