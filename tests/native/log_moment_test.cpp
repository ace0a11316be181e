// The band and mode the panel's calls are judged for: Fldigi's dial and modem, and for what
// they give none of, what Torvel's new-QSO window shows; Torvel read only while calls are
// judged, and never while Fldigi gives both.
#include "main/log_moment.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "main/known_log.h"
#include "panel/looks.h"

namespace {

using logger::LoggerField;

// What Fldigi's tick read: the dial in kHz and the modem, nothing for a read that failed.
struct FromFldigi {
    const char* name;
    std::optional<double> kilohertz;
    std::optional<std::string> modem;
    std::set<LoggerField> torvelAsked;  // the fields Torvel is asked for, once each
};

// What Torvel's frequency and mode boxes show; nothing: not read (no window, no answer).
struct InTorvel {
    const char* name;
    std::optional<std::string> frequency;
    std::optional<std::string> mode;
};

const std::set<LoggerField> kNone{}, kBand{LoggerField::kFrequency}, kMode{LoggerField::kMode},
    kBoth{LoggerField::kFrequency, LoggerField::kMode};

const FromFldigi kFldigi[] = {
    {"both", 14070.0, "RTTY", kNone},
    {"band, a modem with no mode", 14070.0, "NULL", kMode},
    {"band, the modem not read", 14070.0, std::nullopt, kMode},
    {"mode, a dial in no band", 12000.0, "RTTY", kBand},
    {"mode, the dial not read", std::nullopt, "RTTY", kBand},
    {"nothing read (not running)", std::nullopt, std::nullopt, kBoth},
    {"nothing named", 12000.0, "NULL", kBoth},
};

const InTorvel kTorvel[] = {
    {"both", "7", "CW"}, {"band in kHz", "7040.00", ""}, {"mode", "", "CW"},
    {"none", "", ""},    {"garbage", "abc", "xyz"},      {"gone", std::nullopt, std::nullopt},
};

// Band and mode for each of Fldigi's (rows) and Torvel's (columns) cases, the moment before
// being 80M SSB: what was read and names nothing gives nothing; what neither read keeps
// the moment's.
const char* const kExpected[std::size(kFldigi)][std::size(kTorvel)] = {
    {"20M RTTY", "20M RTTY", "20M RTTY", "20M RTTY", "20M RTTY", "20M RTTY"},
    {"20M CW", "20M ", "20M CW", "20M ", "20M ", "20M "},
    {"20M CW", "20M ", "20M CW", "20M ", "20M ", "20M SSB"},
    {"40M RTTY", "40M RTTY", " RTTY", " RTTY", " RTTY", " RTTY"},
    {"40M RTTY", "40M RTTY", " RTTY", " RTTY", " RTTY", "80M RTTY"},
    {"40M CW", "40M ", " CW", " ", " ", "80M SSB"},
    {"40M CW", "40M ", " CW", " ", " ", " "},
};

TEST(LogMoment, FldigisBandAndModeOrWhatTorvelShowsForWhatFldigiGivesNoneOf) {
    platform::memory::FakeNumberFormat numbers;
    platform::NumberFormat* const saved = std::exchange(platform::Current().numbers, &numbers);
    const app::LogMoment before{"80M", "SSB", 3};
    for (std::size_t f = 0; f < std::size(kFldigi); ++f) {
        for (std::size_t t = 0; t < std::size(kTorvel); ++t) {
            const FromFldigi& fldigi = kFldigi[f];
            const InTorvel& torvel = kTorvel[t];
            SCOPED_TRACE(std::string("Fldigi gives ") + fldigi.name + ", Torvel shows " +
                         torvel.name);
            std::vector<LoggerField> asked;
            const app::LogMoment moment =
                app::MomentOf(before, fldigi.kilohertz, fldigi.modem, 4, [&](LoggerField field) {
                    asked.push_back(field);
                    return field == LoggerField::kFrequency ? torvel.frequency : torvel.mode;
                });
            EXPECT_EQ(moment.band + " " + moment.mode, kExpected[f][t]);
            EXPECT_EQ(moment.knownKeys, 4u);
            EXPECT_EQ(asked.size(), fldigi.torvelAsked.size()) << "each field asked once";
            EXPECT_EQ(std::set<LoggerField>(asked.begin(), asked.end()), fldigi.torvelAsked);
        }
    }
    platform::Current().numbers = saved;
}

constexpr platform::ThreadId kTorvelThread = 7;  // the fixture's Torvel windows

// The tick against Torvel's window in the in-memory window system, a Torvel export that
// knows VP8ABC on 20M in CW, and a scripted Fldigi whose window the test adds or not.
class TickMoment : public app_testing::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        torvel = AddTorvel();
        frequency = torvel.Field("TComboBox", 2);
        mode = torvel.Field("TdxLookupEdit", 1);
        windows.SetText(frequency, "14");
        windows.SetText(mode, "CW");
        const std::string exported = BinPath("torvel-export.adi");
        WriteBytes(exported, "Torvel<EOH>\r\n<CALL:6>VP8ABC<BAND:3>20M<MODE:2>CW<EOR>\r\n");
        WriteConfig("<TorvelExport Value=\"" + exported + "\"/>");
        fldigi.Fail("log.get_frequency");
        fldigi.Fail("modem.get_name");
        Start();
        Tick();
        Panel().AppendLine("CQ DE VP8ABC K");
    }
    void Tick() {
        clock.Advance(500);
        app::TimerTimer();
    }
    // The panel shows the call: it asks what the log says of it, in words.
    std::string Shown(const char* call) {
        const auto standing = Panel().StandingShown(call);
        return standing ? panel::CallInWords(call, false, standing) : std::string("nothing");
    }
    // The reads of a control of Torvel's since the log was last cleared.
    std::size_t ReadsOf(platform::WindowHandle control) const {
        std::size_t n = 0;
        for (const auto& call : windows.Calls()) {
            n += call.window == control && call.message == platform::msg::kGetText ? 1 : 0;
        }
        return n;
    }
    std::string Moment() const { return app::TheLogMoment().band + " " + app::TheLogMoment().mode; }

    app_testing::ScriptedFldigi fldigi;
    testing_support::NewQsoWindow torvel;
    platform::WindowHandle frequency = 0, mode = 0;
};

// With Fldigi not running, a call is judged for the band and mode Torvel shows, followed
// as the operator changes them there; Torvel closed or not answering leaves the moment.
TEST_F(TickMoment, WithFldigiGoneACallIsJudgedForTheBandAndModeTorvelShows) {
    windows.ClearLog();
    Tick();
    EXPECT_EQ(ReadsOf(frequency) + ReadsOf(mode), 0u) << "no call judged yet";

    EXPECT_EQ(Shown("VP8ABC"), "VP8ABC, Falkland Islands, worked") << "no band or mode known";
    const int forgotten = Panel().StandingsForgotten();
    Tick();
    EXPECT_EQ(Moment(), "20M CW");
    EXPECT_EQ(Panel().StandingsForgotten(), forgotten + 1) << "the calls asked anew";
    EXPECT_EQ(Shown("VP8ABC"), "VP8ABC, Falkland Islands, dupe");

    windows.SetText(frequency, "7040.00");
    Tick();
    EXPECT_EQ(Shown("VP8ABC"), "VP8ABC, Falkland Islands, new band");

    // Each tick reads each box once, through the controls found before, within the limit.
    windows.ClearLog();
    Tick();
    EXPECT_EQ(ReadsOf(frequency), 1u);
    EXPECT_EQ(ReadsOf(mode), 1u);
    EXPECT_EQ(windows.CountCalls("FindWindowExA"), 0u);
    EXPECT_EQ(windows.CountCalls("SendMessageA"), 0u);

    windows.SetAnswering(kTorvelThread, false);
    Tick();
    EXPECT_EQ(Moment(), "40M CW") << "a Torvel that does not answer says nothing new";
    windows.SetAnswering(kTorvelThread, true);
    windows.Remove(torvel.window);
    Tick();
    EXPECT_EQ(Moment(), "40M CW") << "nor does a Torvel closed";
}

// Fldigi's dial and modem come first: Torvel is not asked while Fldigi gives both, and
// only for what Fldigi gives none of. Fldigi's modem is read while "Mode" is ticked.
TEST_F(TickMoment, WhileFldigiGivesBothTorvelIsNotAskedAndThenOnlyForWhatLacks) {
    AddFldigiWindow();
    Box("cbMode").SetChecked(true);
    fldigi.SetText("log.get_frequency", "3573.000");
    fldigi.SetText("modem.get_name", "RTTY");
    Tick();  // the band and the mode go into Torvel
    EXPECT_EQ(Shown("VP8ABC"), "VP8ABC, Falkland Islands, new band");
    EXPECT_EQ(Moment(), "80M RTTY");
    windows.ClearLog();
    Tick();
    EXPECT_EQ(ReadsOf(frequency) + ReadsOf(mode), 0u);

    fldigi.Fail("log.get_frequency");
    windows.SetText(frequency, "14");
    windows.ClearLog();
    Tick();
    EXPECT_EQ(Moment(), "20M RTTY");
    EXPECT_EQ(ReadsOf(frequency), 1u);
    EXPECT_EQ(ReadsOf(mode), 0u) << "Fldigi gives the mode";

    // Without "Mode" Fldigi's modem is not read: the mode is the one Torvel shows.
    Box("cbMode").SetChecked(false);
    fldigi.SetText("log.get_frequency", "3573.000");
    windows.SetText(mode, "CW");
    Shown("VP8ABC");  // the panel asks its calls at the moment changed
    Tick();
    EXPECT_EQ(Moment(), "80M CW");
}

// Without calls to judge (the panel emptied), Torvel gets no message for the moment.
TEST_F(TickMoment, AnEmptiedPanelJudgesNothingAndTorvelIsNotAsked) {
    Shown("VP8ABC");
    Tick();
    ASSERT_EQ(Moment(), "20M CW");
    Shown("VP8ABC");  // asked anew at that moment, which Torvel is then read for
    Button("btnClear").Click();
    windows.SetText(frequency, "7");
    windows.ClearLog();
    Tick();
    Tick();
    EXPECT_EQ(ReadsOf(frequency) + ReadsOf(mode), 0u);
    EXPECT_EQ(Moment(), "20M CW");
}

}  // namespace
