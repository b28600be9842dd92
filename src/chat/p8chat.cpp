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

void TfrmChat::closeEvent(QCloseEvent* event)
{
    // The window lives as long as the program: closing hides it.
    event->accept();
    emit closed();
}

}  // namespace blotix
