#include "main/word_pick.h"

#include "main/app_state.h"
#include "main/main_window.h"
#include "platform/platform.h"

namespace app {

bool IsWordChar(unsigned char byte) {
    return (byte >= 0x2F && byte <= 0x39) || (byte >= 0x41 && byte <= 0x5A) ||
           (byte >= 0x61 && byte <= 0x7A);
}

std::string TrimControl(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    return text.substr(begin, end - begin);
}

std::string PickWordAt(const std::string& wholeText, std::size_t caret) {
    const std::size_t n = wholeText.size();
    if (n == 0) return "";
    const auto wordAt = [&](std::size_t position) {  // position counts from 1
        return IsWordChar(static_cast<unsigned char>(wholeText[position - 1]));
    };

    // p and q are positions from 1: the first and the last character of the word.
    std::size_t p = (caret < n ? caret : n) + 1;
    while (p > 1 && wordAt(p - 1)) --p;
    std::size_t q = p;
    while (q < n && wordAt(q + 1)) ++q;

    // The character at p belongs to the word only when it is a word character: with
    // the caret on a space or a punctuation mark before a word, such as the bracket of
    // "(DL1ABC)", the word starts behind it. p == n + 1 (caret at the end, no word
    // before it) gives the empty word.
    std::size_t first = p;
    if (p <= n && !wordAt(p)) ++first;
    if (first > q || first > n) return "";
    return wholeText.substr(first - 1, q - first + 1);
}

void RxPanelDblClick() { State().WordPickArmed = true; }

void RxPanelMouseDown() {
    std::int32_t& hold = State().RxHoldTicks;
    if (hold < kHoldOnMouseDown) hold = kHoldOnMouseDown;
}

void RxPanelMouseUp() {
    AppState& state = State();
    platform::ui::Memo& panel = *MainWindow().RxPanel;

    if (!state.WordPickArmed) {
        if (state.RxHoldTicks < kMouseHoldLimit) {
            state.RxHoldTicks = TrimControl(panel.SelText()).empty() ? 0 : kHoldOnSelection;
        }
        return;
    }

    const std::string text = panel.Text();
    if (!text.empty()) {
        state.SelectedWord = PickWordAt(text, panel.SelStart());
        if (state.SelectedWord.size() < 2) state.SelectedWord = TrimControl(panel.SelText());
        // Where no word is (a double-click on blanks) there is nothing to copy: no menu
        // opens, so no field is emptied by mistake.
        if (!state.SelectedWord.empty()) {
            platform::ui::Point at = platform::Gui().CursorPos();
            at.x += kMenuOffset;
            at.y += kMenuOffset;
            // Returns once the menu has closed; PopupMenu1Popup sees the pick still armed
            // and keeps the word.
            MainWindow().PopupMenu1->PopupAt(at);
        }
    }
    state.WordPickArmed = false;
    if (state.RxHoldTicks < kMouseHoldLimit) state.RxHoldTicks = 0;
}

void PopupMenu1Popup() {
    AppState& state = State();
    if (state.WordPickArmed) return;
    state.SelectedWord = TrimControl(MainWindow().RxPanel->SelText());
}

}  // namespace app
