// Fldigi's operations against a loopback server answering as Fldigi 4.1.23 does, one
// read at a time. The server here lacks system.multicall, so each read ends as a call of
// its own after the batch was refused.
#include "companions/fldigi_rpc.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "fldigi_reads.h"
#include "loopback_http_server_fldigi.h"
#include "platform/memory/fake_number_format.h"
#include "platform/memory/memory_window_system.h"
#include "platform/platform.h"

namespace {

namespace fldigi = loopback::fldigi;
using loopback::LoopbackHttpServer;

const std::string kNoParams = "";

// The whole body the client is expected to send, compared byte for byte, so a space or an
// attribute more in the client's request fails the tests that use it. The params go in as they
// are: the caller passes them already marked up and escaped.
std::string RequestBody(const std::string& method, const std::string& params) {
    return "<?xml version=\"1.0\"?><methodCall><methodName>" + method + "</methodName>" + params +
           "</methodCall>";
}

// The backends, the Fldigi port and the state of the link outlive a test, so the fixture sets them
// up and puts them back; otherwise one test's server or refused batch would reach into the next.
class FldigiRpc : public ::testing::Test {
  protected:
    void SetUp() override {
        // The backends are copied whole before one is replaced, so a test may replace others too,
        // as the window search does, and still have them put back.
        saved_ = platform::Current();
        platform::Current().numbers = &numbers_;
    }
    // The last server's port is given up here, as nobody listens on it once the test is over. The
    // backends go back while numbers_ still exists, so no pointer to it is left behind.
    void TearDown() override {
        companions::ResetFldigiRpc();
        companions::SetFldigiPort(companions::kDefaultFldigiPort);
        platform::Current() = saved_;
    }
    // Points the operations at a server that answers with values from the table.
    std::unique_ptr<LoopbackHttpServer> Serve(std::map<std::string, std::string> values) {
        companions::ResetFldigiRpc();  // a new server is tried with the batch first
        auto server = std::make_unique<LoopbackHttpServer>(fldigi::MethodTable(std::move(values)));
        // The port is known only once the server exists. The caller must hold the returned server
        // for as long as it asks: when it is destroyed, the operations still point at its port.
        companions::SetFldigiPort(server->Port());
        return server;
    }

    platform::memory::FakeNumberFormat numbers_;
    platform::Backends saved_;
};

TEST_F(FldigiRpc, TextOperationsGiveTheReplyValue) {
    struct Case {
        const char* method;
        std::function<std::string()> operation;
        std::string value;
        std::string expected;
    };
    // 24 bytes with a line break and a two-byte letter, then 120 letters running A to Z over and
    // over and ending at P: 144 bytes, which are 192 characters in base64.
    std::string rxBytes = "CQ CQ de DL1ABC\r\nZ\xC3\xBCrich";
    for (int i = 0; i < 120; ++i) rxBytes += static_cast<char>('A' + i % 26);
    // Values with markup characters, a quote or UTF-8 must come back as plain text, with none of
    // the escapes used on the way. An empty report is a value like another.
    const Case cases[] = {
        {"main.get_trx_status", fldigi_reads::TrxStatus, fldigi::StringValue("rx"), "rx"},
        {"log.get_call", fldigi_reads::Call, fldigi::StringValue("DL1ABC/P"), "DL1ABC/P"},
        {"log.get_name", fldigi_reads::Name, fldigi::StringValue("Jos\xC3\xA9 & \"Al\""),
         "Jos\xC3\xA9 & \"Al\""},
        {"log.get_qth", fldigi_reads::Qth, fldigi::StringValue("<Bad> Ems'"), "<Bad> Ems'"},
        {"log.get_locator", fldigi_reads::Locator, fldigi::StringValue("JO31ab"), "JO31ab"},
        {"log.get_rst_in", fldigi_reads::RstIn, fldigi::StringValue("599"), "599"},
        {"log.get_rst_out", fldigi_reads::RstOut, fldigi::StringValue(""), ""},
        {"rx.get_data", fldigi_reads::RxText, fldigi::Base64Value(rxBytes), rxBytes},
        {"modem.get_name", fldigi_reads::ModemName, fldigi::StringValue("BPSK31"), "BPSK31"},
    };
    for (const Case& c : cases) {
        // A new server and a reset link for each case, so that each sees the same two requests:
        // the batch, which is refused, then the call itself.
        auto server = Serve({{c.method, c.value}});
        EXPECT_EQ(c.operation(), c.expected) << c.method;
        const auto requests = server->Requests();
        // Ends the test on a wrong count, since the lines below index both requests.
        ASSERT_EQ(requests.size(), 2u) << c.method;
        EXPECT_EQ(requests[0].method, "system.multicall");
        EXPECT_EQ(requests[1].body, RequestBody(c.method, kNoParams));
    }
}

TEST_F(FldigiRpc, RxDataIsEmptyWhenFldigiHasNothingNew) {
    auto server = Serve({{"rx.get_data", "<value><base64></base64></value>"}});
    EXPECT_EQ(fldigi_reads::RxText(), "");
}

// Dashes and underscores go wherever they stand, also at the ends and in a row: THOR_22-X gives
// THOR22X, and a name of nothing else comes out empty.
TEST_F(FldigiRpc, ModemNameLosesEveryDashAndUnderscore) {
    const std::pair<std::string, std::string> cases[] = {
        {"AB-1_2", "AB12"},
        {"MFSK-16", "MFSK16"},
        {"-_-__", ""},
        {"THOR_22-X", "THOR22X"},
    };
    for (const auto& [name, cleaned] : cases) {
        auto server = Serve({{"modem.get_name", fldigi::StringValue(name)}});
        EXPECT_EQ(fldigi_reads::ModemName(), cleaned) << name;
    }
}

// A single point or comma is the decimal separator whatever the system's settings say: 7070.000 is
// 7070 even where the point groups thousands, not 7070000. Two separators, as in 14.070,5 or
// 7.070.000, no text or no number give 0.
TEST_F(FldigiRpc, FrequencyIsReadUnderEitherDecimalSeparator) {
    struct Case {
        char decimal;
        char thousand;
        std::string value;
        double expected;
    };
    const Case cases[] = {
        {'.', ',', "7070.000", 7070.0},
        {',', '.', "7070.000", 7070.0},
        {',', ' ', "14071.500", 14071.5},
        {',', '.', "14071,500", 14071.5},
        // Fldigi writes with its own locale's separator, never grouped.
        {'.', ',', "14070,5", 14070.5},
        {'.', ' ', "14071,500", 14071.5},
        {'.', ',', "14.070,5", 0},
        {'.', ',', "", 0},
        {'.', ',', "abc", 0},
        {',', '.', "7.070.000", 0},
    };
    for (const Case& c : cases) {
        // The platform holds a pointer to numbers_, so the separators set here count for the read
        // below without a new SetUp.
        numbers_.decimal = c.decimal;
        numbers_.thousand = c.thousand;
        auto server = Serve({{"log.get_frequency", fldigi::StringValue(c.value)}});
        // Compared exactly, which works because the expected values are whole or end in a half,
        // and a double holds those without rounding.
        EXPECT_EQ(fldigi_reads::Frequency(), c.expected)
            << c.value << " with " << c.decimal << c.thousand;
    }
}

TEST_F(FldigiRpc, FlagOperationsReadTheI4Element) {
    for (int reverse : {0, 1}) {
        auto server = Serve({{"main.get_reverse", fldigi::IntValue(reverse)}});
        EXPECT_EQ(fldigi_reads::Reverse(), reverse == 1);
    }
    auto server = Serve({{"log.clear", fldigi::NoValue()}});
    // The reply carries no value, so the result is false although the server took the command. The
    // single request shows that a command goes out directly, without trying the batch first.
    EXPECT_FALSE(companions::FldigiClearLog());
    ASSERT_EQ(server->RequestCount(), 1u);
    EXPECT_EQ(server->Requests()[0].body, RequestBody("log.clear", kNoParams));
}

// The flag is written as a boolean, 1 or 0, though it is read back as an i4. Three requests for
// three commands: none is preceded by a batch or sent again.
TEST_F(FldigiRpc, CommandsSendTheirRequests) {
    auto server =
        Serve({{"main.set_reverse", fldigi::NoValue()}, {"text.clear_rx", fldigi::NoValue()}});
    companions::FldigiSetReverse(true);
    companions::FldigiSetReverse(false);
    companions::FldigiClearRx();
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body,
              RequestBody("main.set_reverse",
                          "<params><param><value><boolean>1</boolean></value></param></params>"));
    EXPECT_EQ(requests[1].body,
              RequestBody("main.set_reverse",
                          "<params><param><value><boolean>0</boolean></value></param></params>"));
    EXPECT_EQ(requests[2].body, RequestBody("text.clear_rx", kNoParams));
}

// The tick's reads go over one connection kept from read to read; a command goes on one of
// its own, so that a Fldigi that takes it and closes unanswered is not sent it again.
TEST_F(FldigiRpc, ReadsShareAKeptConnectionAndACommandIsNeverSentTwice) {
    // This test builds its server without Serve, so it must reset the link itself for the batch to
    // be tried first; the request positions checked below depend on that.
    companions::ResetFldigiRpc();
    const auto answers = fldigi::MethodTable({{"log.get_call", fldigi::StringValue("DL1ABC")}});
    LoopbackHttpServer server([&](const loopback::Request& request) {
        // Closing without a reply leaves the client unable to tell whether the command was carried
        // out; sending it again could clear the log twice.
        if (request.method == "log.clear")
            return loopback::Reply{loopback::Reply::Kind::kCloseNow, ""};
        loopback::Reply reply = answers(request);
        // Kept while the reads come; dropped when idle, so that a command's connection is
        // served next.
        reply.kind = loopback::Reply::Kind::kSendAndServeNext;
        reply.idleCloseMs = 100;
        return reply;
    });
    companions::SetFldigiPort(server.Port());
    const auto call = companions::OnlyRead(companions::FldigiRead::kCall);
    // This poll makes two requests, the refused batch and the call; the next makes one, as the
    // refusal is remembered. The clear is therefore the fourth, at index 3.
    EXPECT_EQ(companions::FldigiPollAll(call).call, "DL1ABC");
    EXPECT_EQ(companions::FldigiPollAll(call).call, "DL1ABC");
    EXPECT_FALSE(companions::FldigiClearLog());
    EXPECT_EQ(companions::FldigiPollAll(call).call, "DL1ABC");

    const auto requests = server.Requests();
    std::size_t clears = 0;
    for (const loopback::Request& request : requests) {
        if (request.method == "log.clear") {
            ++clears;
            // The command does not ask for its connection to be kept.
            EXPECT_EQ(request.raw.find("keep-alive"), std::string::npos);
        }
    }
    EXPECT_EQ(clears, 1u);
    // At least four, because only the requests up to the clear have fixed places; how many the
    // last poll makes is left open.
    ASSERT_GE(requests.size(), 4u);
    // The batch refused and the call read twice, on the first connection; the clear after.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(requests[i].connection, 0u) << i;
    EXPECT_EQ(requests[3].method, "log.clear");
    EXPECT_NE(requests[3].connection, 0u);
}

TEST_F(FldigiRpc, ALogFieldIsWrittenWithItsSetterAsAString) {
    using companions::FldigiLogField;
    const std::pair<FldigiLogField, const char*> fields[] = {
        {FldigiLogField::kCall, "log.set_call"},    {FldigiLogField::kName, "log.set_name"},
        {FldigiLogField::kQth, "log.set_qth"},      {FldigiLogField::kLocator, "log.set_locator"},
        {FldigiLogField::kRstIn, "log.set_rst_in"}, {FldigiLogField::kRstOut, "log.set_rst_out"},
    };
    // An empty table will do: the test looks at what is sent, not at how it is answered.
    auto server = Serve({});
    for (const auto& [field, method] : fields) {
        companions::FldigiSetLogField(field, "M\xC3\xBCller & <Co>");
        // One server takes all six setters, so the newest request is the one just made. Markup
        // characters are escaped, while the UTF-8 bytes of the name go out unchanged.
        EXPECT_EQ(server->Requests().back().body,
                  RequestBody(method,
                              "<params><param><value><string>M\xC3\xBCller &amp; &lt;Co&gt;"
                              "</string></value></param></params>"));
    }
}

TEST_F(FldigiRpc, EverythingIsEmptyWhenFldigiIsAwayOrFaults) {
    auto faulting = std::make_unique<LoopbackHttpServer>(
        [](const loopback::Request&) { return fldigi::Fault("busy"); });
    const std::uint16_t away = loopback::UnusedLoopbackPort();
    // The port nobody listens on comes first, with no reset between the two: a refused connection
    // must not pause the reads, or the faulting server would miss requests and the count at the
    // end would be short.
    for (const std::uint16_t url : {away, faulting->Port()}) {
        companions::SetFldigiPort(url);
        EXPECT_EQ(fldigi_reads::TrxStatus(), "") << url;
        EXPECT_EQ(fldigi_reads::Call(), "") << url;
        EXPECT_EQ(fldigi_reads::RxText(), "") << url;
        EXPECT_EQ(fldigi_reads::ModemName(), "") << url;
        EXPECT_EQ(fldigi_reads::Frequency(), 0.0) << url;
        EXPECT_FALSE(fldigi_reads::Reverse()) << url;
        EXPECT_FALSE(companions::FldigiClearLog()) << url;
        companions::FldigiSetReverse(true);
        companions::FldigiClearRx();
    }
    EXPECT_EQ(faulting->RequestCount(), 10u) << "the refused batch, six reads, three commands";
}

TEST_F(FldigiRpc, RunningSearchesForTheClassEveryTime) {
    platform::memory::MemoryWindowSystem windows;
    platform::Current().windows = &windows;
    // Within this test the name fldigi means the window handle and hides the namespace alias.
    const platform::WindowHandle fldigi =
        windows.AddTopLevel({"fldigi", "fldigi ver4.1.23", 3, false, std::nullopt});
    EXPECT_TRUE(companions::FldigiRunning());
    // FldigiRunning leaves the handle it found in FldigiWindow, so this is checked after the call.
    EXPECT_EQ(companions::FldigiWindow, fldigi);

    windows.Remove(fldigi);
    EXPECT_FALSE(companions::FldigiRunning());
    // A failed search sets the handle to 0, so that the handle of a closed window is not kept.
    EXPECT_EQ(companions::FldigiWindow, 0u);
    // One search by class alone each time, and no other window call.
    ASSERT_EQ(windows.Calls().size(), 2u);
    for (const auto& call : windows.Calls()) {
        EXPECT_EQ(call.function, "FindWindowA");
        EXPECT_EQ(call.className, "fldigi");
        // No title is given, so the version in the window's title plays no part in finding it.
        EXPECT_FALSE(call.windowName.has_value());
    }
}

}  // namespace
