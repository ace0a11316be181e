/*
 * Runs the logger's entry window: it builds the child windows, turns a save request into an ADIF
 * record in the log file, and answers menu commands. The window's state is a heap object that
 * WM_NCCREATE stores in the window's user data and WM_NCDESTROY frees, so the handlers in between
 * can use it. A click on the toolbar's button arrives as kSaveRequest; Save then reads the fields,
 * appends the record, and only on success empties the form and raises the counter. Saves and menu
 * commands are also reported through AppendEventLine.
 */
#include "new_qso_window.h"

#include <string>

#include "adif_record.h"
#include "append_file.h"
#include "busy_request.h"
#include "control_classes.h"
#include "field_panel.h"
#include "main_menu.h"
#include "windowing.h"

namespace torvel_sim {

namespace {

constexpr const wchar_t* kClassName = L"TfmEditNewQso";
constexpr int kToolBarHeight = 34;
constexpr int kStatusPanelHeight = 26;
constexpr int kStatusLineHeight = 24;
constexpr int kClientWidth = kFieldPanelWidth;
constexpr int kClientHeight =
    kToolBarHeight + kStatusPanelHeight + kFieldPanelHeight + kStatusLineHeight;

// Carries the arguments through CreateWindowExW's last parameter. The pointers are used only
// during that call, as WM_NCCREATE copies what they point to.
struct CreateArgs {
    const Options* options;
    const std::wstring* adifPath;
};

struct WindowState {
    Options options;
    std::wstring adifPath;
    HWND rigPanel = nullptr;
    HWND savesPanel = nullptr;
    HWND lastPanel = nullptr;
    FieldWindows fields{};
    int saves = 0;
};

// Null until WM_NCCREATE has run; Windows sends a framed window WM_GETMINMAXINFO even earlier, and
// that message goes to DefWindowProcW without touching the state.
WindowState* StateOf(HWND window) {
    return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The extra byte is room for the terminator: for 599 the buffer has 4 bytes and 3 are copied. The
// second resize uses the count really copied, since the length reported beforehand may be larger
// than the text. A null control, a field that was not made, reads as empty.
std::string AnsiText(HWND control) {
    if (!control) return {};
    std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// MultiByteToWideChar treats a length of 0 as an error, so an empty text returns early. One wide
// character per byte is room enough, and the result is cut to the count converted.
std::wstring FromAnsi(const std::string& text) {
    if (text.empty()) return {};
    std::wstring wide(text.size(), L'\0');
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                static_cast<int>(wide.size()));
    wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return wide;
}

void BuildOuterPanel(HWND window, WindowState& state) {
    const int y = kToolBarHeight;
    HWND outer = CreateChild(cls::kPanel, window, 0, y, kClientWidth,
                             kStatusPanelHeight + kFieldPanelHeight);
    const int third = kClientWidth / 3;
    state.rigPanel =
        CreateChild(cls::kPanel, outer, 0, 0, third, kStatusPanelHeight, L"Rig control: OFF");
    state.savesPanel =
        CreateChild(cls::kPanel, outer, third, 0, third, kStatusPanelHeight, L"Saved QSOs: 0");
    // The last panel takes what the division leaves over, so the three fill the row; 780 gives 260
    // each.
    state.lastPanel = CreateChild(cls::kPanel, outer, 2 * third, 0, kClientWidth - 2 * third,
                                  kStatusPanelHeight, L"Last: -");
    HWND fieldPanel =
        CreateChild(cls::kPanel, outer, 0, kStatusPanelHeight, kClientWidth, kFieldPanelHeight);
    state.fields = BuildFieldPanel(fieldPanel, state.options.dxEdits);
    // Must follow BuildFieldPanel, which makes the callsign field. EditLikeProc then cuts text set
    // by another program to this limit too.
    if (state.options.callLength > 0) {
        SendMessageW(state.fields[static_cast<size_t>(Field::kCall)], EM_LIMITTEXT,
                     static_cast<WPARAM>(state.options.callLength), 0);
    }
}

void BuildStatusLine(HWND window, const WindowState& state) {
    CreateChild(cls::kPanel, window, 0, kClientHeight - kStatusLineHeight, kClientWidth,
                kStatusLineHeight, (L"torvel-sim    Log file: " + state.adifPath).c_str());
}

void BuildToolBar(HWND window) {
    CreateChild(cls::kToolBar, window, 0, 0, kClientWidth, kToolBarHeight);
}

// Windows puts a new child behind its siblings, so creation order is the order in which they are
// enumerated. The coordinates are fixed, so both orders look the same on screen.
void BuildChildren(HWND window, WindowState& state) {
    if (state.options.outerWithoutPanel) {
        BuildStatusLine(window, state);
        BuildToolBar(window);
        BuildOuterPanel(window, state);
    } else {
        BuildOuterPanel(window, state);
        BuildToolBar(window);
        BuildStatusLine(window, state);
    }
}

// The values are matched to QsoFields by position, so this order must follow that struct's
// members. The worked-before field is shown but not saved.
QsoFields ReadFields(const FieldWindows& w) {
    auto text = [&](Field f) { return AnsiText(w[static_cast<size_t>(f)]); };
    return QsoFields{text(Field::kCall),      text(Field::kName),    text(Field::kQth),
                     text(Field::kGrid),      text(Field::kRstRcvd), text(Field::kRstSent),
                     text(Field::kFrequency), text(Field::kMode),    text(Field::kState),
                     text(Field::kIota),      text(Field::kComment)};
}

// A saved QSO leaves an empty form for the next one, as the logging program does; the
// frequency and mode stay, as they follow the rig.
void EmptyForm(const FieldWindows& w) {
    for (std::size_t i = 0; i < w.size(); ++i) {
        const auto field = static_cast<Field>(i);
        if (w[i] && field != Field::kFrequency && field != Field::kMode) SetWindowTextW(w[i], L"");
    }
}

void Save(WindowState& state) {
    const QsoFields fields = ReadFields(state.fields);
    // On failure the form keeps its contents and the counter stays, so the same contact can be
    // saved again.
    if (!AppendToFile(state.adifPath, FormatAdifRecord(fields), AdifHeader())) {
        SetWindowTextW(state.lastPanel, L"Last: save FAILED, log file not writable");
        AppendEventLine(state.options.eventLogPath, "save-failed");
        return;
    }
    EmptyForm(state.fields);
    ++state.saves;
    SetWindowTextW(state.savesPanel, (L"Saved QSOs: " + std::to_wstring(state.saves)).c_str());
    SetWindowTextW(state.lastPanel, (L"Last: saved " + FromAnsi(fields.call)).c_str());
    AppendEventLine(state.options.eventLogPath, "save " + std::to_string(state.saves));
}

// Every WM_COMMAND that reaches the window is logged, also those the window ignores.
void Command(HWND window, WindowState& state, WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A menu command has lParam 0, whereas a control's notification carries its window handle; a
    // control that shared a menu id would therefore be logged as unknown.
    const bool fromMenu = lParam == 0;
    std::string what = "unknown";
    if (fromMenu && id == kRigControlOnCommand) {
        what = "rig-control-on";
        SetWindowTextW(state.rigPanel, L"Rig control: ON");
        SetWindowTextW(state.lastPanel, L"Last: menu Rig control on");
    } else if (fromMenu && id == kRigControlOffCommand) {
        what = "rig-control-off";
        SetWindowTextW(state.rigPanel, L"Rig control: OFF");
        SetWindowTextW(state.lastPanel, L"Last: menu Rig control off");
    } else if (fromMenu && id == kExitCommand) {
        what = "exit";
    }
    AppendEventLine(state.options.eventLogPath, "command wparam=" + std::to_string(wParam) +
                                                    " lparam=" + std::to_string(lParam) + " " +
                                                    what);
    // Comes last because DestroyWindow runs WM_NCDESTROY before it returns, which deletes state.
    if (what == "exit") DestroyWindow(window);
}

LRESULT CALLBACK NewQsoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            auto* args = static_cast<const CreateArgs*>(
                reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            auto* state = new WindowState{*args->options, *args->adifPath};
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
            // DefWindowProcW must still see this message: its TRUE lets creation go on, and it
            // sets the title.
            break;
        }
        case WM_CREATE:
            BuildChildren(window, *StateOf(window));
            return 0;
        case kSaveRequest:
            // A logger stuck inside its save: the window's thread takes no message meanwhile.
            if (StateOf(window)->options.slowSaveMs > 0) Sleep(StateOf(window)->options.slowSaveMs);
            Save(*StateOf(window));
            return 0;
        case sim_common::kBusyRequest:
            Sleep(static_cast<DWORD>(wParam));
            return 0;
        case WM_COMMAND:
            Command(window, *StateOf(window), wParam, lParam);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        // The last message of the window, sent after the children are gone, so nothing still needs
        // the state.
        case WM_NCDESTROY:
            delete StateOf(window);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The menu bar's height is only known for sure once the window exists.
void FitClientArea(HWND window) {
    RECT client, frame;
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    // The frame grows by what the client area lacks: if the menu wraps and leaves it 20 pixels
    // short, dy is 20.
    const int dx = kClientWidth - (client.right - client.left);
    const int dy = kClientHeight - (client.bottom - client.top);
    if (dx != 0 || dy != 0)
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + dx,
                     frame.bottom - frame.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool RegisterNewQsoWindowClass(HINSTANCE instance) {
    return sim_common::RegisterTopLevelClass(instance, kClassName, NewQsoProc);
}

HWND CreateNewQsoWindow(HINSTANCE instance, const Options& options, const std::wstring& adifPath) {
    constexpr DWORD kStyle =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    HMENU menu = BuildMainMenu();
    RECT frame{0, 0, kClientWidth, kClientHeight};
    // Counts one menu row only; FitClientArea corrects the size for a menu that wraps.
    AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
    const int x = options.position ? options.position->x : CW_USEDEFAULT;
    const int y = options.position ? options.position->y : CW_USEDEFAULT;
    CreateArgs args{&options, &adifPath};
    HWND window = CreateWindowExW(0, kClassName, L"New QSO - torvel-sim", kStyle, x, y,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, menu,
                                  instance, &args);
    if (!window) {
        DestroyMenu(menu);
        return nullptr;
    }
    FitClientArea(window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

}  // namespace torvel_sim
