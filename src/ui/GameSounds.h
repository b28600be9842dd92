#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/GameTrace.h"

namespace blotix {

class GameSettings;
class SoundOutput;
class SoundPlaces;
struct GameState;

// The game's own sounds: a soft click for a move, a brighter tick for a move that captures, and
// a tune at the end of a game, heard while the appearance settings switch them on. They are
// apart from the chat's sound buttons and play through the same output, never waiting for it.
// It listens to the engine's moves; the engine stays unaware of sound.
class GameSounds final : public GameTrace {
public:
    enum class Sound { Move, Capture, Win, Loss, Draw };
    // The time since some fixed point, for spacing the move sounds out.
    using Clock = std::function<std::chrono::milliseconds()>;
    // A move sound that would start sooner than this after the one before is left out, so that
    // a game of two computers, whose moves come faster than a sound lasts, stays quiet and fast.
    static constexpr std::chrono::milliseconds LeastMoveGap{100};

    GameSounds(const GameState& state, const GameSettings& settings, const SoundPlaces& places,
               SoundOutput& output, Clock clock = steadyClock);

    // The bare file name of a sound in the sounds folder.
    static QString fileName(Sound sound);
    // The game that ran has ended with these counts: a win or a loss for the one person at this
    // computer; a neutral end where two people or two computers played.
    void gameEnded(int count1, int count2);

    void moveMade(std::uint8_t player, int fromCol, int fromRow, int toCol, int toRow) override;
    void cellsFilled(std::uint8_t) override {}

private:
    static std::chrono::milliseconds steadyClock();
    // Whether the move to (col, row) turns opposing pieces: one of them touches the cell.
    bool captures(std::uint8_t player, int col, int row) const;
    // The seat of the one person who plays here against a computer or the peer; 0 for none.
    int lonePersonSeat() const;
    void play(Sound sound);

    const GameState& state_;
    const GameSettings& settings_;
    const SoundPlaces& places_;
    SoundOutput& output_;
    Clock clock_;
    std::optional<std::chrono::milliseconds> lastMoveSound_;
};

}  // namespace blotix
