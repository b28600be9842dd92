#pragma once

#include <QString>

namespace blotix {

// What the connection handlers ask of the main window. The main window implements it.
class NetworkHost {
public:
    virtual ~NetworkHost() = default;

    // The program's general error box, with text as plain text; returns when it is closed.
    virtual void showError(const QString& text) = 0;
    // A plain message box with an OK button (a warning's icon when warning is set); returns when
    // it is closed.
    virtual void showMessage(const QString& text, bool warning = false) = 0;
    // Closes the main window, which ends this copy of the program.
    virtual void endProgram() = 0;
};

}  // namespace blotix
