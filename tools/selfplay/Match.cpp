/*
 * Plays headless games between two players on the program's own engine, through a host that lets
 * the match move both seats and, given a stream, prints each move, fill and game end. play seeds
 * the engine's draws from the match seed and game number, replays the pair's opening, then
 * alternates seats until the game ends or hits the move cap, timing each choice. openingMoves
 * works on a private engine, leaving the match's game untouched.
 */
#include "selfplay/Match.h"

#include "engine/HeadlessHost.h"
#include "engine/Position.h"

namespace blotix {

namespace {

using Clock = std::chrono::steady_clock;

// A game longer than this many moves per cell is stopped: two searching players could jump
// back and forth for ever.
constexpr int MovesPerCellCap = 20;

// Derives a 64-bit value from value alone by an added constant and alternating xor-shifts and
// multiplications. Equal inputs give equal outputs, which keeps the seeds and opening draws
// repeatable.
std::uint64_t mix(std::uint64_t value)
{
    value += 0x9e3779b97f4a7c15u;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9u;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebu;
    return value ^ (value >> 31);
}

}  // namespace

// The match's host: both seats wait for the match to move them; prints what happens when asked.
class Match::Host final : public HeadlessHost, public GameTrace {
public:
    Host(int size, Engine& engine) : HeadlessHost(size, 1, Human), engine_(engine) {}

    // Null, the default, keeps the match silent.
    std::ostream* out = nullptr;

    void showStatistics() override
    {
        if (!out)
            return;
        const auto [count1, count2] = engine_.CountPieces();
        *out << "end " << engine_.state().TurnCount << ' ' << count1 << ' ' << count2 << '\n';
    }
    void moveMade(std::uint8_t player, int fromCol, int fromRow, int toCol, int toRow) override
    {
        if (out)
            *out << "move " << int{player} << ' ' << fromCol << ' ' << fromRow << ' ' << toCol
                 << ' ' << toRow << '\n';
    }
    void cellsFilled(std::uint8_t player) override
    {
        if (out)
            *out << "fill " << int{player} << '\n';
    }

private:
    Engine& engine_;
};

// engine_ takes state_ and random_, and host_ takes engine_, so these members must stay declared
// in that order in the header.
Match::Match(int size, const MatchPlayer& player1, const MatchPlayer& player2, std::uint64_t seed)
    : size_(size),
      players_{player1, player2},
      seed_(seed),
      engine_(state_, random_),
      host_(std::make_unique<Host>(size, engine_))
{
    engine_.setHost(*host_);
    engine_.setTrace(host_.get());
    engine_.FormCreate();
    // Only non-Classic seats get a Searcher; a Classic seat moves through the engine's own
    // chooseComputerMove.
    for (std::size_t p = 0; p < players_.size(); ++p)
        if (players_[p].level != Level::Classic)
            searchers_[p] = std::make_unique<Searcher>();
}

Match::~Match() = default;

void Match::setOutput(std::ostream* out)
{
    host_->out = out;
}

std::vector<Move> Match::openingMoves(int size, std::uint64_t seed, int pair)
{
    GameState state;
    RandomGenerator random;
    Engine engine(state, random);
    state.BoardSize = size;
    engine.SetupBoard();
    Position position(state.Board, size, 1);
    std::vector<SearchMove> moves(static_cast<std::size_t>(Position::maxMoves(size)));
    // The draws depend on seed and pair only. Games 1 and 2 both give pair (1-1)/2 = (2-1)/2 = 0
    // in play, so they share one opening.
    std::uint64_t draws = mix(seed) ^ mix(static_cast<std::uint64_t>(pair) + 0x4f70656eu);
    std::vector<Move> opening;
    for (int i = 0; i < MatchOpeningMoves; ++i) {
        const int count = position.generateMoves(moves.data());
        if (count == 0)
            break;
        draws = mix(draws);
        const SearchMove move =
            moves[static_cast<std::size_t>(draws % static_cast<unsigned>(count))];
        opening.push_back(position.toMove(move));
        Position::Undo undo;
        // Each drawn move is played on the private position, so the next draw comes from the moves
        // legal after it.
        position.play(move, undo);
    }
    return opening;
}

MatchGame Match::play(int game, int beginner)
{
    host_->setBeginner(beginner);
    random_.RandomSeed =
        static_cast<std::uint32_t>(mix(seed_ ^ mix(static_cast<std::uint64_t>(game))));
    engine_.NewClick(false);
    for (Move move : openingMoves(size_, seed_, (game - 1) / 2)) {
        if (!state_.GameRunning)
            break;
        // Mirrors the columns when player 2 begins: on a board of 6, column 1 becomes 6 + 1 - 1 =
        // 6 and column 2 becomes 5, while rows stay.
        if (beginner == 2)
            move = {size_ + 1 - move.fromCol, move.fromRow, size_ + 1 - move.toCol, move.toRow};
        engine_.PlayMove(move, Human);
    }
    // On a board of 6 the cap is 20 * 36 = 720 moves after the opening.
    const int cap = MovesPerCellCap * size_ * size_;
    for (int moves = 0; state_.GameRunning && moves < cap; ++moves) {
        const std::uint8_t player = state_.CurrentPlayer;
        const MatchPlayer& seat = players_[player - 1u];
        MoveTimes& times = times_[player - 1u];
        const Clock::time_point start = Clock::now();
        Move move;
        if (seat.level == Level::Classic) {
            move = engine_.chooseComputerMove(player);
        } else {
            const SearchResult result = searchers_[player - 1u]->chooseMove(
                Position(state_.Board, size_, player), seat.limits, stop_);
            move = result.move;
            times.depths += result.depth;
        }
        // Only the choice of the move is timed, not PlayMove.
        const auto spent =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        ++times.moves;
        times.total += spent;
        times.longest = std::max(times.longest, spent);
        engine_.PlayMove(move, Human);
    }
    MatchGame result;
    std::tie(result.count1, result.count2) = engine_.CountPieces();
    result.turns = state_.TurnCount;
    // A game still running here was stopped at the cap. It reports its counts as they stand, and
    // prints an unfinished line only when output is set.
    result.finished = !state_.GameRunning;
    if (!result.finished && host_->out)
        *host_->out << "unfinished " << result.turns << ' ' << result.count1 << ' ' << result.count2
                    << '\n';
    return result;
}

}  // namespace blotix
