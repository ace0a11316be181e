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

// Every control of the new-QSO window the bridge writes to or reads: the new-QSO window's
// fields of LoggerField at their own index, then Torvel's "worked" box, which no field of
// Fldigi's fills (the contest window's fields have walks of their own).
using Place = std::size_t;
constexpr Place PlaceOf(LoggerField field) { return static_cast<Place>(field); }
constexpr Place kWorked = PlaceOf(LoggerField::kComment) + 1;
constexpr Place kPlaceCount = kWorked + 1;

constexpr FieldPlace kPlaces[kPlaceCount] = {
    {"TdxButtonEdit", 1}, {"TdxEdit", 9},     {"TdxEdit", 8},   {"TdxEdit", 6},
    {"TRzComboBox", 1},   {"TRzComboBox", 2}, {"TComboBox", 2}, {"TdxLookupEdit", 1},
    {"TEdit", 8},         {"TEdit", 9},       {"TdxMemo", 1},   {"TEdit", 7},
};
// The new-QSO window's fields run up to the comment; the contest window's come after.
static_assert(PlaceOf(LoggerField::kContestHeard) == kWorked);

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
            return FieldControl(PlaceOf(field));
    }
}

bool InContestWindow(LoggerField field) {
    return field == LoggerField::kContestHeard || field == LoggerField::kContestWorked;
}

std::optional<std::string> ReadField(platform::WindowHandle control, LoggerField field) {
    // A comment may run over several lines; every other field is one short line.
    return ReadLoggerText(control, field == LoggerField::kComment ? 4096 : 256);
}

}  // namespace

void ForgetLoggerControls() { Found() = {}; }

bool SetLoggerField(LoggerField field, const std::string& text) {
    return SendLoggerText(FieldControl(field), text);
}

std::optional<std::string> GetLoggerField(LoggerField field) {
    return ReadField(FieldControl(field), field);
}

std::optional<std::string> GetLoggerField(platform::WindowHandle newQso, LoggerField field) {
    return ReadField(
        InContestWindow(field) ? FieldControl(field) : FieldControlIn(newQso, PlaceOf(field)),
        field);
}

bool SetLoggerCall(const std::string& callsign) {
    return SetLoggerField(LoggerField::kCall, callsign);
}
bool SetLoggerName(const std::string& name) { return SetLoggerField(LoggerField::kName, name); }
bool SetLoggerQth(const std::string& qth) { return SetLoggerField(LoggerField::kQth, qth); }
bool SetLoggerGrid(const std::string& locator) {
    return SetLoggerField(LoggerField::kGrid, locator);
}
bool SetLoggerRstRcvd(const std::string& report) {
    return SetLoggerField(LoggerField::kRstRcvd, report);
}
bool SetLoggerRstSent(const std::string& report) {
    return SetLoggerField(LoggerField::kRstSent, report);
}
bool SetLoggerState(const std::string& state) { return SetLoggerField(LoggerField::kState, state); }
bool SetLoggerIota(const std::string& iota) { return SetLoggerField(LoggerField::kIota, iota); }
bool SetLoggerWorked(const std::string& worked) {
    return SendLoggerText(FieldControl(kWorked), worked);
}
bool SetLoggerComment(const std::string& comment) {
    return SetLoggerField(LoggerField::kComment, comment);
}
bool SetLoggerFrequency(const std::string& frequencyOrBand) {
    return SetLoggerField(LoggerField::kFrequency, frequencyOrBand);
}
bool SetLoggerMode(const std::string& mode) { return SetLoggerField(LoggerField::kMode, mode); }

std::string GetLoggerCall() { return GetLoggerCall(NewQsoWindow()); }
std::string GetLoggerCall(platform::WindowHandle newQso) {
    return ReadLoggerText(FieldControlIn(newQso, PlaceOf(LoggerField::kCall)), 10).value_or("");
}
std::string GetLoggerMode() {
    return ReadLoggerText(FieldControl(PlaceOf(LoggerField::kMode)), 10).value_or("");
}

}  // namespace logger
