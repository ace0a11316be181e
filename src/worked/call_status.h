// What a call heard now means against the log, for the band and mode of the moment: the
// one status the panel shows for it, and the same in words for a screen reader.
//
// The first that holds, in this order:
//   new one   its DXCC entity was never worked;
//   new band  the entity was never worked on this band;
//   new mode  the entity was never worked in this mode (on any band);
//   new call  the entity was worked on this band and in this mode, the call never;
//   worked    the call was worked, but not on this band in this mode;
//   dupe      the call was worked on this band in this mode.
// A call of no entity (/MM, /AM, a prefix the country file does not know) has no entity to
// be new: it is a new call, worked or a dupe by the call alone. With no band of the moment
// (nor a mode), nothing can be new on it or a dupe on it: the checks of the band (mode)
// are left out, and a call worked before is worked.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "country/call_country.h"
#include "worked/known_qsos.h"

namespace worked {

enum class CallStatus { NewOne, NewBand, NewMode, NewCall, Worked, Dupe };

struct CallStanding {
    CallStatus status = CallStatus::NewCall;
    std::optional<country::CallCountry> country;  // nothing for a call of no entity
};

CallStanding StandingOf(const KnownQsos& log, std::string_view call, std::string_view band,
                        std::string_view mode);
// Against several logs at once (of one country table, at least one): worked in any is
// worked.
CallStanding StandingOf(std::span<const KnownQsos* const> logs, std::string_view call,
                        std::string_view band, std::string_view mode);

// "new one", "new band", "new mode", "new call", "worked", "dupe".
std::string_view StatusName(CallStatus status);

// The call's country as it is said: "Falkland Islands"; a CQ/WAE-only entity with its
// DXCC entity after it, "Sicily (Italy)"; empty for a call of no entity.
std::string CountryInWords(const country::CountryTable& table, const CallStanding& standing);

}  // namespace worked
