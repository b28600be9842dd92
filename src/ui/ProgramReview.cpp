#include "net/NetworkLink.h"
#include "record/GameRecord.h"
#include "ui/GameFiles.h"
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
    GameRecord record = GameFiles::recordOf(state_, settings_);
    // The names as the fields hold them, so that a blank one stays blank.
    for (int seat = 1; seat <= 2; ++seat)
        record.names[static_cast<std::size_t>(seat - 1)] = settings_.name(seat).toStdString();
    record.moves.resize(static_cast<std::size_t>(count));
    return record;
}

}  // namespace blotix
