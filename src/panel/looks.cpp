#include "panel/looks.h"

#include <algorithm>
#include <cmath>

#include "text/callsign_shape.h"

namespace panel {

namespace {

double Luminance(Rgb c) {
    const auto channel = [](std::uint8_t value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

Cue CueOf(CallLook call) {
    switch (call) {
        case CallLook::kCall:
            return Cue::kUnderline;
        case CallLook::kFldigiCall:
            return Cue::kBoldUnderline;
        case CallLook::kWorkedBefore:
            return Cue::kDottedUnderline;
        case CallLook::kNone:
            break;
    }
    return Cue::kNone;
}

}  // namespace

double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The worked-before grey and the selection's blue are dark enough for 4.5:1; the pale
// call backgrounds are decoration, their meaning is in the cue. A status that calls for
// the operator (new one, band, mode) or warns (dupe) is a background at least 3:1 against
// the page, black text on it; a new call and a worked one are the plain call's looks.
const Palette kStandardPalette{
    .page = {255, 255, 255},
    .fldigiText = {0, 0, 0},
    .mrp40Text = {0, 70, 190},
    .callBack = {255, 238, 160},
    .fldigiCallBack = {255, 180, 80},
    .workedBack = {220, 224, 220},
    .workedText = {75, 80, 75},
    .selectedBack = {0, 99, 177},
    .selectedText = {255, 255, 255},
    .unfocusedBack = {110, 110, 110},
    .unfocusedText = {255, 255, 255},
    .statuses = {{
        {{240, 100, 100}, {0, 0, 0}},     // new one: red
        {{215, 120, 0}, {0, 0, 0}},       // new band: orange
        {{60, 145, 230}, {0, 0, 0}},      // new mode: blue
        {{255, 238, 160}, {0, 0, 0}},     // new call: the call's pale yellow
        {{220, 224, 220}, {75, 80, 75}},  // worked: worked before's grey
        {{140, 140, 140}, {0, 0, 0}},     // dupe: a darker grey
    }},
};

Palette HighContrastPalette(Rgb window, Rgb windowText, Rgb highlight, Rgb highlightText) {
    return {
        .page = window,
        .fldigiText = windowText,
        .mrp40Text = windowText,
        .callBack = window,
        .fldigiCallBack = window,
        .workedBack = window,
        .workedText = windowText,
        .selectedBack = highlight,
        .selectedText = highlightText,
        .unfocusedBack = highlight,
        .unfocusedText = highlightText,
        .statuses = {{{window, windowText},
                      {window, windowText},
                      {window, windowText},
                      {window, windowText},
                      {window, windowText},
                      {window, windowText}}},
    };
}

Colours ColoursOf(const RunLook& look, const Palette& palette) {
    Colours colours{
        look.source == platform::ui::TextSource::kMrp40 ? palette.mrp40Text : palette.fldigiText,
        palette.page, false, CueOf(look.call)};
    switch (look.call) {
        case CallLook::kCall:
            colours.back = palette.callBack;
            break;
        case CallLook::kFldigiCall:
            colours.back = palette.fldigiCallBack;
            break;
        case CallLook::kWorkedBefore:
            colours.back = palette.workedBack;
            colours.text = palette.workedText;
            break;
        case CallLook::kNone:
            break;
    }
    if (look.status && look.call != CallLook::kNone) {
        const Palette::Shade& shade = palette.statuses.at(static_cast<std::size_t>(*look.status));
        colours.back = shade.back;
        colours.text = shade.text;
    }
    if (look.selected == Selected::kFocused) {
        colours.back = palette.selectedBack;
        colours.text = palette.selectedText;
    } else if (look.selected == Selected::kUnfocused) {
        colours.back = palette.unfocusedBack;
        colours.text = palette.unfocusedText;
    }
    colours.highlighted = !(colours.back == palette.page);
    return colours;
}

const char* StatusName(platform::ui::CallStatus status) {
    static constexpr const char* kNames[] = {"new one",  "new band", "new mode",
                                             "new call", "worked",   "dupe"};
    return kNames[static_cast<std::size_t>(status)];
}

std::string CallInWords(const std::string& call, bool fldigiCall,
                        const std::optional<platform::ui::CallStanding>& standing) {
    // In capitals, as a reader spells a call rather than trying to say it as a word.
    std::string words = text::ComparableCall(call);
    if (fldigiCall) words += ", Fldigi's call";
    if (!standing) return fldigiCall ? words : words + ", callsign";
    if (!standing->country.empty()) words += ", " + standing->country;
    return words + ", " + StatusName(standing->status);
}

}  // namespace panel
