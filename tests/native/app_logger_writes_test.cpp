// Which of Torvel's fields a tick writes: a field gets Fldigi's value when that changed,
// when Torvel's new-QSO window is a new one, and after a save; in between, what the
// operator copied or typed there stays. Each scenario is a run of ticks on a fresh
// program; every tick lists the WM_SETTEXTs it sent, in order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"

namespace {

using Texts = std::vector<std::string>;

// Only the last scenario uses it, to stop this thread answering and start it again. It has to
// match the thread the fixture gives Torvel's windows, or no write would be lost there.
constexpr platform::ThreadId kTorvelThread = 7;  // the fixture's Torvel windows

// Declared early to break a circle: Step points to functions taking the fixture, while the
// fixture's parameter type, Scenario, is made of Steps.
class LoggerWrites;

// One tick of a scenario. State carries over from step to step, so a step's expectations depend on
// those before it and steps cannot be reordered freely.
struct Step {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the program
    // only through the fixture's public members.
    void (*change)(LoggerWrites&);  // before the tick; may be null
    // Compared as a whole and in order: an empty list demands that the tick writes nothing.
    Texts writes;                   // "field=text", "(lost)" when it did not arrive
    // Only the fields named here are checked. This is how a step shows that a text survived a tick
    // which did not write it.
    Texts shows = {};               // "field=text" that Torvel shows after the tick
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Scenario's namespace; a
// failure then prints the name, not the raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// Runs one Scenario per test. The using-declarations and the public helpers serve the steps'
// lambdas, which are not members of the class.
class LoggerWrites : public app_testing::AppTest, public testing::WithParamInterface<Scenario> {
  public:
    using AppTest::Box;
    using AppTest::Button;
    using AppTest::clock;
    using AppTest::windows;

    // Fldigi's call, name, QTH, locator and reports.
    void Fldigi(const Texts& fields) {
        // The order is the contract with the callers: fields[i] goes to methods[i], so the fifth
        // text is the report received.
        const char* methods[] = {"log.get_call",    "log.get_name",   "log.get_qth",
                                 "log.get_locator", "log.get_rst_in", "log.get_rst_out"};
        // A shorter list leaves the remaining fields as they were, while an empty string sets its
        // field empty. More than six texts would run past the array.
        for (std::size_t i = 0; i < fields.size(); ++i) fldigi.SetText(methods[i], fields[i]);
    }
    void Station() { Fldigi({"DL1ABC", "Hans", "Bonn", "JO30", "599", "579"}); }
    // What the copy menu's item does with the picked word.
    void Copy(const std::string& word, const std::string& item) {
        // Set before the click, because the item copies the word held here; no selection in the
        // panel is needed.
        app::State().SelectedWord = word;
        Item(item).Click();
    }
    // What the operator types into Torvel's field.
    void Type(const std::string& field, const std::string& text) {
        // A field name that Controls() does not have makes at() throw, so a misspelt one fails the
        // test.
        windows.SetText(Controls().at(field), text);
    }
    // Torvel's save button, pressed, empties every field as Torvel does after saving.
    void EmptyFormOnSave() {
        windows.SetMessageHandler(
            torvel.toolbar,
            [this](unsigned message, std::uintptr_t, std::intptr_t) -> std::intptr_t {
                // Acting on the release alone empties the form once per press, not on the
                // button-down as well.
                if (message != platform::msg::kLButtonUp) return 0;
                for (const auto& [name, control] : Controls()) windows.SetText(control, "");
                return 0;
            });
    }
    // The new window has new handles, so torvel must be replaced too: Controls() takes its handles
    // from it.
    void ReopenTorvel() {
        windows.Remove(torvel.window);
        torvel = AddTorvel();
    }

    app_testing::ScriptedFldigi fldigi;
    testing_support::NewQsoWindow torvel;

  protected:
    // Torvel's and Fldigi's windows are there before Start(), so a scenario's first tick can
    // already find both.
    void SetUp() override {
        AppTest::SetUp();
        torvel = AddTorvel();
        AddFldigiWindow();
        Start();
    }

    // Built afresh on each call, so the names lead to the current window's controls even after
    // ReopenTorvel().
    std::map<std::string, platform::WindowHandle> Controls() const {
        return {
            {"call", torvel.Field("TdxButtonEdit", 1)}, {"name", torvel.Field("TdxEdit", 9)},
            {"qth", torvel.Field("TdxEdit", 8)},        {"grid", torvel.Field("TdxEdit", 6)},
            {"rstIn", torvel.Field("TRzComboBox", 1)},  {"rstOut", torvel.Field("TRzComboBox", 2)},
            {"freq", torvel.Field("TComboBox", 2)},     {"mode", torvel.Field("TdxLookupEdit", 1)}};
    }

    // One tick, half a second after the last; the texts it sent to Torvel's fields.
    Texts Tick() {
        // Drops what the step's change did to the windows, so that only the tick's own messages
        // are counted.
        windows.ClearLog();
        // The pause after a lost write runs on this clock. In the last scenario the write is lost
        // at 500 ms, the tick at 1000 is still within the pause, and the extra 1000 puts the third
        // at 2500, two seconds after the loss.
        clock.Advance(500);
        app::TimerTimer();
        std::map<platform::WindowHandle, std::string> names;
        for (const auto& [name, control] : Controls()) names[control] = name;
        Texts writes;
        for (const auto& call : windows.CallsTo("SendMessageTimeoutA")) {
            // The same function also carries other messages, such as the read of Torvel's call.
            if (call.message != platform::msg::kSetText) continue;
            const auto name = names.find(call.window);
            // A text sent to any other window is listed as "elsewhere" rather than skipped, so a
            // stray write fails the comparison. "call=" is an empty text, "(null)" a missing one.
            std::string write = (name == names.end() ? "elsewhere" : name->second) + "=" +
                                call.text.value_or("(null)");
            // SendMessageTimeout returns 0 when it fails or times out.
            if (call.result == 0) write += " (lost)";
            writes.push_back(write);
        }
        return writes;
    }
};

TEST_P(LoggerWrites, EachTickWritesWhatChanged) {
    int n = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "tick " << ++n << ": " << step.what);
        if (step.change) step.change(*this);
        // The tick runs inside this comparison, so the fields below are read after it. A mismatch
        // does not stop the scenario; the later ticks still run.
        EXPECT_EQ(Tick(), step.writes);
        for (const std::string& shown : step.shows) {
            // Splits at the first "=", so "qth=MUNICH" gives the field qth and the text MUNICH.
            const auto at = shown.find('=');
            EXPECT_EQ(windows.Text(Controls().at(shown.substr(0, at))), shown.substr(at + 1));
        }
    }
}

// In the order the tick writes them. The band comes from the scripted Fldigi's starting frequency,
// as Station() sets none; the mode is absent because no scenario ticks its box.
const Texts kStationWrites = {"freq=14",   "call=DL1ABC", "name=Hans", "qth=Bonn",
                              "grid=JO30", "rstIn=599",   "rstOut=579"};

// Each scenario's name becomes part of a test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, LoggerWrites,
    testing::Values(
        Scenario{"ValuesAreWrittenOnceThenOnlyWhatChanged",
                 {{"Fldigi shows a station", [](LoggerWrites& t) { t.Station(); }, kStationWrites},
                  {"nothing changes", nullptr, {}},
                  {"the name changes",
                   [](LoggerWrites& t) { t.fldigi.SetText("log.get_name", "Hanna"); },
                   {"name=Hanna"}},
                  {"the frequency moves to another band",
                   [](LoggerWrites& t) { t.fldigi.SetText("log.get_frequency", "7070.000"); },
                   {"freq=7"}},
                  {"\"Freq from Fldigi\" ticked: the frequency instead of the band",
                   [](LoggerWrites& t) { t.Box("cbFreq").SetChecked(true); },
                   {"freq=7070.00"}},
                  {"nothing changes", nullptr, {}}}},
        Scenario{"AWordTheOperatorPutThereStaysUntilFldigisValueChanges",
                 {{"Fldigi shows a station", [](LoggerWrites& t) { t.Station(); }, kStationWrites},
                  // Fldigi's QTH too: the tick writes it back as Fldigi's new value.
                  {"MUNICH copied into the QTH",
                   [](LoggerWrites& t) { t.Copy("MUNICH", "MenuItem3"); },
                   {"qth=MUNICH"},
                   {"qth=MUNICH"}},
                  {"Fritz typed into the name",
                   [](LoggerWrites& t) { t.Type("name", "Fritz"); },
                   {},
                   {"qth=MUNICH", "name=Fritz"}},
                  {"Fldigi's QTH changes",
                   [](LoggerWrites& t) { t.fldigi.SetText("log.get_qth", "Berlin"); },
                   {"qth=Berlin"},
                   {"qth=Berlin", "name=Fritz"}},
                  {"a call copied over Fldigi's call goes into Fldigi's too and stays",
                   [](LoggerWrites& t) { t.Copy("TEST1/P", "MenuItem1"); },
                   {},
                   {"call=TEST1/P"}},
                  {"the next tick", nullptr, {}, {"call=TEST1/P"}},
                  {"a word copied where Fldigi has no field changes nothing in Fldigi",
                   [](LoggerWrites& t) { t.Copy("DL", "MenuItem5"); },
                   {},
                   {"call=TEST1/P"}}}},
        Scenario{"AValueThatWentEmptyIsWrittenWhenItComesBack",
                 {{"Fldigi shows a station", [](LoggerWrites& t) { t.Station(); }, kStationWrites},
                  {"Fldigi's name and report empty: Torvel keeps them",
                   [](LoggerWrites& t) {
                       // The call stays, so this is not the empty call that clears four fields.
                       t.Fldigi({"DL1ABC", "", "Bonn", "JO30", "", "579"});
                   },
                   {},
                   {"name=Hans", "rstIn=599"}},
                  {"Fritz typed, then the same name and report back in Fldigi",
                   [](LoggerWrites& t) {
                       // Hans was the last name written, yet it must replace Fritz: the empty
                       // value in between makes it count as new.
                       t.Type("name", "Fritz");
                       t.Station();
                   },
                   {"name=Hans", "rstIn=599"}}}},
        Scenario{"AnEmptyCallEmptiesFourFieldsOnce",
                 {{"Fldigi shows a station", [](LoggerWrites& t) { t.Station(); }, kStationWrites},
                  {"Fldigi's call emptied",
                   [](LoggerWrites& t) { t.fldigi.SetText("log.get_call", ""); },
                   {"call=", "name=", "qth=", "grid="},
                   {"rstIn=599"}},
                  {"still empty", nullptr, {}},
                  // Into Fldigi's fields too: Fldigi holds a station again, with the QTH and
                  // locator it kept, and the two programs agree on it.
                  {"a call and a name copied meanwhile stay",
                   [](LoggerWrites& t) {
                       t.Copy("DL2XYZ", "MenuItem1");
                       // The call is missing from the expected writes although Torvel shows it:
                       // the copy already put it there.
                       t.Copy("Eva", "MenuItem2");
                   },
                   {"name=Eva", "qth=Bonn", "grid=JO30"},
                   {"call=DL2XYZ", "name=Eva"}},
                  {"a new call in Fldigi",
                   [](LoggerWrites& t) { t.fldigi.SetText("log.get_call", "OK1AB"); },
                   {"call=OK1AB"}}}},
        Scenario{"InSwlModeAnEmptyCallEmptiesNothing",
                 {{"SWL mode, Fldigi with a name and a report but no call",
                   [](LoggerWrites& t) {
                       t.Box("cbSWLMode").SetChecked(true);
                       // Once SWL mode is off, the name is emptied although Fldigi still has Hans,
                       // because the call decides; the report stays.
                       t.Fldigi({"", "Hans", "", "", "599", ""});
                   },
                   {"freq=14", "name=Hans", "rstIn=599"}},
                  {"nothing changes", nullptr, {}},
                  {"SWL mode off: the four fields are emptied",
                   [](LoggerWrites& t) { t.Box("cbSWLMode").SetChecked(false); },
                   {"call=", "name=", "qth=", "grid="}}}},
        Scenario{"ANewWindowAndASaveGetEveryFieldAgain",
                 {{"Fldigi shows a station", [](LoggerWrites& t) { t.Station(); }, kStationWrites},
                  {"Torvel's new-QSO window closed and opened again",
                   [](LoggerWrites& t) { t.ReopenTorvel(); }, kStationWrites},
                  {"nothing changes", nullptr, {}},
                  {"Save QSO pressed: Torvel saves and shows an empty form",
                   [](LoggerWrites& t) {
                       // Must be in place before the click, or the press would empty nothing.
                       t.EmptyFormOnSave();
                       t.Button("btSaveQSO").Click();
                   },
                   kStationWrites}}},
        Scenario{"AWriteThatDidNotArriveIsWrittenAgain",
                 {{"Fldigi shows a station while Torvel does not answer",
                   [](LoggerWrites& t) {
                       t.Station();
                       // Only the first field is tried, the rest being skipped after the loss, so
                       // the later retry has to bring all seven.
                       t.windows.SetAnswering(kTorvelThread, false);
                   },
                   {"freq=14 (lost)"}},
                  {"Torvel answers again, within the pause after the lost write",
                   [](LoggerWrites& t) { t.windows.SetAnswering(kTorvelThread, true); },
                   {}},
                  {"two seconds after the lost write",
                   [](LoggerWrites& t) { t.clock.Advance(1000); }, kStationWrites}}}),
    [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
