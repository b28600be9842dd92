/*
 * Implements the settings object. Every setter funnels through assign, which writes a field and
 * emits changed only when the value differs. Names, seat kinds, beginner and board size are
 * reached through inForce, so while a connection is held its copy is edited and the person's own
 * stays untouched. The name methods decide, seat by seat, whether the peer's name, a computer
 * label or the local name is shown. restore reads each key with a strict parser that keeps the
 * current value on a missing or malformed entry, and save writes the person's own values back as
 * text.
 */
#include "settings/GameSettings.h"

#include <QSettings>
#include <algorithm>

#include "net/Numbers.h"

namespace blotix {

namespace {

// Renaming a key leaves earlier saved values unread, so restore keeps the current value for that
// setting.
const QString Name1Key = QStringLiteral("Players/Name1");
const QString Name2Key = QStringLiteral("Players/Name2");
const QString Seat1Key = QStringLiteral("Players/Kind1");
const QString Seat2Key = QStringLiteral("Players/Kind2");
const QString Color1Key = QStringLiteral("Players/Color1");
const QString Color2Key = QStringLiteral("Players/Color2");
const QString Tile1Key = QStringLiteral("Board/Tile1");
const QString Tile2Key = QStringLiteral("Board/Tile2");
const QString BoardSizeKey = QStringLiteral("Board/Size");
const QString LevelKey = QStringLiteral("Game/Level");
const QString HostKey = QStringLiteral("Network/Host");
const QString PortKey = QStringLiteral("Network/Port");
const QString LookKey = QStringLiteral("Board/Look");
const QString CoordinatesKey = QStringLiteral("Board/Coordinates");
const QString TargetsKey = QStringLiteral("Board/Targets");
const QString AnimationKey = QStringLiteral("Board/Animation");
const QString GameSoundsKey = QStringLiteral("Sound/GameSounds");
const QString RestoreUnfinishedKey = QStringLiteral("Game/RestoreUnfinished");

// The words the settings file uses for the looks and the animation speeds, in enum order.
const std::array<QString, 2> LookNames{QStringLiteral("wood"), QStringLiteral("classic")};
// readWord turns a word's place into the enum value, so this order must follow the enum: "fast" at
// place 1 reads as AnimationSpeed::Fast.
const std::array<QString, 3> AnimationNames{QStringLiteral("off"), QStringLiteral("fast"),
                                            QStringLiteral("normal")};

// The text stored under key, if there is one.
bool readText(const QSettings& settings, const QString& key, QString& text)
{
    const QVariant value = settings.value(key);
    // Only a value stored as a string counts; save writes everything as text, so numbers, colours
    // and switches are parsed from it.
    if (value.typeId() != QMetaType::QString)
        return false;
    text = value.toString();
    return true;
}

// The whole number stored under key, if it lies in minimum..maximum.
bool readNumber(const QSettings& settings, const QString& key, int minimum, int maximum,
                int& number)
{
    QString text;
    if (!readText(settings, key, text))
        return false;
    // A number that fails to parse or lies outside minimum..maximum returns false and leaves
    // number unchanged.
    const std::optional<int> value = decimalNumber(text);
    if (!value || *value < minimum || *value > maximum)
        return false;
    number = *value;
    return true;
}

bool readColour(const QSettings& settings, const QString& key, Colour& colour)
{
    // "#rrggbb", as colourText writes it.
    QString text;
    // Exactly seven characters with a leading '#' are needed: "#a0b1c2" passes, while "a0b1c2" and
    // "#abc" fail.
    if (!readText(settings, key, text) || text.size() != 7 || !text.startsWith(u'#'))
        return false;
    const QStringView digits = QStringView(text).mid(1);
    const auto isHexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
    };
    // Each of the six characters must be a hex digit, so "#12 45z" is refused before conversion.
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return false;
    const uint value = digits.toUInt(nullptr, 16);
    // Red comes from the top byte, then green, then blue.
    colour = rgb(int(value >> 16), int(value >> 8), int(value));
    return true;
}

// "true" or "false" (any case) stored under key.
bool readSwitch(const QSettings& settings, const QString& key, bool& on)
{
    QString text;
    if (!readText(settings, key, text))
        return false;
    // Surrounding spaces and letter case are ignored, so " TRUE " reads as true and "yes" is
    // refused.
    text = text.trimmed().toLower();
    if (text != QLatin1String("true") && text != QLatin1String("false"))
        return false;
    on = text == QLatin1String("true");
    return true;
}

// One of the words of names stored under key, as the enum value of its place.
template <typename Enum, std::size_t N>
bool readWord(const QSettings& settings, const QString& key, const std::array<QString, N>& names,
              Enum& value)
{
    QString text;
    if (!readText(settings, key, text))
        return false;
    // The word is trimmed and lowercased, so "Classic" matches place 1, which is
    // BoardLook::Classic.
    const auto found = std::find(names.begin(), names.end(), text.trimmed().toLower());
    if (found == names.end())
        return false;
    value = Enum(found - names.begin());
    return true;
}

QString switchText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString colourText(Colour colour)
{
    // The colour is written as six zero-padded lowercase hex digits: red 10, green 32 and blue 255
    // give "#0a20ff".
    return QStringLiteral("#%1").arg(
        (redOf(colour) << 16) | (greenOf(colour) << 8) | blueOf(colour), 6, 16, QLatin1Char('0'));
}

}  // namespace

QString StartValues::name(int seat)
{
    return seat == 1 ? GameSettings::tr("Player 1") : GameSettings::tr("Computer 2");
}

GameSettings::GameSettings(QObject* parent) : QObject(parent)
{
    // Only the names need filling here; the other Play fields start from StartValues.
    own_.names = {StartValues::name(1), StartValues::name(2)};
}

template <typename T>
void GameSettings::assign(T& field, const T& value)
{
    // An equal value emits nothing, so applying unchanged settings raises no changed signal.
    if (field == value)
        return;
    field = value;
    emit changed();
}

void GameSettings::setName(int seat, const QString& name)
{
    // "a@b" is stored as "ab".
    assign(inForce().names[index(seat)], QString(name).remove(u'@'));
}

QString GameSettings::playerName(int seat) const
{
    // A blank name the peer sent still reads as "Player n".
    if (nameShownFromPeer(seat))
        return peerName_ ? blankAsPlayer(*peerName_, seat) : tr("Waiting for the other player");
    // Both copies compute a computer seat's moves; both call it the same.
    if (connectionHeld() && seatKind(seat) == Computer)
        return tr("Computer %1").arg(seat);
    return blankAsPlayer(name(seat), seat);
}

QString GameSettings::blankAsPlayer(const QString& name, int seat)
{
    return name.trimmed().isEmpty() ? tr("Player %1").arg(seat) : name;
}

bool GameSettings::nameShownFromPeer(int seat) const
{
    // peerName_ is cleared by endConnection, so outside a connection only a name set after it
    // ended shows here.
    return seatKind(seat) == Network && (connectionHeld() || peerName_);
}

QString GameSettings::fieldName(int seat) const
{
    if (!nameShownFromPeer(seat))
        return name(seat);
    // Unlike playerName, a blank peer name is shown as it is, with no "Player n" substitution.
    return peerName_.value_or(tr("Waiting for the other player"));
}

void GameSettings::setPeerName(const std::optional<QString>& name)
{
    assign(peerName_, name);
}

int GameSettings::personSeat() const
{
    // With a Network seat, only the opposite seat can be the person's: Network in seat 1 gives 2
    // when seat 2 is Human, else 0. Without one, seat 1 is preferred.
    if (const int peer = networkSeat(); peer != 0) {
        const int own = peer == 1 ? 2 : 1;
        return seatKind(own) == Human ? own : 0;
    }
    if (seatKind(1) == Human)
        return 1;
    return seatKind(2) == Human ? 2 : 0;
}

QString GameSettings::personName() const
{
    const int seat = personSeat();
    // personName_ is used only while no seat belongs to the person.
    return seat != 0 ? name(seat) : personName_;
}

void GameSettings::setPersonName(const QString& name)
{
    if (name.isEmpty())
        return;
    personName_ = QString(name).remove(u'@');
    // The name is copied into the person's seat when there is one; otherwise it is only remembered
    // for personName.
    if (const int seat = personSeat(); seat != 0)
        setName(seat, personName_);
}

void GameSettings::setSeatKind(int seat, PlayerKind kind)
{
    assign(inForce().seats[index(seat)], kind);
}

void GameSettings::setBeginner(int player)
{
    // Any value other than 2 makes player 1 begin, so 0 and 3 both give 1.
    assign(inForce().beginner, player == 2 ? 2 : 1);
}

Colour GameSettings::pieceColour(int seat) const
{
    return pieces_[index(seat)];
}

void GameSettings::setPieceColour(int seat, Colour colour)
{
    assign(pieces_[index(seat)], colour);
}

void GameSettings::setBoardSize(int size)
{
    // The size is clamped before comparing, so any size below MinBoardSize becomes MinBoardSize
    // and emits changed only if that differs.
    assign(inForce().boardSize, std::clamp(size, MinBoardSize, MaxBoardSize));
}

Colour GameSettings::tileColour(int parity) const
{
    // index sends every value other than 1 to the second entry, so parities other than 1 read tile
    // 2.
    return tiles_[index(parity)];
}

void GameSettings::setTileColour(int parity, Colour colour)
{
    assign(tiles_[index(parity)], colour);
}

BoardColours GameSettings::colours() const
{
    return {tiles_[0], tiles_[1], pieces_[0], pieces_[1]};
}

void GameSettings::applyColours()
{
    // Edited colours reach the board only here, and boardColoursChanged fires only when something
    // differs.
    if (boardColours_ == colours())
        return;
    boardColours_ = colours();
    emit boardColoursChanged();
}

QString GameSettings::localPlayerName() const
{
    switch (networkSeat()) {
    case 1:
        // With the peer in seat 1, the local player is seat 2, and the reverse.
        return playerName(2);
    case 2:
        return playerName(1);
    default:
        return {};
    }
}

QString GameSettings::peerName() const
{
    // Without any Network seat this names seat 2.
    const int seat = seatKind(1) == Network ? 1 : 2;
    return blankAsPlayer(peerName_.value_or(name(seat)), seat);
}

QString GameSettings::greetingName() const
{
    // Seat 2 is checked first, so with two Human seats seat 2's name greets.
    if (seatKind(2) == Human)
        return playerName(2);
    if (seatKind(1) == Human)
        return playerName(1);
    return {};
}

int GameSettings::networkSeat() const
{
    if (seatKind(1) == Network)
        return 1;
    if (seatKind(2) == Network)
        return 2;
    return 0;
}

void GameSettings::setRole(Role role)
{
    assign(role_, role);
}

void GameSettings::setHost(const QString& host)
{
    assign(host_, host);
}

void GameSettings::setPort(const QString& port)
{
    assign(port_, port);
}

void GameSettings::setNetworkSounds(bool on)
{
    assign(networkSounds_, on);
}

void GameSettings::setLocalSounds(bool on)
{
    assign(localSounds_, on);
}

void GameSettings::setRestoreUnfinished(bool on)
{
    assign(restoreUnfinished_, on);
}

void GameSettings::setAppearance(const Appearance& appearance)
{
    if (appearance_ == appearance)
        return;
    appearance_ = appearance;
    // Both signals are emitted, so listeners of either learn of the change.
    emit appearanceChanged();
    emit changed();
}

void GameSettings::setLevel(Level level)
{
    assign(level_, level);
}

void GameSettings::holdForConnection()
{
    // An existing copy is kept, so a second call does not discard edits made during the
    // connection.
    if (connection_)
        return;
    // From here on inForce edits this copy, and own_ stays as the person left it.
    connection_ = own_;
    emit changed();
}

void GameSettings::endConnection()
{
    // With neither a copy nor a peer name there is nothing to forget, so no signal is emitted.
    if (!connection_ && !peerName_)
        return;
    connection_.reset();
    peerName_.reset();
    emit changed();
}

GameSettings::Choices GameSettings::choices() const
{
    // Taken from the values in force, so during a connection this snapshots the connection's
    // names, seats and board.
    const Play& play = inForce();
    return {play.names,     play.seats,     play.beginner, pieces_,     tiles_,
            play.boardSize, networkSounds_, localSounds_,  appearance_, restoreUnfinished_};
}

void GameSettings::restoreChoices(const Choices& choices, bool keepSeats, bool keepBoard)
{
    for (int seat : {1, 2}) {
        // A seat showing the peer's name is not edited here, so its name is left as it is.
        if (!nameShownFromPeer(seat))
            setName(seat, choices.names[index(seat)]);
        if (!keepSeats)
            setSeatKind(seat, choices.seats[index(seat)]);
        setPieceColour(seat, choices.pieces[index(seat)]);
        // The seat loop also serves as the tile parity, 1 and 2.
        setTileColour(seat, choices.tiles[index(seat)]);
    }
    if (!keepBoard) {
        setBeginner(choices.beginner);
        setBoardSize(choices.boardSize);
    }
    setNetworkSounds(choices.networkSounds);
    setLocalSounds(choices.localSounds);
    setAppearance(choices.appearance);
    setRestoreUnfinished(choices.restoreUnfinished);
}

void GameSettings::restoreDefaults()
{
    // Beginner, level, network address, sounds and appearance are left as they are.
    for (int seat : {1, 2}) {
        setName(seat, StartValues::name(seat));
        setPieceColour(seat, StartValues::pieces[index(seat)]);
        setTileColour(seat, StartValues::tiles[index(seat)]);
        setSeatKind(seat, StartValues::seats[index(seat)]);
    }
    setBoardSize(StartValues::boardSize);
}

void GameSettings::restore(const QSettings& settings)
{
    QString text;
    for (int seat : {1, 2}) {
        // Each value goes through its setter, so "@" removal, clamping and changed signals apply
        // just as for edits.
        if (readText(settings, seat == 1 ? Name1Key : Name2Key, text))
            setName(seat, text);
        int kind = 0;
        // The kind is stored as its enum number, and only numbers from Human's value to Network's
        // are taken.
        if (readNumber(settings, seat == 1 ? Seat1Key : Seat2Key, Human, Network, kind))
            setSeatKind(seat, PlayerKind(kind));
        Colour colour = 0;
        if (readColour(settings, seat == 1 ? Color1Key : Color2Key, colour))
            setPieceColour(seat, colour);
        if (readColour(settings, seat == 1 ? Tile1Key : Tile2Key, colour))
            setTileColour(seat, colour);
    }
    int size = 0;
    if (readNumber(settings, BoardSizeKey, MinBoardSize, MaxBoardSize, size))
        setBoardSize(size);
    // An unknown level name leaves the level unchanged.
    if (readText(settings, LevelKey, text))
        if (const std::optional<Level> level = levelFromName(text.toStdString()))
            setLevel(*level);
    if (readText(settings, HostKey, text))
        setHost(text);
    // The port is kept as text, and only when portNumber accepts it.
    if (readText(settings, PortKey, text) && portNumber(text))
        setPort(text);
    // The fields start from the current look, so each missing or malformed key keeps its field.
    // The struct is set once, giving at most one appearanceChanged.
    Appearance appearance = appearance_;
    readWord(settings, LookKey, LookNames, appearance.look);
    readSwitch(settings, CoordinatesKey, appearance.coordinates);
    readSwitch(settings, TargetsKey, appearance.targets);
    readWord(settings, AnimationKey, AnimationNames, appearance.animation);
    readSwitch(settings, GameSoundsKey, appearance.gameSounds);
    setAppearance(appearance);
    bool restoreUnfinished = restoreUnfinished_;
    if (readSwitch(settings, RestoreUnfinishedKey, restoreUnfinished))
        setRestoreUnfinished(restoreUnfinished);
    // The board then shows the restored colours at once instead of waiting for the dialog.
    applyColours();
}

void GameSettings::save(QSettings& settings) const
{
    // own_ is written, never a connection's copy, so seats and names a connection dictated are not
    // remembered.
    settings.setValue(Name1Key, own_.names[0]);
    settings.setValue(Name2Key, own_.names[1]);
    // The seat kind is written as a decimal number, the form readNumber parses back.
    settings.setValue(Seat1Key, QString::number(own_.seats[0]));
    settings.setValue(Seat2Key, QString::number(own_.seats[1]));
    settings.setValue(Color1Key, colourText(pieceColour(1)));
    settings.setValue(Color2Key, colourText(pieceColour(2)));
    settings.setValue(Tile1Key, colourText(tileColour(1)));
    settings.setValue(Tile2Key, colourText(tileColour(2)));
    settings.setValue(BoardSizeKey, QString::number(own_.boardSize));
    const std::string_view level = levelName(level_);
    // The level's name is written as Latin-1 text, which restore turns back into a level with
    // levelFromName.
    settings.setValue(LevelKey, QString::fromLatin1(level.data(), qsizetype(level.size())));
    settings.setValue(HostKey, host());
    settings.setValue(PortKey, port());
    settings.setValue(LookKey, LookNames[std::size_t(appearance_.look)]);
    settings.setValue(CoordinatesKey, switchText(appearance_.coordinates));
    settings.setValue(TargetsKey, switchText(appearance_.targets));
    settings.setValue(AnimationKey, AnimationNames[std::size_t(appearance_.animation)]);
    settings.setValue(GameSoundsKey, switchText(appearance_.gameSounds));
    settings.setValue(RestoreUnfinishedKey, switchText(restoreUnfinished_));
    // sync writes the values to storage now instead of waiting for QSettings to flush later.
    settings.sync();
}

}  // namespace blotix
