// Every QSO Fldigi logs reaches Torvel exactly once, with its own fields, whatever Fldigi
// shows by the next tick, whatever it writes into its logbook later, whether Torvel's
// window is there or answers, and wherever the program ends. Torvel here saves what its
// form holds when its save button is pressed, and then empties the form, as Torvel does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "main/qso_delivery.h"
#include "main/qso_journal.h"
#include "main/qso_ledger.h"

namespace {

using Texts = std::vector<std::string>;
constexpr platform::ThreadId kTorvelThread = 7;  // the fixture's Torvel windows

// A QSO as Fldigi writes it into its logbook.
struct Qso {
    std::string call, time = "143200", name, qth, grid, rstIn = "599", rstOut = "599",
                      freq = "14.070500", mode = "RTTY";
    std::string Record() const {
        std::string r;
        const auto add = [&r](const char* field, const std::string& value) {
            if (!value.empty())
                r += "<" + std::string(field) + ":" + std::to_string(value.size()) + ">" + value;
        };
        add("QSO_DATE", "20261230");
        add("TIME_ON", time);
        add("CALL", call);
        add("FREQ", freq);
        add("MODE", mode);
        add("NAME", name);
        add("QTH", qth);
        add("GRIDSQUARE", grid);
        add("RST_RCVD", rstIn);
        add("RST_SENT", rstOut);
        return r + "<EOR>\r\n";
    }
};

const Qso kHans{"DL1ABC", "143200", "Hans", "Berlin", "JO62QM", "579", "559"};
const Qso kPetr{"OK2SLO", "143500", "Petr", "Brno", "JN89HF", "589", "569"};
const Qso kJana{"OK1NEW", "144000", "Jana", "Praha", "JO70FC", "599", "599"};

// What Torvel saved: call, name, QTH, locator, reports, frequency, mode.
std::string Saved(const Qso& q, const std::string& frequency = "14070.50") {
    return q.call + "|" + q.name + "|" + q.qth + "|" + q.grid + "|" + q.rstIn + "|" + q.rstOut +
           "|" + frequency + "|" + q.mode;
}

class QsoDelivery : public app_testing::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        fldigiWindow = AddFldigiWindow();
        OpenTorvel();
        std::filesystem::create_directories(std::filesystem::path(LogbookPath()).parent_path());
        WriteConfig("<Freq Value=\"True\"/><Mode Value=\"True\"/>");
    }

    // Torvel's new-QSO window with an empty form, whose save keeps what it holds.
    void OpenTorvel() {
        torvel = AddTorvel();
        for (const auto& [place, control] : torvel.fields) windows.SetText(control, "");
        windows.SetMessageHandler(torvel.toolbar,
                                  [this](unsigned message, std::uintptr_t, std::intptr_t) {
                                      if (message != platform::msg::kLButtonUp)
                                          return std::intptr_t{0};
                                      saved.push_back(Form());
                                      for (const auto& [place, control] : torvel.fields) {
                                          if (!KeptBySave(place.first))
                                              windows.SetText(control, "");
                                      }
                                      if (killAfterSave) throw Killed{};
                                      return std::intptr_t{0};
                                  });
    }
    // Torvel keeps the frequency and the mode of the QSO it saved for the next.
    static bool KeptBySave(const std::string& cls) {
        return cls == "TComboBox" || cls == "TdxLookupEdit";
    }
    void CloseTorvel() { windows.Remove(torvel.window); }
    std::string Field(const char* cls, int position) {
        return windows.Text(torvel.Field(cls, position));
    }
    std::string Form() {
        return Field("TdxButtonEdit", 1) + "|" + Field("TdxEdit", 9) + "|" + Field("TdxEdit", 8) +
               "|" + Field("TdxEdit", 6) + "|" + Field("TRzComboBox", 1) + "|" +
               Field("TRzComboBox", 2) + "|" + Field("TComboBox", 2) + "|" +
               Field("TdxLookupEdit", 1);
    }

    // Fldigi's live log fields: call, name, QTH, locator, RST in, RST out.
    void FldigiShows(const Texts& fields) {
        const char* methods[] = {"log.get_call",    "log.get_name",   "log.get_qth",
                                 "log.get_locator", "log.get_rst_in", "log.get_rst_out"};
        for (std::size_t i = 0; i < 6; ++i) {
            fldigi.SetText(methods[i], i < fields.size() ? fields[i] : "");
        }
    }
    void Log(const Qso& q) {
        std::ofstream(LogbookPath(), std::ios::binary | std::ios::app) << q.Record();
        Touch();
    }
    void Rewrite(const std::vector<Qso>& qsos, const std::string& header = "fldigi<EOH>\r\n") {
        std::string text = header;
        for (const Qso& q : qsos) text += q.Record();
        WriteBytes(LogbookPath(), text);
        Touch();
    }
    // Each write of the logbook gets a time of its own, as seconds apart.
    void Touch() {
        const auto now = std::filesystem::last_write_time(LogbookPath());
        std::filesystem::last_write_time(LogbookPath(), now + std::chrono::seconds(++writes_));
    }
    void Tick() {
        clock.Advance(500);
        app::TimerTimer();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    std::string Status() {
        return ui().Get<platform::memory::MemoryStatusBar>("StatusBar1").PartText(1);
    }
    std::string Journal() { return ReadBytes(BinPath(app::kJournalFileName)); }
    bool JournalHas(const std::string& text) { return Journal().find(text) != std::string::npos; }

    struct Killed {};
    app_testing::ScriptedFldigi fldigi;
    testing_support::NewQsoWindow torvel;
    platform::WindowHandle fldigiWindow = 0;
    Texts saved;  // what Torvel saved, one Form() each
    bool killAfterSave = false;

  private:
    int writes_ = 0;
};

TEST_F(QsoDelivery, QsosInTheLogbookAtStartCountAsSavedAndANewOneIsSavedOnce) {
    Rewrite({kHans, kPetr});
    const std::string logbook = ReadBytes(LogbookPath());
    Start();
    Ticks(3);
    EXPECT_EQ(saved, Texts{});
    Log(kJana);
    Ticks(4);
    EXPECT_EQ(saved, Texts{Saved(kJana)});
    EXPECT_EQ(Status(), "Saved OK1NEW 14:40");
    EXPECT_EQ(ReadBytes(LogbookPath()), logbook + kJana.Record()) << "Fldigi's logbook stays";
    EXPECT_TRUE(JournalHas("its 2 QSOs count as saved before"));
    EXPECT_TRUE(JournalHas("taken from Fldigi: OK1NEW 2026-12-30 14:40"));
    EXPECT_TRUE(JournalHas("saved in Torvel: OK1NEW 2026-12-30 14:40"));
}

// The record is the QSO: what Fldigi shows by the next tick does not get into it.
TEST_F(QsoDelivery, EachQsoIsSavedWithTheFieldsOfItsOwnRecord) {
    struct Case {
        const char* name;
        Texts fldigiAfterLogging;  // Fldigi's live fields when the tick comes
        int clears;                // log.clear after the save
        std::string nextInTorvel;  // Torvel's call a tick after the save
    };
    const Case cases[] = {
        {"Fldigi cleared its fields on save", {}, 1, ""},
        {"Fldigi cleared and set its reports back", {"", "", "", "", "599", "599"}, 1, ""},
        {"Fldigi still holds the QSO", {"DL1ABC", "Hans", "Berlin", "JO62QM"}, 1, ""},
        {"the next call is being entered", {"OK2SLO", "Pe"}, 0, "OK2SLO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModules();
        NewToolkit();
        std::filesystem::remove(BinPath(app::kWaitingFileName));
        std::filesystem::remove(BinPath(app::kTakenFileName));
        Rewrite({});
        saved.clear();
        FldigiShows({"DL1ABC", "Hans", "Berlin", "JO62QM", "579", "559"});
        Start();
        Tick();  // the fields flow into Torvel while the QSO is made
        EXPECT_EQ(Field("TdxEdit", 9), "Hans");
        Log(kHans);
        FldigiShows(c.fldigiAfterLogging);
        fldigi.Forget();
        Tick();
        EXPECT_EQ(saved, Texts{Saved(kHans)});
        EXPECT_EQ(fldigi.Count("log.clear"), c.clears);
        if (c.clears) FldigiShows({});  // as Fldigi's fields are after log.clear
        Tick();
        EXPECT_EQ(Field("TdxButtonEdit", 1), c.nextInTorvel);
        EXPECT_EQ(saved.size(), 1u);
    }
}

// The receive panel shows a station the bridge took a QSO with as worked before, also in
// the next run.
TEST_F(QsoDelivery, ACallTakenThroughTheBridgeIsShownAsWorkedBefore) {
    Start();
    EXPECT_FALSE(Panel().ShowsWorkedBefore("DL1ABC"));
    Log(kHans);
    Tick();
    EXPECT_TRUE(Panel().ShowsWorkedBefore("DL1ABC"));
    EXPECT_TRUE(Panel().ShowsWorkedBefore("dl1abc"));
    EXPECT_FALSE(Panel().ShowsWorkedBefore("DL1AB"));
    Restart();
    EXPECT_TRUE(Panel().ShowsWorkedBefore("DL1ABC"));
}

TEST_F(QsoDelivery, TwoQsosLoggedWithinOneTickAreSavedOneATickOldestFirst) {
    Start();
    Tick();
    Log(kPetr);
    Log(kHans);  // logged before Petr: QSO times tell
    Tick();
    EXPECT_EQ(saved, Texts{Saved(kHans)});
    Tick();
    EXPECT_EQ(saved, (Texts{Saved(kHans), Saved(kPetr)}));
    Ticks(3);
    EXPECT_EQ(saved.size(), 2u);
}

// Fldigi writes its whole logbook anew on an edit, a delete and its exit.
TEST_F(QsoDelivery, ALogbookWrittenAnewSavesNothingTwiceAndNothingEmpty) {
    Start();
    Log(kHans);
    Log(kPetr);
    Ticks(3);
    ASSERT_EQ(saved.size(), 2u);
    Qso renamed = kHans;
    renamed.name = "Hansi";
    Qso recalled = kPetr;
    recalled.call = "OK2SLA";
    struct Step {
        const char* name;
        std::vector<Qso> logbook;
        std::string journal;
    };
    const Step steps[] = {
        {"Fldigi's exit: the same again", {kHans, kPetr}, ""},
        {"a name edited", {renamed, kPetr}, "was edited in Fldigi after the bridge took it"},
        {"a call edited", {renamed, recalled}, "stands for a QSO edited in Fldigi"},
        {"a QSO deleted", {renamed}, "no longer in Fldigi's logbook"},
        {"a header added", {renamed}, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Rewrite(s.logbook, std::string(s.name) == "a header added" ? "new header<EOH>" : "x<EOH>");
        Ticks(2);
        EXPECT_EQ(saved.size(), 2u);
        if (!s.journal.empty()) {
            EXPECT_TRUE(JournalHas(s.journal)) << Journal();
        }
    }
    // Logged, then at once Fldigi exits: the QSO comes within the rewrite, and is new.
    Rewrite({renamed, kJana});
    Ticks(2);
    EXPECT_EQ(saved, (Texts{Saved(kHans), Saved(kPetr), Saved(kJana)}));
}

TEST_F(QsoDelivery, AQsoWaitsWhileTorvelIsClosedOrBusyAndIsSavedOnceItIsBack) {
    Start();
    CloseTorvel();
    Log(kHans);
    Ticks(3);
    EXPECT_EQ(Status(), "1 QSO waiting for Torvel's new-QSO window");
    EXPECT_TRUE(JournalHas("waiting for Torvel's new-QSO window to be open: DL1ABC"));
    Log(kPetr);
    Tick();
    EXPECT_EQ(Status(), "2 QSOs waiting for Torvel's new-QSO window");
    EXPECT_EQ(fldigi.Count("log.clear"), 0) << "nothing is cleared for a QSO not saved";

    OpenTorvel();
    windows.SetAnswering(kTorvelThread, false);
    Ticks(3);
    EXPECT_EQ(saved, Texts{});
    EXPECT_EQ(Status(), "2 QSOs waiting: Torvel does not answer");
    windows.SetAnswering(kTorvelThread, true);
    clock.Advance(2000);  // the pause after Torvel did not answer
    Ticks(3);
    EXPECT_EQ(saved, (Texts{Saved(kHans), Saved(kPetr)}));
    EXPECT_EQ(Status(), "Saved OK2SLO 14:35");
}

// The QSOs that wait are in the file beside the program, and the save of each is marked
// there before it begins: however the program ends, each QSO is saved once.
TEST_F(QsoDelivery, TheProgramEndingAtAnyMomentLosesNoQsoAndDoublesNone) {
    // Every window call of a delivery is a moment the program can end at; so is the
    // moment right after Torvel saved, before the program learnt it.
    int unsureMoments = 0;
    for (int moment = 0;; ++moment) {
        SCOPED_TRACE("ends at moment " + std::to_string(moment));
        ResetModules();
        NewToolkit();
        for (const char* name : {app::kWaitingFileName, app::kTakenFileName}) {
            std::filesystem::remove(BinPath(name));
        }
        Rewrite({});
        saved.clear();
        windows.Remove(torvel.window);
        OpenTorvel();
        Start();
        Tick();
        Log(kHans);
        int calls = 0;
        bool ended = false;
        const bool afterSave = moment == 0;
        killAfterSave = afterSave;
        windows.SetCallObserver([&](const platform::memory::WindowCall&) {
            if (!afterSave && ++calls == moment) throw Killed{};
        });
        try {
            Tick();
        } catch (const Killed&) {
            ended = true;
        }
        windows.SetCallObserver(nullptr);
        killAfterSave = false;
        if (!ended && !afterSave) break;  // past the last window call of the delivery
        // A new run of the program on the same folder. Ended between the mark and the end
        // of the press, the form still shows the call, as it would had the operator typed
        // it again after a save: the QSO is unsure until the operator says.
        ResetModules();
        NewToolkit();
        Start();
        Ticks(3);
        if (saved.empty() && Status().find("may not be in Torvel") != std::string::npos) {
            ++unsureMoments;
            ASSERT_TRUE(app::SaveUnsureQsoAgain(app::QsoFateRows().at(0).key));
            Ticks(2);
        }
        EXPECT_EQ(saved, Texts{Saved(kHans)});
        app::QsoLedger ledger;
        ledger.Open(BinPath(""));
        EXPECT_TRUE(ledger.Waiting().empty());
    }
    // Only the press itself: finding the toolbar and its three messages.
    EXPECT_LE(unsureMoments, 6);
}

TEST_F(QsoDelivery, SaveQsoWithoutTorvelsWindowWritesNothingClearsNothingAndSaysSo) {
    Start();
    CloseTorvel();
    FldigiShows({"DL1ABC", "Hans"});
    fldigi.Forget();
    Button("btSaveQSO").Click();
    EXPECT_EQ(Status(), "Save QSO: Torvel's new-QSO window is not open, nothing was saved");
    EXPECT_EQ(fldigi.Requests().size(), 0u);
    EXPECT_TRUE(JournalHas("Save QSO: Torvel's new-QSO window is not open"));

    OpenTorvel();
    Tick();  // Fldigi's fields flow in
    fldigi.Forget();
    Button("btSaveQSO").Click();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].substr(0, 12), "DL1ABC|Hans|");
    EXPECT_EQ(Status().substr(0, 13), "Saved DL1ABC ");
    EXPECT_EQ(fldigi.Count("log.clear"), 1) << "Fldigi still held that call";
}

// An operator's own word in a Torvel field stays when the QSO is filled in from its
// record; so does a field the record has nothing for.
TEST_F(QsoDelivery, AFieldTheOperatorChangedStaysAsTheOperatorLeftIt) {
    FldigiShows({"DL1ABC", "Hans", "Berlin"});
    Start();
    Tick();
    windows.SetText(torvel.Field("TdxEdit", 9), "Hans-Peter");  // the name, corrected
    windows.SetText(torvel.Field("TdxEdit", 6), "JO62QN");      // the locator, typed
    Qso logged = kHans;
    logged.grid = "";
    Log(logged);
    Tick();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], "DL1ABC|Hans-Peter|Berlin|JO62QN|579|559|14070.50|RTTY");

    // Fldigi empties its fields when it logs, by the time the bridge reads them again: the
    // correction of the next QSO's name is saved all the same.
    FldigiShows({"OK2SLO", "Petr", "Brno"});
    Tick();
    windows.SetText(torvel.Field("TdxEdit", 9), "Petr Novak");
    FldigiShows({});
    Log(kPetr);
    Tick();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1], "OK2SLO|Petr Novak|Brno|JN89HF|589|569|14070.50|RTTY");
}

// A logbook that is not there when the bridge starts and comes later, as Fldigi's first
// save makes it, brings the QSOs Fldigi logged from then on; one logged before is not sent.
TEST_F(QsoDelivery, ALogbookThatAppearsLaterBringsTheQsosSavedSince) {
    std::filesystem::remove(LogbookPath());
    clock.Set(12 * 3600 * 1000);  // 12:00 UTC
    Start();
    Tick();
    Qso old = kPetr;
    old.call = "OK1OLD";
    old.time = "110000";
    Qso hans = kHans;
    hans.time = "115900";  // the call typed before the bridge began, the QSO saved after
    const auto withEnd = [](const Qso& q, const std::string& end) {
        std::string r = q.Record();
        return r.insert(r.size() - 7, "<QSO_DATE_OFF:8>20261230<TIME_OFF:6>" + end);
    };
    WriteBytes(LogbookPath(), "fldigi<EOH>\r\n" + withEnd(old, "110500") + withEnd(hans, "120003"));
    Touch();
    Ticks(2);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], Saved(hans));
}

TEST_F(QsoDelivery, TheLogbookIsASettingAndAMissingFolderIsShown) {
    const std::string other = BinPath("other.adi");
    WriteBytes(other, kPetr.Record());
    Start();
    Rewrite({});
    Tick();
    app::MainWindow().PageControl1->SetActivePage(1);
    EXPECT_EQ(Edit("edFldigiLogbook").Text(), shell.profile + "\\fldigi.files\\logs\\logbook.adi");
    Edit("edFldigiLogbook").Type(other);
    Button("btnSave").Click();
    Ticks(2);
    EXPECT_EQ(saved, Texts{}) << "what the other logbook holds counts as saved before";
    std::ofstream(other, std::ios::binary | std::ios::app) << kJana.Record();
    Ticks(2);
    EXPECT_EQ(saved, Texts{Saved(kJana)});
    Finish();
    EXPECT_NE(ReadBytes(ConfigPath()).find("<FldigiLogbook Value=\"" + other + "\"/>"),
              std::string::npos);

    ResetModules();
    NewToolkit();
    WriteConfig("<FldigiLogbook Value=\"" + BinPath("gone") + "/logbook.adi\"/>");
    Start();
    Tick();
    EXPECT_EQ(Status(), "No QSO logged in Fldigi yet") << "as a new Fldigi is until it logs";
}

// Fldigi's modem as it names it goes into Torvel as Torvel's mode, and the frequency or the
// band as the settings ask. Torvel keeps the last QSO's frequency and mode in its form after
// a save: the next QSO's own come from its record all the same.
TEST_F(QsoDelivery, TheModeAndTheBandComeFromTheRecordAsTheSettingsAsk) {
    struct Case {
        const char* config;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{"<Freq Value=\"True\"/><Mode Value=\"True\"/>", "14070.50", "7035.00"},
                          {"<Mode Value=\"True\"/>", "14", "7"}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        if (run++ > 0) {  // the program again, with the next settings and the next QSOs
            ResetModules();
            NewToolkit();
            CloseTorvel();
            OpenTorvel();
            saved.clear();
        }
        WriteConfig(c.config);
        Start();
        Qso olivia = kHans;
        olivia.mode = "OLIVIA";
        olivia.time = std::to_string(150000 + run);
        Log(olivia);
        Tick();
        Qso psk = kPetr;
        psk.mode = "PSK31";
        psk.freq = "7.035000";
        psk.time = std::to_string(150500 + run);
        Log(psk);
        Tick();
        ASSERT_EQ(saved.size(), 2u);
        EXPECT_EQ(saved[0], Saved(olivia, c.first));
        EXPECT_EQ(saved[1], Saved(psk, c.second));
        Finish();
    }
}

}  // namespace
