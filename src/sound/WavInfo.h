#pragma once

#include <QString>

namespace blotix {

// What the header of a PCM WAV file tells: its format and how long it plays.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0;  // the length of the sample data

    // Playing time in milliseconds, rounded up; 0 for a header that gives no rate.
    qint64 durationMs() const;
};

// Reads the header of the WAV file at path. @return false for a file that is missing or is
// not a RIFF WAVE file with a format and a data chunk.
bool readWavInfo(const QString& path, WavInfo& info);

}  // namespace blotix
