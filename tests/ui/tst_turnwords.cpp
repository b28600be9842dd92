// The turn in the status bar's words, for every state of a game.

#include <QtTest>

#include "ui/TurnWords.h"

using namespace blotix;

class TestTurnWords : public QObject {
    Q_OBJECT

private slots:
    // Each row gives both piece counts, the player to move (0 once nobody is), whether the
    // computer thinks or the peer is awaited, and the words expected.
    void describe_data()
    {
        QTest::addColumn<int>("count1");
        QTest::addColumn<int>("count2");
        QTest::addColumn<int>("nextPlayer");
        QTest::addColumn<bool>("thinking");
        QTest::addColumn<bool>("peerToMove");
        QTest::addColumn<QString>("words");
        QTest::newRow("first to move") << 12 << 12 << 1 << false << false << "Alice to move";
        QTest::newRow("second to move") << 13 << 11 << 2 << false << false << "Bob to move";
        QTest::newRow("computer thinks") << 13 << 11 << 2 << true << false
                                         << "Bob is thinking...";
        QTest::newRow("peer to move") << 13 << 11 << 2 << false << true << "Waiting for Bob";
        // With nextPlayer 0, the higher count wins and stands first: in "second wins", 29 against
        // 20 gives "Bob wins 29 to 20".
        QTest::newRow("first wins") << 38 << 26 << 0 << false << false << "Alice wins 38 to 26";
        QTest::newRow("second wins") << 20 << 29 << 0 << false << false << "Bob wins 29 to 20";
        QTest::newRow("second wins all") << 0 << 30 << 0 << false << false << "Bob wins 30 to 0";
        QTest::newRow("draw") << 32 << 32 << 0 << false << false << "Draw, 32 to 32";
        // Counts of 0 and 0 give empty words, while "second wins all" shows that a single zero
        // count still names a winner.
        QTest::newRow("no game yet") << 0 << 0 << 0 << false << false << "";
    }
    void describe()
    {
        QFETCH(int, count1);
        QFETCH(int, count2);
        QFETCH(int, nextPlayer);
        QFETCH(bool, thinking);
        QFETCH(bool, peerToMove);
        QFETCH(QString, words);
        // names[0] belongs to player 1 and names[1] to player 2, as "first to move" with Alice
        // shows.
        TurnWords::Facts facts;
        facts.names = {QStringLiteral("Alice"), QStringLiteral("Bob")};
        facts.count1 = count1;
        facts.count2 = count2;
        facts.nextPlayer = nextPlayer;
        facts.thinking = thinking;
        facts.peerToMove = peerToMove;
        QCOMPARE(TurnWords::describe(facts), words);
    }
};

QTEST_GUILESS_MAIN(TestTurnWords)
#include "tst_turnwords.moc"
