#include "p8chat.h"

#include <QCloseEvent>

namespace blotix {

TfrmChat::TfrmChat() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmChat"));
    setWindowTitle(QStringLiteral("Chat Window"));
    resize(DesignWidth, DesignHeight);
    move(578, 258);
}

// Placeholders until the chat window has its text area, status line and sound output.
void TfrmChat::ShowPeerLine(const QString&)
{
    if (!isVisible()) {
        show();
        emit shownByPeer();
    }
}

void TfrmChat::appendLine(const QString&) {}

void TfrmChat::setStatusText(const QString&) {}

void TfrmChat::PlayPeerSound(const QString&) {}

void TfrmChat::closeEvent(QCloseEvent* event)
{
    // The window lives as long as the program: closing hides it.
    event->accept();
    emit closed();
}

}  // namespace blotix
