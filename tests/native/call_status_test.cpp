// The one status of a call against a small log, for each band and mode case, and the
// index keeping its keys through runs of QSOs.
#include "worked/call_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_in_country_table.h"
#include "worked/known_qsos.h"

namespace {

using worked::CallStatus;

class CallStatusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const worked::Qso qsos[] = {
            {"DL1ABC", "20M", "SSB"},   {"DL2XYZ", "40M", "CW"},
            {"IT9ABC", "20M", "RTTY"},   // Sicily: Italy for the DXCC
            {"DL1ABC/MM", "20M", "CW"},  // no entity
            {"ZS1ABC", "", "CW"},        // no band in the log
        };
        log.Add(qsos);
    }
    worked::KnownQsos log{BuiltInCountryTable()};
};

TEST_F(CallStatusTest, OneStatusForEachBandAndModeCase) {
    struct StatusCase {
        const char* call;
        const char* band;
        const char* mode;
        CallStatus status;
    };
    const StatusCase cases[] = {
        {"VP8ABC", "20M", "SSB", CallStatus::NewOne},
        {"I1ABC", "40M", "RTTY", CallStatus::NewBand},
        {"I1ABC", "20M", "CW", CallStatus::NewMode},
        {"I1ABC", "20M", "RTTY", CallStatus::NewCall},
        {"IT9ABC", "20M", "RTTY", CallStatus::Dupe},
        {"it9abc", "20m", "rtty", CallStatus::Dupe},
        {"DL1ABC", "20M", "SSB", CallStatus::Dupe},
        {"DL1ABC", "40M", "CW", CallStatus::Worked},  // Germany on 40 m in CW by DL2XYZ
        {"DL2XYZ", "20M", "SSB", CallStatus::Worked},
        {"DL1ABC/P", "20M", "SSB", CallStatus::NewCall},  // another call than DL1ABC
        // The entity's news come before the call's: worked, but Germany never on 80 m.
        {"DL1ABC", "80M", "SSB", CallStatus::NewBand},
        {"DL1ABC", "20M", "FT8", CallStatus::NewMode},
        {"DL2XYZ", "20M", "CW", CallStatus::Worked},
        // No entity: by the call alone, never new one, band or mode.
        {"DL1ABC/MM", "20M", "CW", CallStatus::Dupe},
        {"DL1ABC/MM", "80M", "FT8", CallStatus::Worked},
        {"DL2XYZ/MM", "80M", "FT8", CallStatus::NewCall},
        // A QSO without a band is on none; with no band of the moment nothing is new on it.
        {"ZS1ABC", "20M", "CW", CallStatus::NewBand},
        {"ZS1ABC", "", "CW", CallStatus::Worked},
        {"DL1ABC", "", "SSB", CallStatus::Worked},
        {"DL1ABC", "20M", "", CallStatus::Worked},
        {"I1ABC", "", "CW", CallStatus::NewMode},
        {"VP8ABC", "", "", CallStatus::NewOne},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(worked::StatusName(worked::StandingOf(log, c.call, c.band, c.mode).status),
                  worked::StatusName(c.status))
            << c.call << " " << c.band << " " << c.mode;
    }
}

TEST_F(CallStatusTest, TheCountryInWordsNamesTheEntity) {
    struct WordsCase {
        const char* call;
        const char* band;
        const char* mode;
        const char* words;
    };
    const WordsCase cases[] = {
        {"VP8ABC", "20M", "SSB", "Falkland Islands"},
        {"it9abc", "20M", "RTTY", "Sicily (Italy)"},
        {"DL2XYZ", "40M", "SSB", "Fed. Rep. of Germany"},
        {"DL1ABC/MM", "20M", "CW", ""},
    };
    for (const auto& c : cases) {
        const auto standing = worked::StandingOf(log, c.call, c.band, c.mode);
        EXPECT_EQ(worked::CountryInWords(log.Table(), standing), c.words) << c.call;
    }
}

TEST(KnownQsosTest, KeepsEveryCallThroughRunsLongerThanOneMerge) {
    worked::KnownQsos log{BuiltInCountryTable()};
    std::vector<std::string> calls;
    for (int i = 0; i < 3000; ++i)
        calls.push_back("DL" + std::to_string(i % 10) + "A" +
                        std::string(1, char('A' + i / 10 % 26)) +
                        std::string(1, char('A' + i / 260)));
    std::vector<worked::Qso> qsos;
    for (const char* band : {"20M", "40M", "80M"})
        for (const auto& call : calls) qsos.push_back({call, band, "CW"});
    log.Add(qsos);  // 9000 QSOs: a call's later QSOs come in later chunks
    log.Add(qsos);  // the same again adds nothing
    EXPECT_EQ(log.KeyCount(), 9000u);
    for (const auto& call : calls) {
        ASSERT_TRUE(log.CallWorkedOnBandInMode(call, "80M", "CW")) << call;
        ASSERT_FALSE(log.CallWorkedOnBandInMode(call, "80M", "SSB")) << call;
    }
    EXPECT_FALSE(log.CallWorked("DL0AAAA"));

    log.Clear();
    EXPECT_EQ(log.KeyCount(), 0u);
    EXPECT_EQ(worked::StandingOf(log, "DL1AAA", "20M", "CW").status, CallStatus::NewOne);
    const worked::Qso blank[] = {{" ", "20M", "CW"}};
    log.Add(blank);
    EXPECT_EQ(log.KeyCount(), 0u);
}

}  // namespace
