// select() serves every connection from one thread, so a connection that is held on
// purpose (silent, slow) never stops the others. Room for the connections below.
#define FD_SETSIZE 512

#include "rpc_server.h"

#include <atomic>
#include <chrono>
#include <list>
#include <thread>

#include "http_wire.h"
#include "methods.h"
#include "socket_util.h"
#include "xmlrpc_message.h"

namespace fldigi_sim {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// With the two listeners a set holds at most 252 sockets, well within FD_SETSIZE; raise both
// together.
constexpr std::size_t kMaxConnections = 250;
constexpr auto kIdleLimit = std::chrono::seconds(120);  // longer than a client's own limit
constexpr auto kTick = milliseconds(20);                // stop flag and listener checks
constexpr auto kRelistenPause = milliseconds(200);
constexpr std::size_t kWrongLengthExtra = 100;
constexpr std::size_t kMaxCountedMethods = 256;

const char kNotFoundBody[] =
    "<html><head><title>404 Not Found</title></head>"
    "<body><h1>Not Found</h1><p>The requested URL was not found on this server.</p></body>"
    "</html>\r\n";

// One client connection and its place in the cycle: kReading until a whole request is in, then
// kWriting, or kDelayed first for a slow reply, then back to kReading. Nothing leads out of
// kSilent except closing.
struct Connection {
    enum class Phase { kReading, kDelayed, kWriting, kSilent };
    SOCKET socket = INVALID_SOCKET;
    bool onMainPort = false;
    Phase phase = Phase::kReading;
    std::string in;
    std::string out;
    // How much of `out` has gone, so a partial send can go on in a later pass.
    std::size_t sent = 0;
    bool closeAfterReply = false;
    bool quitAfterReply = false;
    // Set only on entering kDelayed; it means nothing in the other phases.
    Clock::time_point due;
    Clock::time_point lastActivity;
};

}  // namespace

// Does the server's work on one thread. The connections belong to that thread alone and need no
// lock; what others also see lives in SharedState and is touched only under its lock. Open comes
// before Serve, and the listeners are closed after the thread has been joined.
class RpcServer::Loop {
  public:
    Loop(SharedState& state, ServerEvents events) : state_(state), events_(std::move(events)) {}

    ~Loop() {
        Stop();
        CloseListener(main_);
        CloseListener(control_);
    }

    // Reads the ports once, so a later change in the state does not move the listeners. If the
    // main port fails, the control listener stays open until the destructor closes it.
    bool Open(std::string& error) {
        {
            auto lock = state_.Lock();
            mainPort_ = state_.Data().mainPort;
            controlPort_ = state_.Data().controlPort;
        }
        control_ = OpenListener(controlPort_, error);
        if (control_ == INVALID_SOCKET) return false;
        if (WantMainListener()) {
            main_ = OpenListener(mainPort_, error);
            if (main_ == INVALID_SOCKET) return false;
            SetMainListening(true);
        }
        return true;
    }

    void Serve() {
        thread_ = std::thread([this] { Run(); });
    }

    // May be called again, since a joined thread is no longer joinable. It must not run on the
    // loop's own thread, which would be joining itself; the `changed` and `quit` events are raised
    // there, so their handlers must not call it directly.
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

  private:
    bool WantMainListener() {
        auto lock = state_.Lock();
        return state_.Data().fault != FaultMode::kNotListening;
    }

    void SetMainListening(bool listening) {
        {
            auto lock = state_.Lock();
            state_.Data().mainListening = listening;
        }
        // Raised after the lock is released, so a handler can take the lock itself.
        events_.changed();
    }

    static void CloseListener(SOCKET& listener) {
        if (listener != INVALID_SOCKET) closesocket(listener);
        listener = INVALID_SOCKET;
    }

    // Opens or closes the main port as the fault mode asks.
    void MatchMainListener(Clock::time_point now) {
        const bool want = WantMainListener();
        if (!want && main_ != INVALID_SOCKET) {
            CloseListener(main_);
            // A server that has stopped listening has gone: a client's kept connection
            // goes with it, as it does when Fldigi ends.
            connections_.remove_if([](const Connection& c) {
                if (c.onMainPort) closesocket(c.socket);
                return c.onMainPort;
            });
            SetMainListening(false);
        } else if (want && main_ == INVALID_SOCKET && now >= nextListenTry_) {
            // A failure here is not fatal: the port may still be in use, so the loop tries again
            // after kRelistenPause and the reason is dropped.
            std::string ignored;
            main_ = OpenListener(mainPort_, ignored);
            if (main_ == INVALID_SOCKET) {
                nextListenTry_ = now + kRelistenPause;
            } else {
                SetMainListening(true);
            }
        }
    }

    void Run() {
        while (!stop_) {
            const Clock::time_point now = Clock::now();
            MatchMainListener(now);
            WaitAndServe(now);
            ReportConnections();
        }
        for (Connection& c : connections_) closesocket(c.socket);
        connections_.clear();
    }

    void ReportConnections() {
        const int open = static_cast<int>(connections_.size());
        // Takes the lock only when the number has changed, not on every 20 ms pass.
        if (open == reportedConnections_) return;
        reportedConnections_ = open;
        auto lock = state_.Lock();
        state_.Data().openConnections = open;
    }

    void WaitAndServe(Clock::time_point now) {
        fd_set readable, writable;
        FD_ZERO(&readable);
        FD_ZERO(&writable);
        // When full, the listeners stay out of the set. Otherwise a waiting client would make
        // select() return at once on each pass with nobody accepting it, and the loop would spin.
        const bool room = connections_.size() < kMaxConnections;
        if (room && main_ != INVALID_SOCKET) FD_SET(main_, &readable);
        if (room && control_ != INVALID_SOCKET) FD_SET(control_, &readable);
        Clock::duration wait = kTick;
        for (Connection& c : connections_) {
            if (c.phase == Connection::Phase::kWriting) {
                FD_SET(c.socket, &writable);
            } else if (c.phase == Connection::Phase::kDelayed) {
                // A delayed connection is in neither set; it only shortens the wait. One due in 5
                // ms gives a 5 ms wait, one due in 300 ms leaves it at the 20 ms tick.
                if (c.due - now < wait) wait = c.due - now;
            } else {
                FD_SET(c.socket, &readable);
            }
        }
        // A due time already past gives a negative wait, which select() would refuse as a timeout.
        if (wait < Clock::duration::zero()) wait = Clock::duration::zero();
        const long micros =
            static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(wait).count());
        timeval timeout{micros / 1000000, micros % 1000000};
        // Winsock ignores the first argument.
        const int ready = select(0, &readable, &writable, nullptr, &timeout);
        if (ready == SOCKET_ERROR) {
            // Only an empty set gives an error here (Windows refuses it); just wait.
            std::this_thread::sleep_for(kTick);
            return;
        }
        if (main_ != INVALID_SOCKET && FD_ISSET(main_, &readable)) AcceptAll(main_, true);
        if (control_ != INVALID_SOCKET && FD_ISSET(control_, &readable)) AcceptAll(control_, false);

        // Time has passed in select(), so due times are checked against a fresh clock. Connections
        // accepted just above are visited too, but they are in neither set and get their first
        // read in the next pass.
        const Clock::time_point after = Clock::now();
        for (auto it = connections_.begin(); it != connections_.end();) {
            bool keep = true;
            if (FD_ISSET(it->socket, &readable)) keep = Receive(*it, after);
            if (keep && it->phase == Connection::Phase::kDelayed && after >= it->due) {
                it->phase = Connection::Phase::kWriting;
            }
            if (keep && FD_ISSET(it->socket, &writable)) keep = Send(*it, after);
            if (keep && after - it->lastActivity > kIdleLimit &&
                it->phase != Connection::Phase::kDelayed) {
                keep = false;
            }
            if (keep) {
                ++it;
            } else {
                // Raised only as the connection is dropped, so the reply to the quitting call goes
                // out before the program is told to end. A failed send leads here as well.
                if (it->quitAfterReply) events_.quit();
                closesocket(it->socket);
                it = connections_.erase(it);
            }
        }
    }

    void AcceptAll(SOCKET listener, bool onMainPort) {
        // Takes all waiting clients at once and ends when accept() has no more, which needs a
        // non-blocking listener.
        while (connections_.size() < kMaxConnections) {
            SOCKET accepted = accept(listener, nullptr, nullptr);
            if (accepted == INVALID_SOCKET) return;
            PrepareAccepted(accepted);
            Connection c;
            c.socket = accepted;
            c.onMainPort = onMainPort;
            c.lastActivity = Clock::now();
            connections_.push_back(std::move(c));
        }
    }

    // False when the connection is to be closed.
    bool Receive(Connection& c, Clock::time_point now) {
        char buffer[16384];
        const int got = recv(c.socket, buffer, sizeof buffer, 0);
        // WSAEWOULDBLOCK only means there is nothing to read now, so the connection stays; any
        // other error drops it.
        if (got == SOCKET_ERROR) return WSAGetLastError() == WSAEWOULDBLOCK;
        if (got == 0) return false;  // the peer has gone; nothing is owed to it
        c.lastActivity = now;
        if (c.phase == Connection::Phase::kSilent) return true;  // read and forget
        c.in.append(buffer, static_cast<std::size_t>(got));
        return ServeBuffered(c, now);
    }

    // Answers the request at the start of the buffer once it is complete.
    bool ServeBuffered(Connection& c, Clock::time_point now) {
        if (c.phase != Connection::Phase::kReading) return true;
        const HttpFrame frame = FrameRequest(c.in);
        if (frame.status == HttpFrame::Status::kRejected) return false;
        if (frame.status == HttpFrame::Status::kIncomplete) return true;
        // The view points into c.in, so the call must be parsed before the erase below.
        const RpcCall call =
            ParseCall(std::string_view(c.in).substr(frame.bodyOffset, frame.bodyLength));
        // Removes just this request. With a body offset of 180 and a length of 300, 480 bytes go,
        // and the start of a following request stays for Send to pick up.
        c.in.erase(0, frame.bodyOffset + frame.bodyLength);
        Answer(c, call, frame.keepAlive, now);
        return true;
    }

    void Answer(Connection& c, const RpcCall& call, bool keepAlive, Clock::time_point now) {
        FaultMode fault = FaultMode::kNone;
        int slowMs = 0;
        std::string head, body;
        {
            auto lock = state_.Lock();
            SimState& s = state_.Data();
            if (c.onMainPort) {
                // Faults apply to the main port only, so the control port still answers normally
                // and can be used to lift them. The mode may turn to kNotListening before the loop
                // has closed this connection; such a request gets a normal answer.
                fault = s.fault == FaultMode::kNotListening ? FaultMode::kNone : s.fault;
                slowMs = s.slowMs;
                // Calls on the control port and "sim." methods stay out of the counts, so a test
                // that reads them does not change them.
                if (!IsSimMethod(call.method)) Count(s, call);
            }
            if (fault == FaultMode::kSilent) {
                c.phase = Connection::Phase::kSilent;
                c.in.clear();
            } else if (fault == FaultMode::kNotFound) {
                body = kNotFoundBody;
                head = ReplyHead(404, "Not Found", "text/html", body.size());
            } else if (fault == FaultMode::kServerError) {
                body = FaultBody(500, "simulated internal server error");
                head = ReplyHead(500, "Internal Server Error", "text/xml", body.size());
            } else if (fault == FaultMode::kFaultAll) {
                // Leaves `head` empty, so the fault goes out below with status 200, as XML-RPC
                // carries its faults.
                body = FaultEveryMethod(call);
            } else {
                body = Dispatch(call, s, fault == FaultMode::kShortBatch);
                c.quitAfterReply = s.quitRequested;
            }
        }
        events_.changed();
        if (c.phase == Connection::Phase::kSilent) return;

        c.closeAfterReply = !keepAlive;
        if (head.empty()) {
            // A 300-byte body is announced as 400, leaving the client waiting for 100 bytes that
            // do not come.
            const std::size_t announced =
                fault == FaultMode::kWrongLength ? body.size() + kWrongLengthExtra : body.size();
            head = ReplyHead(200, "OK", "text/xml", announced);
        }
        // Cut after the head is made, so the head still announces the full length: of 301 bytes,
        // 150 are sent.
        if (fault == FaultMode::kCut) body.resize(body.size() / 2);
        // Closing overrides keep-alive here, because the client could not tell where the next
        // reply starts.
        if (fault == FaultMode::kCut || fault == FaultMode::kWrongLength) c.closeAfterReply = true;
        c.out = head + body;
        c.sent = 0;
        if (fault == FaultMode::kSlow) {
            c.phase = Connection::Phase::kDelayed;
            c.due = now + milliseconds(slowMs);
        } else {
            c.phase = Connection::Phase::kWriting;
        }
    }

    // A multicall is one request but several method calls: with two inner calls, `requests` grows
    // by 1 and the method counts by 3 in all. With multicall switched off, the inner calls are not
    // counted.
    static void Count(SimState& s, const RpcCall& call) {
        ++s.requests;
        CountMethod(s, call.method);
        if (call.method == kMulticall && s.multicall) {
            for (const std::string& inner : MulticallMethods(call)) CountMethod(s, inner);
        }
    }

    static void CountMethod(SimState& s, const std::string& method) {
        // Once 256 different names are held, new ones are ignored while known ones go on counting,
        // so made-up names cannot grow the map without end.
        if (s.methodCalls.size() < kMaxCountedMethods || s.methodCalls.count(method)) {
            ++s.methodCalls[method];
        }
    }

    bool Send(Connection& c, Clock::time_point now) {
        while (c.sent < c.out.size()) {
            const int chunk =
                static_cast<int>(std::min<std::size_t>(c.out.size() - c.sent, 1 << 20));
            const int put = send(c.socket, c.out.data() + c.sent, chunk, 0);
            // A full socket buffer is no failure: `sent` keeps the place, and the connection waits
            // in kWriting until select() reports it writable.
            if (put == SOCKET_ERROR) return WSAGetLastError() == WSAEWOULDBLOCK;
            c.sent += static_cast<std::size_t>(put);
            c.lastActivity = now;
        }
        c.out.clear();
        c.sent = 0;
        if (c.quitAfterReply || c.closeAfterReply) {
            shutdown(c.socket, SD_SEND);
            return false;
        }
        c.phase = Connection::Phase::kReading;
        // Those bytes are already in c.in, so select() would not report them and the request would
        // be left waiting. Answer only queues the reply; it is sent in a later pass.
        return ServeBuffered(c, now);  // a request sent right behind the last one
    }

    SharedState& state_;
    ServerEvents events_;
    int mainPort_ = 0;
    int controlPort_ = 0;
    SOCKET main_ = INVALID_SOCKET;
    SOCKET control_ = INVALID_SOCKET;
    // Starts at the clock's epoch, so the first attempt to reopen is not held back.
    Clock::time_point nextListenTry_;
    std::list<Connection> connections_;
    int reportedConnections_ = 0;
    // Set by the thread that calls Stop and read by the loop's thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

RpcServer::RpcServer(SharedState& state, ServerEvents events)
    : loop_(std::make_unique<Loop>(state, std::move(events))) {}

// Defined here, where Loop is a complete type, so that its owner can delete it. Loop's destructor
// stops the thread, so an explicit Stop beforehand is optional.
RpcServer::~RpcServer() = default;

bool RpcServer::Open(std::string& error) { return loop_->Open(error); }

void RpcServer::Serve() { loop_->Serve(); }

void RpcServer::Stop() { loop_->Stop(); }

}  // namespace fldigi_sim
