// What the poll tick last wrote into each of Torvel's fields, so that it writes a field
// only when Fldigi's value for it changed. Between two such changes the field is the
// operator's: a word copied into it from the panel, or typed there, stays.
//
// A field's record is a text the bridge wrote there and Torvel took, or nothing. Nothing
// means the next text is written whatever it is: at start, when Fldigi had no value for
// the field, after a write that did not arrive, for every field when Torvel's new-QSO
// window is another one than before, and after a save (Torvel then shows an empty form).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/window_system.h"

namespace app {

// Torvel's fields that the tick fills from Fldigi.
enum class TickField : std::size_t { kCall, kName, kQth, kGrid, kRstRcvd, kRstSent, kFrequency };
inline constexpr std::size_t kTickFieldCount = 7;

class LoggerWrites {
  public:
    using Writer = bool (*)(const std::string&);

    // Writes text with writer unless it is what the bridge last wrote into the field.
    void WriteIfChanged(TickField field, const std::string& text, Writer writer);
    // Fldigi has nothing for the field: nothing is written, and its next text will be.
    void Forget(TickField field);
    void ForgetAll();
    // Forgets every field when the new-QSO window is not the one of the last tick.
    void WatchWindow(platform::WindowHandle newQso);

  private:
    std::array<std::optional<std::string>, kTickFieldCount> written_{};
    platform::WindowHandle window_ = 0;
};

}  // namespace app
