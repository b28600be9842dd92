// Games kept in records and put back on the board of a running copy: the game on the board is
// as if it had been played there, taking moves back included.

#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "../support/LegalMove.h"
#include "../support/RawPeer.h"
#include "../support/RecordingSoundOutput.h"
#include "../support/TestFiles.h"
#include "../support/Widgets.h"
#include "engine/Engine.h"
#include "net/NetworkLink.h"
#include "options/OptionsDialog.h"
#include "record/GameRecord.h"
#include "settings/GameSettings.h"
#include "stats/StatisticsWindow.h"
#include "ui/GameFiles.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using namespace blotix::testing;
using blotix::test::onNextModal;

namespace {

std::unique_ptr<Program> startProgram(bool remembering = false)
{
    ProgramSetup setup;
    setup.rememberSettings = remembering;
    setup.soundOutput = std::make_unique<RecordingSoundOutput>();
    return std::make_unique<Program>(std::move(setup));
}

// Starts a game of seats on a size x size board and lets the person (player 1) make up to
// personMoves moves, the computer answering each.
void playGame(Program& program, int size, PlayerKind seat2, int personMoves)
{
    GameSettings& settings = program.settings();
    settings.setBoardSize(size);
    settings.setSeatKind(1, Human);
    settings.setSeatKind(2, seat2);
    settings.setName(1, QStringLiteral("Ada"));
    settings.setName(2, QStringLiteral("Grace"));
    settings.setBeginner(1);
    program.engine().NewClick(false);
    GameState& state = program.state();
    for (int k = 0; k < personMoves && state.GameRunning; ++k) {
        const std::uint8_t player = state.CurrentPlayer;
        QCOMPARE(program.engine().PlayMove(test::firstMove(state, player), Human),
                 Engine::MoveOutcome::Played);
    }
}

// The text of the next message box, which is closed; empty when none came.
std::shared_ptr<QString> catchNextMessage()
{
    auto text = std::make_shared<QString>();
    onNextModal([text](QDialog* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            *text = box->text();
        dialog->accept();
    });
    return text;
}

QAction* action(Program& program, const char* name)
{
    return program.form1().findChild<QAction*>(QLatin1String(name));
}

// Whether two games stand alike: board, turn, counts, score history, moves and marks.
void compareGames(const GameState& shown, const GameState& played)
{
    QCOMPARE(shown.BoardSize, played.BoardSize);
    for (int c = 1; c <= played.BoardSize; ++c)
        for (int r = 1; r <= played.BoardSize; ++r)
            QCOMPARE(shown.Board(c, r), played.Board(c, r));
    QCOMPARE(shown.CurrentPlayer, played.CurrentPlayer);
    QCOMPARE(shown.GameRunning, played.GameRunning);
    QCOMPARE(shown.TurnCount, played.TurnCount);
    QCOMPARE(shown.ScoreHistory, played.ScoreHistory);
    QCOMPARE(shown.Moves, played.Moves);
    QCOMPARE(shown.LastMove, played.LastMove);
    QCOMPARE(shown.LastMover, played.LastMover);
}

}  // namespace

class TestSavedGames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { home_ = std::make_unique<PrivateHome>(); }

    // A record's game on the board is the game played, and a person takes its moves back and
    // makes them again as in the game played.
    void recordIsTheGame_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<int>("personMoves");
        QTest::newRow("6x6 against the computer, to the end") << 6 << int(Computer) << 200;
        QTest::newRow("19x19 of two people") << 19 << int(Human) << 41;
        QTest::newRow("60x60 against the computer, to the end") << 60 << int(Computer) << 5000;
    }
    void recordIsTheGame()
    {
        QFETCH(int, size);
        QFETCH(int, seat2);
        QFETCH(int, personMoves);
        const auto played = startProgram();
        playGame(*played, size, PlayerKind(seat2), personMoves);
        const QString file = dir_.filePath(QStringLiteral("game.blotix"));
        QVERIFY(played->saveGame(file));
        const auto opened = startProgram();
        QVERIFY(opened->openGame(file));
        compareGames(opened->state(), played->state());
        QCOMPARE(opened->stats().isVisible(), !played->state().GameRunning);
        QCOMPARE(opened->settings().name(2), QStringLiteral("Grace"));
        QCOMPARE(opened->settings().seatKind(2), PlayerKind(seat2));
        // The statistics of a game that ended are closed before its moves are taken back.
        for (Program* program : {opened.get(), played.get()})
            if (program->stats().isVisible())
                program->stats().accept();
        // Back and forth through the history, step for step with the game played.
        for (int step = 0; step < 3; ++step) {
            QCOMPARE(opened->engine().Undo(), played->engine().Undo());
            compareGames(opened->state(), played->state());
        }
        QVERIFY(opened->engine().Redo());
        QVERIFY(played->engine().Redo());
        compareGames(opened->state(), played->state());
    }

    // A record that stops where the computer is to move: the computer moves on at once.
    void computerMovesOnAfterTheRecord()
    {
        const auto played = startProgram();
        playGame(*played, 8, Computer, 5);
        GameRecord record = GameFiles::recordOf(played->state(), played->settings());
        record.moves.pop_back();
        const auto opened = startProgram();
        QVERIFY(opened->playRecord(record));
        QCOMPARE(opened->state().Moves.size(), record.moves.size() + 1);
        QCOMPARE(opened->state().CurrentPlayer, std::uint8_t{1});
        QVERIFY(opened->engine().CanUndo());
    }

    // A file that is no good record names its line and reason, and the game stays.
    void badFileLeavesTheGame_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no record")
            << QByteArray("hello\n") << "Line 1: This is not a Blotix game record";
        QTest::newRow("illegal move")
            << QByteArray("blotix record 1\nsize: 8\n\n1. C1-D2\n2. D4-D5\n")
            << "Line 5: There is no piece on D4.";
        QTest::newRow("unreadable") << QByteArray() << "The file cannot be read.";
    }
    void badFileLeavesTheGame()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const auto program = startProgram();
        playGame(*program, 9, Computer, 4);
        const GameState before = program->state();
        const QString file = dir_.filePath(QStringLiteral("bad.blotix"));
        QFile::remove(file);
        if (!text.isEmpty())
            QVERIFY(writeAll(file, text));
        const auto shown = catchNextMessage();
        QVERIFY(!program->openGame(file));
        QVERIFY2(shown->contains(message), qPrintable(*shown));
        compareGames(program->state(), before);
        QVERIFY(program->engine().CanUndo());
    }

    // A write that fails says so, and is not taken for a saved game.
    void failedSaveSaysSo()
    {
        const auto program = startProgram();
        playGame(*program, 7, Computer, 2);
        const QString file = dir_.filePath(QStringLiteral("no-such-folder/game.blotix"));
        const auto shown = catchNextMessage();
        QVERIFY(!program->saveGame(file));
        QVERIFY2(shown->contains(QStringLiteral("could not be saved")), qPrintable(*shown));
        QVERIFY(!QFile::exists(file));
    }

    // Save Game and Open Game in the menu, with their keys and their file dialogs.
    void saveAndOpenThroughTheMenu()
    {
        const auto played = startProgram();
        // Before the first game there is nothing to save.
        played->form1().updateCommands();
        QVERIFY(!action(*played, "SaveGame")->isEnabled());
        playGame(*played, 10, Computer, 6);
        played->form1().updateCommands();
        QCOMPARE(action(*played, "SaveGame")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(action(*played, "OpenGame")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QCOMPARE(action(*played, "Options")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QVERIFY(action(*played, "SaveGame")->isEnabled());
        // The dialog adds the suffix the name lacks.
        const QString named = dir_.filePath(QStringLiteral("kept"));
        onNextModal([named](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            QCOMPARE(files->defaultSuffix(), QStringLiteral("blotix"));
            QVERIFY(files->nameFilters().contains(QStringLiteral("Blotix games (*.blotix)")));
            files->selectFile(named);
            static_cast<QDialog*>(files)->accept();
        });
        action(*played, "SaveGame")->trigger();
        const QString file = named + QStringLiteral(".blotix");
        QVERIFY(QFile::exists(file));

        const auto opened = startProgram();
        onNextModal([file](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            files->selectFile(file);
            static_cast<QDialog*>(files)->accept();
        });
        action(*opened, "OpenGame")->trigger();
        compareGames(opened->state(), played->state());
    }

    // Open Game gives up a game in progress only when the person agrees.
    void openAsksBeforeGivingUpTheGame()
    {
        const auto program = startProgram();
        playGame(*program, 9, Computer, 3);
        const GameState before = program->state();
        auto asked = std::make_shared<QString>();
        onNextModal([asked](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                *asked = box->text();
            dialog->reject();  // No
        });
        action(*program, "OpenGame")->trigger();
        QCOMPARE(*asked, QStringLiteral("Abandon the game in progress?"));
        compareGames(program->state(), before);
    }

    // A network game is saved by each copy as it stands there; opened again, without a
    // connection, its Network seat is played here.
    void networkGameSavedAndOpened()
    {
        const auto server = startProgram();
        const auto peer = test::RawPeer::clientOf(server->network());
        playGame(*server, 8, Network, 1);
        QVERIFY(server->state().NetworkGame);
        QCOMPARE(server->state().Moves.size(), std::size_t{1});
        const QString file = dir_.filePath(QStringLiteral("network.blotix"));
        QVERIFY(server->saveGame(file));
        const RecordReading reading = readRecordFile(file.toStdString());
        QVERIFY(!reading.error);
        QCOMPARE(reading.record.seats[1].kind, Network);
        QCOMPARE(reading.record.moves.size(), std::size_t{1});

        const auto opened = startProgram();
        QVERIFY(opened->openGame(file));
        QCOMPARE(opened->settings().seatKind(2), Human);
        QVERIFY(!opened->state().NetworkGame);
        QCOMPARE(opened->state().Moves, server->state().Moves);
        QCOMPARE(opened->state().CurrentPlayer, std::uint8_t{2});
    }

    // Connected, no game is opened: a message says why, and the game stays.
    void openingRefusedWhileConnected()
    {
        const auto saved = startProgram();
        playGame(*saved, 8, Computer, 3);
        const QString file = dir_.filePath(QStringLiteral("refused.blotix"));
        QVERIFY(saved->saveGame(file));

        const auto program = startProgram();
        const auto peer = test::RawPeer::clientOf(program->network());
        QVERIFY(program->network().isOpen());
        const GameState before = program->state();
        auto shown = catchNextMessage();
        QVERIFY(!program->openGame(file));
        QVERIFY2(shown->contains(QStringLiteral("while connected")), qPrintable(*shown));
        compareGames(program->state(), before);
        // The menu's command says so before any file dialog.
        shown = catchNextMessage();
        action(*program, "OpenGame")->trigger();
        QVERIFY2(shown->contains(QStringLiteral("while connected")), qPrintable(*shown));
        compareGames(program->state(), before);
    }

    // A local game in progress at the end is on the board at the next start, with its seats
    // and history; a network game, an ended game or the setting turned off keeps none.
    void unfinishedGameComesBack_data()
    {
        QTest::addColumn<int>("seat2");
        QTest::addColumn<int>("personMoves");
        QTest::addColumn<bool>("restoreOn");
        QTest::addColumn<bool>("comesBack");
        QTest::newRow("in progress") << int(Computer) << 5 << true << true;
        QTest::newRow("of two people") << int(Human) << 7 << true << true;
        QTest::newRow("turned off") << int(Computer) << 5 << false << false;
        QTest::newRow("ended") << int(Computer) << 500 << true << false;
        QTest::newRow("network seat") << int(Network) << 3 << true << false;
    }
    void unfinishedGameComesBack()
    {
        QFETCH(int, seat2);
        QFETCH(int, personMoves);
        QFETCH(bool, restoreOn);
        QFETCH(bool, comesBack);
        // A game kept before is replaced or removed.
        QDir().mkpath(QFileInfo(Program::unfinishedGameFile()).path());
        QVERIFY(writeAll(Program::unfinishedGameFile(), "blotix record 1\nsize: 6\n"));
        auto played = startProgram(true);
        played->settings().setRestoreUnfinished(restoreOn);
        played->saveSettings();
        playGame(*played, 12, PlayerKind(seat2), personMoves);
        if (played->stats().isVisible())
            played->stats().accept();
        played->end();
        QCOMPARE(QFile::exists(Program::unfinishedGameFile()), comesBack);

        const auto next = startProgram(true);
        QCOMPARE(next->settings().restoreUnfinished(), restoreOn);
        QCOMPARE(next->state().GameRunning, comesBack);
        if (!comesBack)
            return;
        compareGames(next->state(), played->state());
        QCOMPARE(next->settings().seatKind(2), PlayerKind(seat2));
        QVERIFY(next->engine().Undo());
        QVERIFY(played->engine().Undo());
        compareGames(next->state(), played->state());
    }

    // The setting is a check box on the options' Game Board page, remembered in the INI file.
    void keepingIsAnOption()
    {
        const auto program = startProgram(true);
        OptionsDialog& options = program->options();
        options.showSettings();
        auto* keep = test::control<QCheckBox>(options, "chkRestoreUnfinished");
        QVERIFY(keep->isChecked());
        keep->setChecked(false);
        QVERIFY(!program->settings().restoreUnfinished());
        program->saveSettings();
        const QSettings remembered(Program::settingsFile(), QSettings::IniFormat);
        QCOMPARE(remembered.value(QStringLiteral("Game/RestoreUnfinished")).toString(),
                 QStringLiteral("false"));
        program->settings().setRestoreUnfinished(true);
        options.showSettings();
        QVERIFY(keep->isChecked());
        program->saveSettings();
    }

    // A damaged record of an unfinished game is left aside, and the program starts as usual.
    void damagedUnfinishedGameIsIgnored()
    {
        QDir().mkpath(QFileInfo(Program::unfinishedGameFile()).path());
        QVERIFY(writeAll(Program::unfinishedGameFile(),
                         "blotix record 1\nsize: 8\n\n1. C1-D2\n2. D4-D5\n"));
        const auto program = startProgram(true);
        QVERIFY(!program->state().GameRunning);
        QVERIFY(!QFile::exists(Program::unfinishedGameFile()));
    }

private:
    std::unique_ptr<PrivateHome> home_;
    QTemporaryDir dir_;
};

QTEST_MAIN(TestSavedGames)
#include "tst_savedgames.moc"
