#include "logbook.h"

#include <windows.h>
// after windows.h
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>

#include "text_convert.h"

namespace fldigi_sim {

namespace {

void AddField(std::string& record, const char* name, const std::string& value) {
    if (value.empty()) return;
    char tag[64];
    std::snprintf(tag, sizeof tag, "<%s:%zu>", name, value.size());
    record.append(tag).append(value);
}

std::string Record(const SimState& state) {
    SYSTEMTIME now;
    GetSystemTime(&now);
    char date[16], time[16], mhz[32] = "";
    std::snprintf(date, sizeof date, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    std::snprintf(time, sizeof time, "%02u%02u%02u", now.wHour, now.wMinute, now.wSecond);
    char* end = nullptr;
    const double khz = std::strtod(state.logFrequency.c_str(), &end);
    if (end && *end == '\0' && end != state.logFrequency.c_str()) {
        std::snprintf(mhz, sizeof mhz, "%.6f", khz / 1000.0);
    }
    std::string record;
    AddField(record, "QSO_DATE", date);
    AddField(record, "TIME_ON", time);
    AddField(record, "CALL", state.log.call);
    AddField(record, "NAME", state.log.name);
    AddField(record, "QTH", state.log.qth);
    AddField(record, "GRIDSQUARE", state.log.locator);
    AddField(record, "RST_RCVD", state.log.rstIn);
    AddField(record, "RST_SENT", state.log.rstOut);
    AddField(record, "FREQ", mhz);
    AddField(record, "MODE", state.modem);
    return record + "<EOR>\r\n";
}

std::string LastErrorText(const char* what, DWORD code) {
    return std::string(what) + " failed, Windows error " + std::to_string(code);
}

}  // namespace

std::string DefaultLogbookPath() {
    wchar_t profile[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile))) {
        GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    }
    return ToUtf8(profile) + "\\fldigi.files\\logs\\logbook.adi";
}

bool AppendQso(const std::string& path, const SimState& state, std::string& error) {
    const std::wstring wide = ToWide(path);
    const std::size_t slash = wide.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash > 0) {
        std::wstring folder = wide.substr(0, slash);
        for (wchar_t& c : folder) {
            if (c == L'/') c = L'\\';
        }
        const int result = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
        if (result != ERROR_SUCCESS && result != ERROR_ALREADY_EXISTS &&
            result != ERROR_FILE_EXISTS) {
            error = LastErrorText("creating the logbook folder", static_cast<DWORD>(result));
            return false;
        }
    }
    HANDLE file = CreateFileW(wide.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastErrorText("opening the logbook", GetLastError());
        return false;
    }
    const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
    std::string text;
    if (created) text = "fldigi-sim logbook\r\n<ADIF_VER:5>2.2.7<PROGRAMID:10>fldigi-sim<EOH>\r\n";
    text += Record(state);
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    const DWORD code = GetLastError();
    CloseHandle(file);
    if (!ok || written != text.size()) {
        error = LastErrorText("writing the logbook", code);
        return false;
    }
    return true;
}

}  // namespace fldigi_sim
