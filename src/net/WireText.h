#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "engine/Move.h"

namespace blotix {

// The texts two running copies send each other. Pure functions: the socket layer turns the
// texts into bytes and back (toWire, fromWire), and nothing else converts them.

// The longest text that goes out as one message; longer texts are cut to it.
inline constexpr int MaxMessageLength = 255;
// The version this copy speaks; the client compares the server's with it, letter for letter.
inline const QString ProgramVersion = QStringLiteral("0.65b");
// The byte that ends every message once two copies of Blotix have agreed on framing
// (MessageReader); no message text holds it.
inline constexpr char FrameEnd = '\0';
// The new-game message: the server starts a game, the client follows.
inline const QString NewGameMessage = QStringLiteral("@I");

// --- Building ---

// The text cut to its first count characters, a character outside the basic plane counted once.
QString cutToCharacters(const QString& text, int count);
// The text cut to its first MaxMessageLength characters.
QString cutToMessage(const QString& text);

// The digit that tells the peer the kind of a seat as the peer is to see it: the sender's
// person is the peer's Network seat and the other way round; a computer stays a computer.
// Anything else counts as a person at the peer.
QString seatCode(int playerKind);

// "@O", the seat codes of seats 1 and 2, "2" when player 2 begins or else "1", and the board
// size as the options show it.
QString optionsMessage(int seat1Kind, int seat2Kind, bool player2Begins,
                       const QString& boardSizeText);

// "@N", the name and "@"; a name too long for one message is cut so that the "@" fits.
QString nameMessage(const QString& name);

// "@V", ProgramVersion and "@".
QString versionMessage();

// "@M" and the four coordinates (from 1), separated by commas.
QString moveMessage(int fromCol, int fromRow, int toCol, int toRow);

// "@S" and the sound file's path as the sound button holds it, its folders separated by "\",
// as the peer takes the text after the last "\" or ":" for the file name. A path longer than
// the message allows loses its front, so that the file name arrives whole.
QString soundMessage(const QString& path);

// The chat line with every "@" at its start removed; empty when nothing is left to send.
QString chatMessage(const QString& line);

// --- Reading ---

enum class MessageKind { Options, Name, Move, NewGame, Sound, Version, Chat };

// Which end of the connection reads a text: the server understands fewer kinds.
enum class Side { Client, Server };

// The kind of a received text by its first two characters, tested in the order the receiving
// side knows them; whatever that side does not know is a chat line.
MessageKind classify(const QString& text, Side side);

// A field of a peer's message that is not a number.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& field);
    // "'<field>' is not a valid integer value", for the user's error box.
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The number a field holds: plain decimal digits only (no sign, no blanks, no hex), at least
// one, and no larger than a 32-bit signed integer. @throws ConversionError otherwise.
int toInteger(const QString& field);

// The name of a name message: the text after "@N" up to the next "@", at most as long as a
// message; empty without a closing "@".
QString nameField(const QString& text);

// A received chat text as the lines it is shown in: pieces of at most MaxMessageLength
// characters. One message is never longer; a longer text holds several the peer sent back to
// back, or comes from a peer that does not keep to the protocol.
QStringList chatLines(const QString& text);
// The version of a version message: the text after "@V" up to the next "@".
QString versionField(const QString& text);

// The raw fields of an options message, taken one character each for the seats and the
// beginner and at most two characters for the board size. None is converted yet: the reader
// applies them one after the other and stops at the first that does not convert.
struct OptionsFields {
    QString seat1;
    QString seat2;
    QString beginner;
    QString boardSize;
};
OptionsFields optionsFields(const QString& text);

// The four numbers of a move message, as the peer sent them; nothing is checked against a board.
// @throws ConversionError for the first field that is not a number.
Move ParseMoveText(const QString& text);

// --- Bytes ---

// A text as the bytes that go on the wire, in the Windows-1252 code page; a character the
// code page lacks goes out as "?".
QByteArray toWire(const QString& text);
// Bytes from the wire, read in the Windows-1252 code page.
QString fromWire(const QByteArray& bytes);

// Cuts one read into the messages the peer sent back to back. A read is cut only where a
// message's own format marks its end (a name or version message at its closing "@", the
// new-game message after its two characters, a move message where its digits end, an options
// message where its board size ends) and the rest begins with "@" and a letter the receiving
// side knows. Chat and sound texts run to the end of the read. Every byte of the read is in
// exactly one of the parts, in order; an empty read gives one empty part.
QList<QByteArray> splitRead(const QByteArray& read, Side side);

}  // namespace blotix
