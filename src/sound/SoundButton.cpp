/*
 * Plays a button's file through its SoundOutput on a click, as its option says, and takes the
 * option as a plain integer through the SoundPlayOption property.
 */
#include "sound/SoundButton.h"

#include "sound/SoundOutput.h"

namespace blotix {

SoundButton::SoundButton(QWidget* parent) : QPushButton(parent)
{
    // Connected first, so the sound starts before any other handler of the click runs.
    connect(this, &QAbstractButton::clicked, this, &SoundButton::play);
}

void SoundButton::setSoundPlayOptionValue(int value)
{
    // Values outside 0 to 4, the range of TSoundPlayOption, are ignored and the option stays.
    if (value >= spPlayReturn && value <= spEndSoundPlay)
        option_ = TSoundPlayOption(value);
}

void SoundButton::play()
{
    if (!output_)
        return;
    switch (option_) {
    case spPlayReturn:
    case spPlayMemoryFile:
        output_->playAsync(soundFile_);
        break;
    case spPlayNoReturn:
        // Blocks inside the click, so handlers connected later run only after the sound ends.
        output_->playAndWait(soundFile_);
        break;
    case spPlayContinuous:
        output_->playAsync(soundFile_, true);
        break;
    case spEndSoundPlay:
        output_->stop();
        break;
    }
}

}  // namespace blotix
