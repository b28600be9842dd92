#pragma once

#include <cstddef>
#include <cstdint>

// Reads the input (laid out as WireFuzz.h says) the way a whole running copy reads its peer: a
// fresh Program, offscreen, with a game running, gets the read through its network link's read
// handler, message boxes and the statistics window answered at once. Aborts with a message on
// stderr when the board changes other than by a legal move. @pre a QApplication exists.
void fuzzProgram(const std::uint8_t* data, std::size_t size);

// Answers every modal window of the process as soon as its event loop runs, with OK: a peer's
// message that opens a box must not hold the fuzzer up. Installed once; lives until the end.
void answerModalWindows();
