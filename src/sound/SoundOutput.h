#pragma once

#include <QString>

namespace blotix {

// Where the program's sounds go. One sound plays at a time: starting one cuts off the one that
// plays. A file that is missing or cannot be played is silence, never an error.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Starts playing the file and returns at once; with loop, it plays until stopped.
    virtual void playAsync(const QString& file, bool loop = false) = 0;
    // Plays the file and returns when it has ended.
    virtual void playAndWait(const QString& file) = 0;
    // Stops the sound that plays, if any.
    virtual void stop() = 0;
    // Gets the files ready so that playing them later starts without delay.
    virtual void preload(const QStringList& files) = 0;
};

}  // namespace blotix
