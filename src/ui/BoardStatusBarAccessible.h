#pragma once

namespace blotix {

class BoardStatusBar;

// Lets assistive technology read the status bar: the two counts, who moves next and the
// connection status, each a text of its own.
void installStatusBarAccessible();
// Tells assistive technology that one of those texts (a BoardStatusBar spoken part) changed.
void announceStatusPart(BoardStatusBar* bar, int part);

}  // namespace blotix
