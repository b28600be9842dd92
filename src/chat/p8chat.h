#pragma once

#include <QString>
#include <QWidget>

namespace blotix {

// The chat window. It stays above other windows; closing it only hides it.
class TfrmChat : public QWidget {
    Q_OBJECT

public:
    static constexpr int DesignWidth = 286;
    static constexpr int DesignHeight = 271;

    TfrmChat();

    // A chat line from the peer: shown after the peer's name, and the window shown if hidden.
    void ShowPeerLine(const QString& text);
    // Adds a line of the program's own (">>" notices) to the text area, as it stands.
    void appendLine(const QString& line);
    // The connection status line at the window's bottom.
    void setStatusText(const QString& text);
    // A sound message from the peer: plays the file of that name from this copy's sounds
    // folder, when network sounds are on.
    void PlayPeerSound(const QString& path);

signals:
    // The user closed the window.
    void closed();
    // A line from the peer showed the hidden window.
    void shownByPeer();

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace blotix
