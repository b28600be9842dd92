#pragma once

#include <QStringView>
#include <QtGlobal>
#include <limits>
#include <optional>

namespace blotix {

// The ports a connection may use, and the longest port text.
inline constexpr int LowestPort = 1;
inline constexpr int HighestPort = 65535;
inline constexpr int PortLength = 5;

// A decimal number as a person types it or a peer sends it: ASCII digits only (no sign, no
// blanks), at least one, and no more than the largest 32-bit int. None for anything else.
inline std::optional<int> decimalNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return int(value);
}

// A port: a decimal number from LowestPort to HighestPort.
inline std::optional<quint16> portNumber(QStringView text)
{
    const std::optional<int> number = decimalNumber(text);
    if (!number || *number < LowestPort || *number > HighestPort)
        return std::nullopt;
    return quint16(*number);
}

}  // namespace blotix
