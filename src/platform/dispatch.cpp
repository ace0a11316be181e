#include "platform/dispatch.h"

#include <exception>
#include <string>

#include "platform/platform.h"

namespace platform::ui {

namespace {

std::string ApplicationTitle() {
    std::string path = Current().files ? Files().ExecutablePath() : std::string();
    auto slash = path.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void Report(const std::string& text) {
    if (Current().toolkit) Gui().ShowMessage(text, ApplicationTitle(), MessageIcon::kError);
}

}  // namespace

void Dispatch(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& e) {
        Report(e.what());
    } catch (...) {
        Report("Unknown error");
    }
}

}  // namespace platform::ui
