#include "selfplay/SelfPlay.h"

#include <charconv>

#include "engine/Engine.h"
#include "selfplay/HeadlessHost.h"

namespace blotix {

namespace {

bool parseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc{} && result.ptr == end;
}

// The self-play host: prints the end of every game, and every move when asked to.
class SelfPlayHost final : public HeadlessHost, public GameTrace {
public:
    SelfPlayHost(const SelfPlayOptions& options, Engine& engine, std::ostream& out)
        : HeadlessHost(options.size, options.begin), options_(options), engine_(engine), out_(out)
    {
    }

    void showStatistics() override
    {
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
        const bool hasValue = i + 1 < args.size();
        if (arg == "--moves") {
            options.moves = true;
        } else if (arg == "--literal") {
            options.literal = true;
        } else if (arg == "--size" && hasValue) {
            if (!parseInt(args[++i], options.size))
                return std::nullopt;
            sizeGiven = true;
        } else if (arg == "--games" && hasValue) {
            if (!parseInt(args[++i], options.games))
                return std::nullopt;
        } else if (arg == "--begin" && hasValue) {
            if (!parseInt(args[++i], options.begin))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    const bool valid = sizeGiven && options.size >= MinBoardSize && options.size <= MaxBoardSize &&
                       options.games >= 1 && (options.begin == 1 || options.begin == 2);
    if (!valid)
        return std::nullopt;
    return options;
}

void runSelfPlay(const SelfPlayOptions& options, std::ostream& out)
{
    GameState state;
    RandomGenerator random;
    Engine engine(state, random);
    SelfPlayHost host(options, engine, out);
    engine.setHost(host);
    engine.setTrace(&host);
    engine.setLiteralScan(options.literal);
    engine.FormCreate();
    for (int game = 1; game <= options.games; ++game) {
        out << "game " << game << " size " << options.size << " begin "
            << host.beginner() << '\n';
        engine.NewClick(false);
    }
}

}  // namespace blotix
