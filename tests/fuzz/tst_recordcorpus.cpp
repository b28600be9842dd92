// Replays the record fuzzer's fixed corpus: every file is read without a failed check, and the
// files named good-* are accepted while those named bad-* are refused.

#include <QtTest>

#include "CorpusRows.h"
#include "RecordFuzz.h"

class TestRecordCorpus : public QObject {
    Q_OBJECT

private slots:
    void replay_data() { blotix::test::addCorpusRows(QStringLiteral(BLOTIX_RECORD_CORPUS), 8); }
    void replay()
    {
        QFETCH(QByteArray, input);
        const bool accepted = blotix::fuzzRecord(
            reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size()));
        const QByteArray name = QTest::currentDataTag();
        QVERIFY2(name.startsWith("good-") || name.startsWith("bad-"), name);
        QCOMPARE(accepted, name.startsWith("good-"));
    }
};

QTEST_MAIN(TestRecordCorpus)
#include "tst_recordcorpus.moc"
