#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace blotix {

class GameSettings;
class PeerLink;
class SoundBoard;
class SoundOutput;
class SoundButton;
class SoundGroup;

// The chat window: the twenty sound buttons (Tab reaches the last five, the arrow keys go from
// button to button), the conversation, the input line and the connection status. It stays above
// other windows, except while a modal window of the program is open: that one always stands
// above it. Closing it only hides it. The names in front of the lines come from the settings at
// the moment a line is shown; the buttons play the sound board's files.
class ChatWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int DesignWidth = 286;
    static constexpr int DesignHeight = 271;
    // The lines the conversation keeps; the oldest go first.
    static constexpr int MaxConversationLines = 10000;
    // The help context number of the help book's page on this window.
    static constexpr int HelpContext = 500;

    // Builds the window hidden and loads the sound table into sounds. Everything given
    // outlives the window.
    ChatWindow(const GameSettings& settings, SoundBoard& sounds, PeerLink& peer,
               SoundOutput& output);

    // Chat lines from the peer, in order: each shown after the peer's name, and the window
    // shown if hidden. The lines that come within one turn of the event loop join the
    // conversation together, when the turn is over or a line of this copy's own comes.
    void ShowPeerLines(const QStringList& texts);
    // Adds a line of this copy's own (its person's chat, ">>" notices) to the text area, as it
    // stands, after the peer's lines that wait.
    void appendLine(const QString& line);
    // Adds a notice about the connection: ">>" and text.
    void appendNotice(const QString& text);
    // The connection status line at the window's bottom.
    void setStatusText(const QString& text);
    QString statusText() const;
    // A sound message from the peer: plays the file of that name from the person's own sounds
    // folder, or else the program's, when network sounds are on. Folders in the peer's path are
    // never followed.
    void PlayPeerSound(const QString& path);

    // The window opens beside mainWindow the first time it is shown, unless it has a place of
    // its own from restorePlace.
    void setMainWindow(const QWidget* mainWindow);
    // Puts the window where saveGeometry() found it in a run before, when a screen still shows
    // it.
    void restorePlace(const QByteArray& saved);
    // Whether the window has a place of its own: it has been shown, or its place restored.
    bool hasPlace() const { return placed_; }

    // Fills the sound board from the INI file, defaults where it holds none.
    void LoadSoundTable();
    // The group that holds the sound buttons.
    SoundGroup* soundGroup() const { return grpSounds; }

    // Sends the input line to the peer, if connected, and shows it.
    void Button1Click();
    // Sends a sound message with file to the peer, if connected.
    void SendSound(const QString& file);

signals:
    // The user closed the window.
    void closed();
    // F1: the user asked for help on this window (HelpContext).
    void helpRequested(int context);
    // A line from the peer showed the hidden window.
    void shownByPeer();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormResize();
    void SoundButton1Click(SoundButton* button);
    // The number of the sound button that key moves the focus to from button; 0 for a key that
    // does not move it.
    int soundButtonAfterKey(SoundButton* button, const QKeyEvent& key) const;
    // Keeps the window above all others, or lets it sink among them.
    void setStaysOnTop(bool onTop);
    // The buttons show the sound board's files and hints, and play as the settings say.
    void showSound(int n);
    void showPlayOption();
    // Adds the lines that wait to the text area in one go.
    void appendWaitingLines();

    const GameSettings& settings_;
    SoundBoard& sounds_;
    PeerLink& peer_;
    SoundOutput& output_;
    SoundGroup* grpSounds;
    QPlainTextEdit* Memo1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QStatusBar* StatusBar;
    QLabel* statusLabel_;
    // Lines not in the conversation yet, at most MaxConversationLines, the oldest first.
    QStringList waitingLines_;
    bool appendDue_ = false;  // appendWaitingLines is queued
    const QWidget* mainWindow_ = nullptr;
    bool placed_ = false;
};

// The line shown for a chat text after name: "name action" for a text that begins with
// "/me ", otherwise "<name> text".
QString chatLine(const QString& name, const QString& text);

}  // namespace blotix
