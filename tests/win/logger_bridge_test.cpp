// The field writers, the reads and the save click against torvel-sim running as another
// process. What arrived is looked at independently of the bridge's walk: each field is
// found by the label the simulator puts before it, and the save is checked in the ADIF
// file the simulator writes.
#include "logger/logger_bridge.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../sim/common/busy_request.h"
#include "logger_win_support.h"

namespace {

using win_support::ChildProcess;

struct LabelSearch {
    const wchar_t* label;
    HWND found;
};

BOOL CALLBACK FindLabel(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<LabelSearch*>(param);
    wchar_t cls[32] = {}, text[64] = {};
    ::GetClassNameW(window, cls, 32);
    ::GetWindowTextW(window, text, 64);
    if (::lstrcmpiW(cls, L"Static") == 0 && ::lstrcmpW(text, search->label) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The control the simulator placed right after the label, in any window of the process.
HWND LabelledControl(HWND root, const wchar_t* label) {
    LabelSearch search{label, nullptr};
    ::EnumChildWindows(root, FindLabel, reinterpret_cast<LPARAM>(&search));
    return search.found ? ::GetWindow(search.found, GW_HWNDNEXT) : nullptr;
}

std::string ReadWhole(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class TorvelSim : public ::testing::Test {
  protected:
    void Start(const std::wstring& options = L"") {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        adif_ = std::wstring(temp) + L"logger-bridge-" + std::to_wstring(::GetCurrentProcessId()) +
                L".adi";
        ::DeleteFileW(adif_.c_str());
        sim_ = std::make_unique<ChildProcess>(L"torvel-sim.exe",
                                              L"--adif \"" + adif_ + L"\" " + options);
        ASSERT_TRUE(sim_->Started());
        newQso_ = sim_->WaitForWindow(L"TfmEditNewQso");
        ASSERT_NE(newQso_, nullptr);
        contest_ = ::FindWindowW(L"TfmContestNew", nullptr);
    }
    void TearDown() override {
        sim_.reset();
        ::DeleteFileW(adif_.c_str());
    }
    std::string Shown(const wchar_t* label) {
        HWND control = LabelledControl(newQso_, label);
        EXPECT_NE(control, nullptr) << "no field after the label";
        return control ? win_support::WindowTextAnsi(control) : std::string();
    }

    win_support::Win32Backends backends_;
    std::unique_ptr<ChildProcess> sim_;
    std::wstring adif_;
    HWND newQso_ = nullptr;
    HWND contest_ = nullptr;
};

struct Write {
    bool (*writer)(const std::string&);
    const wchar_t* label;
    const char* utf8;
    const char* arrives;  // the bytes in code page 1252
};

const Write kWrites[] = {
    {logger::SetLoggerCall, L"Callsign", "DL1ABC", "DL1ABC"},
    {logger::SetLoggerName, L"Name", "Jos\xC3\xA9", "Jos\xE9"},
    {logger::SetLoggerQth, L"QTH", "K\xC3\xB6ln", "K\xF6ln"},
    {logger::SetLoggerGrid, L"Locator", "JO30", "JO30"},
    {logger::SetLoggerRstRcvd, L"RST rcvd", "579", "579"},
    {logger::SetLoggerRstSent, L"RST sent", "559", "559"},
    {logger::SetLoggerState, L"State", "W\xC3\xBCrttemberg", "W\xFCrttemberg"},
    {logger::SetLoggerIota, L"IOTA", "EU-005", "EU-005"},
    {logger::SetLoggerWorked, L"Worked before", "3 \xE2\x82\xAC", "3 \x80"},
    {logger::SetLoggerComment, L"Comment", "tnx \xC3\x80 bient\xC3\xB4t", "tnx \xC0 bient\xF4t"},
    {logger::SetLoggerFrequency, L"Frequency (kHz) or band", "14070.000000", "14070.000000"},
    {logger::SetLoggerMode, L"Mode", "BPSK31", "BPSK31"},
};

TEST_F(TorvelSim, EveryWriterFillsItsFieldInTheAnsiCodePage) {
    Start();
    for (const Write& w : kWrites) w.writer(w.utf8);
    for (const Write& w : kWrites) {
        EXPECT_EQ(Shown(w.label), w.arrives) << win_support::WideToBytes(w.label);
    }
}

// A character the code page cannot show arrives as its default character, never as a
// look-alike; malformed UTF-8 arrives as "?".
TEST_F(TorvelSim, CharactersOutsideTheCodePageArriveAsQuestionMarks) {
    Start();
    logger::SetLoggerName(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA");  // Łódź: Ł and ź are not in 1252
    logger::SetLoggerQth("Bad\xC3(\xFF");
    EXPECT_EQ(Shown(L"Name"),
              "?\xF3"
              "d?");
    EXPECT_EQ(Shown(L"QTH"), "Bad?(?");
}

TEST_F(TorvelSim, AnEmptyTextClearsTheField) {
    Start();
    logger::SetLoggerGrid("JO62QM");
    logger::SetLoggerCall("OK1XYZ");
    ASSERT_EQ(Shown(L"Locator"), "JO62QM");
    logger::SetLoggerGrid("");
    logger::SetLoggerCall("");
    EXPECT_EQ(Shown(L"Locator"), "");
    EXPECT_EQ(Shown(L"Callsign"), "");
}

TEST_F(TorvelSim, ReadsGiveTheFirstNineCharacters) {
    Start();
    logger::SetLoggerCall("VK2ABC/MM/QRP");
    logger::SetLoggerMode("CW");
    EXPECT_EQ(Shown(L"Callsign"), "VK2ABC/MM/QRP");
    EXPECT_EQ(logger::GetLoggerCall(), "VK2ABC/MM");
    EXPECT_EQ(logger::GetLoggerMode(), "CW");
}

TEST_F(TorvelSim, TheFieldsAreFoundInTheSecondOuterPanelLayout) {
    Start(L"--outer-without-panel");
    logger::SetLoggerCall("G4ABC");
    logger::SetLoggerName("Pat");
    EXPECT_EQ(Shown(L"Callsign"), "G4ABC");
    EXPECT_EQ(Shown(L"Name"), "Pat");
    EXPECT_EQ(logger::GetLoggerCall(), "G4ABC");
}

TEST_F(TorvelSim, SavingWritesExactlyOneRecordWithTheFields) {
    Start();
    int afterSave = 0;
    logger::SetAfterLoggerSave([&] { ++afterSave; });
    logger::SetLoggerCall("DL1ABC");
    logger::SetLoggerName("Jos\xC3\xA9");
    logger::SetLoggerFrequency("14");
    logger::SaveLoggerQso();
    logger::SetAfterLoggerSave(nullptr);

    const std::string log = ReadWhole(adif_);
    EXPECT_EQ(Count(log, "<EOR>"), 1u) << log;
    EXPECT_NE(log.find("<CALL:6>DL1ABC"), std::string::npos) << log;
    EXPECT_NE(log.find("<NAME:4>Jos\xE9"), std::string::npos) << log;
    EXPECT_NE(log.find("<BAND:3>20m"), std::string::npos) << log;
    EXPECT_EQ(afterSave, 1);
}

TEST_F(TorvelSim, ContestWritersFillTheExchanges) {
    Start();
    ASSERT_NE(contest_, nullptr);
    logger::SetContestExchHrd("599 14");
    logger::SetContestExchWkd("599 \xC3\xA9");
    EXPECT_EQ(win_support::WindowTextAnsi(LabelledControl(contest_, L"Exchange heard")), "599 14");
    EXPECT_EQ(win_support::WindowTextAnsi(LabelledControl(contest_, L"Exchange worked")),
              "599 \xE9");
}

// While Torvel's window thread is busy, the first message gives up after the time limit,
// the next ones at once; once Torvel answers again (and the pause after the unanswered
// message is over) the write arrives.
TEST_F(TorvelSim, ABusyTorvelCostsOneTimeLimit) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    Start();
    logger::ResetLoggerLink();
    ASSERT_TRUE(logger::SetLoggerQth("Bonn"));
    ASSERT_TRUE(::PostMessageW(newQso_, sim_common::kBusyRequest, 3000, 0));
    ::Sleep(100);  // the simulator has taken the request

    const auto t0 = Clock::now();
    EXPECT_FALSE(logger::SetLoggerQth("Oslo"));
    const auto t1 = Clock::now();
    EXPECT_FALSE(logger::SetLoggerName("Ann"));
    EXPECT_EQ(logger::GetLoggerCall(), "");
    const auto t2 = Clock::now();
    EXPECT_GE(ms(t1 - t0), 1900);
    EXPECT_LE(ms(t1 - t0), 2500);
    EXPECT_LE(ms(t2 - t1), 100);

    ::Sleep(2100);  // the busy spell, and the pause after the unanswered message, are over
    EXPECT_TRUE(logger::SetLoggerQth("Oslo"));
    EXPECT_EQ(Shown(L"QTH"), "Oslo");
    logger::ResetLoggerLink();
}

// Windows of this process with Torvel's class names, counting the messages they get.
int foreignMessages = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT || message == WM_GETTEXT || message == WM_LBUTTONDOWN ||
        message == WM_LBUTTONUP || message == platform::msg::kTbButtonCount) {
        ++foreignMessages;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeForeign(const wchar_t* className, HWND parent) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    ::RegisterClassW(&wc);  // fails harmlessly when registered before
    return ::CreateWindowExW(0, className, L"", parent ? WS_CHILD : WS_OVERLAPPEDWINDOW, 0, 0, 50,
                             50, parent, nullptr, wc.hInstance, nullptr);
}

// Without Torvel, another program's top-level windows of Torvel's classes, one of them
// holding panels and fields as the new-QSO window does, get nothing: no walk searches
// the top-level windows.
TEST(TorvelSimAbsent, WritersDoNothingAndReadsAreEmpty) {
    win_support::Win32Backends backends;
    ASSERT_EQ(::FindWindowW(L"TfmEditNewQso", nullptr), nullptr);
    std::vector<HWND> foreign;
    for (const wchar_t* cls : {L"TPanel", L"TToolBar", L"TdxButtonEdit", L"TdxEdit", L"TRzComboBox",
                               L"TComboBox", L"TdxLookupEdit", L"TEdit"}) {
        foreign.push_back(MakeForeign(cls, nullptr));
    }
    HWND look = MakeForeign(L"TPanel", nullptr);
    foreign.push_back(look);
    for (int i = 0; i < 5; ++i) {
        HWND panel = MakeForeign(L"TPanel", look);
        for (const wchar_t* cls : {L"TdxButtonEdit", L"TdxEdit", L"TRzComboBox", L"TComboBox",
                                   L"TdxLookupEdit", L"TEdit", L"TdxMemo"}) {
            for (int n = 0; n < 9; ++n) MakeForeign(cls, panel);
        }
    }
    MakeForeign(L"TToolBar", look);
    foreignMessages = 0;

    for (const Write& w : kWrites) EXPECT_FALSE(w.writer(w.utf8));
    logger::SetContestExchHrd("1");
    logger::SaveLoggerQso();
    EXPECT_EQ(logger::GetLoggerCall(), "");
    EXPECT_EQ(logger::GetLoggerMode(), "");
    EXPECT_EQ(foreignMessages, 0);
    for (HWND h : foreign) ::DestroyWindow(h);
}

}  // namespace
