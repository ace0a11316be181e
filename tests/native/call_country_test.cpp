// Calls resolved against the country file the program is built with: the cases the file
// itself makes hard, and the portable forms as operators read them.
#include "country/call_country.h"

#include <gtest/gtest.h>

#include <string>

#include "built_in_country_table.h"

namespace {

struct CallCase {
    const char* call;
    const char* entity;  // "" for no entity
    const char* dxcc;    // the DXCC entity when the file's entity counts for CQ/WAE only
};

void ExpectCountries(const CallCase* begin, const CallCase* end) {
    const auto& table = BuiltInCountryTable();
    for (const CallCase* c = begin; c != end; ++c) {
        const auto country = country::CountryOfCall(table, c->call);
        const std::string entity = country ? table.EntityAt(country->entity).name : "";
        EXPECT_EQ(entity, c->entity) << c->call;
        if (!country) continue;
        const std::string dxcc = table.EntityAt(country->dxcc_entity).name;
        EXPECT_EQ(dxcc, *c->dxcc ? c->dxcc : c->entity) << c->call;
    }
}

TEST(CallCountryTest, TheFilesOwnHardCases) {
    const CallCase cases[] = {
        {"VP8ABC", "Falkland Islands", ""},
        {"DL1ABC", "Fed. Rep. of Germany", ""},
        // Whole calls that differ from their prefix.
        {"3D2ABC", "Fiji", ""},
        {"3D2CR", "Conway Reef", ""},
        {"3D2AG/P", "Rotuma Island", ""},
        {"4U1UN", "United Nations HQ", ""},
        {"4U1ITU", "ITU HQ", ""},
        // Guantanamo Bay is KG4 with two letters; the file lists only the prefix.
        {"KG4AB", "Guantanamo Bay", ""},
        {"KG4AC", "Guantanamo Bay", ""},
        {"KG4ABC", "United States of America", ""},
        {"KG4A", "United States of America", ""},
        {"KG4DFX", "United States of America", ""},
        {"KG4/W1ABC", "Guantanamo Bay", ""},
        {"W1AW/KG4", "Guantanamo Bay", ""},
        // The Chilean islands behind CE0: the longest prefix, and whole calls against it.
        {"CE0YHF", "Easter Island", ""},
        {"CE0ZAB", "Juan Fernandez Islands", ""},
        {"CE0XAB", "San Felix & San Ambrosio", ""},
        {"XR0ZAB", "Juan Fernandez Islands", ""},
        {"XR0ZY", "San Felix & San Ambrosio", ""},
        {"CE0YHF/3", "Chile", ""},
        {"CE3ABC", "Chile", ""},
        // Entities that count for CQ and WAE only, and the DXCC entity they lie in.
        {"IT9ABC", "Sicily", "Italy"},
        {"IG9ABC", "African Italy", "Italy"},
        {"4U1VIC", "Vienna Intl Ctr", "Austria"},
        {"2M0BDR", "Shetland Islands", "Scotland"},
        {"JW0BEA", "Bear Island", "Svalbard"},
        {"TA1ABC", "European Turkey", "Asiatic Turkey"},
        {"UA3ABC", "European Russia", ""},
        {"Q1ABC", "", ""},
    };
    ExpectCountries(std::begin(cases), std::end(cases));
}

TEST(CallCountryTest, PortableFormsAsOperatorsReadThem) {
    const CallCase cases[] = {
        {"EA8/DL1ABC", "Canary Islands", ""},
        {"DL1ABC/EA8", "Canary Islands", ""},
        {"DL1ABC/4X", "Israel", ""},
        {"F/DL1ABC", "France", ""},
        {"DL1ABC/P", "Fed. Rep. of Germany", ""},
        {"dl1abc/p", "Fed. Rep. of Germany", ""},
        {" DL1ABC ", "Fed. Rep. of Germany", ""},
        {"W1ABC/M", "United States of America", ""},
        {"W1ABC/QRP", "United States of America", ""},
        {"W1ABC/R", "United States of America", ""},
        {"W1ABC/A", "United States of America", ""},
        {"EA8/DL1ABC/P", "Canary Islands", ""},
        {"DL1ABC/4X/QRP", "Israel", ""},
        {"DL1ABC/MM", "", ""},
        {"DL1ABC/AM", "", ""},
        {"EA8/DL1ABC/MM", "", ""},
        {"MM/DL1ABC", "Scotland", ""},  // before the call MM is Scotland's prefix
        // A digit after the call is its call area within its own country.
        {"W1ABC/4", "United States of America", ""},
        {"UA3ABC/9", "Asiatic Russia", ""},
        {"UA9ABC/3", "European Russia", ""},
        {"KG4AB/4", "Guantanamo Bay", ""},
        // A place the file knows no prefix for leaves the call's own country.
        {"DL1ABC/Q", "Fed. Rep. of Germany", ""},
        {"/", "", ""},
        {"", "", ""},
    };
    ExpectCountries(std::begin(cases), std::end(cases));
}

TEST(CallCountryTest, TheMatchedEntrysOverridesApply) {
    const auto& table = BuiltInCountryTable();
    struct ZoneCase {
        const char* call;
        int cq, itu;
    };
    const ZoneCase cases[] = {
        {"VE1ABC", 5, 9},        // Canada's own zones
        {"VE2ABC", 5, 4},        // VE2[4]
        {"VE3ABC", 4, 4},        // VE3(4)[4]
        {"UA0DAB", 19, 33},      // UA0(19)[33]
        {"UA0YAB", 23, 32},      // UA0Y(23)[32], the longer prefix
        {"KG4IJS/0", 4, 7},      // =KG4IJS/0(4)[7]
        {"UA3DAB/0", 19, 33},    // moved to call area 0
        {"EA8/DL1ABC", 33, 36},  // the place's zones, not the call's
    };
    for (const auto& c : cases) {
        const auto country = country::CountryOfCall(table, c.call);
        ASSERT_TRUE(country) << c.call;
        EXPECT_EQ(country->location.cq_zone, c.cq) << c.call;
        EXPECT_EQ(country->location.itu_zone, c.itu) << c.call;
    }
}

}  // namespace
