#include "SelfPlay.h"

#include <charconv>

#include "Engine.h"

namespace blotix {

namespace {

bool parseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc{} && result.ptr == end;
}

// A host that draws nothing: the statistics window closes as soon as it opens, and the options
// hold the tool's settings.
class SelfPlayHost final : public EngineHost, public GameTrace {
public:
    SelfPlayHost(const SelfPlayOptions& options, Engine& engine, std::ostream& out)
        : options_(options), engine_(engine), out_(out), begin1_(options.begin == 1)
    {
    }

    void repaintBoard() override {}
    void showCounts(int, int) override {}
    void showStatistics() override
    {
        const GameState& state = engine_.state();
        const auto [count1, count2] = engine_.CountPieces();
        out_ << "end " << state.TurnCount << ' ' << count1 << ' ' << count2 << '\n';
    }
    bool isBegin1Checked() const override { return begin1_; }
    void checkBeginner(int player) override { begin1_ = player == 1; }
    int boardSizeSetting() const override { return options_.size; }
    int seatKindSetting(int) const override { return Computer; }
    void fitWindowToBoard() override {}
    bool isClientConnectionOpen() const override { return false; }
    void sendNewGameMessage() override {}
    void applyRemoteMove(int) override {}
    WindowPlace mainWindowPlace() const override { return {}; }
    void showMessageAt(int, int, const std::string&) override {}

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
    bool begin1_;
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
            << (host.isBegin1Checked() ? 1 : 2) << '\n';
        engine.NewClick(false);
    }
}

}  // namespace blotix
