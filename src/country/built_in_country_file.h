// The country file the program was built with (data/country-files/cty.dat), used when no
// cty.dat lies beside the executable.
#pragma once

#include <string_view>

namespace country {

std::string_view BuiltInCountryFile();

}  // namespace country
