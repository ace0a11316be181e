// The band and mode the panel's calls are judged for: Fldigi's dial and modem of the
// latest tick, or, for what Fldigi gives none of, the band and mode Torvel's new-QSO window
// shows; named as the known log keys its QSOs, so that a QSO just made is a dupe.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "logger/logger_fields.h"

namespace app {

struct LogMoment {
    std::string band;  // ADIF's name ("20M"); empty: no band known
    std::string mode;  // the logger's mode ("RTTY", "BPSK31"); empty: none known
    // The keys the known log holds: a QSO saved or a log read anew changes what calls
    // are.
    std::size_t knownKeys = 0;
    friend bool operator==(const LogMoment&, const LogMoment&) = default;
};

// The text Torvel's new-QSO window shows in a field (its frequency box, its mode box), read
// when asked; nothing when it was not read (no window or control, no answer in time).
using ShownInTorvel = std::function<std::optional<std::string>(logger::LoggerField field)>;

// Fldigi's frequency (kHz) and modem name as a tick read them (nothing: not read, or no
// Fldigi). Where they give no band (or no mode: none read, or one in no band, a modem
// Torvel has no mode for), torvelShows is asked for that field, once, and only then
// (unset: Torvel is not asked). What neither gave a text for leaves what the moment had:
// one tick's failed read does not make every call new. What was read and names no band
// (mode) gives none.
LogMoment MomentOf(const LogMoment& before, std::optional<double> kilohertz,
                   const std::optional<std::string>& modemName, std::size_t knownKeys,
                   const ShownInTorvel& torvelShows = {});

const LogMoment& TheLogMoment();
// Whether the moment changed: the panel asks its calls anew.
bool SetLogMoment(const LogMoment& moment);

// The moment a call in the panel is judged for: from now on until the moment changes, the
// ticks look at Torvel's window for what Fldigi gives none of. Without calls judged (none
// shown, no log to judge them by, the panel emptied) Torvel gets no message for it.
const LogMoment& MomentToJudgeBy();

// The tick's moment from what it read of Fldigi, with Torvel's window as MomentOf asks it
// (while calls are judged, through the controls found before, each read within the time
// limit of every message to Torvel); a moment that changed makes the panel ask its calls
// anew.
void FollowLogMoment(std::optional<double> kilohertz, const std::optional<std::string>& modemName);

// No moment known, no call judged: as at start.
void ResetLogMoment();

}  // namespace app
