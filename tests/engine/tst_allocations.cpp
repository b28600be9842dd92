// The engine plays whole games without allocating memory.

#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/HeadlessHost.h"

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

void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

using namespace blotix;

namespace {

// Computer against computer on 30 x 30, counting the games.
class CountingHost : public HeadlessHost {
public:
    CountingHost() : HeadlessHost(30, 1) {}
    void showStatistics() override { ++games; }
    int games = 0;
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
        CountingHost host;
        engine.setHost(host);
        engine.FormCreate();
        const long before = allocations;
        engine.NewClick(false);
        engine.NewClick(false);
        const long made = allocations - before;
        QCOMPARE(host.games, 2);
        QVERIFY(state->TurnCount > 100);
        // The score history holds every turn in the room the program reserved at its start.
        QCOMPARE(state->ScoreHistory.size(), std::size_t(state->TurnCount) + 1);
        QVERIFY(!state->Moves.empty());
        QCOMPARE(made, 0L);
    }
};

QTEST_APPLESS_MAIN(TestAllocations)
#include "tst_allocations.moc"
