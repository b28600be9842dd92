#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameState.h"
#include "engine/Level.h"
#include "engine/Move.h"
#include "record/GameReplay.h"

namespace blotix {

// The version this program writes and the newest it reads.
inline constexpr int RecordVersion = 1;
// The first line of every record, before its version number.
inline constexpr std::string_view RecordMagic = "blotix record";
// The largest record read: bigger files are refused before they are parsed.
inline constexpr std::size_t MaxRecordBytes = 1024 * 1024;
inline constexpr int MaxRecordLines = 100000;

// Who plays a seat, and at which level when it is the computer.
struct SeatSetup {
    PlayerKind kind = Human;
    Level level = Level::Classic;
    friend bool operator==(const SeatSetup&, const SeatSetup&) = default;
};

// A game as a record keeps it: its setup and its moves in the order they were made.
struct GameRecord {
    int boardSize = 11;
    std::array<std::string, 2> names;  // player 1's, player 2's
    std::array<SeatSetup, 2> seats;
    int beginner = 1;
    std::string date;  // as written, e.g. "2026-12-18"
    std::vector<Move> moves;
};

// What makes a record unreadable. The texts problemText gives are plain English; the window
// that shows them translates them.
enum class RecordProblem {
    CannotRead,
    TooLarge,
    TooManyLines,
    NotUtf8,
    NotARecord,
    NewerVersion,
    UnknownField,
    BadValue,
    SizeOutOfRange,
    NoSize,
    HeaderAfterMoves,
    NotAMove,
    MoveNumber,
    GameOver,
    OffBoard,
    OutOfTurn,
    NoPiece,
    TargetTaken,
    OutOfReach,
};

// The reason text of a problem; "%1" stands for the detail of the error.
std::string_view problemText(RecordProblem problem);

struct RecordError {
    int line = 0;  // from 1; 0 for the file as a whole
    RecordProblem problem = RecordProblem::NotARecord;
    std::string detail;  // a cell, a field or a word of the line, where the text names one

    // "Line 12: There is no piece on C3." (without "Line" for the file as a whole).
    std::string message() const;
};

// A record read: its game replayed, or the first error.
struct RecordReading {
    GameRecord record;
    std::unique_ptr<GameReplay> game;  // the game after its last move; null on error
    std::optional<RecordError> error;
};

// The text of a record: the header, the result when the game has ended, the moves, and the final
// fill when a player was stuck. @pre the moves are those the game's engine played
std::string writeRecord(const GameRecord& record);
// Reads a record's text and replays its moves; any fault gives the line and the reason.
RecordReading readRecord(std::string_view text);
// Reads a record file, refusing one that cannot be read or is larger than MaxRecordBytes.
RecordReading readRecordFile(const std::filesystem::path& path);

}  // namespace blotix
