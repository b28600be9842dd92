/*
 * Turns a game record into the text of a record file. It first replays the recorded moves on a
 * GameReplay, because only the replayed state tells whether the game is over and whether a final
 * fill took place. It then writes a header of "key: value" lines, a blank line, the numbered moves
 * and, after a fill, one closing fill line. The helpers keep free text on one line and spell out
 * seats, results and moves.
 */
#include <algorithm>
#include <sstream>

#include "engine/CellName.h"
#include "record/GameRecord.h"

namespace blotix {

namespace {

// A name or date kept on one line.
std::string oneLine(std::string text)
{
    // Line breaks inside a name or date would start a new header line, so each one becomes a
    // space: "a\nb" is written as "a b".
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::string seatText(const SeatSetup& seat)
{
    // Any kind other than Computer or Network is written as "human".
    switch (seat.kind) {
    case Computer:
        return "computer " + std::string(levelName(seat.level));
    case Network:
        return "network";
    default:
        return "human";
    }
}

std::string resultText(const GameState& state)
{
    // Totals of 30 and 19 give "player 1 wins 30-19"; equal totals of 25 give "draw 25-25".
    const int count1 = state.Board.total(1);
    const int count2 = state.Board.total(2);
    const std::string score = std::to_string(count1) + "-" + std::to_string(count2);
    if (count1 == count2)
        return "draw " + score;
    return std::string(count1 > count2 ? "player 1" : "player 2") + " wins " + score;
}

std::string moveText(const Move& move)
{
    return cellName(move.fromCol, move.fromRow) + "-" + cellName(move.toCol, move.toRow);
}

}  // namespace

std::string writeRecord(const GameRecord& record)
{
    GameReplay game(record.boardSize, record.beginner);
    for (const Move& move : record.moves)
        game.play(move);

    std::ostringstream out;
    out << RecordMagic << ' ' << RecordVersion << '\n'
        << "# A game of Blotix: moves from-to, columns A, B ..., rows from the top.\n"
        << "size: " << record.boardSize << '\n';
    for (int seat = 0; seat < 2; ++seat) {
        out << "name" << seat + 1 << ": " << oneLine(record.names[seat]) << '\n'
            << "seat" << seat + 1 << ": " << seatText(record.seats[seat]) << '\n';
    }
    out << "begins: " << record.beginner << '\n';
    if (!record.date.empty())
        out << "date: " << oneLine(record.date) << '\n';
    // A result line is written only once the replayed game has stopped running, so the record of
    // an unfinished game has none.
    if (!game.state().GameRunning)
        out << "result: " << resultText(game.state()) << '\n';
    out << '\n';
    // Moves are numbered from 1, so the third move is written as "3. " followed by its from and to
    // cells.
    for (std::size_t turn = 0; turn < record.moves.size(); ++turn)
        out << turn + 1 << ". " << moveText(record.moves[turn]) << '\n';
    // A nonzero value names the player who received the empty cells, and opponentOf gives the
    // player named as unable to move.
    if (const int filled = game.filledFor(); filled != 0)
        out << "fill " << filled << " (player " << int(opponentOf(std::uint8_t(filled)))
            << " cannot move; player " << filled << " receives every empty cell)\n";
    return out.str();
}

}  // namespace blotix
