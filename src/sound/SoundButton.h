#pragma once

#include <QPushButton>
#include <QString>

namespace blotix {

class SoundOutput;

// How a sound button plays its file when clicked.
enum TSoundPlayOption {
    spPlayReturn,      // starts the sound and goes on at once
    spPlayNoReturn,    // plays the sound to its end before the click goes on
    spPlayMemoryFile,  // as spPlayReturn; the program never selects it
    spPlayContinuous,  // plays the sound over and over until another sound or a stop
    spEndSoundPlay,    // stops whatever sound plays and plays nothing
};

// A push button that plays a sound file when clicked, before any handler of its clicked
// signal runs.
class SoundButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString SoundFile READ soundFile WRITE setSoundFile)
    Q_PROPERTY(int SoundPlayOption READ soundPlayOptionValue WRITE setSoundPlayOptionValue)

public:
    explicit SoundButton(QWidget* parent = nullptr);

    // Where the button plays; without an output it stays silent.
    void setOutput(SoundOutput* output) { output_ = output; }

    const QString& soundFile() const { return soundFile_; }
    void setSoundFile(const QString& file) { soundFile_ = file; }
    TSoundPlayOption soundPlayOption() const { return option_; }
    void setSoundPlayOption(TSoundPlayOption option) { option_ = option; }

private:
    int soundPlayOptionValue() const { return option_; }
    void setSoundPlayOptionValue(int value);
    void play();

    SoundOutput* output_ = nullptr;
    QString soundFile_;
    TSoundPlayOption option_ = spPlayReturn;
};

}  // namespace blotix
