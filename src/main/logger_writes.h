// What the bridge last wrote into each of Torvel's fields, so that the tick writes a field
// only when Fldigi's value for it changed. Between two such changes the field is the
// operator's: a word copied into it from the panel, or typed there, stays; and a QSO filled
// in from Fldigi's logbook leaves a field alone that no longer shows what the bridge wrote.
//
// A field's record is a text the bridge wrote there and Torvel took, or nothing. Nothing
// means the next text is written whatever it is: at start, when Fldigi had no value for
// the field, after a write that did not arrive, for every field when Torvel's new-QSO
// window is another one than before, and after a save (Torvel then shows an empty form).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "logger/logger_fields.h"
#include "platform/window_system.h"

namespace app {

class LoggerWrites {
  public:
    // Writes text into the field unless it is what the bridge last wrote there; false
    // when it was to be written and Torvel did not take it.
    bool WriteIfChanged(logger::LoggerField field, const std::string& text);
    // Writes text into the field whatever was written before; false when Torvel did not
    // take it.
    bool Write(logger::LoggerField field, const std::string& text);
    // Torvel shows text in the field already: recorded as if the bridge had written it.
    void Note(logger::LoggerField field, const std::string& text);
    // What the bridge last wrote into the field and Torvel took; nothing when unknown.
    const std::optional<std::string>& Written(logger::LoggerField field) const;
    // Fldigi has nothing for the field: nothing is written, and its next text will be.
    void Forget(logger::LoggerField field);
    void ForgetAll();
    // Forgets every field when the new-QSO window is not the one of the last tick. With
    // none, nothing is written (and nothing searched for field by field) until one is there.
    void WatchWindow(platform::WindowHandle newQso);
    platform::WindowHandle Window() const { return window_; }

  private:
    std::array<std::optional<std::string>, logger::kLoggerFieldCount> written_{};
    platform::WindowHandle window_ = 0;
};

}  // namespace app
