#include "sound/QtSoundOutput.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "sound/WavInfo.h"

namespace blotix {

namespace {

// How long a synchronous play waits past the file's own length, for the output's start.
constexpr int WaitMarginMs = 100;
// Effects kept loaded at most; the program's own buttons need twenty-one.
constexpr std::size_t MaxEffects = 48;

}  // namespace

QtSoundOutput::QtSoundOutput(QObject* parent)
    : QObject(parent), devices_(new QMediaDevices(this))
{
    // Without an output a QSoundEffect reports itself ready and then "plays" for ever, so no
    // effect is made at all while there is none.
    hasDevice_ = !QMediaDevices::audioOutputs().isEmpty();
    connect(devices_, &QMediaDevices::audioOutputsChanged, this, [this] {
        dropEffects();
        hasDevice_ = !QMediaDevices::audioOutputs().isEmpty();
    });
}

QtSoundOutput::~QtSoundOutput()
{
    stop();
}

bool QtSoundOutput::isPlaying() const
{
    return current_ && current_->isPlaying();
}

void QtSoundOutput::playAsync(const QString& file, bool loop)
{
    stop();
    if (!hasDevice_)
        return;
    QSoundEffect* effect = effectFor(file);
    if (!effect)
        return;
    effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect->play();
    current_ = effect;
}

void QtSoundOutput::playAndWait(const QString& file)
{
    WavInfo info;
    if (!hasDevice_ || !readWavInfo(file, info)) {
        stop();
        return;
    }
    playAsync(file);
    QPointer<QSoundEffect> effect = current_;
    if (!effect)
        return;
    // QSoundEffect tells the end of a sound late, or on a first play too early, so the file's
    // own length is the clock. The wait ends sooner when the sound fails or another sound or a
    // stop takes its place.
    QEventLoop wait;
    auto endWhenReplaced = [this, &wait, effect] {
        if (!effect || effect != current_ || effect->status() == QSoundEffect::Error)
            wait.quit();
    };
    connect(effect, &QSoundEffect::playingChanged, &wait, endWhenReplaced);
    connect(effect, &QSoundEffect::statusChanged, &wait, endWhenReplaced);
    connect(effect, &QObject::destroyed, &wait, &QEventLoop::quit);
    QTimer::singleShot(int(qMin<qint64>(info.durationMs(), 60'000)) + WaitMarginMs, &wait,
                       &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (effect == current_)
        stop();
}

void QtSoundOutput::stop()
{
    // The effect is let go before it stops, so whoever watches it sees it replaced.
    QSoundEffect* effect = current_;
    current_ = nullptr;
    if (effect)
        effect->stop();
}

void QtSoundOutput::preload(const QStringList& files)
{
    if (!hasDevice_)
        return;
    for (const QString& file : files)
        effectFor(file);
}

QSoundEffect* QtSoundOutput::effectFor(const QString& file)
{
    if (auto found = effects_.find(file); found != effects_.end()) {
        // An effect that failed once ignores every later play: it makes way for a fresh one.
        if (found->second->status() != QSoundEffect::Error)
            return found->second;
        delete found->second;
        effects_.erase(found);
    }
    if (effects_.size() >= MaxEffects) {
        for (auto it = effects_.begin(); it != effects_.end();) {
            if (it->second == current_) {
                ++it;
            } else {
                delete it->second;
                it = effects_.erase(it);
            }
        }
    }
    // A file that is no WAV file gets no effect: one that fails to load may still claim to play.
    WavInfo info;
    if (!readWavInfo(file, info))
        return nullptr;
    auto* effect = new QSoundEffect(this);
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
        if (effect->status() != QSoundEffect::Error)
            return;
        effect->stop();
        if (effect == current_)
            current_ = nullptr;
    });
    effect->setSource(QUrl::fromLocalFile(file));
    effects_.emplace(file, effect);
    return effect;
}

void QtSoundOutput::dropEffects()
{
    stop();
    for (auto& [file, effect] : effects_)
        delete effect;
    effects_.clear();
}

}  // namespace blotix
