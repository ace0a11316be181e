// Fldigi's vocabulary turned into the logging program's: the band for a dial frequency
// and the logger's mode for a modem name, whether Fldigi tells the name or its logbook
// holds the QSO's MODE and SUBMODE.
#pragma once

#include <string>

namespace logger {

// The band text for a frequency in kilohertz written in the regional number format
// ("14070.00" gives "14"); empty when the text is no number or the frequency lies in
// no band. Both ends of every band are inclusive.
std::string FrequencyToBand(const std::string& kilohertz);
// The band as ADIF names it ("20M") for a frequency in kilohertz; empty in no band.
std::string AdifBandOfKilohertz(double khz);

// The band as ADIF names it for what Torvel's frequency box shows, in either form the
// bridge writes there: a band text of FrequencyToBand's ("14" gives "20M") or a frequency
// in kilohertz in the regional number format ("14070.00"). Empty for any other text and
// for a frequency in no band. Blanks around the text are left out.
std::string AdifBandOfLoggerFrequency(const std::string& shown);

// The logger's mode for what Torvel's mode box shows, as RecordToLoggerMode names a
// logbook's MODE ("PSK31" and "BPSK31" give "BPSK31", "olivia" gives "OLIVIA"): the name
// the known log keys a QSO in that mode by. Empty for a text the logger's table has no
// mode for: no mode is claimed on a guess.
std::string LoggerModeOfShownMode(const std::string& shown);

// The logger's mode for a modem name with "-" and "_" already removed, by its family
// whatever the letter case ("RTTY" gives "RTTY", "MT632KL" gives "MT63", "OLIVIA8/500"
// "OLIVIA", "Cont8/500" "CONTESTI"); PSK, MFSK and similar names come back unchanged
// ("8PSK125", "PSK63RC4", "FSQ"); empty for a name the logger has no mode for ("NULL",
// "WEFAX576").
std::string ModemToLoggerMode(const std::string& modem);

// The logger's mode for a logbook record's MODE and SUBMODE (each with "-" and "_"
// removed): the mode ModemToLoggerMode gives for the modem the QSO was made in, so that a
// saved QSO has the mode the bridge wrote while it was made. Fldigi writes ADIF's name
// for some modems ("PSK31" for its BPSK31); the submode, where there is one, names the
// modem within the mode's family.
std::string RecordToLoggerMode(const std::string& mode, const std::string& submode);

}  // namespace logger
