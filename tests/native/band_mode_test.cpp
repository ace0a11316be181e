#include "logger/band_mode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fldigi-sim/modem_names.h"
#include "platform/memory/fake_number_format.h"
#include "platform/platform.h"
#include "text/regional_number.h"

namespace {

struct BandCase {
    const char* khz;
    const char* band;
};

class FrequencyToBandTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Current().numbers = &numbers; }
    void Expect(const BandCase* begin, const BandCase* end) {
        for (const BandCase* c = begin; c != end; ++c) {
            EXPECT_EQ(logger::FrequencyToBand(c->khz), c->band)
                << "'" << c->khz << "' with decimal '" << numbers.decimal << "'";
        }
    }
    platform::memory::FakeNumberFormat numbers;
};

TEST_F(FrequencyToBandTest, BothEdgesOfEveryBandAreInside) {
    const BandCase cases[] = {
        {"1800.00", "1.8"},   {"2000.00", "1.8"},   {"3500.00", "3.5"},   {"4000.00", "3.5"},
        {"5250.00", "5"},     {"5400.00", "5"},     {"7000.00", "7"},     {"7300.00", "7"},
        {"10000.00", "10"},   {"10150.00", "10"},   {"14000.00", "14"},   {"14350.00", "14"},
        {"18000.00", "18"},   {"18168.00", "18"},   {"21000.00", "21"},   {"21450.00", "21"},
        {"24000.00", "24"},   {"24990.00", "24"},   {"28000.00", "28"},   {"29700.00", "28"},
        {"50000.00", "50"},   {"54000.00", "50"},   {"70000.00", "70"},   {"71000.00", "70"},
        {"144000.00", "144"}, {"148000.00", "144"}, {"420000.00", "432"}, {"450000.00", "432"},
        {"14070.00", "14"},   {"436000.00", "432"}, {"3573.50", "3.5"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(FrequencyToBandTest, JustOutsideABandAndNonNumbersGiveNothing) {
    const BandCase cases[] = {
        {"1799.99", ""},   {"2000.01", ""},  {"2001.00", ""},  {"5249.99", ""},  {"5400.01", ""},
        {"7300.01", ""},   {"10150.01", ""}, {"18168.01", ""}, {"0.00", ""},     {"-14070.00", ""},
        {"450000.01", ""}, {"", ""},         {"abc", ""},      {"14070,00", ""}, {"1e400", ""},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(FrequencyToBandTest, ReadsTheRegionalDecimalSeparator) {
    numbers.decimal = ',';
    numbers.thousand = '.';
    const BandCase cases[] = {
        {"10150,00", "10"}, {"5400,00", "5"}, {"7300,00", "7"},
        {"14070.00", ""},   {"7.300,00", ""}, {"18168,01", ""},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST(ModemToLoggerMode, MapsTheFamilyOfTheName) {
    struct Case {
        const char* modem;
        const char* mode;
    } const cases[] = {
        {"SSB", "SSB"},
        {"CW", "CW"},
        {"CWR", "CW"},
        {"cw", "CW"},
        {"RTTY", "RTTY"},
        {"BPSK31", "BPSK31"},
        {"BPSK31 ", "BPSK31 "},  // the whole name comes back, not the key
        {"MFSK16", "MFSK16"},
        {"QPSK63", "QPSK63"},
        {"8PSK125", "8PSK125"},
        {"PSK63RC4", "PSK63RC4"},
        {"FSQ", "FSQ"},
        {"IFKP", "IFKP"},
        {"CTSTIA", "CONTESTI"},
        {"Cont8/500", "CONTESTI"},
        {"CONTESTIA", "CONTESTI"},
        {"Olivia8500", "OLIVIA"},
        {"OLIVIA8/500", "OLIVIA"},
        {"MT63500S", "MT63"},
        {"THOR16", "THOR"},
        {"THOR Micro", "THOR"},
        {"FELDHELL", "HELL"},
        {"FSKH105", "HELL"},
        {"THROB1", "THRB"},
        {"THRBX4", "THRB"},
        {"DOMX22", "DOMINO"},
        {"DOMEX Micro", "DOMINO"},
        {"SLOWHELL", "HELL"},
        {"HELLX5", "HELL"},
        {"", ""},
        {"   ", ""},
        {" CW", "CW"},  // the key is cut to three characters, then trimmed
        {"\tCW", "CW"},
        {"SBC", ""},  // no family starts so
        {"TTB", ""},
        {"NULL", ""},
        {"WEFAX576", ""},
        {"\xC3\x89T", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logger::ModemToLoggerMode(c.modem), c.mode) << "'" << c.modem << "'";
    }
}

// Every modem fldigi 4.1.23 has (modem.get_names) gives Torvel a mode, but those no QSO is
// made in: a family missing from the table would write an empty mode.
TEST(ModemToLoggerMode, EveryModemOfTheRealFldigiHasAMode) {
    const std::set<std::string> noQso = {"NULL", "WEFAX576", "WEFAX288", "NAVTEX", "SITORB",
                                         "WWV",  "ANALYSIS", "FMT",      "RSIDEOT"};
    for (const std::string_view name : fldigi_sim::ModemNames()) {
        std::string modem(name);  // as the tick reads it: without "-" and "_"
        std::erase(modem, '-');
        std::erase(modem, '_');
        EXPECT_EQ(logger::ModemToLoggerMode(modem).empty(), noQso.count(modem) == 1) << name;
    }
}

std::string Plain(std::string_view name) {
    std::string plain(name);
    std::erase(plain, '-');
    std::erase(plain, '_');
    return plain;
}

// A QSO saved from fldigi 4.1.23's logbook gets the mode the bridge wrote into Torvel while
// it was made, for every modem: the MODE fldigi writes for it (fldigi_sim::AdifModeOf,
// fldigi's own pairs; it writes no SUBMODE) gives what the modem's name gives live.
// Fldigi writes "8PSK250F" for its 8PSK250FL as well: that record cannot tell the two
// apart, and names the modem of that name.
TEST(RecordToLoggerMode, TheSavedModeIsTheLiveModeForEveryModemOfTheRealFldigi) {
    for (const std::string_view name : fldigi_sim::ModemNames()) {
        if (name == "8PSK250FL") continue;
        const std::string live = logger::ModemToLoggerMode(Plain(name));
        EXPECT_EQ(logger::RecordToLoggerMode(Plain(fldigi_sim::AdifModeOf(name)), ""), live)
            << name << " logged as MODE " << fldigi_sim::AdifModeOf(name);
    }
    EXPECT_EQ(logger::RecordToLoggerMode("8PSK250F", ""), "8PSK250F");
}

// Another program's logbook, or a later fldigi, names the modem in SUBMODE under the
// family's MODE, as ADIF has it; a submode the logger has no mode for leaves the mode's.
TEST(RecordToLoggerMode, TheSubmodeNamesTheModemWithinItsFamily) {
    struct Case {
        const char* mode;
        const char* submode;
        const char* logger;
    } const cases[] = {
        {"PSK", "PSK31", "BPSK31"},   {"PSK", "QPSK63", "QPSK63"},  {"PSK", "8PSK125", "8PSK125"},
        {"PSK", "PSK63F", "BPSK63F"}, {"MFSK", "MFSK16", "MFSK16"}, {"MFSK", "FT8", "MFSK"},
        {"OLIVIA", "", "OLIVIA"},     {"PSK", "", "PSK"},           {"", "", ""},
        {"RTTY", "ASCI", "RTTY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logger::RecordToLoggerMode(c.mode, c.submode), c.logger)
            << c.mode << " / " << c.submode;
    }
}

// What Torvel's frequency box shows, in the forms the bridge writes there (the band text,
// the frequency in kHz), gives the band Fldigi's dial gives; any other text none.
TEST_F(FrequencyToBandTest, TorvelsFrequencyBoxNamesTheBandTheDialGives) {
    struct Case {
        char decimal;
        const char* shown;
        const char* band;
    } const cases[] = {
        {'.', "1.8", "160M"},     {'.', "3.5", "80M"},      {'.', "5", "60M"},
        {'.', "10", "30M"},       {'.', "432", "70CM"},     {',', "1.8", "160M"},
        {'.', " 14 ", "20M"},     {'.', "14070.00", "20M"}, {',', "14070,00", "20M"},
        {'.', "10150.00", "30M"}, {'.', "12000.00", ""},    {',', "14070.00", ""},
        {'.', "14.070", ""},      {'.', "20M", ""},         {'.', "", ""},
        {'.', "abc", ""},         {'.', "14\x01", "20M"},   {'.', "1,8", ""},
    };
    for (const Case& c : cases) {
        numbers.decimal = c.decimal;
        numbers.thousand = c.decimal == ',' ? '.' : ',';
        EXPECT_EQ(logger::AdifBandOfLoggerFrequency(c.shown), c.band)
            << "'" << c.shown << "' with decimal '" << c.decimal << "'";
    }
    // Every band text and every edge in kHz, as the bridge writes them into the box.
    numbers.decimal = '.';
    for (const double khz : {1800.0, 2000.0, 3500.0, 5400.0, 7000.0, 10150.0, 14350.0, 18168.0,
                             21450.0, 24990.0, 29700.0, 54000.0, 71000.0, 148000.0, 450000.0}) {
        const std::string written = text::FormatTwoDecimals(khz, '.');
        EXPECT_EQ(logger::AdifBandOfLoggerFrequency(written), logger::AdifBandOfKilohertz(khz))
            << written;
        EXPECT_EQ(logger::AdifBandOfLoggerFrequency(logger::FrequencyToBand(written)),
                  logger::AdifBandOfKilohertz(khz))
            << logger::FrequencyToBand(written);
    }
}

// The mode the bridge writes into Torvel for each modem of fldigi 4.1.23, read back from
// Torvel's mode box, is the mode the modem gives: a call is judged alike whichever tells.
TEST(LoggerModeOfShownMode, TheModeWrittenForEveryModemReadsBackAsThatMode) {
    for (const std::string_view name : fldigi_sim::ModemNames()) {
        const std::string written = logger::ModemToLoggerMode(Plain(name));
        EXPECT_EQ(logger::LoggerModeOfShownMode(written), written) << name;
    }
}

// A mode the operator picked in Torvel is named as the known log names a logbook's MODE;
// a text the logger's table has no mode for gives none.
TEST(LoggerModeOfShownMode, NamesTorvelsModeAsTheKnownLogNamesALogbooksMode) {
    struct Case {
        const char* shown;
        const char* mode;
    } const cases[] = {
        {"CW", "CW"},
        {"cw", "CW"},
        {" RTTY\t", "RTTY"},
        {"PSK31", "BPSK31"},
        {"bpsk31", "BPSK31"},
        {"Olivia", "OLIVIA"},
        {"CONTESTI", "CONTESTI"},
        {"SSB", "SSB"},
        {"", ""},
        {"   ", ""},
        {"FT8", ""},
        {"xyz", ""},
        {"\xC3\x89T", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logger::LoggerModeOfShownMode(c.shown), c.mode) << "'" << c.shown << "'";
    }
}

}  // namespace
