#pragma once

#include <QString>
#include <QStringList>

#include "sound/SoundOutput.h"

namespace blotix {

// A sound output that plays nothing and writes down what it was asked, one line per call:
// "async <file>", "loop <file>", "wait <file>", "stop".
class RecordingSoundOutput final : public SoundOutput {
public:
    void playAsync(const QString& file, bool loop) override
    {
        calls.append((loop ? QStringLiteral("loop ") : QStringLiteral("async ")) + file);
    }
    void playAndWait(const QString& file) override { calls.append(QStringLiteral("wait ") + file); }
    void stop() override { calls.append(QStringLiteral("stop")); }
    void preload(const QStringList& files) override { preloaded = files; }

    QStringList calls;
    QStringList preloaded;
};

}  // namespace blotix
