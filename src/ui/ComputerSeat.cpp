/*
 * Wraps a BackgroundSearch so that a searching seat's requests run off the main thread. Each found
 * move goes to the engine with its ticket, and every start, stop and result emits thinkingChanged.
 */
#include "ui/ComputerSeat.h"

#include "engine/Engine.h"

namespace blotix {

ComputerSeat::ComputerSeat(Engine& engine, QObject* parent) : QObject(parent), engine_(engine)
{
    connect(&search_, &BackgroundSearch::found, this, &ComputerSeat::moveFound);
}

void ComputerSeat::startThinking(const ThinkingRequest& request)
{
    search_.start(request.position, request.limits, request.ticket);
    emit thinkingChanged();
}

void ComputerSeat::stopThinking()
{
    search_.stop();
    emit thinkingChanged();
}

void ComputerSeat::moveFound(std::uint64_t ticket, const SearchResult& result)
{
    // The ticket is passed back as the search returned it, so the engine can match the move to its
    // request.
    engine_.ComputerMoveFound(ticket, result.move);
    emit thinkingChanged();
}

}  // namespace blotix
