// The receive panel as UI Automation sees it: an element named "Received text" with the
// Text pattern (the whole text, the rows in view, the selection), so a screen reader
// reads it as it reads an edit control. Readers may hold the provider and its ranges
// longer than the panel lives: once the panel is gone, they answer that the element is
// no longer available.
#pragma once

#include <atomic>

#include "platform/win32/win32_panel_speech.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_uia_text.h"

namespace platform::win32 {

class PanelAutomation : public IRawElementProviderSimple, public uia::ITextProvider {
  public:
    explicit PanelAutomation(Win32RxPanel& panel) : panel_(&panel), speech_(panel, this) {}
    // The panel is going: it is no longer read.
    void Disconnect();
    // WM_GETOBJECT's answer for the panel's window.
    LRESULT ReturnTo(HWND hwnd, WPARAM wParam, LPARAM lParam);
    Win32RxPanel* Panel() const { return panel_; }
    PanelSpeech& Speech() { return speech_; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;

    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* result) override;
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** result) override;
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* result) override;
    HRESULT STDMETHODCALLTYPE
    get_HostRawElementProvider(IRawElementProviderSimple** result) override;

    // ITextProvider
    HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) override;
    HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** result) override;
    HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child,
                                             uia::ITextRangeProvider** result) override;
    HRESULT STDMETHODCALLTYPE RangeFromPoint(uia::UiaPoint point,
                                             uia::ITextRangeProvider** result) override;
    HRESULT STDMETHODCALLTYPE get_DocumentRange(uia::ITextRangeProvider** result) override;
    HRESULT STDMETHODCALLTYPE
    get_SupportedTextSelection(uia::SupportedTextSelection* result) override;

  private:
    virtual ~PanelAutomation() = default;

    Win32RxPanel* panel_;
    PanelSpeech speech_;
    std::atomic<ULONG> references_{1};
    HWND returnedTo_ = nullptr;
};

}  // namespace platform::win32
