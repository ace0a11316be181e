#include "country/country_file_choice.h"

#include <stdexcept>

#include "country/built_in_country_file.h"

namespace country {

namespace {

CountryTable BuiltInTable() {
    std::string error;
    auto table = CountryTable::Parse(BuiltInCountryFile(), error);
    // The build's own file is checked by the tests; a failure here is a broken build.
    if (!table) throw std::logic_error("built-in country file: " + error);
    return std::move(*table);
}

}  // namespace

ChosenCountryTable LoadCountryTable(platform::FileSystem& files,
                                    const std::string& program_folder) {
    const std::string path = program_folder + kCountryFileName;
    if (!files.FileExists(path)) return {BuiltInTable(), {}};
    std::string error;
    const auto text = files.ReadFile(path, error);
    if (text) {
        if (auto table = CountryTable::Parse(*text, error)) return {std::move(*table), {}};
    }
    return {BuiltInTable(), path + " was not used (" + error +
                                "): the country list built into the bridge is used instead."};
}

}  // namespace country
