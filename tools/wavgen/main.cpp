// Synthesises the twenty default sounds of the chat window's sound buttons and the game's own
// sounds (a move, a capture, a win, a loss, a draw) and writes them as 16-bit mono PCM WAV
// files into the folder given as the only argument. Every sound is made
// here from sines, a few harmonics and filtered noise; the output is the same on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = std::numbers::pi;
constexpr double Peak = 0.6;         // loudest sample, as a part of full scale
constexpr double FadeInSec = 0.004;  // edges shaped so that no sound starts or ends with a click
constexpr double FadeOutSec = 0.015;

using Samples = std::vector<double>;

int count(double seconds)
{
    return int(std::lround(seconds * Rate));
}

// A frequency in hertz from a note number (69 is A4 at 440 Hz).
double note(int number)
{
    return 440.0 * std::pow(2.0, (number - 69) / 12.0);
}

// Deterministic noise in -1..1.
class Noise {
public:
    double next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return double(state_ >> 8) / double(1u << 23) - 1.0;
    }

private:
    std::uint32_t state_ = 12345u;
};

// Adds to out, from start (seconds) for length (seconds), a tone whose frequency and loudness
// follow the given functions of the time since its start; harmonics gives the amplitude of each
// multiple of the frequency, the first being the fundamental.
void addTone(Samples& out, double start, double length, const std::function<double(double)>& freq,
             const std::function<double(double)>& level, const std::vector<double>& harmonics = {1})
{
    const int first = count(start);
    const int n = count(length);
    if (int(out.size()) < first + n)
        out.resize(first + n, 0.0);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / Rate;
        const double f = freq(t);
        double value = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) {
            if ((h + 1) * f < Rate / 2.0)
                value += harmonics[h] * std::sin((h + 1) * phase);
        }
        out[first + i] += level(t) * value;
        phase += 2 * Pi * f / Rate;
    }
}

// Adds noise, smoothed by a one-pole low-pass of the given corner frequency.
void addNoise(Samples& out, double start, double length, double corner,
              const std::function<double(double)>& level, Noise& noise)
{
    const int first = count(start);
    const int n = count(length);
    if (int(out.size()) < first + n)
        out.resize(first + n, 0.0);
    const double a = 1.0 - std::exp(-2 * Pi * corner / Rate);
    double smooth = 0.0;
    for (int i = 0; i < n; ++i) {
        smooth += a * (noise.next() - smooth);
        out[first + i] += level(double(i) / Rate) * smooth * 2.0;
    }
}

// A short rise and then an exponential fall with the given time constant.
std::function<double(double)> strike(double decay, double attack = 0.003)
{
    return [=](double t) { return std::min(1.0, t / attack) * std::exp(-t / decay); };
}

// Rises, holds and falls back to silence over length.
std::function<double(double)> swell(double length, double attack = 0.02, double release = 0.05)
{
    return [=](double t) {
        return std::min({1.0, t / attack, std::max(0.0, (length - t) / release)});
    };
}

std::function<double(double)> constant(double f)
{
    return [=](double) { return f; };
}

// From f0 to f1 over length, evenly on a scale of pitch.
std::function<double(double)> glide(double f0, double f1, double length)
{
    return [=](double t) { return f0 * std::pow(f1 / f0, std::min(t, length) / length); };
}

// A bell: partials at inharmonic ratios, the higher ones dying sooner.
void bell(Samples& out, double start, double f, double decay, double length)
{
    const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    const double levels[] = {1.0, 0.45, 0.22, 0.1};
    for (int p = 0; p < 4; ++p)
        addTone(out, start, length, constant(f * ratios[p]),
                [&, p](double t) { return levels[p] * strike(decay / (1 + p))(t); });
}

Samples chime()
{
    Samples s;
    bell(s, 0, note(81), 0.35, 0.9);
    return s;
}

Samples brightBell()
{
    Samples s;
    addTone(s, 0, 0.7, constant(note(91)), strike(0.18), {1, 0.5, 0.3});
    addTone(s, 0, 0.7, constant(note(91) * 1.004), strike(0.22), {0.4});
    return s;
}

Samples dingDong()
{
    Samples s;
    bell(s, 0, note(76), 0.3, 0.45);
    bell(s, 0.35, note(72), 0.35, 0.65);
    return s;
}

Samples blip()
{
    Samples s;
    addTone(s, 0, 0.1, constant(note(86)), swell(0.1, 0.004, 0.03), {1, 0, 0.33, 0, 0.2});
    return s;
}

Samples risingBlip()
{
    Samples s;
    addTone(s, 0, 0.22, glide(500, 1500, 0.2), swell(0.22, 0.005, 0.05), {1, 0.3});
    return s;
}

Samples zap()
{
    Samples s;
    addTone(s, 0, 0.3, glide(2200, 150, 0.3), strike(0.12), {1, 0.5, 0.33, 0.25});
    return s;
}

Samples notesUp()
{
    Samples s;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        addTone(s, i * 0.1, i == 3 ? 0.3 : 0.12, constant(note(notes[i])), strike(0.08),
                {1, 0, 0.11, 0, 0.04});
    return s;
}

Samples notesDown()
{
    Samples s;
    const int notes[] = {84, 79, 76, 72};
    for (int i = 0; i < 4; ++i)  // a marimba's hollow wood: a strong fourth partial
        addTone(s, i * 0.12, i == 3 ? 0.35 : 0.15, constant(note(notes[i])), strike(0.07),
                {1, 0, 0, 0.25});
    return s;
}

Samples warble()
{
    Samples s;
    addTone(s, 0, 0.6, [](double t) { return 700 + 90 * std::sin(2 * Pi * 11 * t); },
            swell(0.6, 0.03, 0.1), {1, 0.2});
    return s;
}

Samples bubbles()
{
    Samples s;
    const double pitches[] = {350, 500, 420, 620};
    for (int i = 0; i < 4; ++i)
        addTone(s, i * 0.09, 0.06, glide(pitches[i], pitches[i] * 2.5, 0.06),
                swell(0.06, 0.005, 0.03));
    return s;
}

Samples knockKnock()
{
    Samples s;
    Noise noise;
    for (double at : {0.0, 0.17}) {
        addTone(s, at, 0.12, glide(190, 110, 0.06), strike(0.025, 0.001), {1, 0.3});
        addNoise(s, at, 0.05, 1500, strike(0.008, 0.001), noise);
    }
    return s;
}

Samples woodBlock()
{
    Samples s;
    for (double at : {0.0, 0.13}) {
        addTone(s, at, 0.1, constant(1150), strike(0.025, 0.001));
        addTone(s, at, 0.1, constant(2720), [](double t) { return 0.4 * strike(0.012, 0.001)(t); });
    }
    return s;
}

Samples bassDrum()
{
    Samples s;
    Noise noise;
    addTone(s, 0, 0.4, glide(150, 45, 0.15), strike(0.12, 0.002));
    addNoise(s, 0, 0.03, 3000, [](double t) { return 0.3 * strike(0.006, 0.001)(t); }, noise);
    return s;
}

Samples snare()
{
    Samples s;
    Noise noise;
    addNoise(s, 0, 0.3, 5000, strike(0.07, 0.001), noise);
    addTone(s, 0, 0.15, glide(240, 180, 0.05), [](double t) { return 0.6 * strike(0.04)(t); });
    return s;
}

Samples drumRoll()
{
    Samples s;
    const double pitches[] = {260, 200, 150};
    for (int i = 0; i < 3; ++i)  // three toms, high to low
        addTone(s, i * 0.16, 0.3, glide(pitches[i], pitches[i] * 0.7, 0.2),
                strike(0.09, 0.002), {1, 0.15});
    return s;
}

Samples fanfare()
{
    Samples s;
    const int notes[] = {67, 72, 76, 79};
    const double starts[] = {0, 0.13, 0.26, 0.39};
    const double lengths[] = {0.12, 0.12, 0.12, 0.55};
    for (int i = 0; i < 4; ++i)  // brass: a bright row of harmonics, opening up as it starts
        addTone(s, starts[i], lengths[i], constant(note(notes[i])),
                swell(lengths[i], 0.02, 0.04), {1, 0.7, 0.5, 0.35, 0.2, 0.1});
    return s;
}

Samples buzzer()
{
    Samples s;
    std::vector<double> saw;
    for (int h = 1; h <= 12; ++h)
        saw.push_back(1.0 / h);
    addTone(s, 0, 0.6, constant(110), swell(0.6, 0.01, 0.05), saw);
    addTone(s, 0, 0.6, constant(116.5), swell(0.6, 0.01, 0.05), saw);
    return s;
}

Samples oops()
{
    Samples s;
    addTone(s, 0, 0.25, constant(note(67)), swell(0.25, 0.01, 0.05), {1, 0, 0.3, 0, 0.1});
    addTone(s, 0.27, 0.45, glide(note(63), note(58), 0.45), swell(0.45, 0.01, 0.12),
            {1, 0, 0.3, 0, 0.1});
    return s;
}

Samples slideWhistle()
{
    Samples s;
    Noise noise;
    addTone(s, 0, 0.8,
            [](double t) { return t < 0.45 ? 600 * std::pow(2.4, t / 0.45) : 1440 * std::pow(0.55, (t - 0.45) / 0.35); },
            swell(0.8, 0.04, 0.1));
    addNoise(s, 0, 0.8, 4000, [](double t) { return 0.05 * swell(0.8, 0.04, 0.1)(t); }, noise);
    return s;
}

Samples victoryTrill()
{
    Samples s;
    for (int i = 0; i < 10; ++i)
        addTone(s, i * 0.06, 0.06, constant(note(i % 2 ? 91 : 88)), swell(0.06, 0.004, 0.01),
                {1, 0.25});
    addTone(s, 0.6, 0.3, constant(note(96)), strike(0.1), {1, 0.25});
    return s;
}

// The game's sounds: short, so that a move's sound has ended before the next move comes, and
// quieter than the chat's, as they come often.

// A soft wooden click: a knock of low-passed noise over a short low tone.
Samples moveClick()
{
    Samples s;
    Noise noise;
    addNoise(s, 0, 0.05, 1800, strike(0.006, 0.001), noise);
    addTone(s, 0, 0.07, constant(note(67)), strike(0.018, 0.001), {1, 0.3});
    return s;
}

// A brighter tick: a high, glassy tone over a crisper knock.
Samples captureTick()
{
    Samples s;
    Noise noise;
    addNoise(s, 0, 0.04, 5000, strike(0.004, 0.001), noise);
    addTone(s, 0, 0.12, constant(note(91)), strike(0.03, 0.001), {1, 0.2});
    addTone(s, 0.035, 0.1, constant(note(96)), strike(0.028, 0.001), {1, 0.2});
    return s;
}

// Notes played one after the other, each a soft bell-like tone, the last one held longer.
Samples jingle(const std::vector<int>& notes, double step, double lastDecay)
{
    Samples s;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const double decay = last ? lastDecay : step * 1.2;
        addTone(s, double(i) * step, last ? 4 * lastDecay : 2 * step,
                constant(note(notes[i])), strike(decay, 0.006), {1, 0.35, 0.12});
    }
    return s;
}

// Up a major chord to the octave.
Samples winJingle()
{
    return jingle({72, 76, 79, 84}, 0.11, 0.16);
}

// Down a minor chord, lower and slower.
Samples lossJingle()
{
    return jingle({67, 63, 60}, 0.15, 0.16);
}

// Two notes that go neither up nor down.
Samples drawJingle()
{
    return jingle({72, 72, 67}, 0.12, 0.15);
}

// Removes any constant offset, scales to the common peak times loudness and shapes both edges.
void finish(Samples& s, double loudness = 1.0)
{
    double previousIn = 0.0, previousOut = 0.0;
    const double keep = 1.0 - 2 * Pi * 20.0 / Rate;  // a gentle high-pass at 20 Hz
    for (double& v : s) {
        const double out = v - previousIn + keep * previousOut;
        previousIn = v;
        previousOut = out;
        v = out;
    }
    double loudest = 0.0;
    for (double v : s)
        loudest = std::max(loudest, std::abs(v));
    const int fadeIn = count(FadeInSec);
    const int fadeOut = count(FadeOutSec);
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        double edge = 1.0;
        if (i < fadeIn)
            edge = 0.5 - 0.5 * std::cos(Pi * i / fadeIn);
        if (n - 1 - i < fadeOut)
            edge = std::min(edge, 0.5 - 0.5 * std::cos(Pi * (n - 1 - i) / fadeOut));
        s[i] *= edge * (loudest > 0 ? loudness * Peak / loudest : 0.0);
    }
}

void put16(std::ofstream& out, std::uint16_t v)
{
    const char bytes[] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v)
{
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}

bool writeWav(const std::filesystem::path& path, const Samples& s)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::uint32_t dataBytes = std::uint32_t(s.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, Rate);
    put32(out, Rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double v : s)
        put16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const struct {
        const char* file;
        Samples (*make)();
    } sounds[] = {
        {"bx01.wav", chime},      {"bx02.wav", brightBell}, {"bx03.wav", dingDong},
        {"bx04.wav", blip},       {"bx05.wav", risingBlip}, {"sy01.wav", zap},
        {"sy02.wav", notesUp},    {"sy03.wav", notesDown},  {"sy04.wav", warble},
        {"sy05.wav", bubbles},    {"du01.wav", knockKnock}, {"du02.wav", woodBlock},
        {"du03.wav", bassDrum},   {"du04.wav", snare},      {"du05.wav", drumRoll},
        {"bu01.wav", fanfare},    {"bu02.wav", buzzer},     {"bu03.wav", oops},
        {"wy01.wav", slideWhistle}, {"bu05.wav", victoryTrill},
    };
    const struct {
        const char* file;
        Samples (*make)();
        double loudness;
    } gameSounds[] = {
        {"game-move.wav", moveClick, 0.45},  {"game-capture.wav", captureTick, 0.55},
        {"game-win.wav", winJingle, 0.7},    {"game-loss.wav", lossJingle, 0.7},
        {"game-draw.wav", drawJingle, 0.7},
    };
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto write = [&folder](const char* file, Samples samples, double loudness) {
        finish(samples, loudness);
        if (writeWav(folder / file, samples))
            return true;
        std::fprintf(stderr, "cannot write %s\n", (folder / file).string().c_str());
        return false;
    };
    for (const auto& sound : sounds)
        if (!write(sound.file, sound.make(), 1.0))
            return 1;
    for (const auto& sound : gameSounds)
        if (!write(sound.file, sound.make(), sound.loudness))
            return 1;
    return 0;
}
