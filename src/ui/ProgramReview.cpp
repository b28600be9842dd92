#include <algorithm>
#include <iterator>

#include "net/NetworkLink.h"
#include "record/GameRecord.h"
#include "ui/Program.h"

namespace blotix {

bool Program::continueFrom(int count)
{
    const bool local =
        !network_->isOpen() && state_.PlayerKind1 != Network && state_.PlayerKind2 != Network;
    if (!local || count < 1 || count > static_cast<int>(state_.Moves.size()))
        return false;
    return playRecord(recordOfGame(count));
}

GameRecord Program::recordOfGame(int count) const
{
    GameRecord record;
    record.boardSize = state_.BoardSize;
    for (int seat = 1; seat <= 2; ++seat) {
        const auto index = static_cast<std::size_t>(seat - 1);
        record.names[index] = settings_.name(seat).toStdString();
        record.seats[index] = {
            static_cast<PlayerKind>(state_.seatKind(static_cast<std::uint8_t>(seat))),
            settings_.level()};
    }
    record.beginner = state_.Moves.front().player;
    std::transform(state_.Moves.begin(), state_.Moves.begin() + count,
                   std::back_inserter(record.moves),
                   [](const PlayedMove& played) { return played.move; });
    return record;
}

}  // namespace blotix
