// The whole program under Wine with Debian's fldigi (started by the ctest fixture,
// scripts/real-fldigi.sh) and the Torvel simulator. Fldigi is a native X11 program, so
// Wine has no window of class "fldigi" for it: fldigi-sim --no-rpc shows that window
// without serving, and the real fldigi answers the bridge's calls. The bridge polls only
// after it has started "Fldigi" itself while no such window existed, so its Fldigi path
// is a program that ends at once and fldigi-sim comes up afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/windows_probe.h"
#include "fldigi_reads.h"
#include "integration/real_fldigi_support.h"
#include "integration/wave_air.h"
#include "ui_rules/access_key.h"
#include "xmlrpc/http_post.h"

namespace real_fldigi {
namespace {

using e2e::Utf8;

constexpr DWORD kTicksLimitMs = 3000;  // a few of the bridge's 500 ms ticks

// The bytes Torvel's controls give to a reader of ANSI text for that UTF-8 text.
std::string Ansi(const std::string& utf8) {
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), wide);
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
    for (HWND child : e2e::Descendants(parent)) {
        if (ui_rules::PlainCaption(e2e::Utf8(e2e::TextOf(child))) == e2e::Utf8(text)) return child;
    }
    return nullptr;
}

// Milliseconds until done() holds, or -1.
long long TimeUntil(const std::function<bool()>& done, DWORD limitMs) {
    const ULONGLONG start = GetTickCount64();
    return e2e::WaitFor(done, limitMs, 10) ? static_cast<long long>(GetTickCount64() - start) : -1;
}

class RealFldigiFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        e2e::InstallWin32Backends();
        xmlrpc::SetReplyWaitLimitMsForTests(kReplyWaitLimitMs);
        ASSERT_FALSE(xmlrpc::CallString(companions::FldigiEndpoint(), "fldigi.version").empty())
            << "fldigi does not answer on " << companions::FldigiEndpoint();
        ResetFldigi();
        e2e::CloseWindowsOf(L"fldigi", L"");

        const std::string conf = e2e::ConfigWith(
            "<Fldigi Value=\"" + e2e::Utf8(kQuickExit) +
            "\"/><Freq Value=\"True\"/><Mode Value=\"True\"/><AutoFldigi Value=\"True\"/>");
        ASSERT_TRUE(e2e::WriteFileBytes(dir.File(L"Config.conf"), conf));
        torvel = e2e::StartTorvelSim(dir);
        ASSERT_NE(e2e::WaitNewQsoWindow(torvel), nullptr);

        bridge = std::make_unique<e2e::Bridge>(dir);
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
        // The path shows once the start-up handler has filled the page; a message that
        // comes back after it means the handler, and the autostart in it, has ended.
        ASSERT_TRUE(
            e2e::WaitFor([&] { return e2e::TextOf(bridge->PathEdit(0)) == kQuickExit; }, 5000));
        DWORD_PTR ignored = 0;
        ASSERT_NE(SendMessageTimeoutW(bridge->Window(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored),
                  0);

        fldigiWindow = e2e::Process(e2e::BinDir() + L"\\fldigi-sim.exe", {L"--no-rpc"});
        ASSERT_NE(e2e::WaitTopLevel(fldigiWindow.Id(), L"fldigi", L"", 10000), nullptr);
        // The first ticks that see the window show fldigi's state.
        ASSERT_GE(TimeUntil([&] { return Status(L"RX") != nullptr; }, kTicksLimitMs), 0)
            << "the bridge does not poll";
    }

    void TearDown() override {
        if (bridge) bridge->CloseAndWait(5000);
        e2e::CloseWindowsOf(L"fldigi", L"");
        ResetFldigi();
        xmlrpc::SetReplyWaitLimitMsForTests(xmlrpc::kDefaultReplyWaitLimitMs);
    }

    static void ResetFldigi() {
        CallRaw("log.clear");
        CallRaw("main.set_reverse", "<param><value><boolean>0</boolean></value></param>");
        SetText("modem.set_by_name", "BPSK31");
        CallRaw("text.clear_rx");
    }

    HWND Status(const std::wstring& text) const { return ChildWithText(bridge->Window(), text); }

    static constexpr wchar_t kQuickExit[] = L"C:\\windows\\system32\\hostname.exe";
    e2e::TempDir dir{L"realfldigi"};
    e2e::Process torvel;
    e2e::Process fldigiWindow;
    std::unique_ptr<e2e::Bridge> bridge;
};

TEST_F(RealFldigiFlow, LogFieldsReachTorvel) {
    struct Field {
        const char* setter;
        const char* className;
        int position;
        std::string value;
    };
    const Field fields[] = {
        {"log.set_call", "TdxButtonEdit", 1, "DL1ABC/P"},
        {"log.set_name", "TdxEdit", 9, "J\xC3\xBCrgen"},
        {"log.set_qth", "TdxEdit", 8, "Z\xC3\xBCrich & <H\xC3\xB6ngg>"},
        {"log.set_locator", "TdxEdit", 6, "JN47fi"},
        {"log.set_rst_in", "TRzComboBox", 1, "579"},
        {"log.set_rst_out", "TRzComboBox", 2, "559"},
    };
    for (const Field& field : fields) SetText(field.setter, field.value);
    const long long ms = TimeUntil(
        [&] {
            for (const Field& field : fields) {
                if (e2e::TorvelField(field.className, field.position) != Ansi(field.value))
                    return false;
            }
            return true;
        },
        kTicksLimitMs);
    for (const Field& field : fields) {
        EXPECT_EQ(e2e::TorvelField(field.className, field.position), Ansi(field.value))
            << field.setter;
    }
    std::printf("[ figure ] fldigi's log fields reached Torvel after %lld ms\n", ms);

    CallRaw("log.clear");
    EXPECT_GE(TimeUntil([] { return e2e::TorvelField("TdxButtonEdit", 1).empty(); }, kTicksLimitMs),
              0)
        << "an empty call in fldigi empties Torvel's call";
}

TEST_F(RealFldigiFlow, FrequencyAndModeReachTorvel) {
    wchar_t decimal[8] = L".";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
    CallI4("modem.set_carrier", I4Param(1500));
    CallRaw("main.set_frequency", DoubleParam(14070000));
    const std::string frequency = "14071" + Utf8(decimal) + "50";
    EXPECT_GE(
        TimeUntil([&] { return e2e::TorvelField("TComboBox", 2) == frequency; }, kTicksLimitMs), 0)
        << "Torvel's frequency " << e2e::TorvelField("TComboBox", 2) << ", wanted " << frequency;

    const std::pair<const char*, const char*> modes[] = {
        {"RTTY", "RTTY"}, {"MT63-1KL", "MT63"}, {"BPSK63", "BPSK63"}};
    for (const auto& [modem, mode] : modes) {
        SetText("modem.set_by_name", modem);
        EXPECT_GE(
            TimeUntil([&] { return e2e::TorvelField("TdxLookupEdit", 1) == mode; }, kTicksLimitMs),
            0)
            << modem << " gave " << e2e::TorvelField("TdxLookupEdit", 1);
    }
}

// The button switches from the state the last tick read, so each click waits for fldigi
// and a tick to agree.
TEST_F(RealFldigiFlow, ReverseButtonAndFldigiAgree) {
    HWND button = Status(L"USB");
    ASSERT_NE(button, nullptr);
    for (int round = 0; round < 2; ++round) {
        e2e::Click(button);
        EXPECT_TRUE(WaitUntil([] { return CallI4("main.get_reverse") == 1; }))
            << "the button did not switch fldigi's reverse on";
        EXPECT_EQ(e2e::TextOf(button), L"LS&B");
        // Switched back in fldigi, the button follows on a tick.
        CallRaw("main.set_reverse", "<param><value><boolean>0</boolean></value></param>");
        EXPECT_GE(TimeUntil([&] { return e2e::TextOf(button) == L"US&B"; }, kTicksLimitMs), 0)
            << "round " << round;
    }
}

// What fldigi decodes from the air shows in the bridge's panel; the bridge's Clear also
// clears fldigi's receive pane.
TEST_F(RealFldigiFlow, DecodedTextReachesThePanelAndClearClearsFldigi) {
    const std::string text = "CQ CQ DE DL1ABC/P TEST K";
    const auto air = OpenWaveAir();
    ASSERT_TRUE(air);
    SetText("modem.set_by_name", "BPSK250");
    bool sawTx = false;
    ASSERT_TRUE(air->StartRecording());
    SetText("text.add_tx", text + "^r");
    CallRaw("main.tx");
    EXPECT_TRUE(WaitUntil(
        [&] {
            sawTx = sawTx || Status(L"TX") != nullptr;
            return sawTx && fldigi_reads::TrxStatus() == "rx";
        },
        kTransmitLimitMs))
        << (sawTx ? "fldigi did not return to receive" : "the bridge never showed TX");
    ASSERT_TRUE(air->StopRecording());
    ASSERT_TRUE(air->PlayBack(kTransmitLimitMs));

    HWND panel = bridge->Panel();
    EXPECT_GE(TimeUntil([&] { return Utf8(e2e::TextOf(panel)).find(text) != std::string::npos; },
                        kTicksLimitMs),
              0)
        << "panel: " << Utf8(e2e::TextOf(panel));
    ASSERT_GT(CallI4("text.get_rx_length"), 0);

    HWND clear = bridge->Control(L"Button", L"Clear");  // found without its access key
    ASSERT_NE(clear, nullptr);
    e2e::Click(clear);
    EXPECT_TRUE(e2e::TextOf(panel).empty());
    EXPECT_TRUE(WaitUntil([] { return CallI4("text.get_rx_length") == 0; }))
        << CallI4("text.get_rx_length") << " characters left in fldigi's receive pane";
}

// Another fldigi sends UTF-8: "Zürich" goes over the air as the bytes C3 BC, which
// fldigi hands on undecoded; the panel shows the letter, not "ZÃ¼rich".
TEST_F(RealFldigiFlow, Utf8FromTheAirShowsAsFldigiShowsIt) {
    const std::string text = "QTH Z\xC3\xBCrich, 5 \xE2\x82\xAC K";
    const auto air = OpenWaveAir();
    ASSERT_TRUE(air);
    SetText("modem.set_by_name", "BPSK250");
    ASSERT_TRUE(RecordTransmission(*air, text));
    ASSERT_TRUE(air->PlayBack(kTransmitLimitMs));

    HWND panel = bridge->Panel();
    EXPECT_GE(TimeUntil([&] { return Utf8(e2e::TextOf(panel)).find(text) != std::string::npos; },
                        kTicksLimitMs),
              0)
        << "panel: " << Utf8(e2e::TextOf(panel));
}

}  // namespace
}  // namespace real_fldigi
