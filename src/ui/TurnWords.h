#pragma once

#include <QCoreApplication>
#include <QString>
#include <array>

namespace blotix {

// What the status bar says about the turn, in words.
class TurnWords {
    Q_DECLARE_TR_FUNCTIONS(TurnWords)

public:
    // Where the game stands, as the window knows it.
    struct Facts {
        std::array<QString, 2> names;  // the players' names as people read them
        int count1 = 0;
        int count2 = 0;
        int nextPlayer = 0;        // 1 or 2 while a game runs; 0 when none runs
        bool thinking = false;     // a computer seat searches for its move
        bool peerToMove = false;   // the player to move is the peer of a network game
    };

    // "Alice to move", "Computer 2 is thinking...", "Waiting for Bob", "Alice wins 38 to 26",
    // "Draw, 32 to 32"; empty before the first game, on an empty board.
    static QString describe(const Facts& facts);
};

}  // namespace blotix
