// The socket layer's time limits against loopback peers. The Windows test program compiles
// this same file against Winsock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "loopback_http_server.h"
#include "platform/socket.h"

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds Since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

TEST(TcpConnect, IsRefusedWhenNothingListens) {
    EXPECT_EQ(platform::TcpConnect("127.0.0.1", loopback::UnusedLoopbackPort(), 5000), nullptr);
}

// A listener that never accepts takes only a handful of connections; the next handshake
// goes unanswered, and the connect must give up at its limit.
TEST(TcpConnect, GivesUpAtItsLimitWhenTheHandshakeIsNotAnswered) {
    loopback::SocketLibrary library;
    std::uint16_t port = 0;
    loopback::Socket listener = loopback::ListenOnLoopback(0, 0, port);
    ASSERT_TRUE(listener.valid());
    std::vector<std::unique_ptr<platform::TcpConnection>> queued;
    bool gaveUp = false;
    for (int i = 0; i < 16 && !gaveUp; ++i) {
        const auto start = Clock::now();
        auto connection = platform::TcpConnect("127.0.0.1", port, 300);
        if (connection) {
            queued.push_back(std::move(connection));
            continue;
        }
        gaveUp = true;
        EXPECT_LT(Since(start).count(), 3000);
    }
    EXPECT_TRUE(gaveUp);
}

TEST(TcpConnection, ReceiveTimesOutAndSeesTheClose) {
    loopback::SocketLibrary library;
    std::uint16_t port = 0;
    loopback::Socket listener = loopback::ListenOnLoopback(0, 4, port);
    ASSERT_TRUE(listener.valid());
    auto connection = platform::TcpConnect("127.0.0.1", port, 2000);
    ASSERT_NE(connection, nullptr);
    loopback::Socket peer(::accept(listener.get(), nullptr, nullptr));
    ASSERT_TRUE(peer.valid());

    char buffer[16];
    std::size_t received = 99;
    EXPECT_EQ(connection->Receive(buffer, sizeof buffer, received, 100),
              platform::IoResult::kTimeout);
    EXPECT_EQ(received, 0u);

    ASSERT_TRUE(loopback::SendEverything(peer.get(), "hi"));
    peer.Reset();
    std::string all;
    platform::IoResult result;
    while ((result = connection->Receive(buffer, sizeof buffer, received, 2000)) ==
           platform::IoResult::kOk) {
        all.append(buffer, received);
    }
    EXPECT_EQ(result, platform::IoResult::kClosed);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(all, "hi");
}

}  // namespace
