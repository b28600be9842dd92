/*
 * Plays the game's sounds in answer to the engine's move trace and to the end of a game. The
 * constructor preloads every sound file once. moveMade checks the appearance setting and the
 * clock, then picks the capture or the move sound by looking at the cells around the target.
 * gameEnded picks draw, win or loss from the counts and from which seats are human, and every
 * sound is played asynchronously through the shared output.
 */
#include "ui/GameSounds.h"

#include <QStringList>

#include "engine/GameState.h"
#include "settings/GameSettings.h"
#include "sound/SoundOutput.h"
#include "sound/SoundPlaces.h"

namespace blotix {

namespace {

// Lists each of the five sounds, so the constructor can preload all of them.
constexpr GameSounds::Sound AllSounds[] = {GameSounds::Sound::Move, GameSounds::Sound::Capture,
                                           GameSounds::Sound::Win, GameSounds::Sound::Loss,
                                           GameSounds::Sound::Draw};

}  // namespace

GameSounds::GameSounds(const GameState& state, const GameSettings& settings,
                       const SoundPlaces& places, SoundOutput& output, Clock clock)
    : state_(state), settings_(settings), places_(places), output_(output), clock_(std::move(clock))
{
    QStringList files;
    for (const Sound sound : AllSounds)
        files << places_.soundFile(fileName(sound));
    output_.preload(files);
}

std::chrono::milliseconds GameSounds::steadyClock()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

QString GameSounds::fileName(Sound sound)
{
    switch (sound) {
    case Sound::Move:
        return QStringLiteral("game-move.wav");
    case Sound::Capture:
        return QStringLiteral("game-capture.wav");
    case Sound::Win:
        return QStringLiteral("game-win.wav");
    case Sound::Loss:
        return QStringLiteral("game-loss.wav");
    case Sound::Draw:
        break;
    }
    // Draw breaks out of the switch, so the draw file also serves any value that no case names.
    return QStringLiteral("game-draw.wav");
}

void GameSounds::moveMade(std::uint8_t player, int, int, int toCol, int toRow)
{
    if (!settings_.appearance().gameSounds)
        return;
    // With moves at 0, 60 and 130 ms, the first plays, the second is skipped and the third plays,
    // since 130 - 0 >= 100; a skipped move does not move the reference time.
    const std::chrono::milliseconds now = clock_();
    if (lastMoveSound_ && now - *lastMoveSound_ < LeastMoveGap)
        return;
    lastMoveSound_ = now;
    play(captures(player, toCol, toRow) ? Sound::Capture : Sound::Move);
}

bool GameSounds::captures(std::uint8_t player, int col, int row) const
{
    const int n = state_.BoardSize;
    const std::uint8_t opponent = opponentOf(player);
    // The 3x3 cells around the target, clipped to the board's 1..n range; a target in a corner
    // looks at only four cells.
    for (int c = std::max(1, col - 1); c <= std::min(n, col + 1); ++c)
        for (int r = std::max(1, row - 1); r <= std::min(n, row + 1); ++r)
            if (state_.Board(c, r) == opponent)
                return true;
    return false;
}

void GameSounds::gameEnded(int count1, int count2)
{
    if (!settings_.appearance().gameSounds)
        return;
    if (count1 == count2) {
        play(Sound::Draw);
        return;
    }
    const int winner = count1 > count2 ? 1 : 2;
    const int person = lonePersonSeat();
    // With no lone person, any decisive end plays Win. For example, with a human in seat 1, a
    // computer in seat 2 and counts 10 and 14, the winner is 2 and the sound is Loss.
    play(person == 0 || person == winner ? Sound::Win : Sound::Loss);
}

int GameSounds::lonePersonSeat() const
{
    const bool first = state_.seatKind(1) == Human;
    const bool second = state_.seatKind(2) == Human;
    // Two humans or no human both give 0, the neutral case.
    if (first == second)
        return 0;
    return first ? 1 : 2;
}

void GameSounds::play(Sound sound)
{
    output_.playAsync(places_.soundFile(fileName(sound)));
}

}  // namespace blotix
