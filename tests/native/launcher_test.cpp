/*
 * Checks how Fldigi's start is prepared and handed over: the working folder cut from a program
 * path, the texts passed to the shell, and the parameter picked. The shell is the one in
 * TestBackends, which records each start and returns a preset answer, so no program runs. The
 * parameter choice is also kept in state reached through Launcher(), so that test resets it first.
 */
#include "companions/launcher.h"

#include <gtest/gtest.h>

#include "logger_test_backends.h"

namespace {

using testing_support::TestBackends;

TEST(WorkingFolderOf, IsTheFolderPartWithoutATrailingDelimiterExceptAtARoot) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // The delimiter stays where it is the root itself: "D:\\fldigi.exe" gives "D:\\", since "D:"
    // alone means the drive's current folder.
    const Case cases[] = {
        {"D:\\Radio\\Fldigi\\fldigi.exe", "D:\\Radio\\Fldigi"},
        {"D:\\fldigi.exe", "D:\\"},
        {"D:/Radio/fldigi.exe", "D:/Radio"},
        {"D:fldigi.exe", "D:"},
        {"\\fldigi.exe", "\\"},
        {"\\\\server\\share\\fldigi.exe", "\\\\server\\share"},
        {"D:\\Radio\\", "D:\\Radio"},
        {"fldigi.exe", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(companions::WorkingFolderOf(c.path), c.folder) << c.path;
}

TEST(ExecuteFile, HandsTheThreeTextsToTheShellAsTheyAre) {
    TestBackends b;
    // \xE9 followed by a backslash is not valid UTF-8, so a conversion on the way would show in
    // the comparisons below.
    EXPECT_TRUE(companions::ExecuteFile("D:\\R\xE9\\fldigi.exe", "--wo", "D:\\R\xE9"));
    EXPECT_TRUE(companions::ExecuteFile("x.exe", "", ""));
    ASSERT_EQ(b.shell.starts.size(), 2u);
    EXPECT_EQ(b.shell.starts[0].file, "D:\\R\xE9\\fldigi.exe");
    EXPECT_EQ(b.shell.starts[0].parameters, "--wo");
    EXPECT_EQ(b.shell.starts[0].directory, "D:\\R\xE9");
    EXPECT_EQ(b.shell.starts[1].parameters, "");
}

TEST(ExecuteFile, RaisesTheSystemsErrorWithCodeAndText) {
    TestBackends b;
    // The failure comes from this answer, not from the empty arguments.
    b.shell.answer = {false, 2, "The system cannot find the file specified."};
    try {
        companions::ExecuteFile("", "", "");
        FAIL() << "no error raised";
    } catch (const companions::SystemError& e) {
        EXPECT_EQ(e.Code(), 2u);
        EXPECT_EQ(e.SystemText(), "The system cannot find the file specified.");
        EXPECT_STREQ(e.what(),
                     "System error. Code: 2.\r\nThe system cannot find the file specified.");
    }
}

TEST(ChooseFldigiParameters, RecordsTheWaterfallOnlyChoice) {
    companions::ResetLauncher();
    EXPECT_EQ(companions::ChooseFldigiParameters(true), "--wo");
    EXPECT_TRUE(companions::Launcher().WaterfallOnlyStarted);
    // The second choice must clear the flag the first one set.
    EXPECT_EQ(companions::ChooseFldigiParameters(false), "");
    EXPECT_FALSE(companions::Launcher().WaterfallOnlyStarted);
}

}  // namespace
