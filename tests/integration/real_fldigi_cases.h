// Every Fldigi operation of the bridge against the real fldigi on 127.0.0.1:7362, started
// by scripts/real-fldigi.sh. Included once by the native test program and once by the
// Windows one, which runs the same cases under Wine over loopback; each defines OpenAir.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "fldigi_reads.h"
#include "guarded_clear_cases.h"
#include "integration/real_fldigi_support.h"
#include "platform/memory/fake_number_format.h"
#include "platform/platform.h"
#include "xmlrpc/http_post.h"
#include "xmlrpc/multicall.h"

namespace real_fldigi {

// The air of the program's own platform.
std::unique_ptr<Air> OpenAir();

class RealFldigi : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current();
        platform::Current().numbers = &numbers_;
        xmlrpc::SetReplyWaitLimitMsForTests(kReplyWaitLimitMs);
        ASSERT_FALSE(xmlrpc::CallString(companions::FldigiEndpoint(), "fldigi.version").empty())
            << "fldigi does not answer on " << companions::FldigiEndpoint()
            << " (scripts/real-fldigi.sh start <state-dir>)";
    }
    void TearDown() override {
        xmlrpc::SetReplyWaitLimitMsForTests(xmlrpc::kDefaultReplyWaitLimitMs);
        platform::Current() = saved_;
    }

    // Transmits the text until fldigi's receive pane shows all of its echo, then returns
    // to receive.
    static void TransmitEcho(const std::string& text) {
        const std::int32_t before = CallI4("text.get_rx_length");
        SetText("text.add_tx", text);
        CallRaw("main.tx");
        EXPECT_TRUE(Settles<std::string>(fldigi_reads::TrxStatus, "tx"));
        const auto echoed = [&] {
            return CallI4("text.get_rx_length") >= before + static_cast<std::int32_t>(text.size());
        };
        EXPECT_TRUE(WaitUntil(echoed, kTransmitLimitMs)) << "no echo of \"" << text << "\"";
        CallRaw("main.abort");
        EXPECT_TRUE(Settles<std::string>(fldigi_reads::TrxStatus, "rx", kTransmitLimitMs));
    }
    static bool ReceivePaneEmpties() {
        return WaitUntil([] { return CallI4("text.get_rx_length") == 0; });
    }

    platform::memory::FakeNumberFormat numbers_;
    platform::Backends saved_;
};

struct LogField {
    const char* setter;  // for the messages
    companions::FldigiLogField field;
    std::string (*getter)();
    std::string value;
};

// The bridge's own setters, as the copy menu writes a word into Fldigi's fields. They pass
// the five XML specials and UTF-8 through; fldigi capitalises the call, so that value is
// capitals already.
inline const LogField kLogFields[] = {
    {"log.set_call", companions::FldigiLogField::kCall, fldigi_reads::Call, "DL1ABC/P &<>\"'"},
    {"log.set_name", companions::FldigiLogField::kName, fldigi_reads::Name,
     "J\xC3\xBCrgen & \"Jo\" <O'Neil>"},
    {"log.set_qth", companions::FldigiLogField::kQth, fldigi_reads::Qth,
     "Z\xC3\xBCrich <H\xC3\xB6ngg> & 'Wipkingen'"},
    {"log.set_locator", companions::FldigiLogField::kLocator, fldigi_reads::Locator, "JN47fi <&>"},
    {"log.set_rst_in", companions::FldigiLogField::kRstIn, fldigi_reads::RstIn, "57<9>&'\""},
    {"log.set_rst_out", companions::FldigiLogField::kRstOut, fldigi_reads::RstOut,
     "\xC3\x9C"
     "99 &amp;"},
};

// A new call clears fldigi's other log fields, so the call goes first.
inline void FillLog() {
    for (const LogField& field : kLogFields) {
        companions::FldigiSetLogField(field.field, field.value);
        EXPECT_TRUE(Answered()) << field.setter << ": " << companions::FldigiLink().faultText;
    }
}

TEST_F(RealFldigi, LogFieldsComeBackByteForByte) {
    FillLog();
    for (const LogField& field : kLogFields) {
        EXPECT_TRUE(Settles<std::string>(field.getter, field.value)) << field.setter;
    }
}

TEST_F(RealFldigi, ClearLogEmptiesCallNameQthAndLocator) {
    FillLog();
    ASSERT_TRUE(Settles<std::string>(fldigi_reads::Locator, kLogFields[3].value));
    // log.clear answers with an empty untyped value, not an "<i4>": the flag is false
    // although the fields are cleared.
    EXPECT_FALSE(companions::FldigiClearLog());
    EXPECT_TRUE(Answered()) << companions::FldigiLink().faultText;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Settles<std::string>(kLogFields[i].getter, "")) << kLogFields[i].setter;
    }
}

TEST_F(RealFldigi, ReverseReadsBackWhatWasSet) {
    for (const bool on : {true, false, true, false}) {
        companions::FldigiSetReverse(on);
        EXPECT_TRUE(Answered()) << companions::FldigiLink().faultText;
        EXPECT_TRUE(Settles<bool>(fldigi_reads::Reverse, on)) << "set to " << on;
    }
}

// The log's frequency field is the dial frequency plus the modem's audio carrier, in
// kilohertz with "." whatever the regional settings say.
TEST_F(RealFldigi, FrequencyIsTheLogFieldInKilohertz) {
    struct Case {
        char decimal;
        char thousand;
        double dialHz;
        int carrierHz;
        double expectedKHz;
    };
    const Case cases[] = {
        {'.', ',', 7070000, 1000, 7071.0},
        {',', '.', 14070000, 1500, 14071.5},
        {',', ' ', 3580250, 750, 3581.0},
        {'.', ',', 10142000, 2125, 10144.125},
    };
    for (const Case& c : cases) {
        numbers_.decimal = c.decimal;
        numbers_.thousand = c.thousand;
        CallI4("modem.set_carrier", I4Param(c.carrierHz));
        CallRaw("main.set_frequency", DoubleParam(c.dialHz));
        double last = 0;
        EXPECT_TRUE(WaitUntil([&] {
            last = fldigi_reads::Frequency();
            return std::fabs(last - c.expectedKHz) < 1e-9;
        })) << c.dialHz
            << " Hz + " << c.carrierHz << " Hz read with '" << c.decimal << "' gave " << last
            << " from \"" << xmlrpc::CallString(companions::FldigiEndpoint(), "log.get_frequency")
            << "\"";
    }
}

TEST_F(RealFldigi, ModemNameLosesItsDashes) {
    const std::pair<const char*, const char*> cases[] = {
        {"RTTY", "RTTY"},
        {"MT63-1KL", "MT631KL"},
        {"OLIVIA-8/500", "OLIVIA8/500"},
        {"DOMEX Micro", "DOMEX Micro"},
        {"BPSK31", "BPSK31"},
    };
    for (const auto& [name, expected] : cases) {
        SetText("modem.set_by_name", name);
        EXPECT_TRUE(Settles<std::string>(fldigi_reads::ModemName, expected)) << name;
    }
}

// Fldigi's receive pane starts with its own notes; a transmission echoes into it too.
TEST_F(RealFldigi, ClearRxAndTrxStatusAroundATransmission) {
    ASSERT_TRUE(Settles<std::string>(fldigi_reads::TrxStatus, "rx"));
    companions::FldigiClearRx();
    EXPECT_TRUE(Answered()) << companions::FldigiLink().faultText;
    EXPECT_TRUE(ReceivePaneEmpties()) << CallI4("text.get_rx_length") << " characters left";

    TransmitEcho("CQ TEST");
    // The echo of our own transmission is not received text.
    EXPECT_EQ(fldigi_reads::RxText(), "");
    companions::FldigiClearRx();
    EXPECT_TRUE(ReceivePaneEmpties()) << CallI4("text.get_rx_length") << " characters left";
}

TEST_F(RealFldigi, RxDataIsEmptyWithoutASignal) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fldigi_reads::RxText(), "");
        EXPECT_TRUE(Answered()) << companions::FldigiLink().faultText;
        const std::string reply = CallRaw("rx.get_data");
        EXPECT_NE(reply.find("<base64>"), std::string::npos) << reply;
    }
}

// Fldigi hears only its sound card. Its own transmission, recorded from the air and
// played back, is received text: exactly what FldigiGetRxData hands on.
TEST_F(RealFldigi, RxDataIsWhatFldigiDecodedFromTheAir) {
    const std::string text = "CQ CQ DE DL1ABC Z\xC3\xBCrich & <K>";
    const auto air = OpenAir();
    ASSERT_TRUE(air);
    SetText("modem.set_by_name", "BPSK250");
    ASSERT_TRUE(Settles<std::string>(fldigi_reads::ModemName, "BPSK250"));
    ASSERT_TRUE(RecordTransmission(*air, text));
    EXPECT_EQ(fldigi_reads::RxText(), "") << "fldigi heard itself while sending";

    ASSERT_TRUE(air->PlayBack(kTransmitLimitMs));
    std::string received;
    EXPECT_TRUE(WaitUntil([&] {
        received += fldigi_reads::RxText();
        return received.find(text) != std::string::npos;
    })) << "received \""
        << received << "\"";
    EXPECT_TRUE(Answered()) << companions::FldigiLink().faultText;
    SetText("modem.set_by_name", "BPSK31");
}

// The tick's reads as one system.multicall give exactly what the single operations give.
TEST_F(RealFldigi, TheTicksBatchReadsWhatTheSingleOperationsRead) {
    // A new modem sets fldigi's reports back to its default, so the log comes after it.
    SetText("modem.set_by_name", "MT63-1KL");
    companions::FldigiSetReverse(true);
    ASSERT_TRUE(Settles<std::string>(fldigi_reads::ModemName, "MT631KL"));
    ASSERT_TRUE(Settles<bool>(fldigi_reads::Reverse, true));
    FillLog();
    ASSERT_TRUE(Settles<std::string>(fldigi_reads::RstOut, kLogFields[5].value));

    const companions::FldigiTickValues values =
        companions::FldigiPollAll(companions::TickReads(true, true));
    EXPECT_TRUE(Answered()) << companions::FldigiLink().faultText;
    EXPECT_EQ(values.trxStatus, "rx");
    EXPECT_EQ(values.reverse, true);
    EXPECT_EQ(values.frequency, fldigi_reads::Frequency());
    EXPECT_GT(values.frequency.value_or(0), 0.0);
    EXPECT_EQ(values.modemName, "MT631KL");
    EXPECT_EQ(values.rxText, "");
    const std::optional<std::string> fields[] = {values.call,    values.name,  values.qth,
                                                 values.locator, values.rstIn, values.rstOut};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fields[i], kLogFields[i].value) << kLogFields[i].setter;

    companions::FldigiSetReverse(false);
    SetText("modem.set_by_name", "BPSK31");
    EXPECT_TRUE(Settles<bool>(fldigi_reads::Reverse, false));
}

// Fldigi saves a QSO (its Save button's own action), the operator enters the next call, a
// name or a report 0 to 400 ms after the save, and the bridge clears the log fields in
// between: the entry stays, whichever comes first, and the saved QSO's values go.
TEST_F(RealFldigi, TheClearAfterASaveKeepsTheOperatorsNextEntry) {
    const std::string logbook = LogbookPath();
    for (const guarded_clear::Entry& entry : guarded_clear::kEntries) {
        for (const int delayMs : guarded_clear::kDelaysMs) {
            SCOPED_TRACE(std::string(entry.what) + " at " + std::to_string(delayMs) + " ms");
            for (std::size_t i = 0; i < guarded_clear::kSaved.size(); ++i) {
                companions::FldigiSetLogField(static_cast<companions::FldigiLogField>(i),
                                              guarded_clear::kSaved[i]);
            }
            ASSERT_TRUE(WaitUntil([] { return guarded_clear::Shown() == guarded_clear::kSaved; }));
            std::error_code error;
            const auto before = std::filesystem::file_size(logbook, error);
            LogQso();
            ASSERT_TRUE(WaitUntil([&] {
                const auto size = std::filesystem::file_size(logbook, error);
                return !error && size > (before == static_cast<std::uintmax_t>(-1) ? 0 : before);
            })) << "fldigi did not save";
            guarded_clear::EnterAndClear(entry, delayMs);
            companions::FldigiLogValues shown;
            EXPECT_TRUE(WaitUntil([&] {
                shown = guarded_clear::Shown();
                return guarded_clear::Settled(entry, shown);
            })) << guarded_clear::Describe(shown);
        }
    }
    companions::FldigiClearLog();
}

// Fldigi's multicall reply, byte for byte: each single reply's value in an array of one,
// a fault struct in the place of a method it does not know, all in one array.
TEST_F(RealFldigi, MulticallReplyHoldsEachSingleReplysValueInItsPlace) {
    FillLog();
    ASSERT_TRUE(Settles<std::string>(fldigi_reads::RstOut, kLogFields[5].value));
    const std::vector<std::string> names = {
        "main.get_trx_status", "main.get_reverse", "log.get_frequency", "modem.get_name",
        "rx.get_data",         "no.such_method",   "log.get_call",      "log.get_name",
        "log.get_qth",         "log.get_locator",  "log.get_rst_in",    "log.get_rst_out"};
    const std::string head = "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t";
    const std::string tail = "\r\n</param></params></methodResponse>\r\n";
    std::string slots;
    for (const std::string& name : names) {
        if (name == "no.such_method") {
            slots +=
                "<value><struct><member><name>faultCode</name><value><i4>-1</i4></value>"
                "</member><member><name>faultString</name><value>no.such_method: unknown "
                "method name</value></member></struct></value>";
            continue;
        }
        const std::string single = CallRaw(name);
        ASSERT_EQ(single.rfind(head, 0), 0u) << single;
        ASSERT_GE(single.size(), head.size() + tail.size()) << single;
        slots += "<value><array><data>" +
                 single.substr(head.size(), single.size() - head.size() - tail.size()) +
                 "</data></array></value>";
    }
    const xmlrpc::PostResult reply =
        xmlrpc::PostRequest(companions::FldigiEndpoint(), xmlrpc::BuildMulticallRequest(names));
    ASSERT_TRUE(reply.Answered());
    EXPECT_EQ(reply.body, head + "<value><array><data>" + slots + "</data></array></value>" + tail);
}

}  // namespace real_fldigi
