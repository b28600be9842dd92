/*
 * Builds the default sound table and reads and writes the table as keys of an INI-style profile.
 * `readSoundTable` takes each ButtonN and HintN value from the profile and falls back to the
 * default entry's file or hint when a value is absent. `writeSoundTable` starts from the profile
 * as it is, replaces only those forty keys and writes it back. Keys count from 1 while the array
 * counts from 0, so key n belongs to `table[n - 1]`.
 */
#include "sound/SoundTable.h"

#include <QCoreApplication>

#include "sound/ProfileFile.h"

namespace blotix {

// The hints are stored untranslated and are only marked for translation. They are translated at
// call time, so each call reflects the translation installed at that moment.
SoundTable defaultSoundTable()
{
    // The file names never change; the hints read in the person's language.
    static const struct {
        const char* file;
        const char* hint;
    } entries[SoundButtonCount] = {
        {"bx01.wav", QT_TRANSLATE_NOOP("SoundTable", "Chime")},
        {"bx02.wav", QT_TRANSLATE_NOOP("SoundTable", "Bright bell")},
        {"bx03.wav", QT_TRANSLATE_NOOP("SoundTable", "Ding-dong")},
        {"bx04.wav", QT_TRANSLATE_NOOP("SoundTable", "Blip")},
        {"bx05.wav", QT_TRANSLATE_NOOP("SoundTable", "Rising blip")},
        {"sy01.wav", QT_TRANSLATE_NOOP("SoundTable", "Zap")},
        {"sy02.wav", QT_TRANSLATE_NOOP("SoundTable", "Notes going up")},
        {"sy03.wav", QT_TRANSLATE_NOOP("SoundTable", "Notes going down")},
        {"sy04.wav", QT_TRANSLATE_NOOP("SoundTable", "Warble")},
        {"sy05.wav", QT_TRANSLATE_NOOP("SoundTable", "Bubbles")},
        {"du01.wav", QT_TRANSLATE_NOOP("SoundTable", "Knock knock")},
        {"du02.wav", QT_TRANSLATE_NOOP("SoundTable", "Wood block")},
        {"du03.wav", QT_TRANSLATE_NOOP("SoundTable", "Bass drum")},
        {"du04.wav", QT_TRANSLATE_NOOP("SoundTable", "Snare")},
        {"du05.wav", QT_TRANSLATE_NOOP("SoundTable", "Drum roll")},
        {"bu01.wav", QT_TRANSLATE_NOOP("SoundTable", "Fanfare")},
        {"bu02.wav", QT_TRANSLATE_NOOP("SoundTable", "Buzzer")},
        {"bu03.wav", QT_TRANSLATE_NOOP("SoundTable", "Oops")},
        {"wy01.wav", QT_TRANSLATE_NOOP("SoundTable", "Slide whistle")},
        {"bu05.wav", QT_TRANSLATE_NOOP("SoundTable", "Victory trill")},
    };
    SoundTable table;
    for (int n = 0; n < SoundButtonCount; ++n)
        table[n] = {QString::fromLatin1(entries[n].file),
                    QCoreApplication::translate("SoundTable", entries[n].hint)};
    return table;
}

QString fileNamePart(const QString& path)
{
    // `lastIndexOf` gives -1 when a separator is absent, so a path with none yields `mid(0)`, the
    // whole text. For "C:\snd\bx01.wav" the separators are found at 1 and 6, so the result is
    // "bx01.wav".
    const qsizetype last =
        std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'), path.lastIndexOf(u':')});
    return path.mid(last + 1);
}

QString buttonKey(int n)
{
    return QStringLiteral("Button%1").arg(n);
}

QString hintKey(int n)
{
    return QStringLiteral("Hint%1").arg(n);
}

SoundTable readSoundTable(const QString& iniFile)
{
    const ProfileFile profile = ProfileFile::read(iniFile);
    const SoundTable defaults = defaultSoundTable();
    SoundTable table;
    // `n` runs from 1 so that it matches the key numbers.
    for (int n = 1; n <= SoundButtonCount; ++n) {
        SoundEntry& entry = table[n - 1];
        // A missing key takes the default entry's value, so a partial profile still yields twenty
        // entries.
        entry.file = profile.value(SoundsSection, buttonKey(n), defaults[n - 1].file);
        entry.hint = profile.value(SoundsSection, hintKey(n), defaults[n - 1].hint);
    }
    return table;
}

bool writeSoundTable(const QString& iniFile, const SoundTable& table)
{
    // The file's current contents are loaded first, so that its other sections and keys are
    // written back with it.
    ProfileFile profile = ProfileFile::read(iniFile);
    for (int n = 1; n <= SoundButtonCount; ++n) {
        // Only the file-name part is kept, so a later read gives the bare name without its folder.
        profile.setValue(SoundsSection, buttonKey(n), fileNamePart(table[n - 1].file));
        profile.setValue(SoundsSection, hintKey(n), table[n - 1].hint);
    }
    return profile.write(iniFile);
}

}  // namespace blotix
