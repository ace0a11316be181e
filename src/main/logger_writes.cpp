#include "main/logger_writes.h"

namespace app {

void LoggerWrites::WriteIfChanged(TickField field, const std::string& text, Writer writer) {
    std::optional<std::string>& written = written_[static_cast<std::size_t>(field)];
    if (written == text) return;
    if (writer(text)) {
        written = text;
    } else {
        written.reset();
    }
}

void LoggerWrites::Forget(TickField field) { written_[static_cast<std::size_t>(field)].reset(); }

void LoggerWrites::ForgetAll() { written_ = {}; }

void LoggerWrites::WatchWindow(platform::WindowHandle newQso) {
    if (newQso == window_) return;
    window_ = newQso;
    ForgetAll();
}

}  // namespace app
