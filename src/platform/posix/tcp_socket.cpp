// platform::TcpConnect over BSD sockets: non-blocking sockets, every wait done by poll()
// until the caller's deadline.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/deadline.h"
#include "platform/socket.h"

namespace platform {

namespace {

// Waits for the events on fd; false on time-out or error.
bool WaitFor(int fd, short events, const Deadline& deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        // The remaining time is worked out anew each round, so interrupting signals do not prolong
        // the wait. A socket error also counts as ready; the caller's next socket call reports it.
        const int ready = ::poll(&entry, 1, deadline.RemainingMs());
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

// Owns one descriptor and closes it on destruction. release hands it on and leaves -1, so it is
// not closed twice.
class SocketFd {
  public:
    explicit SocketFd(int fd) : fd_(fd) {}
    ~SocketFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    SocketFd(const SocketFd&) = delete;
    SocketFd& operator=(const SocketFd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

class PosixTcpConnection : public TcpConnection {
  public:
    explicit PosixTcpConnection(int fd) : fd_(fd) {}

    IoResult SendAll(const std::string& data, const Deadline& deadline) override {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n =
                ::send(fd_.get(), data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // Waiting starts only when the send buffer is full. On kTimeout, part of the data
                // may already have been sent.
                if (!WaitFor(fd_.get(), POLLOUT, deadline)) return IoResult::kTimeout;
                continue;
            }
            return IoResult::kError;
        }
        return IoResult::kOk;
    }

    IoResult Receive(char* buffer, std::size_t capacity, std::size_t& received,
                     const Deadline& deadline) override {
        received = 0;
        for (;;) {
            // Reading comes before waiting, so data already there is returned even after the
            // deadline. capacity must be above 0, as a zero-length recv returns 0 and would pass
            // for kClosed.
            const ssize_t n = ::recv(fd_.get(), buffer, capacity, 0);
            if (n > 0) {
                received = static_cast<std::size_t>(n);
                return IoResult::kOk;
            }
            if (n == 0) return IoResult::kClosed;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return IoResult::kError;
            if (!WaitFor(fd_.get(), POLLIN, deadline)) return IoResult::kTimeout;
        }
    }

  private:
    SocketFd fd_;
};

// Lets unique_ptr free the whole address list on every way out of TcpConnect.
struct AddrInfoDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

// A connected, non-blocking socket with TCP_NODELAY, or -1 with the reason in timedOut.
int ConnectOne(const addrinfo& address, const Deadline& deadline, bool& timedOut) {
    timedOut = false;
    SocketFd fd(::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                         address.ai_protocol));
    if (fd.get() < 0) return -1;
    const int on = 1;
    if (::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) return -1;
    if (::connect(fd.get(), address.ai_addr, address.ai_addrlen) != 0) {
        // In both cases the handshake goes on in the background, so its end is awaited rather than
        // connect called again.
        if (errno != EINPROGRESS && errno != EINTR) return -1;
        if (!WaitFor(fd.get(), POLLOUT, deadline)) {
            // WaitFor also returns false when poll fails, so the deadline decides whether this was
            // a time-out.
            timedOut = deadline.Passed();
            return -1;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // A socket becomes writable after a failed handshake too; SO_ERROR tells which it was.
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            return -1;
        }
    }
    // Without release the guard would close the connected socket on return.
    return fd.release();
}

}  // namespace

ConnectResult TcpConnect(const std::string& host, std::uint16_t port, const Deadline& deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return {ConnectOutcome::kRefused, nullptr};
    }
    const std::unique_ptr<addrinfo, AddrInfoDeleter> addresses(found);
    // A refused address gives way to the next: if a name's IPv6 address refuses, its IPv4 address
    // may still connect. A time-out ends the search, since the addresses share one deadline.
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
        if (deadline.Passed()) return {ConnectOutcome::kTimedOut, nullptr};
        bool timedOut = false;
        const int fd = ConnectOne(*address, deadline, timedOut);
        if (fd >= 0) return {ConnectOutcome::kConnected, std::make_unique<PosixTcpConnection>(fd)};
        if (timedOut) return {ConnectOutcome::kTimedOut, nullptr};
    }
    return {ConnectOutcome::kRefused, nullptr};
}

}  // namespace platform
