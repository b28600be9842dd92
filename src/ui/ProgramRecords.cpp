#include "net/NetworkLink.h"
#include "record/GameRecord.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

namespace blotix {

namespace {

// The level of the record's Computer seats; the given one when it has none.
Level levelOfComputerSeats(const GameRecord& record, Level otherwise)
{
    for (const SeatSetup& seat : record.seats)
        if (seat.kind == Computer)
            return seat.level;
    return otherwise;
}

}  // namespace

bool Program::playRecord(const GameRecord& record)
{
    if (network_->isOpen())
        return false;
    settings_.setBoardSize(record.boardSize);
    for (int seat = 1; seat <= 2; ++seat) {
        const SeatSetup& setup = record.seats[static_cast<std::size_t>(seat - 1)];
        settings_.setSeatKind(seat, setup.kind == Computer ? Computer : Human);
        settings_.setName(seat,
                          QString::fromStdString(record.names[static_cast<std::size_t>(seat - 1)]));
    }
    settings_.setLevel(levelOfComputerSeats(record, settings_.level()));
    settings_.setBeginner(record.beginner);
    const bool played = engine_.ReplayGame(record.moves);
    form1_->showChangedOptions();
    form1_->updateCommands();
    return played;
}

}  // namespace blotix
