#include "stats/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace blotix {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setMouseTracking(true);  // move events without a button held, as well
}

void PaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    emit paint(painter);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event);
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event);
}

}  // namespace blotix
