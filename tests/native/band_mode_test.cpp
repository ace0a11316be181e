#include "logger/band_mode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/memory/fake_number_format.h"
#include "platform/platform.h"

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
    const char* const names[] = {
        "NULL",         "CW",           "CONTESTIA",    "Cont-4/125",   "Cont-4/250",
        "Cont-4/500",   "Cont-4/1K",    "Cont-4/2K",    "Cont-8/125",   "Cont-8/250",
        "Cont-8/500",   "Cont-8/1K",    "Cont-8/2K",    "Cont-16/250",  "Cont-16/500",
        "Cont-16/1K",   "Cont-16/2K",   "Cont-32/1K",   "Cont-32/2K",   "Cont-64/500",
        "Cont-64/1K",   "Cont-64/2K",   "DOMEX Micro",  "DOMEX4",       "DOMEX5",
        "DOMEX8",       "DOMX11",       "DOMX16",       "DOMX22",       "DOMX44",
        "DOMX88",       "FELDHELL",     "SLOWHELL",     "HELLX5",       "HELLX9",
        "FSKH245",      "FSKH105",      "HELL80",       "MFSK8",        "MFSK16",
        "MFSK32",       "MFSK4",        "MFSK11",       "MFSK22",       "MFSK31",
        "MFSK64",       "MFSK128",      "MFSK64L",      "MFSK128L",     "WEFAX576",
        "WEFAX288",     "NAVTEX",       "SITORB",       "MT63-500S",    "MT63-500L",
        "MT63-1KS",     "MT63-1KL",     "MT63-2KS",     "MT63-2KL",     "BPSK31",
        "BPSK63",       "BPSK63F",      "BPSK125",      "BPSK250",      "BPSK500",
        "BPSK1000",     "PSK125C12",    "PSK250C6",     "PSK500C2",     "PSK500C4",
        "PSK800C2",     "PSK1000C2",    "QPSK31",       "QPSK63",       "QPSK125",
        "QPSK250",      "QPSK500",      "8PSK125",      "8PSK125FL",    "8PSK125F",
        "8PSK250",      "8PSK250FL",    "8PSK250F",     "8PSK500",      "8PSK500F",
        "8PSK1000",     "8PSK1000F",    "8PSK1200F",    "OFDM500F",     "OFDM750F",
        "OFDM2000F",    "OFDM2000",     "OFDM3500",     "OLIVIA",       "OLIVIA-4/125",
        "OLIVIA-4/250", "OLIVIA-4/500", "OLIVIA-4/1K",  "OLIVIA-4/2K",  "OLIVIA-8/125",
        "OLIVIA-8/250", "OLIVIA-8/500", "OLIVIA-8/1K",  "OLIVIA-8/2K",  "OLIVIA-16/500",
        "OLIVIA-16/1K", "OLIVIA-16/2K", "OLIVIA-32/1K", "OLIVIA-32/2K", "OLIVIA-64/500",
        "OLIVIA-64/1K", "OLIVIA-64/2K", "RTTY",         "THOR Micro",   "THOR4",
        "THOR5",        "THOR8",        "THOR11",       "THOR16",       "THOR22",
        "THOR25x4",     "THOR50x1",     "THOR50x2",     "THOR100",      "THROB1",
        "THROB2",       "THROB4",       "THRBX1",       "THRBX2",       "THRBX4",
        "PSK125R",      "PSK250R",      "PSK500R",      "PSK1000R",     "PSK63RC4",
        "PSK63RC5",     "PSK63RC10",    "PSK63RC20",    "PSK63RC32",    "PSK125RC4",
        "PSK125RC5",    "PSK125RC10",   "PSK125RC12",   "PSK125RC16",   "PSK250RC2",
        "PSK250RC3",    "PSK250RC5",    "PSK250RC6",    "PSK250RC7",    "PSK500RC2",
        "PSK500RC3",    "PSK500RC4",    "PSK800RC2",    "PSK1000RC2",   "FSQ",
        "IFKP",         "SSB",          "WWV",          "ANALYSIS",     "FMT",
        "RSID_EOT",
    };
    const std::set<std::string> noQso = {"NULL", "WEFAX576", "WEFAX288", "NAVTEX", "SITORB",
                                         "WWV",  "ANALYSIS", "FMT",      "RSIDEOT"};
    for (const char* name : names) {
        std::string modem = name;  // as the tick reads it: without "-" and "_"
        std::erase(modem, '-');
        std::erase(modem, '_');
        EXPECT_EQ(logger::ModemToLoggerMode(modem).empty(), noQso.count(modem) == 1) << name;
    }
}

}  // namespace
