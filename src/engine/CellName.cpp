/*
 * Converts between column numbers and their letter names, which count in base 26 with the digits A
 * to Z and no zero. It also reads a whole cell name back into its two numbers.
 */
#include "engine/CellName.h"

#include <algorithm>

namespace blotix {

namespace {

constexpr int Letters = 26;
constexpr std::size_t MaxLetters = 3;
constexpr std::size_t MaxDigits = 4;

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string columnName(int col)
{
    // Columns count in letters without a zero: after Z comes AA.
    std::string letters;
    // For 28, rest 28 adds B and rest 1 adds A, and reversing gives AB. A col of 0 gives no
    // letters.
    for (int rest = col; rest > 0; rest = (rest - 1) / Letters)
        letters += static_cast<char>('A' + (rest - 1) % Letters);
    std::reverse(letters.begin(), letters.end());
    return letters;
}

std::string cellName(int col, int row)
{
    return columnName(col) + std::to_string(row);
}

std::optional<Cell> parseCellName(std::string_view name)
{
    const auto digitsAt = static_cast<std::size_t>(
        std::find_if_not(name.begin(), name.end(), isLetter) - name.begin());
    const std::string_view letters = name.substr(0, digitsAt);
    const std::string_view digits = name.substr(digitsAt);
    // A leading zero is refused, so row 0 and names such as B03 never parse.
    if (letters.empty() || letters.size() > MaxLetters || digits.empty() ||
        digits.size() > MaxDigits || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    Cell cell;
    for (const char c : letters)
        cell.col = cell.col * Letters + (c & ~0x20) - 'A' + 1;
    for (const char c : digits)
        cell.row = cell.row * 10 + (c - '0');
    return cell;
}

}  // namespace blotix
