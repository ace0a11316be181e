#include "main/logger_writes.h"

namespace app {

bool LoggerWrites::WriteIfChanged(logger::LoggerField field, const std::string& text) {
    return Written(field) == text || Write(field, text);
}

bool LoggerWrites::Write(logger::LoggerField field, const std::string& text) {
    std::optional<std::string>& written = written_[static_cast<std::size_t>(field)];
    if (window_ != 0 && logger::SetLoggerField(field, text)) {
        written = text;
        return true;
    }
    written.reset();
    return false;
}

const std::optional<std::string>& LoggerWrites::Written(logger::LoggerField field) const {
    return written_[static_cast<std::size_t>(field)];
}

void LoggerWrites::Note(logger::LoggerField field, const std::string& text) {
    written_[static_cast<std::size_t>(field)] = text;
}

void LoggerWrites::Forget(logger::LoggerField field) {
    written_[static_cast<std::size_t>(field)].reset();
}

void LoggerWrites::ForgetAll() { written_ = {}; }

void LoggerWrites::WatchWindow(platform::WindowHandle newQso) {
    if (newQso == window_) return;
    window_ = newQso;
    ForgetAll();
}

}  // namespace app
