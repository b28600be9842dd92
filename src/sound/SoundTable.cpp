#include "sound/SoundTable.h"

#include "sound/ProfileFile.h"

namespace blotix {

const SoundTable& defaultSoundTable()
{
    static const SoundTable table = {{
        {QStringLiteral("bx01.wav"), QStringLiteral("Chime")},
        {QStringLiteral("bx02.wav"), QStringLiteral("Bright bell")},
        {QStringLiteral("bx03.wav"), QStringLiteral("Ding-dong")},
        {QStringLiteral("bx04.wav"), QStringLiteral("Blip")},
        {QStringLiteral("bx05.wav"), QStringLiteral("Rising blip")},
        {QStringLiteral("sy01.wav"), QStringLiteral("Zap")},
        {QStringLiteral("sy02.wav"), QStringLiteral("Notes going up")},
        {QStringLiteral("sy03.wav"), QStringLiteral("Notes going down")},
        {QStringLiteral("sy04.wav"), QStringLiteral("Warble")},
        {QStringLiteral("sy05.wav"), QStringLiteral("Bubbles")},
        {QStringLiteral("du01.wav"), QStringLiteral("Knock knock")},
        {QStringLiteral("du02.wav"), QStringLiteral("Wood block")},
        {QStringLiteral("du03.wav"), QStringLiteral("Bass drum")},
        {QStringLiteral("du04.wav"), QStringLiteral("Snare")},
        {QStringLiteral("du05.wav"), QStringLiteral("Drum roll")},
        {QStringLiteral("bu01.wav"), QStringLiteral("Fanfare")},
        {QStringLiteral("bu02.wav"), QStringLiteral("Buzzer")},
        {QStringLiteral("bu03.wav"), QStringLiteral("Oops")},
        {QStringLiteral("wy01.wav"), QStringLiteral("Slide whistle")},
        {QStringLiteral("bu05.wav"), QStringLiteral("Victory trill")},
    }};
    return table;
}

QString fileNamePart(const QString& path)
{
    const qsizetype last = std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'),
                                     path.lastIndexOf(u':')});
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
    const SoundTable& defaults = defaultSoundTable();
    SoundTable table;
    for (int n = 1; n <= SoundButtonCount; ++n) {
        SoundEntry& entry = table[n - 1];
        entry.file = profile.value(SoundsSection, buttonKey(n), defaults[n - 1].file);
        entry.hint = profile.value(SoundsSection, hintKey(n), defaults[n - 1].hint);
    }
    return table;
}

bool writeSoundTable(const QString& iniFile, const SoundTable& table)
{
    ProfileFile profile = ProfileFile::read(iniFile);
    for (int n = 1; n <= SoundButtonCount; ++n) {
        profile.setValue(SoundsSection, buttonKey(n), fileNamePart(table[n - 1].file));
        profile.setValue(SoundsSection, hintKey(n), table[n - 1].hint);
    }
    return profile.write(iniFile);
}

}  // namespace blotix
