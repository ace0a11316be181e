// A QSO whose save in Torvel was pressed and never seen to end, the whole program between
// fldigi-sim and torvel-sim: Torvel stuck inside its save and then started again, and the
// bridge killed while Torvel is stuck, after which Torvel saves and the operator types the
// same call into its empty form. Neither may be shown "Saved" on a guess nor saved twice:
// the QSO is unsure until the operator answers on the QSOs page.
#include <gtest/gtest.h>
// windows.h comes first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <memory>
#include <string>
#include <vector>

#include "e2e/support/adif_file.h"
#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/fault_companions.h"
#include "e2e/support/keyboard_session.h"
#include "e2e/support/main_window_parts.h"
#include "e2e/support/qso_ledger.h"
#include "e2e/support/status_part.h"
#include "e2e/support/windows_probe.h"

namespace e2e {
namespace {

constexpr int kLinkPart = 0;
constexpr int kQsoPart = 1;
constexpr int kQsosPage = 2;

class QsoFate : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallWin32Backends();
        CloseWindowsOf(L"fldigi", L"");
        CloseWindowsOf(L"", kBridgeTitle);
        CloseWindowsOf(L"TfmEditNewQso", L"");
        fldigi = StartAnsweringFldigiSim(10000, {L"--logbook", logbook});
        ASSERT_TRUE(fldigi.Started());
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"),
                                   ConfigWith(FldigiLogbookKey(logbook) +
                                              "<Freq Value=\"True\"/><Mode Value=\"True\"/>")));
    }
    void TearDown() override {
        if (bridge && bridge->Proc().Running()) bridge->CloseAndWait(5000);
        torvel.Kill();
        CloseWindowsOf(L"fldigi", L"");
        if (HasFailure()) {
            for (const wchar_t* file : {L"QsoJournal.txt", L"WaitingQsos.adi"})
                std::printf("--- %s\n%s\n", Utf8(file).c_str(), BridgeFile(file).c_str());
        }
    }

    // slowSaveMs: each save's press holds Torvel's window thread that long.
    void StartTorvel(int slowSaveMs = 0, std::vector<std::wstring> options = {}) {
        // Below the bridge's window, which stays in sight.
        std::vector<std::wstring> args = {L"--adif", TorvelSimLog(dir), L"--pos", L"0,420"};
        if (slowSaveMs > 0) args.insert(args.end(), {L"--slow-save", std::to_wstring(slowSaveMs)});
        args.insert(args.end(), options.begin(), options.end());
        torvel = Process(BinDir() + L"\\torvel-sim.exe", args);
        ASSERT_NE(WaitNewQsoWindow(torvel), nullptr);
    }
    void StartBridge() {
        bridge = std::make_unique<Bridge>(dir);
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
        ASSERT_TRUE(StatusBecomes(kLinkPart, L"Fldigi: connected")) << Utf8(Status(kLinkPart));
    }
    void LogInFldigi(const TestQso& qso) {
        EnterQso(qso, [&](const std::string& method, const std::string& value) {
            sim.Call(method, value);
        });
        sim.Call("sim.log_qso", "");
        logged.push_back(qso);
    }

    std::wstring Status(int part) const {
        return StatusPartText(StatusBarOf(bridge->Window()), part);
    }
    bool StatusBecomes(int part, const std::wstring& text, DWORD limitMs = 10000) const {
        return WaitFor([&] { return Status(part) == text; }, limitMs, 50);
    }
    bool StatusHas(const std::wstring& text, DWORD limitMs = 10000) const {
        return WaitFor([&] { return Status(kQsoPart).find(text) != std::wstring::npos; }, limitMs,
                       50);
    }
    std::vector<AdifRecord> TorvelLog() const { return AdifFileRecords(TorvelSimLog(dir)); }
    std::string BridgeFile(const wchar_t* name) const { return ReadFileBytes(dir.File(name)); }

    // The QSOs page in front, as a click on its tab shows it; its screenshot into the folder
    // BRIDGE_SHOTS names, when set.
    void ShowQsosPage(const wchar_t* shot) {
        SendMessageW(TabsOf(*bridge), TCM_SETCURFOCUS, kQsosPage, 0);
        ASSERT_TRUE(WaitFor([&] { return ActivePage(*bridge) == kQsosPage; }, 3000));
        wchar_t folder[MAX_PATH] = {};
        if (GetEnvironmentVariableW(L"BRIDGE_SHOTS", folder, MAX_PATH) != 0) {
            Sleep(700);
            EXPECT_TRUE(SaveScreen(std::wstring(folder) + L"\\" + shot + L".bmp"));
        }
    }
    // A button of the QSOs page, once the bridge has enabled it.
    HWND EnabledButton(const std::wstring& caption) const {
        HWND button = nullptr;
        WaitFor(
            [&] {
                button = bridge->Control(L"Button", caption);
                return button != nullptr && IsWindowEnabled(button);
            },
            3000);
        return button;
    }
    // Torvel's log holds nothing but what was logged, each once; and the QSOs the status
    // bar calls unsure.
    void Report(const char* what, int unsure) {
        const DeliveryFigures figures =
            CheckDelivered(logged, TorvelLog(), AdifFileRecords(logbook));
        PrintFigures(what, figures);
        std::printf("[ figure ] unsure before the operator's answer: %d\n", unsure);
    }

    TempDir dir{L"qsofate"};
    const std::wstring logbook = dir.File(L"fldigi\\logbook.adi");
    FldigiSimControl sim;
    Process fldigi;
    Process torvel;
    std::unique_ptr<Bridge> bridge;
    std::vector<TestQso> logged;
};

// Torvel stops inside the save's press; the operator ends it and starts it again. Its new,
// empty form proves nothing: the QSO is unsure, not "Saved", until Save again saves it once.
TEST_F(QsoFate, TorvelStuckInTheSaveAndStartedAgainLeavesTheQsoUnsureUntilSavedAgain) {
    StartTorvel(600000);
    StartBridge();
    const TestQso& qso = TestQsos()[0];
    LogInFldigi(qso);
    ASSERT_TRUE(StatusBecomes(kQsoPart, L"1 QSO waiting: Torvel does not answer"))
        << Utf8(Status(kQsoPart));
    ASSERT_TRUE(TerminateById(torvel.Id()));
    StartTorvel();
    ASSERT_TRUE(StatusHas(L" may not be in Torvel: check its log")) << Utf8(Status(kQsoPart));
    const std::wstring unsure = Status(kQsoPart);
    EXPECT_EQ(unsure.substr(0, platform::win32::Utf8ToUtf16(qso.call).size()),
              platform::win32::Utf8ToUtf16(qso.call));
    Sleep(1500);
    EXPECT_TRUE(TorvelLog().empty()) << "saved again on its own";
    EXPECT_EQ(Status(kQsoPart), unsure) << "shown saved on a guess";

    ShowQsosPage(L"qsos-unsure");
    HWND again = EnabledButton(L"Save again");
    ASSERT_NE(again, nullptr) << "the page opens on the unsure QSO";
    Click(again);
    EXPECT_TRUE(StatusHas(L"Saved " + platform::win32::Utf8ToUtf16(qso.call)))
        << Utf8(Status(kQsoPart));
    Sleep(1500);
    EXPECT_EQ(TorvelLog().size(), 1u);
    EXPECT_NE(BridgeFile(L"QsoJournal.txt").find("Save again, on the operator's word"),
              std::string::npos);
    ShowQsosPage(L"qsos-saved-again");
    Report("torvel-sim stuck in the save, then started again; Save again", 1);
}

// The bridge is killed while Torvel is stuck in the save; Torvel then saves, and the operator
// types the same call into its empty form (the next QSO with that station). The form that
// shows the call again is no proof that the save did not happen: the QSO is not saved twice.
TEST_F(QsoFate, TheSameCallTypedIntoTorvelAfterAKillIsNotSavedTwice) {
    StartTorvel(4000);
    StartBridge();
    const TestQso& qso = TestQsos()[1];
    LogInFldigi(qso);
    ASSERT_TRUE(StatusBecomes(kQsoPart, L"1 QSO waiting: Torvel does not answer"))
        << Utf8(Status(kQsoPart));
    bridge->Proc().Kill();
    ASSERT_TRUE(WaitFor([&] { return TorvelLog().size() == 1; }, 8000)) << "Torvel did not save";
    ASSERT_TRUE(WaitFor([&] { return TorvelField("TdxButtonEdit", 1).empty(); }, 3000));
    SetTorvelField("TdxButtonEdit", 1, AnsiOf(qso.call));
    StartBridge();
    ASSERT_TRUE(StatusHas(L" may not be in Torvel: check its log")) << Utf8(Status(kQsoPart));
    Sleep(2000);
    EXPECT_EQ(TorvelLog().size(), 1u) << "saved twice";

    ShowQsosPage(L"qsos-unsure-after-kill");
    HWND inTorvel = EnabledButton(L"It is in Torvel");
    ASSERT_NE(inTorvel, nullptr);
    Click(inTorvel);
    EXPECT_TRUE(StatusHas(L"Saved " + platform::win32::Utf8ToUtf16(qso.call)))
        << Utf8(Status(kQsoPart));
    Sleep(1500);
    EXPECT_EQ(TorvelLog().size(), 1u);
    EXPECT_TRUE(AdifRecords(BridgeFile(L"WaitingQsos.adi")).empty());
    Report("bridge killed while torvel-sim was stuck in the save, the call typed again", 1);
}

// A call longer than Torvel's field and a name outside its code page: saved as Torvel can,
// and said, never lost without a word.
TEST_F(QsoFate, WhatTorvelCannotHoldOfAFieldIsSaid) {
    StartTorvel(0, {L"--call-length", L"12"});
    StartBridge();
    TestQso qso = TestQsos()[2];
    qso.call = "PA/DL1ABCD/QRP";
    qso.name = "\xe6\x9d\x8e";  // a CJK name
    LogInFldigi(qso);
    ASSERT_TRUE(StatusHas(L"Saved PA/DL1ABCD/QRP ")) << Utf8(Status(kQsoPart));
    EXPECT_NE(Status(kQsoPart).find(L"(call cut by Torvel, name not in Torvel's characters)"),
              std::wstring::npos)
        << Utf8(Status(kQsoPart));
    const std::vector<AdifRecord> saved = TorvelLog();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Get("CALL"), "PA/DL1ABCD/Q");
    const std::string journal = BridgeFile(L"QsoJournal.txt");
    EXPECT_NE(journal.find("Torvel keeps CALL as \"PA/DL1ABCD/Q\", Fldigi had \"PA/DL1ABCD/QRP\""),
              std::string::npos)
        << journal;
    EXPECT_NE(journal.find("Fldigi had \"\xe6\x9d\x8e\"; the record: "), std::string::npos)
        << journal;
    std::printf(
        "[ figure ] QSOs logged 1, saved 1 (call cut to 12, name as \"?\"), said in the "
        "status bar and the journal\n");
}

}  // namespace
}  // namespace e2e
