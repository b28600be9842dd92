/*
 * Gives every SeatList its own accessibility interface: the factory that installSeatListAccessible
 * installs, and that each constructor calls, builds a SeatListAccessible for objects of class
 * blotix::SeatList. That interface reports the widget's accessible name as its name and its
 * current item as its description and value. Each change of the chosen item sends a
 * description-changed event.
 */
#include "options/SeatList.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace blotix {

namespace {

// A combo box as assistive technology sees it, named by its accessible name. Its one child is
// the list of items that drops down.
class SeatListAccessible final : public QAccessibleWidget {
public:
    explicit SeatListAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return list()->accessibleName();
        case QAccessible::Description:
        case QAccessible::Value:
            return list()->currentText();
        // Other kinds come from the plain widget interface.
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        // The one child is the drop-down's item view; any other index has none.
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Both actions toggle the drop-down: shown, it closes; hidden, it opens.
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

private:
    // The cast holds because the factory builds this interface only for SeatList objects, which
    // are combo boxes.
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* seatListAccessible(const QString& className, QObject* object)
{
    // Returning null for every other class lets Qt fall back to its other factories and its
    // built-in interfaces.
    if (className == QLatin1String("blotix::SeatList") && object && object->isWidgetType())
        return new SeatListAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

void installSeatListAccessible()
{
    // A function-local static is initialised once, so repeated calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(seatListAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

SeatList::SeatList(QWidget* parent) : QComboBox(parent)
{
    installSeatListAccessible();
    // The item indexes are the seat kinds.
    addItems({tr("Human"), tr("Computer"), tr("Network")});
    // The description follows the chosen item.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    });
}

}  // namespace blotix
