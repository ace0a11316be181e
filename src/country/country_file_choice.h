// Which country file the program goes by: a cty.dat in the program's folder, so that an
// operator can put a newer one there (from country-files.com) without a new build, or the
// one built in.
#pragma once

#include <string>

#include "country/country_table.h"
#include "platform/file_system.h"

namespace country {

struct ChosenCountryTable {
    CountryTable table;
    // Empty when the file beside the program was used or there is none; otherwise what
    // the operator should read: why that file was not used.
    std::string note;
};

// The file name looked for in the program's folder.
inline constexpr char kCountryFileName[] = "cty.dat";

// program_folder ends with its separator. A cty.dat there that cannot be read or is no
// country file leaves the built-in table in force, and the note says so.
ChosenCountryTable LoadCountryTable(platform::FileSystem& files, const std::string& program_folder);

}  // namespace country
