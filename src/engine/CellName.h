#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace blotix {

// A cell of the board, (column, row) from 1 as Board counts them.
struct Cell {
    int col = 0;
    int row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The letters of a column: 1 is A, 26 is Z, 27 is AA. @pre col >= 1
std::string columnName(int col);
// The name of a cell as the board's margins show it: the column in letters (1 is A, 26 is Z,
// 27 is AA, 28 is AB ...), then the row in digits counted from the top, e.g. "B3", "AA12".
// @pre col >= 1 and row >= 1
std::string cellName(int col, int row);
// The cell a name cellName gives, letters in either case; nothing for any other text. Names
// with more than three letters or four digits are refused, so no number can overflow.
std::optional<Cell> parseCellName(std::string_view name);

}  // namespace blotix
