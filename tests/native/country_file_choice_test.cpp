// The country file beside the program wins over the built-in one, unless it is no
// country file: then the built-in one stays and the note says why.
#include "country/country_file_choice.h"

#include <gtest/gtest.h>

#include "country/call_country.h"
#include "settings_test_folder.h"

namespace {

class CountryFileChoiceTest : public SettingsFolderTest {
  protected:
    // An empty file name makes PathOf give the folder itself, the same one in which the tests
    // below write cty.dat.
    std::string Folder() const { return PathOf(""); }
};

TEST_F(CountryFileChoiceTest, WithoutAFileBesideTheBuiltInOneIsUsed) {
    const auto chosen = country::LoadCountryTable(files_, Folder());
    EXPECT_EQ(chosen.note, "");
    // A lower bound lets the built-in list gain or lose a few entities, yet still tells it from
    // the one-entity file of the next test.
    EXPECT_GT(chosen.table.EntityCount(), 300u);
}

TEST_F(CountryFileChoiceTest, AFileBesideTheProgramWins) {
    WriteBytes(PathOf("cty.dat"), "Testland: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n    DL;\n");
    const auto chosen = country::LoadCountryTable(files_, Folder());
    EXPECT_EQ(chosen.note, "");
    // Exactly one entity shows that the file replaces the built-in list and is not merged into it.
    // The assertion also ends the test before a wrong table is searched.
    ASSERT_EQ(chosen.table.EntityCount(), 1u);
    const auto dl = country::CountryOfCall(chosen.table, "DL1ABC");
    ASSERT_TRUE(dl);
    EXPECT_EQ(chosen.table.EntityAt(dl->entity).name, "Testland");
}

TEST_F(CountryFileChoiceTest, ADamagedFileBesideLeavesTheBuiltInOneAndSaysWhy) {
    WriteBytes(PathOf("cty.dat"), "<html>502 Bad Gateway</html>\n");
    const auto chosen = country::LoadCountryTable(files_, Folder());
    // The note is the file's full path, the parser's own refusal with its line number in brackets,
    // and what is used instead; a change to the parser's wording therefore breaks this text too.
    EXPECT_EQ(chosen.note, PathOf("cty.dat") +
                               " was not used (line 1: an entity line needs eight fields, each "
                               "ended by ':'): the country list built into the bridge is used "
                               "instead.");
    EXPECT_GT(chosen.table.EntityCount(), 300u);
}

}  // namespace
