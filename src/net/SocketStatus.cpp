/*
 * Gives the user's text for a socket error code by looking it up in a fixed table and translating
 * it when asked. It also builds the SocketError that carries that text with its code, and returns
 * this computer's host name.
 */
#include "net/SocketStatus.h"

#include <QCoreApplication>
#include <QHostInfo>

namespace blotix {

namespace {

// One row of the table: a code and its untranslated text.
struct CodeText {
    int code;
    const char* text;
};

// The standard descriptions of the codes the layer reports.
constexpr CodeText CodeTexts[] = {
    {10013, QT_TRANSLATE_NOOP("SocketError", "Permission denied")},
    {10040, QT_TRANSLATE_NOOP("SocketError", "Message too long")},
    {10045, QT_TRANSLATE_NOOP("SocketError", "Operation not supported")},
    {10047, QT_TRANSLATE_NOOP("SocketError", "Address family not supported by protocol family")},
    {10048, QT_TRANSLATE_NOOP("SocketError", "Address already in use")},
    {10049, QT_TRANSLATE_NOOP("SocketError", "Cannot assign requested address")},
    {10050, QT_TRANSLATE_NOOP("SocketError", "Network is down")},
    {10051, QT_TRANSLATE_NOOP("SocketError", "Network is unreachable")},
    {10053, QT_TRANSLATE_NOOP("SocketError", "Software caused connection abort")},
    {10054, QT_TRANSLATE_NOOP("SocketError", "Connection reset by peer")},
    {10055, QT_TRANSLATE_NOOP("SocketError", "No buffer space available")},
    {10060, QT_TRANSLATE_NOOP("SocketError", "Connection timed out")},
    {10061, QT_TRANSLATE_NOOP("SocketError", "Connection refused")},
    {10065, QT_TRANSLATE_NOOP("SocketError", "No route to host")},
    {11001, QT_TRANSLATE_NOOP("SocketError", "Host not found")},
};

}  // namespace

QString socketErrorText(int code)
{
    // A linear search of the table; the first row with an equal code wins.
    for (const CodeText& entry : CodeTexts) {
        // The texts were only marked with QT_TRANSLATE_NOOP, so they are translated here, under
        // the same "SocketError" context, or no translation would be found.
        if (entry.code == code)
            return QCoreApplication::translate("SocketError", entry.text);
    }
    // A code without a row still gets a text that names the number.
    return QCoreApplication::translate("SocketError", "Unknown Error %1").arg(code);
}

// The text is held twice: as a std::string for what(), and as a QString for text(), so that no
// conversion back is needed.
SocketError::SocketError(const QString& text, int code)
    : std::runtime_error(text.toStdString()), text_(text), code_(code)
{
}

QString localHostName()
{
    return QHostInfo::localHostName();
}

}  // namespace blotix
