/*
 * Works out the program's and the person's INI files and sounds folders from the program path and
 * the per-user configuration location, and copies chosen sounds into the person's folder. Only the
 * program's folder, sounds folder and INI path are fixed at construction; the per-user paths are
 * computed on each call.
 */
#include "sound/SoundPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace blotix {

SoundPlaces::SoundPlaces(const QString& programFile)
{
    const QFileInfo program(programFile);
    programFolder_ = program.absolutePath();
    soundsFolder_ = programFolder_ + QStringLiteral("/sounds/");
    // Only the last extension of the name makes way for ".INI"; a name without one gains it.
    const QString name = program.fileName();
    // dot > 0: "prog.exe" gives "prog.INI", "a.b.exe" gives "a.b.INI", and ".x", whose only dot
    // leads, gives ".x.INI".
    const qsizetype dot = name.lastIndexOf(u'.');
    programIniFile_ =
        programFolder_ + u'/' + (dot > 0 ? name.left(dot) : name) + QStringLiteral(".INI");
}

QString SoundPlaces::userIniFile() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/' +
           QFileInfo(programIniFile_).fileName();
}

QString SoundPlaces::userSoundsFolder() const
{
    return QFileInfo(userIniFile()).absolutePath() + QStringLiteral("/sounds/");
}

QString SoundPlaces::soundFile(const QString& name) const
{
    const QString own = userSoundsFolder() + name;
    // The program's path comes back without a check that the file exists.
    return QFileInfo(own).isFile() ? own : soundsFolder_ + name;
}

namespace {

bool isInFolder(const QFileInfo& file, const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // Compares the file's own folder, not deeper ones, with links and ".." resolved; a missing
    // folder has no canonical path and never matches.
    return !canonical.isEmpty() && QFileInfo(file.absolutePath()).canonicalFilePath() == canonical;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

bool SoundPlaces::takeIn(const QString& path) const
{
    const QFileInfo chosen(path);
    if (isInFolder(chosen, soundsFolder_) || isInFolder(chosen, userSoundsFolder()))
        return true;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = source.readAll();
    const QString target = userSoundsFolder() + chosen.fileName();
    const QFileInfo present(target);
    // An identical file already there is left alone; sizes are compared first, so a file of
    // another size is not read.
    if (present.exists() && present.size() == content.size() && contentOf(target) == content)
        return true;
    // The old file stays whole until the new one is complete.
    QDir().mkpath(userSoundsFolder());
    QSaveFile copy(target);
    return copy.open(QIODevice::WriteOnly) && copy.write(content) == content.size() &&
           copy.commit();
}

QString SoundPlaces::iniFileToRead() const
{
    const QString user = userIniFile();
    // The user's copy wins only while the program folder stays unwritable, as iniFileToWrite
    // decides, so a save is read back from the file it went to.
    if (QFileInfo::exists(user) && !isFolderWritable(programFolder_))
        return user;
    return programIniFile_;
}

QString SoundPlaces::iniFileToWrite() const
{
    if (isFolderWritable(programFolder_))
        return programIniFile_;
    const QString user = userIniFile();
    QDir().mkpath(QFileInfo(user).absolutePath());
    return user;
}

bool SoundPlaces::isFolderWritable(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.blotix-probe-XXXXXX"));
    // QTemporaryFile removes the probe file when it is destroyed on return.
    return probe.open();
}

}  // namespace blotix
