#pragma once

#include <QString>
#include <array>

namespace blotix {

// The chat window's sound buttons, and the sound table that gives each a file and a hint.
inline constexpr int SoundButtonCount = 20;

// One entry of the sound table: the file's name (as the INI file holds it) and the hint.
struct SoundEntry {
    QString file;
    QString hint;
    friend bool operator==(const SoundEntry&, const SoundEntry&) = default;
};
using SoundTable = std::array<SoundEntry, SoundButtonCount>;

// The table the program starts from, for every entry the INI file does not hold; its hints in
// the language of the installed translation.
SoundTable defaultSoundTable();

// The part of a path after its last "\", "/" or ":"; the whole text when it holds none.
QString fileNamePart(const QString& path);

// The INI file's section and keys for entry n (from 1).
inline const QString SoundsSection = QStringLiteral("Sounds");
QString buttonKey(int n);
QString hintKey(int n);

// The sound table in the INI file at iniFile; every missing file, section or key gives its
// default entry. The file values come as they stand, folders and all.
SoundTable readSoundTable(const QString& iniFile);

// Writes the table's forty keys into the INI file at iniFile, Button1, Hint1, Button2 and so
// on; the file's other lines stay as they are. Each file value is stored as its file-name part.
// @return false where the file could not be written; it is then unchanged.
bool writeSoundTable(const QString& iniFile, const SoundTable& table);

}  // namespace blotix
