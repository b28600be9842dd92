/*
 * Lets the base class handle the focus, then drops the selection it made.
 */
#include "options/NoAutoSelectEdit.h"

namespace blotix {

void NoAutoSelectEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    deselect();
}

}  // namespace blotix
