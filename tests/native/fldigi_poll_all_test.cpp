// The tick's reads of Fldigi in one system.multicall: what goes out, how each value is
// read, the fallback to one call per read, the pause after a stall and the link record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_scripted_fldigi.h"
#include "companions/fldigi_rpc.h"
#include "fldigi_reads.h"
#include "platform/memory/fake_clock.h"
#include "platform/memory/fake_number_format.h"
#include "platform/platform.h"

namespace {

using app_testing::ScriptedFldigi;
using companions::FldigiAnswer;
using companions::FldigiTickValues;
using Texts = std::vector<std::string>;
namespace fl = loopback::fldigi;

const Texts kTickMethods = {"main.get_trx_status", "main.get_reverse", "log.get_frequency",
                            "modem.get_name",      "rx.get_data",      "log.get_call",
                            "log.get_name",        "log.get_qth",      "log.get_locator",
                            "log.get_rst_in",      "log.get_rst_out"};

class PollAll : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current();
        platform::Current().numbers = &numbers;
        platform::Current().clock = &clock;
        clock.Set(100000);
        Restart();
    }
    // A fresh link to the fixture's Fldigi with its values.
    void Restart() {
        companions::ResetFldigiRpc();
        fldigi.SetMulticall(true);
        fldigi.SetText("main.get_trx_status", "rx");
        fldigi.Set("rx.get_data", "");
        fldigi.SetText("log.get_frequency", "14070.500");
        fldigi.SetText("log.get_call", "DL1ABC");
        fldigi.SetText("log.get_name", "Anna");
        fldigi.SetText("log.get_qth", "Bonn");
        fldigi.SetText("log.get_locator", "JO30");
        fldigi.SetText("log.get_rst_in", "579");
        fldigi.SetText("log.get_rst_out", "599");
        fldigi.Set("main.get_reverse", fl::IntValue(1));
        fldigi.SetText("modem.get_name", "MT63-500_S");
    }
    void TearDown() override {
        companions::ResetFldigiRpc();
        platform::Current() = saved_;
    }

    FldigiTickValues Poll(bool frequency = true, bool modemName = true) {
        return companions::FldigiPollAll(companions::TickReads(frequency, modemName));
    }
    void PointAt(std::uint16_t port) { companions::SetFldigiPort(port); }

    platform::memory::FakeNumberFormat numbers;
    platform::memory::FakeClock clock;
    ScriptedFldigi fldigi;  // the operations point at it from here on
    platform::Backends saved_;
};

// Each read of the tick: its method, and its value in the snapshot as text.
struct Field {
    const char* method;
    std::function<std::string(const FldigiTickValues&)> get;
    std::string sound;   // from the fixture's Fldigi
    std::string silent;  // the failure result
};

const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        {"main.get_trx_status", [](const auto& v) { return v.trxStatus.value_or(""); }, "rx", ""},
        {"main.get_reverse", [](const auto& v) { return v.reverse.value_or(false) ? "1" : "0"; },
         "1", "0"},
        {"log.get_frequency", [](const auto& v) { return std::to_string(v.frequency.value_or(0)); },
         std::to_string(14070.5), std::to_string(0.0)},
        {"modem.get_name", [](const auto& v) { return v.modemName.value_or(""); }, "MT63500S", ""},
        {"rx.get_data", [](const auto& v) { return v.rxText.value_or(""); }, "Z\xC3\xBCrich", ""},
        {"log.get_call", [](const auto& v) { return v.call.value_or(""); }, "DL1ABC", ""},
        {"log.get_name", [](const auto& v) { return v.name.value_or(""); }, "Anna", ""},
        {"log.get_qth", [](const auto& v) { return v.qth.value_or(""); }, "Bonn", ""},
        {"log.get_locator", [](const auto& v) { return v.locator.value_or(""); }, "JO30", ""},
        {"log.get_rst_in", [](const auto& v) { return v.rstIn.value_or(""); }, "579", ""},
        {"log.get_rst_out", [](const auto& v) { return v.rstOut.value_or(""); }, "599", ""},
    };
    return fields;
}

void ExpectAll(const FldigiTickValues& values, bool sound, const char* except = "") {
    for (const Field& f : Fields()) {
        const bool soundHere = sound && std::string(f.method) != except;
        EXPECT_EQ(f.get(values), soundHere ? f.sound : f.silent) << f.method;
    }
}

TEST_F(PollAll, TheTickIsOneExchangeWithItsReadsInOrder) {
    fldigi.QueueRx("Z\xC3\xBCrich");
    const FldigiTickValues values = Poll();
    EXPECT_EQ(fldigi.Exchanges(), Texts{"system.multicall"});
    EXPECT_EQ(fldigi.Methods(), kTickMethods);
    ExpectAll(values, true);
    EXPECT_EQ(companions::FldigiLink().last, FldigiAnswer::kAnswered);
    EXPECT_EQ(companions::FldigiLink().lastAnsweredTick, 100000u);

    // Reads the settings do not want stay out of the request and at their failure result.
    fldigi.Forget();
    const FldigiTickValues fewer = Poll(false, false);
    Texts without = kTickMethods;
    std::erase(without, "log.get_frequency");
    std::erase(without, "modem.get_name");
    EXPECT_EQ(fldigi.Methods(), without);
    EXPECT_EQ(fewer.frequency, std::nullopt);
    EXPECT_EQ(fewer.modemName, std::nullopt);
    EXPECT_EQ(fewer.call, "DL1ABC");
}

TEST_F(PollAll, AFaultInOnePlaceIsThatReadsFailureAlone) {
    for (const bool batch : {true, false}) {
        fldigi.SetMulticall(batch);
        for (const Field& failed : Fields()) {
            SCOPED_TRACE(std::string(failed.method) + (batch ? " in the batch" : " alone"));
            fldigi.QueueRx("Z\xC3\xBCrich");
            fldigi.Fail(failed.method);
            ExpectAll(Poll(), true, failed.method);
            EXPECT_EQ(companions::FldigiLink().last,
                      batch || std::string(failed.method) == "log.get_rst_out"
                          ? FldigiAnswer::kFault
                          : FldigiAnswer::kAnswered);
            Restart();
            fldigi.SetMulticall(batch);
        }
    }
    fldigi.SetMulticall(true);
    fldigi.Fail("log.get_qth");
    Poll();
    EXPECT_EQ(companions::FldigiLink().faultCode, -1);
    EXPECT_EQ(companions::FldigiLink().faultText, "No such method");
}

// A batch answer with a place too few or too many, at the front or the back, is no
// answer to the batch: read by position, its values would land in other reads' places
// (the name as the call, the locator as a report). The tick reads one call each instead.
TEST_F(PollAll, ABatchAnswerWithPlacesShortOrLongIsNoAnswerAndTheReadsGoOneByOne) {
    using Places = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(Places&)> tamper;
    };
    const Case cases[] = {
        {"one short at the front", [](Places& p) { p.erase(p.begin()); }},
        {"one short at the back", [](Places& p) { p.pop_back(); }},
        {"one long at the front", [](Places& p) { p.insert(p.begin(), p[5]); }},
        {"one long at the back", [](Places& p) { p.push_back(p[6]); }},
        {"none at all", [](Places& p) { p.clear(); }},
    };
    Texts oneByOne = {"system.multicall"};
    oneByOne.insert(oneByOne.end(), kTickMethods.begin(), kTickMethods.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        fldigi.TamperWithBatchPlaces(c.tamper);
        // What rx.get_data handed out in the batch goes with it: Fldigi gives it only once.
        fldigi.QueueRx("lost with the batch");
        fldigi.QueueRx("Z\xC3\xBCrich");
        fldigi.Forget();
        ExpectAll(Poll(), true);
        EXPECT_EQ(fldigi.Exchanges(), oneByOne);
    }
}

// A value of another shape or type than its read takes is that read's fault: no markup and
// no bytes of another kind ever stand in a value, in a batch or in a call of its own.
TEST_F(PollAll, AValueOfTheWrongShapeOrTypeIsThatReadsFaultAlone) {
    std::string deep;
    for (int i = 0; i < 3000; ++i) deep += "<value>";
    deep += "DL1ABC";
    for (int i = 0; i < 3000; ++i) deep += "</value>";
    const std::string shapes[] = {
        "<value><array><data><value>DL1ABC</value></data></array></value>",
        "<value><struct><member><name>call</name><value>DL1ABC</value></member></struct></value>",
        "<value><struct><member><name>faultCode</name><value><i4>1</i4></value></member>"
        "<member><name>faultString</name><value><value>DL1ABC</value></value></member>"
        "</struct></value>",
        deep,
        "<value><dateTime.iso8601>20261230T12:00:00</dateTime.iso8601></value>",
        "<value>DL1<b>ABC</b></value>",
        "<value><string>DL1ABC</string><string>X</string></value>",
    };
    for (const bool batch : {true, false}) {
        for (const Field& wrong : Fields()) {
            // Text reads take no bytes; the receive text takes nothing but bytes.
            const bool rx = std::string(wrong.method) == "rx.get_data";
            std::vector<std::string> tried(std::begin(shapes), std::end(shapes));
            tried.push_back(rx ? fl::StringValue("CQ") : fl::Base64Value("CQ"));
            for (const std::string& shape : tried) {
                SCOPED_TRACE(std::string(wrong.method) + (batch ? " in the batch: " : " alone: ") +
                             shape.substr(0, 80));
                Restart();
                fldigi.SetMulticall(batch);
                fldigi.QueueRx("Z\xC3\xBCrich");
                fldigi.Set(wrong.method, shape);
                const FldigiTickValues values = Poll();
                ExpectAll(values, true, wrong.method);
                // One call at a time, the record tells of the last call.
                EXPECT_EQ(companions::FldigiLink().last,
                          batch || std::string(wrong.method) == "log.get_rst_out"
                              ? FldigiAnswer::kFault
                              : FldigiAnswer::kAnswered);
                for (const Field& f : Fields()) {
                    EXPECT_EQ(f.get(values).find('<'), std::string::npos) << f.method;
                }
            }
        }
    }
}

TEST_F(PollAll, AServerWithoutMulticallIsReadOneCallAtATimeUntilItStopsAnswering) {
    fldigi.SetMulticall(false);
    Texts firstTick = {"system.multicall"};
    firstTick.insert(firstTick.end(), kTickMethods.begin(), kTickMethods.end());

    fldigi.QueueRx("Z\xC3\xBCrich");
    ExpectAll(Poll(), true);
    EXPECT_EQ(fldigi.Exchanges(), firstTick);

    fldigi.Forget();
    clock.Advance(companions::kFldigiBatchRetryMs - 1);
    ExpectAll(Poll(), true, "rx.get_data");
    EXPECT_EQ(fldigi.Exchanges(), kTickMethods) << "no batch again yet";

    fldigi.Forget();
    clock.Advance(1);
    Poll();
    EXPECT_EQ(fldigi.Exchanges(), firstTick) << "the batch is tried again after a while";

    // An exchange that is not answered (Fldigi gone, perhaps restarted) brings the batch
    // back at once; a server that has it then gets one exchange a tick.
    PointAt(loopback::UnusedLoopbackPort());
    ExpectAll(Poll(), false);
    EXPECT_EQ(companions::FldigiLink().last, FldigiAnswer::kRefused);
    PointAt(fldigi.Port());
    fldigi.SetMulticall(true);
    fldigi.Forget();
    Poll();
    Poll();
    EXPECT_EQ(fldigi.Exchanges(), (Texts{"system.multicall", "system.multicall"}));
}

// Accepts and closes without a reply: an exchange that is not answered, at once.
class Hangup {
  public:
    std::uint16_t Port() const { return server_.Port(); }
    std::size_t Requests() const { return server_.RequestCount(); }

  private:
    loopback::LoopbackHttpServer server_{[](const loopback::Request&) {
        return loopback::Reply{loopback::Reply::Kind::kCloseNow, ""};
    }};
};

// Another kind of server on Fldigi's port: every read fails, and the record says that
// something answers there, but not as Fldigi. An HTTP error is not taken for a server
// without the batch: nothing more is asked that tick.
TEST_F(PollAll, AnotherKindOfServerGivesEveryReadsFailureAndIsNotTakenForFldigi) {
    const std::string html = "<html><body>Not Found</body></html>";
    const std::string fault = fl::FaultBody("busy");
    struct Case {
        const char* name;
        loopback::Reply reply;
        std::size_t requestsATick;
        int httpStatus;
    };
    const Case cases[] = {
        {"faults every method", fl::Fault("busy"), 12, 200},  // the batch, then each read
        {"HTTP 404",
         {loopback::Reply::Kind::kSend, "HTTP/1.1 404 Not Found\r\nContent-Length: " +
                                            std::to_string(html.size()) + "\r\n\r\n" + html},
         1,
         404},
        {"HTTP 500 with a fault",
         {loopback::Reply::Kind::kSend, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: " +
                                            std::to_string(fault.size()) + "\r\n\r\n" + fault},
         1,
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        loopback::LoopbackHttpServer other([&](const loopback::Request&) { return c.reply; });
        PointAt(other.Port());
        ExpectAll(Poll(), false);
        EXPECT_EQ(other.RequestCount(), c.requestsATick);
        ExpectAll(Poll(), false);
        EXPECT_EQ(companions::FldigiLink().last, FldigiAnswer::kNotFldigi);
        EXPECT_EQ(companions::FldigiLink().httpStatus, c.httpStatus);
    }
}

TEST_F(PollAll, AfterAStallTheReadsPauseAndDataMovesOnTheNextTry) {
    Hangup stalled;
    PointAt(stalled.Port());
    ExpectAll(Poll(), false);
    EXPECT_EQ(stalled.Requests(), 1u);
    EXPECT_EQ(companions::FldigiLink().last, FldigiAnswer::kNoAnswer);
    EXPECT_EQ(companions::FldigiLink().lastAnsweredTick, 0u);

    // Within the pause: neither the batch nor a single read asks; an operator's command does.
    clock.Advance(companions::kFldigiBackOffMs - 1);
    Poll();
    EXPECT_EQ(fldigi_reads::Call(), "");
    EXPECT_FALSE(fldigi_reads::Reverse());
    EXPECT_EQ(stalled.Requests(), 1u);
    companions::FldigiClearRx();
    EXPECT_EQ(stalled.Requests(), 2u);

    // The command stalled too, so the pause starts again from it.
    clock.Advance(companions::kFldigiBackOffMs - 1);
    Poll();
    EXPECT_EQ(stalled.Requests(), 2u);
    clock.Advance(1);
    PointAt(fldigi.Port());  // Fldigi answers again
    fldigi.QueueRx("Z\xC3\xBCrich");
    ExpectAll(Poll(), true);
    EXPECT_EQ(companions::FldigiLink().last, FldigiAnswer::kAnswered);
    EXPECT_EQ(companions::FldigiLink().lastAnsweredTick, clock.TickCount());
}

TEST_F(PollAll, AStallInOneCallAtATimeEndsTheTickAndARefusalNeedsNoPause) {
    fldigi.SetMulticall(false);
    Poll();  // learns that the server lacks the batch
    Hangup stalled;
    PointAt(stalled.Port());
    Poll();
    EXPECT_EQ(stalled.Requests(), 1u) << "no single call after the stalled one";

    companions::ResetFldigiRpc();
    PointAt(loopback::UnusedLoopbackPort());
    Poll();
    EXPECT_EQ(companions::FldigiLink().last, FldigiAnswer::kRefused);
    PointAt(fldigi.Port());
    fldigi.Forget();
    fldigi.QueueRx("Z\xC3\xBCrich");
    ExpectAll(Poll(), true);  // no pause after a refusal
    EXPECT_EQ(companions::FldigiLink().last, FldigiAnswer::kAnswered);
}

}  // namespace
