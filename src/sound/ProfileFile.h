#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace blotix {

// A Windows profile file (an INI file): "[Section]" header lines and "key=value" lines below
// them. Section and key names match without regard to case. Changing a value rewrites that one
// line; every other line stays byte for byte as it was, whether it ends in CRLF or LF. Lines
// written here end in CRLF. Text is read as UTF-8 where it is valid UTF-8 and as Windows-1252
// otherwise, and written in Windows-1252 where that code page holds every character.
class ProfileFile {
public:
    // The longest value that is read; the rest of a longer value is dropped.
    static constexpr int MaxValueLength = 1023;

    // The file at path; a missing or unreadable file reads as empty.
    static ProfileFile read(const QString& path);

    // The value of key in section, blanks around it removed and one pair of enclosing quotes
    // too; fallback where the section or the key is missing.
    QString value(const QString& section, const QString& key, const QString& fallback) const;

    // Sets key in section to value: the key's line is rewritten where the key exists (and left
    // alone where it holds that value already), a new key goes after the last line of its
    // section, and a missing section is appended at the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);

    // The whole file as it would be written.
    QByteArray bytes() const;

    // Writes the file to path as a whole, replacing it only once the new text is complete.
    // A file whose owner has no write permission is left alone: a file marked read-only is
    // never replaced. @return false where the file could not be written.
    bool write(const QString& path) const;

private:
    struct Found {
        qsizetype line = -1;  // the line that matches, -1 when none
        qsizetype end = -1;   // section: the index after its last non-blank line
    };
    Found findSection(const QString& section) const;
    Found findKey(const Found& section, const QString& key) const;

    QList<QByteArray> lines_;  // each with its own line end, the last perhaps without
};

}  // namespace blotix
