/*
 * Runs a window on its own thread and subclasses its EDIT child so that one hang can follow one
 * text answer. The test's thread arms hangMs_; TextProc, on the window's thread, uses it up and
 * raises hung_. The constructor waits for Run to signal that the window is set up, and the
 * destructor closes the window to end the message loop before it joins.
 */
#include "e2e/support/fault_decoder.h"

#include <utility>

namespace e2e {

namespace {

constexpr wchar_t kClassName[] = L"FaultRunsDecoder";
constexpr wchar_t kTitle[] = L"MRP40 Morse Decoder";

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // DefWindowProc turns WM_CLOSE into the window's destruction; the quit message then ends the
    // loop in Run, without which the destructor's join would never return.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HangingDecoder::HangingDecoder(std::wstring text) {
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, text = std::move(text), ready] { Run(text, ready); });
    WaitForSingleObject(ready, 10000);
    CloseHandle(ready);
}

HangingDecoder::~HangingDecoder() {
    // Posted, so that this thread does not block in a send; a window can only be destroyed by the
    // thread that made it.
    if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (thread_.joinable()) thread_.join();
}

// The answer goes back before the thread stops, so the asker has it and goes on to its
// next message, which then waits.
LRESULT CALLBACK HangingDecoder::TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HangingDecoder*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const LRESULT answer = CallWindowProcW(self->editProc_, window, message, wParam, lParam);
    // InSendMessage holds only for messages sent by another thread, the case in which ReplyMessage
    // can release the sender.
    if ((message == WM_GETTEXTLENGTH || message == WM_GETTEXT) && InSendMessage()) {
        // The exchange makes a request good for one hang: with 3000 set, the length is answered,
        // the thread sleeps 3 s, and the WM_GETTEXT that follows waits.
        if (const DWORD hangMs = self->hangMs_.exchange(0); hangMs > 0) {
            ReplyMessage(answer);
            self->hung_ = true;
            Sleep(hangMs);
        }
    }
    return answer;
}

void HangingDecoder::Run(std::wstring text, HANDLE ready) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FrameProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);  // fails harmlessly when an earlier stand-in registered it
    HWND frame = CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, 0, 0, 400, 200,
                                 nullptr, nullptr, instance, nullptr);
    if (frame != nullptr) {
        // The decoder's text control is its window's fourth child.
        for (const wchar_t* caption : {L"status", L"Pause", L"Clear"}) {
            CreateWindowExW(0, L"STATIC", caption, WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, frame,
                            nullptr, instance, nullptr);
        }
        HWND edit = CreateWindowExW(0, L"EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | ES_MULTILINE,
                                    0, 30, 380, 120, frame, nullptr, instance, nullptr);
        // Set before the procedure is replaced, since TextProc uses this pointer on every message.
        SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        editProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TextProc)));
        ShowWindow(frame, SW_SHOWNOACTIVATE);
        window_ = frame;
    }
    // Signalled after a failure too, so the constructor goes on at once and Window() gives null.
    SetEvent(ready);
    if (frame == nullptr) return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace e2e
