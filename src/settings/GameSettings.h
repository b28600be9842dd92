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

// The values a first start gives, which the Default button and a remembered setting that is
// missing or out of range give again.
struct StartValues {
    static constexpr std::array<PlayerKind, 2> seats{Human, Computer};
    static constexpr std::array<Colour, 2> pieces{BoardColours{}.piece1, BoardColours{}.piece2};
    static constexpr std::array<Colour, 2> tiles{BoardColours{}.tile1, BoardColours{}.tile2};
    static constexpr int beginner = 1;
    static constexpr int boardSize = 11;
    static constexpr Level level = Level::Classic;
    static constexpr quint16 port = 222;
    // "Player 1" and "Computer 2", in the person's language.
    static QString name(int seat);
};

// How the board is drawn: the wood look, or the classic chequerboard in the four chosen colours.
enum class BoardLook { Wood, Classic };
// How long a move takes to show: at once, or grown, travelled and turned quickly or calmly.
enum class AnimationSpeed { Off, Fast, Normal };

// The person's choices of how the game looks and sounds, remembered between runs.
struct Appearance {
    BoardLook look = BoardLook::Wood;
    bool coordinates = true;  // column letters and row numbers in the board's margin
    bool targets = true;      // a picked-up piece's clone and jump targets marked
    AnimationSpeed animation = AnimationSpeed::Normal;
    bool gameSounds = true;   // a move, a capture and a game's end are heard
    bool operator==(const Appearance&) const = default;
};

// Everything the options dialog edits, in one object that one running copy owns: the players,
// the board, the connection's role and address, and the sound switches. The dialog shows and
// edits it; the game, the link to the peer, the windows and the remembered settings read it.
// Every change is told by changed().
//
// What a connection brings is kept apart from the person's own choices: while a connection
// lasts (from Listen or Connect until it is closed), the names, the seat kinds, the beginner and
// the board size in force are the connection's. They start as the person's, take what the
// server dictates to its client (and the person's name moved to the seat it gives) or what
// Listen makes of the seats, and every edit meanwhile changes them; the person's own come back
// when the connection ends, and only they are remembered.
//
// Two sets of colours: the ones being edited, and the ones the board shows, which follow the
// edited ones when the dialog is confirmed (applyColours).
class GameSettings : public QObject {
    Q_OBJECT

public:
    // Which end of a connection this copy is to be.
    enum class Role { Client, Server };

    explicit GameSettings(QObject* parent = nullptr);

    // --- Players (seat 1 or 2) ---
    // The name as the name field holds it; it never holds "@", which ends a name on the wire.
    QString name(int seat) const { return inForce().names[index(seat)]; }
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
    PlayerKind seatKind(int seat) const { return inForce().seats[index(seat)]; }
    void setSeatKind(int seat, PlayerKind kind);
    // The player (1 or 2) who begins the next game.
    int beginner() const { return inForce().beginner; }
    void setBeginner(int player);
    Colour pieceColour(int seat) const;
    void setPieceColour(int seat, Colour colour);

    // --- The board ---
    // 6..60; a size outside is taken to the nearest end.
    int boardSize() const { return inForce().boardSize; }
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

    // --- How the game looks and sounds ---
    const Appearance& appearance() const { return appearance_; }
    void setAppearance(const Appearance& appearance);

    // --- The game left unfinished ---
    // Whether a game in progress when the program ends is on the board at the next start.
    bool restoreUnfinished() const { return restoreUnfinished_; }
    void setRestoreUnfinished(bool on);

    // --- What a connection brought ---
    // A connection starts: the names, the seats, the beginner and the board size in force are
    // its own from now on, starting as the person's.
    void holdForConnection();
    // The connection ended: the person's own names, seats, beginner and board size come back,
    // and the peer's name is forgotten.
    void endConnection();
    // Whether a connection lasts.
    bool connectionHeld() const { return connection_.has_value(); }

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
        Appearance appearance;
        bool restoreUnfinished;
    };
    Choices choices() const;
    // Puts choices back, except a name field that shows the peer's name, and the seats or the
    // board (size and beginner) where keepSeats or keepBoard says a connection decides them.
    void restoreChoices(const Choices& choices, bool keepSeats, bool keepBoard);

    // --- Start values ---
    // The values the Default button restores: names, seat kinds, colours and board size.
    void restoreDefaults();

    // --- Remembered between runs ---
    // Names, seat kinds, colours (edited and shown), board size, level, host and port, read from
    // settings; a value that is missing or out of range keeps what is here. save writes the
    // person's own names, seats and board size, not a connection's.
    void restore(const QSettings& settings);
    void save(QSettings& settings) const;

signals:
    // Some value changed.
    void changed();
    // The colours the board shows changed.
    void boardColoursChanged();
    // The look, the board's marks, the animation speed or the game sounds changed.
    void appearanceChanged();

private:
    // The values of play that a connection takes over while it lasts.
    struct Play {
        std::array<QString, 2> names;
        std::array<PlayerKind, 2> seats = StartValues::seats;
        int beginner = StartValues::beginner;
        int boardSize = StartValues::boardSize;
    };

    static int index(int seat) { return seat == 1 ? 0 : 1; }
    static QString blankAsPlayer(const QString& name, int seat);
    template <typename T>
    void assign(T& field, const T& value);
    const Play& inForce() const { return connection_ ? *connection_ : own_; }
    Play& inForce() { return connection_ ? *connection_ : own_; }

    QString personName_;               // given while no seat is the person's
    std::optional<QString> peerName_;  // what the peer of this connection calls itself
    Play own_;                         // the person's choices
    std::optional<Play> connection_;   // the connection's, while one lasts
    std::array<Colour, 2> pieces_ = StartValues::pieces;
    std::array<Colour, 2> tiles_ = StartValues::tiles;
    BoardColours boardColours_;
    Level level_ = StartValues::level;
    Role role_ = Role::Client;
    QString host_;
    QString port_ = QString::number(StartValues::port);
    bool networkSounds_ = true;
    bool localSounds_ = true;
    Appearance appearance_;
    bool restoreUnfinished_ = true;
};

}  // namespace blotix
