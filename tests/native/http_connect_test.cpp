// The socket layer's deadlines against loopback peers. The Windows test program compiles
// this same file against Winsock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "loopback_http_server.h"
#include "platform/socket.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds, cut rather than rounded: a wait of 299.9 ms reads as 299, so a lower bound
// set exactly at a deadline could fail by a fraction.
std::chrono::milliseconds Since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

TEST(TcpConnect, IsRefusedAtOnceWhenNothingListens) {
    const auto start = Clock::now();
    // The deadline of 5000 ms lies far above the 1500 ms allowed below, so a connect that merely
    // waited out its time could not pass as a refusal.
    const auto result =
        platform::TcpConnect("127.0.0.1", loopback::UnusedLoopbackPort(), platform::Deadline(5000));
    EXPECT_EQ(result.outcome, platform::ConnectOutcome::kRefused);
    EXPECT_EQ(result.connection, nullptr);
    EXPECT_LT(Since(start).count(), 1500);
}

// A listener that never accepts, with its queue full: the handshake goes unanswered, and
// the connect must give up at its deadline and say so.
TEST(TcpConnect, TimesOutAtItsDeadlineWhenTheHandshakeIsNotAnswered) {
    loopback::FullBacklogListener listener;
    // With room left in the queue the system would complete the handshake by itself, without any
    // accept, and the connect would succeed.
    ASSERT_TRUE(listener.Full());
    const auto start = Clock::now();
    const auto result = platform::TcpConnect("127.0.0.1", listener.Port(), platform::Deadline(300));
    const auto took = Since(start).count();
    EXPECT_EQ(result.outcome, platform::ConnectOutcome::kTimedOut);
    EXPECT_EQ(result.connection, nullptr);
    EXPECT_GE(took, 290);
    EXPECT_LT(took, 3000);
}

TEST(TcpConnection, ReceiveTimesOutAndSeesTheClose) {
    // Declared before the sockets, so it is destroyed after them.
    loopback::SocketLibrary library;
    std::uint16_t port = 0;
    loopback::Socket listener = loopback::ListenOnLoopback(0, 4, port);
    ASSERT_TRUE(listener.valid());
    // The connect can finish before accept is called because the system answers the handshake for
    // a listening socket. That lets one thread play both ends.
    auto connected = platform::TcpConnect("127.0.0.1", port, platform::Deadline(2000));
    ASSERT_EQ(connected.outcome, platform::ConnectOutcome::kConnected);
    ASSERT_NE(connected.connection, nullptr);
    platform::TcpConnection& connection = *connected.connection;
    loopback::Socket peer(::accept(listener.get(), nullptr, nullptr));
    ASSERT_TRUE(peer.valid());

    char buffer[16];
    // Starts at a value no read into 16 bytes can give, so the zero expected after the timeout
    // must have been written by Receive.
    std::size_t received = 99;
    EXPECT_EQ(connection.Receive(buffer, sizeof buffer, received, platform::Deadline(100)),
              platform::IoResult::kTimeout);
    EXPECT_EQ(received, 0u);

    ASSERT_TRUE(loopback::SendEverything(peer.get(), "hi"));
    // The close follows the data, so the two bytes must still arrive before the end of the stream
    // is reported.
    peer.Reset();
    std::string all;
    platform::IoResult result;
    const platform::Deadline deadline(2000);
    // TCP keeps no message boundaries: "hi" may come in one read or as "h" and "i", so the pieces
    // are joined until a result other than kOk ends the loop.
    while ((result = connection.Receive(buffer, sizeof buffer, received, deadline)) ==
           platform::IoResult::kOk) {
        all.append(buffer, received);
    }
    EXPECT_EQ(result, platform::IoResult::kClosed);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(all, "hi");
}

}  // namespace
