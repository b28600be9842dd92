#pragma once

#include <QString>

namespace blotix {

// Where the sounds and the sound table's INI file lie, found from the program file's path.
// The sounds folder and the INI file are beside the program. Where the program's folder
// cannot be written (a program installed for all users), the user's own copy of the INI file
// in the per-user configuration folder takes its place for reading, once it exists, and for
// writing.
//
// The INI file and the peer name sounds by their bare file names. A name is looked up in the
// person's own sounds folder first, beside the per-user INI file, then in the program's sounds
// folder; a sound the person chooses from anywhere else is copied into the person's folder.
class SoundPlaces {
public:
    // programFile: the program file's full path.
    explicit SoundPlaces(const QString& programFile);

    // The sounds folder, ending in "/".
    const QString& soundsFolder() const { return soundsFolder_; }
    // The program file's path with ".INI" in place of its extension.
    const QString& programIniFile() const { return programIniFile_; }
    // The INI file of the same name in the per-user configuration folder.
    QString userIniFile() const;

    // The person's own sounds folder beside the per-user INI file, ending in "/".
    QString userSoundsFolder() const;
    // The file a bare name plays: the person's own one where it exists, else the program's.
    QString soundFile(const QString& name) const;
    // Makes the file at path one that its bare name finds: a file outside both sounds folders
    // is copied into the person's folder, replacing a file of that name with other content.
    // @return false where the copy failed; the person's folder is then unchanged.
    bool takeIn(const QString& path) const;

    // The INI file the sound table is read from.
    QString iniFileToRead() const;
    // The INI file "Save All" writes, its folder made where needed.
    QString iniFileToWrite() const;

    // Whether a new file can be made in folder (tried, not guessed from permissions).
    static bool isFolderWritable(const QString& folder);

private:
    QString programFolder_;
    QString soundsFolder_;
    QString programIniFile_;
};

}  // namespace blotix
