// The engine plays whole games without allocating memory.

#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Engine.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace blotix;

namespace {

// Computer against computer, with nothing to show.
class QuietHost : public EngineHost {
public:
    int games = 0;
    void repaintBoard() override {}
    void showCounts(int, int) override {}
    void showStatistics() override { ++games; }
    bool isBegin1Checked() const override { return begin1_; }
    void checkBeginner(int player) override { begin1_ = player == 1; }
    int boardSizeSetting() const override { return 30; }
    int seatKindSetting(int) const override { return Computer; }
    void fitWindowToBoard() override {}
    bool isClientConnectionOpen() const override { return false; }
    void sendNewGameMessage() override {}
    void applyRemoteMove(int) override {}
    WindowPlace mainWindowPlace() const override { return {}; }
    void showMessageAt(int, int, const std::string&) override {}

private:
    bool begin1_ = true;
};

}  // namespace

class TestAllocations : public QObject {
    Q_OBJECT

private slots:
    void wholeGamesAllocateNothing()
    {
        auto state = std::make_unique<GameState>();
        RandomGenerator random;
        Engine engine(*state, random);
        QuietHost host;
        engine.setHost(host);
        engine.FormCreate();
        const long before = allocations;
        engine.NewClick(false);
        engine.NewClick(false);
        const long made = allocations - before;
        QCOMPARE(host.games, 2);
        QVERIFY(state->TurnCount > 100);
        QCOMPARE(made, 0L);
    }
};

QTEST_APPLESS_MAIN(TestAllocations)
#include "tst_allocations.moc"
