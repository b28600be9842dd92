// The program on a real X server, as a person and a screen reader meet it: input comes from the
// window system (xdotool), and what assistive technology hears is read back over the
// accessibility bus (pyatspi). Runs under desktop-session.sh.

#include <QtTest>

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>

#include "RunningProgram.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "stats/StatisticsWindow.h"
#include "ui/BoardGrid.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::testing::RunningProgram;
using blotix::testing::xdotool;

namespace {

bool clickAt(QPoint global, int button = 1)
{
    return xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()),
                    "click", QString::number(button)});
}

// Where assistive technology finds the objects of a process (this one unless pid says another),
// one entry each, in tree order.
QList<QJsonObject> accessibleTree(bool focusedOnly = false, qint64 pid = 0)
{
    QProcess reader;
    QStringList arguments{QStringLiteral(BLOTIX_TEST_DIR "/atspi_tree.py"),
                          QString::number(pid != 0 ? pid : QCoreApplication::applicationPid())};
    if (focusedOnly)
        arguments << QStringLiteral("FOCUSED");
    QSignalSpy finished(&reader, &QProcess::finished);
    // The reader asks this process over the bus: the event loop runs while it does.
    reader.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!finished.wait(60000) || reader.exitCode() != 0) {
        qWarning() << "accessibility reader failed:" << reader.readAllStandardError();
        return {};
    }
    QList<QJsonObject> nodes;
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            nodes << QJsonDocument::fromJson(line).object();
    return nodes;
}

QJsonObject findNode(const QList<QJsonObject>& nodes, const QString& role, const QString& name)
{
    for (const QJsonObject& node : nodes)
        if (node["role"].toString() == role && node["name"].toString() == name)
            return node;
    return {};
}

// Runs body on the next turn of the event loop, that is inside the modal window about to open,
// then closes that window whatever body found.
void insideNextModal(std::function<void()> body)
{
    QTimer::singleShot(0, [body] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* modal = QApplication::activeModalWidget();
        body();
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
            dialog->reject();
    });
}

// The centre of the first link to page in the browser, in screen coordinates.
QPoint linkTo(QTextBrowser* browser, const QString& page)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() ||
                !fragment.charFormat().anchorHref().startsWith(page))
                continue;
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            return browser->viewport()->mapToGlobal(browser->cursorRect(cursor).center());
        }
    }
    return {};
}

struct Desktop {
    Program program;
    MainWindow& form = program.form1();
    OptionsDialog& options = program.options();

    Desktop()
    {
        program.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("main window not exposed");
    }
};

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    // The program as a screen reader meets it: its status bar says the players' names with
    // their counts and, in words, who moves next, from the start on.
    void programStatusBarIsReadable()
    {
        RunningProgram program;
        QVERIFY(program.keys({"ctrl+n"}));
        QList<QJsonObject> tree;
        QJsonObject bar;
        for (int attempt = 0; attempt < 20; ++attempt) {
            tree = accessibleTree(false, program.pid());
            bar = findNode(tree, "status bar", "Status bar");
            if (!findNode(tree, "label", "Player 1 to move").isEmpty())
                break;
            QTest::qWait(250);
        }
        QVERIFY(!bar.isEmpty());
        // The bar's own children, one after the other right below it.
        QStringList spoken;
        const int at = tree.indexOf(bar);
        for (int i = at + 1; i < tree.size() && tree[i]["depth"].toInt() > bar["depth"].toInt();
             ++i)
            spoken << tree[i]["name"].toString();
        QCOMPARE(spoken, (QStringList{"Player 1: 12 pieces", "Computer 2: 12 pieces",
                                      "Player 1 to move", "Connection: none"}));
    }

    void helpFromTheOptionsDialogIsUsableBesideIt()
    {
        Desktop d;
        HelpWindow& help = d.program.help();
        auto* browser = help.findChild<QTextBrowser*>("Browser");
        QVERIFY(browser);
        bool checked = false;
        insideNextModal([&] {
            QVERIFY(QTest::qWaitForWindowExposed(&d.options));
            d.options.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
            auto* field = d.options.findChild<QLineEdit*>("EditBoardSize");
            // F1 on a control, pressed on the keyboard.
            QVERIFY(clickAt(field->mapToGlobal(field->rect().center())));
            QTRY_VERIFY(field->hasFocus());
            QVERIFY(xdotool({"key", "F1"}));
            QTRY_VERIFY(help.isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(&help));
            QVERIFY(help.currentPage().toString().contains("options-board"));
            // Beside the dialog, not over it.
            QVERIFY(!help.frameGeometry().intersects(d.options.frameGeometry()));

            // A click on a link, then on a link of the next page, then the mouse wheel. The
            // page shows the topic asked for; the path of links stands at its top.
            browser->verticalScrollBar()->setValue(0);
            QVERIFY(clickAt(linkTo(browser, "index.html")));
            QTRY_VERIFY(help.currentPage().toString().endsWith("index.html"));
            QVERIFY(clickAt(linkTo(browser, "rules.html")));
            QTRY_VERIFY(help.currentPage().toString().endsWith("rules.html"));
            QVERIFY(browser->verticalScrollBar()->maximum() > 0);
            QCOMPARE(browser->verticalScrollBar()->value(), 0);
            QVERIFY(clickAt(browser->viewport()->mapToGlobal(QPoint(100, 100)), 5));
            QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
            QVERIFY(d.options.isVisible());
            checked = true;
        });
        d.form.OptionsClick();
        QVERIFY(checked);
        // The help window stays open after the dialog has closed.
        QVERIFY(help.isVisible());
    }

    void everyOptionsControlHasAName()
    {
        Desktop d;
        bool checked = false;
        insideNextModal([&] {
            auto* pages = d.options.findChild<QTabWidget*>("PageControl1");
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                const QList<QJsonObject> tree = accessibleTree();
                QVERIFY(!tree.isEmpty());
                int controls = 0;
                for (const QJsonObject& node : tree) {
                    if (!node["showing"].toBool() || !node["focusable"].toBool())
                        continue;
                    ++controls;
                    QVERIFY2(!node["name"].toString().isEmpty(),
                             qPrintable(QJsonDocument(node).toJson(QJsonDocument::Compact)));
                }
                QVERIFY(controls >= 5);
                if (page == 0) {
                    // The seat lists speak their own names, and the chosen item besides.
                    QCOMPARE(findNode(tree, "combo box", "Player 1 control")["description"],
                             "Human");
                    QCOMPARE(findNode(tree, "combo box", "Player 2 control")["description"],
                             "Computer");
                    QVERIFY(findNode(tree, "combo box", "Human").isEmpty());
                    QVERIFY(!findNode(tree, "push button", "Piece colour of player 1").isEmpty());
                    QVERIFY(!findNode(tree, "radio button", "Player 2 begins").isEmpty());
                }
                if (page == 1) {
                    QVERIFY(!findNode(tree, "push button", "Tile Color 1").isEmpty());
                    QVERIFY(!findNode(tree, "text", "Board Size").isEmpty());
                }
            }
            pages->setCurrentIndex(0);
            d.options.findChild<QComboBox*>("Player2")->setCurrentIndex(Network);
            QCOMPARE(findNode(accessibleTree(), "combo box", "Player 2 control")["description"],
                     "Network");
            checked = true;
        });
        d.form.OptionsClick();
        QVERIFY(checked);
    }

    void boardFocusAndStatusBarAreReadable()
    {
        Desktop d;
        d.options.findChild<QComboBox*>("Player2")->setCurrentIndex(Human);
        d.form.NewClick();
        BoardGrid* grid = d.form.grid();
        d.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.form));
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Right);
        QList<QJsonObject> focused = accessibleTree(true);
        QCOMPARE(focused.size(), 1);
        QCOMPARE(focused[0]["name"].toString(), QString("B1, piece of Player 1"));
        QList<QJsonObject> tree = accessibleTree();
        QVERIFY(!findNode(tree, "status bar", "Status bar").isEmpty());
        for (const char* text : {"Player 1: 12 pieces", "Computer 2: 12 pieces",
                                 "Player 1 to move", "Connection: none"})
            QVERIFY2(!findNode(tree, "label", text).isEmpty(), text);

        // A move with the keys: B2 to C3.
        for (Qt::Key key :
             {Qt::Key_Down, Qt::Key_Space, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
            QTest::keyClick(grid, key);
        QCOMPARE(d.program.state().CurrentPlayer, 2);
        tree = accessibleTree();
        for (const char* text : {"Player 1: 13 pieces", "Computer 2 to move"})
            QVERIFY2(!findNode(tree, "label", text).isEmpty(), text);
        focused = accessibleTree(true);
        QCOMPARE(focused.size(), 1);
        // The cell, and the move just made: here, and in the board's description.
        QCOMPARE(focused[0]["name"].toString(),
                 QString("C3, piece of Player 1, last move went here"));
        QCOMPARE(focused[0]["description"].toString(),
                 QString("Last move: Player 1 from B2 to C3"));
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Left);
        focused = accessibleTree(true);
        QCOMPARE(focused.size(), 1);
        QCOMPARE(focused[0]["name"].toString(),
                 QString("B2, piece of Player 1, last move came from here"));
    }

    void statisticsNumbersAreReadable()
    {
        Desktop d;
        d.options.findChild<UpDown*>("BoardsArrow")->setPosition(6);
        d.options.findChild<QComboBox*>("Player1")->setCurrentIndex(Computer);
        d.options.findChild<QComboBox*>("Player2")->setCurrentIndex(Computer);
        bool checked = false;
        insideNextModal([&] {
            const GameState& state = d.program.state();
            int highest = 0;
            int lowest = 36;
            for (int i = 0; i <= state.TurnCount; ++i)
                for (int count : {state.ScoreHistory[i].Count1, state.ScoreHistory[i].Count2}) {
                    highest = std::max(highest, count);
                    lowest = std::min(lowest, count);
                }
            const QList<QJsonObject> tree = accessibleTree();
            for (const QString& label : {QStringLiteral("Highest count: %1").arg(highest),
                                         QStringLiteral("Lowest count: %1").arg(lowest),
                                         QStringLiteral("Last turn: %1").arg(state.TurnCount),
                                         QStringLiteral("Lens factor: 1 : 1")})
                QVERIFY2(!findNode(tree, "label", label).isEmpty(), qPrintable(label));
            // The result, in words, with the final counts.
            const auto [count1, count2] = d.program.engine().CountPieces();
            const QString result = count1 == count2
                                       ? QStringLiteral("A draw: %1 pieces each").arg(count1)
                                       : QStringLiteral("%1 wins: %2 pieces to %3")
                                             .arg(count1 > count2 ? "Player 1" : "Computer 2")
                                             .arg(std::max(count1, count2))
                                             .arg(std::min(count1, count2));
            QVERIFY2(!findNode(tree, "label", result).isEmpty(), qPrintable(result));
            checked = true;
        });
        d.form.NewClick();
        QTRY_VERIFY_WITH_TIMEOUT(checked, 20000);
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
