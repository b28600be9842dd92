// The sound board's files: a bare name is looked up in the person's own sounds folder first,
// then in the program's; a sound chosen from anywhere else is copied into the person's folder,
// so that the bare name the INI file keeps finds it at the next start.

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/RecordingSoundOutput.h"
#include "../support/TestFiles.h"
#include "sound/SoundBoard.h"
#include "sound/SoundPlaces.h"
#include "sound/SoundTable.h"

using namespace blotix;
using namespace blotix::testing;

class TestSoundBoard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bareNameLooksInTheOwnFolderFirst_data();
    void bareNameLooksInTheOwnFolderFirst();
    void chosenFileIsTakenIn_data();
    void chosenFileIsTakenIn();
    void fileThatCannotBeCopiedKeepsTheOldSound();

private:
    // The per-user configuration folder, and the person's own sounds folder in it.
    static QString configFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    }
    static QString ownFolder() { return configFolder() + QStringLiteral("/sounds/"); }
    QString programFolder() const { return dir_->path() + QStringLiteral("/sounds/"); }
    QString elsewhere() const { return dir_->path() + QStringLiteral("/elsewhere/"); }
    // The folder of a place named in a data table: "own", "program" or "elsewhere".
    QString folder(const QString& place) const;

    std::unique_ptr<PrivateHome> home_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<SoundPlaces> places_;
    RecordingSoundOutput output_;
    std::unique_ptr<SoundBoard> board_;
};

void TestSoundBoard::initTestCase()
{
    home_ = std::make_unique<PrivateHome>();
}

void TestSoundBoard::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(programFolder()));
    QVERIFY(QDir().mkpath(elsewhere()));
    places_ = std::make_unique<SoundPlaces>(dir_->path() + QStringLiteral("/blotix"));
    board_ = std::make_unique<SoundBoard>(*places_, output_);
    board_->load();
}

void TestSoundBoard::cleanup()
{
    board_.reset();
    places_.reset();
    QFile::remove(configFolder() + QStringLiteral("/sounds"));
    QDir(ownFolder()).removeRecursively();
}

QString TestSoundBoard::folder(const QString& place) const
{
    if (place == QLatin1String("own"))
        return ownFolder();
    return place == QLatin1String("program") ? programFolder() : elsewhere();
}

void TestSoundBoard::bareNameLooksInTheOwnFolderFirst_data()
{
    QTest::addColumn<QStringList>("holders");  // the folders that hold tone.wav
    QTest::addColumn<QString>("expected");     // the folder it plays from
    QTest::newRow("only the program's") << QStringList{"program"} << "program";
    QTest::newRow("only the person's") << QStringList{"own"} << "own";
    QTest::newRow("both: the person's") << QStringList{"program", "own"} << "own";
    QTest::newRow("neither: the program's, silent") << QStringList{} << "program";
}

void TestSoundBoard::bareNameLooksInTheOwnFolderFirst()
{
    QFETCH(QStringList, holders);
    QFETCH(QString, expected);
    QDir().mkpath(ownFolder());
    for (const QString& place : holders)
        QVERIFY(writeAll(folder(place) + QStringLiteral("tone.wav"), "RIFF"));
    const QString file = folder(expected) + QStringLiteral("tone.wav");

    QVERIFY(writeAll(places_->iniFileToWrite(), "[Sounds]\r\nButton3=tone.wav\r\n"));
    board_->load();
    QCOMPARE(board_->file(3), file);
    QCOMPARE(output_.preloaded.at(2), file);

    board_->set(5, QStringLiteral("tone.wav"), QStringLiteral("Tone"));
    QCOMPARE(board_->file(5), file);
    QCOMPARE(places_->soundFile(QStringLiteral("tone.wav")), file);  // as a peer's sound plays
}

void TestSoundBoard::chosenFileIsTakenIn_data()
{
    QTest::addColumn<QString>("from");          // the place the file is chosen from
    QTest::addColumn<QByteArray>("ownBefore");  // null: the person's folder has no tone.wav
    QTest::addColumn<QString>("expected");      // the folder it then plays from
    QTest::addColumn<QByteArray>("ownAfter");   // null: the person's folder has no tone.wav

    const QByteArray chosen = "RIFF chosen";
    QTest::newRow("from elsewhere: copied") << "elsewhere" << QByteArray() << "own" << chosen;
    QTest::newRow("from elsewhere, the same already there: kept")
        << "elsewhere" << chosen << "own" << chosen;
    QTest::newRow("from elsewhere, another of that name there: replaced")
        << "elsewhere" << QByteArray("RIFF older") << "own" << chosen;
    QTest::newRow("from the program's folder: not copied")
        << "program" << QByteArray() << "program" << QByteArray();
    QTest::newRow("from the person's folder: not copied") << "own" << chosen << "own" << chosen;
}

void TestSoundBoard::chosenFileIsTakenIn()
{
    QFETCH(QString, from);
    QFETCH(QByteArray, ownBefore);
    QFETCH(QString, expected);
    QFETCH(QByteArray, ownAfter);
    const QString own = ownFolder() + QStringLiteral("tone.wav");
    QDir().mkpath(ownFolder());
    if (!ownBefore.isNull())
        QVERIFY(writeAll(own, ownBefore));
    const QString chosen = folder(from) + QStringLiteral("tone.wav");
    if (from != QLatin1String("own"))
        QVERIFY(writeAll(chosen, "RIFF chosen"));
    const QDateTime untouched = QDateTime::currentDateTimeUtc().addDays(-1);
    if (!ownBefore.isNull()) {
        QFile file(own);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(untouched, QFileDevice::FileModificationTime));
    }

    QSignalSpy changed(board_.get(), &SoundBoard::changed);
    QVERIFY(board_->set(7, chosen, QStringLiteral("Tone")));
    QCOMPARE(board_->file(7), folder(expected) + QStringLiteral("tone.wav"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(QFileInfo::exists(own), !ownAfter.isNull());
    if (!ownAfter.isNull())
        QCOMPARE(readAll(own), ownAfter);
    if (ownBefore == ownAfter && !ownBefore.isNull())  // nothing to do: the file is not written
        QCOMPARE(QFileInfo(own).lastModified().toUTC(), untouched);

    QString failed;
    QVERIFY(board_->save(failed));  // the INI file keeps the bare name
    QVERIFY(readAll(places_->iniFileToWrite()).contains("\r\nButton7=tone.wav\r\n"));
    board_->load();
    QCOMPARE(board_->file(7), folder(expected) + QStringLiteral("tone.wav"));
}

void TestSoundBoard::fileThatCannotBeCopiedKeepsTheOldSound()
{
    // A file where the person's sounds folder would be: no folder can be made there, not even
    // by a process that may write anywhere.
    QDir().mkpath(configFolder());
    const QString blocked = configFolder() + QStringLiteral("/sounds");
    QVERIFY(writeAll(blocked, "not a folder"));
    const QString chosen = elsewhere() + QStringLiteral("tone.wav");
    QVERIFY(writeAll(chosen, "RIFF chosen"));
    const QString before = board_->file(2);
    const QString hint = board_->hint(2);

    QSignalSpy changed(board_.get(), &SoundBoard::changed);
    QVERIFY(!board_->set(2, chosen, QStringLiteral("Tone")));
    QCOMPARE(board_->file(2), before);
    QCOMPARE(board_->hint(2), hint);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(readAll(blocked), QByteArray("not a folder"));
}

QTEST_GUILESS_MAIN(TestSoundBoard)
#include "tst_soundboard.moc"
