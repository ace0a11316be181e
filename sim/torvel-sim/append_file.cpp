#include "append_file.h"

#include <windows.h>

#include <algorithm>

namespace torvel_sim {

namespace {

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

}  // namespace

std::wstring ExeDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L".\\";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L".\\" : path.substr(0, slash + 1);
}

bool AppendToFile(const std::wstring& path, const std::string& bytes,
                  const std::string& headerWhenNew) {
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    const bool isNew = GetFileSizeEx(file, &size) && size.QuadPart == 0;
    const bool ok = (!isNew || WriteAll(file, headerWhenNew)) && WriteAll(file, bytes);
    CloseHandle(file);
    return ok;
}

void AppendEventLine(const std::wstring& path, const std::string& line) {
    if (!path.empty()) AppendToFile(path, line + "\r\n");
}

}  // namespace torvel_sim
