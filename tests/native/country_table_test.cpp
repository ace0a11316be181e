// Reading a country file: the fields and overrides as the format writes them, what a
// damaged file gets, and which entry a lookup lands on.
#include "country/country_table.h"

#include <gtest/gtest.h>

#include <string>

#include "country/built_in_country_file.h"

namespace {

using country::CountryTable;
using country::EntityScope;

// Two entities as the file writes them (CRLF line ends, as an operator's download may
// have), one counting for CQ/WAE only, and every kind of override.
constexpr char kSmallFile[] =
    "Germany:                  14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\r\n"
    "    DA,DL,DL9Z(15)[29]<47.5/-12.25>{AF}~-3.5~,=DL0XX(16),\r\n"
    "    =DA0ABC;\r\n"
    "\r\n"
    "Heligoland:               14:  28:  EU:   54.18:    -7.88:    -1.0:  *DL/h:\r\n"
    "    =DA0ABC,DL9Z;\r\n";

CountryTable Parse(const std::string& text) {
    std::string error;
    auto table = CountryTable::Parse(text, error);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a refusal is only recorded
    // here. The small file's table is then returned in its place, which lets the caller run on
    // with the failure already reported.
    EXPECT_TRUE(table) << error;
    return table ? std::move(*table) : CountryTable::Parse(kSmallFile, error).value();
}

TEST(CountryTableTest, ReadsEntitiesAndTurnsTheFilesSignsAround) {
    const CountryTable table = Parse(kSmallFile);
    ASSERT_EQ(table.EntityCount(), 2u);
    const auto& germany = table.EntityAt(0);
    EXPECT_EQ(germany.name, "Germany");
    EXPECT_EQ(germany.primary_prefix, "DL");
    EXPECT_FALSE(germany.cq_wae_only);
    EXPECT_EQ(germany.location.cq_zone, 14);
    EXPECT_EQ(germany.location.itu_zone, 28);
    EXPECT_EQ(germany.location.Continent(), "EU");
    EXPECT_FLOAT_EQ(germany.location.latitude, 51.0f);
    EXPECT_FLOAT_EQ(germany.location.longitude, 10.0f);  // the file counts west
    EXPECT_FLOAT_EQ(germany.location.utc_offset, 1.0f);  // and the hours to add to local time
    // The '*' before the prefix in the file is not kept in the name: "*DL/h" becomes "DL/h" with
    // cq_wae_only set.
    EXPECT_EQ(table.EntityAt(1).primary_prefix, "DL/h");
    EXPECT_TRUE(table.EntityAt(1).cq_wae_only);
}

TEST(CountryTableTest, EveryOverrideAppliesToItsEntryAlone) {
    const CountryTable table = Parse(kSmallFile);
    // Both entities list DL9Z, and only Germany's entry carries overrides. DxccOnly leaves
    // Heligoland out; with All the lookup would land on its entry instead.
    const auto z = table.LongestPrefix("DL9ZZ", EntityScope::DxccOnly);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->key, "DL9Z");
    EXPECT_EQ(z->location->cq_zone, 15);
    EXPECT_EQ(z->location->itu_zone, 29);
    EXPECT_FLOAT_EQ(z->location->latitude, 47.5f);
    // Overrides have their signs turned as the entity line's fields do: -12.25 is read as 12.25,
    // and ~-3.5~ below as 3.5.
    EXPECT_FLOAT_EQ(z->location->longitude, 12.25f);
    EXPECT_EQ(z->location->Continent(), "AF");
    EXPECT_FLOAT_EQ(z->location->utc_offset, 3.5f);

    const auto whole = table.WholeCall("DL0XX", EntityScope::All);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->location->cq_zone, 16);
    EXPECT_EQ(whole->location->itu_zone, 28);  // not overridden: the entity's
    // The plain DL entry stands just before DL9Z in the same list, so equality with the whole
    // location of the entity shows that nothing of DL9Z's overrides reached it.
    EXPECT_EQ(*table.LongestPrefix("DL1ABC", EntityScope::All)->location,
              table.EntityAt(0).location);
}

TEST(CountryTableTest, LookupsTakeTheLongestPrefixAndTheScopesEntity) {
    const CountryTable table = Parse(kSmallFile);
    // The two DL9Z entries are equally long, so length cannot decide between them; the scope does.
    EXPECT_EQ(table.LongestPrefix("DL9ZZ", EntityScope::All)->entity, 1);  // CQ/WAE first
    EXPECT_EQ(table.LongestPrefix("DL9ZZ", EntityScope::DxccOnly)->entity, 0);
    // The last argument caps the length of the prefix: DL9Z has four characters and is passed over
    // at a cap of 2, which leaves DL.
    EXPECT_EQ(table.LongestPrefix("DL9ZZ", EntityScope::All, 2)->key, "DL");
    // "=DA0ABC" stands under both entities, so whole calls follow the same order as prefixes: the
    // CQ/WAE entity under All, Germany under DxccOnly.
    EXPECT_EQ(table.WholeCall("DA0ABC", EntityScope::All)->entity, 1);
    EXPECT_EQ(table.WholeCall("DA0ABC", EntityScope::DxccOnly)->entity, 0);
    EXPECT_FALSE(table.WholeCall("DA0AB", EntityScope::All));  // whole calls are whole
    // The shortest prefixes in the small file, DA and DL, have two letters, so a single D matches
    // none: the call must begin with the prefix, not the prefix with the call.
    EXPECT_FALSE(table.LongestPrefix("D", EntityScope::All));
    EXPECT_FALSE(table.LongestPrefix("", EntityScope::All));
}

TEST(CountryTableTest, ADamagedFileIsRefusedWithTheLineAndWhy) {
    const std::string header = "Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n";
    struct BadCase {
        std::string text;
        const char* error;
    };
    const BadCase cases[] = {
        {"", "line 0: no entity line"},
        {"<html><body>Not found</body></html>\n",
         "line 1: an entity line needs eight fields, each ended by ':'"},
        {header + "    DL,DA\n", "line 2: the last entity has no ';' ending its entries"},
        {header + "    DL,DA\n" + header,
         "line 3: an entity line before the ';' that ends the last one"},
        {"    DL;\n", "line 1: an indented line with no entity line before it"},
        {"Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL: x\n    DL;\n",
         "line 1: text after the eighth field"},
        {"Germany: 41: 28: EU: 51.00: -10.00: -1.0: DL:\n    DL;\n",
         "line 1: no CQ zone from 1 to 40"},
        {"Germany: 14: 0: EU: 51.00: -10.00: -1.0: DL:\n    DL;\n",
         "line 1: no ITU zone from 1 to 90"},
        {"Germany: 14: 28: XX: 51.00: -10.00: -1.0: DL:\n    DL;\n", "line 1: no continent"},
        {"Germany: 14: 28: EU: north: -10.00: -1.0: DL:\n    DL;\n",
         "line 1: latitude, longitude and UTC offset must be numbers"},
        {": 14: 28: EU: 51.00: -10.00: -1.0: DL:\n    DL;\n",
         "line 1: an entity needs a name and a primary prefix"},
        {header + "    DL,D-L;\n", "line 2: an entry must be letters, digits and '/'"},
        {header + "    DL(14;\n",
         "line 2: an override must be (CQ), [ITU], <lat/long>, {continent} or ~UTC~"},
        {header + "    DL#;\n", "line 2: an entry must be letters, digits and '/'"},
        {header + "    DL(99);\n", "line 2: an override's value is out of range or no number"},
        {header + "    DL<51>;\n", "line 2: an override's value is out of range or no number"},
        {header + "    DL; DA\n", "line 2: text after the ';' that ends an entity"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a refusal which set no message could not pass on
        // the text left by the case before.
        std::string error;
        EXPECT_FALSE(CountryTable::Parse(c.text, error)) << c.text;
        // The whole message is compared, line number included, so rewording one in the parser
        // means changing it here as well.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(CountryTableTest, TheBuiltInFileIsReadWhole) {
    std::string error;
    const auto table = CountryTable::Parse(country::BuiltInCountryFile(), error);
    ASSERT_TRUE(table) << error;
    // An exact count, which has to be changed together with the built-in file whenever its number
    // of entities changes.
    EXPECT_EQ(table->EntityCount(), 346u);  // the entity lines of the file as shipped
    // 3u << 20 is 3,145,728 bytes, a ceiling on what the parsed table may take up in memory.
    EXPECT_LT(table->MemoryBytes(), 3u << 20);
}

}  // namespace
