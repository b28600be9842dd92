#pragma once

namespace blotix {

class BoardStatusBar;

// Lets assistive technology read the status bar: the two counts, who moves next and the
// connection status, each a text of its own. Runs once, however often it is called; a program
// calls it before its first window exists, since an object that assistive technology has met
// keeps the interface it was given then.
void installStatusBarAccessible();
// Tells assistive technology that one of those texts (a BoardStatusBar spoken part) changed.
void announceStatusPart(BoardStatusBar* bar, int part);

}  // namespace blotix
