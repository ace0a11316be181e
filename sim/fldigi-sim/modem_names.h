// The modem names that Fldigi 4.1.23 accepts in modem.set_by_name, in its order, each
// with the MODE it writes into its logbook for a QSO in that modem (read off fldigi
// 4.1.23: "PSK31" for BPSK31, "OLIVIA 8/500" for OLIVIA-8/500, "CONTESTI8/500" for
// Cont-8/500; empty where it writes no MODE). It never writes a SUBMODE.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fldigi_sim {

const std::vector<std::string_view>& ModemNames();

// The logbook's MODE for a modem; the modem's own name for one fldigi does not know.
std::string AdifModeOf(std::string_view modem);

}  // namespace fldigi_sim
