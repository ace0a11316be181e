/*
 * Checks how a window's position and size are kept in a small XML file beside the executable:
 * deriving the file's path, saving, and loading. A saved geometry must load back equal. Loading
 * answers with an empty optional for a file it cannot use, while saving returns false and fills in
 * an error text.
 */
#include "settings/window_geometry.h"

#include <gtest/gtest.h>

#include "settings_test_folder.h"

namespace {

using settings::LoadWindowGeometry;
using settings::SaveWindowGeometry;
using settings::WindowGeometry;
using WindowGeometryTest = SettingsFolderTest;

TEST(WindowGeometryPath, ReplacesTheExtensionOfTheExecutable) {
    // Only a dot in the last path component counts as the start of an extension.
    // "C:\My.Tools\FldigiTorvel" has its dot in a folder name, so .xml is appended, and
    // "bridge.tar.exe" loses just its last part. Both kinds of slash separate components.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Program Files\\Bridge\\FldigiTorvel.exe",
         "C:\\Program Files\\Bridge\\FldigiTorvel.xml"},
        {"C:\\My.Tools\\FldigiTorvel", "C:\\My.Tools\\FldigiTorvel.xml"},
        {"/opt/v1.1/bridge.bin", "/opt/v1.1/bridge.xml"},
        {"bridge.tar.exe", "bridge.tar.xml"},
    };
    for (const auto& [executable, expected] : cases) {
        EXPECT_EQ(settings::WindowGeometryPath(executable), expected);
    }
}

TEST_F(WindowGeometryTest, SavedGeometryLoadsBack) {
    // The values are left, top, height, width, with height before width. A negative left edge is
    // normal for a screen to the left of the main one, so the sign has to survive.
    const WindowGeometry geometry{-1200, 149, 199, 522};
    std::string error;
    ASSERT_TRUE(SaveWindowGeometry(PathOf("FldigiTorvel.xml"), geometry, error)) << error;
    EXPECT_EQ(ReadBytes(PathOf("FldigiTorvel.xml")),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<CONFIG>\r\n"
              "  <frmMain Left=\"-1200\" Top=\"149\" Height=\"199\" Width=\"522\"/>\r\n"
              "</CONFIG>\r\n");
    EXPECT_EQ(LoadWindowGeometry(PathOf("FldigiTorvel.xml")), geometry);
}

TEST_F(WindowGeometryTest, AMissingOrBadFileGivesNothing) {
    // One unusable number discards the whole geometry; no part of it is returned. The numbers must
    // be complete integers, so "4px", "3.5" and an empty text fail, as does 99999999999, which is
    // beyond the 32-bit range. The other rows are not well-formed or have the wrong root or
    // element name.
    const std::string cases[] = {
        "",
        "garbage \x01\xff",
        "<CONFIG><frmMain Left=\"1\" Top=\"2\" Height=\"3\" Width=\"4\">",
        "<OTHER><frmMain Left=\"1\" Top=\"2\" Height=\"3\" Width=\"4\"/></OTHER>",
        "<CONFIG><Form Left=\"1\" Top=\"2\" Height=\"3\" Width=\"4\"/></CONFIG>",
        "<CONFIG><frmMain Left=\"1\" Top=\"2\" Height=\"3\"/></CONFIG>",
        "<CONFIG><frmMain Left=\"1\" Top=\"2\" Height=\"3\" Width=\"4px\"/></CONFIG>",
        "<CONFIG><frmMain Left=\"1\" Top=\"2\" Height=\"3.5\" Width=\"4\"/></CONFIG>",
        "<CONFIG><frmMain Left=\"\" Top=\"2\" Height=\"3\" Width=\"4\"/></CONFIG>",
        "<CONFIG><frmMain Left=\"99999999999\" Top=\"2\" Height=\"3\" Width=\"4\"/></CONFIG>",
    };
    EXPECT_EQ(LoadWindowGeometry(PathOf("missing.xml")), std::nullopt);
    // A folder under the expected name exists but cannot be read as a file, and must count as
    // nothing too.
    std::filesystem::create_directory(PathOf("folder.xml"));
    EXPECT_EQ(LoadWindowGeometry(PathOf("folder.xml")), std::nullopt);
    for (const std::string& bytes : cases) {
        WriteBytes(PathOf("FldigiTorvel.xml"), bytes);
        EXPECT_EQ(LoadWindowGeometry(PathOf("FldigiTorvel.xml")), std::nullopt) << bytes;
    }
}

TEST_F(WindowGeometryTest, ASaveThatCannotBeWrittenSaysWhy) {
    // A folder occupying the file's name makes the write fail in a predictable way.
    std::filesystem::create_directory(PathOf("FldigiTorvel.xml"));
    std::string error;
    EXPECT_FALSE(SaveWindowGeometry(PathOf("FldigiTorvel.xml"), {1, 2, 3, 4}, error));
    EXPECT_EQ(error, "Unable to write " + PathOf("FldigiTorvel.xml") + ": Is a directory");
}

}  // namespace
