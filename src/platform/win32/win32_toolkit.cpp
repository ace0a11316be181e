/*
 * Creates the program's windows, popup menus and timers, owns them until the toolkit is destroyed,
 * and runs the message loop that serves them. Messages pass from Run or ProcessMessages through
 * Deliver, which tries keyboard navigation in the main form before normal dispatch. Timer ticks
 * arrive at a hidden message window and reach the program's callbacks through Fire. The quit flag
 * is shared by both loops, so a quit met in a nested one also ends Run. The first form created
 * becomes the main form, which then serves as dialog owner and source of the screen DPI.
 */
#include "platform/win32/win32_toolkit.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/dispatch.h"
#include "platform/win32/win32_call_legend.h"
#include "platform/win32/win32_controls.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_list_view.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_page_control.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_status_bar.h"
#include "platform/win32/win32_timer.h"
#include "platform/win32/win32_window_keys.h"

namespace platform::win32 {

namespace {

// Throws if the class cannot be registered. A class that exists already is accepted, so a second
// toolkit in the same process can be made.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, bool withIcon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // A system colour stands in for a brush as its index plus one, because index 0 would otherwise
    // read as no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = name;
    if (withIcon) {
        // The program's icon is resource 1; a program without one gets the default.
        wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        if (wc.hIcon == nullptr) wc.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
    }
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error("Cannot register a window class");
    }
}

// The casts turn the interface pointer the program holds into this toolkit's own type. A null
// parent fails the cast too, so it throws like a foreign one.
template <class T>
T* ParentAs(ui::Container* parent) {
    auto* container = dynamic_cast<T*>(parent);
    if (container == nullptr) throw std::logic_error("parent is not a window of this toolkit");
    return container;
}

}  // namespace

Win32Toolkit::Win32Toolkit() : instance_(GetModuleHandleW(nullptr)) {
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&icc);
    RegisterWindowClass(instance_, kFormClass, &Win32Container::WindowProc, true);
    RegisterWindowClass(instance_, kPageClass, &Win32Container::WindowProc, false);
    RegisterWindowClass(instance_, kMessageWindowClass, &MessageWindowProc, false);
    // The last argument comes back in WM_NCCREATE, where MessageWindowProc stores it with the
    // window.
    messageWindow_ = CreateWindowExW(0, kMessageWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                     nullptr, instance_, this);
    if (messageWindow_ == nullptr) throw std::runtime_error("Cannot create the message window");
}

Win32Toolkit::~Win32Toolkit() {
    // Set before any window goes, so that Fire drops the callbacks that the destruction sets off.
    destroying_ = true;
    for (const auto& control : controls_) {
        // Only windows without a parent are destroyed here, as the system destroys child windows
        // along with them. The control objects stay alive meanwhile, since their windows still
        // receive messages.
        if (control->Parent() == nullptr && control->Hwnd() != nullptr) {
            DestroyWindow(control->Hwnd());
        }
    }
    // Timers go while the message window exists, because their destructor calls KillTimer on it.
    timers_.clear();
    DestroyWindow(messageWindow_);
    messageWindow_ = nullptr;
    popups_.clear();
    controls_.clear();
}

// Takes ownership and returns a borrowed pointer. It stays valid when the vector grows, as only
// the unique_ptr moves, not the object.
template <class T>
T* Win32Toolkit::Keep(std::unique_ptr<T> object) {
    T* raw = object.get();
    controls_.push_back(std::move(object));
    return raw;
}

void Win32Toolkit::Adopt(std::unique_ptr<Win32Widget> widget) {
    controls_.push_back(std::move(widget));
}

ui::Form* Win32Toolkit::CreateForm(const ui::ControlSpec& spec) {
    Win32Form* form = Keep(std::make_unique<Win32Form>(*this, spec));
    // Later forms leave this pointer alone, so the order in which forms are created matters.
    if (mainForm_ == nullptr) mainForm_ = form;
    return form;
}

ui::PageControl* Win32Toolkit::CreatePageControl(ui::Container* parent,
                                                 const ui::ControlSpec& spec) {
    return Keep(std::make_unique<Win32PageControl>(*this, ParentAs<Win32Container>(parent), spec));
}

ui::Container* Win32Toolkit::CreateGroupBox(ui::Container* parent, const ui::ControlSpec& spec) {
    return Keep(std::make_unique<Win32GroupBox>(*this, ParentAs<Win32Container>(parent), spec));
}

ui::Label* Win32Toolkit::CreateLabel(ui::Container* parent, const ui::ControlSpec& spec) {
    return Keep(std::make_unique<Win32Label>(*this, ParentAs<Win32Container>(parent), spec));
}

ui::Button* Win32Toolkit::CreateButton(ui::Container* parent, const ui::ControlSpec& spec) {
    return Keep(std::make_unique<Win32Button>(*this, ParentAs<Win32Container>(parent), spec));
}

ui::CheckBox* Win32Toolkit::CreateCheckBox(ui::Container* parent, const ui::ControlSpec& spec) {
    return Keep(std::make_unique<Win32CheckBox>(*this, ParentAs<Win32Container>(parent), spec));
}

ui::Edit* Win32Toolkit::CreateEdit(ui::Container* parent, const ui::ControlSpec& spec) {
    return Keep(std::make_unique<Win32Edit>(*this, ParentAs<Win32Container>(parent), spec));
}

ui::Memo* Win32Toolkit::CreateMemo(ui::Container* parent, const ui::ControlSpec& spec) {
    return Keep(std::make_unique<Win32RxPanel>(*this, ParentAs<Win32Container>(parent), spec));
}

ui::ListView* Win32Toolkit::CreateListView(ui::Container* parent, const ui::ControlSpec& spec,
                                           const std::vector<ui::ListColumn>& columns) {
    return Keep(
        std::make_unique<Win32ListView>(*this, ParentAs<Win32Container>(parent), spec, columns));
}

ui::Control* Win32Toolkit::CreateCallLegend(ui::Container* parent, const ui::ControlSpec& spec) {
    return Keep(std::make_unique<Win32CallLegend>(*this, ParentAs<Win32Container>(parent), spec));
}

ui::StatusBar* Win32Toolkit::CreateStatusBar(ui::Form* form, const ui::ControlSpec& spec,
                                             const std::vector<int>& partWidths) {
    auto* bar =
        Keep(std::make_unique<Win32StatusBar>(*this, ParentAs<Win32Form>(form), spec, partWidths));
    ParentAs<Win32Form>(form)->LayoutChildren();  // the controls made before move up
    return bar;
}

ui::PopupMenu* Win32Toolkit::CreatePopupMenu(const std::string& name) {
    popups_.push_back(std::make_unique<Win32PopupMenu>(*this, name));
    return popups_.back().get();
}

ui::Timer* Win32Toolkit::CreateTimer(const std::string& name, std::uint32_t intervalMs) {
    // The id comes from the counter that child windows and menu items use, and WM_TIMER brings it
    // back for TimerOf.
    timers_.push_back(std::make_unique<Win32Timer>(*this, name, intervalMs, NextId()));
    return timers_.back().get();
}

HWND Win32Toolkit::OwnerWindow() const {
    if (mainForm_ != nullptr && mainForm_->Hwnd() != nullptr) return mainForm_->Hwnd();
    return messageWindow_;
}

std::optional<std::string> Win32Toolkit::OpenFileDialog(const ui::FileDialogOptions& options) {
    // A main form that is not on screen is not used as the owner; the dialog then has none.
    HWND owner =
        mainForm_ != nullptr && IsWindowVisible(mainForm_->Hwnd()) ? mainForm_->Hwnd() : nullptr;
    return RunOpenFileDialog(owner, options);
}

void Win32Toolkit::ShowMessage(const std::string& text, const std::string& caption,
                               ui::MessageIcon icon) {
    // Text, caption and icon must all match: the same text with another icon is a message of its
    // own.
    const auto same = [&](const OpenMessage& m) {
        return m.text == text && m.caption == caption && m.icon == icon;
    };
    if (std::any_of(openMessages_.begin(), openMessages_.end(), same)) return;
    openMessages_.push_back({text, caption, icon});
    HWND owner = mainForm_ != nullptr ? mainForm_->OwnerForMessages() : nullptr;
    // The box runs its own message loop until it is closed, so a timer can enter ShowMessage again
    // meanwhile. The entry made above is what stops the repeat.
    RunMessageBox(owner, text, caption, icon);
    // The entry is searched anew, since nested calls may have changed the vector and made an
    // earlier iterator invalid.
    const auto it = std::find_if(openMessages_.rbegin(), openMessages_.rend(), same);
    // A reverse iterator's base is one past its element, hence the step. With three entries and a
    // match at index 1, it.base() is index 2 and std::next(it).base() is index 1, the one to
    // erase.
    if (it != openMessages_.rend()) openMessages_.erase(std::next(it).base());
}

unsigned Win32Toolkit::ScreenDpi() const {
    return mainForm_ != nullptr ? mainForm_->CurrentDpi() : SystemDpi();
}

ui::Point Win32Toolkit::CursorPos() {
    // If the position cannot be read, the point stays at 0, 0.
    POINT p{0, 0};
    GetCursorPos(&p);
    const unsigned dpi = ScreenDpi();
    return {Unscale(p.x, dpi), Unscale(p.y, dpi)};
}

Win32Widget* Win32Toolkit::WidgetOf(HWND hwnd) const {
    const auto it = widgets_.find(hwnd);
    return it != widgets_.end() ? it->second : nullptr;
}

Win32MenuItem* Win32Toolkit::MenuItemOf(UINT id) const {
    const auto it = menuItems_.find(id);
    return it != menuItems_.end() ? it->second : nullptr;
}

// Null for an unknown id, so a tick for a timer that is gone is dropped.
Win32Timer* Win32Toolkit::TimerOf(UINT_PTR id) const {
    for (const auto& timer : timers_) {
        if (timer->Id() == id) return timer.get();
    }
    return nullptr;
}

void Win32Toolkit::Fire(const ui::Callback& callback) {
    if (destroying_ || !callback) return;
    // Running the copy keeps the function object alive even if the handler assigns a new one to
    // the same member.
    const ui::Callback handler = callback;  // the handler may replace the callback
    ui::Dispatch(handler);
}

// Sets the flag at once and posts a single WM_QUIT, which wakes a loop that waits in GetMessageW.
// Further calls do nothing.
void Win32Toolkit::RequestQuit() {
    if (quit_) return;
    quit_ = true;
    PostQuitMessage(0);
}

void Win32Toolkit::Deliver(MSG& msg) {
    // Tab and the arrow keys move between the form's controls, Alt and a letter
    // presses the control with that access key; Esc and Enter reach the form as commands
    // that nothing answers. The page keys come first, as Ctrl+Tab would be taken for Tab.
    if (mainForm_ != nullptr && mainForm_->Hwnd() != nullptr &&
        (HandlePageKey(*mainForm_, msg) || IsDialogMessageW(mainForm_->Hwnd(), &msg))) {
        // IsDialogMessageW has already translated and dispatched the message it accepts, so going
        // on would handle it twice.
        return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// Empties the queue without waiting, for a handler that works long and wants the windows to stay
// responsive. Handlers run from here, so the caller can be entered again.
void Win32Toolkit::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Kept for Run, which ends once the handler that called us returns.
            quit_ = true;
            return;
        }
        Deliver(msg);
    }
}

void Win32Toolkit::Run() {
    MSG msg;
    // The flag is tested before each wait, because ProcessMessages may have taken the WM_QUIT out
    // of the queue and GetMessageW would then wait for one that never comes.
    while (!quit_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            quit_ = true;
            break;
        }
        // -1 is an error and leaves msg without a message to deliver. The loop ends, but
        // Terminated still reports false if no quit was asked for.
        if (got == -1) break;
        Deliver(msg);
    }
    // RequestQuit sets the flag before its WM_QUIT is read, so the loop can end with that message
    // still queued.
    DrainQuit();
}

void Win32Toolkit::DrainQuit() {
    // A quit request still in the queue would close the next message box at once.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

LRESULT CALLBACK Win32Toolkit::MessageWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    try {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        // Null for messages that come before WM_NCCREATE has stored the pointer.
        auto* self = reinterpret_cast<Win32Toolkit*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_TIMER && self != nullptr) {
            if (Win32Timer* timer = self->TimerOf(wParam)) timer->Elapsed();
            return 0;
        }
    } catch (...) {
        // Nothing may unwind into the system.
    }
    // A tick whose handler threw also ends up here, after the catch.
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::win32
