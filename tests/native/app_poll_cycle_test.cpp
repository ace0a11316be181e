// The 500 ms tick against a scripted Fldigi on loopback, MRP40's and Torvel's windows in
// the in-memory window system, and the real logbook file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"

namespace {

using app_testing::AppTest;
using app_testing::ScriptedFldigi;
using Texts = std::vector<std::string>;
namespace fl = loopback::fldigi;

class AppPoll : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        torvel = AddTorvel();
        fldigiWindow = AddFldigiWindow();
        Start();
        call = torvel.Field("TdxButtonEdit", 1);
        name = torvel.Field("TdxEdit", 9);
        qth = torvel.Field("TdxEdit", 8);
        grid = torvel.Field("TdxEdit", 6);
        rstRcvd = torvel.Field("TRzComboBox", 1);
        rstSent = torvel.Field("TRzComboBox", 2);
        frequency = torvel.Field("TComboBox", 2);
        mode = torvel.Field("TdxLookupEdit", 1);
        windows.ClearLog();
    }

    void Tick() { app::TimerTimer(); }
    // Left and right mouse presses on Torvel's save button (its toolbar).
    std::size_t SavePresses() const {
        std::size_t n = 0;
        for (const auto& m : windows.SentTo(torvel.toolbar)) {
            n += m.message == platform::msg::kLButtonDown ? 1 : 0;
        }
        return n;
    }

    ScriptedFldigi fldigi;
    testing_support::NewQsoWindow torvel;
    platform::WindowHandle fldigiWindow = 0;
    platform::WindowHandle call = 0, name = 0, qth = 0, grid = 0, rstRcvd = 0, rstSent = 0,
                           frequency = 0, mode = 0;
};

std::size_t IndexOf(const std::vector<platform::memory::WindowCall>& calls,
                    const std::string& function, const std::string& argument = {}) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].function != function) continue;
        if (argument.empty() || calls[i].className.value_or("") == argument ||
            calls[i].windowName.value_or("") == argument) {
            return i;
        }
    }
    return calls.size();
}

TEST_F(AppPoll, ATickRunsItsFourStagesInOrder) {
    Box("cbFldigiOnTop").SetChecked(true);
    Box("cbFreq").SetChecked(true);
    Box("cbMode").SetChecked(true);
    const auto mrp40 = AddMrp40();
    windows.SetText(mrp40.text, "ab");
    Tick();  // finds Fldigi's window for the next keep-on-top
    windows.SetForeground(fldigiWindow);
    CreateLogbook();
    windows.ClearLog();
    fldigi.Forget();

    Tick();
    const auto& calls = windows.Calls();
    const std::size_t keepOnTop = IndexOf(calls, "SetWindowPos");
    std::size_t mrp40Stage = calls.size();  // its look at the decoder's window found before
    for (std::size_t i = 0; i < calls.size() && mrp40Stage == calls.size(); ++i) {
        if (calls[i].window == mrp40.window) mrp40Stage = i;
    }
    // The Fldigi stage looks for Torvel's window before it writes there, after the save.
    std::size_t fldigiStage = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].function == "FindWindowA" &&
            calls[i].className.value_or("") == logger::kNewQsoClass) {
            fldigiStage = i;
        }
    }
    std::size_t save = calls.size();
    for (std::size_t i = 0; i < calls.size() && save == calls.size(); ++i) {
        if (calls[i].function == "SendMessageTimeoutA" &&
            calls[i].message == platform::msg::kLButtonDown) {
            save = i;
        }
    }
    EXPECT_LT(keepOnTop, mrp40Stage);
    EXPECT_LT(mrp40Stage, save);
    EXPECT_LT(save, fldigiStage);
    EXPECT_LT(fldigiStage, calls.size());

    // The Fldigi stage's reads go first, all at once in whatever order they travel, so that
    // Fldigi answers them while the other stages run; after the save the logbook stage
    // reads Fldigi's log fields in one batch and clears them, as they hold nothing of
    // another QSO. The log fields read before the clearing are not used: the next round
    // tells.
    const Texts methods = fldigi.Methods();
    ASSERT_EQ(methods.size(), 18u);
    EXPECT_THAT(Texts(methods.begin(), methods.begin() + 11),
                testing::UnorderedElementsAre(
                    "main.get_trx_status", "main.get_reverse", "log.get_frequency",
                    "modem.get_name", "rx.get_data", "log.get_call", "log.get_name", "log.get_qth",
                    "log.get_locator", "log.get_rst_in", "log.get_rst_out"));
    EXPECT_EQ(Texts(methods.begin() + 11, methods.end()),
              (Texts{"log.get_call", "log.get_name", "log.get_qth", "log.get_locator",
                     "log.get_rst_in", "log.get_rst_out", "log.clear"}));
    EXPECT_EQ(fldigi.Exchanges(), (Texts{"system.multicall", "system.multicall", "log.clear"}));
}

// The window goes in front of Fldigi's by the stacking order only: no activation, no
// wait, the foreground (and with it the keyboard) stays with Fldigi. The in-memory window
// system keeps no stacking order for the bridge's own window, so both moves show.
TEST_F(AppPoll, KeepOnTopPutsTheWindowInFrontOfFldigiWithoutTakingTheKeyboard) {
    struct Case {
        bool box, fldigiInFront, minimised;
        bool expected;
    };
    const Case cases[] = {
        {true, true, false, true},
        {false, true, false, false},
        {true, false, false, false},
        {true, true, true, false},
    };
    Tick();  // finds Fldigi's window
    const platform::WindowHandle form = Form().Handle();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << c.fldigiInFront << c.minimised);
        Box("cbFldigiOnTop").SetChecked(c.box);
        const platform::WindowHandle foreground = c.fldigiInFront ? fldigiWindow : torvel.window;
        windows.SetForeground(foreground);
        Form().SetMinimised(c.minimised);
        windows.ClearLog();
        const std::uint32_t before = clock.TickCount();

        Tick();
        EXPECT_EQ(clock.TickCount(), before);
        EXPECT_EQ(windows.GetForegroundWindow(), foreground);
        for (const char* taking : {"SetForegroundWindow", "AttachThreadInput", "ShowWindow"}) {
            EXPECT_EQ(windows.CountCalls(taking), 0u) << taking;
        }
        const auto moves = windows.CallsTo("SetWindowPos");
        ASSERT_EQ(moves.size(), c.expected ? 2u : 0u);
        if (!c.expected) continue;
        EXPECT_EQ(moves[0].window, form);
        EXPECT_EQ(moves[0].other, platform::kHwndTop);
        EXPECT_EQ(moves[0].number, 0x213);  // no size, no move, no activation, no owner
        EXPECT_EQ(moves[1].window, fldigiWindow);
        EXPECT_EQ(moves[1].other, form);
        EXPECT_EQ(moves[1].number, 0x4013);  // posted to Fldigi's thread
        for (const auto& move : moves) EXPECT_EQ(move.x + move.y + move.cx + move.cy, 0);
    }
}

TEST_F(AppPoll, TxRxLabelAndReverseCaptionMirrorFldigi) {
    struct Status {
        const char* before;
        std::optional<std::string> now;  // none: the call faults
        const char* caption;
        std::uint32_t colour;
    };
    const Status statuses[] = {
        {"tx", "rx", "RX", 0x8000}, {"rx", "tx", "TX", 0xFF},           {"tx", "TX", "TX", 0xFF},
        {"rx", "", "RX", 0x8000},   {"rx", std::nullopt, "RX", 0x8000}, {"tx", "rxx", "TX", 0xFF},
    };
    for (const Status& s : statuses) {
        SCOPED_TRACE(s.now.value_or("(fault)"));
        fldigi.SetText("main.get_trx_status", s.before);
        Tick();
        if (s.now) {
            fldigi.SetText("main.get_trx_status", *s.now);
        } else {
            fldigi.Fail("main.get_trx_status");
        }
        Tick();
        EXPECT_EQ(TxRx().Caption(), s.caption);
        EXPECT_EQ(TxRx().FontColor(), s.colour);
    }

    struct Reverse {
        int before;
        std::optional<int> now;
        const char* caption;
    };
    for (const Reverse& r : {Reverse{0, 1, "LSB"}, Reverse{1, 0, "USB"}, Reverse{1, {}, "USB"}}) {
        fldigi.Set("main.get_reverse", fl::IntValue(r.before));
        Tick();
        if (r.now) {
            fldigi.Set("main.get_reverse", fl::IntValue(*r.now));
        } else {
            fldigi.Fail("main.get_reverse");
        }
        Tick();
        EXPECT_EQ(Button("btnReverse").Caption(), r.caption);
        EXPECT_EQ(app::State().ReverseOn, r.now.value_or(0) == 1);
    }
}

TEST_F(AppPoll, FrequencyOrBandGoesIntoTheFrequencyControl) {
    struct Case {
        const char* name;
        bool freqBox;
        bool waterfallOnly;
        char decimal;
        std::optional<std::string> sent;     // Fldigi's text; none: the call faults
        std::optional<std::string> written;  // none: the control is left alone
        bool asked;                          // the tick reads the frequency
    };
    // What Fldigi did not tell is unknown, not 0: nothing is written.
    const Case cases[] = {
        {"frequency", true, false, '.', "14070.500", "14070.50", true},
        {"frequency, comma", true, false, ',', "14070.500", "14070,50", true},
        {"frequency, waterfall-only", true, true, '.', "7070.000", "7070.00", true},
        {"frequency, failed", true, false, '.', std::nullopt, std::nullopt, true},
        {"frequency, no number", true, false, '.', "abc", std::nullopt, true},
        {"band", false, false, '.', "14070.500", "14", true},
        {"band, comma", false, false, ',', "7070.000", "7", true},
        {"band, none", false, false, '.', "12000.000", "", true},
        {"band, failed", false, false, '.', std::nullopt, std::nullopt, true},
        {"waterfall-only", false, true, '.', "14070.500", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box("cbFreq").SetChecked(c.freqBox);
        companions::Launcher().WaterfallOnlyStarted = c.waterfallOnly;
        numbers.decimal = c.decimal;
        numbers.thousand = c.decimal == ',' ? '.' : ',';
        if (c.sent) {
            fldigi.SetText("log.get_frequency", *c.sent);
        } else {
            fldigi.Fail("log.get_frequency");
        }
        app::State().CurrentBand = "old";
        app::State().LoggerWritten.ForgetAll();  // each case as a first tick
        windows.ClearLog();
        fldigi.Forget();

        Tick();
        EXPECT_EQ(TextsSentTo(frequency), c.written ? Texts{*c.written} : Texts{});
        EXPECT_EQ(fldigi.Count("log.get_frequency"), c.asked ? 1 : 0);
        if (!c.freqBox && !c.waterfallOnly) {
            EXPECT_EQ(app::State().CurrentBand, c.written.value_or("old"));
        }
    }
}

TEST_F(AppPoll, ModeIsWrittenWhenFldigisModemChangesAndTorvelShowsAnother) {
    struct Case {
        const char* name;
        bool modeBox;
        const char* shown;
        std::optional<std::string> modem;  // none: the call faults
        Texts written;                     // over two ticks
    };
    const Case cases[] = {
        {"same", true, "RTTY", "RTTY", {}},
        {"other", true, "CW", "BPSK31", {"BPSK31"}},
        {"mapped", true, "CW", "MT63-500S", {"MT63"}},
        {"unknown empties", true, "CW", "XYZ", {""}},
        {"unknown and empty", true, "", "XYZ", {}},
        {"failed is unknown", true, "CW", std::nullopt, {}},
        {"box off", false, "CW", "BPSK31", {}},
        {"capitals as fldigi names them", true, "CW", "OLIVIA-8/500", {"OLIVIA"}},
        {"contestia", true, "CW", "Cont-8/500", {"CONTESTI"}},
        {"8PSK", true, "CW", "8PSK125", {"8PSK125"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::State().LoggerWritten.ForgetAll();  // each case as a first tick
        Box("cbMode").SetChecked(c.modeBox);
        windows.SetText(mode, c.shown);
        if (c.modem) {
            fldigi.SetText("modem.get_name", *c.modem);
        } else {
            fldigi.Fail("modem.get_name");
        }
        windows.ClearLog();
        fldigi.Forget();
        Tick();
        Tick();
        EXPECT_EQ(TextsSentTo(mode), c.written);
        EXPECT_EQ(fldigi.Count("modem.get_name"), c.modeBox ? 2 : 0);
    }
}

// A mode the operator typed into Torvel stays until Fldigi's modem changes.
TEST_F(AppPoll, ATypedModeStaysUntilTheModemChanges) {
    Box("cbMode").SetChecked(true);
    windows.SetText(mode, "CW");
    fldigi.SetText("modem.get_name", "BPSK31");
    Tick();
    windows.SetText(mode, "PSK31");  // typed by the operator
    Tick();
    Tick();
    EXPECT_EQ(windows.Text(mode), "PSK31");
    fldigi.SetText("modem.get_name", "RTTY");
    Tick();
    EXPECT_EQ(windows.Text(mode), "RTTY");
    EXPECT_EQ(TextsSentTo(mode), (Texts{"BPSK31", "RTTY"}));
}

TEST_F(AppPoll, LogFieldsGoToTheLoggerAndAnEmptyCallClearsItUnlessSwl) {
    struct Case {
        const char* name;
        Texts fldigiFields;  // call, name, QTH, locator, RST in, RST out
        bool swl;
        const char* loggerCall;
        std::vector<Texts> written;  // per control, in the order above, over two ticks
    };
    const Case cases[] = {
        {"a QSO, each field written once",
         {"DL1ABC", "Hans", "Bonn", "JO30", "599", "579"},
         false,
         "",
         {{"DL1ABC"}, {"Hans"}, {"Bonn"}, {"JO30"}, {"599"}, {"579"}}},
        {"call shown already, other fields empty",
         {"DL1ABC", "", "", "", "", ""},
         false,
         "DL1ABC",
         {{}, {}, {}, {}, {}, {}}},
        {"nine characters compare",
         {"DL/PA3ABC", "", "", "", "", ""},
         false,
         "",
         {{"DL/PA3ABC"}, {}, {}, {}, {}, {}}},
        {"ten characters never compare",
         {"DL/PA3ABCD", "", "", "", "", ""},
         false,
         "",
         {{"DL/PA3ABCD", "DL/PA3ABCD"}, {}, {}, {}, {}, {}}},
        {"empty call clears four fields once",
         {"", "Hans", "", "", "599", ""},
         false,
         "DL1ABC",
         {{""}, {""}, {""}, {""}, {"599"}, {}}},
        {"empty call with SWL", {"", "", "", "", "", ""}, true, "DL1ABC", {{}, {}, {}, {}, {}, {}}},
    };
    const char* methods[] = {"log.get_call",    "log.get_name",   "log.get_qth",
                             "log.get_locator", "log.get_rst_in", "log.get_rst_out"};
    const platform::WindowHandle controls[] = {call, name, qth, grid, rstRcvd, rstSent};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 6; ++i) fldigi.SetText(methods[i], c.fldigiFields[i]);
        Box("cbSWLMode").SetChecked(c.swl);
        windows.SetText(call, c.loggerCall);
        windows.ClearLog();
        Tick();
        Tick();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(TextsSentTo(controls[i]), c.written[i]) << methods[i];
    }
}

// Received text through the hold counter and the conversion from the ANSI code page
// (Latin-1 here: E9 is é, C3 A9 in UTF-8).
struct RxTick {
    std::string mrp40Shows;   // the decoder control's whole text; empty: unchanged
    std::string fldigiSends;  // rx.get_data
    std::string panelAfter;
};
struct RxCase {
    const char* name;
    std::int32_t hold;
    bool fldigiRuns;
    bool mrp40Runs;
    std::vector<RxTick> ticks;
};
void PrintTo(const RxCase& c, std::ostream* os) { *os << c.name; }

class AppPollRx : public AppPoll, public testing::WithParamInterface<RxCase> {};

TEST_P(AppPollRx, HeldTextIsShownAllAtOnceAndConvertedOnce) {
    const RxCase& c = GetParam();
    if (!c.fldigiRuns) windows.Remove(fldigiWindow);
    const auto mrp40 = c.mrp40Runs ? AddMrp40() : app_testing::Mrp40Window{};
    app::State().RxHoldTicks = c.hold;
    int n = 0;
    for (const RxTick& t : c.ticks) {
        ++n;
        if (!t.mrp40Shows.empty()) windows.SetText(mrp40.text, t.mrp40Shows);
        fldigi.QueueRx(t.fldigiSends);
        Tick();
        EXPECT_EQ(Panel().Text(), t.panelAfter) << "tick " << n;
    }
    EXPECT_EQ(app::State().RxHoldTicks, 0);
    EXPECT_EQ(app::State().PendingRxText, "");
    EXPECT_EQ(companions::FldigiRxHeld(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppPollRx,
    testing::Values(
        RxCase{"FldigiAloneHeldThreeShowsOnTheFourthTick",
               3,
               true,
               false,
               {{"", "a", ""}, {"", "b", ""}, {"", "c", ""}, {"", "d", "abcd"}}},
        RxCase{"BothDecodersHeldThreeShowOnTheSecondTick",
               3,
               true,
               true,
               {{"AB", "a", ""}, {"ABCD", "b", "A\r\na\r\nBC\r\nb"}}},
        RxCase{"FldigiTextWaitingSeveralTicksIsConvertedOnce",
               2,
               true,
               false,
               {{"", "caf\xE9!", ""}, {"", "\xFC", ""}, {"", "", "caf\xC3\xA9!\xC3\xBC"}}},
        RxCase{"Mrp40TextShownAtOnceIsConverted",
               0,
               false,
               true,
               {{"\xE9t\xE9!x", "", "\xC3\xA9t\xC3\xA9!"}}},
        RxCase{"Mrp40TextWaitingForFldigisIsConvertedOnce",
               1,
               true,
               true,
               {{"\xE9x", "\xFC", "\xC3\xA9\r\n\xC3\xBC"}}},
        RxCase{"FldigisUtf8StaysAndACutCharacterWaitsForTheNextReply",
               0,
               true,
               false,
               {{"", "Z\xC3", "Z"}, {"", "\xBCrich\r", "Z\xC3\xBCrich\r\n"}}},
        RxCase{"ABackspaceAfterACutCharacterErasesAllOfIt",
               0,
               true,
               false,
               {{"", "ab\xC3", "ab"},
                {"",
                 "\xBC\x08"
                 "c",
                 "abc"}}},
        RxCase{"Mrp40TextNeverLandsInsideAFldigiCharacter",
               0,
               true,
               true,
               {{"", "a\xE2\x82", "a"}, {"\xE9x", "\xAC", "a\r\n\xC3\xA9\r\n\xE2\x82\xAC"}}},
        RxCase{"HeldFldigiBytesWaitWithTheHeldText",
               2,
               true,
               false,
               {{"", "\xF0\x9F", ""}, {"", "\x98", ""}, {"", "\x80!", "\xF0\x9F\x98\x80!"}}}),
    [](const testing::TestParamInfo<RxCase>& info) { return std::string(info.param.name); });

TEST_F(AppPoll, AFullMrp40ControlIsClearedAsByTheClearButton) {
    const auto mrp40 = AddMrp40();
    windows.SetText(mrp40.text, std::string(8200, 'k'));
    fldigi.QueueRx("after");
    Tick();
    // The decoder's text reached the panel first and went with the clearing.
    EXPECT_EQ(Panel().Text(), "after");
    EXPECT_EQ(windows.Text(mrp40.text), " ");
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, 1u);
    EXPECT_EQ(fldigi.Count("text.clear_rx"), 1);
}

TEST_F(AppPoll, WithFldigiGoneTheLabelSaysNothingIsKnownAndNothingIsAsked) {
    Tick();
    EXPECT_EQ(TxRx().Caption(), "RX");
    EXPECT_TRUE(ui().GetTimer("Timer1").Enabled());

    windows.Remove(fldigiWindow);
    windows.ClearLog();
    fldigi.Forget();
    Tick();
    EXPECT_EQ(TxRx().Caption(), "--");
    EXPECT_TRUE(fldigi.Requests().empty());
    EXPECT_EQ(windows.CountCalls("SendMessageTimeoutA"), 0u);
}

// With no new-QSO window, every field Fldigi has would go into it: the tick searches for
// each program's window once, not for Torvel's field by field.
TEST_F(AppPoll, WithoutTorvelATickSearchesForEachProgramsWindowOnce) {
    Box("cbFreq").SetChecked(true);
    Box("cbMode").SetChecked(true);
    fldigi.SetText("log.get_call", "DL1ABC");
    fldigi.SetText("log.get_name", "HANS");
    windows.Remove(torvel.window);
    Tick();
    windows.ClearLog();
    Tick();
    std::map<std::string, int> searches;
    for (const auto& c : windows.CallsTo("FindWindowA")) {
        ++searches[c.className.value_or(c.windowName.value_or(""))];
    }
    searches.erase(companions::kMrp40Title);  // looked for on some ticks only (below)
    EXPECT_EQ(searches, (std::map<std::string, int>{{"TfmEditNewQso", 1}, {"fldigi", 1}}));
    EXPECT_EQ(windows.CountCalls("SendMessageTimeoutA"), 0u);
}

// Torvel's call is read back on every tick (a call typed there goes back to Fldigi's), through
// the control found before: a walk to it is nine searches among Torvel's windows. A control
// Torvel made anew, and the controls of another new-QSO window, are walked to again.
TEST_F(AppPoll, AQuietTickReadsTorvelsCallThroughTheControlFoundBefore) {
    fldigi.SetText("log.get_call", "DL1ABC");
    Tick();
    windows.ClearLog();
    Tick();
    EXPECT_EQ(windows.CountCalls("FindWindowExA"), 0u);
    std::size_t torvelSearches = 0;
    for (const auto& c : windows.CallsTo("FindWindowA")) {
        torvelSearches += c.className.value_or("") == logger::kNewQsoClass ? 1 : 0;
    }
    EXPECT_EQ(torvelSearches, 1u);
    EXPECT_EQ(windows.CountCalls("SendMessageTimeoutA"), 1u);  // the read of the call

    windows.Remove(torvel.Field("TdxButtonEdit", 1));
    const auto rebuilt = windows.AddChild(torvel.fieldPanel, "TdxButtonEdit");
    Tick();
    EXPECT_EQ(windows.Text(rebuilt), "DL1ABC");
    windows.SetText(rebuilt, "G4XYZ");  // typed by hand
    Tick();
    EXPECT_EQ(windows.Text(rebuilt), "DL1ABC");

    windows.Remove(torvel.window);
    const auto next = AddTorvel();
    Tick();
    EXPECT_EQ(windows.Text(next.Field("TdxButtonEdit", 1)), "DL1ABC");
}

// A search for MRP40's window by its title asks for every top-level window's title: while
// none runs it is looked for on one tick in kMrp40LookEveryTicks, and its text, waiting in
// its window, comes at the next look; one that runs is kept by its handle while it is there
// under its title, and read on every tick.
TEST_F(AppPoll, MRP40IsLookedForOnSomeTicksWhileItDoesNotRun) {
    const auto looks = [&](unsigned ticks) {
        windows.ClearLog();
        for (unsigned i = 0; i < ticks; ++i) Tick();
        std::size_t n = 0;
        for (const auto& c : windows.CallsTo("FindWindowA")) {
            n += c.windowName.value_or("") == companions::kMrp40Title ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(looks(4 * app::kMrp40LookEveryTicks), 4u);
    const auto mrp40 = AddMrp40();
    windows.SetText(mrp40.text, "CQ DE");
    looks(app::kMrp40LookEveryTicks);
    EXPECT_EQ(Panel().Text(), "CQ D");  // the newest character is held back
    windows.SetText(mrp40.text, "CQ DE DL");
    EXPECT_EQ(looks(3), 0u);
    EXPECT_EQ(Panel().Text(), "CQ DE D");
    windows.Remove(mrp40.window);
    EXPECT_EQ(looks(1 + app::kMrp40LookEveryTicks), 2u);  // it went, and one more look

    const auto again = AddMrp40();
    looks(app::kMrp40LookEveryTicks);
    windows.SetText(again.window, "Untitled");  // the window is no longer the decoder's
    EXPECT_EQ(looks(1), 1u);
}

// Unknown is not empty: a tick without Fldigi's answer writes nothing into Torvel.
TEST_F(AppPoll, AFldigiThatDoesNotAnswerWritesNothingIntoTorvel) {
    companions::SetFldigiPort(app_testing::NothingListening());
    Box("cbFreq").SetChecked(true);
    Box("cbMode").SetChecked(true);
    windows.SetText(mode, "CW");
    windows.SetText(call, "DL1ABC");
    Tick();
    // Fldigi never answered: neither a state nor a sideband is shown.
    EXPECT_EQ(TxRx().Caption(), "--");
    EXPECT_EQ(Button("btnReverse").Caption(), "Reverse");
    for (const auto control : {call, name, qth, grid, rstRcvd, rstSent, frequency, mode}) {
        EXPECT_EQ(TextsSentTo(control), Texts{});
    }
    EXPECT_EQ(windows.Text(mode), "CW");
    EXPECT_EQ(windows.Text(call), "DL1ABC");
    EXPECT_EQ(Panel().Text(), "");
    EXPECT_TRUE(ui().GetTimer("Timer1").Enabled());
    EXPECT_TRUE(ui().Messages().empty());
}

TEST_F(AppPoll, FromTheStartOfFldigiTicksRunUntilItsWindowGoesAndTheWatchCloses) {
    WriteConfig("<Fldigi Value=\"C:\\Fldigi\\fldigi.exe\"/>");
    std::string ignored;
    settings::SettingsClose(ignored);
    windows.Remove(fldigiWindow);
    ResetModules();
    NewToolkit();
    Start();
    Item("mnuFldigi").Click();
    ASSERT_EQ(shell.starts.size(), 1u);
    fldigiWindow = AddFldigiWindow();  // Fldigi comes up

    ui().AdvanceTime(1000);
    EXPECT_EQ(ui().GetTimer("Timer").FireCount(), 2);
    EXPECT_EQ(TxRx().Caption(), "RX");
    EXPECT_FALSE(Form().Closed());

    windows.Remove(fldigiWindow);
    ui().AdvanceTime(1000);
    EXPECT_EQ(TxRx().Caption(), "--");
    EXPECT_TRUE(Form().Closed());
}

}  // namespace

namespace {

// Text held back by both decoders and shown at once keeps, byte for byte, the decoder
// that sent it, in the order it came, each decoder's stretch on lines of its own.
TEST_F(AppPoll, EachStretchOfTextShowsAsFromTheDecoderThatSentIt) {
    const auto mrp40 = AddMrp40();
    app::State().RxHoldTicks = 3;
    windows.SetText(mrp40.text, "AB");
    fldigi.QueueRx("a");
    Tick();
    windows.SetText(mrp40.text, "ABCD");
    fldigi.QueueRx("b");
    Tick();
    ASSERT_EQ(Panel().Text(), "A\r\na\r\nBC\r\nb");
    using platform::ui::TextSource;
    const TextSource m = TextSource::kMrp40, f = TextSource::kFldigi;
    struct Byte {
        std::size_t offset;
        TextSource source;
    };
    for (const Byte& b : {Byte{0, m}, Byte{3, f}, Byte{6, m}, Byte{7, m}, Byte{10, f}}) {
        EXPECT_EQ(Panel().SourceAt(b.offset), b.source) << b.offset;
    }
    EXPECT_TRUE(app::State().PendingRxSources.empty());
}

// The panel shows Fldigi's call more strongly; a failed read leaves the last one.
TEST_F(AppPoll, FldigisCallIsThePanelsStrongCall) {
    fldigi.SetText("log.get_call", "DL1ABC");
    Tick();
    EXPECT_EQ(Panel().StrongCall(), "DL1ABC");
    fldigi.Fail("log.get_call");
    Tick();
    EXPECT_EQ(Panel().StrongCall(), "DL1ABC");
    fldigi.SetText("log.get_call", "");
    Tick();
    EXPECT_EQ(Panel().StrongCall(), "");
}

// A single click on a callsign in the panel writes it into Torvel's call, as the copy
// menu's "Copy to Callsign (HRD)" would; a click on another word writes nothing.
TEST_F(AppPoll, AClickOnACallsignCopiesItIntoTheCall) {
    fldigi.QueueRx("CQ CQ DE EA8/DL1ABC K\r\n");
    Tick();
    windows.ClearLog();
    const std::string text = Panel().Text();
    Panel().ClickAt(text.find("CQ"));
    EXPECT_EQ(TextsSentTo(call), Texts{});
    Panel().ClickAt(text.find("DL1ABC") + 2);
    EXPECT_EQ(TextsSentTo(call), Texts{"EA8/DL1ABC"});
    EXPECT_EQ(app::State().RxHoldTicks, 0) << "the click holds nothing back";
}

}  // namespace
