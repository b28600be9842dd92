/*
 * Hands its paint, mouse-move and mouse-release events on as signals, so that the holder draws and
 * reacts. The painter exists only during `paintEvent`.
 */
#include "stats/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace blotix {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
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
