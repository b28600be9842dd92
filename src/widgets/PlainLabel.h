#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace blotix {

// A label on parent that shows text as plain text, never as markup. At a point it takes the
// size of its text and names buddy, when given, for its access key and assistive technology;
// at a rectangle it keeps that place and size and aligns its text as alignment says.
QLabel* makeLabel(QWidget* parent, const QString& text, QPoint at, QWidget* buddy = nullptr);
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment);

}  // namespace blotix
