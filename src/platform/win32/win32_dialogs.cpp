#include "platform/win32/win32_dialogs.h"

#include <commdlg.h>

#include <vector>

#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

// "Description|pattern|..." as the dialog wants it: parts ended by zeros, and one
// more zero at the end.
std::wstring FilterText(const std::string& filter) {
    std::wstring text = Utf8ToUtf16(filter);
    for (wchar_t& c : text) {
        if (c == L'|') c = L'\0';
    }
    text.push_back(L'\0');
    text.push_back(L'\0');
    return text;
}

}  // namespace

std::optional<std::string> RunOpenFileDialog(HWND owner, const ui::FileDialogOptions& options) {
    // Room for long paths.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring initialName = Utf8ToUtf16(options.fileName);
    initialName.copy(file.data(), file.size() - 1);
    std::string ext = options.defaultExt;
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);  // the dialog wants "exe"
    const std::wstring defaultExt = Utf8ToUtf16(ext);
    const std::wstring filter =
        options.filter.empty() ? std::wstring() : FilterText(options.filter);
    const std::wstring initialDir = Utf8ToUtf16(options.initialDir);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = filter.empty() ? 0 : 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    ofn.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&ofn)) return std::nullopt;
    return Utf16ToUtf8(file.data());
}

void RunMessageBox(HWND owner, const std::string& text, const std::string& caption,
                   ui::MessageIcon icon) {
    UINT flags = MB_OK | MB_SETFOREGROUND;
    flags |= icon == ui::MessageIcon::kError ? MB_ICONERROR : MB_ICONINFORMATION;
    if (owner == nullptr) flags |= MB_TASKMODAL;
    MessageBoxW(owner, Utf8ToUtf16(text).c_str(), Utf8ToUtf16(caption).c_str(), flags);
}

}  // namespace platform::win32
