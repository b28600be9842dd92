/*
 * Builds plain-text QLabels: a shared helper makes each one, then one overload puts it at a point,
 * sized to its text, with an optional buddy; the other gives it fixed geometry and alignment.
 */
#include "widgets/PlainLabel.h"

#include <QLabel>

namespace blotix {

namespace {

QLabel* newLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    // Plain text, so markup such as "<b>" shows literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

QLabel* makeLabel(QWidget* parent, const QString& text, QPoint at, QWidget* buddy)
{
    QLabel* label = newLabel(parent, text);
    label->move(at);
    label->adjustSize();
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment)
{
    QLabel* label = newLabel(parent, text);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

}  // namespace blotix
