#include "ui/BackgroundSearch.h"

#include <QMetaObject>

namespace blotix {

BackgroundSearch::BackgroundSearch(QObject* parent) : QObject(parent) {}

BackgroundSearch::~BackgroundSearch()
{
    stop();
}

void BackgroundSearch::start(const Position& position, const SearchLimits& limits,
                             std::uint64_t ticket)
{
    stop();
    if (!searcher_)
        searcher_ = std::make_unique<Searcher>();
    stop_ = false;
    ticket_ = ticket;
    thread_ = std::thread([this, ticket, position, limits] {
        const SearchResult result = searcher_->chooseMove(position, limits, stop_);
        // This object outlives the thread (stop() waits for it), and a call queued to an object
        // deleted meanwhile is dropped.
        QMetaObject::invokeMethod(
            this, [this, ticket, result] { finish(ticket, result); }, Qt::QueuedConnection);
    });
}

void BackgroundSearch::stop()
{
    ticket_ = 0;  // a result on its way is no longer wanted
    if (!thread_.joinable())
        return;
    stop_ = true;
    thread_.join();
}

void BackgroundSearch::finish(std::uint64_t ticket, const SearchResult& result)
{
    if (ticket != ticket_ || !thread_.joinable())
        return;
    thread_.join();  // it has posted its result, its last deed
    ticket_ = 0;
    emit found(ticket, result);
}

}  // namespace blotix
