// The game's sounds: which one a move and the end of a game ask for, the spacing of move sounds,
// and silence while they are switched off.

#include <QtTest>

#include "../support/RecordingSoundOutput.h"
#include "engine/GameState.h"
#include "settings/GameSettings.h"
#include "sound/SoundPlaces.h"
#include "ui/GameSounds.h"

using namespace blotix;
using namespace std::chrono_literals;

namespace {

// The sounds of a game on a 7 x 7 board with player 1 on (1, 1) and player 2 on (4, 4), on a
// clock the test moves on by hand.
struct Parts {
    GameState state;
    GameSettings settings;
    SoundPlaces places{QCoreApplication::applicationFilePath()};
    RecordingSoundOutput output;
    std::chrono::milliseconds now{1000};
    GameSounds sounds{state, settings, places, output, [this] { return now; }};

    Parts()
    {
        state.BoardSize = 7;
        state.Board.setPlaySize(7);
        state.Board.set(1, 1, 1);
        state.Board.set(4, 4, 2);
    }
    void setSounds(bool on)
    {
        Appearance appearance = settings.appearance();
        appearance.gameSounds = on;
        settings.setAppearance(appearance);
    }
    QString played(GameSounds::Sound sound) const
    {
        return "async " + places.soundFile(GameSounds::fileName(sound));
    }
};

}  // namespace

Q_DECLARE_METATYPE(GameSounds::Sound)

class TestGameSounds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Every sound is got ready at the start, so that the first move plays without delay.
    void soundsArePreloaded()
    {
        Parts p;
        QCOMPARE(p.output.preloaded.size(), 5);
        QVERIFY(p.output.preloaded.contains(
            p.places.soundFile(QStringLiteral("game-capture.wav"))));
    }

    void moveSound_data()
    {
        QTest::addColumn<int>("toCol");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<GameSounds::Sound>("sound");
        QTest::newRow("nothing beside the target") << 2 << 2 << GameSounds::Sound::Move;
        QTest::newRow("an opposing piece beside") << 3 << 3 << GameSounds::Sound::Capture;
        QTest::newRow("an opposing piece two away") << 2 << 3 << GameSounds::Sound::Move;
    }
    void moveSound()
    {
        QFETCH(int, toCol);
        QFETCH(int, toRow);
        QFETCH(GameSounds::Sound, sound);
        Parts p;
        p.state.Board.set(toCol, toRow, 1);  // the engine tells of a move once it is on the board
        p.sounds.moveMade(1, 1, 1, toCol, toRow);
        QCOMPARE(p.output.calls, QStringList{p.played(sound)});
    }

    // Moves that come faster than a sound lasts are heard one in a while, never one by one.
    void movesInQuickSuccessionAreSpacedOut()
    {
        Parts p;
        p.sounds.moveMade(1, 1, 1, 2, 2);
        p.now += GameSounds::LeastMoveGap / 2;
        p.sounds.moveMade(2, 4, 4, 5, 5);
        QCOMPARE(p.output.calls.size(), 1);
        p.now += GameSounds::LeastMoveGap;
        p.sounds.moveMade(1, 2, 2, 1, 2);
        QCOMPARE(p.output.calls.size(), 2);
    }

    void endSound_data()
    {
        QTest::addColumn<int>("seat1");
        QTest::addColumn<int>("seat2");
        QTest::addColumn<int>("count1");
        QTest::addColumn<int>("count2");
        QTest::addColumn<GameSounds::Sound>("sound");
        QTest::newRow("the person wins") << int(Human) << int(Computer) << 30 << 19
                                         << GameSounds::Sound::Win;
        QTest::newRow("the person loses") << int(Human) << int(Computer) << 19 << 30
                                          << GameSounds::Sound::Loss;
        QTest::newRow("the person in seat 2 wins") << int(Computer) << int(Human) << 19 << 30
                                                   << GameSounds::Sound::Win;
        QTest::newRow("the peer wins") << int(Human) << int(Network) << 10 << 39
                                       << GameSounds::Sound::Loss;
        QTest::newRow("a draw") << int(Human) << int(Computer) << 24 << 24
                                << GameSounds::Sound::Draw;
        QTest::newRow("two people") << int(Human) << int(Human) << 10 << 39
                                    << GameSounds::Sound::Win;
        QTest::newRow("two computers") << int(Computer) << int(Computer) << 39 << 10
                                       << GameSounds::Sound::Win;
    }
    void endSound()
    {
        QFETCH(int, seat1);
        QFETCH(int, seat2);
        QFETCH(int, count1);
        QFETCH(int, count2);
        QFETCH(GameSounds::Sound, sound);
        Parts p;
        p.state.PlayerKind1 = seat1;
        p.state.PlayerKind2 = seat2;
        p.sounds.gameEnded(count1, count2);
        QCOMPARE(p.output.calls, QStringList{p.played(sound)});
    }

    void switchedOffIsSilent()
    {
        Parts p;
        p.setSounds(false);
        p.sounds.moveMade(1, 1, 1, 2, 2);
        p.sounds.gameEnded(30, 19);
        QVERIFY(p.output.calls.isEmpty());
        p.setSounds(true);
        p.sounds.gameEnded(30, 19);
        QCOMPARE(p.output.calls.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestGameSounds)
#include "tst_gamesounds.moc"
