/*
 * Builds the status sentence about whose turn it is or how the game ended. With a next player of 1
 * or 2 it names that player, and thinking is checked before waiting for the peer. Otherwise it
 * compares the piece counts, and gives nothing when both are zero.
 */
#include "ui/TurnWords.h"

#include <algorithm>

namespace blotix {

QString TurnWords::describe(const Facts& facts)
{
    if (facts.nextPlayer == 1 || facts.nextPlayer == 2) {
        const QString& name = facts.names[facts.nextPlayer - 1];
        if (facts.thinking)
            return tr("%1 is thinking...").arg(name);
        if (facts.peerToMove)
            return tr("Waiting for %1").arg(name);
        return tr("%1 to move").arg(name);
    }
    if (facts.count1 + facts.count2 == 0)
        return {};
    if (facts.count1 == facts.count2)
        return tr("Draw, %1 to %2").arg(facts.count1).arg(facts.count2);
    const bool firstWins = facts.count1 > facts.count2;
    // With counts 20 and 44, the second name wins 44 to 20.
    return tr("%1 wins %2 to %3")
        .arg(facts.names[firstWins ? 0 : 1])
        .arg(std::max(facts.count1, facts.count2))
        .arg(std::min(facts.count1, facts.count2));
}

}  // namespace blotix
