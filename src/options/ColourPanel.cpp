/*
 * Draws a clickable colour swatch that emits clicked() on a left click completed inside it or on a
 * plain Space. A factory, installed once, gives it an accessible interface. That interface
 * presents the swatch as a button whose value is the colour's name and whose press action emits
 * the same clicked() signal.
 */
#include "options/ColourPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace blotix {

namespace {

// A colour panel as assistive technology sees it: a button that opens the colour chooser,
// named by its accessible name or by the label that names it, its colour as its value.
class ColourPanelAccessible final : public QAccessibleWidget {
public:
    explicit ColourPanelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button)
    {
        // Links the accessible button to clicked(), so assistive tools can tell which signal its
        // activation sends.
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text kind) const override
    {
        // Both the value and the description are the colour as QColor::name() gives it, in
        // "#rrggbb" form.
        if (kind == QAccessible::Value || kind == QAccessible::Description)
            return static_cast<ColourPanel*>(widget())->colour().name();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override
    {
        // The press action is listed first, ahead of the inherited ones.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // An accessible press emits clicked() exactly as a mouse click or Space does.
        if (action == pressAction())
            emit static_cast<ColourPanel*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* colourPanelAccessible(const QString& className, QObject* object)
{
    // The class name must include the namespace, as the meta-object reports it. Returning nullptr
    // lets Qt try its other factories for every other class.
    if (className == QLatin1String("blotix::ColourPanel") && object && object->isWidgetType())
        return new ColourPanelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

void installColourPanelAccessible()
{
    // Every panel's constructor calls this, but the function-local static runs the installation
    // only once per process.
    static const bool installed = [] {
        QAccessible::installFactory(colourPanelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

ColourPanel::ColourPanel(QWidget* parent) : QFrame(parent)
{
    installColourPanelAccessible();
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // StrongFocus lets Tab and clicks focus the panel, which the Space key and the focus outline
    // both need.
    setFocusPolicy(Qt::StrongFocus);
}

QColor ColourPanel::colour() const
{
    return colour_;
}

void ColourPanel::setColour(const QColor& colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void ColourPanel::paintEvent(QPaintEvent* event)
{
    {
        // The painter is closed at the end of this block, before QFrame::paintEvent opens its own
        // painter on the same widget.
        QPainter painter(this);
        painter.fillRect(contentsRect(), colour_);
        if (hasFocus()) {
            // A dotted line that stands out on any colour.
            painter.setPen(QPen(colour_.lightness() > 128 ? Qt::black : Qt::white, 1, Qt::DotLine));
            // The adjustment keeps the dotted line one pixel inside the contents on every side,
            // allowing for the extra pixel a one-pixel pen adds at the far edges.
            painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
        }
    }
    QFrame::paintEvent(event);  // the bevel
}

void ColourPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    // A left press only marks the start; clicked() waits for the release.
    pressed_ = true;
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts only after this panel's own left press; other buttons go to QFrame.
    if (event->button() != Qt::LeftButton || !pressed_) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    // Releasing outside the panel cancels the click, and the press mark is cleared either way.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void ColourPanel::keyPressEvent(QKeyEvent* event)
{
    // Only Space with no modifier clicks, so Shift+Space and other keys pass on to QFrame.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        emit clicked();
    else
        QFrame::keyPressEvent(event);
}

}  // namespace blotix
