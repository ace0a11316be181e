#include "platform/win32/win32_file_system.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <string_view>
#include <vector>

namespace platform::win32 {
namespace {

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::string SystemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.pop_back();
    }
    if (text.empty()) return "System error " + std::to_string(code);
    return Utf8(text);
}

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    void Close() {
        if (Valid()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE handle_;
};

std::size_t NameStart(const std::wstring& path) {
    std::size_t delimiter = path.find_last_of(L"\\/:");
    return delimiter == std::wstring::npos ? 0 : delimiter + 1;
}

// "<name>.<hex digits and dashes>.tmp": the names this backend gives its temporary files.
bool IsTemporaryOf(std::wstring_view entry, std::wstring_view name) {
    constexpr std::wstring_view kSuffix = L".tmp";
    if (entry.size() <= name.size() + 1 + kSuffix.size()) return false;
    if (_wcsnicmp(entry.data(), name.data(), name.size()) != 0 || entry[name.size()] != L'.' ||
        !entry.ends_with(kSuffix)) {
        return false;
    }
    std::wstring_view middle =
        entry.substr(name.size() + 1, entry.size() - name.size() - 1 - kSuffix.size());
    for (wchar_t c : middle) {
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || c == L'-')) return false;
    }
    return true;
}

// A live writer holds its temporary file open without sharing, so deleting it fails;
// what can be deleted was left by a writer that died.
void RemoveStaleTemporaries(const std::wstring& target) {
    std::size_t nameStart = NameStart(target);
    std::wstring folder = target.substr(0, nameStart);
    std::wstring name = target.substr(nameStart);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((target + L".*.tmp").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> stale;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            IsTemporaryOf(found.cFileName, name)) {
            stale.push_back(folder + found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::wstring& path : stale) DeleteFileW(path.c_str());
}

std::wstring TemporaryName(const std::wstring& target) {
    static std::atomic<unsigned> counter{0};
    wchar_t unique[64];
    std::swprintf(unique, 64, L".%lx-%x-%llx.tmp", GetCurrentProcessId(), counter++,
                  static_cast<unsigned long long>(GetTickCount64()));
    return target + unique;
}

// Whether a write may replace what is at target: nothing, or a file that is not read-only.
bool MayReplace(const std::wstring& target, std::string& error) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        error = SystemMessage(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

// A new file of a name no other has, beside target, open for writing (its name into
// temporary); INVALID_HANDLE_VALUE, with error, when the folder takes none.
HANDLE CreateTemporaryBeside(const std::wstring& target, DWORD attributes, std::wstring& temporary,
                             std::string& error) {
    DWORD code = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(target);
        HANDLE created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     attributes, nullptr);
        if (created != INVALID_HANDLE_VALUE) return created;
        code = GetLastError();
        if (code != ERROR_FILE_EXISTS) break;
    }
    error = SystemMessage(code);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool Win32FileSystem::FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::RemoveFile(const std::string& path) {
    return DeleteFileW(Wide(path).c_str()) != 0;
}

bool Win32FileSystem::FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<FileStamp> Win32FileSystem::StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    return FileStamp{(static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                     (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                         data.ftLastWriteTime.dwLowDateTime};
}

std::optional<std::string> Win32FileSystem::ReadFile(const std::string& path, std::string& error) {
    return ReadFileFrom(path, 0, error);
}

std::optional<std::string> Win32FileSystem::ReadFileFrom(const std::string& path,
                                                         std::uint64_t offset, std::string& error) {
    Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        error = SystemMessage(GetLastError());
        return std::nullopt;
    }
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN)) {
        error = SystemMessage(GetLastError());
        return std::nullopt;
    }
    std::string content;
    std::vector<char> buffer(65536);
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read,
                        nullptr)) {
            error = SystemMessage(GetLastError());
            return std::nullopt;
        }
        if (read == 0) break;
        content.append(buffer.data(), read);
    }
    return content;
}

DWORD Win32FileSystem::WriteContent(HANDLE file, const std::string& content) {
    constexpr std::size_t kMostAtOnce = 1 << 20;
    std::size_t done = 0;
    while (done < content.size()) {
        DWORD part = static_cast<DWORD>(std::min(content.size() - done, kMostAtOnce));
        DWORD written = 0;
        if (!::WriteFile(file, content.data() + done, part, &written, nullptr)) {
            return GetLastError();
        }
        done += written;
    }
    return 0;
}

bool Win32FileSystem::CanWriteFile(const std::string& path, std::string& error) {
    const std::wstring target = Wide(path);
    if (!MayReplace(target, error)) return false;
    // A temporary file as the write would make it, gone again when closed.
    std::wstring temporary;
    Handle probe(CreateTemporaryBeside(target, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                       temporary, error));
    return probe.Valid();
}

bool Win32FileSystem::AppendToFile(const std::string& path, const std::string& text,
                                   std::string& error, bool flush) {
    // FILE_APPEND_DATA alone: every write goes to the end, also beside another writer.
    Handle file(CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        error = SystemMessage(GetLastError());
        return false;
    }
    DWORD code = WriteContent(file.Get(), text);
    if (code == 0 && flush && !FlushFileBuffers(file.Get())) code = GetLastError();
    if (code != 0) {
        error = SystemMessage(code);
        return false;
    }
    return true;
}

bool Win32FileSystem::WriteFileAtomic(const std::string& path, const std::string& content,
                                      std::string& error) {
    std::wstring target = Wide(path);
    if (!MayReplace(target, error)) return false;
    RemoveStaleTemporaries(target);

    std::wstring temporary;
    Handle file(CreateTemporaryBeside(target, FILE_ATTRIBUTE_NORMAL, temporary, error));
    if (!file.Valid()) return false;
    DWORD code = WriteContent(file.Get(), content);
    if (code == 0 && !FlushFileBuffers(file.Get())) code = GetLastError();
    file.Close();
    if (code == 0 && !MoveFileExW(temporary.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        code = GetLastError();
    }
    if (code != 0) {
        DeleteFileW(temporary.c_str());
        error = SystemMessage(code);
        return false;
    }
    return true;
}

std::string Win32FileSystem::ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return Utf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform::win32
