/*
 * Opens a loopback TCP listener on a port the system picks, then fills its zero backlog with one
 * connection of its own so that later connects hang. The port is stored only after every step
 * succeeds, so a zero port marks failure; the destructor closes whichever sockets were opened.
 */
#include "StalledListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

StalledListener::StalledListener()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // With port 0 bind picks a free port, and getsockname writes it back into address, which the
    // filler then connects to.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 0) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    // A backlog of 0 holds one connection that completed its handshake; this one fills it.
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (filler_ < 0 ||
        ::connect(filler_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return;
    port_ = ntohs(address.sin_port);
}

StalledListener::~StalledListener()
{
    if (filler_ >= 0)
        ::close(filler_);
    if (listener_ >= 0)
        ::close(listener_);
}
