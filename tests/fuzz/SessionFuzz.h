#pragma once

#include <cstddef>
#include <cstdint>

// The input of a session: a whole running copy and a raw peer on the two ends of one real
// loopback connection, and a script of what the peer and the person do.
//
// Byte 0 sets the game up: bit 0 the copy's role (0: it connects as client to the peer's
// server, 1: it listens as server and the peer connects), bit 1 the peer's seat (0: seat 2,
// 1: seat 1), bit 2 whether the copy's own seat is the computer's, bit 3 whether player 2
// begins. Byte 1 chooses the board size, 6 + byte % 10. The rest is the script, one operation
// per tick of a timer: an operation byte (its value modulo OpCount) and the argument bytes
// that operation takes. An input that ends in the middle of an operation reads zeros.
namespace sessioninput {
inline constexpr std::size_t HeaderSize = 2;

enum Op : std::uint8_t {
    // Length byte n, then n + 1 bytes: the peer writes them in one write.
    Write,
    // Length byte n, count byte k, then n % 32 + 1 bytes: the peer writes them over and over,
    // 256 * (k + 1) bytes in all, in one write.
    Flood,
    // Count byte k: the script rests for k % 16 + 1 ticks while the event loop runs.
    Wait,
    // Byte b: the peer leaves; bit 0 set: it aborts the connection, else closes it in order.
    Leave,
    // The peer comes back: a copy that listens gets a new client (the old connection, if any,
    // is aborted first). A peer that is the server takes whatever connects to it anyway.
    Return,
    // Byte b: the open modal window numbered b / 2 modulo their count, in the order they
    // opened, is closed: with OK when bit 0 is set, else cancelled. Nothing when none is open.
    Close,
    // The person chooses Game > New (only while no modal window blocks the main window).
    New,
    // The person opens Game > Options (likewise); a later Close answers it: OK or Cancel.
    Options,
    // Byte b: the person drags a piece of the player to move to one of the cells it may go
    // to, the move numbered b among them (likewise; the copy decides whether it is the
    // person's turn).
    Move,
    // The person presses the Networking page's button: Listen, Connect or Close (while no
    // modal window is open, or the options dialog is the one in front).
    Button,
    OpCount
};
}  // namespace sessioninput

// Runs one session: a fresh Program, offscreen, and a raw peer over 127.0.0.1, driven by a
// timer that carries out one operation of the script per tick, so that operations also run
// inside the event loops of the modal windows that the peer or the person opened. Modal
// windows are answered only by the script, and at its end: then the peer leaves, every window
// is closed, and once the copy is at rest it must answer a new peer (a new client gets the
// greeting; a copy that is client connects anew and handles what the new server sends).
// Aborts with a message on stderr when a check fails: the board changed other than by a legal
// move, a sound outside the copy's sounds folder was asked for, the copy did not come to rest,
// or did not answer. @pre a QApplication exists, and no modal window is answered by anyone else.
void fuzzSession(const std::uint8_t* data, std::size_t size);
