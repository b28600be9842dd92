// Replays the fixed corpus of whole sessions: each file is one script that a raw peer and the
// person play against a running copy over loopback TCP, and a failed check ends the run with
// its message.

#include <QDir>
#include <QFile>
#include <QtTest>

#include "SessionFuzz.h"

class TestSessionCorpus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void replay_data()
    {
        QTest::addColumn<QByteArray>("input");
        const QDir corpus(QStringLiteral(BLOTIX_SESSION_CORPUS));
        const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
        QVERIFY(names.size() >= 5);
        for (const QString& name : names) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
    }
    void replay()
    {
        QFETCH(QByteArray, input);
        fuzzSession(reinterpret_cast<const std::uint8_t*>(input.constData()),
                    std::size_t(input.size()));
    }
};

QTEST_MAIN(TestSessionCorpus)
#include "tst_sessioncorpus.moc"
