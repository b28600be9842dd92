/*
 * Keeps the board's entries_ in step with the INI file and the sounds folders: set changes one
 * entry, load refills every entry from the file, and save writes them all back.
 */
#include "sound/SoundBoard.h"

#include <QStringList>

#include "sound/SoundOutput.h"
#include "sound/SoundPlaces.h"

namespace blotix {

SoundBoard::SoundBoard(const SoundPlaces& places, SoundOutput& output, QObject* parent)
    : QObject(parent), places_(places), output_(output)
{
}

bool SoundBoard::set(int n, const QString& file, const QString& hint)
{
    const QString name = fileNamePart(file);
    // A file that differs from its fileNamePart is a path and is taken in first; if that fails,
    // entry n stays and no signal goes out.
    if (name != file && !places_.takeIn(file))
        return false;
    const SoundEntry entry{places_.soundFile(name), hint};
    if (entries_[n - 1] != entry) {
        entries_[n - 1] = entry;
        emit changed(n);
    }
    return true;
}

void SoundBoard::load()
{
    const SoundTable table = readSoundTable(places_.iniFileToRead());
    QStringList files;
    for (int n = 1; n <= SoundButtonCount; ++n) {
        // The INI file may name folders; the file plays from a sounds folder all the same.
        entries_[n - 1] = {places_.soundFile(table[n - 1].file), table[n - 1].hint};
        files.append(entries_[n - 1].file);
        // Every sound signals whether it changed or not, so each listener refreshes after a load.
        emit changed(n);
    }
    output_.preload(files);
}

bool SoundBoard::save(QString& failedFile) const
{
    const QString iniFile = places_.iniFileToWrite();
    if (writeSoundTable(iniFile, entries_))
        return true;
    failedFile = iniFile;
    return false;
}

}  // namespace blotix
