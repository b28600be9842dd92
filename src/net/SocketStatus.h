#pragma once

#include <QString>
#include <stdexcept>

namespace blotix {

// The progress of a socket, as its status events report it.
enum class SocketStatus {
    LookingUp,   // looking up the host's address
    Connecting,  // the attempt is under way
    Connected,
    Listening,
    Sending,
    Receiving,
    Closed,
    TimedOut,   // an attempt did not complete within the time-out
    Accepting,  // the server is accepting a client
    Refusing,   // the server refuses a further client
};

// The standard Windows Sockets error codes the layer reports.
namespace socketcodes {
inline constexpr int PermissionDenied = 10013;
inline constexpr int AddressInUse = 10048;
inline constexpr int ConnectionReset = 10054;
inline constexpr int TimedOut = 10060;
inline constexpr int ConnectionRefused = 10061;
inline constexpr int HostNotFound = 11001;
}  // namespace socketcodes

// The standard description of a Windows Sockets error code: "Connection refused" for 10061,
// "Connection timed out" for 10060, ..., "Unknown Error <code>" for a code without one.
QString socketErrorText(int code);

// A failing socket operation. Thrown inside a handler and caught at the handler's edge, which
// shows text() in the application's error box.
class SocketError : public std::runtime_error {
public:
    // text: what the user reads; code: the Windows Sockets code of the failure, 0 for none.
    explicit SocketError(const QString& text, int code = 0);
    const QString& text() const { return text_; }
    int code() const { return code_; }

private:
    QString text_;
    int code_;
};

// The name of this computer; empty when it cannot be had.
QString localHostName();

}  // namespace blotix
