// Fldigi's vocabulary turned into the logging program's: the band for a dial frequency
// and the logger's mode for a modem name.
#pragma once

#include <string>

namespace logger {

// The band text for a frequency in kilohertz written in the regional number format
// ("14070.00" gives "14"); empty when the text is no number or the frequency lies in
// no band. Both ends of every band are inclusive.
std::string FrequencyToBand(const std::string& kilohertz);

// The logger's mode for a modem name with "-" and "_" already removed ("RTTY" gives
// "RTTY", "MT63500S" gives "MT63"); PSK and MFSK names come back unchanged; empty
// for a name the logger has no mode for.
std::string ModemToLoggerMode(const std::string& modem);

}  // namespace logger
