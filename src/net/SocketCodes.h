#pragma once

#include <QAbstractSocket>
#include <QString>

namespace blotix {

// The Windows Sockets error code that stands for a failure Qt reports; -1 for one without a code.
int socketErrorCode(QAbstractSocket::SocketError error);

// The port a text names: plain decimal digits up to 65535, at least 1 unless zeroAllowed (a
// server that lets the system choose). @throws SocketError otherwise.
quint16 portFromText(const QString& text, bool zeroAllowed);

}  // namespace blotix
