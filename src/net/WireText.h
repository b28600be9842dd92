#pragma once

#include <QString>

namespace blotix {

// The texts two running copies send each other. Pure functions: the socket layer turns the
// texts into bytes and back.

// The new-game message: the server starts a game, the client follows.
inline const QString NewGameMessage = QStringLiteral("@I");

// The digit that tells the peer the kind of a seat as the peer is to see it: the sender's
// person is the peer's Network seat and the other way round; a computer stays a computer.
// Anything else counts as a person at the peer.
QString seatCode(int playerKind);

// "@O", the seat codes of seats 1 and 2, "2" when player 2 begins or else "1", and the board
// size as the options show it.
QString optionsMessage(int seat1Kind, int seat2Kind, bool player2Begins,
                       const QString& boardSizeText);

// "@N", the name and "@".
QString nameMessage(const QString& name);

}  // namespace blotix
