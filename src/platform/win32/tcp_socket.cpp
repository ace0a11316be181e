// platform::TcpConnect over Winsock: non-blocking sockets, every wait done by select()
// until the caller's deadline. Winsock is started once, on the first connection.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/deadline.h"
#include "platform/socket.h"
#include "platform/win32/win32_utf16.h"

namespace platform {

namespace {

// Started on first use and left running for the life of the process.
bool WinsockReady() {
    // A static local is initialised once, even with several threads arriving together. A failed
    // start is remembered too: later calls get the same false and no second WSAStartup.
    static const bool ready = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return ready;
}

enum class Readiness { kReady, kFailed, kTimeout };

// Waits until the socket is readable (or writable). For writing, the exception set is
// watched too: that is where a connect that failed shows.
Readiness WaitFor(SOCKET socket, bool forWrite, const Deadline& deadline) {
    // select() overwrites the sets with the sockets that are ready, so both are built anew on each
    // call.
    fd_set wanted;
    fd_set failed;
    FD_ZERO(&wanted);
    FD_ZERO(&failed);
    FD_SET(socket, &wanted);
    if (forWrite) FD_SET(socket, &failed);
    const long remaining = deadline.RemainingMs();
    // Whole seconds, then the rest in microseconds: 2500 ms left becomes 2 s and 500000 us. With 0
    // left select() only polls and returns at once.
    timeval limit{remaining / 1000, (remaining % 1000) * 1000};
    // Winsock ignores the first argument, which is there for Berkeley compatibility.
    const int ready = ::select(0, forWrite ? nullptr : &wanted, forWrite ? &wanted : nullptr,
                               forWrite ? &failed : nullptr, &limit);
    if (ready == 0) return Readiness::kTimeout;
    // The failed set is checked before success is reported, as a socket listed there also counts
    // as ready. For reading it stays empty, so the test is false.
    if (ready == SOCKET_ERROR || FD_ISSET(socket, &failed)) return Readiness::kFailed;
    return Readiness::kReady;
}

// Sole owner of a socket, closed with the handle. Copying is deleted because two owners would
// close the same socket twice.
class SocketHandle {
  public:
    explicit SocketHandle(SOCKET socket) : socket_(socket) {}
    ~SocketHandle() {
        if (socket_ != INVALID_SOCKET) ::closesocket(socket_);
    }
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    SOCKET get() const { return socket_; }
    // Passes ownership to the caller; the destructor then finds INVALID_SOCKET and closes nothing.
    SOCKET release() {
        const SOCKET socket = socket_;
        socket_ = INVALID_SOCKET;
        return socket;
    }

  private:
    SOCKET socket_;
};

class WinsockTcpConnection : public TcpConnection {
  public:
    explicit WinsockTcpConnection(SOCKET socket) : socket_(socket) {}

    // Sends first and waits only when the socket's buffer is full, so the deadline matters only
    // then. After kTimeout or kError part of the data may already have gone out, and the caller is
    // not told how much. Empty data gives kOk without a send.
    IoResult SendAll(const std::string& data, const Deadline& deadline) override {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const std::size_t left = data.size() - sent;
            // send() takes an int length, so a longer rest is cut to the largest int and the loop
            // sends what remains.
            const int chunk = left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(left);
            const int n = ::send(socket_.get(), data.data() + sent, chunk, 0);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                // Set for each accepted piece, so it holds even when a later piece fails.
                replyDue_ = true;
                continue;
            }
            if (n == SOCKET_ERROR && ::WSAGetLastError() == WSAEWOULDBLOCK) {
                const Readiness ready = WaitFor(socket_.get(), true, deadline);
                if (ready == Readiness::kTimeout) return IoResult::kTimeout;
                if (ready == Readiness::kFailed) return IoResult::kError;
                continue;
            }
            return IoResult::kError;
        }
        return IoResult::kOk;
    }

    // Returns what one successful recv() delivers, which may be less than capacity; a caller
    // needing more calls again. With any result but kOk, received is 0.
    IoResult Receive(char* buffer, std::size_t capacity, std::size_t& received,
                     const Deadline& deadline) override {
        received = 0;
        const int size = capacity > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(capacity);
        // Right after a request the answer has not come yet: a receive tried first would
        // only find nothing, and under Wine each one is two requests to its server.
        if (std::exchange(replyDue_, false)) {
            // The flag is already cleared here, so after a timeout the next Receive starts with
            // recv() again.
            const Readiness ready = WaitFor(socket_.get(), false, deadline);
            if (ready == Readiness::kTimeout) return IoResult::kTimeout;
            if (ready == Readiness::kFailed) return IoResult::kError;
        }
        // Readiness is only a hint: if recv() still finds nothing after a wait, the loop waits
        // again on what is left of the same deadline.
        for (;;) {
            const int n = ::recv(socket_.get(), buffer, size, 0);
            if (n > 0) {
                received = static_cast<std::size_t>(n);
                return IoResult::kOk;
            }
            // On a stream socket 0 means that the peer has ended its sending side, not that there
            // is no data yet.
            if (n == 0) return IoResult::kClosed;
            if (::WSAGetLastError() != WSAEWOULDBLOCK) return IoResult::kError;
            const Readiness ready = WaitFor(socket_.get(), false, deadline);
            if (ready == Readiness::kTimeout) return IoResult::kTimeout;
            if (ready == Readiness::kFailed) return IoResult::kError;
        }
    }

  private:
    SocketHandle socket_;
    bool replyDue_ = false;  // something was sent and nothing received since
};

struct AddrInfoDeleter {
    void operator()(ADDRINFOW* list) const { ::FreeAddrInfoW(list); }
};

// A connected, non-blocking socket with TCP_NODELAY, or INVALID_SOCKET with the reason in
// timedOut.
SOCKET ConnectOne(int family, const sockaddr* address, int addressSize, const Deadline& deadline,
                  bool& timedOut) {
    // The caller reuses one flag for several addresses, so a timeout must not carry over from an
    // earlier attempt.
    timedOut = false;
    // The handle closes the socket on each early return below; only release() at the end lets it
    // survive.
    SocketHandle socket(::socket(family, SOCK_STREAM, IPPROTO_TCP));
    if (socket.get() == INVALID_SOCKET) return INVALID_SOCKET;
    u_long nonBlocking = 1;
    // Has to come before connect(), which would otherwise block for the system's own time
    // regardless of the deadline.
    if (::ioctlsocket(socket.get(), FIONBIO, &nonBlocking) != 0) return INVALID_SOCKET;
    const BOOL on = TRUE;
    if (::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                     sizeof on) != 0) {
        return INVALID_SOCKET;
    }
    if (::connect(socket.get(), address, addressSize) != 0) {
        // WSAEWOULDBLOCK is the normal answer here: the connect goes on in the background and the
        // wait below sees it end.
        if (::WSAGetLastError() != WSAEWOULDBLOCK) return INVALID_SOCKET;
        const Readiness ready = WaitFor(socket.get(), true, deadline);
        timedOut = ready == Readiness::kTimeout;
        if (ready != Readiness::kReady) return INVALID_SOCKET;
        // The wait tells that the attempt has ended; SO_ERROR tells how, and only 0 counts as
        // connected.
        int error = 0;
        int length = sizeof error;
        if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                         &length) != 0 ||
            error != 0) {
            return INVALID_SOCKET;
        }
    }
    return socket.release();
}

}  // namespace

// The result carries a connection only with kConnected. A numeric IPv4 host gets a single attempt;
// other hosts are resolved and their addresses tried in the resolver's order until one connects or
// the time is up.
ConnectResult TcpConnect(const std::string& host, std::uint16_t port, const Deadline& deadline) {
    if (!WinsockReady()) return {ConnectOutcome::kRefused, nullptr};
    ADDRINFOW hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    // The port is passed as decimal digits, so no service name has to be looked up.
    hints.ai_flags = AI_NUMERICSERV;
    const std::wstring wideHost = win32::Utf8ToUtf16(host);
    // GetAddrInfoW takes an empty name for the local machine, so an empty host is turned away
    // first.
    if (wideHost.empty()) return {ConnectOutcome::kRefused, nullptr};
    bool timedOut = false;
    // A dotted IPv4 address, as the program's endpoint has, needs no resolver.
    sockaddr_in ipv4{};
    if (::InetPtonW(AF_INET, wideHost.c_str(), &ipv4.sin_addr) == 1) {
        ipv4.sin_family = AF_INET;
        ipv4.sin_port = ::htons(port);
        const SOCKET socket = ConnectOne(AF_INET, reinterpret_cast<const sockaddr*>(&ipv4),
                                         sizeof ipv4, deadline, timedOut);
        if (socket != INVALID_SOCKET) {
            return {ConnectOutcome::kConnected, std::make_unique<WinsockTcpConnection>(socket)};
        }
        return {timedOut ? ConnectOutcome::kTimedOut : ConnectOutcome::kRefused, nullptr};
    }
    ADDRINFOW* found = nullptr;
    if (::GetAddrInfoW(wideHost.c_str(), std::to_wstring(port).c_str(), &hints, &found) != 0) {
        return {ConnectOutcome::kRefused, nullptr};
    }
    const std::unique_ptr<ADDRINFOW, AddrInfoDeleter> addresses(found);
    for (const ADDRINFOW* address = addresses.get(); address; address = address->ai_next) {
        // Time spent in the lookup counts too: if it used up the deadline, no address is tried.
        if (deadline.Passed()) return {ConnectOutcome::kTimedOut, nullptr};
        const SOCKET socket = ConnectOne(address->ai_family, address->ai_addr,
                                         static_cast<int>(address->ai_addrlen), deadline, timedOut);
        if (socket != INVALID_SOCKET) {
            return {ConnectOutcome::kConnected, std::make_unique<WinsockTcpConnection>(socket)};
        }
        // All addresses share one deadline, so a timeout leaves no time for the next one, while a
        // refusal moves on to it.
        if (timedOut) return {ConnectOutcome::kTimedOut, nullptr};
    }
    return {ConnectOutcome::kRefused, nullptr};
}

}  // namespace platform
