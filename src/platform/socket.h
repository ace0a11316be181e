// A blocking TCP client connection with time limits, over Winsock or BSD sockets.
// One implementation per system: src/platform/win32/tcp_socket.cpp,
// src/platform/posix/tcp_socket.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class IoResult { kOk, kClosed, kTimeout, kError };

class TcpConnection {
  public:
    virtual ~TcpConnection() = default;  // closes the socket
    // Sends every byte with a single send call where the system allows.
    virtual IoResult SendAll(const std::string& data, std::uint32_t timeoutMs) = 0;
    // Receives up to capacity bytes into buffer; received gets the count (0 with kClosed).
    virtual IoResult Receive(char* buffer, std::size_t capacity, std::size_t& received,
                             std::uint32_t timeoutMs) = 0;
};

// Connects to an IPv4 address or host name with TCP_NODELAY set; null on failure or
// when the connection is not made within timeoutMs.
std::unique_ptr<TcpConnection> TcpConnect(const std::string& host, std::uint16_t port,
                                          std::uint32_t timeoutMs);

}  // namespace platform
