// The entity of a callsign as operators read it, from a country table.
//
// In this order: a call the file lists whole (DL1ABC/P too, when the file lists it so);
// no entity for a maritime or aeronautical mobile (/MM, /AM after the call); the call
// without the parts that tell nothing of where it is (/P, /M, /A, /B, /QRP, /QRPP, /LH);
// then, of two parts left,
// - a single digit after the call moves it to that call area of its own country
//   (W1ABC/4 as W4ABC, UA3ABC/9 as UA9ABC in Asiatic Russia);
// - otherwise the shorter part is where the station is (EA8/DL1ABC and DL1ABC/EA8 in the
//   Canary Islands, the part before the slash when both are as long), unless the file
//   knows no prefix for it: then the other part counts;
// and of one part, the whole call the file lists, else its longest prefix. Parts past two
// are not read. KG4 is Guantanamo Bay only as KG4 with two letters (KG4AB) or as a prefix
// before a call (KG4/W1ABC); other KG4 calls (KG4ABC) are of the United States, as the
// file lists only the prefix and leaves that rule to the program.
#pragma once

#include <optional>
#include <string_view>

#include "country/country_table.h"

namespace country {

struct CallCountry {
    EntityId entity = 0;  // as the file resolves it, CQ/WAE-only entities included
    // The same, or for a CQ/WAE-only entity (Sicily) the DXCC entity it lies in (Italy).
    EntityId dxcc_entity = 0;
    Location location;  // the entity's, with the matched entry's overrides
};

// Nothing for a call of no entity (/MM, /AM, a prefix the file does not know). Letter case
// and blanks around the call do not count.
std::optional<CallCountry> CountryOfCall(const CountryTable& table, std::string_view call);

}  // namespace country
