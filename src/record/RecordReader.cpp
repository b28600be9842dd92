/*
 * Parses the text of a game record and checks it by replaying it. readRecord splits the text into
 * lines and feeds them to a RecordParser, which writes into one RecordReading. The version line
 * must come first, then the header fields, then the moves; each move is played at once on a
 * GameReplay that is created at the first move, or at the end when there are no moves. The first
 * fault stores a RecordError with its line and drops the replay, and no later line is read.
 * problemText and RecordError::message turn an error into English text.
 */
#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/CellName.h"
#include "record/GameRecord.h"

namespace blotix {

namespace {

constexpr std::string_view Blanks = " \t\r";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Whether text is well-formed UTF-8: every lead byte followed by its continuation bytes.
bool isUtf8(std::string_view text)
{
    // Lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF, and continuation bytes where a lead byte is
    // expected, give length 0 and fail; a sequence cut off by the end of the text fails too.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::optional<int> parseNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a leading minus sign but no plus, and a value too large for int is an
    // error, so "+3", "12x" and "99999999999" all give no number.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<SeatSetup> parseSeat(std::string_view text)
{
    const auto space = text.find(' ');
    const std::string_view kind = text.substr(0, space);
    // Only the text up to the first space is the kind; the rest, trimmed, is the level, which only
    // a computer may have: "computer" alone keeps the default level, and "human x" is refused.
    const std::string_view level =
        space == std::string_view::npos ? std::string_view{} : trimmed(text.substr(space));
    if (kind == "human" && level.empty())
        return SeatSetup{Human};
    if (kind == "network" && level.empty())
        return SeatSetup{Network};
    if (kind != "computer")
        return std::nullopt;
    if (level.empty())
        return SeatSetup{Computer};
    if (const auto named = levelFromName(level))
        return SeatSetup{Computer, *named};
    return std::nullopt;
}

RecordProblem problemOf(MoveRefusal refusal)
{
    switch (refusal) {
    case MoveRefusal::GameOver:
        return RecordProblem::GameOver;
    case MoveRefusal::OffBoard:
        return RecordProblem::OffBoard;
    case MoveRefusal::OutOfTurn:
        return RecordProblem::OutOfTurn;
    case MoveRefusal::NoPiece:
        return RecordProblem::NoPiece;
    case MoveRefusal::TargetTaken:
        return RecordProblem::TargetTaken;
    case MoveRefusal::OutOfReach:
        break;
    }
    // OutOfReach, and any value the switch does not list, end up here.
    return RecordProblem::OutOfReach;
}

// The cell a refusal names: the source for the faults of the piece moved or a source off the
// board, else the target.
std::string refusedCell(MoveRefusal refusal, const Move& move, int boardSize)
{
    // Only a column or row above boardSize counts here as a source off the board; any other
    // OffBoard refusal names the target.
    const bool sourceOffBoard = move.fromCol > boardSize || move.fromRow > boardSize;
    const bool source = refusal == MoveRefusal::OutOfTurn || refusal == MoveRefusal::NoPiece ||
                        (refusal == MoveRefusal::OffBoard && sourceOffBoard);
    return source ? cellName(move.fromCol, move.fromRow) : cellName(move.toCol, move.toRow);
}

// Reads a record line by line: the version, the header, then the moves, replayed as they come.
class RecordParser {
public:
    explicit RecordParser(RecordReading& reading) : reading_(reading) {}

    void parseLine(std::string_view line)
    {
        ++lineNumber_;
        // The UTF-8 check runs on the raw line before trimming, and a failure stops the reading at
        // this line.
        if (!isUtf8(line))
            return fail(RecordProblem::NotUtf8);
        line = trimmed(line);
        // Blank lines and comments are skipped anywhere, even before the version line, but they
        // still count toward the line numbers.
        if (line.empty() || line.front() == '#')
            return;
        if (!versionSeen_)
            return parseVersion(line);
        // Any line beginning with "fill" is skipped, with or without a colon.
        if (line.substr(0, 4) == "fill")
            return;  // the fill follows from the rules; this line is for a person's eyes
        // A colon marks a header field; everything else is taken as a move, so a move line holds
        // no colon.
        if (const auto colon = line.find(':'); colon != std::string_view::npos)
            return parseField(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        parseMove(line);
    }

    // The end of the text: a record without moves is a game not begun yet.
    void finish()
    {
        if (failed())
            return;
        // Text with only blank and comment lines never showed a version.
        if (!versionSeen_)
            return fail(RecordProblem::NotARecord);
        // With no moves, this still builds the replay, so a header-only record reads as a fresh
        // game; it fails with NoSize when no size was given.
        startGame();
    }

    bool failed() const { return reading_.error.has_value(); }
    int lineNumber() const { return lineNumber_; }

private:
    void fail(RecordProblem problem, std::string detail = {})
    {
        reading_.error = RecordError{lineNumber_, problem, std::move(detail)};
        // Dropping the replay keeps game null whenever error is set; the parse loop stops at the
        // first failure.
        reading_.game.reset();
    }

    void parseVersion(std::string_view line)
    {
        // The version must be on the first line that is neither blank nor a comment, as in "blotix
        // record 1"; anything after the number, or a version below 1, is NotARecord.
        if (line.substr(0, RecordMagic.size()) != RecordMagic)
            return fail(RecordProblem::NotARecord);
        const auto version = parseNumber(trimmed(line.substr(RecordMagic.size())));
        if (!version || *version < 1)
            return fail(RecordProblem::NotARecord);
        if (*version > RecordVersion)
            return fail(RecordProblem::NewerVersion, std::to_string(*version));
        versionSeen_ = true;
    }

    void parseField(std::string_view key, std::string_view value)
    {
        // The replay exists once the first move is read, so any field after a move is refused;
        // before that, fields may come in any order and repeat, and the last value wins.
        if (reading_.game)
            return fail(RecordProblem::HeaderAfterMoves, std::string(key));
        GameRecord& record = reading_.record;
        if (key == "size")
            return parseSize(value);
        if (key == "name1" || key == "name2")
            record.names[key.back() - '1'] = value;
        else if (key == "seat1" || key == "seat2")
            return parseSeatField(key, value);
        else if (key == "begins")
            return parseBeginner(key, value);
        else if (key == "date")
            record.date = value;
        else if (key != "result")  // the result follows from the rules alone
            return fail(RecordProblem::UnknownField, std::string(key));
    }

    void parseSize(std::string_view value)
    {
        const auto size = parseNumber(value);
        if (!size)
            return fail(RecordProblem::BadValue, "size");
        if (*size < MinBoardSize || *size > MaxBoardSize)
            return fail(RecordProblem::SizeOutOfRange, std::to_string(*size));
        reading_.record.boardSize = *size;
        sizeSeen_ = true;
    }

    void parseSeatField(std::string_view key, std::string_view value)
    {
        const auto seat = parseSeat(value);
        if (!seat)
            return fail(RecordProblem::BadValue, std::string(key));
        reading_.record.seats[key.back() - '1'] = *seat;
    }

    void parseBeginner(std::string_view key, std::string_view value)
    {
        const auto beginner = parseNumber(value);
        // A missing or unparsable number is an empty optional, which differs from both 1 and 2 and
        // so fails too.
        if (beginner != 1 && beginner != 2)
            return fail(RecordProblem::BadValue, std::string(key));
        reading_.record.beginner = *beginner;
    }

    void startGame()
    {
        if (reading_.game)
            return;
        // Although boardSize starts at 11, a game starts only after a size field has been read.
        if (!sizeSeen_)
            return fail(RecordProblem::NoSize);
        reading_.game =
            std::make_unique<GameReplay>(reading_.record.boardSize, reading_.record.beginner);
    }

    // "12. B2-C3" or "B2-C3": the number, where there is one, is the move's place in the game.
    void parseMove(std::string_view line)
    {
        startGame();
        if (failed())
            return;
        // Moves count from 1: after 11 accepted moves, the next must be numbered 12 if it carries
        // a number.
        const int turn = static_cast<int>(reading_.record.moves.size()) + 1;
        if (const auto dot = line.find('.'); dot != std::string_view::npos) {
            if (parseNumber(trimmed(line.substr(0, dot))) != turn)
                return fail(RecordProblem::MoveNumber, std::to_string(turn));
            line = trimmed(line.substr(dot + 1));
        }
        const auto dash = line.find('-');
        const auto from = parseCellName(line.substr(0, dash));
        // Without a dash, the whole line is tried as the source and the target is missing, so "B2"
        // is NotAMove; the detail is the line without its number.
        const auto to =
            dash == std::string_view::npos ? std::nullopt : parseCellName(line.substr(dash + 1));
        if (!from || !to)
            return fail(RecordProblem::NotAMove, std::string(line));
        const Move move{from->col, from->row, to->col, to->row};
        if (const auto refusal = reading_.game->play(move))
            return fail(problemOf(*refusal),
                        refusedCell(*refusal, move, reading_.record.boardSize));
        // Only moves the engine played are stored, so record.moves matches the replay.
        reading_.record.moves.push_back(move);
    }

    RecordReading& reading_;
    int lineNumber_ = 0;
    bool versionSeen_ = false;
    bool sizeSeen_ = false;
};

}  // namespace

std::string_view problemText(RecordProblem problem)
{
    switch (problem) {
    case RecordProblem::CannotRead:
        return "The file cannot be read.";
    case RecordProblem::TooLarge:
        return "The file is too large for a game record (more than 1 MiB).";
    case RecordProblem::TooManyLines:
        return "The file has too many lines for a game record (more than 100000).";
    case RecordProblem::NotUtf8:
        return "The line is not UTF-8 text.";
    case RecordProblem::NotARecord:
        return "This is not a Blotix game record: it must begin with \"blotix record 1\".";
    case RecordProblem::NewerVersion:
        return "The record is of version %1, written by a newer Blotix.";
    case RecordProblem::UnknownField:
        return "\"%1\" is not a field of a game record.";
    case RecordProblem::BadValue:
        return "The value of \"%1\" is not valid.";
    case RecordProblem::SizeOutOfRange:
        return "The board size %1 is outside 6 to 60.";
    case RecordProblem::NoSize:
        return "The record gives no board size before its moves.";
    case RecordProblem::HeaderAfterMoves:
        return "The field \"%1\" comes after the moves.";
    case RecordProblem::NotAMove:
        return "\"%1\" is not a move such as B2-C3.";
    case RecordProblem::MoveNumber:
        return "The move is out of sequence: it should be move %1.";
    case RecordProblem::GameOver:
        return "The game is over before this move.";
    case RecordProblem::OffBoard:
        return "The cell %1 is not on the board.";
    case RecordProblem::OutOfTurn:
        return "The move is out of turn: the piece on %1 is the other player's.";
    case RecordProblem::NoPiece:
        return "There is no piece on %1.";
    case RecordProblem::TargetTaken:
        return "The cell %1 is not empty.";
    case RecordProblem::OutOfReach:
        return "The cell %1 is out of reach: a piece moves one or two cells.";
    }
    return {};
}

std::string RecordError::message() const
{
    std::string text(problemText(problem));
    if (const auto mark = text.find("%1"); mark != std::string::npos)
        text.replace(mark, 2, detail);
    return line > 0 ? "Line " + std::to_string(line) + ": " + text : text;
}

RecordReading readRecord(std::string_view text)
{
    RecordReading reading;
    if (text.size() > MaxRecordBytes) {
        reading.error = RecordError{0, RecordProblem::TooLarge, {}};
        return reading;
    }
    RecordParser parser(reading);
    // Lines are split on each newline and a trailing carriage return is trimmed later; a last line
    // without a newline is still read, and a text ending in a newline yields no empty last line.
    for (std::size_t start = 0; start < text.size() && !parser.failed();) {
        if (parser.lineNumber() == MaxRecordLines) {
            reading.error = RecordError{MaxRecordLines + 1, RecordProblem::TooManyLines, {}};
            reading.game.reset();
            return reading;
        }
        const auto end = std::min(text.find('\n', start), text.size());
        parser.parseLine(text.substr(start, end - start));
        start = end + 1;
    }
    // Runs even after a failure, and then returns at once.
    parser.finish();
    return reading;
}

RecordReading readRecordFile(const std::filesystem::path& path)
{
    RecordReading reading;
    std::error_code error;
    // The size is checked before anything is read, so a large file is refused without loading it;
    // readRecord checks the length of the text again.
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file) {
        reading.error = RecordError{0, RecordProblem::CannotRead, {}};
        return reading;
    }
    if (size > MaxRecordBytes) {
        reading.error = RecordError{0, RecordProblem::TooLarge, {}};
        return reading;
    }
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    return readRecord(text);
}

}  // namespace blotix
