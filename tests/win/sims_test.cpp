// The two stand-in programs, checked from another process the way the bridge sees them:
// window classes and child order by a GetWindow walk, text messages across the process
// boundary, the toolbar click, the menu commands and the decoder's growing text.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../../sim/torvel-sim/main_menu.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Starts the two simulators as child processes, drives them with window messages and command
// lines, and checks control texts, saved records, the event log and exit codes. SimProcess owns a
// child from its start to its end and finds its windows by process id. Children, NthChild and Walk
// then reach controls by class and position, and Send, SetText and GetText exchange text with
// them. Effects of posted messages are waited for, while a save made by sent mouse messages is
// checked at once.
constexpr auto kWindowWait = 20s;  // a first start under Wine can be slow
constexpr auto kEffectWait = 10s;
// Bounds each sent message, so a hung simulator fails the test instead of blocking it.
constexpr UINT kMessageTimeoutMs = 5000;

// ---------------------------------------------------------------- files and paths

std::wstring BesideTestExe(const std::wstring& name) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    // The + 1 keeps the separator: in D:\bin\tests.exe the last one is at index 6, so the first 7
    // characters, D:\bin\, are kept. With no separator, npos + 1 wraps to 0 and the name stands
    // alone.
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// A fresh folder under the temp folder, removed with its files at the end of the test.
class TempFolder {
  public:
    TempFolder() {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        static int counter = 0;
        // The process id separates test runs and the counter separates folders within one run. The
        // trailing backslash lets File and the destructor append a name directly.
        path_ = std::wstring(base) + L"sims_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(++counter) + L"\\";
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((path_ + L"*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            // The search also returns the entries "." and "..", for which DeleteFileW simply
            // fails. Subfolders are not emptied, and RemoveDirectoryW succeeds only on an empty
            // folder, so tests should put only files here.
            do {
                DeleteFileW((path_ + found.cFileName).c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(path_.c_str());
    }
    std::wstring File(const wchar_t* name) const { return path_ + name; }

  private:
    std::wstring path_;
};

std::string ReadBytes(const std::wstring& path) {
    // The simulator may hold the file open while the test reads it, and without the share flags
    // that open would fail. A file that does not exist yet reads as empty text, so counting
    // records or log lines in it gives 0.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // A fatal assertion needs a function returning void and leaves only this function; the calling
    // test goes on.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search moves on by one character, so overlapping matches count: "aa" is found twice in
    // "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool WaitFor(const std::function<bool()>& done, Clock::duration limit) {
    const auto end = Clock::now() + limit;
    // The condition is tried before the clock is read, so it runs at least once whatever the
    // limit. The limit is not exact: a slow condition, such as one that sends a message, can
    // overrun it by its own duration.
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// ---------------------------------------------------------------- windows of another process

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The direct children in the order GetWindow(GW_CHILD / GW_HWNDNEXT) gives them.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    // The other process may reorder or destroy windows during the walk, which could make it circle
    // without end; the cap of 1000 stops that.
    for (HWND c = GetWindow(parent, GW_CHILD); c && children.size() < 1000;
         c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    return children;
}

// The n-th direct child (from 1) of the class, names compared regardless of case.
HWND NthChild(HWND parent, const char* className, int n) {
    // A null parent gives null, so lookups can be chained and only the final result needs a check.
    if (!parent) return nullptr;
    // n is counted down only on a class match, because && skips the decrement otherwise. For n = 2
    // and the children TPanel, TEdit, TPanel, n becomes 1 at the first, stays 1 at the second and
    // reaches 0 at the third, which is returned.
    for (HWND c : Children(parent))
        if (lstrcmpiA(ClassOf(c).c_str(), className) == 0 && --n == 0) return c;
    return nullptr;
}

int CountChildren(HWND parent, const char* className) {
    int n = 0;
    for (HWND c : Children(parent)) n += lstrcmpiA(ClassOf(c).c_str(), className) == 0;
    return n;
}

// One level of a path down the window tree; position counts from 1 among the siblings of that
// class only.
struct Step {
    const char* className;
    int position;
};

HWND Walk(HWND from, const std::vector<Step>& steps) {
    // A step that finds nothing makes from null, and the remaining steps keep it null. An empty
    // path returns the starting window.
    for (const Step& s : steps) from = NthChild(from, s.className, s.position);
    return from;
}

// A timeout is recorded as a non-fatal failure and normally leaves the result at 0. This also
// holds inside a WaitFor condition: one unanswered message fails the test even if a later poll
// succeeds.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kMessageTimeoutMs,
                                    &result))
        << "message " << message << " not answered";
    return static_cast<LRESULT>(result);
}

// Always with a pointer, also for the empty text: Wine does not deliver a WM_SETTEXT
// whose lParam is null to another process's window (the call fails with an access
// violation status and the control keeps its text).
void SetText(HWND window, const std::string& text) {
    Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string GetText(HWND window) {
    const auto length = static_cast<size_t>(Send(window, WM_GETTEXTLENGTH, 0, 0));
    // WM_GETTEXT counts the closing null in the buffer size but not in its result: "JN58td" has
    // length 6, needs 7 bytes and returns 6. The control may change between the two messages, so
    // the text is cut to the smaller of both counts.
    std::string text(length + 1, '\0');
    const auto got = static_cast<size_t>(
        Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(got, length));
    return text;
}

// ---------------------------------------------------------------- a simulator process

class SimProcess {
  public:
    SimProcess(const std::wstring& exeName, const std::wstring& arguments) {
        // The quotes keep a folder name with spaces in one piece, since with no application name
        // given the program is taken from the start of this line. CreateProcessW may write into
        // the buffer, so it has to be a modifiable string.
        std::wstring commandLine = L"\"" + BesideTestExe(exeName) + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &info_) != FALSE;
        EXPECT_TRUE(started_) << "cannot start " << std::string(exeName.begin(), exeName.end());
    }
    // The object owns two handles; a copy would close them a second time.
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    ~SimProcess() {
        if (!started_) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            // Closing is asked for first, so the program can end in its own way, and termination
            // with code 99 follows only after 5 seconds. TerminateProcess does not wait for the
            // end, hence the further wait, which gives the process time to release its files
            // before a test removes their folder.
            PostCloseToAll();
            if (WaitForSingleObject(info_.hProcess, 5000) == WAIT_TIMEOUT)
                TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }

    // A visible top-level window of this process with the class and/or the title, once
    // the process has finished building its windows; null after kWindowWait.
    HWND WaitForWindow(const char* className, const char* title) {
        HWND found = nullptr;
        WaitFor(
            [&] {
                found = FindOwn(className, title);
                // Stopping when the process has ended saves the full wait after a failed start,
                // such as a rejected option.
                return found != nullptr || Exited();
            },
            kWindowWait);
        // A window can be visible before its child controls exist. Waiting until the process is
        // idle for input gives its start-up code time to create them.
        if (found) WaitForInputIdle(info_.hProcess, 5000);
        return found;
    }

    HWND FindOwn(const char* className, const char* title) const {
        // EnumWindows takes a plain function pointer, so the lambda cannot capture, and the
        // criteria and the result travel through the LPARAM as this struct's address. The call is
        // synchronous, so the local struct outlives every callback.
        struct Search {
            DWORD pid;
            const char* className;
            const char* title;
            HWND found;
        } search{info_.dwProcessId, className, title, nullptr};
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid != s->pid || !IsWindowVisible(w)) return TRUE;
                char text[256] = {};
                GetWindowTextA(w, text, sizeof text);
                // A null class or title matches anything. Classes are compared regardless of case,
                // titles exactly.
                if (s->className && lstrcmpiA(ClassOf(w).c_str(), s->className) != 0) return TRUE;
                if (s->title && std::strcmp(text, s->title) != 0) return TRUE;
                s->found = w;
                // FALSE ends the enumeration, so the first match is the one returned.
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    bool Exited() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }

    // Waits (bounded) for the process to end by itself; its exit code, or nullopt.
    std::optional<DWORD> WaitForExit(DWORD milliseconds = 10000) {
        // A process that never started and one still running both give nullopt. The exit code is
        // read only after the end, because a running process would report STILL_ACTIVE as if it
        // were its code.
        if (!started_ || WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

    // Closes the given window with WM_CLOSE from here and gives the exit code.
    std::optional<DWORD> CloseWindow(HWND window) {
        // Posting returns at once, and the wait is for the whole process. This suits a window
        // whose closing ends the program; for the contest window, which leaves the program
        // running, the tests post WM_CLOSE themselves.
        PostMessageW(window, WM_CLOSE, 0, 0);
        return WaitForExit();
    }

  private:
    void PostCloseToAll() const {
        // Unlike FindOwn, this also reaches hidden windows, and it returns TRUE each time so that
        // no top-level window of the process is left out.
        EnumWindows(
            [](HWND w, LPARAM pid) -> BOOL {
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                if (owner == static_cast<DWORD>(pid)) PostMessageW(w, WM_CLOSE, 0, 0);
                return TRUE;
            },
            static_cast<LPARAM>(info_.dwProcessId));
    }

    PROCESS_INFORMATION info_{};
    // While this is false info_ holds no handles, so the destructor and WaitForExit check it
    // first.
    bool started_ = false;
};

// ---------------------------------------------------------------- the logger stand-in

constexpr const char* kNewQsoClass = "TfmEditNewQso";
constexpr const char* kContestClass = "TfmContestNew";

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

// The new-QSO window's parts, found the way the bridge finds them.
struct NewQso {
    HWND window = nullptr;
    HWND firstPanel = nullptr;
    HWND outer = nullptr;
    HWND fieldPanel = nullptr;
    HWND toolbar = nullptr;

    static NewQso Find(HWND window) {
        NewQso q;
        q.window = window;
        q.firstPanel = NthChild(window, "TPanel", 1);
        // A first TPanel that contains another TPanel is the outer panel itself. If it contains
        // none, the window's second TPanel is taken, the layout that --outer-without-panel
        // produces.
        q.outer =
            NthChild(q.firstPanel, "TPanel", 1) ? q.firstPanel : NthChild(window, "TPanel", 2);
        q.fieldPanel = NthChild(q.outer, "TPanel", 4);
        // The first TToolBar after the window's first TPanel.
        bool afterPanel = false;
        // Asking NthChild for the first TToolBar would also accept one placed before the panel.
        // Here the search starts only once firstPanel has been passed, and without a first panel
        // the toolbar stays null.
        for (HWND c : Children(window)) {
            if (c == q.firstPanel)
                afterPanel = true;
            else if (afterPanel && lstrcmpiA(ClassOf(c).c_str(), "TToolBar") == 0) {
                q.toolbar = c;
                break;
            }
        }
        return q;
    }

    HWND Field(const char* className, int position) const {
        return NthChild(fieldPanel, className, position);
    }

    void PressSave() const {
        // An lParam of 0 is the client point (0, 0) for both messages. Send returns after the
        // simulator has answered, and the tests read the log file straight afterwards, so they
        // rely on the save being finished by then.
        Send(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        Send(toolbar, WM_LBUTTONUP, MK_LBUTTON, 0);
    }
};

class TorvelSimTest : public ::testing::Test {
  protected:
    // The caller must keep the returned object, since destroying it ends the simulator. A function
    // with a return value cannot use a fatal assertion, so a missing window is only noted here and
    // tests that need window_ assert it again.
    std::unique_ptr<SimProcess> Start(const std::wstring& extraArguments = L"") {
        auto sim = std::make_unique<SimProcess>(
            L"torvel-sim.exe", L"--adif " + Quoted(adif()) + L" --event-log " + Quoted(eventLog()) +
                                   L" " + extraArguments);
        window_ = sim->WaitForWindow(kNewQsoClass, nullptr);
        EXPECT_NE(window_, nullptr) << "no new-QSO window";
        return sim;
    }

    std::wstring adif() const { return temp_.File(L"log.adi"); }
    std::wstring eventLog() const { return temp_.File(L"events.log"); }
    std::string AdifText() const { return ReadBytes(adif()); }
    std::string EventText() const { return ReadBytes(eventLog()); }

    // The last record of the log file, up to and with its <EOR>.
    std::string LastRecord() const {
        const std::string text = AdifText();
        const size_t end = text.rfind("<EOR>");
        if (end == std::string::npos) return {};
        const std::string before = text.substr(0, end);
        size_t previous = before.rfind("<EOR>");
        if (previous == std::string::npos) previous = before.rfind("<EOH>");
        // Both <EOR> and <EOH> are 5 characters long, so one offset skips either. In
        // "<EOH><CALL:6>DL1ABC <EOR>" the header mark is at 0 and the end mark at 20; begin is 5,
        // and 20 + 5 - 5 = 20 characters are returned.
        const size_t begin = previous == std::string::npos ? 0 : previous + 5;
        return text.substr(begin, end + 5 - begin);
    }

    // The fixture outlives the SimProcess local to the test body, so the simulator is shut down
    // before its files are deleted.
    TempFolder temp_;
    HWND window_ = nullptr;
};

TEST_F(TorvelSimTest, NewQsoWindowHasTheChildOrderTheBridgeWalks) {
    auto sim = Start();
    ASSERT_NE(window_, nullptr);
    const NewQso q = NewQso::Find(window_);

    const std::vector<HWND> top = Children(window_);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(ClassOf(top[0]), "TPanel");
    EXPECT_EQ(q.outer, q.firstPanel) << "the outer panel is the first TPanel";
    EXPECT_NE(q.toolbar, nullptr) << "a TToolBar after the first TPanel";
    ASSERT_NE(q.fieldPanel, nullptr) << "the outer panel's fourth TPanel";

    // Fields are addressed by position within their class, so the counts are exact: an extra TEdit
    // ahead of the eighth would shift the STATE and IOTA fields.
    const std::pair<const char*, int> kCounts[] = {
        {"TdxButtonEdit", 1}, {"TdxEdit", 9},   {"TRzComboBox", 2},   {"TEdit", 9},
        {"TdxMemo", 1},       {"TComboBox", 2}, {"TdxLookupEdit", 1},
    };
    for (const auto& [className, count] : kCounts)
        EXPECT_EQ(CountChildren(q.fieldPanel, className), count) << className;

    EXPECT_EQ(sim->CloseWindow(window_), DWORD{0}) << "WM_CLOSE from outside ends the program";
}

// Each field the bridge writes, addressed by class and position under the field panel,
// keeps the bytes sent (0xFC stays one ANSI byte) and is saved into its ADIF field.
TEST_F(TorvelSimTest, FieldsByPositionRoundTripAndAreSavedByTheToolbarButton) {
    struct Case {
        const char* className;
        int position;
        std::string text;
        const char* adif;  // expected in the record; null: not saved
    };
    // The number in each tag is a byte count: J\xFCrgen is 6 bytes in ANSI, while UTF-8 would need
    // 7. The frequency is typed in kilohertz and saved in megahertz, so 14070.00 becomes
    // 14.070000, which is 9 characters.
    const Case kCases[] = {
        {"TdxButtonEdit", 1, "DL1ABC", "<CALL:6>DL1ABC "},
        {"TdxEdit", 9, "J\xFCrgen", "<NAME:6>J\xFCrgen "},
        {"TdxEdit", 8, "M\xFCnchen", "<QTH:7>M\xFCnchen "},
        {"TdxEdit", 6, "JN58td", "<GRIDSQUARE:6>JN58td "},
        {"TRzComboBox", 1, "579", "<RST_RCVD:3>579 "},
        {"TRzComboBox", 2, "599", "<RST_SENT:3>599 "},
        {"TComboBox", 2, "14070.00", "<FREQ:9>14.070000 "},
        {"TdxLookupEdit", 1, "BPSK31", "<MODE:6>BPSK31 "},
        {"TEdit", 8, "BY", "<STATE:2>BY "},
        {"TEdit", 9, "EU-001", "<IOTA:6>EU-001 "},
        {"TEdit", 7, "3 times", nullptr},
        {"TdxMemo", 1, "first QSO", "<COMMENT:9>first QSO "},
    };
    auto sim = Start();
    ASSERT_NE(window_, nullptr);
    const NewQso q = NewQso::Find(window_);
    ASSERT_NE(q.fieldPanel, nullptr);

    // Each text is read back right after it is written, so a control that alters it is told apart
    // from a save that does.
    for (const Case& c : kCases) {
        HWND field = q.Field(c.className, c.position);
        ASSERT_NE(field, nullptr) << c.className << " " << c.position;
        SetText(field, c.text);
        EXPECT_EQ(GetText(field), c.text) << c.className << " " << c.position;
    }
    q.PressSave();
    EXPECT_EQ(Count(AdifText(), "<EOR>"), 1u);
    EXPECT_EQ(Count(AdifText(), "<EOH>"), 1u);
    const std::string record = LastRecord();
    for (const Case& c : kCases) {
        if (c.adif) {
            EXPECT_NE(record.find(c.adif), std::string::npos) << c.adif << " in " << record;
        }
    }
    EXPECT_NE(EventText().find("save 1\r\n"), std::string::npos);

    // An emptied field is saved empty.
    SetText(q.Field("TdxEdit", 6), "");
    EXPECT_EQ(GetText(q.Field("TdxEdit", 6)), "");
    q.PressSave();
    EXPECT_EQ(Count(AdifText(), "<EOR>"), 2u);
    EXPECT_NE(LastRecord().find("<GRIDSQUARE:0> "), std::string::npos) << LastRecord();
    EXPECT_EQ(GetText(NthChild(q.outer, "TPanel", 2)), "Saved QSOs: 2");

    // A press without the release, or a release alone, is no click.
    Send(q.toolbar, WM_LBUTTONUP, MK_LBUTTON, 0);
    Send(q.toolbar, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // The press was at (0, 0) but the release is at (200, 20), so even this complete pair must not
    // save, and the count stays at 2.
    Send(q.toolbar, WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(200, 20));
    EXPECT_EQ(Count(AdifText(), "<EOR>"), 2u);
}

// The frequency box holds a frequency in kilohertz or a band in megahertz.
TEST_F(TorvelSimTest, FrequencyBoxIsSavedAsFrequencyOrBand) {
    // A decimal comma is accepted: 7030,50 kHz is 7.030500 MHz, 8 characters. Small numbers such
    // as 14 or 432 are saved as the bands 20m and 70cm. Text that is no number is saved unchanged,
    // and an empty box gives a FREQ of length 0.
    const std::pair<std::string, std::string> kCases[] = {
        {"14070.00", "<FREQ:9>14.070000 "},
        {"7030,50", "<FREQ:8>7.030500 "},
        {"14", "<BAND:3>20m "},
        {"3.5", "<BAND:3>80m "},
        {"432", "<BAND:4>70cm "},
        {"", "<FREQ:0> "},
        {"abc", "<FREQ:3>abc "},
    };
    auto sim = Start();
    ASSERT_NE(window_, nullptr);
    const NewQso q = NewQso::Find(window_);
    HWND box = q.Field("TComboBox", 2);
    ASSERT_NE(box, nullptr);
    // Every round adds a record to the same log, so only the newest one is searched.
    for (const auto& [text, field] : kCases) {
        SetText(box, text);
        q.PressSave();
        EXPECT_NE(LastRecord().find(field), std::string::npos) << text << ": " << LastRecord();
    }
}

TEST_F(TorvelSimTest, VariantsKeepTheToolbarAndMoveOrDropFields) {
    struct Case {
        const wchar_t* arguments;
        bool outerIsSecondPanel;
        int dxEdits;
        const char* emptyInRecord;  // a field whose control is missing
    };
    // With 7 TdxEdit controls, positions 8 and 9 are gone, and the fields saved from them, QTH and
    // NAME, have length 0. Position 6 still exists, so the grid square is saved in every variant.
    const Case kCases[] = {
        {L"--outer-without-panel", true, 9, nullptr},
        {L"--dxedits 7", false, 7, "<NAME:0> "},
        {L"--dxedits 7 --outer-without-panel", true, 7, "<QTH:0> "},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.arguments, c.arguments + wcslen(c.arguments)));
        // All cases share the fixture's folder. The previous simulator was closed at the end of
        // its round, so its log can be deleted and the next one starts without old records.
        DeleteFileW(adif().c_str());
        auto sim = Start(c.arguments);
        ASSERT_NE(window_, nullptr);
        const NewQso q = NewQso::Find(window_);
        EXPECT_EQ(NthChild(q.firstPanel, "TPanel", 1) == nullptr, c.outerIsSecondPanel);
        EXPECT_EQ(q.outer, NthChild(window_, "TPanel", c.outerIsSecondPanel ? 2 : 1));
        ASSERT_NE(q.fieldPanel, nullptr);
        EXPECT_EQ(CountChildren(q.fieldPanel, "TdxEdit"), c.dxEdits);
        ASSERT_NE(q.toolbar, nullptr);

        SetText(q.Field("TdxButtonEdit", 1), "OK1XYZ");
        SetText(q.Field("TdxEdit", 6), "JO70");
        q.PressSave();
        const std::string record = LastRecord();
        EXPECT_NE(record.find("<CALL:6>OK1XYZ "), std::string::npos) << record;
        EXPECT_NE(record.find("<GRIDSQUARE:4>JO70 "), std::string::npos) << record;
        if (c.emptyInRecord) {
            EXPECT_NE(record.find(c.emptyInRecord), std::string::npos) << record;
        }
        EXPECT_EQ(sim->CloseWindow(window_), DWORD{0});
    }
}

// The bridge reads the command identifiers out of the menu; in this process the same
// menu is built to take them from.
struct RigCommands {
    UINT off;
    UINT on;
};

RigCommands RigCommandsFromMenuOf(HWND window) {
    // Positions count from 0: the second entry of the menu bar, the first entry below it, then the
    // eighth entry of that popup. The two commands are the second and third items there. If a
    // level is absent, both identifiers come back as UINT -1.
    HMENU menu = GetSubMenu(GetSubMenu(GetSubMenu(GetMenu(window), 1), 0), 7);
    return {GetMenuItemID(menu, 1), GetMenuItemID(menu, 2)};
}

TEST(TorvelSimMenu, RigItemsSitWhereTheBridgeLooks) {
    // A menu bar needs a window that is not a child, so this is a popup; it is never shown.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(SetMenu(window, torvel_sim::BuildMainMenu()));
    const RigCommands ids = RigCommandsFromMenuOf(window);
    EXPECT_EQ(ids.off, torvel_sim::kRigControlOffCommand);
    EXPECT_EQ(ids.on, torvel_sim::kRigControlOnCommand);
    EXPECT_NE(ids.on, ids.off);
    // GetMenuItemID returns -1 for an absent item or a submenu, so this rules out an identifier
    // that only signals a failed lookup.
    EXPECT_NE(ids.on, static_cast<UINT>(-1));

    HMENU rig = GetSubMenu(GetSubMenu(GetSubMenu(GetMenu(window), 1), 0), 7);
    char text[64] = {};
    // MF_BYPOSITION makes 1 and 2 positions rather than command identifiers, tying each label to
    // the place the identifiers were read from.
    GetMenuStringA(rig, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Rig control off");
    GetMenuStringA(rig, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Rig control on");
    DestroyWindow(window);  // destroys the menu with it
}

TEST_F(TorvelSimTest, MenuCommandsSwitchRigControlAndEveryCommandIsLogged) {
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(probe, nullptr);
    SetMenu(probe, torvel_sim::BuildMainMenu());
    const RigCommands ids = RigCommandsFromMenuOf(probe);
    // The identifiers are plain numbers already copied into ids, so they stay usable after the
    // window and its menu are gone.
    DestroyWindow(probe);

    struct Case {
        WPARAM wParam;
        std::string logLine;
        const char* rigPanel;
    };
    // The order matters: on, off, on makes each known command change the panel or set it anew, and
    // the unknown one must then leave the last state, ON, in place.
    const Case kCases[] = {
        {ids.on, "command wparam=" + std::to_string(ids.on) + " lparam=0 rig-control-on\r\n",
         "Rig control: ON"},
        {ids.off, "command wparam=" + std::to_string(ids.off) + " lparam=0 rig-control-off\r\n",
         "Rig control: OFF"},
        {ids.on, "command wparam=" + std::to_string(ids.on) + " lparam=0 rig-control-on\r\n",
         "Rig control: ON"},
        // What the bridge posts when the menu has no such item: logged, nothing changes.
        {65535, "command wparam=65535 lparam=0 unknown\r\n", "Rig control: ON"},
    };
    auto sim = Start();
    ASSERT_NE(window_, nullptr);
    const NewQso q = NewQso::Find(window_);
    HWND rigPanel = NthChild(q.outer, "TPanel", 1);
    size_t lines = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.logLine);
        ASSERT_TRUE(PostMessageA(window_, WM_COMMAND, c.wParam, 0));
        ++lines;
        // The command is posted, so the log is polled until it has exactly one more line.
        // Comparing with == means that a command logged twice does not pass unnoticed.
        EXPECT_TRUE(WaitFor([&] { return Count(EventText(), "\r\n") == lines; }, kEffectWait));
        EXPECT_TRUE(EventText().ends_with(c.logLine)) << EventText();
        EXPECT_EQ(GetText(rigPanel), c.rigPanel);
    }
}

TEST_F(TorvelSimTest, ContestExchangePathsEndOnTheirOwnEdits) {
    struct Case {
        const char* name;
        std::vector<Step> path;
        const char* endClass;
    };
    const Case kCases[] = {
        {"heard",
         {{"TPanel", 1},
          {"TPanel", 2},
          {"TPanel", 2},
          {"TPanel", 2},
          {"TTBDock", 1},
          {"TTBToolWindow", 1},
          {"TPanel", 1},
          {"TdxEdit", 1}},
         "TdxEdit"},
        // The bridge names the group box class with a small b.
        {"worked",
         {{"TPanel", 1}, {"TPanel", 2}, {"TPanel", 1}, {"TGroupbox", 2}, {"TDBEdit", 1}},
         "TDBEdit"},
    };
    auto sim = Start();
    HWND contest = sim->WaitForWindow(kContestClass, nullptr);
    ASSERT_NE(contest, nullptr);
    std::vector<HWND> ends;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HWND edit = Walk(contest, c.path);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(ClassOf(edit), c.endClass);
        // Each path gets its own text, 599 heard or 599 worked, so reading it back shows which
        // edit was written.
        SetText(edit, std::string("599 ") + c.name);
        EXPECT_EQ(GetText(edit), std::string("599 ") + c.name);
        ends.push_back(edit);
    }
    // Both lookups could succeed and still end on one control; comparing the handles excludes
    // that.
    EXPECT_NE(ends[0], ends[1]);
    // The first group box has an edit of its own, left alone by the worked path.
    HWND sentSerial = Walk(
        contest, {{"TPanel", 1}, {"TPanel", 2}, {"TPanel", 1}, {"TGroupBox", 1}, {"TDBEdit", 1}});
    ASSERT_NE(sentSerial, nullptr);
    EXPECT_NE(sentSerial, ends[1]);
    // This path differs from the worked one only in the group box, first instead of second. The
    // empty text shows that the earlier write went to the second box alone.
    EXPECT_EQ(GetText(sentSerial), "");

    // Closing the contest window leaves the new-QSO window running.
    PostMessageW(contest, WM_CLOSE, 0, 0);
    // IsWindow turns false once the posted close has destroyed the window. Only then does it mean
    // something that the process is still running.
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(contest); }, kEffectWait));
    EXPECT_FALSE(sim->Exited());
    EXPECT_EQ(sim->CloseWindow(window_), DWORD{0});
}

TEST_F(TorvelSimTest, NoContestOptionLeavesOutTheContestWindow) {
    auto sim = Start(L"--no-contest");
    ASSERT_NE(window_, nullptr);
    // One look without waiting is enough here: Start has already waited for the process to become
    // idle, so a contest window made at start-up would be visible by now.
    EXPECT_EQ(sim->FindOwn(kContestClass, nullptr), nullptr);
}

// ---------------------------------------------------------------- command lines

TEST(SimCommandLine, WrongOptionsEndTheProgramWithoutAWindow) {
    // The cases cover rejected numbers, an unknown option, options without their value, a script
    // path that cannot be read, and two text sources at once. Each must end with code 2, which
    // differs from the 0 of a normal close and the 99 of a forced end; a program that keeps
    // running gives nullopt and fails too.
    const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
        {L"torvel-sim.exe", L"--dxedits 12"},
        {L"torvel-sim.exe", L"--bogus"},
        {L"torvel-sim.exe", L"--adif"},
        {L"torvel-sim.exe", L"--call-length 0"},
        {L"torvel-sim.exe", L"--slow-save -1"},
        {L"mrp40-sim.exe", L"--cps 0"},
        {L"mrp40-sim.exe", L"--script"},
        {L"mrp40-sim.exe", L"--script Z:\\no\\such\\file"},
        {L"mrp40-sim.exe", L"--text A --script B"},
    };
    for (const auto& [exe, arguments] : kCases) {
        SCOPED_TRACE(std::string(arguments, arguments + wcslen(arguments)));
        SimProcess sim(exe, arguments);
        EXPECT_EQ(sim.WaitForExit(), DWORD{2});
    }
}

// ---------------------------------------------------------------- the decoder stand-in

constexpr const char* kDecoderTitle = "MRP40 Morse Decoder";

// The decoder's text control as the bridge finds it: the fourth child.
HWND FourthChild(HWND window) {
    HWND c = GetWindow(window, GW_CHILD);
    // Three steps from the first child lead to the fourth, whatever the classes are. With fewer
    // children the result is null.
    for (int i = 0; i < 3 && c; ++i) c = GetWindow(c, GW_HWNDNEXT);
    return c;
}

// The unit must not be empty, or the loop would never end. The last copy may be cut: "ab" at
// length 5 grows to "ababab" and returns "ababa".
std::string Repeated(const std::string& unit, size_t length) {
    std::string text;
    while (text.size() < length) text += unit;
    return text.substr(0, length);
}

TEST(Mrp40Sim, FourthChildIsAnEditThatGrowsPastTheUsualLimit) {
    SimProcess sim(L"mrp40-sim.exe", L"--text \"CQ DE TEST0 \" --cps 100000 --loop");
    HWND window = sim.WaitForWindow(nullptr, kDecoderTitle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Children(window).size(), 4u);
    HWND edit = FourthChild(window);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(lstrcmpiA(ClassOf(edit).c_str(), "Edit"), 0) << ClassOf(edit);
    EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE);

    // Past 32767 characters, where an edit stops unless its limit was raised.
    EXPECT_TRUE(WaitFor([&] { return Send(edit, WM_GETTEXTLENGTH, 0, 0) > 40000; }, 30s));
    // The text keeps growing while it is read, so this snapshot may end in the middle of a
    // repetition. Its own size is therefore used for the expected text and for the comparison with
    // the later snapshot.
    const std::string first = GetText(edit);
    EXPECT_TRUE(WaitFor(
        [&] { return Send(edit, WM_GETTEXTLENGTH, 0, 0) > static_cast<LRESULT>(first.size()); },
        kEffectWait));
    const std::string later = GetText(edit);
    // The 0 given on the command line is expected as the single byte \xD8, the slashed zero of the
    // decoder's display.
    EXPECT_EQ(first, Repeated("CQ DE TEST\xD8 ", first.size()));
    EXPECT_EQ(later.substr(0, first.size()), first) << "text is only appended";
    EXPECT_EQ(sim.CloseWindow(window), DWORD{0});
}

TEST(Mrp40Sim, TextIsTypedOnceAsTheDecoderShowsIt) {
    TempFolder temp;
    const std::wstring script = temp.File(L"script.txt");
    // The explicit length of 14 covers the whole script text, including the two bytes above 0x7F.
    // Those must reach the edit unchanged, while both zeros in 100 become \xD8.
    WriteBytes(script, std::string("73 DE \xFC\xE9 100 K", 14));
    struct Case {
        std::wstring arguments;
        std::string shown;
    };
    const Case kCases[] = {
        {L"--text \"R 0 TU\" --cps 200", "R \xD8 TU"},
        {L"--script " + Quoted(script) + L" --cps 200", "73 DE \xFC\xE9 1\xD8\xD8 K"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        SimProcess sim(L"mrp40-sim.exe", c.arguments);
        HWND window = sim.WaitForWindow(nullptr, kDecoderTitle);
        ASSERT_NE(window, nullptr);
        HWND edit = FourthChild(window);
        const auto full = static_cast<LRESULT>(c.shown.size());
        // Waiting for >= also ends when too much text has arrived. The pause and the exact
        // comparison that follow are what catch a second run of the text.
        EXPECT_TRUE(
            WaitFor([&] { return Send(edit, WM_GETTEXTLENGTH, 0, 0) >= full; }, kEffectWait));
        std::this_thread::sleep_for(300ms);  // long enough for a few more characters
        EXPECT_EQ(GetText(edit), c.shown) << "typed once, not repeated";
    }
}

TEST(Mrp40Sim, IdleLeavesTheEditToOtherPrograms) {
    SimProcess sim(L"mrp40-sim.exe", L"--idle --cps 1000");
    HWND window = sim.WaitForWindow(nullptr, kDecoderTitle);
    ASSERT_NE(window, nullptr);
    HWND edit = FourthChild(window);
    std::this_thread::sleep_for(300ms);
    // With --idle nothing may be typed despite the --cps value, so the edit is still empty after
    // the pause.
    EXPECT_EQ(Send(edit, WM_GETTEXTLENGTH, 0, 0), 0);
    SetText(edit, " ");
    EXPECT_EQ(GetText(edit), " ");
    // WM_SETTEXT replaces the whole content, so the earlier space must be gone, and the \xD8
    // written from outside must come back as the same byte.
    SetText(edit, "CQ \xD8\xFC");
    EXPECT_EQ(GetText(edit), "CQ \xD8\xFC");
}

}  // namespace
