// Small stand-ins for the receive panel's surroundings: a memo that counts every call
// touching its line list, a popup menu that records where it opened, a window system
// that records LockWindowUpdate, and a toolkit that only knows the cursor position.
// PanelRig wires them into MainWindow() and platform::Current(), starting from and leaving
// the program's start state.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../null_window_system.h"
#include "../stub_toolkit.h"
#include "main/app_state.h"
#include "main/main_window.h"
#include "main/program_reset.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "platform/window_system.h"

namespace fakes {

class FakeMemo : public platform::ui::Memo {
  public:
    struct Touches {
        int lineCount = 0;
        int lineReads = 0;
        int setLine = 0;
        int setLineNotLast = 0;  // SetLine on another than the last line
        int append = 0;
        int textReads = 0;
        int badIndex = 0;  // Line/SetLine outside the list
    };

    std::vector<std::string> lines;
    std::size_t selStart = 0;
    std::size_t selLength = 0;
    mutable Touches touches;    // counted also by the const reads
    bool viewAtEnd = true;      // what ViewAtEnd answers
    std::vector<int> removals;  // every RemoveFirstLines count
    platform::WindowHandle handle = 0x5150;

    void Select(std::size_t start, std::size_t length) {
        selStart = start;
        selLength = length;
    }
    std::string Joined() const {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) text += "\r\n";
            text += lines[i];
        }
        return text;
    }

    platform::WindowHandle Handle() const override { return handle; }
    void SetEnabled(bool) override {}
    bool Enabled() const override { return true; }

    int LineCount() const override {
        ++touches.lineCount;
        return static_cast<int>(lines.size());
    }
    std::string Line(int index) const override {
        ++touches.lineReads;
        if (!Valid(index)) {
            ++touches.badIndex;
            return "";
        }
        return lines[static_cast<std::size_t>(index)];
    }
    void SetLine(int index, const std::string& text) override {
        ++touches.setLine;
        if (!Valid(index)) {
            ++touches.badIndex;
            return;
        }
        if (static_cast<std::size_t>(index) + 1 != lines.size()) ++touches.setLineNotLast;
        lines[static_cast<std::size_t>(index)] = text;
    }
    void AppendLine(const std::string& text) override {
        ++touches.append;
        lines.push_back(text);
    }
    // Every line told its break was the wrap's.
    std::vector<int> softBreaks;
    void SetBreakSoft(int index) override { softBreaks.push_back(index); }
    void Clear() override { lines.clear(); }
    std::string Text() const override {
        ++touches.textReads;
        return Joined();
    }
    std::size_t TextLength() const override { return Joined().size(); }
    void RemoveFirstLines(int count) override {
        removals.push_back(count);
        lines.erase(lines.begin(),
                    lines.begin() + std::clamp<std::ptrdiff_t>(count, 0, std::ssize(lines)));
    }
    bool ViewAtEnd() const override { return viewAtEnd; }
    std::size_t SelStart() const override { return selStart; }
    void SetSelStart(std::size_t position) override { Select(position, 0); }
    void SetCaretBeforeLastChar() override {
        std::size_t length = 0;
        for (const std::string& line : lines) length += line.size() + 2;
        length = length >= 2 ? length - 2 : 0;
        Select(length > 0 ? length - 1 : 0, 0);
    }
    std::string SelText() const override {
        const std::string text = Joined();
        const std::size_t start = std::min(selStart, text.size());
        return text.substr(start, selLength);
    }
    void SetPopupMenu(platform::ui::PopupMenu*) override {}
    // Every source told, in order, with the line count at the time.
    struct SourceTold {
        platform::ui::TextSource source;
        std::size_t lines;
        friend bool operator==(const SourceTold&, const SourceTold&) = default;
    };
    std::vector<SourceTold> sources;
    std::string strongCall;
    void SetTextSource(platform::ui::TextSource source) override {
        sources.push_back({source, lines.size()});
    }
    platform::ui::TextSource SourceAt(std::size_t) const override {
        return sources.empty() ? platform::ui::TextSource::kFldigi : sources.back().source;
    }
    void SetStrongCall(const std::string& call) override { strongCall = call; }
    void SetCallStanding(platform::ui::CallStandingOf) override {}
    void ForgetCallStandings() override {}

  private:
    bool Valid(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < lines.size();
    }
};

class FakeMenuItem : public platform::ui::MenuItem {
  public:
    explicit FakeMenuItem(std::string caption) : caption_(std::move(caption)) {}
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    void SetChecked(bool checked) override { checked_ = checked; }
    bool Checked() const override { return checked_; }
    std::string Caption() const override { return caption_; }

  private:
    std::string caption_;
    bool enabled_ = true;
    bool checked_ = false;
};

class FakePopupMenu : public platform::ui::PopupMenu {
  public:
    std::vector<platform::ui::Point> openedAt;
    std::function<void()> whileOpen;  // what the operator does in the open menu

    platform::ui::MenuItem* AddItem(const std::string&, const std::string& caption) override {
        items_.push_back(std::make_unique<FakeMenuItem>(caption));
        return items_.back().get();
    }
    void PopupAt(platform::ui::Point screen) override {
        openedAt.push_back(screen);
        if (onPopup) onPopup();
        if (whileOpen) whileOpen();
    }

  private:
    std::vector<std::unique_ptr<FakeMenuItem>> items_;
};

class FakeWindowSystem : public testing_support::NullWindowSystem {
  public:
    std::vector<platform::WindowHandle> locks;  // every LockWindowUpdate argument

    bool LockWindowUpdate(platform::WindowHandle window) override {
        locks.push_back(window);
        return true;
    }
};

// Knows the cursor position; makes no controls.
using FakeToolkit = testing_support::StubToolkit;

// The panel, its copy menu with "Receiving enabled" checked, and the fake backends,
// wired in for the lifetime of the rig; the program's state starts from its start values.
struct PanelRig {
    FakeMemo panel;
    FakePopupMenu menu;
    platform::ui::MenuItem* rxEnable = nullptr;
    FakeWindowSystem windows;
    FakeToolkit toolkit;

    PanelRig() : savedBackends_(platform::Current()) {
        app::ResetProgramState();
        rxEnable = menu.AddItem("mnuRxEnable", "Receiving enabled");
        rxEnable->SetChecked(true);
        app::MainWindow().RxPanel = &panel;
        app::MainWindow().PopupMenu1 = &menu;
        app::MainWindow().mnuRxEnable = rxEnable;
        platform::Current().windows = &windows;
        platform::Current().toolkit = &toolkit;
    }
    ~PanelRig() {
        app::ResetProgramState();
        platform::Current() = savedBackends_;
    }
    PanelRig(const PanelRig&) = delete;
    PanelRig& operator=(const PanelRig&) = delete;

  private:
    platform::Backends savedBackends_;
};

}  // namespace fakes
