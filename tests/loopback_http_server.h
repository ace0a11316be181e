// A scripted HTTP server on 127.0.0.1 for tests: a thread that serves one connection at a
// time, reads a whole request (head and Content-Length body), records it, and answers as
// the test's handler says; on a connection it keeps, the next request is read and answered
// the same way. Works over BSD sockets and Winsock.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace loopback {

#ifdef _WIN32
using NativeSocket = SOCKET;
inline constexpr NativeSocket kNoSocket = INVALID_SOCKET;
inline void CloseNative(NativeSocket s) { ::closesocket(s); }
#else
using NativeSocket = int;
inline constexpr NativeSocket kNoSocket = -1;
inline void CloseNative(NativeSocket s) { ::close(s); }
#endif

// Keeps Winsock started while any loopback object lives (a no-op elsewhere).
class SocketLibrary {
  public:
    SocketLibrary() {
#ifdef _WIN32
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
#endif
    }
    ~SocketLibrary() {
#ifdef _WIN32
        ::WSACleanup();
#endif
    }
    SocketLibrary(const SocketLibrary&) = delete;
    SocketLibrary& operator=(const SocketLibrary&) = delete;
};

class Socket {
  public:
    explicit Socket(NativeSocket s = kNoSocket) : s_(s) {}
    ~Socket() { Reset(); }
    Socket(Socket&& other) noexcept : s_(std::exchange(other.s_, kNoSocket)) {}
    Socket& operator=(Socket&& other) noexcept {
        if (this != &other) {
            Reset();
            s_ = std::exchange(other.s_, kNoSocket);
        }
        return *this;
    }
    NativeSocket get() const { return s_; }
    bool valid() const { return s_ != kNoSocket; }
    void Reset() {
        if (s_ != kNoSocket) CloseNative(std::exchange(s_, kNoSocket));
    }

  private:
    NativeSocket s_;
};

// True when s has data (or a pending connection, or end of stream) within ms.
inline bool WaitReadable(NativeSocket s, int ms) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    return ::select(static_cast<int>(s) + 1, &readable, nullptr, nullptr, &limit) > 0;
}

// True when s can take more bytes (or a connect on it has ended) within ms.
inline bool WaitWritable(NativeSocket s, int ms) {
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(s, &writable);
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    return ::select(static_cast<int>(s) + 1, nullptr, &writable, nullptr, &limit) > 0;
}

inline void SetNonBlocking(NativeSocket s) {
#ifdef _WIN32
    u_long on = 1;
    ::ioctlsocket(s, FIONBIO, &on);
#else
    ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
#endif
}

inline bool SendEverything(NativeSocket s, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
#ifdef _WIN32
        const int n = ::send(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
#else
        const auto n = ::send(s, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
#endif
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

inline sockaddr_in LoopbackAddress(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A listening socket on 127.0.0.1 with a free port (0 asks the system for one).
inline Socket ListenOnLoopback(std::uint16_t port, int backlog, std::uint16_t& boundPort) {
    Socket listener(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!listener.valid()) return Socket();
#ifndef _WIN32
    // A server started again on its port, while the connections it closed wait out their
    // time on it.
    const int on = 1;
    if (port != 0) ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
#endif
    sockaddr_in address = LoopbackAddress(port);
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), backlog) != 0) {
        return Socket();
    }
    socklen_t length = sizeof address;
    ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length);
    boundPort = ntohs(address.sin_port);
    return listener;
}

// A listener on 127.0.0.1 that never accepts, with its accept queue filled: a connect to
// it is neither accepted nor refused, its handshake simply goes unanswered.
class FullBacklogListener {
  public:
    FullBacklogListener() {
        listener_ = ListenOnLoopback(0, 0, port_);
        if (!listener_.valid()) return;
        for (int i = 0; i < 64 && !full_; ++i) {
            Socket client(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
            SetNonBlocking(client.get());
            sockaddr_in address = LoopbackAddress(port_);
            ::connect(client.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
            if (WaitWritable(client.get(), 200)) {
                queued_.push_back(std::move(client));
            } else {
                full_ = true;
            }
        }
    }
    // True when a handshake went unanswered while filling the queue.
    bool Full() const { return full_; }
    std::uint16_t Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/RPC2"; }

  private:
    SocketLibrary library_;
    Socket listener_;
    std::uint16_t port_ = 0;
    bool full_ = false;
    std::vector<Socket> queued_;
};

// A port on 127.0.0.1 where, a moment ago, nothing listened.
inline std::uint16_t UnusedLoopbackPort() {
    SocketLibrary library;
    std::uint16_t port = 0;
    Socket probe(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address = LoopbackAddress(0);
    ::bind(probe.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return port;
}

// Position just past the empty line that ends an HTTP head, or npos.
inline std::size_t HeadEnd(const std::string& bytes) {
    const std::size_t crlf = bytes.find("\r\n\r\n");
    return crlf == std::string::npos ? crlf : crlf + 4;
}

// The value of the first header named name (any letter case) in head, or "".
inline std::string HeaderValue(const std::string& head, const std::string& name) {
    std::size_t lineStart = head.find("\r\n");
    while (lineStart != std::string::npos && lineStart + 2 < head.size()) {
        lineStart += 2;
        const std::size_t lineEnd = head.find("\r\n", lineStart);
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        const std::size_t colon = line.find(':');
        if (colon == name.size()) {
            bool same = true;
            for (std::size_t i = 0; i < colon; ++i) {
                same = same && std::tolower(static_cast<unsigned char>(line[i])) ==
                                   std::tolower(static_cast<unsigned char>(name[i]));
            }
            if (same) {
                std::size_t v = colon + 1;
                while (v < line.size() && line[v] == ' ') ++v;
                return line.substr(v);
            }
        }
        lineStart = lineEnd;
    }
    return {};
}

struct Request {
    std::string raw;               // every byte of the request as received
    std::string firstSegment;      // what the first receive gave
    std::string body;              // the part after the head
    std::string method;            // the XML-RPC methodName, when there is one
    std::size_t connection = 0;    // which connection it came on, counted from 0
    std::size_t onConnection = 0;  // how many came on that connection before it
};

struct Reply {
    enum class Kind {
        kSend,            // send bytes, then close (HTTP/1.0: the server closes)
        kSilent,          // send nothing and keep the connection until the client leaves
        kCloseNow,        // close without a reply
        kSendAndHold,     // send bytes, then keep the connection until the client leaves
        kTrickle,         // send bytes one at a time, intervalMs apart, then close
        kTrickleAndHold,  // the same, then keep the connection until the client leaves
        kEndless,         // send bytes, then 'x' after 'x' until the client leaves
        // send bytes, then read the next request on the connection and answer it; close
        // when none has begun within idleCloseMs (0: wait until the client leaves)
        kSendAndServeNext,
    };
    Kind kind = Kind::kSend;
    std::string bytes;
    int intervalMs = 100;
    int idleCloseMs = 0;
};

class LoopbackHttpServer {
  public:
    using Handler = std::function<Reply(const Request&)>;

    // port 0: one the system has free.
    explicit LoopbackHttpServer(Handler handler, std::uint16_t port = 0)
        : handler_(std::move(handler)) {
        listener_ = ListenOnLoopback(port, 8, port_);
        if (listener_.valid()) thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Listening() const { return listener_.valid(); }
    std::uint16_t Port() const { return port_; }
    std::string Url(const std::string& path = "/RPC2") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<Request> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    std::size_t RequestCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.size();
    }
    // Connections accepted so far.
    std::size_t ConnectionCount() const { return connections_; }
    // Bytes of replies handed to the system so far (counted for every kind but kSend).
    std::size_t BytesSent() const { return bytesSent_; }

  private:
    static constexpr int kPollMs = 20;
    static constexpr std::size_t kMaxRequest = 1 << 20;

    void Run() {
        while (!stop_) {
            if (!WaitReadable(listener_.get(), kPollMs)) continue;
            Socket client(::accept(listener_.get(), nullptr, nullptr));
            if (!client.valid()) continue;
            const std::size_t connection = connections_++;
            idleCloseMs_ = 0;
            for (std::size_t on = 0; Serve(client, connection, on); ++on) {
            }
        }
    }

    // Reads until the head and its Content-Length body are in, the client leaves, the
    // server stops or (with idleCloseMs) no byte of it has come by then; false in the last
    // three cases.
    bool ReadRequest(const Socket& client, Request& request, int idleCloseMs) {
        char buffer[64 * 1024];
        const auto idleEnd =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(idleCloseMs);
        for (;;) {
            if (idleCloseMs > 0 && request.raw.empty() &&
                std::chrono::steady_clock::now() >= idleEnd) {
                return false;
            }
            const std::size_t headEnd = HeadEnd(request.raw);
            if (headEnd != std::string::npos) {
                const std::string length =
                    HeaderValue(request.raw.substr(0, headEnd), "Content-Length");
                std::size_t wanted = 0;
                for (char c : length) {
                    if (c < '0' || c > '9' || wanted > kMaxRequest) break;
                    wanted = wanted * 10 + static_cast<std::size_t>(c - '0');
                }
                if (request.raw.size() >= headEnd + wanted) {
                    request.body = request.raw.substr(headEnd);
                    return true;
                }
            }
            if (request.raw.size() > kMaxRequest || stop_) return false;
            if (!WaitReadable(client.get(), kPollMs)) continue;
            const auto n = ::recv(client.get(), buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            if (request.raw.empty())
                request.firstSegment.assign(buffer, static_cast<std::size_t>(n));
            request.raw.append(buffer, static_cast<std::size_t>(n));
        }
    }

    static std::string MethodName(const std::string& body) {
        const std::size_t open = body.find("<methodName>");
        const std::size_t close = body.find("</methodName>");
        if (open == std::string::npos || close == std::string::npos || close < open) return {};
        return body.substr(open + 12, close - open - 12);
    }

    // True when the connection is kept for the next request.
    bool Serve(const Socket& client, std::size_t connection, std::size_t onConnection) {
        Request request;
        request.connection = connection;
        request.onConnection = onConnection;
        if (!ReadRequest(client, request, std::exchange(idleCloseMs_, 0))) return false;
        request.method = MethodName(request.body);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        const Reply reply = handler_(request);
        switch (reply.kind) {
            case Reply::Kind::kSend:
                SendEverything(client.get(), reply.bytes);
                break;
            case Reply::Kind::kSilent:
                WaitUntilClientLeaves(client);
                break;
            case Reply::Kind::kCloseNow:
                break;
            case Reply::Kind::kSendAndHold:
                if (SendCounted(client, reply.bytes)) WaitUntilClientLeaves(client);
                break;
            case Reply::Kind::kTrickle:
                Trickle(client, reply);
                break;
            case Reply::Kind::kTrickleAndHold:
                if (Trickle(client, reply)) WaitUntilClientLeaves(client);
                break;
            case Reply::Kind::kEndless: {
                const std::string filler(1024, 'x');
                if (!SendCounted(client, reply.bytes)) break;
                while (!stop_ && SendCounted(client, filler)) {
                }
                break;
            }
            case Reply::Kind::kSendAndServeNext:
                idleCloseMs_ = reply.idleCloseMs;
                return SendCounted(client, reply.bytes);
        }
        return false;
    }

    // One byte every reply.intervalMs; false once the client has left or the server stops.
    bool Trickle(const Socket& client, const Reply& reply) {
        for (char byte : reply.bytes) {
            if (stop_ || !SendCounted(client, std::string(1, byte))) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.intervalMs));
        }
        return true;
    }

    // Sends in small pieces, each once the socket can take it, so a client that stops
    // reading cannot block the server past its stop; false once the client has left.
    bool SendCounted(const Socket& client, const std::string& bytes) {
        constexpr std::size_t kPiece = 1024;
        for (std::size_t at = 0; at < bytes.size();) {
            if (stop_) return false;
            if (!WaitWritable(client.get(), kPollMs)) continue;
            const std::string piece = bytes.substr(at, kPiece);
            if (!SendEverything(client.get(), piece)) return false;
            at += piece.size();
            bytesSent_ += piece.size();
        }
        return true;
    }

    void WaitUntilClientLeaves(const Socket& client) {
        char buffer[256];
        while (!stop_) {
            if (!WaitReadable(client.get(), kPollMs)) continue;
            if (::recv(client.get(), buffer, sizeof buffer, 0) <= 0) return;
        }
    }

    SocketLibrary library_;
    Handler handler_;
    Socket listener_;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> bytesSent_{0};
    std::atomic<std::size_t> connections_{0};
    int idleCloseMs_ = 0;  // for the next request on the connection served
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace loopback
