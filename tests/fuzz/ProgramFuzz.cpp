/*
 * Runs one fuzz input through a whole Program. The header bytes pick the side, the board size, the
 * seats and the beginner, and the rest goes to the network link's read handler as a single read. A
 * MoveChecker follows each engine move on its own board, and the real board is compared with it
 * before and after that read. answerModalWindows installs ModalAnswerer for the whole process, and
 * it accepts each modal dialog once the event loop reaches it.
 */
#include "ProgramFuzz.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include "MoveChecker.h"
#include "SoundFolderGuard.h"
#include "WireFuzz.h"
#include "engine/Engine.h"
#include "net/NetworkLink.h"
#include "net/WireText.h"
#include "settings/GameSettings.h"
#include "sound/SoundOutput.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::fuzz::check;
using blotix::fuzz::MoveChecker;
using blotix::fuzz::SoundFolderGuard;

namespace {

class ModalAnswerer final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isModal()) {
                QPointer<QDialog> guard(dialog);
                // Queued so that accept runs from the event loop after the Show event is handled,
                // not inside it.
                QMetaObject::invokeMethod(
                    dialog,
                    [guard] {
                        // The guard covers a dialog that was destroyed or already closed before
                        // the queued call ran.
                        if (guard && guard->isVisible())
                            guard->accept();
                    },
                    Qt::QueuedConnection);
            }
        }
        // Never consumes the event, so every dialog still shows.
        return false;
    }
};

}  // namespace

void answerModalWindows()
{
    static ModalAnswerer answerer;
    // With this flag, a second call installs nothing.
    static bool installed = false;
    if (!installed)
        qApp->installEventFilter(&answerer);
    installed = true;
}

void fuzzProgram(const std::uint8_t* data, std::size_t size)
{
    // Inputs shorter than the header are ignored.
    if (size < fuzzinput::HeaderSize)
        return;
    // Header bit 0 picks the side, bit 1 the beginner, bit 2 the peer's seat and bit 3 the other
    // seat's kind.
    const Side side = (data[1] & 1) ? Side::Server : Side::Client;
    // data[0] modulo the number of sizes picks one size from MinBoardSize to MaxBoardSize
    // inclusive.
    const int boardSize = MinBoardSize + data[0] % (MaxBoardSize - MinBoardSize + 1);
    const int peerSeat = (data[1] & 4) ? 1 : 2;
    const int otherKind = (data[1] & 8) ? Computer : Human;
    const QByteArray read(reinterpret_cast<const char*>(data) + fuzzinput::HeaderSize,
                          qsizetype(size - fuzzinput::HeaderSize));

    ProgramSetup setup;
    auto sound = std::make_unique<SoundFolderGuard>();
    // The reference is taken before ownership moves into setup, so the folders can be filled in
    // once Program exists.
    SoundFolderGuard& soundGuard = *sound;
    setup.soundOutput = std::move(sound);
    Program program(std::move(setup));
    soundGuard.soundsFolders = {program.soundPlaces().userSoundsFolder(),
                                program.soundPlaces().soundsFolder()};
    GameState& state = program.state();
    NetworkLink& net = program.network();
    GameSettings& settings = program.settings();
    settings.setSeatKind(peerSeat, Network);
    // Seats are 1 and 2, so 3 - peerSeat is the other seat.
    settings.setSeatKind(3 - peerSeat, PlayerKind(otherKind));
    settings.setBoardSize(boardSize);
    settings.setBeginner((data[1] & 2) ? 2 : 1);
    MoveChecker checker(state);
    // The trace is set before a game starts, so gameStarted sets up the shadow board.
    program.engine().setTrace(&checker);

    // A game runs when the peer's bytes come: the client's started by the server, the
    // server's own while it listens.
    if (side == Side::Client) {
        program.engine().NewClick(true);
    } else {
        check(net.listen(QStringLiteral("0")), "the server does not listen");
        program.engine().NewClick(false);
    }
    check(checker.matches(state.Board), "the game did not start from the starting position");

    if (side == Side::Client)
        net.handleClientRead(read);
    else
        net.handleServerRead(read);

    check(checker.matches(state.Board), "the board differs from the moves made on it");
    // The checker is destroyed before program, so the engine must not keep pointing at it.
    program.engine().setTrace(nullptr);
    net.shutDown();
}
