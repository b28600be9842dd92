#include "net/SocketCodes.h"

#include <QCoreApplication>

#include "net/SocketStatus.h"

namespace blotix {

int socketErrorCode(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return socketcodes::ConnectionRefused;
    case QAbstractSocket::SocketTimeoutError:
        return socketcodes::TimedOut;
    case QAbstractSocket::RemoteHostClosedError:
        return socketcodes::ConnectionReset;
    case QAbstractSocket::HostNotFoundError:
        return socketcodes::HostNotFound;
    case QAbstractSocket::SocketAccessError:
        return 10013;
    case QAbstractSocket::SocketResourceError:
        return 10055;
    case QAbstractSocket::DatagramTooLargeError:
        return 10040;
    case QAbstractSocket::NetworkError:
        return 10051;
    case QAbstractSocket::AddressInUseError:
        return socketcodes::AddressInUse;
    case QAbstractSocket::SocketAddressNotAvailableError:
        return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return 10047;
    case QAbstractSocket::OperationError:
        return 10045;
    default:
        return -1;
    }
}

quint16 portFromText(const QString& text, bool zeroAllowed)
{
    int port = 0;
    bool valid = !text.isEmpty() && text.size() <= 5;
    for (QChar c : text) {
        valid = valid && c >= u'0' && c <= u'9';
        if (valid)
            port = port * 10 + (c.unicode() - u'0');
    }
    if (!valid || port > 65535 || (port == 0 && !zeroAllowed))
        throw SocketError(
            QCoreApplication::translate("SocketError", "'%1' is not a valid port").arg(text));
    return quint16(port);
}

}  // namespace blotix
