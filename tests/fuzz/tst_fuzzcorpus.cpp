// Replays the fuzzer's fixed corpus through the read path, headless and in a whole running copy:
// each file is one input, and a failed check of the read path ends the run with its message.

#include <QDir>
#include <QFile>
#include <QtTest>

#include "ProgramFuzz.h"
#include "WireFuzz.h"

class TestFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        answerModalWindows();
    }

    void replay_data()
    {
        QTest::addColumn<QByteArray>("input");
        const QDir corpus(QStringLiteral(BLOTIX_FUZZ_CORPUS));
        const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
        QVERIFY(names.size() >= 10);
        for (const QString& name : names) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
    }
    void replay()
    {
        QFETCH(QByteArray, input);
        const auto* data = reinterpret_cast<const std::uint8_t*>(input.constData());
        fuzzWireAndEngine(data, std::size_t(input.size()));
        fuzzProgram(data, std::size_t(input.size()));
    }
};

QTEST_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
