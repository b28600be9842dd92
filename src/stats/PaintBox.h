#pragma once

#include <QWidget>

class QMouseEvent;
class QPainter;

namespace blotix {

// An area in the palette's field colour that its owner paints: each paint event, mouse move and
// mouse release is handed on as a signal, so the window that holds the box keeps the handlers
// (GraphPaint and the like).
class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr);

signals:
    // The box needs painting. Connect directly: painter is valid for the call only.
    void paint(QPainter& painter);
    // The mouse moved over the box, with or without a button held.
    void mouseMoved(QMouseEvent* event);
    // A mouse button was released over the box.
    void mouseReleased(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace blotix
