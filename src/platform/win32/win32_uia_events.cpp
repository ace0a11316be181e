/*
 * Finds the UI Automation functions at run time and calls them through one table. Raisers fills
 * the table at first use, and the other functions read it on each call, so an entry replaced later
 * takes effect at once. Where an entry is null the call does nothing, or gives a null element.
 */
#include "platform/win32/win32_uia_events.h"

#include "platform/win32/win32_utf16.h"

namespace platform::win32::uia {

namespace {

bool SystemScreenReaderRunning() {
    BOOL running = FALSE;
    // A query that fails counts as no screen reader.
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

EventRaisers Loaded() {
    EventRaisers raisers;
    raisers.screenReaderRunning = SystemScreenReaderRunning;
    // The library is not freed, because the table keeps pointers into it for the life of the
    // process.
    if (HMODULE dll = LoadLibraryW(L"uiautomationcore.dll")) {
        raisers.raiseEvent = reinterpret_cast<RaiseAutomationEventFunction>(
            reinterpret_cast<void*>(GetProcAddress(dll, "UiaRaiseAutomationEvent")));
        raisers.raiseNotification = reinterpret_cast<RaiseNotificationEventFunction>(
            reinterpret_cast<void*>(GetProcAddress(dll, "UiaRaiseNotificationEvent")));
        raisers.hostElement = reinterpret_cast<HostElementFunction>(
            reinterpret_cast<void*>(GetProcAddress(dll, "UiaHostProviderFromHwnd")));
    }
    return raisers;
}

}  // namespace

EventRaisers& Raisers() {
    static EventRaisers raisers = Loaded();
    return raisers;
}

IRawElementProviderSimple* HostElement(HWND hwnd) {
    IRawElementProviderSimple* element = nullptr;
    if (hwnd == nullptr || Raisers().hostElement == nullptr) return nullptr;
    if (FAILED(Raisers().hostElement(hwnd, &element))) return nullptr;
    return element;
}

void RaiseEvent(IRawElementProviderSimple* element, int eventId) {
    if (element != nullptr && Raisers().raiseEvent != nullptr) {
        Raisers().raiseEvent(element, eventId);
    }
}

void Announce(IRawElementProviderSimple* element, const std::string& text, NotificationKind kind,
              NotificationProcessing processing, const wchar_t* activityId) {
    const EventRaisers& raisers = Raisers();
    if (element == nullptr || text.empty() || raisers.raiseNotification == nullptr) return;
    // Asked at every announcement, since a screen reader can start or stop while the program runs.
    if (raisers.screenReaderRunning == nullptr || !raisers.screenReaderRunning()) return;
    const std::wstring wide = Utf8ToUtf16(text);
    // The length is passed, so a null character inside the text does not cut it short.
    BSTR said = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    BSTR activity = SysAllocString(activityId);
    raisers.raiseNotification(element, kind, processing, said, activity);
    // Both strings remain the caller's after the call, so they are freed here whatever it
    // returned.
    SysFreeString(activity);
    SysFreeString(said);
}

}  // namespace platform::win32::uia
