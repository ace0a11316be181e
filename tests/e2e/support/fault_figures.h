// The table of the fault runs: one row per misbehaviour, printed as "[ figure ]" lines
// when the row is made and again, all together, at the end of the program.
#pragma once

#include <string>

namespace e2e {

struct FaultRow {
    std::string fault;
    std::string outcome;    // what the bridge did while the fault lasted
    std::string recovered;  // "yes", "no", or what happened instead
    std::string recoverMs;  // time until data moved again, or "-"
    std::string frozen;     // how long the bridge's window kept others waiting
};

void AddFaultRow(const FaultRow& row);
void PrintFaultTable();

// "%.0f" of a number of milliseconds.
std::string Ms(double milliseconds);

}  // namespace e2e
