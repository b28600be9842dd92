#include "WireText.h"

#include "GameState.h"

namespace blotix {

QString seatCode(int playerKind)
{
    switch (playerKind) {
    case Human:
        return QStringLiteral("2");
    case Computer:
        return QStringLiteral("1");
    default:
        return QStringLiteral("0");
    }
}

QString optionsMessage(int seat1Kind, int seat2Kind, bool player2Begins,
                       const QString& boardSizeText)
{
    return QStringLiteral("@O") + seatCode(seat1Kind) + seatCode(seat2Kind) +
           (player2Begins ? QStringLiteral("2") : QStringLiteral("1")) + boardSizeText;
}

QString nameMessage(const QString& name)
{
    return QStringLiteral("@N") + name + QStringLiteral("@");
}

}  // namespace blotix
