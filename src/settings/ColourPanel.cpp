/*
 * A framed colour swatch that acts as a button. It fills its contents with the current colour
 * inside a raised bevel and draws a dotted outline while it has focus. It emits clicked for a left
 * press that is released inside the widget, or for an unmodified Space key. setColour repaints
 * only when the colour actually differs.
 */
#include "ColourPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace blotix {

ColourPanel::ColourPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Focus from both Tab and click is what lets the Space key and the focus outline work.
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
        // The block ends this painter before QFrame::paintEvent paints the bevel over the fill.
        QPainter painter(this);
        painter.fillRect(contentsRect(), colour_);
        if (hasFocus()) {
            // A dotted line that stands out on any colour.
            painter.setPen(QPen(colour_.lightness() > 128 ? Qt::black : Qt::white, 1, Qt::DotLine));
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
    // Recorded so that a release counts as a click only after a press on this panel.
    pressed_ = true;
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    // A release outside the panel drops the press without a click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void ColourPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        emit clicked();
    else
        QFrame::keyPressEvent(event);
}

}  // namespace blotix
