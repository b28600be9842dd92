/*
 * Keeps the rows of a Qt list model in step with the game's played moves and shows each row as
 * text, a colour swatch and a spoken description. follow() compares the held copy with the new
 * list up to their first difference, removes the held tail from there and appends the new tail, so
 * views are told only about the rows that changed. data() reads the held copy and asks the shared
 * settings for colours and player names on every call, so those follow the settings without the
 * rows being rebuilt.
 */
#include "ui/MoveListModel.h"

#include <QColor>
#include <algorithm>

#include "engine/CellName.h"
#include "settings/GameSettings.h"
#include "widgets/QtColour.h"

namespace blotix {

namespace {

QString fromCell(const Move& move)
{
    return QString::fromStdString(cellName(move.fromCol, move.fromRow));
}

QString toCell(const Move& move)
{
    return QString::fromStdString(cellName(move.toCol, move.toRow));
}

}  // namespace

MoveListModel::MoveListModel(const GameSettings& settings, QObject* parent)
    : QAbstractListModel(parent), settings_(settings)
{
}

void MoveListModel::follow(const std::vector<PlayedMove>& moves)
{
    // Length of the shared prefix, by PlayedMove equality. With 10 held moves and a new list that
    // has the same first 8 and then 3 others, common is 8: rows 8 to 9 are removed and rows 8 to
    // 10 inserted.
    const auto common = static_cast<int>(
        std::mismatch(moves_.begin(), moves_.end(), moves.begin(), moves.end()).first -
        moves_.begin());
    const int kept = static_cast<int>(moves_.size());
    if (common < kept) {
        // Removal is announced before insertion, so each begin/end pair describes rows as they
        // stand at that step.
        beginRemoveRows({}, common, kept - 1);
        moves_.resize(static_cast<std::size_t>(common));
        endRemoveRows();
    }
    const int wanted = static_cast<int>(moves.size());
    if (common < wanted) {
        beginInsertRows({}, common, wanted - 1);
        moves_.insert(moves_.end(), moves.begin() + common, moves.end());
        endInsertRows();
    }
}

QString MoveListModel::moveText(int number, const Move& move)
{
    return tr("%1. %2-%3").arg(number).arg(fromCell(move), toCell(move));
}

int MoveListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(moves_.size());
}

QVariant MoveListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PlayedMove& played = moves_[static_cast<std::size_t>(index.row())];
    // Rows count from 0 and move numbers from 1, so row 0 shows move 1.
    const int number = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return moveText(number, played.move);
    case Qt::DecorationRole: {
        const BoardColours colours = settings_.boardColours();
        // Player 1 gets piece1's colour; any other player value gets piece2's.
        return toQColor(played.player == 1 ? colours.piece1 : colours.piece2);
    }
    case Qt::AccessibleTextRole:
        return tr("Move %1, %2: %3 to %4")
            .arg(number)
            .arg(settings_.playerName(played.player), fromCell(played.move), toCell(played.move));
    default:
        return {};
    }
}

}  // namespace blotix
