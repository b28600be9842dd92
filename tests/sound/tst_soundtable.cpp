// The sound table in its INI file: reading with defaults, writing in the profile-file manner
// through the real file, the places of the sounds and the INI file, and file-name parts.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/TestFiles.h"
#include "sound/ProfileFile.h"
#include "sound/SoundPlaces.h"
#include "sound/SoundTable.h"

using namespace blotix;
using namespace blotix::testing;

// Lets a SoundTable be a data-table column, as the "table" column of writesInTheProfileManner_data
// needs for addColumn and QFETCH.
Q_DECLARE_METATYPE(blotix::SoundTable)

namespace {

// All forty keys of table as INI lines, in the order the program creates them.
QByteArray keyLines(const SoundTable& table, const char* eol = "\r\n")
{
    QByteArray lines;
    // For each n from 1 to SoundButtonCount, the Button line comes before the Hint line, both read
    // from index n - 1. Passing "\n" as eol builds the body of an LF file for byte-for-byte
    // comparison.
    for (int n = 1; n <= SoundButtonCount; ++n) {
        lines += "Button" + QByteArray::number(n) + '=' + table[n - 1].file.toLatin1() + eol;
        lines += "Hint" + QByteArray::number(n) + '=' + table[n - 1].hint.toLatin1() + eol;
    }
    return lines;
}

SoundTable withEntry(int n, const QString& file, const QString& hint)
{
    // Starts from the defaults so that every other entry is what the program would write. Only
    // button n, stored at index n - 1, changes.
    SoundTable table = defaultSoundTable();
    table[n - 1] = {file, hint};
    return table;
}

// A folder this process cannot make files in: a read-only folder, or for a process that may
// write anywhere (root), the process table's folder, which holds no ordinary files.
QString unwritableFolder(const QTemporaryDir& dir)
{
    const QString folder = dir.path() + QStringLiteral("/locked");
    QDir().mkpath(folder);
    // Leaves the owner only read and enter rights, so an ordinary process cannot create files in
    // the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A process that ignores permissions still finds the locked folder writable, so the function
    // falls back to /proc.
    if (!SoundPlaces::isFolderWritable(folder))
        return folder;
    return QStringLiteral("/proc");
}

// Holds mixed-case section and key names, a Button1 key in another section, spaces around a hint's
// '=' and value, a key that is not a sound, and comments and sections after the sounds. The rows
// read and rewrite this file to show what the reader matches and what the writer keeps.
const QByteArray WindowsFile =
    "; Blotix sound table\r\n"
    "[Other]\r\n"
    "Button1=not-this.wav\r\n"
    "\r\n"
    "[sOUNDS]\r\n"
    "bUTTON3=my.wav\r\n"
    "hint3 = Hello there \r\n"
    "Colour=blue\r\n"
    "; the end of the sounds\r\n"
    "\r\n"
    "[Tail]\r\n"
    "x=1\r\n";

}  // namespace

class TestSoundTable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void readsEntries_data();
    void readsEntries();
    void writesInTheProfileManner_data();
    void writesInTheProfileManner();
    void writeThenReadGivesTheTable();
    void readOnlyFileIsNotReplaced();
    void fileNamePartOfPaths_data();
    void fileNamePartOfPaths();
    void placesFollowTheProgramFile_data();
    void placesFollowTheProgramFile();
    void userCopyServesAnUnwritableProgramFolder();
    void writableProgramFolderKeepsItsOwnFile();

private:
    std::unique_ptr<PrivateHome> home_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString ini_;
};

void TestSoundTable::initTestCase()
{
    // Lives for the whole test case. The user INI file is expected under its path, as
    // placesFollowTheProgramFile checks.
    home_ = std::make_unique<PrivateHome>();
}

void TestSoundTable::init()
{
    // A fresh folder for each test function, so each starts with no INI file; ini_ names a file
    // there that may not exist yet.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    ini_ = dir_->path() + QStringLiteral("/blotix.INI");
}

void TestSoundTable::readsEntries_data()
{
    // A null array leaves the file unwritten, while an empty one writes a zero-length file. Both
    // must give the defaults.
    QTest::addColumn<QByteArray>("file");  // null: no file at all
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expectedFile");
    QTest::addColumn<QString>("expectedHint");

    const SoundTable& defaults = defaultSoundTable();
    QTest::newRow("missing file") << QByteArray() << 1 << defaults[0].file << defaults[0].hint;
    QTest::newRow("missing file, button 19") << QByteArray() << 19 << QStringLiteral("wy01.wav")
                                             << defaults[18].hint;
    QTest::newRow("empty file") << QByteArray("") << 20 << QStringLiteral("bu05.wav")
                                << defaults[19].hint;
    QTest::newRow("Windows file, names in any case")
        << WindowsFile << 3 << QStringLiteral("my.wav") << QStringLiteral("Hello there");
    QTest::newRow("Windows file, a key of another section")
        << WindowsFile << 1 << defaults[0].file << defaults[0].hint;
    QByteArray lf = WindowsFile;
    lf.replace("\r\n", "\n");
    QTest::newRow("LF line ends") << lf << 3 << QStringLiteral("my.wav")
                                  << QStringLiteral("Hello there");
    // All keys are written with button 5 as x.wav and X, then the Button5 line is dropped. The
    // hint stays X while the file falls back to its default, so a missing key is judged key by
    // key.
    QByteArray deleted = "[Sounds]\r\n" + keyLines(withEntry(5, "x.wav", "X"));
    deleted.replace("Button5=x.wav\r\n", "");
    QTest::newRow("deleted key gives its default")
        << deleted << 5 << defaults[4].file << QStringLiteral("X");
    QTest::newRow("value with a folder")
        << QByteArray("[Sounds]\r\nButton2=..\\mine\\x.wav\r\n") << 2
        << QStringLiteral("..\\mine\\x.wav") << defaults[1].hint;
    // A 1500-character hint is read back cut to ProfileFile::MaxValueLength characters.
    QTest::newRow("value of 1500 characters")
        << QByteArray("[Sounds]\r\nHint4=" + QByteArray(1500, 'h') + "\r\n") << 4
        << defaults[3].file << QString(ProfileFile::MaxValueLength, u'h');
    // Quotes keep a value's inner spaces. An unquoted value is trimmed, as the WindowsFile rows
    // show: "hint3 = Hello there " gives "Hello there".
    QTest::newRow("quoted value") << QByteArray("[Sounds]\nHint6=\"  spaced  \"\n") << 6
                                  << defaults[5].file << QStringLiteral("  spaced  ");
    QTest::newRow("empty value") << QByteArray("[Sounds]\nHint7=\n") << 7 << defaults[6].file
                                 << QString();
    // Bytes that are not valid UTF-8 are read as Windows-1252, while the next row shows valid
    // UTF-8 read as such.
    QTest::newRow("Windows-1252 text") << QByteArray("[Sounds]\r\nHint8=Caf\xe9 \x80\r\n") << 8
                                       << defaults[7].file << QStringLiteral("Café €");
    QTest::newRow("UTF-8 text") << QByteArray("[Sounds]\nHint8=Caf\xc3\xa9\n") << 8
                                << defaults[7].file << QStringLiteral("Café");
    QTest::newRow("comment that looks like a key")
        << QByteArray("[Sounds]\n;Button9=no.wav\n") << 9 << defaults[8].file << defaults[8].hint;
}

void TestSoundTable::readsEntries()
{
    QFETCH(QByteArray, file);
    QFETCH(int, n);
    QFETCH(QString, expectedFile);
    QFETCH(QString, expectedHint);
    if (!file.isNull())
        QVERIFY(writeAll(ini_, file));
    const SoundTable table = readSoundTable(ini_);
    QCOMPARE(table[n - 1].file, expectedFile);
    QCOMPARE(table[n - 1].hint, expectedHint);
}

void TestSoundTable::writesInTheProfileManner_data()
{
    QTest::addColumn<QByteArray>("before");  // null: no file
    QTest::addColumn<SoundTable>("table");
    QTest::addColumn<QByteArray>("after");

    const SoundTable& defaults = defaultSoundTable();
    QTest::newRow("missing file: made in key order")
        << QByteArray() << defaults << "[Sounds]\r\n" + keyLines(defaults);

    // The table holds a full path, yet the expected file gets only new.wav, and the rewritten hint
    // line loses its spaces around '='.
    const SoundTable changed = withEntry(3, QStringLiteral("/home/me/sounds/new.wav"),
                                         QStringLiteral("New"));
    QByteArray windows = WindowsFile;
    QByteArray windowsAfter = WindowsFile;
    windowsAfter.replace("bUTTON3=my.wav\r\n", "bUTTON3=new.wav\r\n");
    windowsAfter.replace("hint3 = Hello there \r\n", "hint3=New\r\n");
    // WindowsFile's sounds section has only Button3 and Hint3, so the other 38 keys are expected
    // in default order. They go after the section's last line, the comment, and before the blank
    // line and [Tail]; Colour=blue stays.
    QByteArray added = keyLines(withEntry(3, QStringLiteral("new.wav"), QStringLiteral("New")));
    added.replace("Button3=new.wav\r\nHint3=New\r\n", "");
    windowsAfter.replace("; the end of the sounds\r\n", "; the end of the sounds\r\n" + added);
    QTest::newRow("Windows file: changed keys in place, other lines kept, new keys appended")
        << windows << changed << windowsAfter;

    // Writing values equal to those already there changes no byte, not even the LF line ends.
    QTest::newRow("unchanged file stays byte for byte")
        << "[Sounds]\n" + keyLines(defaults, "\n") << defaults << "[Sounds]\n" + keyLines(defaults, "\n");

    QByteArray lfBefore = "[Sounds]\n" + keyLines(defaults, "\n");
    QByteArray lfAfter = lfBefore;
    // Only the two changed lines are rewritten, and they get CRLF while every untouched line keeps
    // its LF.
    lfAfter.replace("Hint3=" + defaults[2].hint.toLatin1() + '\n', "Hint3=New\r\n");
    lfAfter.replace("Button3=bx03.wav\n", "Button3=new.wav\r\n");
    QTest::newRow("LF file: only rewritten lines end in CRLF") << lfBefore << changed << lfAfter;

    // A last line without a line end gets CRLF before the appended section, so the section header
    // starts its own line.
    QTest::newRow("missing section appended after a last line without line end")
        << QByteArray("[Other]\r\nkey=value") << defaults
        << "[Other]\r\nkey=value\r\n[Sounds]\r\n" + keyLines(defaults);

    // A Windows path with a drive letter is also stored as its bare file name, a.wav.
    const SoundTable folder = withEntry(1, QStringLiteral("C:\\Games\\sounds\\a.wav"),
                                        QStringLiteral("A"));
    QByteArray folderAfter = "[Sounds]\r\n" + keyLines(withEntry(1, "a.wav", "A"));
    QTest::newRow("file stored as its file-name part") << QByteArray() << folder << folderAfter;
}

void TestSoundTable::writesInTheProfileManner()
{
    QFETCH(QByteArray, before);
    QFETCH(SoundTable, table);
    QFETCH(QByteArray, after);
    if (!before.isNull())
        QVERIFY(writeAll(ini_, before));
    QVERIFY(writeSoundTable(ini_, table));
    QCOMPARE(readAll(ini_), after);
}

void TestSoundTable::writeThenReadGivesTheTable()
{
    SoundTable table;
    // Every entry differs from the defaults and each hint carries a non-Latin-1 character. Reading
    // back the exact table shows that both the appended keys and the text survive the round trip
    // over WindowsFile.
    for (int n = 1; n <= SoundButtonCount; ++n)
        table[n - 1] = {QStringLiteral("f%1.wav").arg(n), QStringLiteral("Hint number %1 ✓").arg(n)};
    QVERIFY(writeAll(ini_, WindowsFile));
    QVERIFY(writeSoundTable(ini_, table));
    QCOMPARE(readSoundTable(ini_), table);
}

void TestSoundTable::readOnlyFileIsNotReplaced()
{
    QVERIFY(writeAll(ini_, WindowsFile));
    // With the file made read-only, the write must fail and leave the bytes as they were, so
    // button 3 still reads my.wav.
    QVERIFY(QFile::setPermissions(ini_, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QVERIFY(!writeSoundTable(ini_, withEntry(1, QStringLiteral("z.wav"), QStringLiteral("Z"))));
    QCOMPARE(readAll(ini_), WindowsFile);
    QCOMPARE(readSoundTable(ini_)[2].file, QStringLiteral("my.wav"));
}

void TestSoundTable::fileNamePartOfPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("bare name") << "x.wav" << "x.wav";
    QTest::newRow("Windows path") << "C:\\Games\\Blotix\\sounds\\bx01.wav" << "bx01.wav";
    QTest::newRow("parents, backslashes") << "..\\..\\x.wav" << "x.wav";
    QTest::newRow("parents, slashes") << "../x.wav" << "x.wav";
    QTest::newRow("drive without folder") << "C:x.wav" << "x.wav";
    // Slash, backslash and colon all separate parts, and the name is what follows the last of
    // them. A path ending in a separator gives an empty name.
    QTest::newRow("mixed") << "/a\\b:c/d.wav" << "d.wav";
    QTest::newRow("folder alone") << "sounds/" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSoundTable::fileNamePartOfPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(fileNamePart(path), name);
}

void TestSoundTable::placesFollowTheProgramFile_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("sounds");
    // The INI file is the program path with its last extension replaced by INI, or with INI added
    // when there is none. The sounds folder sits next to the program.
    QTest::newRow("no extension") << "/opt/game/blotix" << "/opt/game/blotix.INI"
                                  << "/opt/game/sounds/";
    QTest::newRow("extension replaced") << "/opt/game/Blotix.exe" << "/opt/game/Blotix.INI"
                                        << "/opt/game/sounds/";
    QTest::newRow("only the last extension") << "/opt/game/blotix.1.bin"
                                             << "/opt/game/blotix.1.INI" << "/opt/game/sounds/";
    // A dot in a folder name is not taken for an extension.
    QTest::newRow("dot in a folder name") << "/opt/game.d/blotix" << "/opt/game.d/blotix.INI"
                                          << "/opt/game.d/sounds/";
}

void TestSoundTable::placesFollowTheProgramFile()
{
    QFETCH(QString, program);
    QFETCH(QString, ini);
    QFETCH(QString, sounds);
    const SoundPlaces places(program);
    QCOMPARE(places.programIniFile(), ini);
    QCOMPARE(places.soundsFolder(), sounds);
    // The user's copy keeps the program INI's file name but lies under the private home.
    QCOMPARE(QFileInfo(places.userIniFile()).fileName(), QFileInfo(ini).fileName());
    QVERIFY(places.userIniFile().startsWith(home_->path()));
}

void TestSoundTable::userCopyServesAnUnwritableProgramFolder()
{
    const SoundPlaces places(unwritableFolder(*dir_) + QStringLiteral("/blotix"));
    QVERIFY(!QFileInfo::exists(places.userIniFile()));
    // With no user copy yet, reading still uses the program's file, while writing must go to the
    // user's file because the program folder cannot take it.
    QCOMPARE(places.iniFileToRead(), places.programIniFile());  // no own copy yet

    const QString target = places.iniFileToWrite();
    QCOMPARE(target, places.userIniFile());
    QVERIFY(writeSoundTable(target, withEntry(7, QStringLiteral("mine.wav"), QStringLiteral("Mine"))));
    // Once the user copy exists, reading switches to it.
    QCOMPARE(places.iniFileToRead(), places.userIniFile());
    QCOMPARE(readSoundTable(places.iniFileToRead())[6].file, QStringLiteral("mine.wav"));
    // home_ lasts across test functions, so the copy is removed here so that a later test does not
    // find it.
    QFile::remove(places.userIniFile());
}

void TestSoundTable::writableProgramFolderKeepsItsOwnFile()
{
    const SoundPlaces places(dir_->path() + QStringLiteral("/blotix"));
    QDir().mkpath(QFileInfo(places.userIniFile()).absolutePath());
    QVERIFY(writeAll(places.userIniFile(), "[Sounds]\r\nButton1=user.wav\r\n"));
    // When the program folder is writable, its own INI file is used for both reading and writing,
    // even though a user copy exists.
    QCOMPARE(places.iniFileToRead(), places.programIniFile());
    QCOMPARE(places.iniFileToWrite(), places.programIniFile());
    QFile::remove(places.userIniFile());
}

QTEST_GUILESS_MAIN(TestSoundTable)
#include "tst_soundtable.moc"
