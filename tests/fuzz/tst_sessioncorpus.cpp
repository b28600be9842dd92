// Replays the fixed corpus of whole sessions: each file is one script that a raw peer and the
// person play against a running copy over loopback TCP, and a failed check ends the run with
// its message.

#include <QtTest>

#include "CorpusRows.h"
#include "SessionFuzz.h"

class TestSessionCorpus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void replay_data() { blotix::test::addCorpusRows(QStringLiteral(BLOTIX_SESSION_CORPUS), 5); }
    void replay()
    {
        QFETCH(QByteArray, input);
        fuzzSession(reinterpret_cast<const std::uint8_t*>(input.constData()),
                    std::size_t(input.size()));
    }
};

QTEST_MAIN(TestSessionCorpus)
#include "tst_sessioncorpus.moc"
