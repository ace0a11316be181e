#include "logger/logger_fields.h"

#include <array>

#include "logger/logger_contest.h"
#include "logger/logger_walk.h"
#include "platform/platform.h"

namespace logger {

namespace {

// Where a field's control sits under the field panel: its class and its position among
// the panel's children of that class.
struct FieldPlace {
    const char* className;
    int position;
};

// Every control of the new-QSO window the bridge writes to or reads, the fields of
// LoggerField first, in its order (the contest window's fields have walks of their own).
enum Place : std::size_t {
    kCall,
    kName,
    kQth,
    kGrid,
    kRstRcvd,
    kRstSent,
    kFrequency,
    kMode,
    kState,
    kIota,
    kComment,
    kWorked,
    kPlaceCount,
};

constexpr FieldPlace kPlaces[kPlaceCount] = {
    {"TdxButtonEdit", 1}, {"TdxEdit", 9},     {"TdxEdit", 8},   {"TdxEdit", 6},
    {"TRzComboBox", 1},   {"TRzComboBox", 2}, {"TComboBox", 2}, {"TdxLookupEdit", 1},
    {"TEdit", 8},         {"TEdit", 9},       {"TdxMemo", 1},   {"TEdit", 7},
};
static_assert(static_cast<std::size_t>(LoggerField::kMode) == kMode);
static_assert(static_cast<std::size_t>(LoggerField::kComment) == kComment);

// The controls found under one new-QSO window. A walk to a control is nine searches among
// Torvel's windows, each a request to the window server, and the tick reads the call on every
// tick: a control found stays in use while the window found first in Z order is the same one
// and the control is still a window (Torvel makes a control anew when it rebuilds a panel).
struct FoundControls {
    platform::WindowHandle window = 0;
    std::array<platform::WindowHandle, kPlaceCount> controls{};
};

FoundControls& Found() {
    static FoundControls found;
    return found;
}

platform::WindowHandle FieldControlIn(platform::WindowHandle window, Place place) {
    FoundControls& found = Found();
    if (window != found.window) found = {.window = window};
    platform::WindowHandle& control = found.controls[place];
    if (control != 0 && platform::Windows().IsWindow(control)) return control;
    control =
        ChildOfClass(LocateQsoPanelOf(window), kPlaces[place].className, kPlaces[place].position);
    return control;
}

platform::WindowHandle FieldControl(Place place) { return FieldControlIn(NewQsoWindow(), place); }

platform::WindowHandle FieldControl(LoggerField field) {
    switch (field) {
        case LoggerField::kContestHeard:
            return ContestHeardEdit();
        case LoggerField::kContestWorked:
            return ContestWorkedEdit();
        default:
            return FieldControl(static_cast<Place>(field));
    }
}

bool WriteField(Place place, const std::string& text) {
    return SendLoggerText(FieldControl(place), text);
}

}  // namespace

void ForgetLoggerControls() { Found() = {}; }

bool SetLoggerField(LoggerField field, const std::string& text) {
    return SendLoggerText(FieldControl(field), text);
}

std::optional<std::string> GetLoggerField(LoggerField field) {
    // A comment may run over several lines; every other field is one short line.
    return ReadLoggerText(FieldControl(field), field == LoggerField::kComment ? 4096 : 256);
}

bool SetLoggerCall(const std::string& callsign) { return WriteField(kCall, callsign); }
bool SetLoggerName(const std::string& name) { return WriteField(kName, name); }
bool SetLoggerQth(const std::string& qth) { return WriteField(kQth, qth); }
bool SetLoggerGrid(const std::string& locator) { return WriteField(kGrid, locator); }
bool SetLoggerRstRcvd(const std::string& report) { return WriteField(kRstRcvd, report); }
bool SetLoggerRstSent(const std::string& report) { return WriteField(kRstSent, report); }
bool SetLoggerState(const std::string& state) { return WriteField(kState, state); }
bool SetLoggerIota(const std::string& iota) { return WriteField(kIota, iota); }
bool SetLoggerWorked(const std::string& worked) { return WriteField(kWorked, worked); }
bool SetLoggerComment(const std::string& comment) { return WriteField(kComment, comment); }
bool SetLoggerFrequency(const std::string& frequencyOrBand) {
    return WriteField(kFrequency, frequencyOrBand);
}
bool SetLoggerMode(const std::string& mode) { return WriteField(kMode, mode); }

std::string GetLoggerCall() { return GetLoggerCall(NewQsoWindow()); }
std::string GetLoggerCall(platform::WindowHandle newQso) {
    return ReadLoggerText(FieldControlIn(newQso, kCall), 10).value_or("");
}
std::string GetLoggerMode() { return ReadLoggerText(FieldControl(kMode), 10).value_or(""); }

}  // namespace logger
