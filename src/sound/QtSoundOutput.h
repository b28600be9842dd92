#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>

#include "sound/SoundOutput.h"

class QMediaDevices;
class QSoundEffect;

namespace blotix {

// Sound through Qt Multimedia, one QSoundEffect per file, kept once loaded. On a machine
// without an audio output it plays nothing and returns at once; it starts using an output
// that appears later.
class QtSoundOutput final : public QObject, public SoundOutput {
    Q_OBJECT

public:
    explicit QtSoundOutput(QObject* parent = nullptr);
    ~QtSoundOutput() override;

    void playAsync(const QString& file, bool loop = false) override;
    // Waits no longer than the file's length and a small margin, with user input held back
    // meanwhile, as if the program were busy.
    void playAndWait(const QString& file) override;
    void stop() override;
    void preload(const QStringList& files) override;

    // Whether the system offers an audio output.
    bool hasDevice() const { return hasDevice_; }
    // Whether a sound plays now.
    bool isPlaying() const;

private:
    // The effect of file, loaded or loading; a fresh one where the old one failed; nullptr for
    // a file that is missing or is no WAV file.
    QSoundEffect* effectFor(const QString& file);
    void dropEffects();

    QMediaDevices* devices_;
    bool hasDevice_ = false;
    std::map<QString, QSoundEffect*> effects_;  // children of this object
    QPointer<QSoundEffect> current_;            // the effect last started
};

}  // namespace blotix
