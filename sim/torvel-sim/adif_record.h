// One contact as an ADIF record, from the texts the new-QSO window shows.
#pragma once

#include <string>

namespace torvel_sim {

// Bytes as the controls hold them in the ANSI code page.
struct QsoFields {
    std::string call, name, qth, grid, rstRcvd, rstSent, frequencyBox, mode, state, iota, comment;
};

// The frequency box holds either a band in megahertz as the bridge names it ("14",
// "3.5") or a frequency in kilohertz ("14070.00", point or comma). A band becomes BAND
// with the ADIF band name, a number FREQ in megahertz, anything else FREQ as it stands.
std::string FrequencyBoxField(const std::string& text);

// "<CALL:6>DL1ABC <NAME:4>Hans ... <EOR>\r\n": every field, empty ones as <NAME:0>.
std::string FormatAdifRecord(const QsoFields& fields);

// Written at the top of a new log file.
std::string AdifHeader();

}  // namespace torvel_sim
