// Times what a player feels of the chat window's sounds: the program's start-up until its
// main window is first painted, with the twenty sounds of the chat window loading, and the time
// from a sound button's press to the moment its sound is started. Each figure stands beside a
// reference measured in the same run: an empty main window started the same way, and a plain
// push button's click.
//
// Start-up is timed from outside, in a child process that this benchmark starts anew for each
// run, so that loading the libraries counts too. A machine without an audio output plays no
// sound at all; so that the figures count the sounds' loading and starting all the same, the
// benchmark plays through QSoundEffect objects of its own, made as the program makes them, and
// the press is timed to the return of QSoundEffect::play(), not to sound from a speaker.

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QMediaDevices>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "Median.h"
#include "chat/ChatWindow.h"
#include "sound/SoundButton.h"
#include "sound/SoundGroup.h"
#include "sound/SoundOutput.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::bench::median;

namespace {

constexpr int StartRuns = 7;
constexpr int Presses = 200;

// Plays through one QSoundEffect per file, made at preload as the program's own output makes
// them where an audio output exists, and notes when the last play() call returned.
class EffectOutput final : public SoundOutput {
public:
    void playAsync(const QString& file, bool loop) override
    {
        if (current_)
            current_->stop();
        current_ = effect(file);
        current_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
        current_->play();
        played = clock.nsecsElapsed();
    }
    void playAndWait(const QString& file) override { playAsync(file, false); }
    void stop() override
    {
        if (current_)
            current_->stop();
    }
    void preload(const QStringList& files) override
    {
        for (const QString& file : files)
            effect(file);
    }
    bool allLoaded() const
    {
        return std::all_of(effects_.begin(), effects_.end(), [](const auto& entry) {
            return entry.second->status() == QSoundEffect::Ready;
        });
    }

    QElapsedTimer clock;
    qint64 played = 0;

private:
    QSoundEffect* effect(const QString& file)
    {
        auto& slot = effects_[file];
        if (!slot) {
            slot = std::make_unique<QSoundEffect>();
            slot->setSource(QUrl::fromLocalFile(file));
        }
        return slot.get();
    }

    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
    QSoundEffect* current_ = nullptr;
};

// Prints "shown" when watched is first painted.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            std::printf("shown\n");
            std::fflush(stdout);
        }
        return false;
    }
    bool seen = false;
};

// The child: starts a copy of the program (or, for the reference, an empty main window) and
// reports its first paint, then when the sounds have loaded.
int runChild(int argc, char** argv, bool reference)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    FirstPaint painted;
    QTimer poll;
    QTimer::singleShot(5000, &app, &QApplication::quit);
    if (reference) {
        QMainWindow window;
        window.installEventFilter(&painted);
        window.show();
        QObject::connect(&poll, &QTimer::timeout, &app, [&] {
            if (painted.seen)
                app.quit();
        });
        poll.start(1);
        return app.exec();
    }
    ProgramSetup setup;
    setup.programFile = QStringLiteral(BLOTIX_PROGRAM_FILE);
    setup.rememberSettings = true;
    auto output = std::make_unique<EffectOutput>();
    EffectOutput* effects = output.get();
    setup.soundOutput = std::move(output);
    Program program(std::move(setup));
    program.form1().installEventFilter(&painted);
    program.show();
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (painted.seen && effects->allLoaded()) {
            std::printf("loaded %.3f\n", sinceMain.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            app.quit();
        }
    });
    poll.start(1);
    return app.exec();
}

struct StartTimes {
    std::vector<double> shownMs;   // from the process start to the first paint
    std::vector<double> loadedMs;  // in the child, from main() to all sounds ready
};

StartTimes timeStarts(const QString& self, const char* mode, const QString& home)
{
    StartTimes times;
    for (int run = 0; run < StartRuns; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        child.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        child.start(self, {QLatin1String(mode)});
        double shown = -1;
        while (child.state() != QProcess::NotRunning || child.canReadLine()) {
            if (!child.canReadLine() && !child.waitForReadyRead(5000))
                break;
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                if (line == "shown" && shown < 0)
                    shown = clock.nsecsElapsed() / 1e6;
                else if (line.startsWith("loaded "))
                    times.loadedMs.push_back(line.mid(7).toDouble());
            }
        }
        child.waitForFinished(5000);
        if (shown >= 0)
            times.shownMs.push_back(shown);
    }
    return times;
}

// The time from a press of each sound button in turn to the return of its play() call.
std::vector<double> timePresses(EffectOutput& effects, SoundGroup& group)
{
    std::vector<double> micros;
    for (int i = 0; i < Presses; ++i) {
        SoundButton* button = group.button(1 + i % group.count());
        effects.played = -1;
        effects.clock.start();
        button->click();
        if (effects.played >= 0)
            micros.push_back(effects.played / 1e3);
    }
    effects.stop();
    return micros;
}

std::vector<double> timePlainClicks()
{
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, [&clicks] { ++clicks; });
    std::vector<double> micros;
    QElapsedTimer clock;
    for (int i = 0; i < Presses; ++i) {
        clock.start();
        button.click();
        micros.push_back(clock.nsecsElapsed() / 1e3);
    }
    return micros;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && (qstrcmp(argv[1], "--program") == 0 || qstrcmp(argv[1], "--empty") == 0))
        return runChild(argc, argv, qstrcmp(argv[1], "--empty") == 0);

    QApplication app(argc, argv);
    QTemporaryDir home;
    const QString self = QCoreApplication::applicationFilePath();
    const StartTimes program = timeStarts(self, "--program", home.path());
    const StartTimes empty = timeStarts(self, "--empty", home.path());
    if (program.shownMs.empty() || empty.shownMs.empty()) {
        std::printf("a child did not show its window\n");
        return 1;
    }
    const double shown = median(program.shownMs);
    std::printf("audio outputs on this machine: %d\n", int(QMediaDevices::audioOutputs().size()));
    std::printf(
        "start-up to the first painted main window, twenty sounds loading: median "
        "%.1f ms over %d runs (goal: under 500 ms); an empty main window: %.1f ms; "
        "ratio %.2f\n",
        shown, int(program.shownMs.size()), median(empty.shownMs), shown / median(empty.shownMs));
    std::printf("all twenty sounds loaded: median %.1f ms after main()\n",
                median(program.loadedMs));

    ProgramSetup setup;
    setup.programFile = QStringLiteral(BLOTIX_PROGRAM_FILE);
    auto output = std::make_unique<EffectOutput>();
    EffectOutput* effects = output.get();
    setup.soundOutput = std::move(output);
    Program copy(std::move(setup));
    QEventLoop loading;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loading, [&] {
        if (effects->allLoaded())
            loading.quit();
    });
    poll.start(1);
    QTimer::singleShot(5000, &loading, &QEventLoop::quit);
    loading.exec();
    const std::vector<double> presses = timePresses(*effects, *copy.chat().soundGroup());
    if (presses.size() != std::size_t(Presses)) {
        std::printf("a press did not start its sound\n");
        return 1;
    }
    const double press = median(presses);
    const double plain = median(timePlainClicks());
    std::printf(
        "sound button press to its sound's play() call: median %.1f us over %d presses; "
        "a plain button's click: %.1f us; ratio %.1f\n",
        press, Presses, plain, press / plain);
    return shown < 500 ? 0 : 1;
}
