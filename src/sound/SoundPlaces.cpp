#include "sound/SoundPlaces.h"

#include <QDir>
#include <QFileInfo>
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
    const qsizetype dot = name.lastIndexOf(u'.');
    programIniFile_ = programFolder_ + u'/' + (dot > 0 ? name.left(dot) : name) +
                      QStringLiteral(".INI");
}

QString SoundPlaces::userIniFile() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/' +
           QFileInfo(programIniFile_).fileName();
}

QString SoundPlaces::iniFileToRead() const
{
    const QString user = userIniFile();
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
    return probe.open();
}

}  // namespace blotix
