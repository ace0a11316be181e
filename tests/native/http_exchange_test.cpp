// One HTTP exchange against a real loopback server: the limit of the whole exchange, what
// is refused and what is too large, and the connection kept from one exchange to the next.
// The Windows test program compiles this same file against Winsock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "loopback_http_server_fldigi.h"
#include "xmlrpc/http_post.h"
#include "xmlrpc/http_reply_head.h"

namespace {

namespace fldigi = loopback::fldigi;
using loopback::LoopbackHttpServer;
using loopback::Reply;
using xmlrpc::PostOutcome;
using Clock = std::chrono::steady_clock;

struct Ended {
    PostOutcome outcome;
    std::string body;
    long long ms;
};

Ended Post(const std::string& url) {
    const auto start = Clock::now();
    auto result = xmlrpc::PostRequest(url, "<methodCall/>");
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    return {result.outcome, std::move(result.body), ms};
}

LoopbackHttpServer::Handler Always(Reply reply) {
    return [reply](const loopback::Request&) { return reply; };
}

std::string Hex(std::size_t n) {
    char text[20];
    std::snprintf(text, sizeof text, "%zx", n);
    return text;
}

// Fldigi's reply to log.get_call holding "DL7GOOD", chunked as a proxy might send it.
std::string ChunkedHead() { return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"; }
std::string ChunkedBody() {
    const std::string body = fldigi::ResponseBody(fldigi::StringValue("DL7GOOD"));
    const std::size_t cut = body.find("DL7G") + 4;
    return Hex(cut) + "\r\n" + body.substr(0, cut) + "\r\n" + Hex(body.size() - cut) + "\r\n" +
           body.substr(cut) + "\r\n0\r\n\r\n";
}

class HttpExchange : public ::testing::Test {
  protected:
    void TearDown() override {
        xmlrpc::SetReplyWaitLimitMsForTests(xmlrpc::kDefaultReplyWaitLimitMs);
    }
};

// Each of these would hold the caller for seconds or for ever if every wait had its own
// limit; the whole exchange must end at the limit, as not answered. The cases run side by
// side so the test takes one limit, not four.
TEST_F(HttpExchange, EndsAtTheLimitHoweverTheServerStalls) {
    ASSERT_EQ(xmlrpc::ReplyWaitLimitMs(), 2000u);
    const std::string reply = fldigi::Success(fldigi::StringValue("rx")).bytes;
    LoopbackHttpServer silent(Always({Reply::Kind::kSilent, ""}));
    // A byte every 100 ms: the whole reply would take over 20 s.
    LoopbackHttpServer trickle(Always({Reply::Kind::kTrickle, reply, 100}));
    // A byte every 10 ms: the head is in after about a second, the body would take 10 s more.
    const std::string longReply =
        fldigi::Success(fldigi::StringValue(std::string(1000, 'x'))).bytes;
    LoopbackHttpServer trickleBody(Always({Reply::Kind::kTrickle, longReply, 10}));
    // 15 bytes in 1.5 s, then nothing: an exchange that gave each wait a limit of its own
    // would end only 2 s after the last byte.
    LoopbackHttpServer trickleThenHold(
        Always({Reply::Kind::kTrickleAndHold, reply.substr(0, 15), 100}));
    // A body that runs to the close, but the server keeps the connection open: the body is
    // not known to be whole, so this is no answer.
    LoopbackHttpServer bodyHeldOpen(
        Always({Reply::Kind::kSendAndHold,
                "HTTP/1.0 200 OK\r\n\r\n" + fldigi::ResponseBody(fldigi::StringValue("DL1ABC"))}));
    loopback::FullBacklogListener fullQueue;
    ASSERT_TRUE(silent.Listening() && trickle.Listening() && trickleBody.Listening() &&
                trickleThenHold.Listening() && bodyHeldOpen.Listening());
    ASSERT_TRUE(fullQueue.Full());

    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"accepts and stays silent", silent.Url()},
        {"trickles a byte every 100 ms", trickle.Url()},
        {"trickles its body", trickleBody.Url()},
        {"trickles, then holds", trickleThenHold.Url()},
        {"body to the close, held open", bodyHeldOpen.Url()},
        {"accept queue full", fullQueue.Url()},
    };
    std::vector<std::future<Ended>> running;
    for (const Case& c : cases) running.push_back(std::async(std::launch::async, Post, c.url));
    for (std::size_t i = 0; i < running.size(); ++i) {
        const Ended ended = running[i].get();
        EXPECT_EQ(ended.outcome, PostOutcome::kNoAnswer) << cases[i].name;
        EXPECT_EQ(ended.body, "") << cases[i].name;
        EXPECT_GE(ended.ms, 1900) << cases[i].name;
        // The exchange's own limit, not one limit per wait: near 2 s, never 2 s more.
        EXPECT_LT(ended.ms, 2500) << cases[i].name;
        std::printf("[ figures  ] %-30s ended after %lld ms\n", cases[i].name, ended.ms);
    }
    EXPECT_EQ(trickle.RequestCount(), 1u);
    EXPECT_LT(trickle.BytesSent(), reply.size());
    EXPECT_GT(trickleBody.BytesSent(), longReply.find("\r\n\r\n") + 4);
    EXPECT_LT(trickleBody.BytesSent(), longReply.size());
}

TEST_F(HttpExchange, IsRefusedAtOnceWhenNothingListensOrTheUrlIsUnusable) {
    const std::string unused =
        "http://127.0.0.1:" + std::to_string(loopback::UnusedLoopbackPort()) + "/RPC2";
    for (const std::string& url : {unused, std::string("https://127.0.0.1:7362/RPC2")}) {
        const Ended ended = Post(url);
        EXPECT_EQ(ended.outcome, PostOutcome::kRefused) << url;
        EXPECT_LT(ended.ms, 1000) << url;
        std::printf("[ figures  ] refused %-40s ended after %lld ms\n", url.c_str(), ended.ms);
    }
}

TEST_F(HttpExchange, RefusesABodyOverTheLimitWithoutReadingOn) {
    const std::string limit(xmlrpc::kMaxReplyBodySize, 'x');
    const std::string over(100 * 1024, 'x');
    const std::string lengthHead = "HTTP/1.1 200 OK\r\nContent-Length: ";
    const std::string toClose = "HTTP/1.0 200 OK\r\n\r\n";
    struct Case {
        const char* name;
        Reply reply;
        PostOutcome outcome;
        std::size_t bodySize;
    };
    const Case cases[] = {
        {"64 KiB with Content-Length",
         {Reply::Kind::kSend, lengthHead + std::to_string(limit.size()) + "\r\n\r\n" + limit},
         PostOutcome::kAnswered,
         limit.size()},
        {"64 KiB to the close",
         {Reply::Kind::kSend, toClose + limit},
         PostOutcome::kAnswered,
         limit.size()},
        {"100 KiB with Content-Length",
         {Reply::Kind::kSend, lengthHead + std::to_string(over.size()) + "\r\n\r\n" + over},
         PostOutcome::kNoAnswer,
         0},
        {"100 KiB to the close", {Reply::Kind::kSend, toClose + over}, PostOutcome::kNoAnswer, 0},
    };
    // A long exchange limit, so an early end shows the size stopped it, not the clock.
    xmlrpc::SetReplyWaitLimitMsForTests(10000);
    for (const Case& c : cases) {
        LoopbackHttpServer server(Always(c.reply));
        ASSERT_TRUE(server.Listening());
        const Ended ended = Post(server.Url());
        EXPECT_EQ(ended.outcome, c.outcome) << c.name;
        EXPECT_EQ(ended.body.size(), c.bodySize) << c.name;
        EXPECT_LT(ended.ms, 2000) << c.name;
        std::printf("[ figures  ] %-30s ended after %lld ms\n", c.name, ended.ms);
    }
    // Read to the end, this body never ends; it must fail as soon as it passes the limit.
    LoopbackHttpServer endless(Always({Reply::Kind::kEndless, toClose}));
    ASSERT_TRUE(endless.Listening());
    const Ended ended = Post(endless.Url());
    EXPECT_EQ(ended.outcome, PostOutcome::kNoAnswer);
    EXPECT_LT(ended.ms, 2000);
    std::printf("[ figures  ] endless body ended after %lld ms, %zu bytes sent by then\n", ended.ms,
                endless.BytesSent());
}

// Taken as it stands, a chunked body hands its chunk sizes on as data ("DL7G\r\n31\r\nOOD"
// in the call field); the exchange fails as soon as the head says so, even when the server
// then leaves the body open.
TEST_F(HttpExchange, RefusesATransferCodingAtOnce) {
    const std::string plain = fldigi::ResponseBody(fldigi::StringValue("DL7GOOD"));
    struct Case {
        const char* name;
        std::string reply;
        PostOutcome outcome;
        Reply::Kind kind = Reply::Kind::kSend;
    };
    const Case cases[] = {
        {"chunked", ChunkedHead() + ChunkedBody(), PostOutcome::kNoAnswer},
        {"chunked, left open", ChunkedHead() + ChunkedBody().substr(0, 20), PostOutcome::kNoAnswer,
         Reply::Kind::kSendAndHold},
        {"chunked with a length too",
         "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(ChunkedBody().size()) +
             "\r\nTransfer-Encoding: chunked\r\n\r\n" + ChunkedBody(),
         PostOutcome::kNoAnswer},
        {"gzip", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n" + plain,
         PostOutcome::kNoAnswer},
        {"identity", "HTTP/1.0 200 OK\r\nTransfer-Encoding: identity\r\n\r\n" + plain,
         PostOutcome::kAnswered},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(Always({c.kind, c.reply}));
        ASSERT_TRUE(server.Listening());
        const Ended ended = Post(server.Url());
        EXPECT_EQ(ended.outcome, c.outcome) << c.name;
        EXPECT_EQ(ended.body, c.outcome == PostOutcome::kAnswered ? plain : "") << c.name;
        EXPECT_LT(ended.ms, 1000) << c.name;
        std::printf("[ figures  ] %-30s ended after %lld ms\n", c.name, ended.ms);
    }
}

// Fldigi's reply carrying the text, HTTP/1.1 and without a Connection header as Fldigi
// writes it, behind the given head line when another is asked.
std::string ReplyWith(const std::string& text, const std::string& statusLine = "HTTP/1.1 200 OK",
                      const std::string& extraHeader = "") {
    const std::string body = fldigi::ResponseBody(fldigi::StringValue(text));
    return statusLine + "\r\n" + extraHeader + "Content-length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// The tick's reads over one kept connection: reused while the server keeps it, given up
// for a new one whenever the server closed it or the reply leaves it unusable, and each
// request asked of the server exactly once either way.
TEST_F(HttpExchange, KeptConnectionIsReusedWhileTheServerKeepsItAndReplacedWhenNot) {
    using Kind = Reply::Kind;
    struct Case {
        const char* name;
        // The reply to the n-th request, answering with "answer <n>".
        std::function<Reply(int)> reply;
        int pauseMs;  // between the exchanges
        std::size_t connections;
    };
    const auto kept = [](int n) {
        return Reply{Kind::kSendAndServeNext, ReplyWith("answer " + std::to_string(n))};
    };
    const Case cases[] = {
        {"keeps the connection", kept, 0, 1},
        {"closes after each answer",
         [](int n) {
             return Reply{Kind::kSend, ReplyWith("answer " + std::to_string(n))};
         },
         0, 3},
        {"drops an idle connection",
         [](int n) {
             return Reply{Kind::kSendAndServeNext, ReplyWith("answer " + std::to_string(n)), 100,
                          50};
         },
         250, 3},
        {"answers HTTP/1.0",
         [](int n) {
             return Reply{Kind::kSendAndServeNext,
                          ReplyWith("answer " + std::to_string(n), "HTTP/1.0 200 OK")};
         },
         0, 3},
        {"says Connection: close",
         [](int n) {
             return Reply{Kind::kSendAndServeNext,
                          ReplyWith("answer " + std::to_string(n), "HTTP/1.1 200 OK",
                                    "Connection: close\r\n")};
         },
         0, 3},
        {"says keep-alive in HTTP/1.0",
         [](int n) {
             return Reply{Kind::kSendAndServeNext,
                          ReplyWith("answer " + std::to_string(n), "HTTP/1.0 200 OK",
                                    "Connection: Keep-Alive\r\n")};
         },
         0, 1},
        // Read on that connection, the stray reply would be taken for the next one's.
        {"sends more than its body",
         [](int n) {
             return Reply{Kind::kSendAndServeNext,
                          ReplyWith("answer " + std::to_string(n)) + ReplyWith("stray")};
         },
         0, 3},
    };
    for (const Case& c : cases) {
        std::atomic<int> asked{0};
        LoopbackHttpServer server([&](const loopback::Request&) { return c.reply(asked++); });
        ASSERT_TRUE(server.Listening());
        xmlrpc::KeptConnection connection;
        for (int n = 0; n < 3; ++n) {
            if (n > 0) std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
            const auto posted =
                xmlrpc::PostRequest(server.Url(), "<methodCall/>", 2000, connection);
            EXPECT_EQ(posted.outcome, PostOutcome::kAnswered) << c.name << " #" << n;
            EXPECT_NE(posted.body.find("answer " + std::to_string(n)), std::string::npos)
                << c.name << " #" << n << ": " << posted.body;
        }
        EXPECT_EQ(server.RequestCount(), 3u) << c.name;
        EXPECT_EQ(server.ConnectionCount(), c.connections) << c.name;
        for (const loopback::Request& request : server.Requests()) {
            EXPECT_NE(request.raw.find("\r\nConnection: keep-alive\r\n"), std::string::npos)
                << c.name;
        }
    }
}

// Only a connection that ended before the reply began is given up for a new one, once; a
// server that stays silent on it is not asked again, and one that closes every connection
// unanswered is asked twice, not for ever.
TEST_F(HttpExchange, KeptConnectionAsksOnceMoreOnlyWhenItEndedUnanswered) {
    using Kind = Reply::Kind;
    struct Case {
        const char* name;
        Reply second;  // to the second request on the first connection
        Reply later;   // to every request on a later connection
        PostOutcome outcome;
        std::size_t requests;  // the server received in all
        bool keptAfter;        // a connection is kept for the next request
    };
    const Reply answer{Kind::kSend, ReplyWith("again")};
    const Reply closeNow{Kind::kCloseNow, ""};
    const Reply silent{Kind::kSilent, ""};
    const Reply halfAReply{Kind::kSend, ReplyWith("again").substr(0, 40)};
    const Case cases[] = {
        // The new connection's answer says nothing of a close: that one is kept.
        {"closes it unanswered", closeNow, answer, PostOutcome::kAnswered, 3, true},
        {"closes every one unanswered", closeNow, closeNow, PostOutcome::kNoAnswer, 3, false},
        {"stays silent", silent, answer, PostOutcome::kNoAnswer, 2, false},
        {"sends half a reply and closes", halfAReply, answer, PostOutcome::kNoAnswer, 2, false},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server([&](const loopback::Request& request) {
            if (request.connection > 0) return c.later;
            if (request.onConnection == 0)
                return Reply{Kind::kSendAndServeNext, ReplyWith("first")};
            return c.second;
        });
        ASSERT_TRUE(server.Listening());
        xmlrpc::KeptConnection connection;
        ASSERT_EQ(xmlrpc::PostRequest(server.Url(), "<methodCall/>", 500, connection).outcome,
                  PostOutcome::kAnswered)
            << c.name;
        const auto start = Clock::now();
        const auto posted = xmlrpc::PostRequest(server.Url(), "<methodCall/>", 500, connection);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_EQ(posted.outcome, c.outcome) << c.name;
        EXPECT_LT(ms, 1000) << c.name;  // within the one limit, asked again or not
        EXPECT_EQ(server.RequestCount(), c.requests) << c.name;
        EXPECT_EQ(connection.Open(), c.keptAfter) << c.name;
    }
}

// A restarted Fldigi: the kept connection died with the old server, the port refuses while
// nothing listens, and the new server is asked on a connection of its own.
TEST_F(HttpExchange, KeptConnectionFollowsAServerThatRestartsOnItsPort) {
    auto first = std::make_unique<LoopbackHttpServer>(
        Always({Reply::Kind::kSendAndServeNext, ReplyWith("old")}));
    ASSERT_TRUE(first->Listening());
    const std::uint16_t port = first->Port();
    const std::string url = first->Url();
    xmlrpc::KeptConnection connection;
    EXPECT_EQ(xmlrpc::PostRequest(url, "<methodCall/>", 2000, connection).outcome,
              PostOutcome::kAnswered);
    EXPECT_TRUE(connection.Open());
    first.reset();
    EXPECT_EQ(xmlrpc::PostRequest(url, "<methodCall/>", 2000, connection).outcome,
              PostOutcome::kRefused);
    LoopbackHttpServer second(Always({Reply::Kind::kSendAndServeNext, ReplyWith("new")}), port);
    ASSERT_TRUE(second.Listening());
    const auto posted = xmlrpc::PostRequest(url, "<methodCall/>", 2000, connection);
    EXPECT_EQ(posted.outcome, PostOutcome::kAnswered);
    EXPECT_NE(posted.body.find("new"), std::string::npos);
    EXPECT_EQ(second.RequestCount(), 1u);
}

}  // namespace
