#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>

#include "ShadowBoard.h"
#include "sound/SoundOutput.h"

namespace blotix::fuzz {

// Plays nothing, and checks that every sound asked for is a file right inside one of the
// copy's sounds folders, whatever path the peer sent.
class SoundFolderGuard final : public SoundOutput {
public:
    // The copy's sounds folders, the person's own and the program's, each ending in its
    // separator; set once the copy is made.
    QStringList soundsFolders;

    void playAsync(const QString& file, bool) override { checkFile(file); }
    void playAndWait(const QString& file) override { checkFile(file); }
    void stop() override {}
    void preload(const QStringList&) override {}

private:
    void checkFile(const QString& file) const
    {
        const auto folder =
            std::find_if(soundsFolders.cbegin(), soundsFolders.cend(),
                         [&file](const QString& f) { return !f.isEmpty() && file.startsWith(f); });
        check(folder != soundsFolders.cend(), "a sound outside the sounds folders");
        const QString name = file.mid(folder->size());
        check(!name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
                  !name.contains(u'\\') && !name.contains(u':'),
              "a sound path that names a folder");
    }
};

}  // namespace blotix::fuzz
