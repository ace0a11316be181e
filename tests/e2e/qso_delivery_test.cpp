// QSOs logged in Fldigi reaching Torvel, the whole program between fldigi-sim and
// torvel-sim: QSOs at a calm pace, two within one tick, a next call typed at once,
// some while Torvel's new-QSO window is closed or busy, then an edit, a delete and
// Fldigi's exit, each of which rewrites its logbook; and a bridge killed during
// delivery. Torvel must hold each QSO exactly once with its own fields, and Fldigi's
// logbook must stay as Fldigi wrote it.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../../sim/common/busy_request.h"
#include "e2e/support/adif_file.h"
#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/fault_companions.h"
#include "e2e/support/fault_gui_sampler.h"
#include "e2e/support/qso_ledger.h"
#include "e2e/support/status_part.h"
#include "e2e/support/windows_probe.h"
#include "logger/logger_contest.h"
#include "xmlrpc_calls.h"

namespace e2e {
namespace {

constexpr DWORD kDeliveryLimitMs = 5000;  // ten ticks
constexpr int kLinkPart = 0;
constexpr int kSavedPart = 1;

const std::vector<TestQso>& kQsos = TestQsos();

class QsoDeliveryBase : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallWin32Backends();
        CloseWindowsOf(L"fldigi", L"");
        CloseWindowsOf(L"", kBridgeTitle);
        fldigi = StartAnsweringFldigiSim(10000, {L"--logbook", logbook});
        ASSERT_TRUE(fldigi.Started());
        LogInFldigi(EarlierQso(), false);  // before the start: taken, never saved
        StartTorvel();
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"),
                                   ConfigWith(FldigiLogbookKey(logbook) +
                                              "<Freq Value=\"True\"/><Mode Value=\"True\"/>")));
        StartBridge();
    }

    void TearDown() override {
        if (bridge && bridge->Proc().Running()) bridge->CloseAndWait(5000);
        CloseWindowsOf(L"fldigi", L"");
        if (HasFailure()) {
            for (const wchar_t* file : {L"QsoJournal.txt", L"TakenQsos.txt", L"WaitingQsos.adi"})
                std::printf("--- %s\n%s\n", Utf8(file).c_str(), BridgeFile(file).c_str());
            std::printf("--- Fldigi's logbook\n%s\n", ReadFileBytes(logbook).c_str());
        }
    }

    void Set(const std::string& method, const std::string& value) { sim.Call(method, value); }

    // Fills Fldigi's log fields and logs the QSO as its Save button does.
    void LogInFldigi(const TestQso& qso, bool counted = true) {
        EnterQso(qso,
                 [&](const std::string& method, const std::string& value) { Set(method, value); });
        Set("sim.log_qso", "");
        if (counted) logged.push_back(qso);
    }

    bool SavedInTorvel(DWORD limitMs = kDeliveryLimitMs) const {
        return WaitSaved(TorvelSimLog(dir), bridge->Window(), logged.size(), logged.back().call,
                         limitMs);
    }
    std::string SavedReport() const {
        return e2e::SavedReport(TorvelSimLog(dir), bridge->Window(), logged.size());
    }

    void StartTorvel() {
        torvel = StartTorvelSim(dir);
        ASSERT_NE(WaitNewQsoWindow(torvel), nullptr);
    }
    void CloseTorvel() {
        PostMessageW(WaitNewQsoWindow(torvel), WM_CLOSE, 0, 0);
        ASSERT_TRUE(torvel.WaitExit(5000));
    }

    void StartBridge() {
        bridge = std::make_unique<Bridge>(dir);
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
        ASSERT_TRUE(StatusBecomes(kLinkPart, L"Fldigi: connected")) << Utf8(Status(kLinkPart));
    }

    std::wstring Status(int part) const {
        return StatusPartText(StatusBarOf(bridge->Window()), part);
    }
    bool StatusBecomes(int part, const std::wstring& text, DWORD limitMs = 5000) const {
        return WaitFor([&] { return Status(part) == text; }, limitMs, 50);
    }

    std::vector<AdifRecord> TorvelLog() const { return AdifFileRecords(TorvelSimLog(dir)); }
    std::vector<AdifRecord> FldigiLogbook() const { return AdifFileRecords(logbook); }
    std::string BridgeFile(const wchar_t* name) const { return ReadFileBytes(dir.File(name)); }

    // Presses the bridge's "Save QSO"; a message it shows is printed and closed.
    void PressSaveQso() {
        PostMessageW(bridge->Control(L"Button", L"Save QSO"), BM_CLICK, 0, 0);
        if (HWND box = WaitTopLevel(bridge->Proc().Id(), L"#32770", L"", 1500)) {
            for (HWND child : Descendants(box)) {
                if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0 && !TextOf(child).empty())
                    std::printf("[ message ] %s\n", Utf8(TextOf(child)).c_str());
            }
            PostMessageW(box, WM_CLOSE, 0, 0);
            WaitFor([&] { return !IsWindow(box); }, 3000);
        }
        std::printf("[ status ] after Save QSO: %s\n", Utf8(Status(kSavedPart)).c_str());
    }

    TempDir dir{L"qsodelivery"};
    const std::wstring logbook = dir.File(L"fldigi\\logbook.adi");
    FldigiSimControl sim;
    Process fldigi;
    Process torvel;
    std::unique_ptr<Bridge> bridge;
    std::vector<TestQso> logged;
};

class QsoDelivery : public QsoDeliveryBase, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        QsoDeliveryBase::SetUp();
        xmlrpc::CallStringFlagArg(kFldigiControlUrl, "sim.set_clear_on_save", GetParam());
    }
};

TEST_P(QsoDelivery, EachQsoReachesTorvelOnceWithItsOwnFieldsAndTheLogbookStays) {
    const std::vector<AdifRecord> atStart = FldigiLogbook();
    ASSERT_EQ(atStart.size(), 1u);
    Sleep(1000);  // two ticks: the QSOs from before this start are not saved
    EXPECT_TRUE(TorvelLog().empty()) << TorvelLog().size() << " saved from before the start";

    // At a calm pace; the status bar names each with Fldigi's time of the QSO, and the
    // bridge clears Fldigi's fields.
    for (int i = 0; i < 3; ++i) {
        LogInFldigi(kQsos[i]);
        EXPECT_TRUE(SavedInTorvel()) << SavedReport();
        EXPECT_EQ(sim.Call("log.get_call"), "") << "Fldigi's fields were not cleared";
    }
    const std::string timeOn = FldigiLogbook().back().Get("TIME_ON");
    EXPECT_EQ(Utf8(Status(kSavedPart)),
              "Saved " + kQsos[2].call + " " + timeOn.substr(0, 2) + ":" + timeOn.substr(2, 2));

    // Two within one tick.
    LogInFldigi(kQsos[3]);
    LogInFldigi(kQsos[4]);
    EXPECT_TRUE(SavedInTorvel()) << SavedReport();

    // The next call typed at once: it stays in Fldigi, the logged QSO keeps its fields.
    LogInFldigi(kQsos[5]);
    Set("log.set_call", kQsos[6].call);
    Set("log.set_name", kQsos[6].name);
    EXPECT_TRUE(SavedInTorvel()) << SavedReport();
    Sleep(1000);
    EXPECT_EQ(sim.Call("log.get_call"), kQsos[6].call) << "the next call was cleared in Fldigi";
    EXPECT_EQ(sim.Call("log.get_name"), kQsos[6].name);
    LogInFldigi(kQsos[6]);
    EXPECT_TRUE(SavedInTorvel()) << SavedReport();

    // Torvel's new-QSO window closed: "Save QSO" does nothing and clears nothing; the
    // QSOs wait, then are saved oldest first.
    CloseTorvel();
    Set("log.set_call", kQsos[7].call);
    PressSaveQso();
    EXPECT_EQ(sim.Call("log.get_call"), kQsos[7].call)
        << "Save QSO without Torvel cleared Fldigi's fields";
    LogInFldigi(kQsos[7]);
    LogInFldigi(kQsos[8]);
    EXPECT_TRUE(StatusBecomes(kSavedPart, L"2 QSOs waiting for Torvel's new-QSO window"))
        << Utf8(Status(kSavedPart));
    std::string waiting;
    for (const AdifRecord& record : AdifRecords(BridgeFile(L"WaitingQsos.adi")))
        waiting += record.Get("CALL") + " ";
    EXPECT_EQ(waiting, kQsos[7].call + " " + kQsos[8].call + " ");
    StartTorvel();
    EXPECT_TRUE(SavedInTorvel()) << SavedReport();

    // Torvel busy: the QSO waits until it answers.
    PostMessageW(WaitNewQsoWindow(torvel), sim_common::kBusyRequest, 6000, 0);
    LogInFldigi(kQsos[9]);
    EXPECT_TRUE(StatusBecomes(kSavedPart, L"1 QSO waiting: Torvel does not answer", 5500))
        << Utf8(Status(kSavedPart));
    EXPECT_TRUE(SavedInTorvel(12000)) << SavedReport();

    // A name the operator put right in Torvel while the QSO was made is the one saved.
    EnterQso(kQsos[10],
             [&](const std::string& method, const std::string& value) { Set(method, value); });
    EXPECT_TRUE(WaitFor([] { return TorvelField("TdxEdit", 9) == kQsos[10].name; }, 3000, 50))
        << "Torvel's name is \"" << TorvelField("TdxEdit", 9) << "\"";
    SetTorvelField("TdxEdit", 9, "Sven-Erik");
    Sleep(1000);
    EXPECT_EQ(TorvelField("TdxEdit", 9), "Sven-Erik") << "the operator's name was overwritten";
    Set("sim.log_qso", "");
    logged.push_back(kQsos[10]);
    logged.back().name = "Sven-Erik";
    EXPECT_TRUE(SavedInTorvel()) << SavedReport();
    const std::vector<AdifRecord> asLogged = FldigiLogbook();
    ASSERT_EQ(asLogged.size(), 1 + logged.size());

    // An edit of a saved QSO's name and of another's call, and a delete: each rewrites
    // the whole logbook, and none is a new QSO.
    xmlrpc::CallStringArgs(kFldigiControlUrl, "sim.edit_qso", kQsos[0].call, "NAME=Johannes",
                           false);
    xmlrpc::CallStringArgs(kFldigiControlUrl, "sim.edit_qso", kQsos[1].call, "CALL=OE3XYZ/P",
                           false);
    sim.Call("sim.delete_qso", kQsos[2].call);
    const std::vector<AdifRecord> edited = FldigiLogbook();
    ASSERT_EQ(edited.size(), asLogged.size() - 1) << "the delete did not rewrite the logbook";
    Sleep(2000);
    EXPECT_EQ(TorvelLog().size(), logged.size()) << "an edit or a delete was saved";

    // Fldigi's exit rewrites the logbook in its own order (saving the QSO in its fields
    // once more, if they still hold one); the bridge ends with Fldigi, saving nothing.
    xmlrpc::XmlRpcCall(kFldigiControlUrl, "fldigi.terminate",
                       "<param><value><i4>2</i4></value></param>", "");
    ASSERT_TRUE(fldigi.WaitExit(5000));
    EXPECT_TRUE(bridge->Proc().WaitExit(5000)) << "the bridge outlived Fldigi";
    EXPECT_EQ(TorvelLog().size(), logged.size()) << "Fldigi's exit was saved";

    // Fldigi's logbook is as Fldigi wrote it (its exit may have saved the last QSO once
    // more, when its fields still held it).
    const std::vector<AdifRecord> atEnd = FldigiLogbook();
    EXPECT_TRUE(HoldsEveryRecord(atEnd, edited));
    EXPECT_LE(atEnd.size(), edited.size() + 1);

    const DeliveryFigures figures = CheckDelivered(logged, TorvelLog(), asLogged);
    PrintFigures(GetParam() ? "fldigi-sim, clear on save" : "fldigi-sim", figures);
    EXPECT_TRUE(AdifRecords(BridgeFile(L"WaitingQsos.adi")).empty()) << "QSOs still waiting";
    const std::string journal = BridgeFile(L"QsoJournal.txt");
    for (const TestQso& qso : logged)
        EXPECT_NE(journal.find(qso.call), std::string::npos) << qso.call << " not in the journal";
}

INSTANTIATE_TEST_SUITE_P(ClearOnSave, QsoDelivery, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cleared" : "Kept"; });

// The rest of Fldigi's record in Torvel: the state, IOTA and comment in the new-QSO
// window, and the exchange in the contest window while it is open; with the contest window
// closed, the QSO is saved all the same.
class QsoWholeRecord : public QsoDeliveryBase {
  protected:
    // Appends the record to Fldigi's logbook as Fldigi does when it logs a QSO.
    void AppendToLogbook(const std::string& fields) {
        SYSTEMTIME now;
        GetSystemTime(&now);
        char when[64];
        std::snprintf(when, sizeof when, "<QSO_DATE:8>%04u%02u%02u<TIME_ON:6>%02u%02u%02u",
                      now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
        const std::string record = std::string(when) + fields + "<EOR>\r\n";
        HANDLE file = CreateFileW(logbook.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
        CloseHandle(file);
        ASSERT_EQ(written, record.size());
    }
    static std::string Field(const char* name, const std::string& value) {
        return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value;
    }
    static std::string Text(platform::WindowHandle control) {
        return control == 0 ? "(none)" : Utf8(TextOf(reinterpret_cast<HWND>(control)));
    }
    bool SavedCount(std::size_t n) const {
        return WaitFor([&] { return TorvelLog().size() == n; }, kDeliveryLimitMs, 50);
    }
};

TEST_F(QsoWholeRecord, TheStateIotaCommentAndExchangeReachTorvelFieldByField) {
    HWND contest = FindTopLevel(torvel.Id(), L"TfmContestNew", L"");
    ASSERT_NE(contest, nullptr);
    SetTextOf(reinterpret_cast<HWND>(logger::ContestHeardEdit()), L"");
    SetTextOf(reinterpret_cast<HWND>(logger::ContestWorkedEdit()), L"");
    Sleep(1000);  // two ticks: the logbook has been read

    AppendToLogbook(Field("CALL", "W1AW") + Field("FREQ", "14.070500") + Field("MODE", "RTTY") +
                    Field("STATE", "CT") + Field("IOTA", "NA-046") +
                    Field("COMMENT", "from an import") +
                    Field("NOTES", "QSL via bureau\r\nGood signal") +
                    Field("SRX_STRING", "599 CT") + Field("STX", "17"));
    ASSERT_TRUE(SavedCount(1)) << SavedReport();
    const AdifRecord first = TorvelLog()[0];
    EXPECT_EQ(first.Get("CALL"), "W1AW");
    EXPECT_EQ(first.Get("STATE"), "CT");
    EXPECT_EQ(first.Get("IOTA"), "NA-046");
    EXPECT_EQ(first.Get("COMMENT"), "QSL via bureau\r\nGood signal");
    EXPECT_EQ(Text(logger::ContestHeardEdit()), "599 CT");
    EXPECT_EQ(Text(logger::ContestWorkedEdit()), "17");

    PostMessageW(contest, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(contest); }, 3000));
    AppendToLogbook(Field("CALL", "VE3ABC") + Field("FREQ", "7.035000") + Field("MODE", "RTTY") +
                    Field("VE_PROV", "ON") + Field("COMMENT", "tnx") +
                    Field("SRX_STRING", "599 ON") + Field("STX_STRING", "599 DL"));
    ASSERT_TRUE(SavedCount(2)) << SavedReport();
    const AdifRecord second = TorvelLog()[1];
    EXPECT_EQ(second.Get("CALL"), "VE3ABC");
    EXPECT_EQ(second.Get("STATE"), "ON");
    EXPECT_EQ(second.Get("IOTA"), "");
    EXPECT_EQ(second.Get("COMMENT"), "tnx");
    EXPECT_EQ(Utf8(Status(kSavedPart)).substr(0, 12), "Saved VE3ABC");
}

// A bridge killed at random moments and started again: every QSO is saved once.
class QsoDeliveryKills : public QsoDeliveryBase {
  protected:
    void KillAndRestartBridge() {
        bridge->Proc().Kill();
        StartBridge();
    }
    // Torvel holds every QSO logged and none waits: the bridge (started again maybe, its
    // status bar new) is done with them, and a moment later with Fldigi's fields.
    bool Delivered() const {
        const bool done = WaitFor(
            [&] {
                return TorvelLog().size() >= logged.size() &&
                       AdifRecords(BridgeFile(L"WaitingQsos.adi")).empty();
            },
            10000, 50);
        Sleep(300);
        return done;
    }
    bool Taken(const TestQso& qso) const {
        return BridgeFile(L"TakenQsos.txt").find(qso.call) != std::string::npos;
    }
    void ExpectAllDelivered(const char* what) {
        EXPECT_TRUE(Delivered()) << SavedReport();
        Sleep(1000);
        PrintFigures(what, CheckDelivered(logged, TorvelLog(), FldigiLogbook()));
    }
};

TEST_F(QsoDeliveryKills, ABridgeKilledDuringDeliveryLosesAndDoublesNothing) {
    const unsigned seed = GetTickCount();
    std::printf("[ seed ] %u\n", seed);
    std::mt19937 random(seed);
    std::size_t next = 0;
    for (int round = 0; round < 6; ++round) {
        if (!logged.empty()) {
            EXPECT_TRUE(Delivered()) << SavedReport();
        }
        const std::size_t count = 1 + random() % 2;
        for (std::size_t i = 0; i < count && next < kQsos.size(); ++i) LogInFldigi(kQsos[next++]);
        // Killed once the bridge has taken the QSOs, somewhere in their delivery.
        EXPECT_TRUE(WaitFor([&] { return Taken(logged.back()); }, 3000, 10))
            << logged.back().call << " not taken";
        Sleep(random() % 700);
        KillAndRestartBridge();
    }
    ExpectAllDelivered("fldigi-sim, bridge killed during delivery");
}

TEST_F(QsoDeliveryKills, AQsoLoggedJustBeforeAKillIsSavedAfterTheRestart) {
    LogInFldigi(kQsos[0]);
    KillAndRestartBridge();
    EXPECT_TRUE(Delivered()) << SavedReport();
    LogInFldigi(kQsos[1]);
    Sleep(100);
    KillAndRestartBridge();
    ExpectAllDelivered("fldigi-sim, bridge killed right after Fldigi logged");
}

// Killed, then a QSO logged while the bridge is down, then Fldigi writes its logbook anew
// newest first (its logbook dialog sorted so): the QSO is saved once at the next start, and
// none from before the bridge ran.
TEST_F(QsoDeliveryKills, AQsoLoggedWhileDownIsSavedOnceAfterARewriteInAnotherOrder) {
    // Fldigi's times are whole seconds: a QSO stamped in the second the bridge first read
    // the logbook cannot be told, once the file is written anew, from one that was there
    // before the bridge ran, and counts as such. An operator logs no QSO in that second;
    // the run lets it pass.
    Sleep(1100);
    LogInFldigi(kQsos[0]);
    LogInFldigi(kQsos[1]);
    EXPECT_TRUE(Delivered()) << SavedReport();
    bridge->Proc().Kill();
    LogInFldigi(kQsos[2]);
    Set("sim.rewrite_log_newest_first", "");
    StartBridge();
    ExpectAllDelivered("fldigi-sim, killed, a QSO, the logbook written anew newest first");
}

// Fldigi switched to another logbook (Logbook, New or Open) and a QSO logged into it before
// the bridge's "Fldigi logbook" setting follows: that QSO is saved once when it does, the
// other logbook's older QSOs are not, and the next QSO is saved as ever.
class QsoLogbookSwitch : public QsoDeliveryKills {};

TEST_F(QsoLogbookSwitch, ALogbookSwitchedToBringsTheQsosLoggedIntoItDuringTheRun) {
    const std::wstring other = dir.File(L"fldigi\\contest.adi");
    ASSERT_TRUE(WriteFileBytes(
        other,
        "contest log<EOH>\r\n<CALL:6>G0OLDX<QSO_DATE:8>20200101<TIME_ON:4>1200"
        "<QSO_DATE_OFF:8>20200101<TIME_OFF:6>120500<BAND:3>20m<MODE:4>RTTY<EOR>\r\n"));
    LogInFldigi(kQsos[0]);
    EXPECT_TRUE(Delivered()) << SavedReport();
    Set("sim.open_logbook", Utf8(other));
    LogInFldigi(kQsos[1]);
    Sleep(1500);
    EXPECT_EQ(TorvelLog().size(), 1u) << "the bridge still follows the first logbook";
    SetTextOf(bridge->PathEdit(3), other);
    PostMessageW(bridge->Control(L"Button", L"Save Config"), BM_CLICK, 0, 0);
    LogInFldigi(kQsos[2]);
    EXPECT_TRUE(Delivered()) << SavedReport();
    Sleep(1000);
    std::vector<AdifRecord> both = FldigiLogbook();
    for (AdifRecord& record : AdifFileRecords(other)) both.push_back(std::move(record));
    PrintFigures("fldigi-sim, a logbook switch", CheckDelivered(logged, TorvelLog(), both));
    EXPECT_NE(BridgeFile(L"QsoJournal.txt").find("new QSOs (1): logged into it during this run"),
              std::string::npos)
        << BridgeFile(L"QsoJournal.txt");
}

// An active operator's logbook of 100,000 QSOs (about 23 MB): QSOs appended to it, and
// Fldigi writing it anew after an edit, are saved once, and the bridge's window, watched from
// this process, never keeps another program waiting for more than a tenth of a second.
class QsoBigLogbook : public QsoDeliveryKills {
  protected:
    void SetUp() override {
        std::string text = "Fldigi logbook of 100,000 QSOs\r\n<ADIF_VER:5>2.2.7<EOH>\r\n";
        for (int i = 0; i < 100000; ++i) {
            char record[400];
            std::snprintf(record, sizeof record,
                          "<QSO_DATE:8>2019%02d%02d<TIME_ON:4>%02d%02d<QSO_DATE_OFF:8>2019%02d%02d"
                          "<TIME_OFF:6>%02d%02d%02d<CALL:8>DL%06d<FREQ:9>14.070500<MODE:4>RTTY"
                          "<NAME:8>Op%06d<QTH:10>Somewhere%c<GRIDSQUARE:6>JO62QM<RST_RCVD:3>599"
                          "<RST_SENT:3>599<BAND:3>20m<STX:3>000<EOR>\r\n",
                          1 + i / 8400 % 12, 1 + i / 300 % 28, i / 60 % 24, i % 60,
                          1 + i / 8400 % 12, 1 + i / 300 % 28, i / 60 % 24, i % 60, i % 60, i, i,
                          static_cast<char>('A' + i % 26));
            text += record;
        }
        ASSERT_TRUE(CreateDirectoryW(dir.File(L"fldigi").c_str(), nullptr));
        ASSERT_TRUE(WriteFileBytes(logbook, text));
        QsoDeliveryBase::SetUp();
    }
};

TEST_F(QsoBigLogbook, AppendsAndARewriteAreSavedOnceAndTheWindowAnswersWithinATenth) {
    Sleep(3000);  // the first read of the logbook
    GuiWaitSampler sampler(bridge->Window(), 5, 1000);
    LogInFldigi(kQsos[0]);
    EXPECT_TRUE(Delivered()) << SavedReport();
    xmlrpc::CallStringArgs(kFldigiControlUrl, "sim.edit_qso", kQsos[0].call, "NAME=Hanns", false);
    Sleep(3000);  // Fldigi's rewrite read and compared
    LogInFldigi(kQsos[1]);
    EXPECT_TRUE(Delivered()) << SavedReport();
    const WaitFigures waits = sampler.Stop();
    std::printf("[ figure ] window's longest wait %.1f ms, median %.1f ms, %d answers\n",
                waits.maxMs, waits.medianMs, waits.answers);
    EXPECT_LT(waits.maxMs, 100.0);
    EXPECT_FALSE(waits.endedWaiting);
    EXPECT_NE(BridgeFile(L"QsoJournal.txt").find("was edited in Fldigi after the bridge took it"),
              std::string::npos)
        << "the rewrite was read and compared";
    Sleep(1000);
    PrintFigures("fldigi-sim, a logbook of 100,000 QSOs, appends and a rewrite",
                 CheckDelivered(logged, TorvelLog(), FldigiLogbook()));
}

}  // namespace
}  // namespace e2e
