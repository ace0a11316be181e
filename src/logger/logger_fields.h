// The new-QSO window's fields: one writer for each, and the two reads. Texts are UTF-8;
// each writer walks to its control anew and replaces the control's whole text.
#pragma once

#include <string>

namespace logger {

void SetLoggerCall(const std::string& callsign);
void SetLoggerName(const std::string& name);
void SetLoggerQth(const std::string& qth);
void SetLoggerGrid(const std::string& locator);
void SetLoggerRstRcvd(const std::string& report);
void SetLoggerRstSent(const std::string& report);
void SetLoggerState(const std::string& state);
void SetLoggerIota(const std::string& iota);
void SetLoggerWorked(const std::string& worked);
void SetLoggerComment(const std::string& comment);
void SetLoggerFrequency(const std::string& frequencyOrBand);
void SetLoggerMode(const std::string& mode);

// The first nine bytes of the text shown; empty when the window is not there.
std::string GetLoggerCall();
std::string GetLoggerMode();

}  // namespace logger
