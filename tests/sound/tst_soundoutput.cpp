// The default sounds as the build makes them, and the real sound output over Qt Multimedia:
// it plays where the machine has an audio output and does nothing harmful where it has none.

#include <QElapsedTimer>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>

#include "../support/TestFiles.h"
#include "sound/QtSoundOutput.h"
#include "sound/SoundTable.h"
#include "sound/WavInfo.h"

using namespace blotix;
using namespace blotix::testing;

namespace {

const QString SoundsFolder = QStringLiteral(BLOTIX_SOUNDS_DIR "/");

// The samples of a 16-bit mono PCM file, as parts of full scale.
QList<double> samplesOf(const QString& path)
{
    const QByteArray bytes = readAll(path);
    const qsizetype data = bytes.indexOf("data");
    QList<double> samples;
    for (qsizetype i = data + 8; i + 1 < bytes.size(); i += 2)
        samples.append(qFromLittleEndian<qint16>(bytes.constData() + i) / 32768.0);
    return samples;
}

// How alike two sounds are from their starts on: 1 for the same wave, near 0 for unrelated.
double likeness(const QList<double>& a, const QList<double>& b)
{
    double ab = 0, aa = 0, bb = 0;
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return aa > 0 && bb > 0 ? std::abs(ab) / std::sqrt(aa * bb) : 1.0;
}

}  // namespace

class TestSoundOutput : public QObject {
    Q_OBJECT

private slots:
    void defaultSoundsAreShortAndClean_data();
    void defaultSoundsAreShortAndClean();
    void defaultSoundsDifferFromEachOther();
    void wavHeaderGivesLength();
    void realOutputPlaysOrStaysQuiet();
    void missingAndBrokenFilesAreSilence();
};

void TestSoundOutput::defaultSoundsAreShortAndClean_data()
{
    QTest::addColumn<QString>("file");
    for (const SoundEntry& entry : defaultSoundTable())
        QTest::newRow(qPrintable(entry.file)) << entry.file;
}

void TestSoundOutput::defaultSoundsAreShortAndClean()
{
    QFETCH(QString, file);
    WavInfo info;
    QVERIFY(readWavInfo(SoundsFolder + file, info));
    QCOMPARE(info.channels, 1);
    QCOMPARE(info.bitsPerSample, 16);
    QVERIFY2(info.durationMs() >= 80 && info.durationMs() <= 1100,
             qPrintable(QString::number(info.durationMs())));
    const QList<double> samples = samplesOf(SoundsFolder + file);
    QCOMPARE(samples.size(), info.dataBytes / 2);
    double peak = 0;
    for (double s : samples)
        peak = qMax(peak, std::abs(s));
    QVERIFY(peak > 0.3 && peak < 0.95);  // clearly heard, never clipped
    // No click: the wave starts and ends at silence and reaches it smoothly.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(std::abs(samples[i]) < 0.02);
        QVERIFY(std::abs(samples[samples.size() - 1 - i]) < 0.02);
    }
}

void TestSoundOutput::defaultSoundsDifferFromEachOther()
{
    const SoundTable& table = defaultSoundTable();
    QList<QList<double>> sounds;
    for (const SoundEntry& entry : table)
        sounds.append(samplesOf(SoundsFolder + entry.file));
    for (int i = 0; i < sounds.size(); ++i) {
        for (int j = i + 1; j < sounds.size(); ++j)
            QVERIFY2(likeness(sounds[i], sounds[j]) < 0.5,
                     qPrintable(table[i].file + QStringLiteral(" sounds like ") + table[j].file));
    }
}

void TestSoundOutput::wavHeaderGivesLength()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/x.wav");
    // 8000 samples a second, 16 bits, stereo, a "LIST" chunk before the data: half a second.
    QByteArray wav("RIFF\0\0\0\0WAVEfmt ", 16);
    wav += QByteArray("\x10\0\0\0\x01\0\x02\0", 8);
    wav += QByteArray("\x40\x1f\0\0\0\x7d\0\0\x04\0\x10\0", 12);
    wav += QByteArray("LIST\x03\0\0\0abc\0", 12);
    wav += QByteArray("data\x80\x3e\0\0", 8) + QByteArray(16000, '\0');
    QVERIFY(writeAll(path, wav));
    WavInfo info;
    QVERIFY(readWavInfo(path, info));
    QCOMPARE(info.channels, 2);
    QCOMPARE(info.sampleRate, 8000);
    QCOMPARE(info.durationMs(), 500);
    QVERIFY(writeAll(path, QByteArray("RIFF\0\0\0\0WAVE", 12)));
    QVERIFY(!readWavInfo(path, info));
    QVERIFY(!readWavInfo(dir.path() + QStringLiteral("/none.wav"), info));
}

void TestSoundOutput::realOutputPlaysOrStaysQuiet()
{
    QtSoundOutput output;
    QCOMPARE(output.hasDevice(), !QMediaDevices::audioOutputs().isEmpty());
    QStringList files;
    for (const SoundEntry& entry : defaultSoundTable())
        files.append(SoundsFolder + entry.file);
    output.preload(files);

    const QString chime = SoundsFolder + QStringLiteral("bx01.wav");
    const QString blip = SoundsFolder + QStringLiteral("bx04.wav");
    if (output.hasDevice()) {
        output.playAsync(chime);
        QTRY_VERIFY(output.isPlaying());
        output.playAsync(blip);  // cuts the chime off
        QTRY_VERIFY(output.isPlaying());
        output.stop();
        QVERIFY(!output.isPlaying());
        QElapsedTimer timer;
        timer.start();
        output.playAndWait(blip);  // returns when the blip has ended
        QVERIFY(!output.isPlaying());
        QVERIFY(timer.elapsed() < 5000);
    } else {
        // No device: nothing plays, and waiting for a sound does not wait.
        output.playAsync(chime);
        QVERIFY(!output.isPlaying());
        QElapsedTimer timer;
        timer.start();
        output.playAndWait(chime);
        QVERIFY(timer.elapsed() < 500);
        QVERIFY(!output.isPlaying());
    }
}

void TestSoundOutput::missingAndBrokenFilesAreSilence()
{
    QTemporaryDir dir;
    const QString broken = dir.path() + QStringLiteral("/broken.wav");
    QVERIFY(writeAll(broken, "RIFF....WAVEjunk"));
    QtSoundOutput output;
    for (int round = 0; round < 2; ++round) {  // a second try meets no stale state
        output.playAsync(dir.path() + QStringLiteral("/missing.wav"));
        QVERIFY(!output.isPlaying());
        output.playAndWait(broken);
        QVERIFY(!output.isPlaying());
        output.playAsync(broken, true);
        QTRY_VERIFY(!output.isPlaying());
    }
}

QTEST_MAIN(TestSoundOutput)
#include "tst_soundoutput.moc"
