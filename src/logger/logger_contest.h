// The contest window's two exchange fields. Nothing is sent when the contest window is
// not open.
#pragma once

#include <string>

namespace logger {

void SetContestExchHrd(const std::string& exchange);
void SetContestExchWkd(const std::string& exchange);

}  // namespace logger
