// The country table of the file the program is built with, read once for all tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "country/built_in_country_file.h"
#include "country/country_table.h"

inline const country::CountryTable& BuiltInCountryTable() {
    static const country::CountryTable table = [] {
        std::string error;
        auto parsed = country::CountryTable::Parse(country::BuiltInCountryFile(), error);
        if (!parsed) ADD_FAILURE() << error;
        return std::move(parsed).value();
    }();
    return table;
}
