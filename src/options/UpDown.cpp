/*
 * Steers the spinner's position from three sources: the arrow buttons, the buddy field's keys and
 * the mouse wheel all end in setPosition. setPosition clamps the value, writes it into the buddy
 * and emits positionChanged only on a real change. Typed text is read back by takeTypedNumber when
 * editing finishes, when the field loses focus and before each key step, and that call always
 * rewrites the field from the position.
 */
#include "options/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

#include "net/Numbers.h"

namespace blotix {

namespace {

QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Auto-repeat steps again and again while an arrow is held down; with no focus, a click leaves
    // the focus in the buddy field.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(makeArrow(Qt::UpArrow, this)), down_(makeArrow(Qt::DownArrow, this))
{
    up_->setAccessibleName(tr("Up"));
    down_->setAccessibleName(tr("Down"));
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

int UpDown::minimum() const
{
    return minimum_;
}
int UpDown::maximum() const
{
    return maximum_;
}

void UpDown::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    // Re-clamping through setPosition signals only if the new range moves the position: at 50,
    // setRange(6, 20) makes it 20 and emits positionChanged.
    setPosition(position_);
}

int UpDown::position() const
{
    return position_;
}

void UpDown::setPosition(int position)
{
    position = std::clamp(position, minimum_, maximum_);
    if (position == position_)
        return;
    position_ = position;
    showPosition();
    emit positionChanged(position_);
}

QLineEdit* UpDown::buddy() const
{
    return buddy_;
}

void UpDown::setBuddy(QLineEdit* field)
{
    // The old buddy loses this filter and its connections to this spinner, so it no longer steps
    // or feeds the position.
    if (buddy_) {
        buddy_->removeEventFilter(this);
        buddy_->disconnect(this);
    }
    buddy_ = field;
    if (buddy_) {
        // From now on the field's keys and focus go through eventFilter. The digit limit below
        // uses the maximum at this call: a maximum of 60 allows two digits.
        buddy_->installEventFilter(this);
        // Digits only, no more than the largest position has.
        buddy_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(QString::number(maximum_).size())),
            buddy_));
        connect(buddy_, &QLineEdit::editingFinished, this, &UpDown::takeTypedNumber);
    }
    showPosition();
}

void UpDown::takeTypedNumber()
{
    if (buddy_ && !buddy_->isReadOnly()) {
        const std::optional<int> number = decimalNumber(buddy_->text());
        // A number outside the range is dropped: with the range 6 to 60, typing 3 leaves the
        // position as it was, and the field shows it again.
        if (number && *number >= minimum_ && *number <= maximum_)
            setPosition(*number);
    }
    showPosition();
}

void UpDown::stepUp()
{
    setPosition(position_ + 1);
}
void UpDown::stepDown()
{
    setPosition(position_ - 1);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::FocusOut)
        takeTypedNumber();
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Any modifier but the keypad one, as in Shift+Up, leaves the key to the field.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return QWidget::eventFilter(watched, event);
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Up:
            step = 1;
            break;
        case Qt::Key_Down:
            step = -1;
            break;
        case Qt::Key_PageUp:
            step = PageStep;
            break;
        case Qt::Key_PageDown:
            step = -PageStep;
            break;
        default:
            break;
        }
        // Consuming the key keeps the field from acting on it as well. From 55 with a maximum of
        // 60, PageUp clamps to 60.
        if (step != 0) {
            takeTypedNumber();  // a step goes from the number typed, if any
            setPosition(position_ + step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    // At an odd height of 21, up gets 10 pixels and down gets 11.
    const int upHeight = height() / 2;
    up_->setGeometry(0, 0, width(), upHeight);
    down_->setGeometry(0, upHeight, width(), height() - upHeight);
    QWidget::resizeEvent(event);
}

void UpDown::wheelEvent(QWheelEvent* event)
{
    // One step per wheel event, whatever its size; accepting the event keeps it from reaching the
    // parent, even when it has no vertical movement.
    const int delta = event->angleDelta().y();
    if (delta > 0)
        stepUp();
    else if (delta < 0)
        stepDown();
    event->accept();
}

void UpDown::showPosition()
{
    if (buddy_)
        buddy_->setText(QString::number(position_));
}

}  // namespace blotix
