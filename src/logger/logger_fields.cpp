#include "logger/logger_fields.h"

#include "logger/logger_contest.h"
#include "logger/logger_walk.h"

namespace logger {

namespace {

// Where a field's control sits under the field panel: its class and its position among
// the panel's children of that class.
struct FieldPlace {
    const char* className;
    int position;
};

constexpr FieldPlace kCall{"TdxButtonEdit", 1};
constexpr FieldPlace kName{"TdxEdit", 9};
constexpr FieldPlace kQth{"TdxEdit", 8};
constexpr FieldPlace kGrid{"TdxEdit", 6};
constexpr FieldPlace kRstRcvd{"TRzComboBox", 1};
constexpr FieldPlace kRstSent{"TRzComboBox", 2};
constexpr FieldPlace kState{"TEdit", 8};
constexpr FieldPlace kIota{"TEdit", 9};
constexpr FieldPlace kWorked{"TEdit", 7};
constexpr FieldPlace kComment{"TdxMemo", 1};
constexpr FieldPlace kFrequency{"TComboBox", 2};
constexpr FieldPlace kMode{"TdxLookupEdit", 1};

// In LoggerField's order; the contest window's fields have walks of their own.
constexpr FieldPlace kFieldPlaces[kLoggerFieldCount] = {
    kCall, kName,  kQth,  kGrid,    kRstRcvd, kRstSent, kFrequency,
    kMode, kState, kIota, kComment, {},       {},
};

platform::WindowHandle FieldControl(const FieldPlace& place) {
    return ChildOfClass(LocateQsoPanel(), place.className, place.position);
}

platform::WindowHandle FieldControl(LoggerField field) {
    switch (field) {
        case LoggerField::kContestHeard:
            return ContestHeardEdit();
        case LoggerField::kContestWorked:
            return ContestWorkedEdit();
        default:
            return FieldControl(kFieldPlaces[static_cast<std::size_t>(field)]);
    }
}

bool WriteField(const FieldPlace& place, const std::string& text) {
    return SendLoggerText(FieldControl(place), text);
}

}  // namespace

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

std::string GetLoggerCall() { return ReadLoggerText(FieldControl(kCall), 10).value_or(""); }
std::string GetLoggerMode() { return ReadLoggerText(FieldControl(kMode), 10).value_or(""); }

}  // namespace logger
