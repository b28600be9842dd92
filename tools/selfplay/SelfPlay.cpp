/*
 * Parses the self-play command line into options and runs the games they ask for, either through
 * the engine's own game loop or as a match between levels. In a plain run one Engine is built over
 * a GameState and a random generator. A single SelfPlayHost serves the engine as both host and
 * trace, and writes the move, fill and end lines. NewClick is called once per game. A match run
 * hands the games to Match and keeps a win, draw and loss tally for each player. In both kinds of
 * run the record folder is made before any game, and each game can be saved as a record.
 */
#include "selfplay/SelfPlay.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "record/GameRecord.h"
#include "selfplay/Match.h"

namespace blotix {

namespace {

template <typename Number>
bool parseInt(const std::string& text, Number& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Accepts only when from_chars succeeded and used the whole text, so "", "12x", a leading
    // space or '+', and values out of Number's range all fail.
    return result.ec == std::errc{} && result.ptr == end;
}

bool parseLevel(const std::string& text, std::optional<Level>& level)
{
    // False when levelFromName finds no level for the text; level is overwritten either way.
    level = levelFromName(text);
    return level.has_value();
}

// The self-play host: prints the end of every game, and every move when asked to.
class SelfPlayHost final : public HeadlessHost, public GameTrace {
public:
    // The host gets the board size and the first beginner; options_ refers to the caller's
    // options, which must outlive the host.
    SelfPlayHost(const SelfPlayOptions& options, Engine& engine, std::ostream& out)
        : HeadlessHost(options.size, options.begin), options_(options), engine_(engine), out_(out)
    {
    }

    void showStatistics() override
    {
        // Written after each game as "end T C1 C2": the turn count, then the pieces of player 1
        // and player 2.
        const auto [count1, count2] = engine_.CountPieces();
        out_ << "end " << engine_.state().TurnCount << ' ' << count1 << ' ' << count2 << '\n';
    }

    void moveMade(std::uint8_t player, int fromCol, int fromRow, int toCol, int toRow) override
    {
        if (options_.moves)
            out_ << "move " << int{player} << ' ' << fromCol << ' ' << fromRow << ' ' << toCol
                 << ' ' << toRow << '\n';
    }
    void cellsFilled(std::uint8_t player) override
    {
        if (options_.moves)
            out_ << "fill " << int{player} << '\n';
    }

private:
    const SelfPlayOptions& options_;
    Engine& engine_;
    std::ostream& out_;
};

}  // namespace

std::optional<SelfPlayOptions> parseSelfPlayArguments(const std::vector<std::string>& args)
{
    SelfPlayOptions options;
    bool sizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A value-taking flag in the last position has no value, so it falls through to the final
        // else and the whole parse fails.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--moves") {
            options.moves = true;
        } else if (arg == "--literal") {
            options.literal = true;
        } else if (arg == "--size" && hasValue) {
            // The pre-increment consumes the value, so the loop does not read it again as a flag.
            if (!parseInt(args[++i], options.size))
                return std::nullopt;
            sizeGiven = true;
        } else if (arg == "--games" && hasValue) {
            if (!parseInt(args[++i], options.games))
                return std::nullopt;
        } else if (arg == "--begin" && hasValue) {
            if (!parseInt(args[++i], options.begin))
                return std::nullopt;
        } else if (arg == "--level1" && hasValue) {
            if (!parseLevel(args[++i], options.level1))
                return std::nullopt;
        } else if (arg == "--level2" && hasValue) {
            if (!parseLevel(args[++i], options.level2))
                return std::nullopt;
        } else if (arg == "--depth" && hasValue) {
            // Depth must lie in 1..Searcher::MaxDepth; the default 0 stays only when --depth is
            // absent.
            if (!parseInt(args[++i], options.depth) || options.depth < 1 ||
                options.depth > Searcher::MaxDepth)
                return std::nullopt;
        } else if (arg == "--record" && hasValue) {
            options.recordFolder = args[++i];
            // An empty folder would mean no records, so giving one explicitly is rejected.
            if (options.recordFolder.empty())
                return std::nullopt;
        } else if (arg == "--seed" && hasValue) {
            if (!parseInt(args[++i], options.seed))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // The size must be given even though the field has a default; the beginner must be 1 or 2, and
    // at least one game must be played.
    const bool valid = sizeGiven && options.size >= MinBoardSize && options.size <= MaxBoardSize &&
                       options.games >= 1 && (options.begin == 1 || options.begin == 2);
    if (!valid)
        return std::nullopt;
    return options;
}

namespace {

// Writes the game in state, of two Computer seats at levels, as game record number game of the
// record folder; without a folder, nothing. False when it cannot be written.
bool writeGameRecord(const SelfPlayOptions& options, int game, const GameState& state,
                     const std::array<Level, 2>& levels)
{
    if (options.recordFolder.empty())
        return true;
    GameRecord record;
    record.boardSize = state.BoardSize;
    record.names = {"Computer 1", "Computer 2"};
    record.seats = {SeatSetup{Computer, levels[0]}, SeatSetup{Computer, levels[1]}};
    // The first played move names the beginner; a game with no moves is recorded with player 1
    // beginning.
    record.beginner = state.Moves.empty() ? 1 : state.Moves.front().player;
    for (const PlayedMove& played : state.Moves)
        record.moves.push_back(played.move);
    char name[32];
    // Game 7 becomes "game-0007.blotix"; 32 bytes hold the name for any int.
    std::snprintf(name, sizeof name, "game-%04d.blotix", game);
    std::ofstream file(std::filesystem::path(options.recordFolder) / name, std::ios::binary);
    file << writeRecord(record);
    file.close();
    // Closing flushes the stream, so a failed write shows in fail().
    return !file.fail();
}

// Makes the record folder when one is given and it is missing; false when it cannot.
bool makeRecordFolder(const SelfPlayOptions& options)
{
    if (options.recordFolder.empty())
        return true;
    std::error_code error;
    // The error_code overload reports failure instead of throwing; an existing folder is not an
    // error.
    std::filesystem::create_directories(options.recordFolder, error);
    return !error;
}

// Wins, draws and losses of one player of a match.
struct Tally {
    int wins = 0;
    int draws = 0;
    int losses = 0;
};

bool runMatch(const SelfPlayOptions& options, std::ostream& out)
{
    bool recorded = true;
    // A player without a level plays Classic.
    const std::array<Level, 2> levels = {options.level1.value_or(Level::Classic),
                                         options.level2.value_or(Level::Classic)};
    Match match(options.size, {levels[0], levelLimits(levels[0], options.depth)},
                {levels[1], levelLimits(levels[1], options.depth)}, options.seed);
    match.setOutput(&out);
    std::array<Tally, 2> tallies;
    int beginner = options.begin;
    for (int game = 1; game <= options.games; ++game) {
        out << "game " << game << " size " << options.size << " begin " << beginner << '\n';
        const MatchGame result = match.play(game, beginner);
        // The write comes before && so that every game is still written after an earlier failure,
        // while one failure keeps the result false.
        recorded = writeGameRecord(options, game, match.state(), levels) && recorded;
        const int winner = result.winner();
        for (int p = 1; p <= 2; ++p) {
            Tally& tally = tallies[static_cast<std::size_t>(p - 1)];
            // Winner 1 adds a win for player 1 and a loss for player 2; winner 0 adds a draw for
            // both.
            ++(winner == 0 ? tally.draws : winner == p ? tally.wins : tally.losses);
        }
        out << "result " << game << ' ' << levelName(levels[0]) << ' ' << result.count1 << ' '
            << levelName(levels[1]) << ' ' << result.count2 << " winner "
            << (winner == 0 ? std::string("draw") : std::to_string(winner)) << '\n';
        // Alternates the beginner between games: 1 gives 2, and 2 gives 1.
        beginner = 3 - beginner;
    }
    out << "summary games " << options.games;
    for (std::size_t p = 0; p < 2; ++p)
        out << ' ' << levelName(levels[p]) << " wins " << tallies[p].wins << " draws "
            << tallies[p].draws << " losses " << tallies[p].losses;
    out << '\n';
    for (int p = 1; p <= 2; ++p) {
        const MoveTimes& times = match.times(p);
        // Classic players are skipped, and so are players with no timed moves, which also keeps
        // the means from dividing by zero.
        if (levels[static_cast<std::size_t>(p - 1)] == Level::Classic || times.moves == 0)
            continue;
        const auto ms = [](std::chrono::microseconds t) {
            // Converts microseconds to milliseconds, so 2500 µs gives 2.5.
            return static_cast<double>(t.count()) / 1e3;
        };
        out << "moves " << p << ' ' << levelName(levels[static_cast<std::size_t>(p - 1)]) << ' '
            << times.moves << " longest " << ms(times.longest) << " ms mean "
            << ms(times.total) / times.moves << " ms depth "
            << static_cast<double>(times.depths) / times.moves << '\n';
    }
    return recorded;
}

}  // namespace

bool runSelfPlay(const SelfPlayOptions& options, std::ostream& out)
{
    // The folder is made first, so no game is played when it cannot be created.
    if (!makeRecordFolder(options))
        return false;
    if (options.isMatch())
        return runMatch(options, out);
    GameState state;
    RandomGenerator random;
    Engine engine(state, random);
    SelfPlayHost host(options, engine, out);
    // The host is registered in both roles before FormCreate, so the engine reports to it from the
    // start.
    engine.setHost(host);
    engine.setTrace(&host);
    engine.setLiteralScan(options.literal);
    engine.FormCreate();
    bool recorded = true;
    for (int game = 1; game <= options.games; ++game) {
        // The beginner of the coming game, as the host holds it.
        out << "game " << game << " size " << options.size << " begin " << host.beginner() << '\n';
        engine.NewClick(false);
        // A plain run has no levels, so both seats are recorded as Classic.
        recorded =
            writeGameRecord(options, game, state, {Level::Classic, Level::Classic}) && recorded;
    }
    return recorded;
}

}  // namespace blotix
