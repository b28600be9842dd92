#pragma once

#include <QObject>

#include "engine/SearchingSeat.h"
#include "ui/BackgroundSearch.h"

namespace blotix {

class Engine;

// A computer seat at a searching level: it searches for its moves on a thread of its own, while
// the windows go on, and hands each move to the engine with the ticket of the request it
// answers. It owns the thread, the one ticket and the stopping.
class ComputerSeat : public QObject, public SearchingSeat {
    Q_OBJECT

public:
    explicit ComputerSeat(Engine& engine, QObject* parent = nullptr);

    // Searches for the move request asks for, after stopping a search that runs.
    void startThinking(const ThinkingRequest& request) override;
    // Ends the search that runs, if any: nothing of it reaches the engine.
    void stopThinking() override;

signals:
    // A search started, stopped or handed its move over.
    void thinkingChanged();

private:
    void moveFound(std::uint64_t ticket, const SearchResult& result);

    Engine& engine_;
    BackgroundSearch search_;
};

}  // namespace blotix
