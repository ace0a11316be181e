// An in-memory window system for native tests: a tree of windows with class names,
// texts, menus and threads, answering the user32 calls the way Win32 does, and a log of
// every call made on it.
//
// Semantics kept from Win32:
// - children are enumerated in Z order, topmost first; a new window goes to the bottom
//   of its siblings, so the order is the order of creation (MoveToTop changes it);
// - FindWindowExA: a null parent stands for the top-level windows, a null child-after
//   starts at the first child, a child-after that is not a child of the parent finds
//   nothing; class names and titles match regardless of letter case;
// - WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH are handled at once; lParam is a pointer
//   in this process; WM_GETTEXT copies at most wParam - 1 bytes and a NUL; WM_SETTEXT with
//   lParam 0 empties the text;
// - a null or unknown window receives nothing and the answer is 0;
// - SendMessageTimeoutA delivers as SendMessageA does, except to the windows of a thread
//   that a test made stop answering (SetAnswering): nothing arrives and the call fails, as
//   when the time limit runs out;
// - a window's text is also its title (what FindWindowA matches).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_system.h"

namespace platform::memory {

// One item of a menu: a command with its id, or an item that opens a submenu.
struct MenuItemSpec {
    unsigned id = 0;
    bool opensSubmenu = false;
    std::vector<MenuItemSpec> submenu;

    static MenuItemSpec Command(unsigned id);
    static MenuItemSpec Popup(std::vector<MenuItemSpec> items);
};

struct WindowSpec {
    std::string className;
    std::string text;  // title of a top-level window, content of a control
    ThreadId thread = 1;
    bool iconic = false;
    std::optional<std::vector<MenuItemSpec>> menu;  // the menu bar's items
    ProcessId process = 0;                          // 0: the thread's number
};

// One call made through the WindowSystem interface. Fields a call has no use for stay 0
// or empty.
struct WindowCall {
    std::string function{};   // "FindWindowA", "SendMessageA", "GetSubMenu", ...
    WindowHandle window = 0;  // the window; FindWindowExA: the parent
    WindowHandle other = 0;   // FindWindowExA: child-after; SetWindowPos: insert-after
    MenuHandle menu = 0;      // GetSubMenu, GetMenuItemID
    unsigned message = 0;     // SendMessageA, SendMessageTimeoutA, PostMessageA
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    // GetWindow/ShowWindow: the command; GetSubMenu/GetMenuItemID: the position;
    // AttachThreadInput: 1 to attach, 0 to detach; SetWindowPos: the flags;
    // SendMessageTimeoutA: the time limit in ms.
    int number = 0;
    ThreadId thread = 0, threadTo = 0;        // AttachThreadInput
    int x = 0, y = 0, cx = 0, cy = 0;         // SetWindowPos
    std::optional<std::string> className{};   // Find*: the class asked for, none for null
    std::optional<std::string> windowName{};  // Find*: the title asked for, none for null
    std::optional<std::string> text{};        // WM_SETTEXT: the text carried, none for lParam 0
    std::intptr_t result = 0;                 // the answer (handles and flags as numbers)
    unsigned flags = 0;                       // SendMessageTimeoutA: the SMTO_ flags
};

// A message that reached a window through SendMessageA, SendMessageTimeoutA or PostMessageA.
struct DeliveredMessage {
    WindowHandle window = 0;
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

class MemoryWindowSystem : public WindowSystem {
  public:
    // Answers a message other than the three text messages; the default answer is 0.
    using MessageHandler =
        std::function<std::intptr_t(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

    MemoryWindowSystem();
    ~MemoryWindowSystem() override;

    // Building the tree (not logged).
    WindowHandle AddTopLevel(const WindowSpec& spec);
    WindowHandle AddChild(WindowHandle parent, const WindowSpec& spec);
    // Shorthand for AddChild with a class and a text.
    WindowHandle AddChild(WindowHandle parent, std::string className, std::string text = {});
    // Removes the window and everything below it; its handle stays unused.
    void Remove(WindowHandle window);
    // Puts the window at the top of its siblings' Z order.
    void MoveToTop(WindowHandle window);

    // Looking at and changing state as the window's own program would (not logged).
    bool Exists(WindowHandle window) const;
    std::string Text(WindowHandle window) const;
    void SetText(WindowHandle window, std::string text);
    std::string ClassOf(WindowHandle window) const;
    WindowHandle ParentOf(WindowHandle window) const;
    std::vector<WindowHandle> ChildrenOf(WindowHandle parent) const;  // 0: top-level
    void SetIconic(WindowHandle window, bool iconic);
    void SetForeground(WindowHandle window);
    // Makes SetForegroundWindow fail (as Win32 does when the caller may not take it).
    void RefuseForeground(bool refuse) { refuseForeground_ = refuse; }
    void SetMessageHandler(WindowHandle window, MessageHandler handler);
    // Makes the windows of a thread stop taking messages, as a program that hangs, or take
    // them again. Only SendMessageTimeoutA minds it: a plain SendMessageA would wait until
    // the program answers, so it is delivered as usual and stays visible in the log.
    void SetAnswering(ThreadId thread, bool answering);
    // Runs before every logged call; lets a test change the tree in the middle of a walk.
    void SetCallObserver(std::function<void(const WindowCall&)> observer);

    // The log.
    const std::vector<WindowCall>& Calls() const { return calls_; }
    std::vector<WindowCall> CallsTo(std::string_view function) const;
    std::size_t CountCalls(std::string_view function) const;
    void ClearLog();
    // Every message sent to an existing window, in order.
    const std::vector<DeliveredMessage>& Sent() const { return sent_; }
    std::vector<DeliveredMessage> SentTo(WindowHandle window) const;
    // Every PostMessageA, also those to the null window (they reach no window).
    const std::vector<DeliveredMessage>& Posted() const { return posted_; }

    // WindowSystem
    WindowHandle FindWindowA(const char* className, const char* windowName) override;
    WindowHandle FindWindowExA(WindowHandle parent, WindowHandle childAfter, const char* className,
                               const char* windowName) override;
    std::intptr_t SendMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;
    bool SendMessageTimeoutA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam, unsigned flags, unsigned timeoutMs,
                             std::intptr_t* answer) override;
    bool PostMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                      std::intptr_t lParam) override;
    WindowHandle GetWindow(WindowHandle window, unsigned command) override;
    MenuHandle GetMenu(WindowHandle window) override;
    MenuHandle GetSubMenu(MenuHandle menu, int position) override;
    unsigned GetMenuItemID(MenuHandle menu, int position) override;
    WindowHandle GetForegroundWindow() override;
    bool SetForegroundWindow(WindowHandle window) override;
    ThreadId GetWindowThreadProcessId(WindowHandle window) override;
    ProcessId GetWindowProcessId(WindowHandle window) override;
    bool AttachThreadInput(ThreadId attach, ThreadId attachTo, bool attachOn) override;
    bool IsWindow(WindowHandle window) override;
    std::string GetWindowTextA(WindowHandle window) override;
    bool IsIconic(WindowHandle window) override;
    bool ShowWindow(WindowHandle window, int command) override;
    bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                      unsigned flags) override;
    bool LockWindowUpdate(WindowHandle window) override;

  private:
    struct Node {
        WindowHandle parent = 0;
        std::string className;
        std::string text;
        ThreadId thread = 1;
        ProcessId process = 1;
        bool iconic = false;
        bool visible = true;
        MenuHandle menu = 0;
        std::vector<WindowHandle> children;  // Z order, topmost first
        MessageHandler handler;
    };
    struct Menu {
        std::vector<unsigned> ids;         // 0xFFFFFFFF for an item with a submenu
        std::vector<MenuHandle> submenus;  // 0 for a command item
    };

    WindowHandle Add(WindowHandle parent, const WindowSpec& spec);
    MenuHandle AddMenu(const std::vector<MenuItemSpec>& items);
    const Node* Find(WindowHandle window) const;
    Node* Find(WindowHandle window);
    std::vector<WindowHandle>& SiblingsOf(WindowHandle parent);
    const std::vector<WindowHandle>& SiblingsOf(WindowHandle parent) const;
    WindowHandle FirstMatch(std::vector<WindowHandle>::const_iterator from,
                            std::vector<WindowHandle>::const_iterator to, const char* className,
                            const char* windowName) const;
    std::size_t Log(WindowCall call);
    // Hands a sent message to an existing window and gives its answer.
    std::intptr_t Deliver(WindowHandle window, Node& node, unsigned message, std::uintptr_t wParam,
                          std::intptr_t lParam);
    // Records the answer of the call logged as entry, and gives it back.
    template <class T>
    T Answer(std::size_t entry, T value) {
        calls_[entry].result = static_cast<std::intptr_t>(value);
        return value;
    }

    std::map<WindowHandle, Node> windows_;
    std::vector<WindowHandle> topLevel_;  // Z order, topmost first
    std::map<MenuHandle, Menu> menus_;
    std::uintptr_t nextHandle_ = 0x10000;
    WindowHandle foreground_ = 0;
    bool refuseForeground_ = false;
    std::vector<WindowCall> calls_;
    std::vector<DeliveredMessage> sent_;
    std::vector<DeliveredMessage> posted_;
    std::function<void(const WindowCall&)> observer_;
    std::set<ThreadId> notAnswering_;
};

}  // namespace platform::memory
