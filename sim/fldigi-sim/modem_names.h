// The modem names that Fldigi 4.1.23 accepts in modem.set_by_name, in its order.
#pragma once

#include <string_view>
#include <vector>

namespace fldigi_sim {

const std::vector<std::string_view>& ModemNames();

}  // namespace fldigi_sim
