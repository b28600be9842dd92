// The main window on its own, made of the game, the engine and the settings: its commands ask
// for the program's other windows through its signals and open none itself.

#include <QtTest>

#include <QAction>
#include <QApplication>

#include "../support/SwitchedLink.h"
#include "engine/Engine.h"
#include "settings/GameSettings.h"
#include "ui/MainWindow.h"

using namespace blotix;

namespace {

// The signals that ask the program for something, as QSignalSpy names them.
const QList<QByteArray> Requests{SIGNAL(optionsAsked()), SIGNAL(chatWindowAsked()),
                                 SIGNAL(helpContentsAsked()), SIGNAL(levelChosen()),
                                 SIGNAL(closed())};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void commandsAskTheProgram_data();
    void commandsAskTheProgram();
};

void TestMainWindow::commandsAskTheProgram_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("request");

    QTest::newRow("Options") << "Options" << QByteArray(SIGNAL(optionsAsked()));
    QTest::newRow("Chatwindow") << "Chatwindow1" << QByteArray(SIGNAL(chatWindowAsked()));
    QTest::newRow("Help contents") << "HelpContents" << QByteArray(SIGNAL(helpContentsAsked()));
    QTest::newRow("Strong level") << "LevelStrong" << QByteArray(SIGNAL(levelChosen()));
    QTest::newRow("Exit") << "mnuExit" << QByteArray(SIGNAL(closed()));
}

void TestMainWindow::commandsAskTheProgram()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, request);

    GameState state;
    RandomGenerator random;
    Engine engine(state, random);
    GameSettings settings;
    test::SwitchedLink link;  // never connected
    MainWindow form(state, engine, settings);
    form.setPeerLink(&link);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray& signal : Requests)
        spies.push_back(std::make_unique<QSignalSpy>(&form, signal.constData()));

    auto* action = form.findChild<QAction*>(command);
    QVERIFY(action);
    action->trigger();
    QApplication::processEvents();

    for (qsizetype i = 0; i < Requests.size(); ++i)
        QCOMPARE(spies[i]->count(), Requests[i] == request ? 1 : 0);
    // No window but the main window came up.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(window == &form || !window->isVisible(), qPrintable(window->objectName()));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
