#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

#include "engine/Move.h"
#include "engine/Search.h"

namespace blotix {

// A search that runs on a thread of its own, so that the windows go on painting and answering
// while it thinks. It searches its own copy of the position; what it finds comes back as a
// signal on the thread that started it, from that thread's event loop.
class BackgroundSearch : public QObject {
    Q_OBJECT

public:
    explicit BackgroundSearch(QObject* parent = nullptr);
    ~BackgroundSearch() override;  // stops the search that runs

    // Searches position within limits, after stopping a search that runs; found() tells the
    // result with ticket, the caller's name for this search, unless stop() or start() comes
    // first. The first start makes the search's tables.
    void start(const Position& position, const SearchLimits& limits, std::uint64_t ticket);
    // Ends the search that runs, if any, and waits for its thread, a few milliseconds at most;
    // nothing of it is reported.
    void stop();
    // Whether a search was started and its result has not been reported or stopped.
    bool isBusy() const { return thread_.joinable(); }

signals:
    // The search's result: the best move it completed (none when it found none).
    void found(std::uint64_t ticket, const blotix::SearchResult& result);

private:
    void finish(std::uint64_t ticket, const SearchResult& result);

    std::unique_ptr<Searcher> searcher_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::uint64_t ticket_ = 0;  // the search whose result counts; 0 for none
};

}  // namespace blotix
