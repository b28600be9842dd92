// The texts of the settings, the names and the new game, as the peer receives them.

#include <QtTest>

#include "GameState.h"
#include "WireText.h"

using namespace blotix;

class TestWireText : public QObject {
    Q_OBJECT

private slots:
    void optionsMessages_data()
    {
        QTest::addColumn<int>("seat1");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<bool>("player2Begins");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("message");
        QTest::newRow("person against the peer") << int{Human} << int{Network} << false << "11"
                                                 << "@O20111";
        QTest::newRow("peer against computer, 2 begins")
            << int{Network} << int{Computer} << true << "8"
            << "@O0128";
        QTest::newRow("no seat chosen counts as a person at the peer")
            << -1 << int{Computer} << false << "60"
            << "@O01160";
    }
    void optionsMessages()
    {
        QFETCH(int, seat1);
        QFETCH(int, seat2);
        QFETCH(bool, player2Begins);
        QFETCH(QString, size);
        QFETCH(QString, message);
        QCOMPARE(optionsMessage(seat1, seat2, player2Begins, size), message);
    }

    void nameMessages()
    {
        QCOMPARE(nameMessage("Player 1"), QString("@NPlayer 1@"));
        QCOMPARE(nameMessage(QString()), QString("@N@"));
        QCOMPARE(NewGameMessage, QString("@I"));
    }
};

QTEST_APPLESS_MAIN(TestWireText)
#include "tst_wiretext.moc"
