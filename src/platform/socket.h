// A blocking TCP client connection with time limits, over Winsock or BSD sockets.
// One implementation per system: src/platform/win32/tcp_socket.cpp,
// src/platform/posix/tcp_socket.cpp.
//
// Every wait takes a Deadline rather than a length of time, so that one limit can bound a
// whole exchange: connect, send and every receive together, however the peer paces it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/deadline.h"

namespace platform {

enum class IoResult { kOk, kClosed, kTimeout, kError };

class TcpConnection {
  public:
    virtual ~TcpConnection() = default;  // closes the socket
    // Sends every byte with a single send call where the system allows.
    virtual IoResult SendAll(const std::string& data, const Deadline& deadline) = 0;
    // Receives up to capacity bytes into buffer; received gets the count (0 with kClosed).
    // Waits only while the deadline has not passed.
    virtual IoResult Receive(char* buffer, std::size_t capacity, std::size_t& received,
                             const Deadline& deadline) = 0;
};

enum class ConnectOutcome {
    kConnected,
    // Ended without waiting for the deadline: nothing listens (the peer reset the
    // handshake), no route, the name does not resolve, or no socket could be made.
    kRefused,
    // The handshake was still unanswered when the deadline passed, as against a listener
    // whose accept queue is full.
    kTimedOut,
};

struct ConnectResult {
    ConnectOutcome outcome = ConnectOutcome::kRefused;
    std::unique_ptr<TcpConnection> connection;  // set exactly when connected
};

// Connects to an IPv4 address or host name with TCP_NODELAY set, trying each address of
// the name in turn until the deadline.
ConnectResult TcpConnect(const std::string& host, std::uint16_t port, const Deadline& deadline);

}  // namespace platform
