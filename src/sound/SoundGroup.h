#pragma once

#include <QGroupBox>
#include <QList>

namespace blotix {

class SoundButton;

// The group box that holds the chat window's sound buttons, and only them. Button n (from 1)
// is its n-th child sound button in the order they were made.
class SoundGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit SoundGroup(QWidget* parent = nullptr);

    // All its sound buttons, in order.
    QList<SoundButton*> buttons() const;
    // The number of its buttons.
    int count() const;
    // Button n, 1 <= n <= count().
    SoundButton* button(int n) const;
};

}  // namespace blotix
