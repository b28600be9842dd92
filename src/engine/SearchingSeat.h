#pragma once

#include "engine/EngineHost.h"

namespace blotix {

// A computer seat at a searching level, as the engine asks it for moves: it searches away from
// the turn cycle and returns at once; the move found goes to Engine::ComputerMoveFound with the
// request's ticket, later, from the event loop.
class SearchingSeat {
public:
    virtual ~SearchingSeat() = default;

    // Searches for the move request asks for.
    virtual void startThinking(const ThinkingRequest& request) = 0;
    // Ends the search that startThinking began, if it still runs; its move is not handed back.
    virtual void stopThinking() = 0;
};

}  // namespace blotix
