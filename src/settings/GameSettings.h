#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "engine/Colour.h"
#include "engine/GameState.h"
#include "engine/Level.h"

class QSettings;

namespace blotix {

// Everything the options dialog edits, in one object that one running copy owns: the players,
// the board, the connection's role and address, the sound switches, and the locks a connection
// puts on some of them. The dialog shows and edits it; the game, the link to the peer, the
// windows and the remembered settings read it. Every change is told by changed().
//
// Two sets of colours: the ones being edited, and the ones the board shows, which follow the
// edited ones when the dialog is confirmed (applyColours).
class GameSettings : public QObject {
    Q_OBJECT

public:
    static constexpr int StartBoardSize = 11;
    static inline const QString StartPort = QStringLiteral("222");
    // The ports a connection may use, and the longest port text.
    static constexpr int LowestPort = 1;
    static constexpr int HighestPort = 65535;
    static constexpr int PortLength = 5;
    // Whether text is a port number: digits only, from LowestPort to HighestPort.
    static bool isPort(const QString& text);

    // Which end of a connection this copy is to be.
    enum class Role { Client, Server };

    explicit GameSettings(QObject* parent = nullptr);

    // --- Players (seat 1 or 2) ---
    // The name as the name field holds it; it never holds "@", which ends a name on the wire.
    QString name(int seat) const { return names_[index(seat)]; }
    void setName(int seat, const QString& name);
    // The name people read for the one who plays the seat: while connected, the peer's name
    // for the Network seat ("Waiting for the other player" until it is known) and "Computer 1"
    // or "Computer 2" for a computer seat, which both copies play alike; else the name, or
    // "Player 1" / "Player 2" while it is blank.
    QString playerName(int seat) const;
    // Whether the seat's name is the peer's while connected, not one to edit here.
    bool nameShownFromPeer(int seat) const;
    // What the seat's name field shows: the name, or the peer's as it arrived.
    QString fieldName(int seat) const;
    // The name the peer sent for itself in this connection; none before it arrives.
    void setPeerName(const std::optional<QString>& name);
    // The seat the person at this computer plays: the Human seat facing a Network seat, else
    // the first Human seat; 0 without one.
    int personSeat() const;
    // The name of the person at this computer: the name of that seat, or the one given last
    // while no seat is the person's.
    QString personName() const;
    // Names the person at this computer, and that person's seat; an empty name changes nothing.
    void setPersonName(const QString& name);
    PlayerKind seatKind(int seat) const { return seats_[index(seat)]; }
    void setSeatKind(int seat, PlayerKind kind);
    // The player (1 or 2) who begins the next game.
    int beginner() const { return beginner_; }
    void setBeginner(int player);
    Colour pieceColour(int seat) const;
    void setPieceColour(int seat, Colour colour);

    // --- The board ---
    // 6..60; a size outside is taken to the nearest end.
    int boardSize() const { return boardSize_; }
    void setBoardSize(int size);
    Colour tileColour(int parity) const;  // parity 1: column + row even, 2: odd
    void setTileColour(int parity, Colour colour);
    // The colours as they are being edited.
    BoardColours colours() const;
    // The colours the board shows; they follow the edited ones on applyColours.
    const BoardColours& boardColours() const { return boardColours_; }
    void applyColours();

    // --- The computer ---
    // How well the Computer seats play in games without a Network seat.
    Level level() const { return level_; }
    void setLevel(Level level);

    // --- The players facing the peer ---
    // The name of the player here who faces the peer: the seat opposite a Network seat (seat 2
    // when seat 1 is Network); empty without a Network seat.
    QString localPlayerName() const;
    // The name of the peer: the one it sent, else that of the peer's seat (seat 1 when it is
    // Network, else seat 2).
    QString peerName() const;
    // The name of the person at a server that greets its client: the last Human seat; empty
    // when no seat is a person here.
    QString greetingName() const;
    // The seat of the peer: 1 or 2 for the first Network seat, 0 without one.
    int networkSeat() const;

    // --- The connection ---
    Role role() const { return role_; }
    void setRole(Role role);
    QString host() const { return host_; }
    void setHost(const QString& host);
    QString port() const { return port_; }
    void setPort(const QString& port);

    // --- Sounds ---
    bool networkSounds() const { return networkSounds_; }
    void setNetworkSounds(bool on);
    bool localSounds() const { return localSounds_; }
    void setLocalSounds(bool on);

    // --- What a connection locks ---
    // A listening server, a client's attempt or connection: the page offers to close it.
    bool linkActive() const { return linkActive_; }
    void setLinkActive(bool active);
    // The role buttons.
    bool rolesLocked() const { return rolesLocked_; }
    void setRolesLocked(bool locked);
    // The seat kinds and the button that restores the start values: the server decides.
    bool seatsLocked() const { return seatsLocked_; }
    void setSeatsLocked(bool locked);
    // The board size and the beginner: the server decides.
    bool boardLocked() const { return boardLocked_; }
    void setBoardLocked(bool locked);
    // A name field that shows the peer's name.
    bool nameLocked(int seat) const { return nameLocked_[index(seat)]; }
    void setNameLocked(int seat, bool locked);
    // Every lock off, the page idle: the state of a copy without a connection.
    void unlockAll();

    // --- What the options dialog may take back ---
    // The person's choices of players, board and sounds.
    struct Choices {
        std::array<QString, 2> names;
        std::array<PlayerKind, 2> seats;
        int beginner;
        std::array<Colour, 2> pieces;
        std::array<Colour, 2> tiles;
        int boardSize;
        bool networkSounds;
        bool localSounds;
    };
    Choices choices() const;
    // Puts choices back, except what a connection decides now: the seats while it stands, the
    // board while it is locked, a name field that shows the peer's name.
    void restoreChoices(const Choices& choices);

    // --- Start values ---
    // The values the Default button restores: names, seat kinds, colours and board size.
    void restoreDefaults();

    // --- Remembered between runs ---
    // Names, seat kinds, colours (edited and shown), board size, level, host and port, read from
    // settings; a value that is missing or out of range keeps what is here.
    void restore(const QSettings& settings);
    void save(QSettings& settings) const;

signals:
    // Some value changed.
    void changed();
    // The colours the board shows changed.
    void boardColoursChanged();

private:
    static int index(int seat) { return seat == 1 ? 0 : 1; }
    static QString blankAsPlayer(const QString& name, int seat);
    template <typename T>
    void assign(T& field, const T& value);

    std::array<QString, 2> names_;
    QString personName_;                // given while no seat is the person's
    std::optional<QString> peerName_;  // what the peer of this connection calls itself
    std::array<PlayerKind, 2> seats_{Human, Computer};
    int beginner_ = 1;
    std::array<Colour, 2> pieces_{colours::Green, colours::Red};
    std::array<Colour, 2> tiles_{colours::Blue, colours::Yellow};
    BoardColours boardColours_;
    int boardSize_ = StartBoardSize;
    Level level_ = Level::Classic;
    Role role_ = Role::Client;
    QString host_;
    QString port_ = StartPort;
    bool networkSounds_ = true;
    bool localSounds_ = true;
    bool linkActive_ = false;
    bool rolesLocked_ = false;
    bool seatsLocked_ = false;
    bool boardLocked_ = false;
    std::array<bool, 2> nameLocked_{false, false};
};

}  // namespace blotix
