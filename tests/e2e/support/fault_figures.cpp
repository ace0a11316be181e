/*
 * Keeps the rows in one list for the whole program. AddFaultRow stores and prints a row,
 * PrintFaultTable prints the stored ones under a heading, and both use PrintRow, so the columns
 * agree.
 */
#include "e2e/support/fault_figures.h"

#include <cstdio>
#include <vector>

namespace e2e {

namespace {

std::vector<FaultRow>& Rows() {
    static std::vector<FaultRow> rows;
    return rows;
}

void PrintRow(const FaultRow& r) {
    std::printf("[ figure ] | %s | %s | %s | %s | %s |\n", r.fault.c_str(), r.outcome.c_str(),
                r.recovered.c_str(), r.recoverMs.c_str(), r.frozen.c_str());
}

}  // namespace

void AddFaultRow(const FaultRow& row) {
    Rows().push_back(row);
    PrintRow(row);
    // Flushed so that the row is out even if a later fault run ends the program abruptly.
    std::fflush(stdout);
}

void PrintFaultTable() {
    std::printf(
        "[ figure ] | fault | outcome seen | recovered | time to recover (ms) | "
        "time frozen per call |\n");
    std::printf("[ figure ] |---|---|---|---|---|\n");
    for (const FaultRow& row : Rows()) PrintRow(row);
    std::fflush(stdout);
}

std::string Ms(double milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", milliseconds);
    return text;
}

}  // namespace e2e
