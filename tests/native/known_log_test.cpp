// The log the panel's calls are judged by, fed as the bridge reads its files: Fldigi's
// logbook appended to and written anew, the QSOs the bridge saved, and Torvel's export
// that may appear later; a file read whole is indexed off the window's thread while the
// calls keep the standing they had.
#include "main/known_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "built_in_country_table.h"
#include "companions/adif.h"
#include "held_jobs.h"
#include "main/log_moment.h"
#include "main/logbook_wake.h"
#include "platform/job_runner.h"
#include "platform/platform.h"
#include "platform/posix/posix_file_system.h"

namespace {

using worked::CallStatus;

std::string Record(const std::string& call, const std::string& band, const std::string& mode) {
    return "<CALL:" + std::to_string(call.size()) + ">" + call +
           "<BAND:" + std::to_string(band.size()) + ">" + band +
           "<MODE:" + std::to_string(mode.size()) + ">" + mode + "<EOR>\r\n";
}

class KnownLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current();
        platform::Current().files = &files;
        dir_ = std::filesystem::temp_directory_path() / ("known-log-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        fldigiPath = (dir_ / "logbook.adi").string();
        torvelPath = (dir_ / "torvel.adi").string();
        std::filesystem::remove(fldigiPath);
        std::filesystem::remove(torvelPath);
        fldigi.Follow(fldigiPath);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        platform::Current() = saved_;
    }
    void Write(const std::string& path, const std::string& bytes, std::ios::openmode how) {
        std::ofstream(path, std::ios::binary | how) << bytes;
        const auto now = std::filesystem::last_write_time(path);
        std::filesystem::last_write_time(path, now + std::chrono::seconds(++touches_));
    }
    // A tick: Fldigi's logbook looked at as the delivery does, then the log's own look.
    void Tick() {
        if (auto change = fldigi.Look()) log.TakeFldigiChange(*change);
        log.Look();
    }
    CallStatus Status(const char* call, const char* band = "20M", const char* mode = "RTTY") {
        return log.StandingOf(call, band, mode).status;
    }

    platform::posix::PosixFileSystem files;
    companions::FldigiLogbook fldigi;
    app::KnownLog log{BuiltInCountryTable()};
    std::string fldigiPath, torvelPath;

  private:
    platform::Backends saved_;
    std::filesystem::path dir_;
    int touches_ = 0;
};

TEST_F(KnownLogTest, FldigisLogbookAndTheSavedQsosFollowAppendsAndRewrites) {
    Write(fldigiPath, "fldigi<EOH>\r\n" + Record("DL1ABC", "20m", "RTTY"), std::ios::trunc);
    Tick();
    EXPECT_EQ(Status("DL1ABC"), CallStatus::Dupe) << "band and mode as the log writes them";
    EXPECT_EQ(Status("DL2XYZ"), CallStatus::NewCall);
    EXPECT_EQ(Status("DL1ABC", "40M"), CallStatus::NewBand);
    EXPECT_EQ(Status("F5ABC"), CallStatus::NewOne);

    Write(fldigiPath, Record("F5ABC", "40M", "PSK31"), std::ios::app);
    Tick();
    // Keyed by the mode the bridge gives Torvel, as the moment's mode is named.
    EXPECT_EQ(Status("F5ABC", "40M", "BPSK31"), CallStatus::Dupe) << "an append, at once";
    EXPECT_EQ(Status("F6XYZ", "20M", "RTTY"), CallStatus::NewBand);

    log.TakeSaved(companions::ReadAdif(Record("G4ABC", "20M", "RTTY"), true).records.at(0));
    EXPECT_EQ(Status("G4ABC"), CallStatus::Dupe) << "a saved QSO, at once";

    // Fldigi wrote its logbook anew without DL1ABC (deleted there): the index is made anew,
    // and the QSOs the bridge saved stay in it.
    Write(fldigiPath, "fldigi<EOH>\r\n" + Record("F5ABC", "40M", "PSK31"), std::ios::trunc);
    Tick();
    EXPECT_EQ(Status("DL1ABC"), CallStatus::NewOne);
    EXPECT_EQ(Status("F5ABC", "40M", "BPSK31"), CallStatus::Dupe);
    EXPECT_EQ(Status("G4ABC"), CallStatus::Dupe);
}

TEST_F(KnownLogTest, AFileReadWholeIsIndexedOffTheWindowsThreadAndKeepsWhatIsAppendedMeanwhile) {
    HeldJobs held;
    platform::Current().logbookJobs = &held;
    Write(fldigiPath, "fldigi<EOH>\r\n" + Record("DL1ABC", "20M", "RTTY"), std::ios::trunc);
    Tick();
    held.RunAll();  // the logbook's read
    Tick();
    EXPECT_TRUE(log.Indexing());
    EXPECT_EQ(Status("DL1ABC"), CallStatus::NewOne) << "not yet indexed";
    Write(fldigiPath, Record("OK1ABC", "20M", "RTTY"), std::ios::app);
    Tick();
    EXPECT_EQ(Status("OK1ABC"), CallStatus::Dupe) << "an append is indexed at once";
    held.RunAll();  // the index made
    Tick();
    EXPECT_FALSE(log.Indexing());
    EXPECT_EQ(Status("DL1ABC"), CallStatus::Dupe);
    EXPECT_EQ(Status("OK1ABC"), CallStatus::Dupe) << "appended meanwhile, kept in the new index";
}

TEST_F(KnownLogTest, TorvelsExportThatAppearsLaterIsFollowedAndNeverChanged) {
    log.FollowTorvelExport(torvelPath);
    Tick();
    EXPECT_EQ(Status("VP8ABC"), CallStatus::NewOne) << "no export yet";
    const std::string exported = "Torvel<EOH>\r\n" + Record("VP8ABC", "20M", "RTTY");
    Write(torvelPath, exported, std::ios::trunc);
    Tick();
    EXPECT_EQ(Status("VP8ABC"), CallStatus::Dupe);
    EXPECT_EQ(Status("VP8XYZ", "20M", "CW"), CallStatus::NewMode);
    Write(torvelPath, Record("VP8XYZ", "20M", "CW"), std::ios::app);
    Tick();
    EXPECT_EQ(Status("VP8XYZ", "20M", "CW"), CallStatus::Dupe);
    Write(torvelPath, "Torvel<EOH>\r\n" + Record("VP8XYZ", "20M", "CW"), std::ios::trunc);
    Tick();
    EXPECT_EQ(Status("VP8ABC"), CallStatus::NewMode) << "exported anew without it";
    std::ifstream in(torvelPath, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "Torvel<EOH>\r\n" + Record("VP8XYZ", "20M", "CW"));

    // With none named, the export's QSOs count no more.
    log.FollowTorvelExport("");
    Tick();
    EXPECT_EQ(Status("VP8XYZ", "20M", "CW"), CallStatus::NewOne);
}

// Work posted to the window's thread, held until the test runs it.
struct HeldPosts : platform::WindowPost {
    std::vector<std::function<void()>> posted;
    void Post(std::function<void()> work) override { posted.push_back(std::move(work)); }
    void RunAll() {
        for (auto& work : std::exchange(posted, {})) work();
    }
};

// At the start both files are read whole: Torvel's export on a thread of its own beside
// Fldigi's logbook's, and what its read and its index bring is taken as soon as each is
// done, by a wake of the stage the tick runs, with no tick between.
TEST_F(KnownLogTest, TorvelsExportIsReadBesideFldigisLogbookAndTakenAsSoonAsItIsDone) {
    HeldJobs logbookJobs, exportJobs;
    HeldPosts posts;
    platform::Current().logbookJobs = &logbookJobs;
    platform::Current().exportJobs = &exportJobs;
    platform::Current().windowPost = &posts;
    int stages = 0;
    app::SetLogbookStage([&] {
        log.Look();
        ++stages;
    });
    Write(torvelPath,
          "Torvel<EOH>\r\n" + Record("VP8ABC", "20M", "RTTY") + Record("G4XYZ", "40M", "CW") +
              Record("vp8abc", "40M", "CW"),
          std::ios::trunc);
    log.FollowTorvelExport(torvelPath);
    EXPECT_TRUE(logbookJobs.jobs.empty()) << "Fldigi's logbook's thread is left to it";
    ASSERT_EQ(exportJobs.jobs.size(), 1u);
    exportJobs.RunAll();  // the read
    EXPECT_EQ(posts.posted.size(), 1u);
    posts.RunAll();
    EXPECT_TRUE(log.Indexing());
    exportJobs.RunAll();  // the index
    posts.RunAll();
    EXPECT_EQ(stages, 2);
    EXPECT_FALSE(log.Indexing());
    EXPECT_TRUE(logbookJobs.jobs.empty());
    // One call twice in the run, in two cases: one call, on both bands.
    EXPECT_EQ(Status("VP8ABC"), CallStatus::Dupe);
    EXPECT_EQ(Status("VP8ABC", "40M", "CW"), CallStatus::Dupe);
    EXPECT_EQ(Status("VP8ABC", "40M", "RTTY"), CallStatus::Worked);
    EXPECT_EQ(Status("G4ABC", "40M", "CW"), CallStatus::NewCall);
    EXPECT_EQ(Status("G4ABC", "20M", "CW"), CallStatus::NewBand);

    // Fldigi's logbook gone stops the watch on its folder, not the wakes of the jobs.
    struct StandingWatch : platform::FolderWatch {
        bool watching = false;
        bool Watch(const std::string&, std::function<void()>) override { return watching = true; }
        bool Watching() const override { return watching; }
        void Stop() override { watching = false; }
    } watch;
    platform::Current().logbookWatch = &watch;
    app::KeepLogbookWatched(fldigiPath, true, [] {});
    app::KeepLogbookWatched(fldigiPath, false, [] {});
    EXPECT_FALSE(watch.watching);
    // A job done and its wake run; the export written anew before it.
    const auto runExportJob = [&] {
        exportJobs.RunAll();
        EXPECT_EQ(posts.posted.size(), 1u);
        posts.RunAll();
    };
    Write(torvelPath, "Torvel<EOH>\r\n" + Record("VP8XYZ", "20M", "RTTY"), std::ios::trunc);
    log.Look();
    runExportJob();  // the read
    runExportJob();  // the index
    EXPECT_EQ(stages, 4);
    EXPECT_EQ(Status("VP8XYZ"), CallStatus::Dupe);

    // Once the wakes are reset (the window closed), a read done later runs no stage.
    app::ResetLogbookWake();
    Write(torvelPath, "Torvel<EOH>\r\n", std::ios::trunc);
    log.Look();
    runExportJob();
    EXPECT_EQ(stages, 4);
}

// A QSO just made is a dupe at the moment it was made in: the record's MODE and SUBMODE,
// however Fldigi writes them, key the mode the moment names for Fldigi's modem.
TEST_F(KnownLogTest, AQsoJustMadeIsADupeAtTheMomentOfFldigisDialAndModem) {
    struct Case {
        const char* modem;
        double kilohertz;
        std::string fields;  // the record after its call
    };
    const Case cases[] = {
        {"BPSK31", 14070.5, "<BAND:3>20M<MODE:3>PSK<SUBMODE:5>PSK31"},
        {"BPSK31", 14070.5, "<FREQ:9>14.070500<MODE:5>PSK31"},
        {"RTTY", 7040.0, "<BAND:3>40m<MODE:4>RTTY"},
        {"MT63-2KL", 3580.0, "<BAND:3>80M<MODE:4>MT63"},
        {"OLIVIA-8-500", 14072.0, "<BAND:3>20M<MODE:6>OLIVIA<SUBMODE:10>OLIVIA 8/500"},
    };
    std::string text = "fldigi<EOH>\r\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        text += "<CALL:5>F5AB" + std::to_string(i) + cases[i].fields + "<EOR>\r\n";
    }
    Write(fldigiPath, text, std::ios::trunc);
    Tick();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const app::LogMoment moment =
            app::MomentOf({}, cases[i].kilohertz, std::string(cases[i].modem), 0);
        EXPECT_EQ(log.StandingOf("F5AB" + std::to_string(i), moment.band, moment.mode).status,
                  CallStatus::Dupe)
            << cases[i].fields << " at " << moment.band << " " << moment.mode;
    }
    // A value the tick did not read leaves the moment's.
    const app::LogMoment before{"20M", "RTTY", 3};
    EXPECT_EQ(app::MomentOf(before, std::nullopt, std::nullopt, 4),
              (app::LogMoment{"20M", "RTTY", 4}));
    EXPECT_EQ(app::MomentOf(before, 10.0, std::nullopt, 3).band, "") << "no band there";
}

}  // namespace
