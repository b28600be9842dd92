#include "ui/BackgroundSearch.h"

#include <QMetaObject>

namespace blotix {

BackgroundSearch::BackgroundSearch(QObject* parent) : QObject(parent) {}

BackgroundSearch::~BackgroundSearch()
{
    stop();
}

void BackgroundSearch::start(const Position& position, const SearchLimits& limits)
{
    stop();
    if (!searcher_)
        searcher_ = std::make_unique<Searcher>();
    stop_ = false;
    const std::uint64_t job = ++job_;
    thread_ = std::thread([this, job, position, limits] {
        const SearchResult result = searcher_->chooseMove(position, limits, stop_);
        // This object outlives the thread (stop() waits for it), and a call queued to an object
        // deleted meanwhile is dropped.
        QMetaObject::invokeMethod(
            this, [this, job, result] { finish(job, result); }, Qt::QueuedConnection);
    });
}

void BackgroundSearch::stop()
{
    ++job_;  // a result on its way is no longer wanted
    if (!thread_.joinable())
        return;
    stop_ = true;
    thread_.join();
}

void BackgroundSearch::finish(std::uint64_t job, const SearchResult& result)
{
    if (job != job_ || !thread_.joinable())
        return;
    thread_.join();  // it has posted its result, its last deed
    emit found(result);
}

}  // namespace blotix
