#pragma once

// One running copy of the program in a test, driven through its windows' controls as a person
// would, for the tests that join copies over the loopback interface.

#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>

#include "../support/BoardRows.h"
#include "../support/LegalMove.h"
#include "chat/ChatWindow.h"
#include "net/NetworkLink.h"
#include "net/ServerSocket.h"
#include "options/OptionsDialog.h"
#include "options/UpDown.h"
#include "ui/BoardGrid.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

namespace blotix::test {

// A port of the loopback interface that nobody listens on now, as the system hands them out.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// One running copy, driven through its windows' controls as a person would.
struct Copy {
    Program program;
    MainWindow& form = program.form1();
    OptionsDialog& options = program.options();
    GameState& state = program.state();
    GameSettings& settings = program.settings();
    NetworkLink& net = program.network();
    BoardGrid& grid = *form.grid();

    explicit Copy(ProgramSetup setup = {}) : program(std::move(setup))
    {
        program.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("main window not exposed");
    }

    template <typename Widget>
    Widget* control(const char* name) const
    {
        auto* widget = options.findChild<Widget*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QPushButton* button() const { return control<QPushButton>("btnConnect"); }
    QLineEdit* nameField(int seat) const
    {
        return control<QLineEdit>(seat == 1 ? "Name1" : "Name2");
    }
    QComboBox* seatList(int seat) const
    {
        return control<QComboBox>(seat == 1 ? "Player1" : "Player2");
    }
    void setSeats(int seat1, int seat2)
    {
        seatList(1)->setCurrentIndex(seat1);
        seatList(2)->setCurrentIndex(seat2);
    }
    void setBoardSize(int size) { control<UpDown>("BoardsArrow")->setPosition(size); }
    void checkBeginner(int player)
    {
        control<QRadioButton>(player == 1 ? "Begin1" : "Begin2")->click();
    }

    // The Networking page's button as server, on a port the system picks.
    // The Networking page's button as server, on a free port that the system hands out: one
    // above 9999, typed into the port field as a person would.
    void listen()
    {
        control<QRadioButton>("Server")->click();
        auto* portField = control<QLineEdit>("EditPort");
        portField->clear();
        QTest::keyClicks(portField, QString::number(freePort()));
        button()->click();
    }
    quint16 port() { return net.listeningPort(); }

    // The Networking page's button as client.
    void connectTo(quint16 port, const QString& host = "127.0.0.1")
    {
        control<QRadioButton>("Client")->click();
        control<QLineEdit>("EditHost")->setText(host);
        auto* portField = control<QLineEdit>("EditPort");
        portField->clear();
        QTest::keyClicks(portField, QString::number(port));
        button()->click();
    }

    // The options dialog, confirmed with OK (the watcher of the test answers it).
    void optionsOk() { form.OptionsClick(); }

    // A line typed into the chat window and sent.
    void say(const QString& line)
    {
        program.chat().findChild<QLineEdit*>("Edit1")->setText(line);
        program.chat().Button1Click();
    }
    // The chat window's conversation, once the peer's lines of this turn of the event loop have
    // joined it.
    QString conversation()
    {
        QCoreApplication::sendPostedEvents(&program.chat(), QEvent::MetaCall);
        return program.chat().findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    }

    // The board in play as rows of '.', '1' and '2'.
    QStringList position() const { return boardRows(state); }

    QPoint centre(int col, int row) const { return grid.cellRect(col - 1, row - 1).center(); }
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(pos), grid.mapToGlobal(QPointF(pos)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&grid, &event);
    }
    // A whole left-button drag from one cell to another, through the grid's mouse events.
    void drag(const Move& move)
    {
        mouse(QEvent::MouseButtonPress, centre(move.fromCol, move.fromRow), Qt::LeftButton,
              Qt::LeftButton);
        mouse(QEvent::MouseMove, centre(move.toCol, move.toRow), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, centre(move.toCol, move.toRow), Qt::LeftButton,
              Qt::NoButton);
    }

    // A legal move of player: the first clone found, else the first jump; with reach 2, the
    // first jump.
    Move someMove(std::uint8_t player, int onlyReach = 0) const
    {
        return firstMove(state, player, onlyReach);
    }
};

// A port on the loopback interface where nobody listens.
inline quint16 closedPort()
{
    return freePort();
}

}  // namespace blotix::test
