#pragma once

#include <QWidget>
#include <optional>
#include <vector>

namespace blotix {

// The cursor of one running copy: overrides that stack like the application's override
// cursor, shown on the copy's main window only, so that another copy in the same process
// neither sees nor changes them. The main window grabs the mouse during a drag, so its cursor
// is the one on screen for the whole gesture.
class CopyCursor {
public:
    explicit CopyCursor(QWidget& window) : window_(window) {}
    CopyCursor(const CopyCursor&) = delete;  // bound to one window
    CopyCursor& operator=(const CopyCursor&) = delete;

    // Puts shape on top of the overrides.
    void push(Qt::CursorShape shape);
    // Replaces the top override. @pre an override is in place
    void change(Qt::CursorShape shape);
    // Drops the top override; the one below, or the default, shows again.
    void pop();
    // The top override; nothing while the default cursor shows.
    std::optional<Qt::CursorShape> current() const;

private:
    void apply();

    QWidget& window_;
    std::vector<Qt::CursorShape> overrides_;
};

// The default cursor, as an override, for the life of a modal window of the copy.
class DefaultCursor {
public:
    explicit DefaultCursor(CopyCursor& cursor) : cursor_(cursor) { cursor_.push(Qt::ArrowCursor); }
    ~DefaultCursor() { cursor_.pop(); }
    DefaultCursor(const DefaultCursor&) = delete;
    DefaultCursor& operator=(const DefaultCursor&) = delete;

private:
    CopyCursor& cursor_;
};

}  // namespace blotix
