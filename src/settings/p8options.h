#pragma once

#include <QDialog>
#include <QString>

#include "engine/GameState.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;
class QTabWidget;

namespace blotix {

class ColourPanel;
class NetworkControl;
class SoundOutput;
class SoundPlaces;
class TSoundButton;
class TSoundGroup;
class UpDown;

// The options dialog: names, seat kinds, colours, beginner, board size, the networking and the
// sound pages. Its controls hold the settings; the rest of the program reads them when needed.
class TOptions : public QDialog {
    Q_OBJECT

public:
    // Creates the dialog with the start values taken from state (the colours, the seat kinds).
    // mainWindow is the window it is centred over each time it opens.
    TOptions(const GameState& state, QWidget* mainWindow);

    int boardSize() const;          // the board-size spinner's position, 6..60
    QString boardSizeText() const;  // the board-size field's text
    int seatKind(int seat) const;   // selected index of the seat list of seat 1 or 2 (PlayerKind)
    bool isBegin1Checked() const;
    void checkBeginner(int player);  // checks Begin1 (player 1) or Begin2 (player 2)
    QString name1() const;
    QString name2() const;
    Colour colour1() const;  // the colour panels' values
    Colour colour2() const;
    Colour tile1() const;
    Colour tile2() const;
    // The folder the sound-file chooser opens in: "sounds/" beside the program.
    QString openDialogFolder() const;
    bool isNetSoundsChecked() const;
    bool isLocalSoundsChecked() const;

    // Gives the Sound page the chat window's sound buttons it edits, where the sounds and the
    // INI file lie, and where its test button plays. Until then the page edits nothing.
    void attachSounds(TSoundGroup* buttons, const SoundPlaces* places, SoundOutput* output);

    // The remembered settings: names, seat kinds, colours, board size, host and port. A value
    // that is missing or that its control could not hold leaves the control as it is.
    void restoreSettings(const QSettings& settings);
    void saveSettings(QSettings& settings) const;

    // --- The Networking page and what the peer sends ---

    // The connection the Networking page starts and ends; nullptr: the page starts nothing.
    void setNetworkControl(NetworkControl* control) { network_ = control; }
    // The role buttons: the page for listening as server, or for connecting as client.
    void ServerClick();
    void ClientClick();
    // The connect button: listens or closes as server, connects or closes as client.
    void btnConnectClick();
    // The connection status field.
    void setStatusText(const QString& text);
    QString statusText() const;
    // Sets the connect button's caption ("Connect", "Listen", "Close").
    void setConnectCaption(const QString& caption);
    // The settings the server sends, written even into disabled controls.
    void setSeatKind(int seat, int kind);  // any index the list may take; -1: no item
    void setBoardSize(int size);           // clamped to 6..60
    // Writes the peer's name into the name field of seat 1 or 2 and disables that field.
    void setPeerName(int seat, const QString& name);
    // Enables or disables the seat lists and "Default" (while the server has a client, and
    // while the client is connected).
    void setSeatsEnabled(bool enabled);
    // Enables or disables the board size and the beginner (while the client is connected).
    void setBoardEnabled(bool enabled);
    // Enables both name fields again.
    void enableNames();
    // Enables or disables the role buttons Client and Server.
    void setRolesEnabled(bool enabled);

    // Closes the dialog; a board size typed into its field counts first, as when the field
    // loses the focus.
    void done(int result) override;

signals:
    // The user asked for help on a control with this help context number.
    void helpRequested(int context);
    // "Default" asks for the sound table to be reloaded from the INI file.
    void soundTableReloadRequested();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPlayersPage(QWidget* frame);
    void buildGameBoardPage(QWidget* frame);
    void buildNetworkingPage(QWidget* frame);
    void buildSoundPage(QWidget* frame);
    void FormCreate(const GameState& state);         // the start values
    void FormShow();                                 // runs at every opening: centres the dialog
    void Color1Click(ColourPanel* panel);            // serves Color1, Color2, Tile1 and Tile2
    void Button3Click();                             // "Default"
    void Edit1Change();                              // the sound fields of button number sndNr
    void btnBrowseClick();
    void btnSoundsOKClick();
    void btnSaveClick();  // "Save All"
    void chkLocalSoundsClick();
    void requestHelpForFocus();                      // F1
    // A box with text whose top-left corner stands a third into the dialog.
    void showPageMessage(const QString& text);
    int helpContextOf(const QWidget* widget) const;  // 0: none up to this window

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
    // Sound
    QCheckBox* chkNetSounds;
    QCheckBox* chkLocalSounds;
    QLineEdit* Edit1;  // the number of the sound button being configured
    UpDown* sndNr;
    TSoundButton* SndTest;
    QPushButton* btnSoundsOK;
    QPushButton* btnSave;
    QLineEdit* EditFilename;
    QPushButton* btnBrowse;
    QLineEdit* EditHint;
    // Buttons
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // Cancel
    QPushButton* Button3;  // Default

    QString openDialogFolder_;
    NetworkControl* network_ = nullptr;
    TSoundGroup* soundButtons_ = nullptr;  // the chat window's
    const SoundPlaces* soundPlaces_ = nullptr;
};

}  // namespace blotix
