/*
 * Builds, reads and writes the ADIF logbook file. A record is an ordered list of name and value
 * pairs: RecordOfLogFields makes one from the simulator's state, RecordText turns it into a line
 * and ParseRecord turns file text back into pairs. All writing goes through WriteLogbook, which
 * either appends a single record or replaces the whole content, depending on the access and
 * disposition it is given. Failures to write come back as false with a reason, while reading
 * answers a missing file with an empty list.
 */
#include "logbook.h"

#include <windows.h>
// after windows.h
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "modem_names.h"
#include "text_convert.h"

namespace fldigi_sim {

namespace {

// Fldigi's text files end their lines as the system does.
constexpr char kLineEnd[] = "\r\n";

// Compares without regard to letter case. The casts are needed because toupper is undefined for
// negative char values, which UTF-8 bytes can be.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The length in a tag counts bytes, not characters, as in "<BAND:3>20m"; for UTF-8 text with
// non-ASCII letters it is larger than the number of letters.
std::string RecordText(const LogRecord& record) {
    std::string text;
    for (const auto& [name, value] : record) {
        text += '<' + name + ':' + std::to_string(value.size()) + '>' + value;
    }
    return text + "<EOR>" + kLineEnd;
}

std::string Header(const std::string& path) {
    // Either kind of slash ends the folder part, and a path without one is used whole as the name.
    const std::size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return "File: " + name + kLineEnd + "<ADIF_VER:5>2.2.7" + kLineEnd + "<PROGRAMID:6>fldigi" +
           kLineEnd + "<PROGRAMVERSION:6>4.1.23" + kLineEnd + "<EOH>" + kLineEnd;
}

// ADIF's bands by their lower and upper edge in MHz, as fldigi names them.
std::string BandOf(double mhz) {
    struct Band {
        double low, high;
        const char* name;
    };
    static const Band kBands[] = {
        {1.8, 2.0, "160m"},      {3.5, 4.0, "80m"},      {5.06, 5.45, "60m"},
        {7.0, 7.3, "40m"},       {10.1, 10.15, "30m"},   {14.0, 14.35, "20m"},
        {18.068, 18.168, "17m"}, {21.0, 21.45, "15m"},   {24.89, 24.99, "12m"},
        {28.0, 29.7, "10m"},     {50.0, 54.0, "6m"},     {70.0, 71.0, "4m"},
        {144.0, 148.0, "2m"},    {420.0, 450.0, "70cm"},
    };
    for (const Band& band : kBands) {
        // Both edges belong to the band: 14.0715 and 14.35 are "20m". A frequency outside the
        // table gives an empty name, and Add then leaves the BAND field out.
        if (mhz >= band.low && mhz <= band.high) return band.name;
    }
    return {};
}

void Add(LogRecord& record, const char* name, const std::string& value) {
    if (!value.empty()) record.emplace_back(name, value);
}

std::string LastErrorText(const char* what, DWORD code) {
    return std::string(what) + " failed, Windows error " + std::to_string(code);
}

bool CreateFolderOf(const std::wstring& path, std::string& error) {
    const std::size_t slash = path.find_last_of(L"\\/");
    // A bare file name, or one directly under the root, has no folder to create.
    if (slash == std::wstring::npos || slash == 0) return true;
    std::wstring folder = path.substr(0, slash);
    for (wchar_t& c : folder) {
        // The shell function expects backslashes between the folders.
        if (c == L'/') c = L'\\';
    }
    const int result = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    // A folder that is already there counts as success, so this can run before each write.
    if (result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS || result == ERROR_FILE_EXISTS)
        return true;
    error = LastErrorText("creating the logbook folder", static_cast<DWORD>(result));
    return false;
}

// Writes text into the file opened with that disposition, from its end when appending.
bool WriteLogbook(const std::string& path, DWORD access, DWORD disposition,
                  const std::string& textWhenNew, const std::string& text, std::string& error) {
    const std::wstring wide = ToWide(path);
    if (!CreateFolderOf(wide, error)) return false;
    HANDLE file = CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastErrorText("opening the logbook", GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    // The size decides, not whether the file was just created: an existing empty file gets the
    // header as well.
    const std::string bytes = (size.QuadPart == 0 ? textWhenNew : std::string()) + text;
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Taken before CloseHandle, which could replace the error code.
    const DWORD code = GetLastError();
    CloseHandle(file);
    // A write that stored only some of the bytes is a failure too.
    if (!ok || written != bytes.size()) {
        error = LastErrorText("writing the logbook", code);
        return false;
    }
    return true;
}

// The fields of one record's text: <NAME:LENGTH[:TYPE]>value, in order.
LogRecord ParseRecord(const std::string& text) {
    LogRecord record;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const std::size_t close = text.find('>', at);
        // A tag that is never closed ends the record; the fields found so far are kept.
        if (close == std::string::npos) break;
        const std::string tag = text.substr(at + 1, close - at - 1);
        const std::size_t colon = tag.find(':');
        at = close + 1;
        if (colon == std::string::npos) continue;
        // strtoul stops at a second colon, so the type is ignored: "<BAND:3:S>20m" has length 3.
        const std::size_t length = std::strtoul(tag.c_str() + colon + 1, nullptr, 10);
        record.emplace_back(tag.substr(0, colon), text.substr(at, length));
        // Jumping over the value by its length lets a value contain '<'. A length past the end of
        // the text ends the loop, as the next find starts beyond the text and finds nothing.
        at += length;
    }
    return record;
}

// The first field of that name counts. A missing field and an empty one look the same to the
// caller.
std::string FieldOf(const LogRecord& record, const std::string& name) {
    for (const auto& [field, value] : record) {
        if (SameName(field, name)) return value;
    }
    return {};
}

std::size_t FindTag(const std::string& text, const std::string& tag, std::size_t from) {
    for (std::size_t at = text.find('<', from); at != std::string::npos;
         at = text.find('<', at + 1)) {
        // Near the end of the text the piece is shorter than the tag, and SameName turns it down
        // by its size.
        if (SameName(text.substr(at, tag.size()), tag)) return at;
    }
    return std::string::npos;
}

}  // namespace

std::string DefaultLogbookPath() {
    wchar_t profile[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile))) {
        // The environment variable stands in when the shell cannot name the profile folder.
        GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    }
    return ToUtf8(profile) + "\\fldigi.files\\logs\\logbook.adi";
}

LogRecord RecordOfLogFields(const SimState& state) {
    SYSTEMTIME now;
    // Date and time come from one reading of the UTC clock, so they agree even when midnight
    // passes during the call.
    GetSystemTime(&now);
    char date[16], time[16], mhz[32] = "";
    std::snprintf(date, sizeof date, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    std::snprintf(time, sizeof time, "%02u%02u%02u", now.wHour, now.wMinute, now.wSecond);
    char* end = nullptr;
    const double khz = std::strtod(state.logFrequency.c_str(), &end);
    // The whole text must be a number, since sim.set_frequency can store any text there. Otherwise
    // FREQ and BAND are both left out.
    const bool hasFrequency = end && *end == '\0' && end != state.logFrequency.c_str();
    // The log holds kHz and ADIF wants MHz: "14071.500" becomes "14.071500".
    if (hasFrequency) std::snprintf(mhz, sizeof mhz, "%.6f", khz / 1000.0);
    const LogFields& log = state.log;
    LogRecord record;
    Add(record, "FREQ", mhz);
    Add(record, "CALL", log.call);
    Add(record, "MODE", AdifModeOf(state.modem));
    Add(record, "NAME", log.name);
    Add(record, "QSO_DATE", log.dateOn.empty() ? date : log.dateOn);
    Add(record, "QSO_DATE_OFF", date);
    Add(record, "TIME_OFF", time);
    // Seconds are set to zero: without a stored time on, a record saved at 142537 gets 142500.
    Add(record, "TIME_ON", log.timeOn.empty() ? std::string(time, 4) + "00" : log.timeOn + "00");
    Add(record, "QTH", log.qth);
    Add(record, "RST_RCVD", log.rstIn);
    Add(record, "RST_SENT", log.rstOut);
    Add(record, "GRIDSQUARE", log.locator);
    Add(record, "BAND", hasFrequency ? BandOf(khz / 1000.0) : std::string());
    Add(record, "STX", "000");
    return record;
}

std::vector<LogRecord> ReadLogbook(const std::string& path) {
    std::vector<LogRecord> records;
    HANDLE file = CreateFileW(ToWide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return records;
    std::string text;
    char buffer[64 * 1024];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    const std::size_t header = FindTag(text, "<EOH>", 0);
    // Without a header the records start at the beginning of the file. Both "<EOH>" and "<EOR>"
    // are 5 characters long, hence the 5 here and below.
    std::size_t at = header == std::string::npos ? 0 : header + 5;
    for (std::size_t end = FindTag(text, "<EOR>", at); end != std::string::npos;
         end = FindTag(text, "<EOR>", at)) {
        LogRecord record = ParseRecord(text.substr(at, end - at));
        if (!record.empty()) records.push_back(std::move(record));
        // Text after the last "<EOR>" is never turned into a record.
        at = end + 5;
    }
    return records;
}

bool AppendRecord(const std::string& path, const LogRecord& record, std::string& error) {
    // FILE_APPEND_DATA puts the write at the end of the file, and OPEN_ALWAYS creates the file
    // when it is missing.
    return WriteLogbook(path, FILE_APPEND_DATA, OPEN_ALWAYS, Header(path), RecordText(record),
                        error);
}

bool RewriteLogbook(const std::string& path, std::vector<LogRecord>& records, std::string& error) {
    const auto order = [](const LogRecord& record) {
        // Dates and times are digits of fixed width, so comparing the keys as text orders them by
        // time, then by call.
        return FieldOf(record, "QSO_DATE_OFF") + FieldOf(record, "TIME_OFF") + " " +
               FieldOf(record, "CALL");
    };
    // Records with equal keys keep their order. The sort moves records inside the caller's vector,
    // so references into it no longer point at the same record afterwards.
    std::stable_sort(records.begin(), records.end(),
                     [&](const LogRecord& a, const LogRecord& b) { return order(a) < order(b); });
    return WriteLogbookInOrder(path, records, error);
}

bool WriteLogbookInOrder(const std::string& path, const std::vector<LogRecord>& records,
                         std::string& error) {
    std::string text = Header(path);
    for (const LogRecord& record : records) text += RecordText(record);
    // TRUNCATE_EXISTING fails when there is no file, and CREATE_NEW then makes one. The header is
    // already in the text, so nothing is passed for a new file.
    return WriteLogbook(path, GENERIC_WRITE, TRUNCATE_EXISTING, "", text, error) ||
           WriteLogbook(path, GENERIC_WRITE, CREATE_NEW, "", text, error);
}

bool EditRecord(LogRecord& record, const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    // The first '=' splits the assignment, so a value may contain more of them. "NAME=" is valid
    // and sets an empty value, while "=VALUE" is turned down.
    if (equals == std::string::npos || equals == 0) return false;
    const std::string name = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    for (auto& field : record) {
        if (SameName(field.first, name)) {
            field.second = value;
            return true;
        }
    }
    record.emplace_back(name, value);
    return true;
}

}  // namespace fldigi_sim
