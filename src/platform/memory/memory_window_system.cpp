#include "platform/memory/memory_window_system.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::memory {

namespace {

// The log entry of a sent message; the text of WM_SETTEXT is kept, its pointer would not be.
WindowCall SentCall(const char* function, WindowHandle window, unsigned message,
                    std::uintptr_t wParam, std::intptr_t lParam) {
    WindowCall call{.function = function,
                    .window = window,
                    .message = message,
                    .wParam = wParam,
                    .lParam = lParam};
    if (message == msg::kSetText && lParam != 0) {
        call.text = std::string(reinterpret_cast<const char*>(lParam));
    }
    return call;
}

constexpr unsigned kNoItem = 0xFFFFFFFFu;
constexpr unsigned kGwHwndFirst = 0;
constexpr unsigned kGwHwndLast = 1;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::optional<std::string> Optional(const char* text) {
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

}  // namespace

MenuItemSpec MenuItemSpec::Command(unsigned id) {
    MenuItemSpec item;
    item.id = id;
    return item;
}

MenuItemSpec MenuItemSpec::Popup(std::vector<MenuItemSpec> items) {
    MenuItemSpec item;
    item.opensSubmenu = true;
    item.submenu = std::move(items);
    return item;
}

MemoryWindowSystem::MemoryWindowSystem() = default;
MemoryWindowSystem::~MemoryWindowSystem() = default;

WindowHandle MemoryWindowSystem::AddTopLevel(const WindowSpec& spec) { return Add(0, spec); }

WindowHandle MemoryWindowSystem::AddChild(WindowHandle parent, const WindowSpec& spec) {
    if (parent == 0 || !Exists(parent)) return 0;
    return Add(parent, spec);
}

WindowHandle MemoryWindowSystem::AddChild(WindowHandle parent, std::string className,
                                          std::string text) {
    WindowSpec spec;
    spec.className = std::move(className);
    spec.text = std::move(text);
    if (const Node* p = Find(parent)) {
        spec.thread = p->thread;
        spec.process = p->process;
    }
    return AddChild(parent, spec);
}

WindowHandle MemoryWindowSystem::Add(WindowHandle parent, const WindowSpec& spec) {
    const WindowHandle handle = nextHandle_;
    nextHandle_ += 0x10;
    Node node;
    node.parent = parent;
    node.className = spec.className;
    node.text = spec.text;
    node.thread = spec.thread;
    node.process = spec.process != 0 ? spec.process : spec.thread;
    node.iconic = spec.iconic;
    if (spec.menu) node.menu = AddMenu(*spec.menu);
    windows_.emplace(handle, std::move(node));
    SiblingsOf(parent).push_back(handle);
    return handle;
}

MenuHandle MemoryWindowSystem::AddMenu(const std::vector<MenuItemSpec>& items) {
    const MenuHandle handle = nextHandle_;
    nextHandle_ += 0x10;
    Menu menu;
    for (const MenuItemSpec& item : items) {
        if (item.opensSubmenu) {
            menu.ids.push_back(kNoItem);
            menu.submenus.push_back(AddMenu(item.submenu));
        } else {
            menu.ids.push_back(item.id);
            menu.submenus.push_back(0);
        }
    }
    menus_.emplace(handle, std::move(menu));
    return handle;
}

void MemoryWindowSystem::Remove(WindowHandle window) {
    Node* node = Find(window);
    if (node == nullptr) return;
    const std::vector<WindowHandle> children = node->children;
    for (WindowHandle child : children) Remove(child);
    auto& siblings = SiblingsOf(Find(window)->parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    if (foreground_ == window) foreground_ = 0;
    windows_.erase(window);
}

void MemoryWindowSystem::MoveToTop(WindowHandle window) {
    const Node* node = Find(window);
    if (node == nullptr) return;
    auto& siblings = SiblingsOf(node->parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    siblings.insert(siblings.begin(), window);
}

bool MemoryWindowSystem::Exists(WindowHandle window) const { return Find(window) != nullptr; }

std::string MemoryWindowSystem::Text(WindowHandle window) const {
    const Node* node = Find(window);
    return node ? node->text : std::string();
}

void MemoryWindowSystem::SetText(WindowHandle window, std::string text) {
    if (Node* node = Find(window)) node->text = std::move(text);
}

std::string MemoryWindowSystem::ClassOf(WindowHandle window) const {
    const Node* node = Find(window);
    return node ? node->className : std::string();
}

WindowHandle MemoryWindowSystem::ParentOf(WindowHandle window) const {
    const Node* node = Find(window);
    return node ? node->parent : 0;
}

std::vector<WindowHandle> MemoryWindowSystem::ChildrenOf(WindowHandle parent) const {
    if (parent != 0 && !Exists(parent)) return {};
    return SiblingsOf(parent);
}

void MemoryWindowSystem::SetIconic(WindowHandle window, bool iconic) {
    if (Node* node = Find(window)) node->iconic = iconic;
}

void MemoryWindowSystem::SetForeground(WindowHandle window) { foreground_ = window; }

void MemoryWindowSystem::SetMessageHandler(WindowHandle window, MessageHandler handler) {
    if (Node* node = Find(window)) node->handler = std::move(handler);
}

void MemoryWindowSystem::SetAnswering(ThreadId thread, bool answering) {
    if (answering) {
        notAnswering_.erase(thread);
    } else {
        notAnswering_.insert(thread);
    }
}

void MemoryWindowSystem::SetCallObserver(std::function<void(const WindowCall&)> observer) {
    observer_ = std::move(observer);
}

std::vector<WindowCall> MemoryWindowSystem::CallsTo(std::string_view function) const {
    std::vector<WindowCall> out;
    for (const WindowCall& call : calls_) {
        if (call.function == function) out.push_back(call);
    }
    return out;
}

std::size_t MemoryWindowSystem::CountCalls(std::string_view function) const {
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [&](const WindowCall& c) { return c.function == function; }));
}

void MemoryWindowSystem::ClearLog() {
    calls_.clear();
    sent_.clear();
    posted_.clear();
}

std::vector<DeliveredMessage> MemoryWindowSystem::SentTo(WindowHandle window) const {
    std::vector<DeliveredMessage> out;
    for (const DeliveredMessage& m : sent_) {
        if (m.window == window) out.push_back(m);
    }
    return out;
}

const MemoryWindowSystem::Node* MemoryWindowSystem::Find(WindowHandle window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

MemoryWindowSystem::Node* MemoryWindowSystem::Find(WindowHandle window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

std::vector<WindowHandle>& MemoryWindowSystem::SiblingsOf(WindowHandle parent) {
    return parent == 0 ? topLevel_ : Find(parent)->children;
}

const std::vector<WindowHandle>& MemoryWindowSystem::SiblingsOf(WindowHandle parent) const {
    return parent == 0 ? topLevel_ : Find(parent)->children;
}

// The observer may change the tree, so it runs before the call looks at it. Returns the
// entry's index: a message handler may make calls of its own, which grow the log.
std::size_t MemoryWindowSystem::Log(WindowCall call) {
    if (observer_) observer_(call);
    calls_.push_back(std::move(call));
    return calls_.size() - 1;
}

// The first of the windows whose class and title match (null: any), or 0.
WindowHandle MemoryWindowSystem::FirstMatch(std::vector<WindowHandle>::const_iterator from,
                                            std::vector<WindowHandle>::const_iterator to,
                                            const char* className, const char* windowName) const {
    for (auto it = from; it != to; ++it) {
        const Node& node = *Find(*it);
        if (className && !SameIgnoringCase(node.className, className)) continue;
        if (windowName && !SameIgnoringCase(node.text, windowName)) continue;
        return *it;
    }
    return 0;
}

WindowHandle MemoryWindowSystem::FindWindowA(const char* className, const char* windowName) {
    const std::size_t entry = Log({.function = "FindWindowA",
                                   .className = Optional(className),
                                   .windowName = Optional(windowName)});
    return Answer(entry, FirstMatch(topLevel_.begin(), topLevel_.end(), className, windowName));
}

WindowHandle MemoryWindowSystem::FindWindowExA(WindowHandle parent, WindowHandle childAfter,
                                               const char* className, const char* windowName) {
    const std::size_t entry = Log({.function = "FindWindowExA",
                                   .window = parent,
                                   .other = childAfter,
                                   .className = Optional(className),
                                   .windowName = Optional(windowName)});
    WindowHandle found = 0;
    if (parent == 0 || Exists(parent)) {
        const std::vector<WindowHandle>& siblings = SiblingsOf(parent);
        auto it = siblings.begin();
        if (childAfter != 0) {
            it = std::find(siblings.begin(), siblings.end(), childAfter);
            if (it != siblings.end()) ++it;
        }
        found = FirstMatch(it, siblings.end(), className, windowName);
    }
    return Answer(entry, found);
}

std::intptr_t MemoryWindowSystem::SendMessageA(WindowHandle window, unsigned message,
                                               std::uintptr_t wParam, std::intptr_t lParam) {
    const std::size_t entry = Log(SentCall("SendMessageA", window, message, wParam, lParam));
    Node* node = Find(window);
    if (node == nullptr) return 0;
    return Answer(entry, Deliver(window, *node, message, wParam, lParam));
}

bool MemoryWindowSystem::SendMessageTimeoutA(WindowHandle window, unsigned message,
                                             std::uintptr_t wParam, std::intptr_t lParam,
                                             unsigned flags, unsigned timeoutMs,
                                             std::intptr_t* answer) {
    WindowCall call = SentCall("SendMessageTimeoutA", window, message, wParam, lParam);
    call.number = static_cast<int>(timeoutMs);
    call.flags = flags;
    const std::size_t entry = Log(std::move(call));
    Node* node = Find(window);
    if (node == nullptr || notAnswering_.count(node->thread) != 0) return false;
    const std::intptr_t result = Answer(entry, Deliver(window, *node, message, wParam, lParam));
    if (answer != nullptr) *answer = result;
    return true;
}

std::intptr_t MemoryWindowSystem::Deliver(WindowHandle window, Node& node, unsigned message,
                                          std::uintptr_t wParam, std::intptr_t lParam) {
    sent_.push_back({window, message, wParam, lParam});
    std::intptr_t answer = 0;
    switch (message) {
        case msg::kSetText:
            node.text = lParam ? std::string(reinterpret_cast<const char*>(lParam)) : "";
            answer = 1;
            break;
        case msg::kGetText: {
            if (wParam == 0 || lParam == 0) break;
            const std::size_t n = std::min<std::size_t>(node.text.size(), wParam - 1);
            char* buffer = reinterpret_cast<char*>(lParam);
            std::memcpy(buffer, node.text.data(), n);
            buffer[n] = '\0';
            answer = static_cast<std::intptr_t>(n);
            break;
        }
        case msg::kGetTextLength:
            answer = static_cast<std::intptr_t>(node.text.size());
            break;
        default:
            if (node.handler) {
                MessageHandler handler = node.handler;  // may remove the window
                answer = handler(message, wParam, lParam);
            }
            break;
    }
    return answer;
}

bool MemoryWindowSystem::PostMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    const std::size_t entry = Log({.function = "PostMessageA",
                                   .window = window,
                                   .message = message,
                                   .wParam = wParam,
                                   .lParam = lParam});
    // A null window: Win32 queues it for the calling thread as a message for no window.
    const bool ok = window == 0 || Exists(window);
    if (ok) posted_.push_back({window, message, wParam, lParam});
    return Answer(entry, ok);
}

WindowHandle MemoryWindowSystem::GetWindow(WindowHandle window, unsigned command) {
    const std::size_t entry =
        Log({.function = "GetWindow", .window = window, .number = static_cast<int>(command)});
    WindowHandle found = 0;
    if (const Node* node = Find(window)) {
        const std::vector<WindowHandle>& siblings = SiblingsOf(node->parent);
        const auto it = std::find(siblings.begin(), siblings.end(), window);
        switch (command) {
            case kGwChild:
                if (!node->children.empty()) found = node->children.front();
                break;
            case kGwHwndNext:
                if (it + 1 != siblings.end()) found = *(it + 1);
                break;
            case kGwHwndPrev:
                if (it != siblings.begin()) found = *(it - 1);
                break;
            case kGwHwndFirst:
                found = siblings.front();
                break;
            case kGwHwndLast:
                found = siblings.back();
                break;
            default:
                break;
        }
    }
    return Answer(entry, found);
}

MenuHandle MemoryWindowSystem::GetMenu(WindowHandle window) {
    const std::size_t entry = Log({.function = "GetMenu", .window = window});
    const Node* node = Find(window);
    const MenuHandle menu = node ? node->menu : 0;
    return Answer(entry, menu);
}

MenuHandle MemoryWindowSystem::GetSubMenu(MenuHandle menu, int position) {
    const std::size_t entry = Log({.function = "GetSubMenu", .menu = menu, .number = position});
    MenuHandle found = 0;
    auto it = menus_.find(menu);
    if (it != menus_.end() && position >= 0 &&
        static_cast<std::size_t>(position) < it->second.submenus.size()) {
        found = it->second.submenus[static_cast<std::size_t>(position)];
    }
    return Answer(entry, found);
}

unsigned MemoryWindowSystem::GetMenuItemID(MenuHandle menu, int position) {
    const std::size_t entry = Log({.function = "GetMenuItemID", .menu = menu, .number = position});
    unsigned id = kNoItem;
    auto it = menus_.find(menu);
    if (it != menus_.end() && position >= 0 &&
        static_cast<std::size_t>(position) < it->second.ids.size()) {
        id = it->second.ids[static_cast<std::size_t>(position)];
    }
    return Answer(entry, id);
}

WindowHandle MemoryWindowSystem::GetForegroundWindow() {
    const std::size_t entry = Log({.function = "GetForegroundWindow"});
    return Answer(entry, foreground_);
}

bool MemoryWindowSystem::SetForegroundWindow(WindowHandle window) {
    const std::size_t entry = Log({.function = "SetForegroundWindow", .window = window});
    const bool ok = !refuseForeground_ && Exists(window);
    if (ok) foreground_ = window;
    return Answer(entry, ok);
}

ThreadId MemoryWindowSystem::GetWindowThreadProcessId(WindowHandle window) {
    const std::size_t entry = Log({.function = "GetWindowThreadProcessId", .window = window});
    const Node* node = Find(window);
    const ThreadId thread = node ? node->thread : 0;
    return Answer(entry, thread);
}

ProcessId MemoryWindowSystem::GetWindowProcessId(WindowHandle window) {
    const std::size_t entry = Log({.function = "GetWindowProcessId", .window = window});
    const Node* node = Find(window);
    return Answer(entry, node ? node->process : ProcessId{0});
}

bool MemoryWindowSystem::AttachThreadInput(ThreadId attach, ThreadId attachTo, bool attachOn) {
    const std::size_t entry = Log({.function = "AttachThreadInput",
                                   .number = attachOn ? 1 : 0,
                                   .thread = attach,
                                   .threadTo = attachTo});
    const bool ok = attach != 0 && attachTo != 0 && attach != attachTo;
    return Answer(entry, ok);
}

bool MemoryWindowSystem::IsWindow(WindowHandle window) {
    const std::size_t entry = Log({.function = "IsWindow", .window = window});
    return Answer(entry, Find(window) != nullptr);
}

std::string MemoryWindowSystem::GetWindowTextA(WindowHandle window) {
    Log({.function = "GetWindowTextA", .window = window});
    const Node* node = Find(window);
    return node ? node->text : std::string();
}

bool MemoryWindowSystem::IsIconic(WindowHandle window) {
    const std::size_t entry = Log({.function = "IsIconic", .window = window});
    const Node* node = Find(window);
    const bool iconic = node && node->iconic;
    return Answer(entry, iconic);
}

bool MemoryWindowSystem::ShowWindow(WindowHandle window, int command) {
    const std::size_t entry = Log({.function = "ShowWindow", .window = window, .number = command});
    Node* node = Find(window);
    bool wasVisible = false;
    if (node) {
        wasVisible = node->visible;
        if (command == kSwRestore) node->iconic = false;
        node->visible = command != 0;  // SW_HIDE is 0
    }
    return Answer(entry, wasVisible);
}

bool MemoryWindowSystem::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y,
                                      int cx, int cy, unsigned flags) {
    const std::size_t entry = Log({.function = "SetWindowPos",
                                   .window = window,
                                   .other = insertAfter,
                                   .number = static_cast<int>(flags),
                                   .x = x,
                                   .y = y,
                                   .cx = cx,
                                   .cy = cy});
    const bool ok = Exists(window);
    return Answer(entry, ok);
}

bool MemoryWindowSystem::LockWindowUpdate(WindowHandle window) {
    const std::size_t entry = Log({.function = "LockWindowUpdate", .window = window});
    const bool ok = window == 0 || Exists(window);
    return Answer(entry, ok);
}

}  // namespace platform::memory
