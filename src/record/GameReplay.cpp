/*
 * Replays a game on a private engine. Parts owns the state, the random generator, a headless host,
 * a trace and the engine, and the constructor wires the host and trace into the engine before
 * FormCreate and NewClick(false) run. Each move goes through the engine's PlayMove; only after a
 * refusal does refusalOf inspect the position to name a reason.
 */
#include "record/GameReplay.h"

#include "engine/Engine.h"
#include "engine/HeadlessHost.h"

namespace blotix {

namespace {

// Notes the fill that ends a game whose player to move is stuck.
class FillTrace : public GameTrace {
public:
    void gameStarted() override { filledFor = 0; }
    void moveMade(std::uint8_t, int, int, int, int) override {}
    // Keeps the last player given the fill; gameStarted puts it back to 0, and moveMade is
    // ignored.
    void cellsFilled(std::uint8_t player) override { filledFor = player; }

    std::uint8_t filledFor = 0;
};

}  // namespace

struct GameReplay::Parts {
    Parts(int boardSize, int beginner) : host(boardSize, beginner, Human) {}

    GameState state;
    RandomGenerator random;
    HeadlessHost host;
    FillTrace trace;
    // The engine is declared last because members are built in declaration order, so state and
    // random exist before the engine is built from them.
    Engine engine{state, random};
};

GameReplay::GameReplay(int boardSize, int beginner)
    : parts_(std::make_unique<Parts>(boardSize, beginner))
{
    Engine& engine = parts_->engine;
    engine.setHost(parts_->host);
    engine.setTrace(&parts_->trace);
    engine.FormCreate();
    engine.NewClick(false);
}

GameReplay::~GameReplay() = default;

std::optional<MoveRefusal> GameReplay::play(const Move& move)
{
    if (parts_->engine.PlayMove(move, Human) == Engine::MoveOutcome::Played)
        return std::nullopt;
    return refusalOf(move);
}

const GameState& GameReplay::state() const
{
    return parts_->state;
}

std::uint8_t GameReplay::filledFor() const
{
    return parts_->trace.filledFor;
}

MoveRefusal GameReplay::refusalOf(const Move& move) const
{
    // The engine has refused the move; this only names the first rule it breaks.
    const Engine& engine = parts_->engine;
    const GameState& state = parts_->state;
    if (!state.GameRunning)
        return MoveRefusal::GameOver;
    if (!engine.IsOnBoard(move.fromCol) || !engine.IsOnBoard(move.fromRow) ||
        !engine.IsOnBoard(move.toCol) || !engine.IsOnBoard(move.toRow))
        return MoveRefusal::OffBoard;
    const std::uint8_t source = state.Board(move.fromCol, move.fromRow);
    if (source == 0)
        return MoveRefusal::NoPiece;
    if (source != state.CurrentPlayer)
        return MoveRefusal::OutOfTurn;
    if (!engine.IsEmptyCell(move.toCol, move.toRow))
        return MoveRefusal::TargetTaken;
    // Reached only when every earlier test passes, so this is the fallback reason for any other
    // refusal.
    return MoveRefusal::OutOfReach;
}

}  // namespace blotix
