// mrp40-sim: stands in for the Morse decoder, whose decoded text the bridge reads out of
// the fourth child of a window titled "MRP40 Morse Decoder".
#include <windows.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "decoder_window.h"
#include "mrp40_options.h"
#include "typing_script.h"
#include "windowing.h"

namespace {

constexpr int kExitBadCommandLine = 2;
constexpr int kExitNoWindow = 3;
constexpr LONGLONG kMaxScriptBytes = 64 << 20;

using sim_common::CommandLineArguments;
using sim_common::ReportError;

std::string ToAnsi(const std::wstring& text) {
    if (text.empty()) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string bytes(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                            nullptr, nullptr);
    return bytes;
}

bool ReadFileBytes(const std::wstring& path, std::string& out) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= kMaxScriptBytes;
    if (ok) {
        out.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = out.empty() ||
             (ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &read, nullptr) &&
              read == out.size());
    }
    CloseHandle(file);
    return ok;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace mrp40_sim;
    const ParsedOptions parsed = ParseOptions(CommandLineArguments());
    if (!parsed.options) {
        ReportError(L"mrp40-sim: " + parsed.error + L"\n" + kUsage);
        return kExitBadCommandLine;
    }
    const Options& options = *parsed.options;
    std::string bytes;
    if (options.scriptPath.empty()) {
        bytes = ToAnsi(options.text);
    } else if (!ReadFileBytes(options.scriptPath, bytes)) {
        ReportError(L"mrp40-sim: cannot read the script " + options.scriptPath + L"\n");
        return kExitBadCommandLine;
    }

    if (!RegisterDecoderWindowClass(instance) ||
        !CreateDecoderWindow(instance, options,
                             TypingScript(bytes, options.loop, options.charactersPerSecond))) {
        ReportError(L"mrp40-sim: cannot create the window\n");
        return kExitNoWindow;
    }
    return sim_common::RunMessageLoop();
}
