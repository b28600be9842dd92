#pragma once

#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace blotix::testing {

// Real input through the X server's test extension, and the X tools' answers.
inline bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The program itself, started as a person starts it, in a home of its own whose remembered
// settings are those given.
class RunningProgram {
public:
    explicit RunningProgram(const QList<QPair<QString, QString>>& remembered = {})
    {
        {
            QSettings settings(home_.path() + QStringLiteral("/.config/Blotix/blotix.conf"),
                               QSettings::IniFormat);
            for (const auto& [key, value] : remembered)
                settings.setValue(key, value);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path() + "/.config");
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(BLOTIX_PROGRAM), QStringList());
        if (!process_.waitForStarted())
            qWarning("the program did not start");
    }
    ~RunningProgram()
    {
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    qint64 pid() const { return process_.processId(); }

    // The X windows of the program shown now whose title matches the regular expression title.
    QStringList windows(const QString& title) const
    {
        return run(QStringLiteral("xdotool"), {"search", "--all", "--onlyvisible", "--pid",
                                               QString::number(pid()), "--name", title})
            .split(u'\n', Qt::SkipEmptyParts);
    }
    // The first such window, waited for up to timeout milliseconds; empty if none came.
    QString window(const QString& title, int timeout = 20000) const
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const QStringList found = windows(title);
            if (!found.isEmpty())
                return found.constFirst();
            if (clock.elapsed() > timeout)
                return {};
            QTest::qWait(100);
        }
    }
    QString mainWindow() const { return window(QStringLiteral("^Blotix$")); }

    // Keys typed into the main window, which gets the keyboard first.
    bool keys(const QStringList& keys) const
    {
        const QString main = mainWindow();
        return !main.isEmpty() && xdotool({"windowfocus", "--sync", main}) &&
               xdotool(QStringList{"key", "--delay", "50"} + keys);
    }
    // Keys typed into whichever window has the keyboard.
    static bool typed(const QStringList& keys)
    {
        return xdotool(QStringList{"key", "--delay", "50"} + keys);
    }

private:
    QTemporaryDir home_;
    QProcess process_;
};

}  // namespace blotix::testing
