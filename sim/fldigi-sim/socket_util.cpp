/*
 * Opens listening sockets bound to the loopback address and sets the options of accepted ones; a
 * listener that cannot be set up fully is closed again before the failure is reported.
 */
#include "socket_util.h"

#include <ws2tcpip.h>

namespace fldigi_sim {

SOCKET OpenListener(int port, std::string& error) {
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) {
        error = "socket() failed, error " + std::to_string(WSAGetLastError());
        return INVALID_SOCKET;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    u_long nonBlocking = 1;
    // The chain stops at the first call that fails, so the error number read below belongs to that
    // call.
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, SOMAXCONN) != 0 || ioctlsocket(listener, FIONBIO, &nonBlocking) != 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ", error " +
                std::to_string(WSAGetLastError());
        // Closed after the error number is read, since closesocket can itself change what
        // WSAGetLastError gives.
        closesocket(listener);
        return INVALID_SOCKET;
    }
    return listener;
}

void PrepareAccepted(SOCKET socket) {
    u_long nonBlocking = 1;
    ioctlsocket(socket, FIONBIO, &nonBlocking);
    BOOL noDelay = TRUE;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
               sizeof noDelay);
}

}  // namespace fldigi_sim
