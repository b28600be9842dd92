/*
 * Keeps a board as one 64-bit word per column for each player, so the search can generate, test,
 * play and take back moves with shifts and masks. The constructor fills the cells in play, the
 * pieces, the piece counts, a Zobrist hash and the exposed-piece counts. play() and undo() update
 * those same fields step by step rather than rebuilding them. The exposed counts are redone only
 * over the few cells a move can affect. undo() needs the move and the Undo of the latest play()
 * not yet taken back, so moves are taken back in reverse order.
 */
#include "engine/Position.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace blotix {

namespace {

// Every cell index of the padded 64 x 64 grid, margin included, so the key tables can be indexed
// by any cell index directly.
constexpr int Cells = Position::Words * Position::Words;

// Fixed pseudo-random keys, the same in every run: one per cell and player, and one for the
// player to move.
constexpr std::uint64_t nextKey(std::uint64_t& state)
{
    // Each call adds a fixed odd step to the state and mixes the result with xor-shifts and
    // multiplications, so that neighbouring states give keys that differ in many bits.
    state += 0x9e3779b97f4a7c15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

struct Keys {
    std::array<std::array<std::uint64_t, Cells>, 2> piece{};
    std::uint64_t secondToMove = 0;
};

constexpr Keys makeKeys()
{
    Keys keys;
    // A fixed seed, and the tables are built at compile time, so hash() gives the same key for a
    // position in every run.
    std::uint64_t state = 0x426c6f746978u;
    // Keys are drawn in a fixed order: all cells of player 1, then all of player 2, then the side
    // key. Changing that order changes every key.
    for (auto& player : keys.piece)
        for (auto& key : player)
            key = nextKey(state);
    keys.secondToMove = nextKey(state);
    return keys;
}

constexpr Keys ZobristKeys = makeKeys();

constexpr std::uint64_t bit(int row)
{
    return std::uint64_t{1} << row;
}

// The rows r - 1, r, r + 1 of a column word.
constexpr std::uint64_t threeRows(int r)
{
    // Needs r >= 1; cells in play have r >= 2. For example, r = 5 gives 7 << 4, bits 4, 5 and 6.
    return std::uint64_t{7} << (r - 1);
}

// The pieces among three rows, bits 0..2 (faster than a population count of a whole word on
// processors without an instruction for it).
constexpr std::array<std::uint8_t, 8> PiecesOfThree = {0, 1, 1, 2, 1, 2, 2, 3};

int countThree(std::uint64_t rows)
{
    // Callers shift the word first, so that row r - 1 sits at bit 0.
    return PiecesOfThree[rows & 7];
}

// The pieces among five rows, bits 0..4.
constexpr std::array<std::uint8_t, 32> PiecesOfFive = {
    0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5};

// Whether at least two of the five rows, bits 0..4, are set.
constexpr bool twoOfFive(std::uint64_t rows)
{
    rows &= 0x1f;
    // Clearing the lowest set bit leaves something only if two bits were set: 0b00100 gives 0,
    // while 0b10100 gives 0b10000.
    return (rows & (rows - 1)) != 0;
}

}  // namespace

// Cells outside 1..size are never added to inPlay_, so the margin words and bits stay empty. Board
// values other than 1 and 2 count as empty.
Position::Position(const Board& board, int size, std::uint8_t player) : size_(size), side_(player)
{
    for (int col = 1; col <= size; ++col) {
        for (int row = 1; row <= size; ++row) {
            const int cell = cellIndex(col, row);
            inPlay_[cell / Words] |= bit(cell % Words);
            const std::uint8_t value = board(col, row);
            if (value == 1 || value == 2) {
                pieces_[value - 1][cell / Words] |= bit(cell % Words);
                ++counts_[value - 1];
                hash_ ^= ZobristKeys.piece[value - 1][cell];
            }
        }
    }
    if (side_ == 2)
        hash_ ^= ZobristKeys.secondToMove;
    // Sums the exposed pieces of each in-play column in strips of five rows from bit 2. Each call
    // passes a region whose only non-zero entry is the middle one, which is column c. For size 6
    // the strips start at bits 2 and 7; the bits of the second strip past row 7 are not in play
    // and hold no pieces.
    for (int c = 2; c <= size + 1; ++c) {
        for (int firstRow = 2; firstRow <= size + 1; firstRow += 5) {
            const std::array<int, 2> exposed = exposedIn({0, 0, 0x1f, 0, 0}, c - 2, firstRow);
            exposed_[0] += exposed[0];
            exposed_[1] += exposed[1];
        }
    }
}

std::array<int, 2> Position::exposedIn(const std::array<std::uint64_t, 5>& region, int firstColumn,
                                       int firstRow) const
{
    std::array<int, 2> exposed{};
    for (int i = 0; i < 5; ++i) {
        if (region[i] == 0)
            continue;
        const int c = firstColumn + i;
        // A cell is next to an empty cell when some cell of its 3 x 3 block is empty. The empty
        // cells of three columns are ORed together, then spread one row up and down.
        std::uint64_t nextToEmpty = emptyCells(c - 1) | emptyCells(c) | emptyCells(c + 1);
        nextToEmpty |= (nextToEmpty << 1) | (nextToEmpty >> 1);
        // Shifting by firstRow lines the rows up with the region bits. The region keeps each
        // result within bits 0..4, which is the range PiecesOfFive covers.
        const std::uint64_t cells = (nextToEmpty >> firstRow) & region[i];
        exposed[0] += PiecesOfFive[cells & (pieces_[0][c] >> firstRow)];
        exposed[1] += PiecesOfFive[cells & (pieces_[1][c] >> firstRow)];
    }
    return exposed;
}

std::uint8_t Position::at(int col, int row) const
{
    // Checked before indexing, so any coordinates may be passed.
    if (col < 1 || col > size_ || row < 1 || row > size_)
        return 0;
    const int cell = cellIndex(col, row);
    for (int player = 0; player < 2; ++player)
        if (pieces_[player][cell / Words] & bit(cell % Words))
            return static_cast<std::uint8_t>(player + 1);
    return 0;
}

bool Position::canMove(std::uint8_t player) const
{
    const Columns& own = pieces_[player - 1];
    const Columns& other = pieces_[2 - player];
    // The two margin words let c - 2 and c + 2 be read for each in-play column c. Own pieces from
    // five columns, spread two rows up and down, cover every cell a clone or a jump can reach.
    for (int c = 2; c <= size_ + 1; ++c) {
        const std::uint64_t empty = inPlay_[c] & ~(own[c] | other[c]);
        if (empty == 0)
            continue;
        std::uint64_t near = own[c - 2] | own[c - 1] | own[c] | own[c + 1] | own[c + 2];
        near |= (near << 1) | (near >> 1) | (near << 2) | (near >> 2);
        if (near & empty)
            return true;
    }
    return false;
}

int Position::generateMoves(SearchMove* out) const
{
    const Columns& own = pieces_[side_ - 1];
    const Columns& other = pieces_[2 - side_];
    SearchMove* next = out;
    for (int c = 2; c <= size_ + 1; ++c) {
        const std::uint64_t empty = inPlay_[c] & ~(own[c] | other[c]);
        if (empty == 0)
            continue;
        const std::uint64_t middle = own[c - 1] | own[c] | own[c + 1];
        const std::uint64_t near = middle | (middle << 1) | (middle >> 1);
        // Rows a jump reaches: any row within two in the columns two away, and rows exactly two
        // away in the three middle columns.
        const std::uint64_t outer = own[c - 2] | own[c + 2];
        const std::uint64_t far = outer | (outer << 1) | (outer >> 1) | (outer << 2) |
                                  (outer >> 2) | (middle << 2) | (middle >> 2);
        // targets &= targets - 1 clears the lowest bit, so each column's targets come out from the
        // lowest row up.
        for (std::uint64_t targets = empty & (near | far); targets != 0; targets &= targets - 1) {
            const int r = std::countr_zero(targets);
            const auto to = static_cast<std::uint16_t>(c * Words + r);
            // All clones to one target give the same position, whatever their source, so each
            // target gets at most one clone: from == to.
            if ((near >> r) & 1)
                *next++ = {to, to};
            for (int sc = c - 2; sc <= c + 2; ++sc) {
                // Sources two columns away may sit on any of the five rows r - 2..r + 2 (0x1f). In
                // the three middle columns only rows r - 2 and r + 2 (0x11) are two cells away.
                const std::uint64_t reach = (sc == c - 2 || sc == c + 2) ? 0x1f : 0x11;
                for (std::uint64_t rows = (own[sc] >> (r - 2)) & reach; rows != 0;
                     rows &= rows - 1) {
                    const int sr = r - 2 + std::countr_zero(rows);
                    *next++ = {static_cast<std::uint16_t>(sc * Words + sr), to};
                }
            }
        }
    }
    return static_cast<int>(next - out);
}

bool Position::keepsMoveAfterAnyMove(std::uint8_t player) const
{
    const Columns& own = pieces_[player - 1];
    const Columns& other = pieces_[2 - player];
    Columns empty{};
    for (int c = 2; c <= size_ + 1; ++c)
        empty[c] = inPlay_[c] & ~(own[c] | other[c]);
    // firstCol stays 0 until a piece qualifies; in-play columns start at word 2, so 0 never names
    // a real column.
    int firstCol = 0, firstRow = 0;
    for (int c = 2; c <= size_ + 1; ++c) {
        for (std::uint64_t rows = own[c]; rows != 0; rows &= rows - 1) {
            const int r = std::countr_zero(rows);
            // Pieces within two columns and two rows of the first qualifying piece are skipped.
            // Only a piece three or more cells away can be its partner.
            if (firstCol != 0 && std::abs(c - firstCol) < 3 && std::abs(r - firstRow) < 3)
                continue;
            // Two empty cells in the 5 x 5 block: a piece in one column, or one in each of two.
            int columnsWithOne = 0;
            bool two = false;
            for (int cc = c - 2; cc <= c + 2 && !two; ++cc) {
                const std::uint64_t cells = (empty[cc] >> (r - 2)) & 0x1f;
                // ++columnsWithOne runs only when a column has exactly one empty cell. For
                // example, one empty cell in each of two columns counts 1, then 2, which gives
                // two.
                two = twoOfFive(cells) || (cells != 0 && ++columnsWithOne == 2);
            }
            if (!two)
                continue;
            if (firstCol != 0)
                return true;
            firstCol = c;
            firstRow = r;
        }
    }
    return false;
}

int Position::captures(SearchMove move) const
{
    const Columns& other = pieces_[2 - side_];
    const int c = move.to / Words, r = move.to % Words;
    // Counts the opponent's pieces in the 3 x 3 block around the target. The target is empty in a
    // legal move, so its own bit adds nothing.
    return countThree(other[c - 1] >> (r - 1)) + countThree(other[c] >> (r - 1)) +
           countThree(other[c + 1] >> (r - 1));
}

bool Position::isLegal(SearchMove move) const
{
    // Rejects indexes outside the grid before they are used to index the column words.
    if (move.to >= Cells || move.from >= Cells)
        return false;
    const Columns& own = pieces_[side_ - 1];
    const Columns& other = pieces_[2 - side_];
    const int c = move.to / Words, r = move.to % Words;
    if (!(inPlay_[c] & bit(r)) || ((own[c] | other[c]) & bit(r)))
        return false;
    if (move.isClone())
        return ((own[c - 1] | own[c] | own[c + 1]) & threeRows(r)) != 0;
    const int fc = move.from / Words, fr = move.from % Words;
    const int dc = std::abs(fc - c), dr = std::abs(fr - r);
    // A jump needs an own piece at the source, within two cells on both axes and exactly two away
    // on at least one.
    return (own[fc] & bit(fr)) && dc <= 2 && dr <= 2 && (dc == 2 || dr == 2);
}

void Position::play(SearchMove move, Undo& undo)
{
    const int me = side_ - 1, them = 1 - me;
    Columns& own = pieces_[me];
    Columns& other = pieces_[them];
    const int c = move.to / Words, r = move.to % Words;
    // Only pieces next to the target or the source can change whether they are exposed.
    const int fc = move.from / Words, fr = move.from % Words;
    // For a clone, from equals to, so the region is the 3 x 3 block at region[0..2], rows 0..2. A
    // jump from (c - 2, r) gives firstColumn = c - 3: the source block is region[0..2] and the
    // target block is region[2..4].
    const int firstColumn = std::min(c, fc) - 1, firstRow = std::min(r, fr) - 1;
    std::array<std::uint64_t, 5> region{};
    for (int k = -1; k <= 1; ++k) {
        region[c + k - firstColumn] |= std::uint64_t{7} << (r - 1 - firstRow);
        region[fc + k - firstColumn] |= std::uint64_t{7} << (fr - 1 - firstRow);
    }
    // Counted before any change, so the difference with the count after the move is all that must
    // be added to exposed_.
    const std::array<int, 2> exposedBefore = exposedIn(region, firstColumn, firstRow);
    own[c] |= bit(r);
    hash_ ^= ZobristKeys.piece[me][move.to];
    if (move.isClone()) {
        ++counts_[me];
    } else {
        own[move.from / Words] &= ~bit(move.from % Words);
        hash_ ^= ZobristKeys.piece[me][move.from];
    }
    std::uint16_t taken = 0;
    int takenCount = 0;
    for (int k = 0; k < 3; ++k) {
        const int col = c - 1 + k;
        const std::uint64_t cells = other[col] & threeRows(r);
        if (cells == 0)
            continue;
        other[col] ^= cells;
        own[col] |= cells;
        takenCount += countThree(cells >> (r - 1));
        // Packs three bits per column k, with bit 3k + j standing for row r - 1 + j. Taking (c -
        // 1, r + 1) and (c + 1, r - 1) gives bits 2 and 6, 0x44.
        taken |= static_cast<std::uint16_t>((cells >> (r - 1)) << (3 * k));
        for (std::uint64_t rows = cells; rows != 0; rows &= rows - 1) {
            const int cell = col * Words + std::countr_zero(rows);
            // XORing both players' keys moves the cell from one owner to the other in the hash.
            hash_ ^= ZobristKeys.piece[0][cell] ^ ZobristKeys.piece[1][cell];
        }
    }
    counts_[me] += takenCount;
    counts_[them] -= takenCount;
    undo.taken = taken;
    const std::array<int, 2> exposedAfter = exposedIn(region, firstColumn, firstRow);
    for (int p = 0; p < 2; ++p) {
        undo.exposedChange[p] = static_cast<std::int8_t>(exposedAfter[p] - exposedBefore[p]);
        exposed_[p] += undo.exposedChange[p];
    }
    side_ = static_cast<std::uint8_t>(3 - side_);
    hash_ ^= ZobristKeys.secondToMove;
}

void Position::undo(SearchMove move, const Undo& undo)
{
    // The side is put back first, so that me is the player who made the move.
    side_ = static_cast<std::uint8_t>(3 - side_);
    hash_ ^= ZobristKeys.secondToMove;
    // The stored change is subtracted rather than recounted, so undo() needs no region.
    exposed_[0] -= undo.exposedChange[0];
    exposed_[1] -= undo.exposedChange[1];
    const int me = side_ - 1, them = 1 - me;
    Columns& own = pieces_[me];
    Columns& other = pieces_[them];
    const int c = move.to / Words, r = move.to % Words;
    int takenCount = 0;
    for (int k = 0; k < 3; ++k) {
        const std::uint64_t cells = static_cast<std::uint64_t>((undo.taken >> (3 * k)) & 7)
                                    << (r - 1);
        if (cells == 0)
            continue;
        const int col = c - 1 + k;
        own[col] ^= cells;
        other[col] |= cells;
        takenCount += countThree(cells >> (r - 1));
        for (std::uint64_t rows = cells; rows != 0; rows &= rows - 1) {
            const int cell = col * Words + std::countr_zero(rows);
            hash_ ^= ZobristKeys.piece[0][cell] ^ ZobristKeys.piece[1][cell];
        }
    }
    counts_[me] -= takenCount;
    counts_[them] += takenCount;
    // The target is cleared after the taken pieces are restored; the taken pieces never include
    // the target.
    own[c] &= ~bit(r);
    hash_ ^= ZobristKeys.piece[me][move.to];
    if (move.isClone()) {
        --counts_[me];
    } else {
        own[move.from / Words] |= bit(move.from % Words);
        hash_ ^= ZobristKeys.piece[me][move.from];
    }
}

Move Position::toMove(SearchMove move) const
{
    const int toCol = columnOf(move.to), toRow = rowOf(move.to);
    if (!move.isClone())
        return {columnOf(move.from), rowOf(move.from), toCol, toRow};
    const Columns& own = pieces_[side_ - 1];
    const int c = move.to / Words, r = move.to % Words;
    // Meant for the position before move is played. Columns are scanned from c - 1 and rows from
    // the lowest bit, and the word and bit are turned back into board coordinates by subtracting
    // one.
    for (int col = c - 1; col <= c + 1; ++col) {
        const std::uint64_t rows = own[col] & threeRows(r);
        if (rows != 0)
            return {col - 1, std::countr_zero(rows) - 1, toCol, toRow};
    }
    // No own piece next to the target gives a default Move.
    return {};
}

SearchMove Position::fromMove(const Move& move)
{
    const auto to = static_cast<std::uint16_t>(cellIndex(move.toCol, move.toRow));
    // Any move that is not a jump becomes the one clone of its target. Legality is not checked
    // here.
    if (!isJump(move.fromCol, move.fromRow, move.toCol, move.toRow))
        return {to, to};
    return {static_cast<std::uint16_t>(cellIndex(move.fromCol, move.fromRow)), to};
}

}  // namespace blotix
