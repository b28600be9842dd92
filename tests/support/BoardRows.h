#pragma once

#include <QString>
#include <QStringList>

#include "engine/GameState.h"

namespace blotix {

// The board in play as rows of '.', '1' and '2', the top row first.
inline QStringList boardRows(const GameState& state)
{
    QStringList rows;
    for (int r = 1; r <= state.BoardSize; ++r) {
        QString row;
        for (int c = 1; c <= state.BoardSize; ++c) {
            const int v = state.Board(c, r);
            row += v == 0 ? QChar('.') : QChar('0' + v);
        }
        rows << row;
    }
    return rows;
}

}  // namespace blotix
