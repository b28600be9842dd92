/*
 * Turns Qt's socket errors into the numeric codes whose texts socketErrorText gives, and reads a
 * port number from text, throwing SocketError when neither check accepts it.
 */
#include "net/SocketCodes.h"

#include <QCoreApplication>

#include "net/Numbers.h"
#include "net/SocketStatus.h"

namespace blotix {

int socketErrorCode(QAbstractSocket::SocketError error)
{
    // Every non-negative code returned here has an entry in socketErrorText's table. Any error not
    // listed gives -1, which reads as "Unknown Error -1".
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
    // Any port that portNumber accepts is returned as it is.
    if (const std::optional<quint16> port = portNumber(text))
        return *port;
    // Zero gets through only this second test. An empty optional never equals 0, so "0" gives 0
    // when zeroAllowed is set and throws otherwise. The SocketError thrown here carries code 0.
    if (zeroAllowed && decimalNumber(text) == 0)
        return 0;
    throw SocketError(
        QCoreApplication::translate("SocketError", "'%1' is not a valid port").arg(text));
}

}  // namespace blotix
