// The band and mode the panel's calls are judged for: Fldigi's dial and modem of the
// latest tick, named as the known log keys its QSOs, so that a QSO just made is a dupe.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

struct LogMoment {
    std::string band;  // ADIF's name ("20M"); empty: no band known
    std::string mode;  // the logger's mode ("RTTY", "PSK31"); empty: none known
    // The keys the known log holds: a QSO saved or a log read anew changes what calls
    // are.
    std::size_t knownKeys = 0;
    friend bool operator==(const LogMoment&, const LogMoment&) = default;
};

// Fldigi's frequency (kHz) and modem name as a tick read them; a value not read leaves
// what the moment had.
LogMoment MomentOf(const LogMoment& before, std::optional<double> kilohertz,
                   const std::optional<std::string>& modemName, std::size_t knownKeys);

const LogMoment& TheLogMoment();
// Whether the moment changed: the panel asks its calls anew.
bool SetLogMoment(const LogMoment& moment);

}  // namespace app
