#pragma once

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

namespace blotix::testing {

// Keeps a test away from the user's files: the home folder, and with it the per-user
// configuration folder, moves into a temporary folder for the whole run.
class PrivateHome {
public:
    PrivateHome()
    {
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home_.path() + QStringLiteral("/.config")).toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }
    QString path() const { return home_.path(); }

private:
    QTemporaryDir home_;
};

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace blotix::testing
