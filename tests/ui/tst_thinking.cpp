// The computer thinking at a searching level in a whole running copy: the window goes on while
// it thinks, the commands that leave the game stop it and nothing of it comes after them, the
// hint marks a move, and undo and redo follow the game from the keyboard.

#include <QtTest>

#include <QMessageBox>

#include "../support/RunningCopy.h"
#include "../support/TestFiles.h"
#include "../support/Widgets.h"
#include "engine/CellName.h"
#include "engine/Engine.h"
#include "ui/BoardStatusBar.h"

using namespace blotix;
using blotix::test::Copy;
using blotix::test::onNextModal;

namespace {

// A copy with a person as player 1, who begins, against the computer at level.
struct Game : Copy {
    Game(Level level, int size)
    {
        setSeats(Human, Computer);
        setBoardSize(size);
        checkBeginner(1);
        settings.setLevel(level);
        form.NewClick();
    }
    Engine& engine() { return program.engine(); }
    QString statusPanel() const
    {
        return form.statusPanels()->panelText(BoardStatusBar::TurnPanel);
    }
    QAction* action(const char* name) const
    {
        return form.findChild<QAction*>(QLatin1String(name));
    }
    // The question before abandoning the game, answered Yes.
    void answerYes()
    {
        onNextModal([](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                box->button(QMessageBox::Yes)->click();
        });
    }
};

}  // namespace

class TestThinking : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // On the largest board Strong thinks for its second; the window paints, resizes and runs
    // its timers meanwhile, and then the move comes.
    void theWindowGoesOnWhileStrongThinks()
    {
        Game game(Level::Strong, 60);
        game.drag(game.someMove(1));
        QVERIFY(game.engine().IsThinking());
        QCOMPARE(game.state.CurrentPlayer, 2);
        QCOMPARE(game.statusPanel(), QStringLiteral("Computer 2 is thinking..."));

        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(10);
        game.form.resize(game.form.size() + QSize(40, 40));
        QTRY_VERIFY(ticks >= 5);
        QVERIFY(game.engine().IsThinking());  // the ticks came while the computer thinks

        // Its own pieces are the computer's, also while it thinks.
        const Move theirs = game.someMove(2);
        game.drag(theirs);
        QCOMPARE(game.state.Board(theirs.toCol, theirs.toRow), 0);

        QTRY_VERIFY_WITH_TIMEOUT(game.state.CurrentPlayer == 1, 10000);
        QCOMPARE(game.state.LastMover, 2);
        QVERIFY(!game.engine().IsThinking());
        QVERIFY(!game.statusPanel().contains(QStringLiteral("thinking")));
    }

    // New, Options and Exit stop the search; nothing of it comes after them. Options that
    // leave the game as it was let the computer think again.
    void commandsThatLeaveTheGameStopTheSearch()
    {
        Game game(Level::Strong, 60);
        game.drag(game.someMove(1));
        QVERIFY(game.engine().IsThinking());

        bool thinkingUnderTheOptions = true;
        onNextModal([&](QDialog* dialog) {
            thinkingUnderTheOptions = game.engine().IsThinking();
            dialog->reject();
        });
        const QStringList waiting = game.position();
        game.form.OptionsClick();
        QVERIFY(!thinkingUnderTheOptions);
        QCOMPARE(game.position(), waiting);
        QVERIFY(game.engine().IsThinking());  // the game goes on

        game.answerYes();
        game.form.NewClick();
        QVERIFY(!game.engine().IsThinking());
        QCOMPARE(game.state.TurnCount, 1);
        const QStringList fresh = game.position();
        // Longer than Strong ever thinks: no move of the search of the game before comes.
        QTest::qWait(1700);
        QCOMPARE(game.position(), fresh);
        QCOMPARE(game.state.CurrentPlayer, 1);
        QCOMPARE(game.state.LastMover, 0);

        // Exit while the computer thinks, asked and answered No: the computer thinks again.
        game.drag(game.someMove(1));
        QVERIFY(game.engine().IsThinking());
        onNextModal([](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                box->button(QMessageBox::No)->click();
        });
        game.form.mnuExitClick();
        QVERIFY(game.form.isVisible());
        QVERIFY(game.engine().IsThinking());
    }

    // Two computers at Medium play move by move from the event loop; New returns at once.
    void twoComputersPlayWithoutHoldingTheWindow()
    {
        Copy copy;
        copy.setSeats(Computer, Computer);
        copy.setBoardSize(8);
        copy.settings.setLevel(Level::Medium);
        copy.form.NewClick();
        QVERIFY(copy.state.GameRunning);
        QVERIFY(copy.program.engine().IsThinking());
        const int turn = copy.state.TurnCount;
        QTRY_VERIFY(copy.state.TurnCount >= turn + 3);
        copy.form.NewClick();  // nobody loses anything here: no question
        QVERIFY(copy.state.TurnCount <= 2);
    }

    // H marks the move Strong would make for the person, on the board and in the words of the
    // board, until the person moves.
    void hintMarksAMoveUntilThePersonMoves()
    {
        Game game(Level::Classic, 9);
        QVERIFY(game.form.hintMove() == Move{});
        QTRY_VERIFY(game.action("Hint")->isEnabled());
        QTest::keyClick(&game.form, Qt::Key_H);
        QTRY_VERIFY(game.form.hintMove() != Move{});
        const Move hint = game.form.hintMove();
        QCOMPARE(game.state.Board(hint.fromCol, hint.fromRow), 1);
        QCOMPARE(game.state.Board(hint.toCol, hint.toRow), 0);
        QVERIFY(Engine::IsInReach(hint.fromCol, hint.fromRow, hint.toCol, hint.toRow));
        QVERIFY(game.grid.accessibleDescription().contains(
            QStringLiteral("Hint: from %1 to %2")
                .arg(QString::fromStdString(cellName(hint.fromCol, hint.fromRow)),
                     QString::fromStdString(cellName(hint.toCol, hint.toRow)))));
        game.drag(hint);
        QVERIFY(game.form.hintMove() == Move{});
        QVERIFY(!game.grid.accessibleDescription().contains(QStringLiteral("Hint")));

        // Asked for and then overtaken by the person's own move: it never shows.
        QTRY_VERIFY(game.action("Hint")->isEnabled());
        QTest::keyClick(&game.form, Qt::Key_H);
        QVERIFY(game.form.isLookingForHint());
        game.drag(game.someMove(1));
        QVERIFY(!game.form.isLookingForHint());
        QTest::qWait(1100);
        QVERIFY(game.form.hintMove() == Move{});
    }

    // Ctrl+Z takes back the person's move with the computer's reply; Ctrl+Shift+Z makes them
    // again; the counts in the status bar follow.
    void undoAndRedoFromTheKeyboard()
    {
        Game game(Level::Medium, 7);
        QTRY_VERIFY(!game.action("Undo")->isEnabled());
        const QStringList start = game.position();
        const std::vector<ScoreEntry> startScores = game.state.ScoreHistory;
        const QString startCount = game.form.statusPanels()->panelText(1);
        game.drag(game.someMove(1));
        QTRY_VERIFY(game.state.CurrentPlayer == 1);
        const QStringList answered = game.position();
        QTRY_VERIFY(game.action("Undo")->isEnabled());

        QTest::keyClick(&game.form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(game.position(), start);
        QCOMPARE(game.form.statusPanels()->panelText(1), startCount);
        QCOMPARE(game.state.TurnCount, 1);
        QVERIFY(game.state.ScoreHistory == startScores);
        QTRY_VERIFY(game.action("Redo")->isEnabled());
        QTest::keyClick(&game.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(game.position(), answered);
        QCOMPARE(game.state.CurrentPlayer, 1);
    }
};

QTEST_MAIN(TestThinking)
#include "tst_thinking.moc"
