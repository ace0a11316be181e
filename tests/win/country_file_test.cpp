// The country file on Windows: the one built into the program, and a cty.dat with CRLF
// line ends beside it in a folder whose name needs UTF-16, read through the Win32 files.
#include <gtest/gtest.h>

#include "country/call_country.h"
#include "country/country_file_choice.h"
#include "settings_win_folder.h"

namespace {

using CountryFileTest = SettingsWinFolderTest;

std::string EntityOf(const country::CountryTable& table, const char* call) {
    const auto country = country::CountryOfCall(table, call);
    return country ? table.EntityAt(country->entity).name : "";
}

TEST_F(CountryFileTest, TheBuiltInFileServesWhenNoneLiesBeside) {
    const auto chosen = country::LoadCountryTable(files_, PathOf(L""));
    EXPECT_EQ(chosen.note, "");
    EXPECT_EQ(chosen.table.EntityCount(), 346u);
    EXPECT_EQ(EntityOf(chosen.table, "EA8/DL1ABC"), "Canary Islands");
    EXPECT_EQ(EntityOf(chosen.table, "KG4ABC"), "United States of America");
}

TEST_F(CountryFileTest, ACountryFileBesideWins) {
    WriteBytes(L"cty.dat", "Testland: 14: 28: EU: 51.00: -10.00: -1.0: DL:\r\n    DL,=EA8XX;\r\n");
    const auto chosen = country::LoadCountryTable(files_, PathOf(L""));
    EXPECT_EQ(chosen.note, "");
    EXPECT_EQ(EntityOf(chosen.table, "DL1ABC"), "Testland");
    EXPECT_EQ(EntityOf(chosen.table, "EA8XX"), "Testland");
    EXPECT_EQ(EntityOf(chosen.table, "EA8/DL1ABC"), "Testland");  // no EA8 prefix in it
}

}  // namespace
