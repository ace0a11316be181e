#include "platform/win32/win32_single_instance.h"

#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

Win32SingleInstance::~Win32SingleInstance() {
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool Win32SingleInstance::Claim(const std::string& name) {
    // The name lives in the session's namespace: another user's bridge does not count.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, Utf8ToUtf16("Local\\" + name).c_str());
    const DWORD error = GetLastError();
    if (mutex == nullptr) return true;  // without the mutex the bridge still runs
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    if (mutex_ != nullptr) CloseHandle(mutex_);
    mutex_ = mutex;
    return true;
}

}  // namespace platform::win32
