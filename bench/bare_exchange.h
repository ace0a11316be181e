// Helpers shared by the Windows benchmarks: one HTTP/1.0 exchange done by hand over a
// plain Winsock socket (the baseline the bridge's calls are measured against), and
// percentiles of samples.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../tests/loopback_http_server.h"

namespace bench {

// One HTTP/1.0 exchange done by hand: connect, send, read until the server closes.
// Gives the reply, or empty on any failure.
inline std::string BareExchange(std::uint16_t port, const std::string& message,
                                std::uint32_t waitLimitMs) {
    loopback::Socket socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!socket.valid()) return {};
    const BOOL on = TRUE;
    ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                 sizeof on);
    const DWORD limit = waitLimitMs;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit),
                 sizeof limit);
    sockaddr_in address = loopback::LoopbackAddress(port);
    if (::connect(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return {};
    }
    if (!loopback::SendEverything(socket.get(), message)) return {};
    std::string reply;
    char buffer[16 * 1024];
    for (;;) {
        const int n = ::recv(socket.get(), buffer, sizeof buffer, 0);
        if (n == 0) return reply;
        if (n < 0) return {};
        reply.append(buffer, static_cast<std::size_t>(n));
    }
}

inline double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

}  // namespace bench
