#pragma once

#include <QWidget>
#include <optional>
#include <vector>

namespace blotix {

// The cursor of one running copy: overrides that stack like the application's override
// cursor, shown on the copy's main window only, so that another copy in the same process
// neither sees nor changes them. While a modal window blocks the main window no override is in
// effect: every control shows its own cursor, and the overrides return when it closes.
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
    // The top override in effect; nothing while the default cursor shows.
    std::optional<Qt::CursorShape> current() const;
    // Takes the overrides out of effect while a modal window is open, and puts them back.
    void setSuspended(bool suspended);

private:
    void apply();

    QWidget& window_;
    std::vector<Qt::CursorShape> overrides_;
    bool suspended_ = false;
};

}  // namespace blotix
