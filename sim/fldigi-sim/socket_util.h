// Small Winsock helpers for the server.
#pragma once

#include <winsock2.h>

#include <string>

namespace fldigi_sim {

// A non-blocking socket listening on 127.0.0.1:port, or INVALID_SOCKET with a reason.
SOCKET OpenListener(int port, std::string& error);

// Non-blocking, no Nagle delay: each reply goes out at once.
void PrepareAccepted(SOCKET socket);

}  // namespace fldigi_sim
