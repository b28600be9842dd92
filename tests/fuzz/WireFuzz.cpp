#include "WireFuzz.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ShadowBoard.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/GameState.h"
#include "engine/GameTrace.h"
#include "net/MessageReader.h"
#include "net/WireText.h"

using namespace blotix;
using blotix::fuzz::check;
using blotix::fuzz::ShadowBoard;

namespace {

// One copy without windows or sockets: the settings the peer sent, a game in a real engine,
// and the shadow board that every change of the game's board is checked against.
class HeadlessCopy final : public EngineHost, public GameTrace {
public:
    HeadlessCopy(Side side, int boardSize, bool begin1, int peerSeat, int otherKind)
        : side_(side), boardSize_(boardSize), begin1_(begin1)
    {
        seatKinds_[peerSeat] = Network;
        seatKinds_[3 - peerSeat] = otherKind;
        engine_.setHost(*this);
        engine_.setTrace(this);
        engine_.FormCreate();
        // The client's game is the one the server started; the server starts its own.
        engine_.NewClick(side == Side::Client);
        checkBoard();
    }

    // Applies one message as the read handlers do, then lets the person here answer.
    void apply(const QString& text)
    {
        switch (classify(text, side_)) {
        case MessageKind::Options:
            applyOptions(optionsFields(text));
            break;
        case MessageKind::Name:
            check(!nameField(text).contains(u'@'), "a name holds its end mark");
            break;
        case MessageKind::Version:
            check(!versionField(text).contains(u'@'), "a version holds its end mark");
            break;
        case MessageKind::NewGame:
            engine_.NewClick(true);
            break;
        case MessageKind::Move:
            receiveMove(text);
            break;
        case MessageKind::Sound:
        case MessageKind::Chat:
            break;
        }
        checkBoard();
        personMoves();
        checkBoard();
    }

    // EngineHost
    void repaintBoard() override {}
    void showCounts(int, int, int) override {}
    void showStatistics() override {}
    void closeStatistics() override {}
    GameSetup gameSetup() const override
    {
        return {boardSize_, seatKinds_[1], seatKinds_[2], begin1_ ? 1 : 2};
    }
    void setBeginner(int player) override { begin1_ = player == 1; }
    void newGameStarting() override {}
    void fitWindowToBoard() override {}
    bool isClientConnectionOpen() const override { return side_ == Side::Client; }
    bool isServer() const override { return side_ == Side::Server; }
    bool sendNewGameMessage() override { return true; }
    void sendMove(const Move&) override {}
    // Two computer seats are kept out (see setSeat): no computer move waits.
    void scheduleComputerMove() override {}
    void showNotice(EngineNotice) override {}

    // GameTrace
    void gameStarted() override { shadow_.setUp(state_.BoardSize); }
    void moveMade(std::uint8_t player, int fromCol, int fromRow, int toCol, int toRow) override
    {
        const Move move{fromCol, fromRow, toCol, toRow};
        check(shadow_.isLegal(player, move), "the engine made an illegal move");
        shadow_.apply(player, move);
    }
    void cellsFilled(std::uint8_t player) override
    {
        check(!shadow_.canMove(opponentOf(player)), "cells filled while a move was possible");
        shadow_.fill(player);
    }

private:
    // A move message as the link handles it: parsed where it arrives, then handed to the
    // engine, which carries it out exactly when the peer's seat is to move and the move is
    // legal.
    void receiveMove(const QString& text)
    {
        Move move;
        try {
            move = ParseMoveText(text);
        } catch (const ConversionError& error) {
            check(error.text().endsWith(QStringLiteral("' is not a valid integer value")),
                  "conversion error text");
            return;
        }
        const std::uint8_t mover = state_.CurrentPlayer;
        const bool peersTurn = state_.GameRunning && state_.NetworkGame &&
                               (mover == 1 || mover == 2) && state_.seatKind(mover) == Network;
        const bool legal = peersTurn && shadow_.isLegal(mover, move);
        const Engine::MoveOutcome outcome = engine_.PlayMove(move, Network);
        check((outcome == Engine::MoveOutcome::Played) == legal,
              legal ? "a legal move refused" : "an illegal move was applied");
    }

    void applyOptions(const OptionsFields& fields)
    {
        // The fields take effect one after the other up to the first that does not convert.
        try {
            setSeat(1, toInteger(fields.seat1));
            setSeat(2, toInteger(fields.seat2));
            begin1_ = fields.beginner != QStringLiteral("2");
            boardSize_ = toInteger(fields.boardSize);
        } catch (const ConversionError&) {
        }
    }

    void setSeat(int seat, int kind)
    {
        // Two computer seats would play a whole game inside one message: kept out for speed.
        if (kind >= Human && kind <= Network &&
            !(kind == Computer && seatKinds_[3 - seat] == Computer))
            seatKinds_[seat] = kind;
    }

    // A person's move when the person here is to move, as the mouse would make it.
    void personMoves()
    {
        const std::uint8_t player = state_.CurrentPlayer;
        if (!state_.GameRunning || (player != 1 && player != 2) ||
            state_.seatKind(player) != Human || !engine_.CanMove(player))
            return;
        engine_.PlayMove(engine_.chooseComputerMove(player), Human);
    }

    void checkBoard() const
    {
        check(state_.BoardSize >= MinBoardSize && state_.BoardSize <= MaxBoardSize,
              "board size out of range");
        check(shadow_.matches(state_.Board), "the board differs from the moves made on it");
    }

    Side side_;
    int boardSize_;
    bool begin1_;
    std::array<int, 3> seatKinds_{Human, Human, Human};  // index 1 and 2
    GameState state_{};
    RandomGenerator random_;
    Engine engine_{state_, random_};
    ShadowBoard shadow_;
};

// The read in pieces of pieceSize bytes through a reader: what it gives back, each message with
// the frame ends it took, is the read as it came, but for the front of a frame not ended yet.
void checkReader(const QByteArray& read, Side side, qsizetype pieceSize)
{
    MessageReader reader(side);
    QList<MessageReader::Item> items;
    for (qsizetype at = 0; at < read.size(); at += pieceSize)
        items += reader.take(read.mid(at, pieceSize));
    items += reader.flush();
    QByteArray given;
    for (const MessageReader::Item& item : items) {
        check(item.kind == MessageReader::Item::Kind::Message || item.bytes.isEmpty(),
              "an event carries bytes");
        given += item.bytes + QByteArray(item.wireBytes - item.bytes.size(), FrameEnd);
    }
    check(read.startsWith(given), "the reader lost or changed bytes");
    const QByteArray rest = read.mid(given.size());
    check(rest.isEmpty() ||
              (reader.framed() && !rest.contains(FrameEnd) && rest.size() <= MaxMessageLength),
          "the reader kept bytes it could have given");
}

}  // namespace

void fuzzWireAndEngine(const std::uint8_t* data, std::size_t size)
{
    if (size < fuzzinput::HeaderSize)
        return;
    const Side side = (data[1] & 1) ? Side::Server : Side::Client;
    const QByteArray read(reinterpret_cast<const char*>(data) + fuzzinput::HeaderSize,
                          qsizetype(size - fuzzinput::HeaderSize));

    const QList<QByteArray> parts = splitRead(read, side);
    check(parts.join() == read, "the split lost or changed bytes");
    for (qsizetype i = 1; i < parts.size(); ++i)
        check(parts[i].size() >= 2 && parts[i][0] == '@', "a part does not begin a message");
    checkReader(read, side, 1 + data[0] % 7);

    // One copy for every input, the one before gone first.
    static std::unique_ptr<HeadlessCopy> copy;
    copy.reset();
    copy = std::make_unique<HeadlessCopy>(
        side, MinBoardSize + data[0] % (MaxBoardSize - MinBoardSize + 1), (data[1] & 2) == 0,
        (data[1] & 4) ? 1 : 2, (data[1] & 8) ? Computer : Human);
    for (const QByteArray& part : parts) {
        const QString text = fromWire(part);
        check(text.size() == part.size() && toWire(text) == part, "the code page changed bytes");
        copy->apply(text);
    }
}
