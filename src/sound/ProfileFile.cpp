/*
 * Keeps an INI file as a list of raw byte lines and edits it in place. read cuts the data after
 * each '\n', so every line carries its own end and bytes() can rejoin them unchanged. findSection
 * and findKey find the first header and the first key whose decoded name matches without regard to
 * case. value and setValue are built on those two lookups, and setValue touches only the lines it
 * adds or rewrites. write hands the rejoined bytes to QSaveFile, which puts them in place only on
 * commit.
 */
#include "sound/ProfileFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace blotix {

namespace {

const QByteArray CrLf = QByteArrayLiteral("\r\n");

QString decode(const QByteArray& bytes)
{
    // Any invalid sequence, such as a lone 0xE9 byte, sets hasError and sends the whole text to
    // Windows-1252, where 0xE9 reads as é.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? ansi(bytes) : QString::fromLatin1(bytes);
}

QByteArray encode(const QString& text)
{
    // Text with any character outside Windows-1252 sets hasError and goes out wholly as UTF-8,
    // which decode then reads back as UTF-8.
    QStringEncoder ansi("windows-1252", QStringEncoder::Flag::Stateless);
    if (ansi.isValid()) {
        QByteArray bytes = ansi(text);
        if (!ansi.hasError())
            return bytes;
    }
    return text.toUtf8();
}

// The line without its line end.
QByteArray content(const QByteArray& line)
{
    qsizetype end = line.size();
    // Strips a whole run of '\r' and '\n', so "a" followed by CR LF or by LF alone gives "a".
    while (end > 0 && (line[end - 1] == '\n' || line[end - 1] == '\r'))
        --end;
    return line.left(end);
}

// The section name of a header line "[name]"; a null array for any other line.
QByteArray sectionName(const QByteArray& line)
{
    const QByteArray text = content(line).trimmed();
    if (!text.startsWith('['))
        return {};
    const qsizetype close = text.indexOf(']');
    // For "[Sounds]" close is 7 and mid(1, 6) gives "Sounds"; a header without ']' takes the rest
    // of the line as its name.
    return text.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

bool isComment(const QByteArray& text)
{
    return text.startsWith(';') || text.startsWith('#');
}

// Splits a "key=value" line; false for a line that holds no key.
bool splitKeyLine(const QByteArray& line, QByteArray& key, QByteArray& value)
{
    const QByteArray text = content(line);
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty() || isComment(trimmed) || trimmed.startsWith('['))
        return false;
    // The key runs to the first '=', so a value may itself hold '='; a line "=x" gives an empty
    // key and counts as no key line.
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return false;
    key = text.left(equals).trimmed();
    value = text.mid(equals + 1).trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return !key.isEmpty();
}

bool sameName(const QByteArray& bytes, const QString& name)
{
    return decode(bytes).compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

ProfileFile ProfileFile::read(const QString& path)
{
    ProfileFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return file;
    const QByteArray all = in.readAll();
    qsizetype start = 0;
    while (start < all.size()) {
        // A '\r' before the '\n' stays in the line; a last line without '\n' runs to the end, and
        // empty data gives no lines.
        qsizetype end = all.indexOf('\n', start);
        end = end < 0 ? all.size() : end + 1;
        file.lines_.append(all.mid(start, end - start));
        start = end;
    }
    return file;
}

ProfileFile::Found ProfileFile::findSection(const QString& section) const
{
    Found found;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QByteArray name = sectionName(lines_[i]);
        if (name.isNull())
            continue;
        // Once a section matches, the next header of any name ends the search, so of two sections
        // with one name only the first is used.
        if (found.line >= 0)
            break;  // the next section begins
        if (sameName(name, section)) {
            found.line = i;
            found.end = i + 1;
        }
    }
    if (found.line < 0)
        return found;
    // end moves past comment lines but not past trailing blank lines, so a new key lands after the
    // section's last written line.
    for (qsizetype i = found.line + 1; i < lines_.size() && sectionName(lines_[i]).isNull(); ++i) {
        if (!content(lines_[i]).trimmed().isEmpty())
            found.end = i + 1;
    }
    return found;
}

ProfileFile::Found ProfileFile::findKey(const Found& section, const QString& key) const
{
    Found found;
    for (qsizetype i = section.line + 1; i < section.end; ++i) {
        QByteArray name, value;
        if (splitKeyLine(lines_[i], name, value) && sameName(name, key)) {
            found.line = i;
            break;
        }
    }
    return found;
}

QString ProfileFile::value(const QString& section, const QString& key,
                           const QString& fallback) const
{
    const Found inSection = findSection(section);
    if (inSection.line < 0)
        return fallback;
    const Found line = findKey(inSection, key);
    if (line.line < 0)
        return fallback;
    QByteArray name, value;
    splitKeyLine(lines_[line.line], name, value);
    return decode(value).left(MaxValueLength);
}

void ProfileFile::setValue(const QString& section, const QString& key, const QString& value)
{
    Found inSection = findSection(section);
    if (inSection.line < 0) {
        // Otherwise the new header would be glued onto a last line that has no line end.
        if (!lines_.isEmpty() && !lines_.back().endsWith('\n'))
            lines_.back().append(CrLf);
        lines_.append('[' + encode(section) + ']' + CrLf);
        inSection = {lines_.size() - 1, lines_.size()};
    }
    const Found line = findKey(inSection, key);
    if (line.line < 0) {
        // The line before a new key may be the file's last one, still without a line end.
        if (!lines_[inSection.end - 1].endsWith('\n'))
            lines_[inSection.end - 1].append(CrLf);
        lines_.insert(inSection.end, encode(key) + '=' + encode(value) + CrLf);
        return;
    }
    QByteArray name, old;
    splitKeyLine(lines_[line.line], name, old);
    // An equal value leaves the line's bytes, its spacing and its LF or CRLF, untouched; the
    // comparison is case-sensitive.
    if (decode(old) == value)
        return;
    // The key keeps its bytes as found, so its spelling and case stay; spacing around '=', quotes
    // and the old line end go.
    lines_[line.line] = name + '=' + encode(value) + CrLf;
}

QByteArray ProfileFile::bytes() const
{
    return lines_.join();
}

bool ProfileFile::write(const QString& path) const
{
    const QFileInfo existing(path);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray all = bytes();
    // A short write returns before commit, so the uncommitted QSaveFile is discarded and the old
    // file stays.
    if (out.write(all) != all.size())
        return false;
    return out.commit();
}

}  // namespace blotix
