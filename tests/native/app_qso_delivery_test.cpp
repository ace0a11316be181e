// Every QSO Fldigi logs reaches Torvel exactly once, with its own fields, whatever Fldigi
// shows by the next tick, whatever it writes into its logbook later, whether Torvel's
// window is there or answers, and wherever the program ends. Torvel here saves what its
// form holds when its save button is pressed, and then empties the form, as Torvel does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "held_jobs.h"
#include "main/known_log.h"
#include "main/qso_delivery.h"
#include "main/qso_fates.h"
#include "main/qso_journal.h"
#include "main/qso_ledger.h"
#include "panel/looks.h"
#include "platform/job_runner.h"

namespace {

using Texts = std::vector<std::string>;
constexpr platform::ThreadId kTorvelThread = 7;  // the fixture's Torvel windows

// A QSO as Fldigi writes it into its logbook.
struct Qso {
    std::string call, time = "143200", name, qth, grid, rstIn = "599", rstOut = "599",
                      freq = "14.070500", mode = "RTTY";
    std::vector<std::pair<std::string, std::string>> more{};  // further fields, in order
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
        for (const auto& [field, value] : more) add(field.c_str(), value);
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

    // Torvel's new-QSO window with an empty form, whose save keeps what it holds; process
    // 0 is Torvel's first.
    void OpenTorvel(platform::ProcessId process = 0) {
        torvel = testing_support::AddNewQsoWindow(windows, {.process = process});
        for (const auto& [place, control] : torvel.fields) windows.SetText(control, "");
        windows.SetMessageHandler(torvel.toolbar,
                                  [this](unsigned message, std::uintptr_t, std::intptr_t) {
                                      if (message != platform::msg::kLButtonUp)
                                          return std::intptr_t{0};
                                      saved.push_back(Form());
                                      savedMore.push_back(MoreOfForm());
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

    // The state, IOTA and comment, and the contest window's heard and worked exchange.
    std::string MoreOfForm() {
        const auto contestText = [this](platform::WindowHandle edit) {
            return windows.Exists(edit) ? windows.Text(edit) : std::string("-");
        };
        return Field("TEdit", 8) + "|" + Field("TEdit", 9) + "|" + Field("TdxMemo", 1) + "|" +
               contestText(contest.heardEdit) + "|" + contestText(contest.workedEdit);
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
    // A case of a table begins as on a machine the bridge never ran on: the program's
    // modules as at start, none of the bridge's files, a logbook holding qsos, nothing saved.
    void BeginAnew(const std::vector<Qso>& qsos = {}) {
        ResetModules();
        NewToolkit();
        for (const char* name : {app::kWaitingFileName, app::kTakenFileName, app::kReadFileName,
                                 app::kJournalFileName}) {
            std::filesystem::remove(BinPath(name));
        }
        Rewrite(qsos);
        saved.clear();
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
    // The next run, a minute later, with every file writable again (after a close or a kill:
    // the caller's Finish() or not).
    void StartAgainWithFilesWritable() {
        ResetModules();
        files.refusedWrites.clear();
        clock.Advance(60 * 1000);
        NewToolkit();
        Start();
        Ticks(4);
    }

    struct Killed {};
    app_testing::ScriptedFldigi fldigi;
    testing_support::NewQsoWindow torvel;
    platform::WindowHandle fldigiWindow = 0;
    Texts saved;      // what Torvel saved, one Form() each
    Texts savedMore;  // and one MoreOfForm() each
    testing_support::ContestWindow contest;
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
        // Its own reports are none of the QSO's: nothing is left to clear.
        {"Fldigi cleared and set its reports back", {"", "", "", "", "599", "599"}, 0, ""},
        {"Fldigi still holds the QSO", {"DL1ABC", "Hans", "Berlin", "JO62QM"}, 1, ""},
        {"the next call is being entered", {"OK2SLO", "Pe"}, 0, "OK2SLO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginAnew();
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
    const auto& qsos = ui().Get<platform::memory::MemoryListView>("lvQsos");
    ASSERT_EQ(qsos.Cell(1, 0), "DL1ABC");
    EXPECT_EQ(qsos.Cell(1, 4).substr(qsos.Cell(1, 4).find(';')),
              "; NAME Hans \xe2\x86\x92 Hansi: not sent again, correct it in Torvel")
        << "what changed since it was sent";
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
    EXPECT_TRUE(JournalHas("waiting for Torvel's new-QSO window to be open: OK2SLO"))
        << "each waiting QSO is named";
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
        BeginAnew();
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

// A switch of logbook loses nothing: what Fldigi logged into the other logbook during this
// run, before the setting was changed, is new; what it held before the run counts as saved.
TEST_F(QsoDelivery, TheLogbookIsASettingAndASwitchBringsTheQsosLoggedIntoItDuringTheRun) {
    const std::string other = BinPath("other.adi");
    Qso late = kJana;
    late.call = "OK1LAT";
    late.time = "143900";
    WriteBytes(other, kPetr.Record() + late.Record());  // 14:35, before the run; 14:39, in it
    clock.Set((14 * 3600 + 38 * 60) * 1000);            // the bridge starts at 14:38 UTC
    Start();
    Rewrite({});
    Tick();
    app::MainWindow().PageControl1->SetActivePage(1);
    EXPECT_EQ(Edit("edFldigiLogbook").Text(), shell.profile + "\\fldigi.files\\logs\\logbook.adi");
    Edit("edFldigiLogbook").Type(other);
    Button("btnSave").Click();
    Ticks(3);
    EXPECT_EQ(saved, Texts{Saved(late)});
    EXPECT_TRUE(JournalHas("new QSOs (1): logged into it during this run of the bridge"))
        << Journal();
    std::ofstream(other, std::ios::binary | std::ios::app) << kJana.Record();
    Ticks(2);
    EXPECT_EQ(saved, (Texts{Saved(late), Saved(kJana)}));

    // A file that is no logbook is not taken silently.
    const std::string notes = BinPath("notes.txt");
    WriteBytes(notes, "QSO with DL1ABC on 20m, name Hans\r\n");
    Edit("edFldigiLogbook").Type(notes);
    Button("btnSave").Click();
    Tick();
    EXPECT_EQ(Status(), "no ADIF header or record in " + notes +
                            ": check \"Fldigi logbook\" on the Setting page");
    EXPECT_TRUE(JournalHas("no ADIF header or record in " + notes));
    Edit("edFldigiLogbook").Type(other);
    Button("btnSave").Click();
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

// After an end, whatever Fldigi wrote into its logbook meanwhile: after an end without
// closing every QSO logged while the bridge was down is saved, once; none that was in the
// logbook before the bridge ever ran is sent. After a close, what was logged meanwhile
// counts as saved before.
TEST_F(QsoDelivery, ARestartSavesWhatWasLoggedWhileTheBridgeWasDownOnceWhateverFldigiWrote) {
    Qso first = kJana;  // logged while the bridge runs
    first.call = "OK1RUN";
    first.time = "150100";
    Qso down = kJana;  // logged while the bridge is down
    down.call = "OK1DWN";
    down.time = "150500";
    Qso justBefore = kPetr;  // saved in Fldigi two seconds before the bridge started
    justBefore.call = "OK2PRE";
    justBefore.time = "150158";
    Qso hansEdited = kHans;
    hansEdited.call = "DL1ABD";
    Qso firstEdited = first;
    firstEdited.name = "Jan";
    struct Case {
        const char* name;
        std::vector<Qso> whileDown;  // the logbook as Fldigi leaves it while the bridge is down
        bool appendOnly;
        bool downLogged;  // `down` was logged meanwhile
    };
    const Case cases[] = {
        {"unchanged", {}, true, false},
        {"appended", {down}, true, true},
        {"rewritten in the same order", {kHans, kPetr, justBefore, first, down}, false, true},
        {"rewritten in another order", {down, first, justBefore, kPetr, kHans}, false, true},
        {"edited", {hansEdited, kPetr, justBefore, firstEdited, down}, false, true},
    };
    for (const bool closed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(closed ? "closed, " : "ended without closing, ") + c.name);
            BeginAnew({kHans, kPetr, justBefore});  // before the bridge ever ran
            clock.Set((15 * 3600 + 2 * 60) * 1000);
            Start();
            Tick();
            Log(first);
            Ticks(3);
            ASSERT_EQ(saved, Texts{Saved(first)});
            if (closed) Finish();
            ResetModules();
            clock.Advance(5 * 60 * 1000);
            if (c.appendOnly) {
                for (const Qso& q : c.whileDown) Log(q);
            } else {
                Rewrite(c.whileDown);
            }
            NewToolkit();
            Start();
            Ticks(4);
            const Texts expected =
                !closed && c.downLogged ? Texts{Saved(first), Saved(down)} : Texts{Saved(first)};
            EXPECT_EQ(saved, expected);
        }
    }
}

// A write of TakenQsos.txt or LogbookRead.txt that fails (a full disk, a backup holding the
// file) is made again as soon as it can be, the status bar says so meanwhile, and however
// the bridge ends then, the next start saves no QSO twice.
TEST_F(QsoDelivery, AFailedWriteOfTheBridgesFilesIsMadeAgainAndNoQsoIsSavedTwice) {
    struct Case {
        const char* file;
        bool clearedBeforeTheEnd;
        bool closed;
    };
    const Case cases[] = {
        {app::kTakenFileName, true, false}, {app::kTakenFileName, false, false},
        {app::kReadFileName, true, false},  {app::kReadFileName, false, false},
        {app::kReadFileName, false, true},  // the close's mark not written either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) +
                     (c.clearedBeforeTheEnd ? ", cleared" : ", still failing") +
                     (c.closed ? ", closed" : ", ended without closing"));
        BeginAnew({kHans});
        clock.Set((15 * 3600 + 2 * 60) * 1000);  // the QSO below was logged a minute ago
        Start();
        Tick();
        files.refusedWrites[c.file] = "There is not enough space on the disk.";
        Qso qso = kJana;
        qso.time = "150100";
        Log(qso);
        Ticks(3);
        ASSERT_EQ(saved, Texts{Saved(qso)});
        const std::string note =
            std::string(c.file) + " not written: There is not enough space on the disk.";
        EXPECT_EQ(Status(), note);
        EXPECT_TRUE(JournalHas(note + "; tried again at every tick")) << Journal();
        if (c.clearedBeforeTheEnd) {
            files.refusedWrites.clear();
            Tick();
            EXPECT_EQ(Status(), "Saved OK1NEW 15:01");
            EXPECT_TRUE(JournalHas("the bridge's files are written again: " + note));
        }
        if (c.closed) Finish();
        StartAgainWithFilesWritable();
        EXPECT_EQ(saved, Texts{Saved(qso)});
    }
}

// Fldigi's logbook archived (deleted or moved away) and begun anew with the next QSO: that
// QSO is new, never taken for an edit of one the old file held.
TEST_F(QsoDelivery, ALogbookArchivedAndBegunAnewBringsItsNewQsos) {
    clock.Set((14 * 3600 + 30 * 60) * 1000);
    Rewrite({kHans, kPetr});
    Start();
    Tick();
    for (const bool deletedFirst : {true, false}) {
        SCOPED_TRACE(deletedFirst ? "deleted, then begun anew" : "begun anew in one write");
        saved.clear();
        if (deletedFirst) {
            std::filesystem::remove(LogbookPath());
            Ticks(2);
        }
        Qso next = kJana;
        next.call = deletedFirst ? "OK1ONE" : "OK1TWO";
        Rewrite({next});
        Ticks(3);
        EXPECT_EQ(saved, Texts{Saved(next)});
    }
    EXPECT_TRUE(JournalHas("archived, and begun anew")) << Journal();
}

// The watch on the logbook's folder, driven by the test as the system would drive it.
struct DrivenFolderWatch : platform::FolderWatch {
    bool Watch(const std::string& f, std::function<void()> onChange) override {
        Stop();
        std::string posix = f;  // the bridge names Fldigi's folder as Windows does
        std::replace(posix.begin(), posix.end(), '\\', '/');
        if (!std::filesystem::is_directory(posix)) return false;
        folder = posix;
        wake = std::move(onChange);
        return true;
    }
    bool Watching() const override { return static_cast<bool>(wake); }
    void Stop() override {
        folder.clear();
        wake = nullptr;
    }
    void Fire() {
        if (const std::function<void()> run = wake) run();
    }
    std::string folder;
    std::function<void()> wake;
};

// A QSO edited in Fldigi after the bridge sent it is not sent again: its row says what
// differs from what Torvel got, for the operator to correct there; one of an earlier run,
// whose record is gone, says that it was edited.
TEST(QsoFatesModel, AnEditedQsoSaysWhatDiffersFromWhatWasSent) {
    const auto record = [](const Qso& q, const std::string& extra = "") {
        std::string r = q.Record();
        return companions::ReadAdif(r.insert(r.size() - 7, extra), false).records.at(0);
    };
    Qso hanns = kHans, moved = kHans, many = kHans;
    hanns.name = "Hanns";
    moved.qth = "";
    moved.grid = "JO62PK";
    many.name = "Hanns";
    many.qth = "Potsdam";
    many.grid = "JO62PK";
    many.rstIn = "599";
    const char* kTail = ": not sent again, correct it in Torvel";
    const struct {
        const char* what;
        companions::AdifRecord now;
        std::string change;
    } cases[] = {
        {"a name", record(hanns), "NAME Hans \xe2\x86\x92 Hanns"},
        {"a field emptied, another changed", record(moved),
         "QTH Berlin \xe2\x86\x92 (none), GRIDSQUARE JO62QM \xe2\x86\x92 JO62PK"},
        {"more than three", record(many),
         "NAME Hans \xe2\x86\x92 Hanns, QTH Berlin \xe2\x86\x92 Potsdam, GRIDSQUARE JO62QM "
         "\xe2\x86\x92 JO62PK, and 1 more field"},
        {"a field Torvel has not", record(kHans, "<COMMENT:3>tnx"),
         "COMMENT (none) \xe2\x86\x92 tnx"},
        {"nothing Fldigi shows", record(kHans), "edited in Fldigi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::QsoFates fates;
        fates.NoteSaved(record(kHans), "14:33", "");
        fates.NoteEdited(record(hanns));  // an earlier edit: the row tells against the sent one
        fates.NoteEdited(c.now);
        const auto rows = fates.Rows({}, "");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].fate, "saved at 14:33; " + c.change + kTail);
    }
    app::QsoFates fates;
    fates.NoteEdited(record(hanns));
    const auto rows = fates.Rows({}, "");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fate, std::string("taken before; edited in Fldigi") + kTail);
    EXPECT_EQ(rows[0].call, "DL1ABC");
}

// A write into the logbook's folder that appended a QSO saves it at once, without waiting for
// the tick, with the tick's own steps: never one run inside another (a wake handled while
// Torvel is written to), never from a folder that is not there yet, never after the close.
TEST_F(QsoDelivery, AWriteIntoTheLogbooksFolderSavesTheQsoAtOnce) {
    DrivenFolderWatch watch;
    platform::Current().logbookWatch = &watch;
    struct Uninstall {
        ~Uninstall() { platform::Current().logbookWatch = nullptr; }
    } const uninstall;
    const std::string folder = std::filesystem::path(LogbookPath()).parent_path().string();
    std::filesystem::remove_all(folder);
    clock.Set((14 * 3600 + 30 * 60) * 1000);
    Start();
    Tick();
    EXPECT_FALSE(watch.Watching()) << "no logbook to watch yet: the tick alone";
    std::filesystem::create_directories(folder);  // Fldigi makes the folder and the logbook
    Rewrite({});
    Tick();
    EXPECT_EQ(watch.folder, folder);

    Log(kHans);
    watch.Fire();
    EXPECT_EQ(saved, Texts{Saved(kHans)}) << "saved without a tick";
    EXPECT_EQ(Status(), "Saved DL1ABC 14:32");
    watch.Fire();  // a wake for another file of the folder
    EXPECT_EQ(saved, Texts{Saved(kHans)});

    // A wake that comes while Torvel is written to (its messages wait for Torvel's answer)
    // runs nothing: a QSO filled twice would be pressed twice.
    int wakes = 0;
    windows.SetCallObserver([&](const platform::memory::WindowCall& call) {
        const bool toTorvel =
            call.window == torvel.toolbar || call.message == platform::msg::kSetText;
        if (toTorvel && wakes++ < 20) watch.Fire();
    });
    Log(kPetr);
    Log(kJana);
    watch.Fire();
    windows.SetCallObserver(nullptr);
    EXPECT_EQ(saved, (Texts{Saved(kHans), Saved(kPetr)}));
    watch.Fire();
    EXPECT_EQ(saved.size(), 2u) << "the logbook did not grow: the next QSO waits for the tick";
    Tick();
    EXPECT_EQ(saved, (Texts{Saved(kHans), Saved(kPetr), Saved(kJana)}));

    // A file that grew by more than a few QSOs (Fldigi writing it anew, passing through many
    // sizes) is left to the tick: each wake would read it again.
    Qso big = kHans;
    big.call = "G2TAB";
    big.qth = std::string(70 * 1024, 'x');
    Log(big);
    watch.Fire();
    EXPECT_EQ(saved.size(), 3u);
    Tick();
    EXPECT_EQ(saved.size(), 4u);

    // The folder goes (the logbook archived with it): the watch goes with it, and is set on
    // the new folder once Fldigi's logbook is there again.
    std::filesystem::remove_all(folder);
    Tick();
    EXPECT_FALSE(watch.Watching());
    std::filesystem::create_directories(folder);
    Tick();
    EXPECT_FALSE(watch.Watching()) << "a folder without the logbook yet";
    Rewrite({});
    Ticks(2);
    EXPECT_TRUE(watch.Watching());

    Finish();
    EXPECT_FALSE(watch.Watching()) << "no wake after the close's read mark";
}

// A logbook read whole is read on the logbook's own thread; the window's thread takes what
// it found at a later tick, the first look at start as a rewrite, and loses nothing meanwhile.
TEST_F(QsoDelivery, ALogbookReadWholeOnItsOwnThreadIsTakenWhenRead) {
    HeldJobs held;
    platform::Current().logbookJobs = &held;
    clock.Set(15 * 3600 * 1000);  // after the QSOs' times
    Rewrite({kHans});
    Start();
    Ticks(2);
    ASSERT_EQ(held.jobs.size(), 1u) << "the first look is read on the logbook's thread";
    held.RunAll();
    Tick();
    EXPECT_TRUE(JournalHas("its 1 QSO count as saved before")) << Journal();
    ASSERT_EQ(held.jobs.size(), 1u) << "the known log's index is made there too";
    held.RunAll();
    Log(kPetr);  // an append is read at once
    Ticks(2);
    EXPECT_EQ(saved, Texts{Saved(kPetr)});
    EXPECT_TRUE(held.jobs.empty());
    Rewrite({kJana, kPetr, kHans});  // logged, then Fldigi wrote its logbook anew
    Ticks(3);
    EXPECT_EQ(saved, Texts{Saved(kPetr)});
    ASSERT_EQ(held.jobs.size(), 1u) << "one read at a time";
    held.RunAll();
    Ticks(3);
    EXPECT_EQ(saved, (Texts{Saved(kPetr), Saved(kJana)}));

    // Killed, a QSO logged meanwhile, then a run closed before its first read was done: the
    // next start still finds that QSO.
    ResetModules();
    Qso down = kJana;
    down.call = "OK1DWN";
    down.time = "151000";
    Log(down);
    NewToolkit();
    Start();
    Tick();
    Finish();
    held.jobs.clear();
    ResetModules();
    platform::Current().logbookJobs = nullptr;
    NewToolkit();
    Start();
    Ticks(3);
    EXPECT_EQ(saved, (Texts{Saved(kPetr), Saved(kJana), Saved(down)}));
}

// A record with a broken length is passed over with a note naming its place; the QSOs after
// it are saved.
TEST_F(QsoDelivery, ADamagedRecordIsPassedOverAndTheQsosAfterItAreSaved) {
    Rewrite({kHans});
    const std::size_t at = ReadBytes(LogbookPath()).size();
    Start();
    Tick();
    std::ofstream(LogbookPath(), std::ios::binary | std::ios::app)
        << "<CALL:6>OK1BAD<COMMENT:50000>hello<EOR>\r\n";
    Touch();
    Ticks(2);
    const std::string note = "a damaged record in Fldigi's logbook at byte " +
                             std::to_string(at + 14) + " (OK1BAD) was passed over";
    EXPECT_EQ(Status(), note);
    EXPECT_TRUE(JournalHas(note)) << Journal();
    Log(kPetr);
    Log(kJana);
    Ticks(4);
    EXPECT_EQ(saved, (Texts{Saved(kPetr), Saved(kJana)}));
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
        Qso bpsk = psk;  // fldigi logs its BPSK31 as PSK31: Torvel gets the live name
        bpsk.mode = "BPSK31";
        EXPECT_EQ(saved[1], Saved(bpsk, c.second));
        Finish();
    }
}

// The rest of the record goes where Torvel has a field for it: the state, the IOTA, the
// comment, and the exchange while the contest window is open. Of two fields for one place
// the first named wins; a field the record has nothing for keeps what Torvel shows.
TEST_F(QsoDelivery, TheRestOfTheRecordFillsTorvelsFieldsThatHoldIt) {
    using More = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        More more;
        bool contestOpen;
        const char* shownBefore;  // state|IOTA|comment|heard|worked as Torvel shows them
        const char* saved;        // the same, as Torvel saved them
    };
    const Case cases[] = {
        {"nothing more in the record", {}, false, "||||", "|||-|-"},
        {"every field, contest open",
         {{"STATE", "MA"},
          {"IOTA", "NA-046"},
          {"NOTES", "QSL via bureau\r\nGood signal"},
          {"SRX_STRING", "15 MA"},
          {"STX_STRING", "14 DL"}},
         true,
         "||||",
         "MA|NA-046|QSL via bureau\r\nGood signal|15 MA|14 DL"},
        {"the second names",
         {{"VE_PROV", "ON"}, {"COMMENT", "tnx"}, {"SRX", "001"}, {"STX", "042"}},
         true,
         "||||",
         "ON||tnx|001|042"},
        {"the first names win over the second",
         {{"VE_PROV", "ON"},
          {"STATE", "NY"},
          {"COMMENT", "imported"},
          {"NOTES", "fldigi's"},
          {"SRX", "001"},
          {"SRX_STRING", "5NN 14"},
          {"STX", "042"},
          {"STX_STRING", "5NN 28"}},
         true,
         "||||",
         "NY||fldigi's|5NN 14|5NN 28"},
        {"an exchange without the contest window goes nowhere",
         {{"SRX_STRING", "15 MA"}, {"STX_STRING", "14 DL"}},
         false,
         "||||",
         "|||-|-"},
        {"what Torvel shows stays where the record has nothing",
         {{"IOTA", "EU-005"}},
         true,
         "CT|EU-001|typed|7|8",
         "CT|EU-005|typed|7|8"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (run++ > 0) {
            ResetModules();
            NewToolkit();
            CloseTorvel();
            OpenTorvel();
            if (windows.Exists(contest.window)) windows.Remove(contest.window);
            contest = {};
            savedMore.clear();
        }
        if (c.contestOpen) contest = testing_support::AddContestWindow(windows);
        Start();
        std::vector<std::string> shown;
        for (std::string rest = c.shownBefore;;) {
            const auto bar = rest.find('|');
            shown.push_back(rest.substr(0, bar));
            if (bar == std::string::npos) break;
            rest = rest.substr(bar + 1);
        }
        windows.SetText(torvel.Field("TEdit", 8), shown[0]);
        windows.SetText(torvel.Field("TEdit", 9), shown[1]);
        windows.SetText(torvel.Field("TdxMemo", 1), shown[2]);
        if (c.contestOpen) {
            windows.SetText(contest.heardEdit, shown[3]);
            windows.SetText(contest.workedEdit, shown[4]);
        }
        Qso qso = kHans;
        qso.time = std::to_string(160000 + run);
        qso.more = c.more;
        Log(qso);
        Tick();
        ASSERT_EQ(savedMore.size(), 1u);
        EXPECT_EQ(savedMore[0], c.saved);
        Finish();
    }
}

// A fill Torvel stopped answering in is made again: what the operator changed meanwhile in
// a field the bridge had written stays.
TEST_F(QsoDelivery, AnOperatorsChangeToTheRestOfTheRecordStays) {
    contest = testing_support::AddContestWindow(windows);
    windows.SetText(contest.heardEdit, "");
    windows.SetText(contest.workedEdit, "");
    Start();
    windows.SetCallObserver([this](const platform::memory::WindowCall& call) {
        if (call.window == torvel.Field("TComboBox", 2) && call.message == platform::msg::kSetText)
            windows.SetAnswering(kTorvelThread, false);
    });
    Qso qso = kHans;
    qso.more = {{"STATE", "MA"},
                {"IOTA", "NA-046"},
                {"NOTES", "first try"},
                {"SRX_STRING", "15 MA"},
                {"STX_STRING", "14 DL"}};
    Log(qso);
    Tick();
    windows.SetCallObserver(nullptr);
    ASSERT_EQ(saved, Texts{});
    ASSERT_EQ(Field("TEdit", 9), "NA-046");
    windows.SetText(torvel.Field("TEdit", 9), "NA-001");
    windows.SetText(contest.heardEdit, "15 ME");
    windows.SetAnswering(kTorvelThread, true);
    clock.Advance(2000);  // the pause after Torvel did not answer
    Ticks(3);
    ASSERT_EQ(savedMore.size(), 1u);
    EXPECT_EQ(savedMore[0], "MA|NA-001|first try|15 ME|14 DL");
}

// The QSOs the panel knows: Fldigi's logbook, the QSOs saved, and Torvel's export named on
// the QSOs page and kept by Save Config, read as it is written, never changed.
TEST_F(QsoDelivery, TheKnownLogHoldsTheLogbookTheSavedQsosAndTorvelsExport) {
    const std::string exported = BinPath("torvel-export.adi");
    const std::string exportText = "Torvel<EOH>\r\n<CALL:6>VP8ABC<BAND:3>20M<MODE:4>RTTY<EOR>\r\n";
    WriteBytes(exported, exportText);
    WriteConfig("<Freq Value=\"True\"/><Mode Value=\"True\"/><TorvelExport Value=\"" + exported +
                "\"/>");
    Rewrite({kPetr});
    Start();
    Tick();
    const auto status = [](const char* call) {
        return app::TheKnownLog()->StandingOf(call, "20M", "RTTY").status;
    };
    EXPECT_EQ(Edit("edTorvelExport").Text(), exported);
    EXPECT_EQ(status("VP8ABC"), worked::CallStatus::Dupe) << "from Torvel's export";
    EXPECT_EQ(status("OK2SLO"), worked::CallStatus::Dupe) << "from Fldigi's logbook";
    // The panel judges them for Fldigi's dial and modem of the tick (20M, BPSK31), though
    // the bridge took no QSO with them: their entities were not worked in that mode.
    const auto shown = [this](const char* call) {
        const auto standing = Panel().StandingShown(call);
        return standing ? panel::CallInWords(call, false, standing) : std::string("nothing");
    };
    EXPECT_EQ(shown("VP8ABC"), "VP8ABC, Falkland Islands, new mode");
    EXPECT_EQ(shown("ok2slo"), "OK2SLO, Czech Republic, new mode");
    EXPECT_EQ(shown("VP8ABD"), "VP8ABD, Falkland Islands, new mode");
    Log(kHans);
    Ticks(2);
    ASSERT_EQ(saved, Texts{Saved(kHans)});
    EXPECT_EQ(status("DL1ABC"), worked::CallStatus::Dupe);

    Edit("edTorvelExport").Type("");
    Button("btnSave").Click();
    Tick();
    EXPECT_EQ(status("VP8ABC"), worked::CallStatus::NewOne) << "no export named";
    EXPECT_EQ(ReadBytes(exported), exportText);
}

// A QSO whose save was pressed and not seen to end, and what Torvel shows afterwards.
class QsoFate : public QsoDelivery {
  protected:
    // Hans logged; Torvel takes the fill and stops answering at that message of the save's
    // press (its button going down or up).
    void LogHansAndHangAt(unsigned pressMessage) {
        Start();
        Tick();
        windows.SetCallObserver([this, pressMessage](const platform::memory::WindowCall& call) {
            if (call.window == torvel.toolbar && call.message == pressMessage) {
                windows.SetAnswering(kTorvelThread, false);
            }
        });
        Log(kHans);
        Tick();
        windows.SetCallObserver(nullptr);
    }
    // Hans logged; Torvel takes the fill and stops answering inside the save's press.
    void HangInPress() {
        LogHansAndHangAt(platform::msg::kLButtonUp);
        ASSERT_EQ(saved, Texts{});
        ASSERT_EQ(LifeOnDisk(), app::QsoLife::kSaving);
    }
    void Answer() {
        windows.SetAnswering(kTorvelThread, true);
        clock.Advance(2000);  // the pause after Torvel did not answer
    }
    // Torvel ended and started again: a new process with a new, empty window.
    void RestartTorvel() {
        CloseTorvel();
        OpenTorvel(++torvelRuns_);
    }
    // The life of Hans's QSO as the waiting file holds it; kSaved once it is out.
    app::QsoLife LifeOnDisk() {
        app::QsoLedger ledger;
        ledger.Open(BinPath(""));
        return ledger.Waiting().empty() ? app::QsoLife::kSaved : ledger.Waiting()[0].life;
    }
    void SetCall(const std::string& call) {
        windows.SetText(torvel.Field("TdxButtonEdit", 1), call);
    }
    platform::memory::MemoryListView& Qsos() {
        return ui().Get<platform::memory::MemoryListView>("lvQsos");
    }

  private:
    platform::ProcessId torvelRuns_ = 100;
};

// Torvel empties its form when it saves: only the form the press went to, emptied, proves
// the save. A new form is empty whether Torvel saved or not, and the call shown again may
// be the operator's next QSO with that station.
TEST_F(QsoFate, AnUnfinishedSaveIsSettledOnlyByTheWindowItWasPressedIn) {
    struct Case {
        const char* name;
        std::function<void()> afterwards;
        app::QsoLife life;
        const char* status;
    };
    const Case cases[] = {
        {"the same window emptied", [this] { SetCall(""); }, app::QsoLife::kSaved,
         "Saved DL1ABC 14:32"},
        {"the same window with the next call begun", [this] { SetCall("OK2SLO"); },
         app::QsoLife::kSaved, "Saved DL1ABC 14:32"},
        {"the same window still showing the call", [] {}, app::QsoLife::kUnsure,
         "DL1ABC 14:32 may not be in Torvel: check its log"},
        {"the same window showing the call as a shorter field keeps it",
         [this] { SetCall("DL1AB"); }, app::QsoLife::kUnsure,
         "DL1ABC 14:32 may not be in Torvel: check its log"},
        {"another window, empty",
         [this] {
             OpenTorvel();
             windows.MoveToTop(torvel.window);
         },
         app::QsoLife::kUnsure, "DL1ABC 14:32 may not be in Torvel: check its log"},
        {"another window showing the call",
         [this] {
             OpenTorvel();
             windows.MoveToTop(torvel.window);
             SetCall("DL1ABC");
         },
         app::QsoLife::kUnsure, "DL1ABC 14:32 may not be in Torvel: check its log"},
        {"Torvel started anew", [this] { RestartTorvel(); }, app::QsoLife::kUnsure,
         "DL1ABC 14:32 may not be in Torvel: check its log"},
        {"Torvel gone", [this] { CloseTorvel(); }, app::QsoLife::kUnsure,
         "DL1ABC 14:32 may not be in Torvel: check its log"},
    };
    for (const bool bridgeRestarted : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bridgeRestarted ? ", the bridge restarted" : ""));
            BeginAnew();
            for (const platform::WindowHandle w : windows.ChildrenOf(0)) {
                if (windows.ClassOf(w) == "TfmEditNewQso") windows.Remove(w);
            }
            OpenTorvel();
            HangInPress();
            if (bridgeRestarted) {
                ResetModules();  // killed: nothing closes
                NewToolkit();
            }
            Answer();
            c.afterwards();
            if (bridgeRestarted) Start();
            Ticks(3);
            EXPECT_EQ(saved, Texts{}) << "nothing is pressed again on its own";
            EXPECT_EQ(LifeOnDisk(), c.life);
            EXPECT_EQ(Status(), c.status);
            if (c.life == app::QsoLife::kUnsure) {
                EXPECT_TRUE(JournalHas("DL1ABC 2026-12-30 14:32 RTTY may not be in Torvel"))
                    << Journal();
            }
        }
    }
}

TEST_F(QsoFate, APressNeverAnsweredStaysUnsettledUntilTorvelAnswersOrGoes) {
    HangInPress();
    Ticks(4);
    EXPECT_EQ(Status(), "1 QSO waiting: Torvel does not answer");
    EXPECT_EQ(LifeOnDisk(), app::QsoLife::kSaving);
    RestartTorvel();  // the operator ends the hung Torvel and starts it again
    Ticks(2);
    EXPECT_EQ(saved, Texts{}) << "Torvel's new form proves nothing";
    EXPECT_EQ(LifeOnDisk(), app::QsoLife::kUnsure);
    EXPECT_TRUE(JournalHas("Torvel was started anew")) << Journal();
}

// A press whose release never went out is no click: the QSO waits and is saved once Torvel
// answers, with no question to the operator.
TEST_F(QsoFate, APressThatNeverReachedItsReleaseIsSavedOnceTorvelAnswers) {
    LogHansAndHangAt(platform::msg::kLButtonDown);
    EXPECT_EQ(LifeOnDisk(), app::QsoLife::kWaiting);
    Answer();
    Ticks(2);
    EXPECT_EQ(saved, Texts{Saved(kHans)});
    EXPECT_EQ(Status(), "Saved DL1ABC 14:32");
}

// The QSOs page shows every QSO's fate, newest first; for an unsure one the operator either
// has the bridge save it once more, or says Torvel has it.
TEST_F(QsoFate, TheQsosPageListsEachFateAndSettlesAnUnsureQsoEitherWay) {
    HangInPress();
    Answer();
    RestartTorvel();
    Log(kPetr);
    Ticks(3);
    ASSERT_EQ(saved, Texts{Saved(kPetr)}) << "a QSO after an unsure one is saved";
    ASSERT_EQ(Qsos().RowCount(), 2);
    const std::vector<std::string> columns = {Qsos().Cell(1, 0), Qsos().Cell(1, 1),
                                              Qsos().Cell(1, 2), Qsos().Cell(1, 3)};
    EXPECT_EQ(columns, (Texts{"DL1ABC", "2026-12-30 14:32", "", "RTTY"}));
    EXPECT_EQ(Qsos().Cell(0, 0), "OK2SLO") << "newest first";
    EXPECT_EQ(Qsos().Cell(0, 4).substr(0, 9), "saved at ");
    EXPECT_EQ(Qsos().Cell(1, 4), "unsure: check Torvel's log");

    auto& again = Button("btnSaveAgain");
    auto& inTorvel = Button("btnInTorvel");
    EXPECT_EQ(Qsos().Selected(), 1) << "the page opens on the QSO that waits for the operator";
    EXPECT_TRUE(again.Enabled());
    Qsos().Click(0);
    EXPECT_FALSE(again.Enabled()) << "a saved QSO has nothing to settle";
    Qsos().Click(1);
    EXPECT_TRUE(again.Enabled());
    EXPECT_TRUE(inTorvel.Enabled());
    Log(kJana);  // a row more above it: the selection stays on Hans
    Ticks(2);
    ASSERT_EQ(Qsos().Cell(Qsos().Selected(), 0), "DL1ABC");
    ASSERT_TRUE(again.Click());
    Ticks(3);
    EXPECT_EQ(saved, (Texts{Saved(kPetr), Saved(kJana), Saved(kHans)})) << "once, not more";
    EXPECT_EQ(LifeOnDisk(), app::QsoLife::kSaved);
    EXPECT_TRUE(JournalHas("Save again, on the operator's word: DL1ABC")) << Journal();
    EXPECT_FALSE(again.Enabled());

    // The other answer: Torvel has it, and nothing is pressed.
    ResetModules();
    NewToolkit();
    std::filesystem::remove(BinPath(app::kWaitingFileName));
    saved.clear();
    Qso late = kHans;
    late.call = "G2TAB";
    late.time = "150000";
    windows.SetCallObserver([this](const platform::memory::WindowCall& call) {
        if (call.window == torvel.toolbar && call.message == platform::msg::kLButtonUp) {
            windows.SetAnswering(kTorvelThread, false);
        }
    });
    Start();
    Log(late);
    Tick();
    windows.SetCallObserver(nullptr);
    Answer();
    RestartTorvel();
    Ticks(2);
    ASSERT_EQ(Status(), "G2TAB 15:00 may not be in Torvel: check its log");
    ASSERT_TRUE(Button("btnInTorvel").Click());
    EXPECT_EQ(Status(), "Saved G2TAB 15:00");
    Ticks(2);
    EXPECT_EQ(saved, Texts{});
    EXPECT_EQ(LifeOnDisk(), app::QsoLife::kSaved);
    EXPECT_EQ(Qsos().Cell(0, 4).substr(0, 9), "saved at ");
    EXPECT_TRUE(JournalHas("in Torvel, on the operator's word: G2TAB")) << Journal();
}

// Save again makes an unsure QSO the next to save, but never ahead of a save under way,
// whose form settles it and must not be filled over.
TEST_F(QsoFate, SaveAgainQueuesTheQsoBehindASaveUnderWay) {
    app::QsoLedger ledger;
    ledger.Open(BinPath(""));
    std::string error;
    for (const Qso& q : {kHans, kPetr, kJana}) {
        ASSERT_TRUE(ledger.Take(companions::ReadAdif(q.Record(), false).records.at(0), error));
    }
    const auto key = [&](std::size_t i) { return ledger.Waiting().at(i).key; };
    const std::string hans = key(0), petr = key(1), jana = key(2);
    ASSERT_TRUE(ledger.SetLife(hans, app::QsoLife::kUnsure, error));
    ASSERT_TRUE(ledger.BeginSave(petr, {0x100, 7}, error));
    ASSERT_TRUE(ledger.SaveAgain(hans, error));
    EXPECT_EQ((Texts{key(0), key(1), key(2)}), (Texts{petr, hans, jana}));
    EXPECT_FALSE(ledger.SaveAgain(hans, error)) << "it is no longer unsure";

    ASSERT_TRUE(ledger.Remove(petr, error));
    ASSERT_TRUE(ledger.SetLife(jana, app::QsoLife::kUnsure, error));
    ASSERT_TRUE(ledger.SaveAgain(jana, error));
    EXPECT_EQ((Texts{key(0), key(1)}), (Texts{jana, hans})) << "with no save under way: first";
    app::QsoLedger again;
    again.Open(BinPath(""));
    ASSERT_EQ(again.Waiting().size(), 2u);
    EXPECT_EQ(again.Waiting()[0].key, jana) << "as the file keeps it";
}

// A waiting file that cannot be written is written again as soon as it can; meanwhile no
// press goes out for a QSO the file still lists as waiting, so that whatever the next start
// reads of it saves no QSO twice.
TEST_F(QsoFate, AFailedWriteOfTheWaitingFileNeverSavesAQsoTwice) {
    enum class From { kBeforeLogged, kAfterTaken, kDuringPress };
    struct Case {
        const char* name;
        From from;
        const char* reason;
    };
    const Case cases[] = {
        {"locked before the QSO", From::kBeforeLogged, "The file is used by another process"},
        {"locked once it waits", From::kAfterTaken, "The file is used by another process"},
        {"locked in the press", From::kDuringPress, "The file is used by another process"},
        {"disk full before the QSO", From::kBeforeLogged, "There is not enough space on the disk"},
        {"disk full once it waits", From::kAfterTaken, "There is not enough space on the disk"},
        {"disk full in the press", From::kDuringPress, "There is not enough space on the disk"},
        {"read-only before the QSO", From::kBeforeLogged, "Access is denied"},
        {"read-only once it waits", From::kAfterTaken, "Access is denied"},
        {"read-only in the press", From::kDuringPress, "Access is denied"},
    };
    for (const bool closed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (closed ? ", closed" : ", killed"));
            BeginAnew();
            files.refusedWrites.clear();
            const auto refuse = [&] { files.refusedWrites[app::kWaitingFileName] = c.reason; };
            Start();
            Tick();
            if (c.from == From::kBeforeLogged) refuse();
            if (c.from == From::kAfterTaken) CloseTorvel();
            if (c.from == From::kDuringPress) {
                windows.SetCallObserver([&](const platform::memory::WindowCall& call) {
                    if (call.window == torvel.toolbar && call.message == platform::msg::kLButtonUp)
                        refuse();
                });
            }
            Log(kHans);
            Tick();
            windows.SetCallObserver(nullptr);
            if (c.from == From::kAfterTaken) {
                refuse();
                OpenTorvel();
                Ticks(2);
                EXPECT_EQ(saved, Texts{}) << "the file still lists it as waiting";
                EXPECT_NE(Status().find("waiting"), std::string::npos) << Status();
            } else {
                EXPECT_EQ(saved, Texts{Saved(kHans)});
            }
            EXPECT_NE(Status().find(std::string("WaitingQsos.adi cannot be written: ") + c.reason),
                      std::string::npos)
                << Status();
            EXPECT_TRUE(JournalHas("WaitingQsos.adi could not be written: ")) << Journal();
            if (closed) Finish();
            ResetModules();
            NewToolkit();
            Start();
            Ticks(2);
            files.refusedWrites.clear();  // the lock goes, or the operator made room
            Ticks(3);
            EXPECT_EQ(saved, Texts{Saved(kHans)}) << "saved once";
            EXPECT_EQ(LifeOnDisk(), app::QsoLife::kSaved);
            EXPECT_EQ(Status(), c.from == From::kBeforeLogged ? "" : "Saved DL1ABC 14:32");
        }
    }
}

// A disk full after the start for some of the bridge's files: a QSO neither the waiting
// file nor TakenQsos.txt holds is not pressed into Torvel, nor is the read mark moved past
// it, so that whichever way the bridge ends the next start finds it in Fldigi's logbook and
// saves it: once over the two runs, never from memory and then again.
TEST_F(QsoFate, AQsoOnTheDiskNowhereIsNotSavedUntilItIs) {
    using Files = std::vector<const char*>;
    const Files cases[] = {
        {app::kWaitingFileName},
        {app::kTakenFileName},
        {app::kReadFileName},
        {app::kWaitingFileName, app::kTakenFileName},
        {app::kWaitingFileName, app::kTakenFileName, app::kReadFileName},
    };
    constexpr const char* kFull = "There is not enough space on the disk.";
    for (const bool closed : {true, false}) {
        for (const Files& failing : cases) {
            std::string names;
            for (const char* f : failing) names += std::string(f) + " ";
            SCOPED_TRACE(names + (closed ? "failing, closed" : "failing, ended without closing"));
            ResetModules();
            NewToolkit();
            for (const char* f : {app::kWaitingFileName, app::kTakenFileName, app::kReadFileName}) {
                std::filesystem::remove(BinPath(f));
            }
            files.refusedWrites.clear();
            saved.clear();
            Rewrite({kHans});
            clock.Set((15 * 3600 + 2 * 60) * 1000);
            Start();
            Tick();
            for (const char* f : failing) files.refusedWrites[f] = kFull;
            Qso qso = kJana;
            qso.time = "150100";
            Log(qso);
            Ticks(3);
            const bool nowhere = failing.size() >= 2;
            if (nowhere) {
                EXPECT_EQ(saved, Texts{}) << "Torvel would have it from memory only";
                EXPECT_EQ(Status().rfind("1 QSO waiting: its save waits for the file", 0), 0u)
                    << Status();
            } else {
                EXPECT_EQ(saved, Texts{Saved(qso)});
            }
            if (closed) Finish();
            StartAgainWithFilesWritable();
            EXPECT_EQ(saved, Texts{Saved(qso)}) << Journal();
        }
    }
}

// What Torvel cannot hold of a field (a character outside its code page, a length past its
// field's) is said: the journal names the QSO, the field and Fldigi's value beside the
// whole record, and the status bar says which field. Also when the call went into Torvel
// while the QSO was made, and Torvel's cut of it looks like an operator's change.
TEST_F(QsoFate, WhatTorvelDidNotKeepOfAFieldIsSaid) {
    for (const bool shownLiveFirst : {false, true}) {
        SCOPED_TRACE(shownLiveFirst ? "the call written while the QSO was made"
                                    : "the call written by the save");
        BeginAnew();
        // Torvel keeps 12 characters. The observer sees each call before it runs, so a write
        // is cut at the next call, or by hand when it was the tick's last.
        const auto keepTwelve = [this] {
            const auto call = torvel.Field("TdxButtonEdit", 1);
            if (windows.Exists(call) && windows.Text(call).size() > 12) {
                windows.SetText(call, windows.Text(call).substr(0, 12));
            }
        };
        windows.SetCallObserver([&](const platform::memory::WindowCall&) { keepTwelve(); });
        Start();
        Qso long_ = kHans;
        long_.call = "PA/DL1ABCD/QRP";
        long_.name = "\xe6\x9d\x8e";  // a CJK name
        if (shownLiveFirst) {
            FldigiShows({long_.call});
            Tick();
            keepTwelve();
            ASSERT_EQ(Field("TdxButtonEdit", 1), "PA/DL1ABCD/Q");
        }
        Log(long_);
        Ticks(2);
        windows.SetCallObserver(nullptr);
        FldigiShows({});
        ASSERT_EQ(saved.size(), 1u) << Status() << "\n" << Journal();
        EXPECT_EQ(Status(),
                  "Saved PA/DL1ABCD/QRP 14:32 (call cut by Torvel, name not in Torvel's "
                  "characters)");
        EXPECT_TRUE(
            JournalHas("Torvel keeps CALL as \"PA/DL1ABCD/Q\", Fldigi had \"PA/DL1ABCD/QRP\""))
            << Journal();
        EXPECT_TRUE(JournalHas("NAME (\"?\"), Fldigi had \"\xe6\x9d\x8e\"")) << Journal();
        EXPECT_TRUE(
            JournalHas("the record: <QSO_DATE:8>20261230<TIME_ON:6>143200<CALL:14>PA/DL1ABCD/QRP"))
            << Journal();
    }
}

}  // namespace
