// The new-QSO window's fields: one writer for each, and the two reads. Texts are UTF-8;
// each writer finds its control (kept from the last walk while Torvel's new-QSO window is the
// same and the control still there) and replaces the control's whole text, and tells
// whether the control got the text (false: no window or control, or no answer in time).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/window_system.h"

namespace logger {

// The fields the bridge fills from Fldigi, for the code that goes through them in turn.
enum class LoggerField : std::size_t {
    kCall,
    kName,
    kQth,
    kGrid,
    kRstRcvd,
    kRstSent,
    kFrequency,  // the frequency, or the band
    kMode,
    kState,
    kIota,
    kComment,
    // The contest window's: written only while it is open.
    kContestHeard,
    kContestWorked,
};
inline constexpr std::size_t kLoggerFieldCount = 13;

// The field's writer of those below.
bool SetLoggerField(LoggerField field, const std::string& text);
// The field's whole text as the control holds it (ANSI; at most 255 bytes, the comment
// 4095); nothing when the window or the control is missing or did not answer.
std::optional<std::string> GetLoggerField(LoggerField field);
// The same with the new-QSO window the caller has just found (the contest window's fields
// are looked for as ever).
std::optional<std::string> GetLoggerField(platform::WindowHandle newQso, LoggerField field);

bool SetLoggerCall(const std::string& callsign);
bool SetLoggerName(const std::string& name);
bool SetLoggerQth(const std::string& qth);
bool SetLoggerGrid(const std::string& locator);
bool SetLoggerRstRcvd(const std::string& report);
bool SetLoggerRstSent(const std::string& report);
bool SetLoggerState(const std::string& state);
bool SetLoggerIota(const std::string& iota);
bool SetLoggerWorked(const std::string& worked);
bool SetLoggerComment(const std::string& comment);
bool SetLoggerFrequency(const std::string& frequencyOrBand);
bool SetLoggerMode(const std::string& mode);

// Forgets the controls found so far (for a bridge that starts afresh: another window
// system may give the same handles to other windows).
void ForgetLoggerControls();

// The first nine bytes of the text shown; empty when the window is not there.
std::string GetLoggerCall();
// The same in the given new-QSO window (the one the caller has just found).
std::string GetLoggerCall(platform::WindowHandle newQso);
std::string GetLoggerMode();

}  // namespace logger
