// The clear of Fldigi's log fields after a save empties only what is still the saved
// QSO's, against a scripted Fldigi whose log fields behave as fldigi 4.1.23's (log.clear
// and a new call empty the others and set the reports back to 599).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_scripted_fldigi.h"
#include "companions/fldigi_rpc.h"
#include "guarded_clear_cases.h"
#include "platform/memory/fake_clock.h"
#include "platform/platform.h"

namespace {

using companions::FldigiLogValues;
using guarded_clear::kSaved;
using Texts = std::vector<std::string>;

const char* const kGetters[] = {"log.get_call",    "log.get_name",   "log.get_qth",
                                "log.get_locator", "log.get_rst_in", "log.get_rst_out"};
const Texts kReads(std::begin(kGetters), std::end(kGetters));

class ClearLogHolding : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current();
        platform::Current().clock = &clock;
        clock.Set(100000);
        companions::ResetFldigiRpc();
        fldigi.KeepLogFieldsAsFldigiDoes();
    }
    void TearDown() override {
        companions::ResetFldigiRpc();
        platform::Current() = saved_;
    }
    void Shows(const FldigiLogValues& values) {
        for (std::size_t i = 0; i < values.size(); ++i) fldigi.SetText(kGetters[i], values[i]);
    }

    platform::memory::FakeClock clock;
    app_testing::ScriptedFldigi fldigi;

  private:
    platform::Backends saved_;
};

TEST_F(ClearLogHolding, EmptiesOnlyWhatIsStillTheSavedQsos) {
    struct Case {
        const char* name;
        FldigiLogValues shown;  // when the clear reads them
        Texts writes;           // what it sends after its read
        FldigiLogValues after;
    };
    const Case cases[] = {
        {"the saved QSO still shown", kSaved, {"log.clear"}, {"", "", "", "", "599", "599"}},
        {"the call in other letters and blanks",
         {" dl1abc", "Hans", "", "", "579", ""},
         {"log.clear"},
         {"", "", "", "", "599", "599"}},
        {"cleared on save: fldigi's own reports are none of the QSO's",
         {"", "", "", "", "599", "599"},
         {},
         {"", "", "", "", "599", "599"}},
        {"cleared on save, a name entered at once",
         {"", "Petr", "", "", "599", "599"},
         {},
         {"", "Petr", "", "", "599", "599"}},
        {"the next call entered, fldigi emptied the rest",
         {"OK2SLO", "", "", "", "599", "599"},
         {},
         {"OK2SLO", "", "", "", "599", "599"}},
        {"the next call entered, the saved fields still there",
         {"OK2SLO", "Hans", "Berlin", "JO62QM", "579", "559"},
         {"log.set_name", "log.set_qth", "log.set_locator", "log.set_rst_in", "log.set_rst_out"},
         {"OK2SLO", "", "", "", "", ""}},
        // The call goes, and with it (fldigi's way) every other field: the name goes back.
        {"a name entered before the next call",
         {"DL1ABC", "Petr", "Berlin", "JO62QM", "579", "559"},
         {"log.set_call", "log.set_name", "log.set_qth", "log.set_locator", "log.set_rst_in",
          "log.set_rst_out"},
         {"", "Petr", "", "", "", ""}},
        {"a report entered before the next call",
         {"DL1ABC", "", "", "", "579", "589"},
         {"log.set_call", "log.set_rst_in", "log.set_rst_out"},
         {"", "", "", "", "", "589"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shows(c.shown);
        fldigi.Forget();
        companions::FldigiClearLogHolding(kSaved);
        Texts sent = fldigi.Methods();
        ASSERT_GE(sent.size(), kReads.size());
        EXPECT_EQ(Texts(sent.begin(), sent.begin() + 6), kReads);
        EXPECT_EQ(fldigi.Exchanges().front(), "system.multicall") << "the six in one exchange";
        EXPECT_EQ(Texts(sent.begin() + 6, sent.end()), c.writes);
        EXPECT_EQ(guarded_clear::Describe(guarded_clear::Shown()),
                  guarded_clear::Describe(c.after));
    }
}

// Without a value for every field nothing is known of them, and nothing is written; a
// server without system.multicall is read one call a field.
TEST_F(ClearLogHolding, WritesNothingUnlessEveryFieldWasRead) {
    Shows(kSaved);
    fldigi.Fail("log.get_locator");
    fldigi.Forget();
    companions::FldigiClearLogHolding(kSaved);
    EXPECT_EQ(fldigi.Methods(), kReads);
    EXPECT_EQ(fldigi.Count("log.clear"), 0);

    fldigi.SetText("log.get_locator", "JO62QM");
    fldigi.SetMulticall(false);
    companions::ResetFldigiRpc();
    fldigi.Forget();
    companions::FldigiClearLogHolding(kSaved);
    Texts expected = kReads;
    expected.insert(expected.begin(), "system.multicall");
    expected.push_back("log.clear");
    EXPECT_EQ(fldigi.Exchanges(), expected);
}

// The operator's entry made at each delay after the save stays; the saved QSO's go.
TEST_F(ClearLogHolding, AnEntryMadeAtOnceAfterTheSaveStays) {
    for (const guarded_clear::Entry& entry : guarded_clear::kEntries) {
        for (const int delayMs : guarded_clear::kDelaysMs) {
            SCOPED_TRACE(std::string(entry.what) + " at " + std::to_string(delayMs) + " ms");
            Shows(kSaved);
            guarded_clear::EnterAndClear(entry, delayMs);
            const FldigiLogValues shown = guarded_clear::Shown();
            EXPECT_TRUE(guarded_clear::Settled(entry, shown)) << guarded_clear::Describe(shown);
        }
    }
}

}  // namespace
