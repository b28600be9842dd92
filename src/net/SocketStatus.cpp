#include "net/SocketStatus.h"

#include <QHostInfo>

namespace blotix {

namespace {

struct CodeText {
    int code;
    const char* text;
};

// The standard descriptions of the codes the layer reports.
constexpr CodeText CodeTexts[] = {
    {10013, "Permission denied"},
    {10040, "Message too long"},
    {10045, "Operation not supported"},
    {10047, "Address family not supported by protocol family"},
    {10048, "Address already in use"},
    {10049, "Cannot assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10053, "Software caused connection abort"},
    {10054, "Connection reset by peer"},
    {10055, "No buffer space available"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10065, "No route to host"},
    {11001, "Host not found"},
};

}  // namespace

QString socketErrorText(int code)
{
    for (const CodeText& entry : CodeTexts) {
        if (entry.code == code)
            return QString::fromLatin1(entry.text);
    }
    return QStringLiteral("Unknown Error %1").arg(code);
}

SocketError::SocketError(const QString& text) : std::runtime_error(text.toStdString()), text_(text)
{
}

QString localHostName()
{
    return QHostInfo::localHostName();
}

}  // namespace blotix
