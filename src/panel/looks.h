// How each piece of received text looks, from what it is: which decoder sent it, whether
// it is a callsign (Fldigi's call, worked before, another one) and whether it is
// selected. No meaning rests on colour alone: every text stands at least 4.5:1 against
// what it is drawn on (WCAG's contrast), and each kind of callsign carries a cue of its
// own besides its colour (underline, bold, a dotted underline). In Windows'
// high-contrast mode the system's colours replace the palette and the cues stay.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui.h"

namespace panel {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// WCAG 2 contrast ratio of two colours, 1 to 21.
double Contrast(Rgb a, Rgb b);

enum class CallLook : std::uint8_t { kNone, kCall, kFldigiCall, kWorkedBefore };
enum class Selected : std::uint8_t { kNo, kFocused, kUnfocused };

struct RunLook {
    platform::ui::TextSource source = platform::ui::TextSource::kFldigi;
    CallLook call = CallLook::kNone;
    Selected selected = Selected::kNo;
    // What the log says of the call; nothing: it says nothing (or there is no log).
    std::optional<platform::ui::CallStatus> status = std::nullopt;
    friend bool operator==(const RunLook&, const RunLook&) = default;
};

// The second cue of a look, drawn in the text's colour.
enum class Cue : std::uint8_t { kNone, kUnderline, kBoldUnderline, kDottedUnderline };

struct Palette {
    Rgb page;
    Rgb fldigiText;
    Rgb mrp40Text;
    Rgb callBack;
    Rgb fldigiCallBack;
    Rgb workedBack;
    Rgb workedText;
    Rgb selectedBack;
    Rgb selectedText;
    Rgb unfocusedBack;  // the selection while another control has the keyboard
    Rgb unfocusedText;
    // A call's colours by its status (in CallStatus's order), Fldigi's call too: its
    // strength is in its cue.
    struct Shade {
        Rgb back;
        Rgb text;
    };
    std::array<Shade, 6> statuses;
};

// The panel's own colours, on a white page.
extern const Palette kStandardPalette;
// The system's colours of high-contrast mode: the window's text on the window, the
// selection in the highlight's; a callsign is marked by its cue alone.
Palette HighContrastPalette(Rgb window, Rgb windowText, Rgb highlight, Rgb highlightText);

struct Colours {
    Rgb text;
    Rgb back;          // the page where the run is not highlighted
    bool highlighted;  // drawn on a background of its own
    Cue cue;
    friend bool operator==(const Colours&, const Colours&) = default;
};

Colours ColoursOf(const RunLook& look, const Palette& palette);

// The status as the legend and the words name it: "new one", ..., "dupe".
const char* StatusName(platform::ui::CallStatus status);

// A call in words, for those who do not see its look (a screen reader at the selected
// call, the tooltip of a call under the pointer): the call, that it is Fldigi's call, its
// country, its status: "VP8ABC, Falkland Islands, new one", "DL1ABC, Fldigi's call,
// Fed. Rep. of Germany, dupe", "DL1ABC/MM, worked" (no country). A call the log says
// nothing of is "K1A, callsign" ("DL1ABC, Fldigi's call").
std::string CallInWords(const std::string& call, bool fldigiCall,
                        const std::optional<platform::ui::CallStanding>& standing);

}  // namespace panel
