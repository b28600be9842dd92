#pragma once

#include <QLineEdit>

namespace blotix {

// A text field that leaves its text unselected when it gets the focus, also by Tab.
class NoAutoSelectEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace blotix
