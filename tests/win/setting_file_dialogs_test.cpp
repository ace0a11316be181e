// The "..." buttons' file dialogs on the Setting page, as the operator opens them: the
// "Files of type" list offers what each box wants and, last, every file.
#include <windows.h>

#include <string>
#include <vector>

#include "main/main_window_layout.h"
#include "toolkit_support.h"

using namespace toolkit_test;

namespace {

constexpr int kFileTypeList = 0x470;  // cmb1 of the Explorer-style dialog

std::vector<std::wstring> ListedTypes(HWND box) {
    HWND list = GetDlgItem(box, kFileTypeList);
    std::vector<std::wstring> types;
    const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)),
                          L'\0');
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        types.push_back(text);
    }
    return types;
}

class SettingFileDialogs : public Win32ToolkitTest {};

TEST_F(SettingFileDialogs, EachOffersItsKindOfFileAndAllFiles) {
    const struct {
        const char* what;
        platform::ui::FileDialogOptions options;
        std::vector<std::wstring> types;
    } cases[] = {
        {"Fldigi", app::FldigiDialogOptions(), {L"Programs (*.exe)", L"All files (*.*)"}},
        {"MRP40",
         app::Mrp40DialogOptions(),
         {L"MRP40 (MRP40*.exe)", L"Programs (*.exe)", L"All files (*.*)"}},
        {"logbook",
         app::LogbookDialogOptions(),
         {L"ADIF logbooks (*.adi;*.adif)", L"All files (*.*)"}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> listed;
        {
            DialogWatcher look([&](HWND box) {
                Sleep(300);  // let the dialog fill its controls first
                listed = ListedTypes(box);
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            });
            EXPECT_EQ(toolkit->OpenFileDialog(c.options), std::nullopt);
        }
        EXPECT_EQ(listed, c.types) << c.what;
    }
}

}  // namespace
