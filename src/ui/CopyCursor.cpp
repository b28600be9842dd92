/*
 * Keeps a stack of cursor shapes for one window. Every change to the stack or to the suspension
 * goes through apply, which shows the top shape, or the window's own cursor when the stack is
 * empty or suspended.
 */
#include "ui/CopyCursor.h"

namespace blotix {

void CopyCursor::push(Qt::CursorShape shape)
{
    overrides_.push_back(shape);
    apply();
}

void CopyCursor::change(Qt::CursorShape shape)
{
    // On an empty stack change and pop do nothing.
    if (overrides_.empty())
        return;
    overrides_.back() = shape;
    apply();
}

void CopyCursor::pop()
{
    if (overrides_.empty())
        return;
    overrides_.pop_back();
    apply();
}

std::optional<Qt::CursorShape> CopyCursor::current() const
{
    if (overrides_.empty() || suspended_)
        return std::nullopt;
    return overrides_.back();
}

void CopyCursor::setSuspended(bool suspended)
{
    if (suspended == suspended_)
        return;
    suspended_ = suspended;
    apply();
}

void CopyCursor::apply()
{
    if (overrides_.empty() || suspended_)
        window_.unsetCursor();
    else
        window_.setCursor(overrides_.back());
}

}  // namespace blotix
