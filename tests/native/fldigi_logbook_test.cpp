// Fldigi's logbook followed as Fldigi writes it: appended records read from where the last
// look stopped, a file written anew read whole, and a look at an unchanged file reads
// nothing; the key that tells QSOs apart.
#include "companions/fldigi_logbook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "held_jobs.h"
#include "platform/platform.h"
#include "platform/posix/posix_file_system.h"
#include "text/byte_digest.h"

namespace {

using companions::AdifRecord;
using companions::FldigiLogbook;

// Real files, with the bytes each read took counted.
class CountingFiles : public platform::posix::PosixFileSystem {
  public:
    std::size_t bytesRead = 0;
    int reads = 0;
    std::optional<std::string> ReadFile(const std::string& path, std::string& error) override {
        return Count(PosixFileSystem::ReadFile(path, error));
    }
    std::optional<std::string> ReadFileFrom(const std::string& path, std::uint64_t offset,
                                            std::string& error) override {
        return Count(PosixFileSystem::ReadFileFrom(path, offset, error));
    }

  private:
    std::optional<std::string> Count(std::optional<std::string> bytes) {
        ++reads;
        if (bytes) bytesRead += bytes->size();
        return bytes;
    }
};

std::string Qso(const std::string& call, const std::string& time = "143200") {
    return "<QSO_DATE:8>20261230<TIME_ON:" + std::to_string(time.size()) + ">" + time +
           "<CALL:" + std::to_string(call.size()) + ">" + call + "<BAND:3>20m<MODE:4>RTTY<EOR>\r\n";
}

std::vector<std::string> Calls(const std::optional<companions::LogbookChange>& change) {
    std::vector<std::string> calls;
    if (change) {
        for (std::size_t i = 0; i < change->Count(); ++i) {
            calls.push_back(change->Record(i).Field("CALL"));
        }
    }
    return calls;
}

class Logbook : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current();
        platform::Current().files = &files;
        path_ = (std::filesystem::temp_directory_path() /
                 ("logbook-" + std::to_string(::getpid()) + ".adi"))
                    .string();
        std::filesystem::remove(path_);
        logbook.Follow(path_);
    }
    void TearDown() override {
        std::filesystem::remove(path_);
        platform::Current() = saved_;
    }
    // The file written anew, as Fldigi does at its exit; the time of writing moves on.
    void Write(const std::string& bytes) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
        Touch();
    }
    void Append(const std::string& bytes) {
        std::ofstream(path_, std::ios::binary | std::ios::app) << bytes;
        Touch();
    }
    void Remove() { std::filesystem::remove(path_); }
    void Touch() {
        const auto now = std::filesystem::last_write_time(path_);
        std::filesystem::last_write_time(path_, now + std::chrono::seconds(++touches_));
    }

    CountingFiles files;
    FldigiLogbook logbook;

    std::string path_;

  private:
    platform::Backends saved_;
    int touches_ = 0;
};

TEST_F(Logbook, AppendsAreReadFromWhereTheLastLookStopped) {
    EXPECT_FALSE(logbook.Look()) << "no file yet";
    const std::string header = "Fldigi logbook\r\n<ADIF_VER:5>2.2.7<EOH>\r\n";
    Write(header + Qso("DL1ABC"));
    auto change = logbook.Look();
    ASSERT_TRUE(change);
    EXPECT_TRUE(change->wholeFile);
    EXPECT_EQ(Calls(change), (std::vector<std::string>{"DL1ABC"}));

    files.reads = 0;
    EXPECT_FALSE(logbook.Look()) << "unchanged";
    EXPECT_EQ(files.reads, 0);

    Append(Qso("OK1AA") + Qso("G4ABC"));
    change = logbook.Look();
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->wholeFile);
    EXPECT_EQ(Calls(change), (std::vector<std::string>{"OK1AA", "G4ABC"}));

    // A record Fldigi is still writing waits for its end.
    Append("<QSO_DATE:8>20261230<CALL:4>W1");
    change = logbook.Look();
    ASSERT_TRUE(change);
    EXPECT_EQ(Calls(change), std::vector<std::string>{});
    Append("AW<EOR>\r\n");
    EXPECT_EQ(Calls(logbook.Look()), (std::vector<std::string>{"W1AW"}));
}

TEST_F(Logbook, AFileWrittenAnewIsReadWhole) {
    const std::string before = Qso("DL1ABC") + Qso("OK1AA");
    struct Case {
        const char* name;
        std::string bytes;
        bool wholeFile;
        std::size_t records;
    };
    const Case cases[] = {
        {"shorter: the last QSO deleted", Qso("DL1ABC"), true, 1},
        {"as long, the last QSO edited", Qso("DL1ABC") + Qso("OK1AB"), true, 2},
        {"longer, an earlier QSO edited", Qso("DL1ABCD") + Qso("OK1AA"), true, 2},
        {"the same again, as at Fldigi's exit", before, true, 2},
        {"one QSO more", before + Qso("G4ABC"), false, 1},
    };
    for (const Case& c : cases) {
        Write(before);
        logbook.Look();
        Write(c.bytes);
        const auto change = logbook.Look();
        ASSERT_TRUE(change) << c.name;
        EXPECT_EQ(change->wholeFile, c.wholeFile) << c.name;
        EXPECT_EQ(change->Count(), c.records) << c.name;
    }
    // Gone, and back: read whole.
    Remove();
    EXPECT_FALSE(logbook.Look());
    Write(Qso("DL1ABCD"));
    EXPECT_TRUE(logbook.Look()->wholeFile);
}

// A logbook of 50,000 QSOs is read once; a QSO appended then costs a look the bytes of
// that QSO, not of the logbook.
TEST_F(Logbook, ALogbookOf50000QsosIsReadOnce) {
    std::string big = "Fldigi logbook<EOH>\r\n";
    for (int i = 0; i < 50000; ++i) big += Qso("DL" + std::to_string(i));
    Write(big);
    const auto start = std::chrono::steady_clock::now();
    const auto first = logbook.Look();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Count(), 50000u);
    std::printf("[ figures  ] 50,000 QSOs (%zu bytes) read in %.0f ms\n", big.size(), ms);

    files.bytesRead = 0;
    Append(Qso("OK1NEW"));
    EXPECT_EQ(Calls(logbook.Look()), std::vector<std::string>{"OK1NEW"});
    EXPECT_LT(files.bytesRead, Qso("OK1NEW").size() + 100);
}

// A whole read summarises each record from its bytes as they stand: the summary must be
// the one of the record read alone, or a record would be taken for another QSO (or for an
// edited one) when the logbook is compared with what it held.
TEST_F(Logbook, AWholeReadSummarisesEachRecordAsItReadsAlone) {
    Write("Fldigi logbook\r\n<PROGRAMID:6>fldigi<EOH>\r\n" + Qso("DL1ABC") +
          "<call:8> ok1abc <qso_date:8>20261230<time_on:4>1433<Freq:9:N>14.070500"
          "<mode:3>psk<submode:5>psk31<qso_date_off:8>20261230<time_off:6>143900<EOR>\r\n"
          "<CALL:4>W1AW<NOTES:12>a <b> <EOR>x<BAND:3>40M<QSO_DATE_OFF:8>20261231<EOR>\r\n");
    const auto change = logbook.Look();
    ASSERT_TRUE(change);
    ASSERT_EQ(change->Count(), 3u);
    for (std::size_t i = 0; i < change->Count(); ++i) {
        const AdifRecord record = change->Record(i);
        text::ByteDigest fields;
        for (const auto& field : record.fields) {
            fields.AddPiece(field.name);
            fields.AddPiece(field.value);
        }
        const companions::RecordSummary& summary = change->summaries[i];
        EXPECT_EQ(summary.key, text::DigestOf(companions::QsoKeyOf(record))) << i;
        EXPECT_EQ(summary.fields, fields.Value()) << i;
        EXPECT_EQ(summary.loggedAt, companions::LoggedAtOf(record)) << i;
    }
    EXPECT_EQ(companions::QsoKeyOf(change->Record(1)), "OK1ABC 20261230 1433 14070khz PSK/PSK31");
    EXPECT_EQ(change->summaries[1].loggedAt, "20261230143900");
    EXPECT_EQ(change->summaries[2].loggedAt, "000000") << "no date, and no time to go with it";
}

// Read on a runner, the whole read wakes its owner once it is done, so that the owner need
// not wait for its next look; read at once, there is nothing to wake.
TEST_F(Logbook, AWholeReadOnARunnerWakesItsOwnerWhenDone) {
    HeldJobs held;
    int wakes = 0;
    logbook.WakeWhenReadWhole([&wakes] { ++wakes; });
    Write("<EOH>" + Qso("DL1ABC"));
    EXPECT_TRUE(logbook.Look()) << "no runner: read at once";
    EXPECT_EQ(wakes, 0);
    platform::Current().logbookJobs = &held;
    Write("<EOH>" + Qso("OK1ABC"));
    EXPECT_FALSE(logbook.Look());
    EXPECT_EQ(wakes, 0);
    held.RunAll();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(Calls(logbook.Look()), std::vector<std::string>{"OK1ABC"});
    // A logbook told to read on another of the program's runners reads there.
    FldigiLogbook other(&platform::Backends::exportJobs);
    other.Follow(path_);
    EXPECT_TRUE(other.Look()) << "no export runner: at once, whatever the logbook's";
    EXPECT_TRUE(held.jobs.empty());
}

TEST(QsoKey, TellsQsosApartByCallTimeBandAndMode) {
    const auto key = [](const std::string& text) {
        return companions::QsoKeyOf(companions::ReadAdif(text, true).records.at(0));
    };
    const std::string base =
        key("<CALL:6>DL1ABC<QSO_DATE:8>20261230<TIME_ON:6>143200<BAND:3>20m<MODE:4>RTTY<EOR>");
    // The same QSO however it is written.
    EXPECT_EQ(key("<call:8> dl1abc <qso_date:8>20261230<time_on:6>143200<band:3>20M<mode:4>"
                  "rtty<NAME:4>Hans<EOR>"),
              base);
    // Another QSO.
    for (const char* other :
         {"<CALL:6>DL1ABD<QSO_DATE:8>20261230<TIME_ON:6>143200<BAND:3>20m<MODE:4>RTTY<EOR>",
          "<CALL:6>DL1ABC<QSO_DATE:8>20261231<TIME_ON:6>143200<BAND:3>20m<MODE:4>RTTY<EOR>",
          "<CALL:6>DL1ABC<QSO_DATE:8>20261230<TIME_ON:6>143300<BAND:3>20m<MODE:4>RTTY<EOR>",
          "<CALL:6>DL1ABC<QSO_DATE:8>20261230<TIME_ON:6>143200<BAND:3>40m<MODE:4>RTTY<EOR>",
          "<CALL:6>DL1ABC<QSO_DATE:8>20261230<TIME_ON:6>143200<BAND:3>20m<MODE:3>PSK"
          "<SUBMODE:5>PSK31<EOR>"}) {
        EXPECT_NE(key(other), base) << other;
    }
    // Without a band, the frequency stands for it.
    EXPECT_EQ(key("<CALL:4>W1AW<FREQ:9>14.070500<EOR>"), key("<CALL:4>W1AW<FREQ:6>14.070<EOR>"));
    EXPECT_NE(key("<CALL:4>W1AW<FREQ:9>14.070500<EOR>"), key("<CALL:4>W1AW<FREQ:6>7.0350<EOR>"));
}

TEST(QsoKey, TimeOnReadsAsHoursAndMinutes) {
    const std::pair<const char*, const char*> cases[] = {
        {"<TIME_ON:6>143205<EOR>", "14:32"},
        {"<TIME_ON:4>0901<EOR>", "09:01"},
        {"<TIME_ON:3>901<EOR>", ""},
        {"<TIME_ON:4>ab12<EOR>", ""},
        {"<EOR>", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(companions::TimeOnOf(companions::ReadAdif(text, true).records.at(0)), shown)
            << text;
    }
}

}  // namespace
