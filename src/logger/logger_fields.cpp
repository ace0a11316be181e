#include "logger/logger_fields.h"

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

platform::WindowHandle FieldControl(const FieldPlace& place) {
    return ChildOfClass(LocateQsoPanel(), place.className, place.position);
}

void WriteField(const FieldPlace& place, const std::string& text) {
    SendLoggerText(FieldControl(place), text);
}

}  // namespace

void SetLoggerCall(const std::string& callsign) { WriteField(kCall, callsign); }
void SetLoggerName(const std::string& name) { WriteField(kName, name); }
void SetLoggerQth(const std::string& qth) { WriteField(kQth, qth); }
void SetLoggerGrid(const std::string& locator) { WriteField(kGrid, locator); }
void SetLoggerRstRcvd(const std::string& report) { WriteField(kRstRcvd, report); }
void SetLoggerRstSent(const std::string& report) { WriteField(kRstSent, report); }
void SetLoggerState(const std::string& state) { WriteField(kState, state); }
void SetLoggerIota(const std::string& iota) { WriteField(kIota, iota); }
void SetLoggerWorked(const std::string& worked) { WriteField(kWorked, worked); }
void SetLoggerComment(const std::string& comment) { WriteField(kComment, comment); }
void SetLoggerFrequency(const std::string& frequencyOrBand) {
    WriteField(kFrequency, frequencyOrBand);
}
void SetLoggerMode(const std::string& mode) { WriteField(kMode, mode); }

std::string GetLoggerCall() { return ReadLoggerText(FieldControl(kCall)); }
std::string GetLoggerMode() { return ReadLoggerText(FieldControl(kMode)); }

}  // namespace logger
