// The call layer against a real HTTP server on the loopback interface. The Windows test
// program compiles this same file against Winsock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "loopback_http_server_fldigi.h"
#include "xmlrpc/http_post.h"
#include "xmlrpc_calls.h"

namespace {

namespace fldigi = loopback::fldigi;
using loopback::LoopbackHttpServer;
using loopback::Reply;

// Snapshot of the four globals in which the call layer leaves the outcome of its last call.
// Comparing them as one unit shows a call that sets the failure flag but leaves an old code or
// text behind.
struct Record {
    bool failed;
    std::int32_t code;
    std::string text;
    std::string response;
};

// Fills the members by position, so the order here must follow the declaration of Record. The
// strings are copied, and a later call cannot change a snapshot already taken.
Record LastRecord() {
    return {xmlrpc::LastCallFailed, xmlrpc::LastFaultCode, xmlrpc::LastFaultString,
            xmlrpc::LastResponse};
}

// Uses EXPECT, not ASSERT, so one wrong field does not hide the state of the others. The text in
// what names the call or table row, since the reported line is the same for each caller.
void ExpectRecord(const Record& expected, const std::string& what) {
    const Record actual = LastRecord();
    EXPECT_EQ(actual.failed, expected.failed) << what;
    EXPECT_EQ(actual.code, expected.code) << what;
    EXPECT_EQ(actual.text, expected.text) << what;
    EXPECT_EQ(actual.response, expected.response) << what;
}

// The record that a failed exchange must leave. Code 999 and the empty response set it apart from
// a fault sent by the server, which in these tests has code -1 and keeps its body in LastResponse.
const Record kPostFailed{true, 999, "Post request failed", ""};

// Leaves a stale record behind, so every test sees its call overwrite all fields.
void SoilRecord() {
    // False is also the value after a success, so soiling proves only that a failure sets the
    // flag. That a success clears it is shown by the test that makes a failing call first.
    xmlrpc::LastCallFailed = false;
    xmlrpc::LastFaultCode = 12345;
    xmlrpc::LastFaultString = "stale";
    xmlrpc::LastResponse = "stale";
}

// The reply is captured by value because the handler runs after this function has returned. It
// ignores the request, so repeated calls to one server get the same answer.
LoopbackHttpServer::Handler Always(Reply reply) {
    return [reply](const loopback::Request&) { return reply; };
}

// The call layer keeps its record and its wait limit in globals shared by the whole test program.
// The fixture therefore sets the first before each test and restores the second afterwards.
class XmlRpcCall : public ::testing::Test {
  protected:
    void SetUp() override { SoilRecord(); }
    // GoogleTest runs this even when an ASSERT has ended the test early, so a shortened limit
    // cannot leak into later tests.
    void TearDown() override {
        xmlrpc::SetReplyWaitLimitMsForTests(xmlrpc::kDefaultReplyWaitLimitMs);
    }
};

// An empty string and false are also what a valid but empty answer gives. The caller can tell the
// two apart only by the record, so both are checked for each call.
TEST_F(XmlRpcCall, FailsAtOnceWhenNothingListens) {
    const std::string url =
        "http://127.0.0.1:" + std::to_string(loopback::UnusedLoopbackPort()) + "/RPC2";
    EXPECT_EQ(xmlrpc::CallString(url, "main.get_trx_status"), "");
    ExpectRecord(kPostFailed, "CallString");
    // Without this, CallFlag could leave the record untouched and still pass on what CallString
    // wrote.
    SoilRecord();
    EXPECT_FALSE(xmlrpc::CallFlag(url, "main.get_reverse"));
    ExpectRecord(kPostFailed, "CallFlag");
}

// The server accepts the request and never answers, so only the wait limit can end the call. It is
// cut to 200 ms to keep the test short, and has to be set before the call. The count of one shows
// that the request is not sent again after the wait runs out.
TEST_F(XmlRpcCall, GivesUpOnASilentServerAfterTheWaitLimit) {
    LoopbackHttpServer server(Always({Reply::Kind::kSilent, ""}));
    ASSERT_TRUE(server.Listening());
    xmlrpc::SetReplyWaitLimitMsForTests(200);
    EXPECT_EQ(xmlrpc::CallString(server.Url(), "main.get_trx_status"), "");
    ExpectRecord(kPostFailed, "silent");
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(XmlRpcCall, TreatsBrokenRepliesAsFailedPosts) {
    const std::string body = fldigi::ResponseBody(fldigi::StringValue("rx"));
    // The head is written for the whole body, so cutting 5 bytes off the end leaves a
    // Content-length that promises more than arrives. Cutting to 40 bytes ends the reply before
    // the blank line that closes the head.
    const std::string full = fldigi::HttpReply(body);
    struct Case {
        const char* name;
        Reply reply;
    };
    // The lengths fail for different reasons. 99999999999999999999 does not fit in 64 bits, while
    // 1000000000000 does but lies far beyond the two bytes sent. 0x10 must be refused as a whole:
    // reading only its leading 0 would turn the reply into a success with an empty body.
    const Case cases[] = {
        {"closed without reply", {Reply::Kind::kCloseNow, ""}},
        {"body shorter than Content-length", {Reply::Kind::kSend, full.substr(0, full.size() - 5)}},
        {"closed inside the head", {Reply::Kind::kSend, full.substr(0, 40)}},
        {"malformed status line",
         {Reply::Kind::kSend, "HTTP/1.1 OK\r\nContent-length: 2\r\n\r\nrx"}},
        {"no HTTP at all", {Reply::Kind::kSend, body}},
        {"absurd Content-Length",
         {Reply::Kind::kSend, "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nrx"}},
        {"huge Content-Length",
         {Reply::Kind::kSend, "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\nrx"}},
        {"unreadable Content-Length",
         {Reply::Kind::kSend, "HTTP/1.1 200 OK\r\nContent-Length: 0x10\r\n\r\n" + body}},
    };
    for (const Case& c : cases) {
        // Each row gets its own server, which is destroyed at the end of the pass, so no
        // connection or handler carries over to the next row.
        LoopbackHttpServer server(Always(c.reply));
        ASSERT_TRUE(server.Listening());
        SoilRecord();
        EXPECT_EQ(xmlrpc::CallString(server.Url(), "main.get_trx_status"), "") << c.name;
        ExpectRecord(kPostFailed, c.name);
    }
}

// A reply that is complete as HTTP counts as a successful call, even with status 404 and no value
// in it. CallString then returns an empty string, and LastResponse holds the page that came back.
TEST_F(XmlRpcCall, UsesTheBodyWhateverTheStatus) {
    const std::string html = "<html><body><h1>404 Not Found</h1></body></html>";
    const std::string value = fldigi::ResponseBody(fldigi::StringValue("tx"));
    struct Case {
        const char* name;
        std::string reply;
        std::string body;
        std::string text;
    };
    // The body ends at Content-length if there is one, so "trailing" is cut off. Without that
    // header it ends where the server closes the connection.
    const Case cases[] = {
        {"404 with HTML",
         "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " +
             std::to_string(html.size()) + "\r\n\r\n" + html,
         html, ""},
        {"no Content-Length: body runs to the close", "HTTP/1.0 200 OK\r\n\r\n" + value, value,
         "tx"},
        {"bytes past Content-length are not body", fldigi::HttpReply(value) + "trailing", value,
         "tx"},
        {"empty body", "HTTP/1.1 200 OK\r\nContent-length: 0\r\n\r\n", "", ""},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(Always({Reply::Kind::kSend, c.reply}));
        ASSERT_TRUE(server.Listening());
        SoilRecord();
        EXPECT_EQ(xmlrpc::CallString(server.Url(), "main.get_trx_status"), c.text) << c.name;
        ExpectRecord({false, 0, "", c.body}, c.name);
        SoilRecord();
        // None of these bodies holds an i4 element, so the flag is false although the call itself
        // succeeded.
        EXPECT_FALSE(xmlrpc::CallFlag(server.Url(), "main.get_reverse")) << c.name;
        ExpectRecord({false, 0, "", c.body}, c.name);
    }
}

// The fault is taken from the body although the status is 500. LastFaultString holds the unescaped
// message, with &apos; turned into an apostrophe, while LastResponse keeps the body as it was
// received.
TEST_F(XmlRpcCall, RecordsAFaultReplyWithStatus500) {
    const std::string fault = fldigi::FaultBody("Method &apos;x&apos; not found");
    const std::string reply =
        "HTTP/1.1 500 Internal Server Error\r\nContent-length: " + std::to_string(fault.size()) +
        "\r\n\r\n" + fault;
    LoopbackHttpServer server(Always({Reply::Kind::kSend, reply}));
    ASSERT_TRUE(server.Listening());
    EXPECT_EQ(xmlrpc::CallString(server.Url(), "x"), "");
    ExpectRecord({true, -1, "Method 'x' not found", fault}, "CallString");
    SoilRecord();
    EXPECT_FALSE(xmlrpc::CallFlag(server.Url(), "x"));
    ExpectRecord({true, -1, "Method 'x' not found", fault}, "CallFlag");
}

// The steps build on each other: failure, success, fault, then the lower-level call. Soiling in
// between would destroy the state that each step has to overwrite.
TEST_F(XmlRpcCall, ASuccessAfterAFailureClearsTheRecord) {
    const std::string body = fldigi::ResponseBody(fldigi::IntValue(1));
    LoopbackHttpServer server(Always({Reply::Kind::kSend, fldigi::HttpReply(body)}));
    ASSERT_TRUE(server.Listening());
    const std::string nowhere =
        "http://127.0.0.1:" + std::to_string(loopback::UnusedLoopbackPort()) + "/RPC2";
    EXPECT_FALSE(xmlrpc::CallFlag(nowhere, "main.get_reverse"));
    ExpectRecord(kPostFailed, "failed call");
    EXPECT_TRUE(xmlrpc::CallFlag(server.Url(), "main.get_reverse"));
    ExpectRecord({false, 0, "", body}, "successful call");

    const std::string fault = fldigi::FaultBody("boom");
    // The first server stays up beside this one because the last step calls it again. The fault is
    // needed to put a body into LastResponse that differs from the one XmlRpcCall returns next.
    LoopbackHttpServer faulty(Always({Reply::Kind::kSend, fldigi::HttpReply(fault)}));
    ASSERT_TRUE(faulty.Listening());
    EXPECT_EQ(xmlrpc::CallString(faulty.Url(), "x"), "");
    ExpectRecord({true, -1, "boom", fault}, "fault");
    // XmlRpcCall hands the body to its caller and resets flag, code and text, but does not store
    // the body. LastResponse therefore still shows the fault from the call before.
    EXPECT_EQ(xmlrpc::XmlRpcCall(server.Url(), "x", "", ""), body);
    ExpectRecord({false, 0, "", fault}, "XmlRpcCall leaves LastResponse alone");
}

// Makes four calls, then compares what the server recorded: raw is the complete request and
// firstSegment its first piece. Both must equal the expected text, which fails if head and body
// are sent separately.
TEST_F(XmlRpcCall, SendsTheWholeRequestInOneSegment) {
    LoopbackHttpServer server(fldigi::MethodTable({{"m.x", fldigi::StringValue("ok")}}));
    ASSERT_TRUE(server.Listening());
    struct Case {
        std::string firstArg;
        std::string secondArg;
        bool asBase64;
        std::string params;
    };
    // An empty argument produces no param element. In the last row the first argument is empty, so
    // "dropped" is left out too and the request has no params element at all.
    const Case cases[] = {
        {"a<b", "c", false,
         "<params><param><value><string>a&lt;b</string></value></param><param><value><string>c"
         "</string></value></param></params>"},
        {"foo", "", true, "<params><param><value><base64>Zm9v</base64></value></param></params>"},
        {"", "dropped", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlrpc::CallStringArgs(server.Url(), "m.x", c.firstArg, c.secondArg, c.asBase64),
                  "ok");
    }
    const std::string flagBody =
        "<?xml version=\"1.0\"?><methodCall><methodName>m.x</methodName><params><param><value>"
        "<boolean>0</boolean></value></param></params></methodCall>";
    EXPECT_EQ(xmlrpc::CallStringFlagArg(server.Url(), "m.x", false), "ok");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // The calls ran one after another, so requests 0 to 2 match the table rows and request 3 is
    // the flag call. A new row needs the count above and the limit in this loop changed with it.
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const std::string body =
            i < 3 ? "<?xml version=\"1.0\"?><methodCall><methodName>m.x</methodName>" +
                        cases[i].params + "</methodCall>"
                  : flagBody;
        const std::string expected =
            "POST /RPC2 HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
            "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n" + body;
        EXPECT_EQ(requests[i].raw, expected) << i;
        EXPECT_EQ(requests[i].firstSegment, expected) << i;
    }
}

TEST_F(XmlRpcCall, ReadsALargeReplyArrivingInManyPieces) {
    // The pattern runs through the values 0 to 250, zero bytes and markup characters included, and
    // repeats every 251 bytes. The 40000 bytes become 53336 base64 characters before line breaks.
    std::string bytes;
    // Over 50 KiB as base64: many receives, yet within the reply size limit.
    for (int i = 0; i < 40000; ++i) bytes += static_cast<char>(i * 31 % 251);
    LoopbackHttpServer server(fldigi::MethodTable({{"rx.get_data", fldigi::Base64Value(bytes)}}));
    ASSERT_TRUE(server.Listening());
    EXPECT_EQ(xmlrpc::CallString(server.Url(), "rx.get_data"), bytes);
    EXPECT_FALSE(xmlrpc::LastCallFailed);
}

}  // namespace
