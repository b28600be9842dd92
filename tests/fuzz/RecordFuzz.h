#pragma once

// The reader of game records under fuzzing: any input is read without a crash or a hang, an
// error names a line of the input, and a record it accepts is written and read back to the same
// game.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/GameRecord.h"

namespace blotix {

inline int lineCount(std::string_view text)
{
    int lines = 0;
    for (const char c : text)
        lines += c == '\n';
    return lines + 1;
}

// Reads one input as a record; returns whether it was accepted. A failed check aborts.
inline bool fuzzRecord(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RecordReading reading = readRecord(text);
    if (reading.error) {
        if (reading.game || reading.error->line < 0 || reading.error->line > lineCount(text))
            std::abort();
        return false;
    }
    const RecordReading again = readRecord(writeRecord(reading.record));
    if (again.error || again.record.moves != reading.record.moves ||
        again.game->state().TurnCount != reading.game->state().TurnCount)
        std::abort();
    return true;
}

}  // namespace blotix
