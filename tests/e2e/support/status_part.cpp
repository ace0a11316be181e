/*
 * Reads a status bar that belongs to another process. StatusPartText asks the bar for the text's
 * length, has it write the text into memory allocated inside its own process, and copies that
 * back. Each failure leaves a text in parentheses instead, so callers can put the result straight
 * into a message.
 */
#include "e2e/support/status_part.h"

#include <commctrl.h>

#include <vector>

#include "e2e/support/windows_probe.h"

namespace e2e {

namespace {

// Applies to each message, so one read waits about twice this at most.
constexpr UINT kAnswerLimitMs = 2000;

// Memory in another process, freed when it goes out of scope.
class RemoteBuffer {
  public:
    RemoteBuffer(HANDLE process, std::size_t bytes)
        : process_(process),
          address_(VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE)) {}
    ~RemoteBuffer() {
        // MEM_RELEASE frees the whole allocation and demands a size of 0. The process handle is
        // only borrowed and must still be open here.
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    void* Address() const { return address_; }

  private:
    HANDLE process_;
    void* address_;
};

}  // namespace

std::wstring StatusPartText(HWND bar, int part) {
    DWORD processId = 0;
    GetWindowThreadProcessId(bar, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) return L"(the bar's process cannot be opened)";
    std::wstring text = L"(the bar does not answer)";
    DWORD_PTR lengthWord = 0;
    if (SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0, SMTO_ABORTIFHUNG,
                            kAnswerLimitMs, &lengthWord)) {
        // The low word holds the length in characters, without the terminator; the high word holds
        // the drawing style.
        const std::size_t length = LOWORD(lengthWord);
        RemoteBuffer remote(process, (length + 1) * sizeof(wchar_t));
        std::vector<wchar_t> local(length + 1, L'\0');
        DWORD_PTR ignored = 0;
        SIZE_T read = 0;
        if (remote.Address() &&
            SendMessageTimeoutW(bar, SB_GETTEXTW, static_cast<WPARAM>(part),
                                reinterpret_cast<LPARAM>(remote.Address()), SMTO_ABORTIFHUNG,
                                kAnswerLimitMs, &ignored) &&
            ReadProcessMemory(process, remote.Address(), local.data(),
                              local.size() * sizeof(wchar_t), &read)) {
            text.assign(local.data(), length);
        }
    }
    // The remote buffer went out of scope with the block above, so its memory was freed while this
    // handle was still open.
    CloseHandle(process);
    return text;
}

HWND StatusBarOf(HWND mainWindow) {
    const std::vector<HWND> bars = DescendantsOfClass(mainWindow, L"msctls_statusbar32");
    return bars.empty() ? nullptr : bars.front();
}

}  // namespace e2e
