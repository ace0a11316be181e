// Start-up, the settings page, the minimum size, the Fldigi watch and the end of a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "main/form_handlers.h"
#include "main/program.h"
#include "main/status_note.h"

namespace {

using app_testing::AppTest;
using Names = std::vector<std::string>;

class AppStartup : public AppTest {};

// Positions of the key elements in the file; npos for a key that is not there.
std::vector<std::size_t> KeyPositions(const std::string& file, const Names& keys) {
    std::vector<std::size_t> positions;
    for (const auto& key : keys) positions.push_back(file.find("<" + key + " "));
    return positions;
}

TEST_F(AppStartup, FirstStartWithoutConfigShowsEmptyPathsDisabledItemsAndDefaultBoxes) {
    const auto torvel = AddTorvel();
    Start();
    EXPECT_EQ(Edit("edFldigiPath").Text(), "");
    EXPECT_EQ(Edit("edMRP40Path").Text(), "");
    EXPECT_FALSE(Item("mnuFldigi").Enabled());
    EXPECT_FALSE(Item("mnuMRP").Enabled());
    // Four boxes are checked in the window's design; the store's defaults win: only the
    // bridge closing with Fldigi, as before the box was there, and the new lines spoken.
    EXPECT_EQ(CheckedBoxes(), (Names{"cbCloseWithFldigi", "cbSpeakLines"}));
    EXPECT_EQ(CommandsPostedTo(torvel.window), std::vector<std::uintptr_t>{});
    EXPECT_TRUE(shell.starts.empty());
    // Ticks run from the start, to find Fldigi whenever it comes.
    EXPECT_TRUE(app::MainWindow().Timer->Enabled());
    EXPECT_TRUE(ui().Messages().empty());

    const auto& s = app::State();
    EXPECT_EQ(s.ProgramDir, BinPath(""));
    EXPECT_EQ(shell.foldersAsked, std::vector<int>{40});
    EXPECT_EQ(s.ProfileDir, shell.profile);
    EXPECT_EQ(Edit("edFldigiLogbook").Text(), shell.profile + "\\fldigi.files\\logs\\logbook.adi");

    // Nothing was saved, so no file is made.
    Finish();
    EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
}

TEST_F(AppStartup, WithoutAProfileFolderTheLogbookPathStartsAtTheDelimiter) {
    shell.profile = "";
    Start();
    EXPECT_EQ(app::State().ProfileDir, "");
    EXPECT_EQ(Edit("edFldigiLogbook").Text(), "\\fldigi.files\\logs\\logbook.adi");
}

// The operator's logbook is theirs: Fldigi's worked-before and dupe check live in it.
TEST_F(AppStartup, FldigisLogbookIsNeverDeleted) {
    CreateLogbook();
    const std::string before = ReadBytes(LogbookPath());
    Start();
    ui().AdvanceTime(1500);
    Finish();
    EXPECT_EQ(ReadBytes(LogbookPath()), before);
}

// One box at a time, so that two boxes swapped between the page and the store show.
TEST_F(AppStartup, EachBoxIsSavedUnderItsOwnKeyAndReadBackIntoItself) {
    const std::pair<const char*, const char*> boxes[] = {
        {"cbFreq", "Freq"},
        {"cbMode", "Mode"},
        {"cbFldigiOnTop", "Fldigi_KeepOnTop"},
        {"cbSWLMode", "SWLMode"},
        {"cbWOnly", "WO"},
        {"cbOmniRig", "OmniRig"},
        {"cbAutoFldigi", "AutoFldigi"},
        {"cbCloseWithFldigi", "CloseWithFldigi"},
        {"cbSpeakLines", "SpeakLines"},
    };
    for (const auto& [box, key] : boxes) {
        SCOPED_TRACE(box);
        std::filesystem::remove(ConfigPath());
        ResetModules();
        NewToolkit();
        Start();
        CheckOnly({box});
        Button("btnSave").Click();
        Finish();

        const std::string file = ReadBytes(ConfigPath());
        EXPECT_NE(file.find("<" + std::string(key) + " Value=\"True\"/>"), std::string::npos)
            << file;
        std::size_t trues = 0;
        for (auto at = file.find("\"True\""); at != std::string::npos;
             at = file.find("\"True\"", at + 1)) {
            ++trues;
        }
        EXPECT_EQ(trues, 1u) << file;

        ResetModules();
        NewToolkit();
        Start();
        EXPECT_EQ(CheckedBoxes(), Names{box});
        Finish();
    }
}

TEST_F(AppStartup, SavedSettingsReachTheFileAtTheEndAndComeBackAtTheNextStart) {
    struct Case {
        const char* name;
        std::string fldigiPath;
        std::string mrp40Path;
        Names checked;
    };
    const Case cases[] = {
        {"paths that need care", "C:\\Radio\\Z\xC3\xBCrich\\fldigi.exe",
         "C:\\MRP \"40\" & <co>\\MRP40v61.exe", Names{"cbMode", "cbWOnly", "cbSWLMode"}},
        // The flags are written, as False but the ones ticked by default; empty paths make no
        // element.
        {"defaults", "", "", Names{"cbCloseWithFldigi", "cbSpeakLines"}},
    };
    const Names order{
        "Fldigi",          "MRP40",     "Fldigi_KeepOnTop", "Freq",       "Mode",
        "SWLMode",         "WO",        "OmniRig",          "AutoFldigi", "FldigiPort",
        "CloseWithFldigi", "SpeakLines"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ConfigPath());
        ResetModules();
        NewToolkit();
        Start();
        Edit("edFldigiPath").Type(c.fldigiPath);
        Edit("edMRP40Path").Type(c.mrp40Path);
        CheckOnly(c.checked);
        app::MainWindow().PageControl1->SetActivePage(1);
        Button("btnSave").Click();
        EXPECT_EQ(app::MainWindow().PageControl1->ActivePage(), 0);
        // Nothing is written before the end of the run.
        EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
        Finish();

        const std::string file = ReadBytes(ConfigPath());
        EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << file;
        const auto at = KeyPositions(file, order);
        // Keys are appended in the order in which they are first written.
        const bool withPaths = !c.fldigiPath.empty();
        std::size_t previous = 0;
        for (std::size_t i = 0; i < at.size(); ++i) {
            if (i < 2 && !withPaths) {
                EXPECT_EQ(at[i], std::string::npos) << order[i] << "\n" << file;
                continue;
            }
            ASSERT_NE(at[i], std::string::npos) << order[i] << "\n" << file;
            EXPECT_GT(at[i], previous) << order[i];
            previous = at[i];
        }

        ResetModules();
        NewToolkit();
        Start();
        EXPECT_EQ(Edit("edFldigiPath").Text(), c.fldigiPath);
        EXPECT_EQ(Edit("edMRP40Path").Text(), c.mrp40Path);
        EXPECT_EQ(companions::Mrp40Link().Mrp40Path, c.mrp40Path);
        EXPECT_EQ(Item("mnuFldigi").Enabled(), withPaths);
        EXPECT_EQ(Item("mnuMRP").Enabled(), withPaths);
        EXPECT_EQ(CheckedBoxes(), c.checked);
        Finish();
    }
}

TEST_F(AppStartup, AClearedPathIsForgottenOnlyWhenSaved) {
    WriteConfig(
        "<Fldigi Value=\"C:\\Fldigi\\fldigi.exe\"/><MRP40 Value=\"C:\\MRP40\\MRP40.exe\"/>");
    const std::string before = ReadBytes(ConfigPath());
    Start();
    ASSERT_TRUE(Item("mnuMRP").Enabled());

    // Cleared but not saved: the item follows at once, the file keeps the path.
    Edit("edMRP40Path").Type("");
    EXPECT_EQ(Edit("edMRP40Path").Text(), "");
    EXPECT_FALSE(Item("mnuMRP").Enabled());
    Restart();
    EXPECT_EQ(ReadBytes(ConfigPath()), before);
    EXPECT_EQ(Edit("edMRP40Path").Text(), "C:\\MRP40\\MRP40.exe");

    // Cleared and saved: the element stays without its value.
    Edit("edMRP40Path").Type("");
    Button("btnSave").Click();
    Restart();
    const std::string file = ReadBytes(ConfigPath());
    EXPECT_NE(file.find("<MRP40/>"), std::string::npos) << file;
    EXPECT_EQ(Edit("edMRP40Path").Text(), "");
    EXPECT_FALSE(Item("mnuMRP").Enabled());
    EXPECT_EQ(Edit("edFldigiPath").Text(), "C:\\Fldigi\\fldigi.exe");
    EXPECT_TRUE(Item("mnuFldigi").Enabled());
}

TEST_F(AppStartup, StartItemsFollowTheirPathEditsThroughTypingClearingAndBrowsing) {
    struct Case {
        const char* edit;
        const char* browse;
        const char* item;
        platform::ui::FileDialogOptions dialog;
    };
    const Case cases[] = {
        {"edFldigiPath",
         "btnBrwseFldigi",
         "mnuFldigi",
         {".exe", "fldigi.exe", "Programs (*.exe)|*.exe|All files (*.*)|*.*",
          "C:\\Program Files\\Fldigi"}},
        {"edMRP40Path",
         "btnBrwseMRP40",
         "mnuMRP",
         {"", "MRP40v61.exe",
          "MRP40 (MRP40*.exe)|MRP40*.exe|Programs (*.exe)|*.exe|All files (*.*)|*.*",
          "C:\\Program Files"}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto& edit = Edit(c.edit);
        auto& item = Item(c.item);
        edit.Type("C:\\x.exe");
        EXPECT_TRUE(item.Enabled());
        edit.Type("");
        EXPECT_FALSE(item.Enabled());

        ui().QueueOpenFileAnswer("C:\\Picked\\prog.exe");
        Button(c.browse).Click();
        EXPECT_EQ(edit.Text(), "C:\\Picked\\prog.exe");
        EXPECT_TRUE(item.Enabled());
        const auto& asked = ui().OpenFileDialogs().back();
        EXPECT_EQ(asked.defaultExt, c.dialog.defaultExt);
        EXPECT_EQ(asked.fileName, c.dialog.fileName);
        EXPECT_EQ(asked.filter, c.dialog.filter);
        EXPECT_EQ(asked.initialDir, c.dialog.initialDir);

        // Cancelled: the edit keeps its text.
        Button(c.browse).Click();
        EXPECT_EQ(edit.Text(), "C:\\Picked\\prog.exe");
        EXPECT_TRUE(item.Enabled());

        // A double-click selects in the box, as in any box; it does not empty it.
        edit.DblClick();
        EXPECT_EQ(edit.Text(), "C:\\Picked\\prog.exe");
        EXPECT_TRUE(item.Enabled());
    }
    EXPECT_EQ(ui().OpenFileDialogs().size(), 4u);
    // None of it was saved.
    Finish();
    EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
}

TEST_F(AppStartup, RigControlIsSwitchedOnAtShowAndOffAtCloseWhileTheBoxIsTicked) {
    using Ids = std::vector<std::uintptr_t>;
    const auto torvel = AddTorvel();
    const std::uintptr_t on = testing_support::kRigOnId & 0xFFFF;
    const std::uintptr_t off = testing_support::kRigOffId;

    WriteConfig("<OmniRig Value=\"True\"/>");
    Start();
    EXPECT_EQ(CommandsPostedTo(torvel.window), Ids{on});
    Form().Close();
    EXPECT_EQ(CommandsPostedTo(torvel.window), (Ids{on, off}));

    // Unticked at start: ticking the box switches it on, unticking sends nothing, and
    // the close finds the box unticked.
    WriteConfig("<OmniRig Value=\"False\"/>");
    std::string ignored;
    settings::SettingsClose(ignored);
    ResetModules();
    NewToolkit();
    Start();
    EXPECT_EQ(CommandsPostedTo(torvel.window), (Ids{on, off}));
    Box("cbOmniRig").Click();
    EXPECT_EQ(CommandsPostedTo(torvel.window), (Ids{on, off, on}));
    Box("cbOmniRig").Click();
    Form().Close();
    EXPECT_EQ(CommandsPostedTo(torvel.window), (Ids{on, off, on}));
}

TEST_F(AppStartup, WindowSpringsBackToTheMinimumSizeInEachDimensionAlone) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // The key to the calls' looks and the status bar add their heights to the design's
    // minimum of 194.
    constexpr int kMin = 194 + app::kCallLegendHeight + app::kStatusBarHeight;
    const Case cases[] = {
        {300, 250, 470, 250},   {600, 100, 600, kMin},      {100, 100, 470, kMin},
        {470, kMin, 470, kMin}, {469, kMin - 1, 470, kMin}, {800, 600, 800, 600},
    };
    Start();
    for (const Case& c : cases) {
        Form().UserResize(c.width, c.height);
        const auto bounds = Form().Bounds();
        EXPECT_EQ(bounds.width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(bounds.height, c.expectedHeight) << c.width << "x" << c.height;
        EXPECT_EQ(bounds.left, 734);
        EXPECT_EQ(bounds.top, 149);
    }
}

TEST_F(AppStartup, FldigiWatchClosesTheWindowOnlyOnceFldigiIsGone) {
    const auto torvel = AddTorvel();
    WriteConfig("<OmniRig Value=\"True\"/>");  // and no CloseWithFldigi: ticked
    Start();
    ASSERT_TRUE(Box("cbCloseWithFldigi").Checked());
    const auto fldigi = AddFldigiWindow();
    auto& watch = ui().GetTimer("Timer1");

    ui().AdvanceTime(3000);
    EXPECT_GE(watch.FireCount(), 2);
    EXPECT_FALSE(Form().Closed());

    // The watch goes by the tick's look for Fldigi's window, not a search of its own.
    windows.ClearLog();
    const int ticksBefore = ui().GetTimer("Timer").FireCount();
    windows.Remove(fldigi);
    ui().AdvanceTime(1500);
    EXPECT_TRUE(Form().Closed());
    EXPECT_TRUE(ui().Terminated());
    std::size_t fldigiSearches = 0;
    for (const auto& c : windows.CallsTo("FindWindowA")) {
        fldigiSearches += c.className.value_or("") == companions::kFldigiWindowClass ? 1 : 0;
    }
    EXPECT_EQ(fldigiSearches,
              static_cast<std::size_t>(ui().GetTimer("Timer").FireCount() - ticksBefore));
    // Closed as the operator would close it: rig control is handed back.
    EXPECT_EQ(CommandsPostedTo(torvel.window).back(), testing_support::kRigOffId);
}

// Unticked, the bridge outlives Fldigi with its panel and takes up the next Fldigi.
TEST_F(AppStartup, WithoutCloseWithFldigiTheBridgeStaysAndPollsTheNextFldigi) {
    app_testing::ScriptedFldigi fldigi;
    const auto torvel = AddTorvel();
    WriteConfig("<CloseWithFldigi Value=\"False\"/>");
    Start();
    ASSERT_FALSE(Box("cbCloseWithFldigi").Checked());
    auto window = AddFldigiWindow();
    // Its last reply cuts a character off: the next Fldigi never finishes it.
    fldigi.QueueRx("CQ DE DL1ABC\xC3");
    fldigi.SetText("log.get_call", "DL1ABC");
    ui().AdvanceTime(500);
    ASSERT_EQ(Panel().Text(), "CQ DE DL1ABC");
    const auto bar = [&]() -> platform::memory::MemoryStatusBar& {
        return ui().Get<platform::memory::MemoryStatusBar>("StatusBar1");
    };

    windows.Remove(window);
    ui().AdvanceTime(3000);
    EXPECT_FALSE(Form().Closed());
    EXPECT_EQ(bar().PartText(0), "Fldigi: not running");
    EXPECT_EQ(Panel().Text(), "CQ DE DL1ABC");

    window = AddFldigiWindow();
    fldigi.QueueRx(" TEST");
    fldigi.SetText("log.get_call", "OK1NEW");
    ui().AdvanceTime(500);
    EXPECT_EQ(bar().PartText(0), "Fldigi: connected");
    EXPECT_EQ(Panel().Text(), "CQ DE DL1ABC TEST");
    EXPECT_EQ(windows.Text(torvel.Field("TdxButtonEdit", 1)), "OK1NEW");

    // Ticked again, without saving: the next close of Fldigi closes the bridge.
    Box("cbCloseWithFldigi").Click();
    windows.Remove(window);
    ui().AdvanceTime(1000);
    EXPECT_TRUE(Form().Closed());
}

// The port row of the settings table: read when the window is shown, written by Save
// Config only when it is a port.
TEST_F(AppStartup, FldigisPortIsReadAtShowAndDefaultsTo7362) {
    struct Case {
        const char* name;
        std::string key;  // the FldigiPort element, or none
        std::string shown;
    };
    const Case cases[] = {
        {"absent", "", "7362"},
        {"stored", "<FldigiPort Value=\"7400\"/>", "7400"},
        {"highest", "<FldigiPort Value=\"65535\"/>", "65535"},
        {"zero", "<FldigiPort Value=\"0\"/>", "7362"},
        {"too big", "<FldigiPort Value=\"70000\"/>", "7362"},
        {"wraps round to 1", "<FldigiPort Value=\"4294967297\"/>", "7362"},
        {"no number", "<FldigiPort Value=\"abc\"/>", "7362"},
        {"no value", "<FldigiPort/>", "7362"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ignored;
        settings::SettingsClose(ignored);
        WriteConfig("<Freq Value=\"True\"/>" + c.key);
        ResetModules();
        NewToolkit();
        companions::SetFldigiPort(1);  // as left by a run before
        ASSERT_TRUE(app::FormCreate());
        Form().Show();
        EXPECT_EQ(Edit("edFldigiPort").Text(), c.shown);
        EXPECT_EQ(std::to_string(companions::FldigiPort()), c.shown);
    }
}

// Save Config changes nothing on screen but the page: the status bar says the settings
// were kept, for a while, and says how the QSOs stand again after it. A refused value
// keeps nothing and says nothing there.
TEST_F(AppStartup, SaveConfigSaysInTheStatusBarThatTheSettingsWereKept) {
    Start();
    ui().AdvanceTime(600);  // a tick has said how the QSOs stand
    auto& bar = *app::MainWindow().StatusBar1;
    const std::string before = bar.PartText(1);
    Button("btnSave").Click();
    EXPECT_EQ(bar.PartText(1), app::kSettingsKeptNote);
    ui().AdvanceTime(app::kStatusNoteMs - 600);  // ticks meanwhile keep it
    EXPECT_EQ(bar.PartText(1), app::kSettingsKeptNote);
    ui().AdvanceTime(1100);
    EXPECT_EQ(bar.PartText(1), before);
    EXPECT_TRUE(ui().Messages().empty()) << "no box for a routine success";

    Edit("edFldigiPort").Type("0");
    Button("btnSave").Click();
    EXPECT_EQ(bar.PartText(1), before);
}

TEST_F(AppStartup, SaveConfigStoresAPortAndRefusesAnythingElse) {
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;  // empty: refused
    };
    const Case cases[] = {
        {"default", "7362", "7362"},
        {"other", "7400", "7400"},
        {"lowest", "1", "1"},
        {"highest", "65535", "65535"},
        {"spaces", " 7401 ", "7401"},
        {"leading zero", "07402", "7402"},
        {"zero", "0", ""},
        {"too big", "65536", ""},
        {"wraps round to 1 in 32 bits", "4294967297", ""},
        {"wraps round to 7362 in 16 bits", "72898", ""},
        {"negative", "-1", ""},
        {"letters", "12a", ""},
        {"decimal", "7.5", ""},
        {"empty", "", ""},
        {"huge", "99999999999999999999", ""},
    };
    const std::string refused =
        "\"Fldigi XML-RPC port\" must be a whole number from 1 to 65535 (Fldigi's own is 7362). "
        "The settings were not saved.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ignored;
        settings::SettingsClose(ignored);
        std::filesystem::remove(ConfigPath());
        ResetModules();
        NewToolkit();
        ASSERT_TRUE(app::FormCreate());
        Form().Show();
        app::MainWindow().PageControl1->SetActivePage(1);
        Box("cbFreq").SetChecked(true);
        Edit("edFldigiPort").Type(c.typed);
        Button("btnSave").Click();
        Finish();
        const std::string file = ReadBytes(ConfigPath());
        EXPECT_TRUE(Edit("edFldigiPort").DigitsOnly());
        if (c.stored.empty()) {
            ASSERT_EQ(ui().Messages().size(), 1u);
            EXPECT_EQ(ui().Messages()[0].text, refused);
            EXPECT_EQ(ui().Messages()[0].icon, platform::ui::MessageIcon::kWarning);
            // The box, its text selected, for the operator to type the number again.
            EXPECT_TRUE(Edit("edFldigiPort").FocusedWithAllSelected());
            // Nothing stored, the operator's edits stay on the Setting page.
            EXPECT_EQ(file, "");
            EXPECT_EQ(app::MainWindow().PageControl1->ActivePage(), 1);
            EXPECT_EQ(Edit("edFldigiPort").Text(), c.typed);
            EXPECT_EQ(companions::FldigiPort(), companions::kDefaultFldigiPort);
        } else {
            EXPECT_TRUE(ui().Messages().empty());
            EXPECT_NE(file.find("<FldigiPort Value=\"" + c.stored + "\"/>"), std::string::npos)
                << file;
            EXPECT_NE(file.find("<Freq Value=\"True\"/>"), std::string::npos) << file;
            EXPECT_EQ(std::to_string(companions::FldigiPort()), c.stored);
            EXPECT_EQ(app::MainWindow().PageControl1->ActivePage(), 0);
        }
    }
}

// --- the whole run, as RunProgram makes it ---

class AppRun : public AppTest {
  protected:
    // RunProgram builds the window itself.
    void SetUp() override {
        AppTest::SetUp();
        NewToolkit(false);
    }
};

TEST_F(AppRun, ASecondStartBringsTheRunningBridgeToTheFrontAndEnds) {
    instances.held.insert("FldigiTorvel.OneBridge");  // another bridge runs
    const auto running =
        windows.AddTopLevel({"BridgeForm", "Fldigi-->Torvel v1.1.3.3", 7, true, std::nullopt});
    EXPECT_EQ(app::RunProgram(), 0);
    EXPECT_EQ(ui().MainForm(), nullptr);
    const auto shows = windows.CallsTo("ShowWindow");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].window, running);
    EXPECT_EQ(shows[0].number, platform::kSwRestore);
    const auto fronts = windows.CallsTo("SetForegroundWindow");
    ASSERT_EQ(fronts.size(), 1u);
    EXPECT_EQ(fronts[0].window, running);
    EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
    EXPECT_TRUE(ui().Messages().empty());
}

TEST_F(AppRun, AnUnreadableConfigEndsTheProgramWithItsMessageBeforeTheWindowShows) {
    for (const char* content : {"not a document", "<OTHER><Settings/></OTHER>"}) {
        SCOPED_TRACE(content);
        WriteBytes(ConfigPath(), content);
        ResetModules();
        NewToolkit(false);
        EXPECT_EQ(app::RunProgram(), 0);
        ASSERT_EQ(ui().Messages().size(), 1u);
        const auto& message = ui().Messages()[0];
        EXPECT_EQ(message.text, "Unable to open configuration file " + ConfigPath() +
                                    "\r\nDelete or repair it, then start the bridge again.");
        EXPECT_EQ(message.caption, "bridge");
        EXPECT_EQ(message.icon, platform::ui::MessageIcon::kError);
        EXPECT_FALSE(Form().Visible());
        EXPECT_EQ(ui().RunCount(), 0);
        EXPECT_EQ(ReadBytes(ConfigPath()), content);
    }
}

TEST_F(AppRun, SettingsAndWindowGeometryAreKeptFromOneRunToTheNext) {
    ui().Post([this] {
        Edit("edFldigiPath").Type("C:\\Fldigi\\fldigi.exe");
        Button("btnSave").Click();
        Form().SetBounds({100, 120, 640, 300});
        Form().Close();
    });
    EXPECT_EQ(app::RunProgram(), 0);
    EXPECT_TRUE(ui().Messages().empty());
    EXPECT_NE(ReadBytes(ConfigPath()).find("C:\\Fldigi\\fldigi.exe"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(BinPath("bridge.xml")));

    ResetModules();
    NewToolkit(false);
    platform::ui::Rect shownAt;
    std::string shownPath;
    ui().Post([&] {
        shownAt = Form().Bounds();
        shownPath = Edit("edFldigiPath").Text();
        Form().Close();
    });
    EXPECT_EQ(app::RunProgram(), 0);
    EXPECT_EQ(shownPath, "C:\\Fldigi\\fldigi.exe");
    EXPECT_EQ(shownAt.left, 100);
    EXPECT_EQ(shownAt.top, 120);
    EXPECT_EQ(shownAt.width, 640);
    EXPECT_EQ(shownAt.height, 300);
    EXPECT_TRUE(ui().Messages().empty());
}

// Save Config finds it at once and says what to do; the end of the run says that the
// changes are lost. Both name the file and the system's reason.
TEST_F(AppRun, AConfigThatCannotBeWrittenIsReportedAtSaveConfigAndAtTheEnd) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> block;  // makes the path unwritable
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in the way", [](const auto& p) { std::filesystem::create_directory(p); },
         "directory"},
        {"read-only",
         [](const auto& p) {
             WriteBytes(p, "<CONFIG/>");
             std::filesystem::permissions(
                 p, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
         },
         "denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(ConfigPath());
        ResetModules();
        NewToolkit(false);
        c.block(ConfigPath());
        std::size_t atSave = 0;
        int pageAfterSave = -1;
        ui().Post([&] {
            Box("cbFreq").SetChecked(true);
            Button("btnSave").Click();
            atSave = ui().Messages().size();
            pageAfterSave = app::MainWindow().PageControl1->ActivePage();
            Form().Close();
        });
        EXPECT_EQ(app::RunProgram(), 0);
        EXPECT_EQ(atSave, 1u);
        EXPECT_EQ(pageAfterSave, 0) << "the settings were taken, for this run";
        ASSERT_EQ(ui().Messages().size(), 2u);
        for (const auto& message : ui().Messages()) {
            EXPECT_NE(message.text.find(ConfigPath()), std::string::npos) << message.text;
            EXPECT_NE(message.text.find(c.reason), std::string::npos) << message.text;
            EXPECT_NE(message.text.find("Move FldigiTorvel.exe to a folder where you may write"),
                      std::string::npos)
                << message.text;
            EXPECT_EQ(message.caption, "Fldigi-->Torvel v1.1.3.3");
        }
        EXPECT_EQ(ui().Messages()[0].icon, platform::ui::MessageIcon::kWarning);
        EXPECT_EQ(ui().Messages()[1].icon, platform::ui::MessageIcon::kError);
        EXPECT_NE(ui().Messages()[1].text.find("lost"), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_directory(ConfigPath()) ||
                    ReadBytes(ConfigPath()) == "<CONFIG/>");
        std::filesystem::permissions(ConfigPath(), std::filesystem::perms::owner_all);
    }
}

}  // namespace
