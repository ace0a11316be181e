// Torvel's windows as the bridge relies on them, built in the in-memory window system.
// Every panel that the walks must pass by holds decoy controls of the classes the writers
// look for, so a walk that takes a wrong turn writes somewhere visible.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/memory/memory_window_system.h"

namespace testing_support {

inline constexpr unsigned kRigOnId = 0x1ABC5;  // above 16 bits: only the low word is posted
inline constexpr unsigned kRigOffId = 0x0BC4;

struct NewQsoOptions {
    int dxEdits = 9;               // "TdxEdit" controls in the field panel
    bool emptyFirstPanel = false;  // the window's first "TPanel" holds no panel
    bool withMenu = true;
    platform::ProcessId process = 0;  // 0: as its thread
};

struct NewQsoWindow {
    platform::WindowHandle window = 0;
    platform::WindowHandle outer = 0;
    platform::WindowHandle fieldPanel = 0;
    platform::WindowHandle toolbar = 0;       // the first "TToolBar" after the first panel
    platform::WindowHandle decoyToolbar = 0;  // a "TToolBar" before it
    std::map<std::pair<std::string, int>, platform::WindowHandle> fields;

    platform::WindowHandle Field(const std::string& className, int position) const {
        auto it = fields.find({className, position});
        return it == fields.end() ? 0 : it->second;
    }
};

inline std::vector<platform::memory::MenuItemSpec> RigMenu() {
    using platform::memory::MenuItemSpec;
    std::vector<MenuItemSpec> rigItems{MenuItemSpec::Command(0x0BC3),
                                       MenuItemSpec::Command(kRigOffId),
                                       MenuItemSpec::Command(kRigOnId)};
    std::vector<MenuItemSpec> settings;
    for (unsigned i = 0; i < 7; ++i) settings.push_back(MenuItemSpec::Command(0x0B00 + i));
    settings.push_back(MenuItemSpec::Popup(rigItems));
    return {MenuItemSpec::Popup({MenuItemSpec::Command(0x0A01)}),
            MenuItemSpec::Popup({MenuItemSpec::Popup(settings)})};
}

inline NewQsoWindow AddNewQsoWindow(platform::memory::MemoryWindowSystem& ws,
                                    const NewQsoOptions& options = {}) {
    NewQsoWindow w;
    platform::memory::WindowSpec spec{"TfmEditNewQso", "New QSO", 7, false, std::nullopt};
    if (options.withMenu) spec.menu = RigMenu();
    spec.process = options.process;
    w.window = ws.AddTopLevel(spec);
    w.decoyToolbar = ws.AddChild(w.window, "TToolBar");
    if (options.emptyFirstPanel) {
        const auto empty = ws.AddChild(w.window, "TPanel");
        ws.AddChild(empty, "TdxEdit", "decoy");
    }
    w.outer = ws.AddChild(w.window, "TPanel");
    w.toolbar = ws.AddChild(w.window, "TToolBar");
    ws.AddChild(w.window, "TPanel");
    for (int i = 0; i < 3; ++i) {
        const auto decoy = ws.AddChild(w.outer, "TPanel");
        for (const char* cls : {"TdxEdit", "TEdit", "TComboBox", "TdxButtonEdit"}) {
            ws.AddChild(decoy, cls, "decoy");
        }
    }
    w.fieldPanel = ws.AddChild(w.outer, "TPanel");
    ws.AddChild(w.outer, "TPanel");  // a fifth panel: the walk must stop at the fourth

    // The field panel's controls, classes interleaved so that positions count per class.
    const std::pair<const char*, int> counts[] = {
        {"TdxEdit", options.dxEdits}, {"TEdit", 9},   {"TRzComboBox", 2},  {"TComboBox", 2},
        {"TdxButtonEdit", 1},         {"TdxMemo", 1}, {"TdxLookupEdit", 1}};
    for (int round = 1; round <= 9; ++round) {
        for (const auto& [cls, count] : counts) {
            if (round > count) continue;
            const std::string text = std::string(cls) + "#" + std::to_string(round);
            w.fields[{cls, round}] = ws.AddChild(w.fieldPanel, cls, text);
        }
    }
    return w;
}

struct ContestWindow {
    platform::WindowHandle window = 0;
    platform::WindowHandle heardEdit = 0;
    platform::WindowHandle workedEdit = 0;
};

inline ContestWindow AddContestWindow(platform::memory::MemoryWindowSystem& ws) {
    ContestWindow w;
    w.window = ws.AddTopLevel({"TfmContestNew", "Contest", 7, false, std::nullopt});
    const auto a = ws.AddChild(w.window, "TPanel");
    ws.AddChild(a, "TPanel");
    const auto b = ws.AddChild(a, "TPanel");
    const auto worked = ws.AddChild(b, "TPanel");
    const auto c = ws.AddChild(b, "TPanel");
    ws.AddChild(c, "TPanel");
    const auto d = ws.AddChild(c, "TPanel");
    const auto dock = ws.AddChild(d, "TTBDock");
    const auto tool = ws.AddChild(dock, "TTBToolWindow");
    const auto p = ws.AddChild(tool, "TPanel");
    w.heardEdit = ws.AddChild(p, "TdxEdit", "heard");
    ws.AddChild(p, "TdxEdit", "decoy");

    const auto g1 = ws.AddChild(worked, "TGroupBox");
    ws.AddChild(g1, "TDBEdit", "decoy");
    const auto g2 = ws.AddChild(worked, "TGroupBox");
    w.workedEdit = ws.AddChild(g2, "TDBEdit", "worked");
    ws.AddChild(g2, "TDBEdit", "decoy");
    return w;
}

}  // namespace testing_support
