// The contest window's two exchange fields. Nothing is sent when the contest window is
// not open; each tells whether its edit got the text.
#pragma once

#include <string>

namespace logger {

bool SetContestExchHrd(const std::string& exchange);
bool SetContestExchWkd(const std::string& exchange);

}  // namespace logger
