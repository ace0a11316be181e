// The receive-panel benches' window: two receive panels side by side, each in the product's
// terminal font, shown before the bench begins. Needs the Win32 backends set up.
#pragma once

#include "platform/platform.h"
#include "platform/ui.h"

namespace bench {

struct PanelPair {
    platform::ui::Form* form;
    platform::ui::Memo* left;
    platform::ui::Memo* right;
};

inline platform::ui::ControlSpec PanelSpec(const char* name, platform::ui::Rect place) {
    platform::ui::ControlSpec spec;
    spec.name = name;
    spec.place = place;
    spec.font = {"Courier", 13, false, true};
    return spec;
}

inline PanelPair ShowPanelPair(const char* leftName, const char* rightName) {
    auto& gui = platform::Gui();
    PanelPair pair{};
    pair.form = gui.CreateForm(PanelSpec("frmBench", {100, 100, 900, 500}));
    pair.left = gui.CreateMemo(pair.form, PanelSpec(leftName, {0, 0, 440, 480}));
    pair.right = gui.CreateMemo(pair.form, PanelSpec(rightName, {450, 0, 440, 480}));
    pair.form->Show();
    return pair;
}

}  // namespace bench
