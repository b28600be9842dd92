#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "settings/GameSettings.h"
#include "settings/NetworkControl.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace blotix {

class ColourPanel;
class SoundBoard;
class SoundOutput;
class SoundButton;
class UpDown;

// The options dialog: names, seat kinds, colours, beginner, board size, the networking, the
// sound and the appearance pages. It shows the settings model and writes every edit into it at once (so Cancel
// keeps the edits, as OK does); the colours reach the board on OK alone. The Networking page
// starts and ends the connection through a NetworkControl; the Sound page edits the sound
// board that the chat window's buttons play.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    // mainWindow is the window it is centred over each time it opens. settings and sounds
    // outlive the dialog.
    OptionsDialog(GameSettings& settings, SoundBoard& sounds, SoundOutput* testOutput,
                  QWidget* mainWindow);

    GameSettings& settings() const { return settings_; }
    // The folder the sound-file chooser opens in: the sounds folder.
    QString openDialogFolder() const;

    // --- The Networking page ---

    // The connection the Networking page starts and ends, and whose locks the controls follow;
    // nullptr: the page starts nothing and nothing is locked.
    void setNetworkControl(NetworkControl* control);
    // Every control shows what the settings hold, and is enabled unless the connection locks
    // it. Runs on every change of the settings, and is to run when the connection's locks
    // change.
    void showSettings();
    // The role buttons: the page for listening as server, or for connecting as client.
    void ServerClick();
    void ClientClick();
    // The connect button: listens or closes as server, connects or closes as client.
    void btnConnectClick();
    // The connection status field.
    void setStatusText(const QString& text);
    QString statusText() const;

    // Closes the dialog; a board size typed into its field counts first, as when the field
    // loses the focus.
    void done(int result) override;

signals:
    // The user asked for help on a control with this help context number.
    void helpRequested(int context);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPlayersPage(QWidget* frame);
    void buildGameBoardPage(QWidget* frame);
    void buildNetworkingPage(QWidget* frame);
    void buildSoundPage(QWidget* frame);
    void buildAppearancePage(QWidget* frame);
    // The Appearance page shows the look, the board's marks, the animation and the game sounds
    // as the settings hold them.
    void showAppearance();
    ConnectionLocks locks() const;
    void FormShow();                       // runs at every opening: centres the dialog
    void Color1Click(ColourPanel* panel);  // serves Color1, Color2, Tile1 and Tile2
    void Button3Click();                   // "Default"
    void Edit1Change();                    // the sound fields of button number sndNr
    // The file field and the Test button show file, a full path.
    void showSoundFile(const QString& file);
    void btnBrowseClick();
    void btnSoundsOKClick();
    void btnSaveClick();         // "Save All"
    void requestHelpForFocus();  // F1
    // Tells the person when the port field holds no port from 1 to 65535; true then.
    bool refuseBadPort();
    // A box with text whose top-left corner stands a third into the dialog.
    void showPageMessage(const QString& text);
    // A warning box with text, shown as plain text.
    void showWarning(const QString& text);
    int helpContextOf(const QWidget* widget) const;  // 0: none up to this window

    GameSettings& settings_;
    std::optional<GameSettings::Choices> before_;  // the choices as the dialog opened
    SoundBoard& sounds_;
    NetworkControl* network_ = nullptr;

    QTabWidget* PageControl1;
    // Players
    QLineEdit* Name1;
    QLineEdit* Name2;
    QComboBox* Player1;
    QComboBox* Player2;
    ColourPanel* Color1;
    ColourPanel* Color2;
    QRadioButton* Begin1;
    QRadioButton* Begin2;
    // Game Board
    ColourPanel* Tile1;
    ColourPanel* Tile2;
    QLineEdit* EditBoardSize;
    UpDown* BoardsArrow;
    // Networking
    QRadioButton* Client;
    QRadioButton* Server;
    QLineEdit* EditPort;
    QLineEdit* EditHost;
    QLineEdit* EditStatus;
    QPushButton* btnConnect;
    QLabel* lblHost;
    // Sound
    QCheckBox* chkNetSounds;
    QCheckBox* chkLocalSounds;
    QCheckBox* chkRestoreUnfinished;
    QLineEdit* Edit1;  // the number of the sound button being configured
    UpDown* sndNr;
    SoundButton* SndTest;
    QPushButton* btnSoundsOK;
    QPushButton* btnSave;
    QLineEdit* EditFilename;
    QPushButton* btnBrowse;
    QLineEdit* EditHint;
    // Appearance
    QComboBox* LookList;
    QCheckBox* chkCoordinates;
    QCheckBox* chkTargets;
    QComboBox* AnimationList;
    QCheckBox* chkGameSounds;
    // The file Browse chose for the shown button until O&k takes it; empty: none.
    QString browsedFile_;
    // Buttons
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // Cancel
    QPushButton* Button3;  // Default
};

}  // namespace blotix
