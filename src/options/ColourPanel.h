#pragma once

#include <QColor>
#include <QFrame>

namespace blotix {

// A small raised panel filled with one colour, which is its value. A click (or Space while it
// has the focus) emits clicked(); the panel does not change its colour by itself.
class ColourPanel : public QFrame {
    Q_OBJECT

public:
    explicit ColourPanel(QWidget* parent = nullptr);

    QColor colour() const;  // the value shown
    void setColour(const QColor& colour);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor colour_;
    bool pressed_ = false;  // the left button went down on the panel and is still held
};

// Makes assistive technology meet every colour panel as a button whose value is its colour. Runs
// once, however often it is called; a program calls it before its first window exists.
void installColourPanelAccessible();

}  // namespace blotix
