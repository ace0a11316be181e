// The simple controls: label, button, check box, one-line edit, group box.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui.h"
#include "platform/win32/win32_container.h"
#include "platform/win32/win32_widget.h"

namespace platform::win32 {

// A label sizes itself to its caption when its design width is 0.
class Win32Label : public Win32Control<ui::Label> {
  public:
    Win32Label(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec);
    void SetCaption(const std::string& text) override;
    std::string Caption() const override;
    void SetFontColor(std::uint32_t bbggrr) override;
    std::uint32_t FontColor() const override;
    HBRUSH OnCtlColor(HDC dc) override;
    std::optional<SIZE> NaturalSize() const override;

  private:
    std::optional<COLORREF> color_;  // none: the system's text colour
};

class Win32Button : public Win32Control<ui::Button> {
  public:
    Win32Button(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec);
    void SetCaption(const std::string& text) override;
    std::string Caption() const override;
    bool OnCommand(WORD code) override;
};

// A check box sizes itself to its caption when its design width is 0.
class Win32CheckBox : public Win32Control<ui::CheckBox> {
  public:
    Win32CheckBox(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec);
    void SetChecked(bool checked) override;
    bool Checked() const override;
    bool OnCommand(WORD code) override;
    std::optional<SIZE> NaturalSize() const override;

  protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    mutable std::optional<bool> checked_;  // none: ask the box
};

class Win32Edit : public Win32Control<ui::Edit> {
  public:
    Win32Edit(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec);
    // onChange runs once, and only when the text differs from the current one.
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetDigitsOnly() override;
    void FocusAndSelectAll() override;
    bool OnCommand(WORD code) override;

  protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    bool settingText_ = false;
};

// Its controls sit inside the frame, below the caption.
class Win32GroupBox : public Win32Control<ui::Container, Win32Container> {
  public:
    Win32GroupBox(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec);
    RECT ChildArea() const override;

  protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The caption's size in the font, in device pixels.
SIZE MeasureText(HFONT font, const std::wstring& text);
std::wstring WindowText(HWND hwnd);

}  // namespace platform::win32
