/*
 * Drives a settings store that is reached through free functions and keeps its open document
 * between calls, so whatever one test leaves open would reach the next. A typical test puts chosen
 * bytes into Config.conf, opens it, reads or writes keys of one section, closes, and compares the
 * bytes on disk. Writes change the document in memory and the file follows at close, which is also
 * where a failed write is reported. Opening throws for a file that is not a well-formed document
 * with a CONFIG root, while a missing file opens as an empty store.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include "settings_test_folder.h"

namespace {

using settings::SettingsClose;
using settings::SettingsOpen;
using settings::SettingsReadBool;
using settings::SettingsReadString;
using settings::SettingsWriteBool;
using settings::SettingsWriteString;

// A constant at namespace scope can be used in the captureless lambdas of the tables below, which
// have to convert to plain function pointers.
constexpr const char* kSection = "Settings";

class SettingsStoreTest : public SettingsFolderTest {
  protected:
    void TearDown() override {
        std::string ignored;
        // This has to come before the base TearDown, which takes the file backend away and deletes
        // the folder. Some tests end with the store open, and a failed ASSERT can stop others
        // before their own close. A second close after a successful one does no harm, and its
        // error is not part of what a test checks.
        SettingsClose(ignored);
        SettingsFolderTest::TearDown();
    }
    std::string ConfigPath() const { return PathOf("Config.conf"); }
    // Opens Config.conf holding bytes.
    void OpenWith(const std::string& bytes) {
        WriteBytes(ConfigPath(), bytes);
        SettingsOpen(ConfigPath());
    }
    // Takes the error codes of clean-up calls that may fail without mattering to the test.
    std::error_code ignored_;
    // Records a failure with the store's own error text and also returns the result, so a caller
    // can wrap it in ASSERT_TRUE and stop before reading a file that was not written.
    bool Close() {
        std::string error;
        bool ok = SettingsClose(error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
};

TEST_F(SettingsStoreTest, ReadsFlagsInAnyLetterCaseAndOtherTextsAsTheDefault) {
    // Each text is read with both defaults, which tells a parsed value from a fallback. "True"
    // gives true twice, "False" gives false twice, and a text that is no flag, such as "yes",
    // gives back whichever default was passed: false, then true.
    struct Case {
        const char* element;  // inside Settings
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    // Letter case is free in the flag's text but not in names: "tRuE" is read, while an attribute
    // called value or an element called k is not found. The text is not trimmed, so " True" falls
    // back. The character reference &#84; is a T and is resolved before the comparison.
    const Case cases[] = {
        {"<K Value=\"True\"/>", true, true},     {"<K Value=\"TRUE\"/>", true, true},
        {"<K Value=\"true\"/>", true, true},     {"<K Value=\"tRuE\"/>", true, true},
        {"<K Value=\"False\"/>", false, false},  {"<K Value=\"FALSE\"/>", false, false},
        {"<K Value=\"false\"/>", false, false},  {"<K Value=\"yes\"/>", false, true},
        {"<K Value=\"1\"/>", false, true},       {"<K Value=\"\"/>", false, true},
        {"<K Value=\" True\"/>", false, true},   {"<K Value=\"Truex\"/>", false, true},
        {"<K value=\"True\"/>", false, true},    {"<K/>", false, true},
        {"<k Value=\"True\"/>", false, true},    {"", false, true},
        {"<K Value=\"&#84;rue\"/>", true, true},
    };
    for (const Case& c : cases) {
        OpenWith(std::string("<CONFIG><Settings>") + c.element + "</Settings></CONFIG>");
        EXPECT_EQ(SettingsReadBool(kSection, "K", false), c.whenDefaultFalse) << c.element;
        EXPECT_EQ(SettingsReadBool(kSection, "K", true), c.whenDefaultTrue) << c.element;
        Close();
    }
}

TEST_F(SettingsStoreTest, TakesTheFirstElementOfANameAndIgnoresOtherNodeKinds) {
    // Three decoys come before the right element: a processing instruction called Settings, a
    // Fldigi under another section, and a comment holding the name. The second Settings section
    // has the only MRP40, which must stay out of reach.
    OpenWith(
        "<CONFIG><?Settings x?><Other><Fldigi Value=\"no\"/></Other>"
        "<Settings><!--Fldigi--><Fldigi Value=\"first\"/><Fldigi Value=\"second\"/></Settings>"
        "<Settings><MRP40 Value=\"in the second section\"/></Settings></CONFIG>");
    EXPECT_EQ(SettingsReadString(kSection, "Fldigi", ""), "first");
    EXPECT_EQ(SettingsReadString(kSection, "MRP40", "default"), "default");
    SettingsWriteString(kSection, "Fldigi", "changed");
    // The key is not found in the first section, so it is added there at the end, even though the
    // second section already has one of that name.
    SettingsWriteString(kSection, "MRP40", "new");
    ASSERT_TRUE(Close());
    std::string written = ReadBytes(ConfigPath());
    // Of the two elements with the same name only the first was changed. The line break and four
    // spaces belong to the writer's layout, not to the fixture.
    EXPECT_NE(written.find("<Fldigi Value=\"changed\"/>\r\n    <Fldigi Value=\"second\"/>"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("<Fldigi Value=\"second\"/>\r\n    <MRP40 Value=\"new\"/>"),
              std::string::npos)
        << written;
}

// The file is only written when the changed-mark is set. The fixture is laid out
// unlike the writer's output, so any write shows in the bytes.
TEST_F(SettingsStoreTest, WritesTheFileOnlyWhenAValueChanged) {
    // Freq holds the flag text just as the store writes it, Mode holds it in another letter case,
    // and WO has no Value at all. The cases below depend on these differences.
    const std::string original =
        "<CONFIG><Settings><Fldigi Value=\"C:\\fldigi.exe\"/><Freq Value=\"True\"/>"
        "<Mode Value=\"TRUE\"/><WO/></Settings></CONFIG>";
    struct Case {
        const char* what;
        void (*writes)();
        bool written;
    };
    // A write counts as a change when the stored text differs, not when the meaning does: true
    // over "TRUE" rewrites the file because the store's own text is "True". Empty text where there
    // is no Value changes nothing and creates neither key nor section.
    const Case cases[] = {
        {"nothing written", [] {}, false},
        {"same text", [] { SettingsWriteString(kSection, "Fldigi", "C:\\fldigi.exe"); }, false},
        {"same flag", [] { SettingsWriteBool(kSection, "Freq", true); }, false},
        {"empty text for a missing key", [] { SettingsWriteString(kSection, "MRP40", ""); }, false},
        {"empty text for a key without Value", [] { SettingsWriteString(kSection, "WO", ""); },
         false},
        {"empty text for a missing section", [] { SettingsWriteString("Other", "Fldigi", ""); },
         false},
        {"flag whose stored text has another case",
         [] { SettingsWriteBool(kSection, "Mode", true); }, true},
        {"other text", [] { SettingsWriteString(kSection, "Fldigi", "D:\\fldigi.exe"); }, true},
        {"new key", [] { SettingsWriteBool(kSection, "SWLMode", false); }, true},
        {"empty text removes", [] { SettingsWriteString(kSection, "Fldigi", ""); }, true},
        {"changed and changed back",
         [] {
             // The first write sets the changed-mark and the second does not take it back, so the
             // file is written although Freq ends as it began.
             SettingsWriteBool(kSection, "Freq", false);
             SettingsWriteBool(kSection, "Freq", true);
         },
         true},
    };
    for (const Case& c : cases) {
        OpenWith(original);
        c.writes();
        ASSERT_TRUE(Close()) << c.what;
        // Comparing with the original bytes is enough to detect a write, since even an unchanged
        // document would come out with a declaration, line breaks and indents.
        EXPECT_EQ(ReadBytes(ConfigPath()) != original, c.written) << c.what;
    }
}

TEST_F(SettingsStoreTest, EmptyTextRemovesTheAttributeButKeepsTheElement) {
    OpenWith(
        "<CONFIG><Settings><MRP40 Value=\"C:\\MRP40v61.exe\" Note=\"mine\"/></Settings></CONFIG>");
    // Empty text means "no value": the Value attribute goes, so the next read gives the default.
    // The element and its other attribute, Note, have to survive.
    SettingsWriteString(kSection, "MRP40", "");
    EXPECT_EQ(SettingsReadString(kSection, "MRP40", "default"), "default");
    ASSERT_TRUE(Close());
    EXPECT_NE(ReadBytes(ConfigPath()).find("<MRP40 Note=\"mine\"/>"), std::string::npos);

    // Opening again makes the read come from the saved file instead of the document in memory.
    // TearDown closes this one.
    SettingsOpen(ConfigPath());
    EXPECT_EQ(SettingsReadString(kSection, "MRP40", ""), "");
}

// "Save Config" with both paths empty and every box unchecked, on a first start.
TEST_F(SettingsStoreTest, SavingDefaultsOnAFirstStartWritesTheSevenFlagsOnly) {
    // There is no Config.conf yet. Opening must not throw, and reads give their defaults.
    SettingsOpen(ConfigPath());
    EXPECT_EQ(SettingsReadString(kSection, "Fldigi", ""), "");
    EXPECT_FALSE(SettingsReadBool(kSection, "AutoFldigi", false));
    // Empty text for a key that does not exist adds nothing, which is why neither path appears in
    // the expected file below.
    SettingsWriteString(kSection, "Fldigi", "");
    SettingsWriteString(kSection, "MRP40", "");
    // The order of this list is the order of the elements in the file, because new keys are
    // appended as they are written.
    for (const char* flag :
         {"Fldigi_KeepOnTop", "Freq", "Mode", "SWLMode", "WO", "OmniRig", "AutoFldigi"}) {
        SettingsWriteBool(kSection, flag, false);
    }
    ASSERT_TRUE(Close());
    // The whole file is compared, which pins down the writer's format: no byte order mark, CR LF
    // after each line, two spaces per level, flags as "False", and the CONFIG and Settings
    // elements created on demand.
    EXPECT_EQ(ReadBytes(ConfigPath()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<CONFIG>\r\n"
              "  <Settings>\r\n"
              "    <Fldigi_KeepOnTop Value=\"False\"/>\r\n"
              "    <Freq Value=\"False\"/>\r\n"
              "    <Mode Value=\"False\"/>\r\n"
              "    <SWLMode Value=\"False\"/>\r\n"
              "    <WO Value=\"False\"/>\r\n"
              "    <OmniRig Value=\"False\"/>\r\n"
              "    <AutoFldigi Value=\"False\"/>\r\n"
              "  </Settings>\r\n"
              "</CONFIG>\r\n");
}

TEST_F(SettingsStoreTest, MissingFileIsNotCreatedWhenNothingChanged) {
    SettingsOpen(ConfigPath());
    // This write has no effect, so the changed-mark stays clear and closing has nothing to save.
    SettingsWriteString(kSection, "Fldigi", "");
    ASSERT_TRUE(Close());
    // An empty folder also rules out a temporary file left by the store.
    EXPECT_TRUE(Entries().empty());
}

TEST_F(SettingsStoreTest, CarriesUnknownContentOverAndAppendsNewKeysInWriteOrder) {
    // The input has a byte order mark, LF line ends, tabs, an upper-case encoding name and a
    // standalone mark, none of which the writer keeps. The comments, the document type, the
    // foreign elements and attributes, and the editor instruction must come through.
    OpenWith(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<!DOCTYPE CONFIG>\n"
        "<!-- written by hand -->\n"
        "<CONFIG Version=\"2\">\n"
        "\t<Window Left=\"10\"><Note>keep &amp; me<![CDATA[<raw>]]></Note></Window>\n"
        "\t<Settings Owner=\"me\">\n"
        "\t\t<Freq Value=\"False\" Extra=\"x\"/>\n"
        "\t\t<?editor mark?>\n"
        "\t</Settings>\n"
        "</CONFIG>\n"
        "<!-- end -->\n");
    SettingsWriteBool(kSection, "WO", true);
    SettingsWriteString(kSection, "Fldigi", "C:\\Fldigi\\fldigi.exe");
    SettingsWriteBool(kSection, "Freq", true);
    // WO was already added by the first write, so this one changes it in place. It therefore stays
    // ahead of Fldigi in the output and ends as "False".
    SettingsWriteBool(kSection, "WO", false);
    ASSERT_TRUE(Close());
    // Layout is renewed only where it carries no text. Note contains text and a CDATA section, so
    // it stays on one line: added blanks would become part of its content.
    EXPECT_EQ(ReadBytes(ConfigPath()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<!DOCTYPE CONFIG>\r\n"
              "<!-- written by hand -->\r\n"
              "<CONFIG Version=\"2\">\r\n"
              "  <Window Left=\"10\">\r\n"
              "    <Note>keep &amp; me<![CDATA[<raw>]]></Note>\r\n"
              "  </Window>\r\n"
              "  <Settings Owner=\"me\">\r\n"
              "    <Freq Value=\"True\" Extra=\"x\"/>\r\n"
              "    <?editor mark?>\r\n"
              "    <WO Value=\"False\"/>\r\n"
              "    <Fldigi Value=\"C:\\Fldigi\\fldigi.exe\"/>\r\n"
              "  </Settings>\r\n"
              "</CONFIG>\r\n"
              "<!-- end -->\r\n");
}

TEST_F(SettingsStoreTest, StoredTextsReadBackExactly) {
    // These texts would be damaged without escaping. Markup characters and quotes would break the
    // attribute, a parser turns a raw tab or line break in an attribute into a space, and a typed
    // "&amp;" would be read back as a bare ampersand.
    const std::string texts[] = {
        "C:\\Program Files\\Zürich Ω\\fldigi.exe",
        "a&b<c>d\"e'f",
        "tab\tline\nreturn\r end",
        "&amp; stays as typed",
        "\xF0\x9F\x93\xBB radio",
    };
    SettingsOpen(ConfigPath());
    // The keys are K0 to K4, one for each text.
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SettingsWriteString(kSection, "K" + std::to_string(i), texts[i]);
    }
    ASSERT_TRUE(Close());
    std::string written = ReadBytes(ConfigPath());
    // Characters outside ASCII are stored as their own bytes, not as numeric references.
    EXPECT_NE(written.find("Zürich Ω"), std::string::npos) << "stored as UTF-8";

    SettingsOpen(ConfigPath());
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(SettingsReadString(kSection, "K" + std::to_string(i), ""), texts[i]);
    }
    // Writing back the text just read must compare equal to the stored value after its escapes are
    // resolved. A repeated save must not escape anything twice or change the file otherwise.
    SettingsWriteString(kSection, "K0", texts[0]);
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadBytes(ConfigPath()), written) << "reading back changed nothing";
}

TEST_F(SettingsStoreTest, RejectsFilesThatAreNotAConfigDocument) {
    // A file cut off in the middle of an attribute value, as an interrupted write might leave it.
    const std::string truncated =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<CONFIG>\r\n  <Settings>\r\n"
        "    <Freq Value=\"Tr";
    // The cases cover input that ends too early, a second or wrong root element, text outside the
    // root, repeated or unquoted attributes, unknown or out-of-range references, invalid UTF-8,
    // bad names, and declarations in the wrong place. Root names count letter case, so Config is
    // refused.
    const std::string cases[] = {
        "",
        " \r\n",
        truncated,
        "<CONFIG>",
        "<CONFIG><Settings></CONFIG>",
        "<CONFIG><Settings>",
        "<CONFIG/><CONFIG/>",
        "<CONFIG/><Settings/>",
        "<Config/>",
        "<Settings><Fldigi Value=\"x\"/></Settings>",
        "<CONFIG/>junk",
        std::string("<CONFIG/>\0<more/>", 17),
        std::string("\x00\x01\x02\xff\xfe", 5),
        "\xff\xfe<\0C\0O\0N\0F\0I\0G\0/\0>\0",
        "<CONFIG a=\"1\" a=\"2\"/>",
        "<CONFIG a=\"1\"b=\"2\"/>",
        "<CONFIG a=\"x<y\"/>",
        "<CONFIG a=unquoted/>",
        "<CONFIG>&bogus;</CONFIG>",
        "<CONFIG>a & b</CONFIG>",
        "<CONFIG a=\"&#0;\"/>",
        "<CONFIG a=\"&#x110000;\"/>",
        "<CONFIG a=\"C:\\Z\xfcrich\"/>",
        "<CONFIG>\x01</CONFIG>",
        "<1CONFIG/>",
        "<CONFIG><a-b/><1x/></CONFIG>",
        "<!ELEMENT x><CONFIG/>",
        " <?xml version=\"1.0\"?><CONFIG/>",
        "<CONFIG/><?xml version=\"1.0\"?>",
        "<![CDATA[x]]><CONFIG/>",
        "<CONFIG/><!DOCTYPE CONFIG>",
        "<CONFIG><!-- a -- b --></CONFIG>",
        "<CONFIG>]]></CONFIG>",
        "<CONFIG>" + std::string(300, 'x') + "</CONFIG><",
        "<CONFIG>" +
            [] {
                std::string deep;
                // None of these 100000 tags is closed, so the document is malformed, and its depth
                // must end in the same exception instead of exhausting the stack.
                for (int i = 0; i < 100000; ++i) deep += "<a>";
                return deep;
            }(),
    };
    for (const std::string& bytes : cases) {
        WriteBytes(ConfigPath(), bytes);
        EXPECT_THROW(SettingsOpen(ConfigPath()), settings::SettingsError) << bytes;
        // A store that failed to open writes nothing over the file.
        SettingsWriteString(kSection, "Fldigi", "x");
        // Closing still succeeds after a failed open: there is no document to save, and the write
        // before it was dropped.
        Close();
        // The rejected file keeps its exact bytes, so a user can still repair it by hand.
        EXPECT_EQ(ReadBytes(ConfigPath()), bytes);
    }
}

TEST_F(SettingsStoreTest, AcceptsAnyLayoutOfAWellFormedDocument) {
    // The counterpart to the 100000 levels refused above: 200 levels, properly closed, have to be
    // accepted.
    std::string nested = "<CONFIG><Settings><Freq Value=\"True\"/></Settings>";
    for (int i = 0; i < 200; ++i) nested += "<a>";
    for (int i = 0; i < 200; ++i) nested += "</a>";
    nested += "</CONFIG>";
    // The same setting in different dress: with a byte order mark, with single quotes, with blanks
    // and line breaks inside tags and around the equals sign, and with a document type that has an
    // internal subset.
    const std::string cases[] = {
        "<CONFIG><Settings><Freq Value=\"True\"/></Settings></CONFIG>",
        "\xEF\xBB\xBF<CONFIG><Settings><Freq Value=\"True\"/></Settings></CONFIG>",
        "<?xml version=\"1.0\"?>\n<CONFIG>\n<Settings>\n<Freq Value='True'/>\n</Settings>\n"
        "</CONFIG>\n",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<CONFIG >\r\n\t<Settings\r\n>"
        "<Freq\r\n  Value = \"True\" /></Settings ></CONFIG\r\n>\r\n\r\n",
        "<!DOCTYPE CONFIG [<!ELEMENT CONFIG ANY>]><CONFIG><Settings><Freq Value=\"True\"/>"
        "</Settings></CONFIG>",
        nested,
    };
    for (const std::string& bytes : cases) {
        WriteBytes(ConfigPath(), bytes);
        ASSERT_NO_THROW(SettingsOpen(ConfigPath())) << bytes;
        // The default is false, so true can only have come from the file.
        EXPECT_TRUE(SettingsReadBool(kSection, "Freq", false)) << bytes;
        Close();
    }
}

TEST_F(SettingsStoreTest, AFailedWriteReportsTheFileAndKeepsTheOldContent) {
    const std::string old = "<CONFIG><Settings><Freq Value=\"True\"/></Settings></CONFIG>";
    using Path = std::filesystem::path;
    // The path is relative to the test's folder. breakTarget spoils it between open and close, and
    // oldSurvives is false where that step itself removes the old file, leaving nothing to
    // compare.
    struct Case {
        const char* file;
        void (*breakTarget)(const Path& config);
        const char* reason;
        bool oldSurvives;
    };
    const Case cases[] = {
        {"Config.conf",
         [](const Path& config) {
             // Leaves only the owner's read permission, so the file still exists but may not be
             // opened for writing.
             std::filesystem::permissions(config, std::filesystem::perms::owner_read);
         },
         "Permission denied", true},
        {"Config.conf",
         [](const Path& config) {
             // A folder now has the file's name, so the path exists but cannot be written as a
             // file.
             std::filesystem::remove(config);
             std::filesystem::create_directory(config);
         },
         "Is a directory", false},
        {"gone/Config.conf",
         [](const Path& config) { std::filesystem::remove_all(config.parent_path()); },
         "No such file or directory", false},
    };
    for (const Case& c : cases) {
        Path config = folder_ / c.file;
        // Needed for "gone/Config.conf", whose parent does not exist yet. For the other cases the
        // parent is the test's folder and nothing happens.
        std::filesystem::create_directories(config.parent_path());
        WriteBytes(config, old);
        SettingsOpen(config);
        // The flag goes from true to false, which sets the changed-mark. Without a change the
        // close would write nothing and could not fail.
        SettingsWriteBool(kSection, "Freq", false);
        c.breakTarget(config);
        std::string error;
        EXPECT_FALSE(SettingsClose(error)) << c.file << " " << c.reason;
        // The message has a fixed form: the full path, then the system's reason.
        EXPECT_EQ(error, "Unable to write configuration file " + config.string() + ": " + c.reason);
        if (c.oldSurvives) {
            EXPECT_EQ(ReadBytes(config), old);
        }
        // Gives the owner's rights back after the read-only case. In the last case the path no
        // longer exists, so the error is ignored.
        std::filesystem::permissions(config, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored_);
        // The first part of the path is what has to go: "gone" for "gone/Config.conf", and the
        // file or folder itself for "Config.conf".
        std::filesystem::remove_all(folder_ / Path(c.file).begin()->string(), ignored_);
        EXPECT_TRUE(Entries().empty()) << c.reason << ": nothing left behind";
    }
}

}  // namespace
