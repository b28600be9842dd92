#include "ProgramFuzz.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include "ShadowBoard.h"
#include "WireFuzz.h"
#include "engine/Engine.h"
#include "engine/GameTrace.h"
#include "net/NetworkLink.h"
#include "net/WireText.h"
#include "settings/GameSettings.h"
#include "sound/SoundOutput.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::fuzz::check;
using blotix::fuzz::ShadowBoard;

namespace {

class ModalAnswerer final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isModal()) {
                QPointer<QDialog> guard(dialog);
                QMetaObject::invokeMethod(
                    dialog,
                    [guard] {
                        if (guard && guard->isVisible())
                            guard->accept();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// Checks every move the copy's engine makes against the rules on a board of its own.
class MoveChecker final : public GameTrace {
public:
    explicit MoveChecker(const GameState& state) : state_(state) {}

    void gameStarted() override { shadow_.setUp(state_.BoardSize); }
    void moveMade(std::uint8_t player, int fromCol, int fromRow, int toCol, int toRow) override
    {
        const Move move{fromCol, fromRow, toCol, toRow};
        check(shadow_.isLegal(player, move), "a move against the rules reached the board");
        shadow_.apply(player, move);
    }
    void cellsFilled(std::uint8_t player) override
    {
        check(!shadow_.canMove(opponentOf(player)), "cells filled while a move was possible");
        shadow_.fill(player);
    }

    bool matches(const Board& board) const { return shadow_.matches(board); }

private:
    const GameState& state_;
    ShadowBoard shadow_;
};

// Plays nothing, and checks that every sound asked for is a file right inside the copy's
// sounds folder, whatever path the peer sent.
class SoundFolderGuard final : public SoundOutput {
public:
    QString soundsFolder;

    void playAsync(const QString& file, bool) override { checkFile(file); }
    void playAndWait(const QString& file) override { checkFile(file); }
    void stop() override {}
    void preload(const QStringList&) override {}

private:
    void checkFile(const QString& file) const
    {
        check(!soundsFolder.isEmpty() && file.startsWith(soundsFolder),
              "a sound outside the sounds folder");
        const QString name = file.mid(soundsFolder.size());
        check(!name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
                  !name.contains(u'\\') && !name.contains(u':'),
              "a sound path that names a folder");
    }
};

}  // namespace

void answerModalWindows()
{
    static ModalAnswerer answerer;
    static bool installed = false;
    if (!installed)
        qApp->installEventFilter(&answerer);
    installed = true;
}

void fuzzProgram(const std::uint8_t* data, std::size_t size)
{
    if (size < fuzzinput::HeaderSize)
        return;
    const Side side = (data[1] & 1) ? Side::Server : Side::Client;
    const int boardSize = MinBoardSize + data[0] % (MaxBoardSize - MinBoardSize + 1);
    const int peerSeat = (data[1] & 4) ? 1 : 2;
    const int otherKind = (data[1] & 8) ? Computer : Human;
    const QByteArray read(reinterpret_cast<const char*>(data) + fuzzinput::HeaderSize,
                          qsizetype(size - fuzzinput::HeaderSize));

    ProgramSetup setup;
    auto sound = std::make_unique<SoundFolderGuard>();
    SoundFolderGuard& soundGuard = *sound;
    setup.soundOutput = std::move(sound);
    Program program(std::move(setup));
    soundGuard.soundsFolder = program.soundPlaces().soundsFolder();
    GameState& state = program.state();
    NetworkLink& net = program.network();
    GameSettings& settings = program.settings();
    settings.setSeatKind(peerSeat, Network);
    settings.setSeatKind(3 - peerSeat, PlayerKind(otherKind));
    settings.setBoardSize(boardSize);
    settings.setBeginner((data[1] & 2) ? 2 : 1);
    MoveChecker checker(state);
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
    program.engine().setTrace(nullptr);
    net.shutDown();
}
