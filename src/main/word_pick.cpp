#include "main/word_pick.h"

#include "main/app_state.h"
#include "main/main_window.h"
#include "platform/platform.h"
#include "text/word_rule.h"

namespace app {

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
            state.RxHoldTicks = text::TrimControl(panel.SelText()).empty() ? 0 : kHoldOnSelection;
        }
        return;
    }

    const std::string text = panel.Text();
    if (!text.empty()) {
        state.SelectedWord = text::PickWordAt(text, panel.SelStart());
        if (state.SelectedWord.size() < 2) state.SelectedWord = text::TrimControl(panel.SelText());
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
    state.SelectedWord = text::TrimControl(MainWindow().RxPanel->SelText());
}

}  // namespace app
