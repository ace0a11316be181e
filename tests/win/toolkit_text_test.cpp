// Text conversions of the Win32 backends, and the open-file dialog.
#include <string>
#include <vector>

#include "platform/win32/win32_text_encoding.h"
#include "platform/win32/win32_utf16.h"
#include "toolkit_support.h"

using namespace platform::win32;
using namespace toolkit_test;

namespace {

// A malformed sequence gives one U+FFFD for each of its bytes, not one for the whole: E2 82 before
// x becomes two, and the x survives. Utf16Length is held to the size of the converted text, so a
// caller can count units without converting.
TEST(Utf16, MalformedUtf8IsOneReplacementPerByteAndPositionsFollowIt) {
    struct Case {
        std::string utf8;
        std::wstring utf16;
    };
    // wchar_t is 16 bits on Windows, so the character beyond U+FFFF in the second row counts as
    // two units.
    const std::vector<Case> cases = {
        {"K\xC3\xB6ln", L"K\u00F6ln"},
        {"\xF0\x9F\x93\xBB", L"\U0001F4FB"},
        {"a\xC3", L"a\uFFFD"},                    // cut off
        {"\xE2\x82x", L"\uFFFD\uFFFDx"},          // cut off inside
        {"\xC0\xAF", L"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << c.utf8;
    }
    // The literal is split because a hex escape takes every hex digit after it, and the b would
    // join \xBB.
    const std::string text =
        "a\xF0\x9F\x93\xBB"
        "b";  // a, 4 bytes / 2 units, b
    // The four-byte character fills bytes 1 to 4 and units 1 and 2, so byte 3 falls back to unit
    // 1, while b is byte 5 and unit 3.
    EXPECT_EQ(Utf16OffsetOfByte(text, 3), 1u) << "inside the character: its start";
    EXPECT_EQ(Utf16OffsetOfByte(text, 5), 3u);
    EXPECT_EQ(ByteOffsetOfUtf16(text, 2), 1u) << "between the surrogates: the character";
    EXPECT_EQ(ByteOffsetOfUtf16(text, 3), 5u);
    EXPECT_EQ(Utf16ToUtf8(std::wstring(1, wchar_t(0xD800)) + L"x"), "\xEF\xBF\xBDx");
}

TEST(TextEncoding, AnsiRoundTripAndNoLookAlikes) {
    Win32TextEncoding encoding;
    const UINT codePage = GetACP();
    // The expected bytes, such as 0x80 for the euro sign, hold only in code page 1252.
    if (codePage != 1252) GTEST_SKIP() << "written for the Western code page, not " << codePage;
    EXPECT_EQ(encoding.Utf8ToAnsi("M\xC3\xBCnchen \xE2\x82\xAC"), "M\xFCnchen \x80");
    EXPECT_EQ(encoding.AnsiToUtf8("M\xFCnchen \x80"), "M\xC3\xBCnchen \xE2\x82\xAC");
    EXPECT_EQ(encoding.Utf8ToAnsi("bad \xC3 end"), "bad ? end");
    // Windows' default conversion may put a similar letter in place of one the code page lacks,
    // which would silently change the text.
    EXPECT_EQ(encoding.Utf8ToAnsi("\xC4\x80"), "?") << "no best-fit A for A-macron";
    EXPECT_EQ(encoding.Utf8ToAnsi(""), "");
}

class FileDialogTest : public Win32ToolkitTest {};

TEST_F(FileDialogTest, CancelGivesNothingAndOkGivesTheChosenPath) {
    wchar_t self[MAX_PATH] = {};
    // The running test program serves as the file to choose, since it surely exists.
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string selfPath = Utf16ToUtf8(self);
    const auto slash = selfPath.find_last_of('\\');
    platform::ui::FileDialogOptions options{".exe", "", "Programs|*.exe",
                                            selfPath.substr(0, slash)};
    {
        // The watcher has to exist before OpenFileDialog, which does not return until the dialog
        // is closed; the block ends it before the next one starts.
        DialogWatcher cancel([](HWND box) { PostMessageW(box, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_EQ(toolkit->OpenFileDialog(options), std::nullopt);
    }
    {
        DialogWatcher choose([&](HWND box) {
            Sleep(200);                          // let the dialog fill its controls first
            SetDlgItemTextW(box, 0x047C, self);  // the file name box
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        const auto chosen = toolkit->OpenFileDialog(options);
        ASSERT_TRUE(chosen.has_value());
        // Compared without regard to case, as Windows file names are.
        EXPECT_EQ(CompareStringOrdinal(Utf8ToUtf16(*chosen).c_str(), -1, self, -1, TRUE),
                  CSTR_EQUAL)
            << *chosen;
    }
}

}  // namespace
