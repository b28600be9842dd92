#include "QtSoundOutput.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "WavInfo.h"

namespace blotix {

namespace {

// How long a synchronous play may run past the file's own length before it is cut off.
constexpr int WaitMarginMs = 300;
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
    if (!hasDevice_ || !QFileInfo(file).isFile())
        return;
    QSoundEffect* effect = effectFor(file);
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
    QEventLoop wait;
    auto endWhenDone = [&wait, effect] {
        if (!effect || (!effect->isPlaying() && effect->status() != QSoundEffect::Loading))
            wait.quit();
    };
    connect(effect, &QSoundEffect::playingChanged, &wait, endWhenDone);
    connect(effect, &QSoundEffect::statusChanged, &wait, endWhenDone);
    connect(effect, &QObject::destroyed, &wait, &QEventLoop::quit);
    QTimer::singleShot(int(qMin<qint64>(info.durationMs(), 60'000)) + WaitMarginMs, &wait,
                       &QEventLoop::quit);
    endWhenDone();  // a sound that failed at once
    if (!effect || effect->isPlaying() || effect->status() == QSoundEffect::Loading)
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (effect == current_)
        stop();
}

void QtSoundOutput::stop()
{
    if (current_)
        current_->stop();
    current_ = nullptr;
}

void QtSoundOutput::preload(const QStringList& files)
{
    if (!hasDevice_)
        return;
    for (const QString& file : files) {
        if (QFileInfo(file).isFile())
            effectFor(file);
    }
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
    auto* effect = new QSoundEffect(this);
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
