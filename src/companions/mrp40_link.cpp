#include "companions/mrp40_link.h"

#include <algorithm>

#include "companions/launcher.h"
#include "platform/message_wait.h"
#include "platform/platform.h"

namespace companions {

namespace {

constexpr std::uint32_t kLookIntervalMs = 500;
constexpr std::uint32_t kStartTimeoutMs = 60000;
bool waitingForStart = false;

// The fourth child from the top of the main window's children.
platform::WindowHandle TextControl(platform::WindowHandle window) {
    auto& windows = platform::Windows();
    platform::WindowHandle control = windows.GetWindow(window, platform::kGwChild);
    for (int i = 0; i < 3; ++i) control = windows.GetWindow(control, platform::kGwHwndNext);
    return control;
}

class WaitGuard {
  public:
    WaitGuard() { waitingForStart = true; }
    ~WaitGuard() { waitingForStart = false; }
    WaitGuard(const WaitGuard&) = delete;
    WaitGuard& operator=(const WaitGuard&) = delete;
};

}  // namespace

Mrp40LinkState& Mrp40Link() {
    static Mrp40LinkState state;
    return state;
}

void ResetMrp40Link() {
    Mrp40Link() = Mrp40LinkState{};
    waitingForStart = false;
}

bool Mrp40Running() {
    Mrp40LinkState& state = Mrp40Link();
    auto& windows = platform::Windows();
    // A search by title asks for the title of every top-level window; the window found
    // before is kept while it is there under its title.
    if (state.Mrp40Window != 0 && windows.IsWindow(state.Mrp40Window) &&
        windows.GetWindowTextA(state.Mrp40Window) == kMrp40Title) {
        return true;
    }
    const platform::WindowHandle found = windows.FindWindowA(nullptr, kMrp40Title);
    // Another decoder window (the decoder was closed and started again) holds text of its
    // own: counting it against the old window's length would skip its first characters.
    if (found != 0 && found != state.Mrp40Window) state.Mrp40TextLength = 0;
    state.Mrp40Window = found;
    return found != 0;
}

std::string Mrp40ReadNewText() {
    Mrp40LinkState& state = Mrp40Link();
    if (state.Mrp40Window == 0) return {};
    const platform::WindowHandle control = TextControl(state.Mrp40Window);
    // The text is fetched whole, its length never asked for: Wine answers the length
    // question of the A function in two steps and its time limit bounds only the first, so
    // a decoder that stops answering between the two would hold the tick for as long as it
    // hangs. No such control (a window with fewer children) reads as an empty one.
    std::string text;
    if (control != 0) {
        text.assign(state.Mrp40TextLength + kMrp40ReadRoom + 1, '\0');  // and the NUL
        if (!state.messenger.Send(control, platform::msg::kGetText, text.size(),
                                  reinterpret_cast<std::intptr_t>(text.data()))) {
            return {};
        }
        if (const std::size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
    }
    const auto length = static_cast<std::uint32_t>(text.size());
    std::string result;
    // The newest character stays for the next reading.
    if (length > state.Mrp40TextLength) {
        const std::size_t from = state.Mrp40TextLength == 0 ? 0 : state.Mrp40TextLength - 1;
        result = text.substr(from, length - 1 - from);
    } else if (length < state.Mrp40TextLength && length != 0) {
        result = text.substr(0, length - 1);
    }
    state.Mrp40TextLength = length;
    std::replace(result.begin(), result.end(), '\xD8', '0');
    return result;
}

void Mrp40ClearText() {
    Mrp40LinkState& state = Mrp40Link();
    if (state.Mrp40Window == 0) return;
    static const char kSpace[] = " ";
    const platform::WindowHandle control = TextControl(state.Mrp40Window);
    // Not cleared: the reading goes on where it was.
    if (control != 0 && !state.messenger.Send(control, platform::msg::kSetText, 0,
                                              reinterpret_cast<std::intptr_t>(kSpace))) {
        return;
    }
    state.Mrp40TextLength = 1;
}

bool Mrp40TextFull() { return Mrp40Link().Mrp40TextLength >= kMrp40FullLength; }

void StartMrp40AndWait() {
    if (Mrp40Link().Mrp40Path.empty()) return;
    // A second "Start MRP40" while the first waits for the window would start it twice.
    if (waitingForStart) return;
    if (Mrp40Running()) return;
    ExecuteFile(Mrp40Link().Mrp40Path, "", "");
    WaitGuard guard;
    const std::uint32_t start = platform::Ticks().TickCount();
    while (true) {
        platform::WaitProcessingMessages(kLookIntervalMs);
        if (Mrp40Running()) return;
        if (platform::Gui().Terminated()) return;
        if (static_cast<std::uint32_t>(platform::Ticks().TickCount() - start) >= kStartTimeoutMs) {
            return;
        }
    }
}

}  // namespace companions
