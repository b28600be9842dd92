#pragma once

#include <QAbstractListModel>
#include <vector>

#include "engine/GameState.h"

namespace blotix {

class GameSettings;

// The moves of the game, one a row, in the board's coordinates: "12. B2-C3", beside a swatch of
// the colour of the player who made it. Screen readers hear the move in words with the player's
// name. It follows the game by the rows that changed: moves are only ever added at the end or
// taken back from it.
class MoveListModel : public QAbstractListModel {
    Q_OBJECT

public:
    MoveListModel(const GameSettings& settings, QObject* parent = nullptr);

    // Takes the game's moves as they are now: rows that no longer match go, new ones come.
    void follow(const std::vector<PlayedMove>& moves);
    const std::vector<PlayedMove>& moves() const { return moves_; }
    // The text of the row of the move with that number: "12. B2-C3".
    static QString moveText(int number, const Move& move);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const GameSettings& settings_;
    std::vector<PlayedMove> moves_;
};

}  // namespace blotix
