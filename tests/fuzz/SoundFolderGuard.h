#pragma once

#include <QString>
#include <QStringList>

#include "ShadowBoard.h"
#include "sound/SoundOutput.h"

namespace blotix::fuzz {

// Plays nothing, and checks that every sound asked for is a file right inside the copy's
// sounds folder, whatever path the peer sent.
class SoundFolderGuard final : public SoundOutput {
public:
    // The copy's sounds folder, ending in its separator; set once the copy is made.
    QString soundsFolder;

    void playAsync(const QString& file, bool) override { checkFile(file); }
    void playAndWait(const QString& file) override { checkFile(file); }
    void stop() override {}
    void preload(const QStringList&) override {}

private:
    void checkFile(const QString& file) const
    {
        check(!soundsFolder.isEmpty() && file.startsWith(soundsFolder),
              "a sound outside the sounds folder");
        const QString name = file.mid(soundsFolder.size());
        check(!name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
                  !name.contains(u'\\') && !name.contains(u':'),
              "a sound path that names a folder");
    }
};

}  // namespace blotix::fuzz
