// QSOs logged by Debian's fldigi 4.1.23 with its own Save (the <LOG> macro that
// scripts/real-fldigi.sh gives it) reaching torvel-sim through the whole program under
// Wine: at a calm pace, two at once, a next call typed at once, some while Torvel's
// window is closed, then an edit and a delete in fldigi's logbook dialog and fldigi's exit,
// which saves the QSO still in its log fields once more; each rewrites its logbook. The ctest
// fixture starts this fldigi once without and once with "Clear log fields on save"; the test ends
// it. Fldigi is a native X11 program, so Wine has no window of class "fldigi" for it: fldigi-sim
// --no-rpc shows that window without serving.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/support/adif_file.h"
#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/fault_companions.h"
#include "e2e/support/qso_ledger.h"
#include "e2e/support/status_part.h"
#include "e2e/support/windows_probe.h"
#include "integration/real_fldigi_support.h"
#include "platform/win32/win32_utf16.h"

namespace real_fldigi {
namespace {

using e2e::TestQso;

constexpr DWORD kDeliveryLimitMs = 5000;  // ten ticks
constexpr int kLinkPart = 0;
constexpr int kSavedPart = 1;

// The first nine QSOs, and one from before the bridge's start.
const std::vector<TestQso> kQsos(e2e::TestQsos().begin(), e2e::TestQsos().begin() + 9);
const TestQso& kEarlier = e2e::EarlierQso();

void Set(const std::string& method, const std::string& value) { SetText(method, value); }

// Fills fldigi's log fields, once its modem has switched, and presses Save.
void LogInFldigi(const TestQso& qso) {
    e2e::EnterQso(qso, Set);
    std::string modem;
    ASSERT_TRUE(WaitUntil([&] {
        modem = xmlrpc::CallString(companions::FldigiEndpoint(), "modem.get_name");
        return modem == qso.modem;
    })) << "fldigi's modem is "
        << modem;
    LogQso();
}

std::wstring Wide(const std::string& utf8) { return platform::win32::Utf8ToUtf16(utf8); }

// The simulator's logbook record has the real one's layout: the same header lines, the
// same fields in the same order (less the country fields fldigi takes from its country
// files) and the same MODE for each modem.
TEST(RealFldigiLogbook, TheSimulatorWritesItAsFldigiDoes) {
    e2e::InstallWin32Backends();
    ASSERT_TRUE(Answering());
    e2e::TempDir dir(L"simlogbook");
    const std::wstring simLogbook = dir.File(L"logbook.adif");
    e2e::Process sim(e2e::BinDir() + L"\\fldigi-sim.exe",
                     {L"--port", L"7410", L"--control-port", L"7411", L"--logbook", simLogbook});
    e2e::FldigiSimControl control(7411);
    ASSERT_TRUE(control.WaitAnswering(10000));
    const std::size_t before = e2e::AdifFileRecords(Wide(LogbookPath())).size();
    std::vector<TestQso> qsos = kQsos;
    for (TestQso& qso : qsos) {
        qso.call = "T" + qso.call;  // calls of their own: the next test's QSOs are new ones
        LogInFldigi(qso);
        e2e::EnterQso(qso, [&](const std::string& method, const std::string& value) {
            control.Call(method, value);
        });
        control.Call("sim.log_qso");
    }
    const std::wstring realLogbook = Wide(LogbookPath());
    ASSERT_TRUE(e2e::WaitFor(
        [&] { return e2e::AdifFileRecords(realLogbook).size() == before + qsos.size(); }, 5000,
        50));
    sim.Kill();
    const std::vector<e2e::AdifRecord> real = e2e::AdifFileRecords(realLogbook);
    const std::vector<e2e::AdifRecord> simulated = e2e::AdifFileRecords(simLogbook);
    ASSERT_EQ(simulated.size(), qsos.size());
    for (std::size_t i = 0; i < simulated.size(); ++i) {
        e2e::AdifRecord fldigi = real[before + i];
        std::erase_if(fldigi.fields, [](const auto& field) {
            return field.first == "COUNTRY" || field.first == "CQZ";
        });
        EXPECT_EQ(e2e::FieldNames(simulated[i]), e2e::FieldNames(fldigi)) << qsos[i].modem;
        for (const char* field : {"MODE", "CALL", "NAME", "QTH", "GRIDSQUARE", "BAND"})
            EXPECT_EQ(simulated[i].Get(field), fldigi.Get(field)) << qsos[i].modem;
    }
    const std::string realText = e2e::ReadFileBytes(realLogbook);
    std::string simText = e2e::ReadFileBytes(simLogbook);
    std::erase(simText, '\r');  // fldigi on Linux ends its lines with LF alone
    EXPECT_EQ(simText.substr(0, simText.find("<EOH>")), realText.substr(0, realText.find("<EOH>")));
}

class RealFldigiQso : public ::testing::Test {
  protected:
    void SetUp() override {
        e2e::InstallWin32Backends();
        ASSERT_TRUE(Answering());
        logbook = Wide(LogbookPath());
        clearsOnSave = ClearsOnSave();
        std::printf("[ fldigi ] logbook %s, clear log fields on save %s\n",
                    e2e::Utf8(logbook).c_str(), clearsOnSave ? "on" : "off");
        LogInFldigi(kEarlier);
        ASSERT_TRUE(e2e::WaitFor([&] { return Logbook().size() >= 1; }, 5000, 50));
        CallRaw("log.clear");

        e2e::CloseWindowsOf(L"fldigi", L"");
        fldigiWindow = e2e::Process(e2e::BinDir() + L"\\fldigi-sim.exe", {L"--no-rpc"});
        ASSERT_NE(e2e::WaitTopLevel(fldigiWindow.Id(), L"fldigi", L"", 10000), nullptr);
        ASSERT_TRUE(
            e2e::WriteFileBytes(dir.File(L"Config.conf"),
                                e2e::ConfigWith(e2e::FldigiLogbookKey(logbook) +
                                                "<Freq Value=\"True\"/><Mode Value=\"True\"/>")));
        StartTorvel();
        bridge = std::make_unique<e2e::Bridge>(dir);
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
        ASSERT_TRUE(StatusBecomes(kLinkPart, L"Fldigi: connected")) << e2e::Utf8(Status(kLinkPart));
    }

    void TearDown() override {
        if (bridge && bridge->Proc().Running()) bridge->CloseAndWait(5000);
        e2e::CloseWindowsOf(L"fldigi", L"");
        xmlrpc::SetReplyWaitLimitMsForTests(xmlrpc::kDefaultReplyWaitLimitMs);
    }

    void StartTorvel() {
        torvel = e2e::StartTorvelSim(dir);
        ASSERT_NE(e2e::WaitNewQsoWindow(torvel), nullptr);
    }
    void Log(const TestQso& qso) {
        LogInFldigi(qso);
        logged.push_back(qso);
    }

    std::wstring Status(int part) const {
        return e2e::StatusPartText(e2e::StatusBarOf(bridge->Window()), part);
    }
    bool StatusBecomes(int part, const std::wstring& text) const {
        return e2e::WaitFor([&] { return Status(part) == text; }, 5000, 50);
    }
    std::vector<e2e::AdifRecord> TorvelLog() const {
        return e2e::AdifFileRecords(e2e::TorvelSimLog(dir));
    }
    std::vector<e2e::AdifRecord> Logbook() const { return e2e::AdifFileRecords(logbook); }
    bool SavedInTorvel() const {
        return e2e::WaitSaved(e2e::TorvelSimLog(dir), bridge->Window(), logged.size(),
                              logged.back().call, kDeliveryLimitMs);
    }
    std::string SavedReport() const {
        return e2e::SavedReport(e2e::TorvelSimLog(dir), bridge->Window(), logged.size());
    }

    e2e::TempDir dir{L"realqso"};
    std::wstring logbook;
    bool clearsOnSave = false;
    e2e::Process torvel;
    e2e::Process fldigiWindow;
    std::unique_ptr<e2e::Bridge> bridge;
    std::vector<TestQso> logged;
};

TEST_F(RealFldigiQso, EachQsoReachesTorvelOnceAndFldigisLogbookStays) {
    const std::size_t atStart = Logbook().size();
    Sleep(1000);  // two ticks: the QSOs from before this start are not saved
    EXPECT_TRUE(TorvelLog().empty()) << TorvelLog().size() << " saved from before the start";

    // At a calm pace.
    for (int i = 0; i < 3; ++i) {
        Log(kQsos[i]);
        EXPECT_TRUE(SavedInTorvel()) << SavedReport();
    }

    // Two at once.
    Log(kQsos[3]);
    Log(kQsos[4]);
    EXPECT_TRUE(SavedInTorvel()) << SavedReport();

    // The next call typed at once, behind fldigi's save: it stays in fldigi.
    Log(kQsos[5]);
    SetText("log.set_call", kQsos[6].call);
    EXPECT_TRUE(SavedInTorvel()) << SavedReport();
    Sleep(1000);
    EXPECT_EQ(fldigi_reads::Call(), kQsos[6].call) << "the next call was cleared in fldigi";
    Log(kQsos[6]);
    EXPECT_TRUE(SavedInTorvel()) << SavedReport();

    // Torvel's new-QSO window closed: the QSOs wait, then are saved oldest first.
    PostMessageW(e2e::WaitNewQsoWindow(torvel), WM_CLOSE, 0, 0);
    ASSERT_TRUE(torvel.WaitExit(5000));
    Log(kQsos[7]);
    Log(kQsos[8]);
    EXPECT_TRUE(StatusBecomes(kSavedPart, L"2 QSOs waiting for Torvel's new-QSO window"))
        << e2e::Utf8(Status(kSavedPart));
    StartTorvel();
    EXPECT_TRUE(SavedInTorvel()) << SavedReport();

    // An edit and a delete in fldigi's logbook dialog: each rewrites the logbook, and
    // neither is a new QSO.
    const std::vector<e2e::AdifRecord> asLogged = Logbook();
    ASSERT_EQ(asLogged.size(), atStart + logged.size());
    RenameNewestRecord("Johannes");
    EXPECT_TRUE(e2e::WaitFor(
        [&] { return e2e::ReadFileBytes(logbook).find("<NAME:8>Johannes") != std::string::npos; },
        10000, 100))
        << "fldigi did not write the edit";
    DeleteNewestRecord();
    EXPECT_TRUE(e2e::WaitFor([&] { return Logbook().size() == asLogged.size() - 1; }, 10000, 100))
        << "fldigi did not write the delete";
    Sleep(2000);
    EXPECT_EQ(TorvelLog().size(), logged.size()) << "an edit or a delete was saved";

    // Fldigi's exit saves the QSO in its log fields once more, if they still hold one, and
    // rewrites its logbook in its own order; nothing of it is saved.
    const std::vector<e2e::AdifRecord> edited = Logbook();
    Terminate(true);
    EXPECT_TRUE(e2e::WaitFor(
        [] { return xmlrpc::CallString(companions::FldigiEndpoint(), "fldigi.version").empty(); },
        10000, 100))
        << "fldigi did not exit";
    Sleep(2000);
    EXPECT_EQ(TorvelLog().size(), logged.size()) << "fldigi's exit was saved";
    EXPECT_TRUE(e2e::HoldsEveryRecord(Logbook(), edited));
    EXPECT_LE(Logbook().size(), edited.size() + 1);
    std::printf("[ fldigi ] its exit added %d record(s) to its logbook\n",
                static_cast<int>(Logbook().size() - edited.size()));

    const e2e::DeliveryFigures figures = e2e::CheckDelivered(logged, TorvelLog(), asLogged);
    e2e::PrintFigures(clearsOnSave ? "fldigi 4.1.23, clear on save" : "fldigi 4.1.23", figures);
    EXPECT_TRUE(e2e::AdifRecords(e2e::ReadFileBytes(dir.File(L"WaitingQsos.adi"))).empty());
}

}  // namespace
}  // namespace real_fldigi
