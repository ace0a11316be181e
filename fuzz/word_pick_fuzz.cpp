// Random panel text, caret and selection. Compares the word pick with a plain
// definition of the word at the caret (see RunAround) and drives
// the double-click through the panel's handlers, caret and selection beyond the text
// included.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "../tests/native/fake_panel.h"
#include "main/app_state.h"
#include "main/word_pick.h"
#include "text/word_rule.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool Word(const std::string& s, std::size_t i) {
    return text::IsWordChar(static_cast<unsigned char>(s[i]));
}

// The run of word characters that touches the caret; failing that, the run that
// starts just behind the character at the caret.
std::string RunAround(const std::string& s, std::size_t caret) {
    const std::size_t c = std::min(caret, s.size());
    std::size_t lo = c, hi = c;
    while (lo > 0 && Word(s, lo - 1)) --lo;
    while (hi < s.size() && Word(s, hi)) ++hi;
    if (lo == hi && c < s.size()) {
        lo = hi = c + 1;
        while (hi < s.size() && Word(s, hi)) ++hi;
    }
    return s.substr(std::min(lo, s.size()), hi - lo);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto caret = input.ConsumeIntegral<std::uint16_t>();
    const auto selStart = input.ConsumeIntegral<std::uint16_t>();
    const auto selLength = input.ConsumeIntegral<std::uint16_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::string word = text::PickWordAt(text, caret);
    Check(word == RunAround(text, caret));
    Check(text::TrimControl(word) == word);

    // The panel holds the text as lines; a LF starts the next one.
    fakes::PanelRig rig;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
        rig.panel.lines.push_back(text.substr(from, at - from));
    }
    rig.panel.lines.push_back(text.substr(from));
    if (text.empty()) rig.panel.lines.clear();
    const std::string whole = rig.panel.Joined();
    rig.panel.Select(selStart, selLength);
    rig.panel.selStart = std::min<std::size_t>(caret, whole.size() + 2);
    rig.menu.onPopup = app::PopupMenu1Popup;

    app::RxPanelMouseDown();
    app::RxPanelDblClick();
    app::RxPanelMouseUp();

    // The word, or the trimmed selection for a word under two characters; the menu opens
    // only when there is something to copy.
    std::string expected;
    if (!whole.empty()) {
        const std::string picked = text::PickWordAt(whole, rig.panel.selStart);
        expected = picked.size() >= 2 ? picked : text::TrimControl(rig.panel.SelText());
        Check(app::State().SelectedWord == expected);
    }
    Check(rig.menu.openedAt.size() == (expected.empty() ? 0u : 1u));
    Check(!app::State().WordPickArmed && app::State().RxHoldTicks == 0);
    return 0;
}
