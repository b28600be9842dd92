// Replays the fuzzer's fixed corpus through the read path, headless and in a whole running copy:
// each file is one input, and a failed check of the read path ends the run with its message.

#include <QtTest>

#include "CorpusRows.h"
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

    void replay_data() { blotix::test::addCorpusRows(QStringLiteral(BLOTIX_FUZZ_CORPUS), 10); }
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
