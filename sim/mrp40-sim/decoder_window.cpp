/*
 * Runs a window that types a script into an edit control at a set pace. A timer asks the script
 * for the text due at the present clock time and appends it until the script is finished; one
 * button pauses and resumes this, another empties the edit. Each window has its own WindowState,
 * made at WM_NCCREATE, reached through the window's user data and freed at WM_NCDESTROY. The class
 * must be registered before a window is created.
 */
#include "decoder_window.h"

#include <string>
#include <utility>

#include "busy_request.h"
#include "windowing.h"

namespace mrp40_sim {

namespace {

constexpr const wchar_t* kClassName = L"Mrp40SimDecoder";
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 300;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kPauseButtonId = 101;
constexpr int kClearButtonId = 102;
constexpr UINT_PTR kTypingTimer = 1;
constexpr UINT kTickMilliseconds = 50;
// Handed to the script as the limit for one tick; at 20 ticks a second that comes to 81,920 bytes
// a second.
constexpr std::size_t kMaxBytesPerTick = 4096;

// Owns the script and both fonts. The child handles belong to the parent window, which destroys
// them with itself.
struct WindowState {
    TypingScript script;
    int charactersPerSecond;
    bool typing;
    HWND status = nullptr;
    HWND pauseButton = nullptr;
    HWND text = nullptr;
    HFONT uiFont = nullptr;
    HFONT textFont = nullptr;
};

// Points at locals of CreateDecoderWindow, so it may be read only by messages handled while
// CreateWindowExW is still running.
struct CreateArgs {
    const Options* options;
    TypingScript* script;
};

WindowState* StateOf(HWND window) {
    return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HFONT MakeUiFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return nullptr;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

HFONT MakeTextFont() {
    // A negative height asks for the height of the characters themselves, without the internal
    // leading of the cell.
    return CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       FIXED_PITCH | FF_MODERN, L"Courier New");
}

void ShowStatus(WindowState& state) {
    std::wstring text;
    // Tested first because typing stays true when the script runs out. The button names what a
    // click will do, not the present state.
    if (state.typing && state.script.Finished())
        text = L"mrp40-sim: decoding finished";
    else if (state.typing)
        text = L"mrp40-sim: decoding at " + std::to_wstring(state.charactersPerSecond) +
               L" characters per second";
    else
        text = L"mrp40-sim: paused";
    SetWindowTextW(state.status, text.c_str());
    SetWindowTextW(state.pauseButton, state.typing ? L"Pause" : L"Type");
}

void SetTyping(HWND window, WindowState& state, bool typing) {
    state.typing = typing;
    if (typing) {
        // The script gets the present clock on each resume, not just at the first start.
        state.script.Start(GetTickCount64());
        // The fixed timer id means a repeated call resets the running timer and does not add a
        // second one.
        SetTimer(window, kTypingTimer, kTickMilliseconds, nullptr);
    } else {
        KillTimer(window, kTypingTimer);
    }
    ShowStatus(state);
}

// Appended at the end with the A functions, so the bytes reach the edit in the ANSI code
// page just as the decoder's own text does.
void Append(HWND edit, const std::string& bytes) {
    // The caret is moved to the end before each insert, since the user may have clicked or
    // selected elsewhere and the text would replace that selection.
    const int end = GetWindowTextLengthW(edit);
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(bytes.c_str()));
}

void TypeDue(HWND window, WindowState& state) {
    // Timer messages can come late or be merged, so the script is given the clock and not a count
    // of ticks.
    const std::string due = state.script.Due(GetTickCount64(), kMaxBytesPerTick);
    if (!due.empty()) Append(state.text, due);
    // Checked after the append, so the last piece is shown before the timer stops and the status
    // changes.
    if (state.script.Finished()) {
        KillTimer(window, kTypingTimer);
        ShowStatus(state);
    }
}

HWND Child(const wchar_t* className, HWND parent, const wchar_t* text, DWORD style, int x, int y,
           int width, int height, int id, HFONT font, DWORD exStyle = 0) {
    HWND child = CreateWindowExW(
        exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// The order of creation is the order of the children: the edit must come fourth.
void BuildChildren(HWND window, WindowState& state) {
    state.uiFont = MakeUiFont();
    state.textFont = MakeTextFont();
    // 640 - 8 - 160 - 8 = 464. Pause spans 464 to 544 and Clear 552 to 632, which leaves the
    // margin of 8 on the right; the status text gets the 448 left over.
    const int buttonsLeft = kClientWidth - kMargin - 2 * kButtonWidth - kMargin;
    state.status = Child(L"STATIC", window, L"", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, kMargin,
                         kMargin, buttonsLeft - 2 * kMargin, kButtonHeight, 0, state.uiFont);
    state.pauseButton = Child(L"BUTTON", window, L"Pause", BS_PUSHBUTTON, buttonsLeft, kMargin,
                              kButtonWidth, kButtonHeight, kPauseButtonId, state.uiFont);
    Child(L"BUTTON", window, L"Clear", BS_PUSHBUTTON, buttonsLeft + kButtonWidth + kMargin, kMargin,
          kButtonWidth, kButtonHeight, kClearButtonId, state.uiFont);
    // 8 + 26 + 8 = 42, so the edit is 300 - 42 - 8 = 250 high.
    const int top = kMargin + kButtonHeight + kMargin;
    state.text =
        Child(L"EDIT", window, L"", ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_VSCROLL,
              kMargin, top, kClientWidth - 2 * kMargin, kClientHeight - top - kMargin, 0,
              state.textFont ? state.textFont : state.uiFont, WS_EX_CLIENTEDGE);
    SendMessageW(state.text, EM_SETLIMITTEXT, 0, 0);  // 0: as much as the edit can hold
}

LRESULT CALLBACK DecoderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            auto* args = static_cast<const CreateArgs*>(
                reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            // Takes the script out of the caller's object, so the options are all that WM_CREATE
            // may still use from the arguments.
            auto* state = new WindowState{std::move(*args->script),
                                          args->options->charactersPerSecond, false};
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
            // Goes on to DefWindowProcW, which sets the title and returns the TRUE without which
            // the creation would be cancelled.
            break;
        }
        case WM_CREATE: {
            WindowState& state = *StateOf(window);
            BuildChildren(window, state);
            const auto* args = static_cast<const CreateArgs*>(
                reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            // Called for an idle start too, because it also sets the first status text and the
            // button caption.
            SetTyping(window, state, !args->options->idle);
            return 0;
        }
        case WM_TIMER:
            if (wParam == kTypingTimer) TypeDue(window, *StateOf(window));
            return 0;
        case sim_common::kBusyRequest:
            // Blocks the window's thread for wParam milliseconds: no typing, painting or answers
            // to sent messages until it returns.
            Sleep(static_cast<DWORD>(wParam));
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kPauseButtonId && HIWORD(wParam) == BN_CLICKED) {
                WindowState& state = *StateOf(window);
                SetTyping(window, state, !state.typing);
            } else if (LOWORD(wParam) == kClearButtonId && HIWORD(wParam) == BN_CLICKED) {
                SetWindowTextW(StateOf(window)->text, L"");
            }
            return 0;
        case WM_DESTROY:
            KillTimer(window, kTypingTimer);
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            // The last message a window gets. The children are gone by now, so the fonts are no
            // longer in use and can be deleted.
            if (WindowState* state = StateOf(window)) {
                if (state->uiFont) DeleteObject(state->uiFont);
                if (state->textFont) DeleteObject(state->textFont);
                delete state;
            }
            // Clears the pointer to the freed state, so StateOf gives null from here on.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool RegisterDecoderWindowClass(HINSTANCE instance) {
    return sim_common::RegisterTopLevelClass(instance, kClassName, DecoderProc);
}

HWND CreateDecoderWindow(HINSTANCE instance, const Options& options, TypingScript script) {
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    // Grows the client size to the whole window. Left and top become negative, which is why the
    // size passed on is a difference.
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const int x = options.position ? options.position->x : CW_USEDEFAULT;
    const int y = options.position ? options.position->y : CW_USEDEFAULT;
    // Both pointers stay good long enough, since WM_NCCREATE and WM_CREATE are handled before
    // CreateWindowExW returns.
    CreateArgs args{&options, &script};
    HWND window =
        CreateWindowExW(0, kClassName, kWindowTitle, kStyle, x, y, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, &args);
    if (!window) return nullptr;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

}  // namespace mrp40_sim
