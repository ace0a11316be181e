// The events a UI Automation provider raises: uiautomationcore.dll's raise functions,
// looked up when first used (the cross toolchain has no import library for them, and a
// Windows or Wine without them shows the panel all the same: nothing is raised then).
// They sit in one table for the process, so that a test can put recorders in their place.
#pragma once

// windows.h comes first.
// clang-format off
#include <windows.h>
#include <oleauto.h>
#include <uiautomationcore.h>
// clang-format on

#include <string>

namespace platform::win32::uia {

inline constexpr int kTextSelectionChangedEventId = 20014;
inline constexpr int kTextChangedEventId = 20015;

// As uiautomationcore.h of the Windows SDK declares them (the cross toolchain's lacks them).
enum NotificationKind {
    NotificationKind_ItemAdded = 0,
    NotificationKind_ItemRemoved = 1,
    NotificationKind_ActionCompleted = 2,
    NotificationKind_ActionAborted = 3,
    NotificationKind_Other = 4,
};
enum NotificationProcessing {
    NotificationProcessing_ImportantAll = 0,
    NotificationProcessing_ImportantMostRecent = 1,
    NotificationProcessing_All = 2,
    NotificationProcessing_MostRecent = 3,
    NotificationProcessing_CurrentThenMostRecent = 4,
};

using RaiseAutomationEventFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, int);
using RaiseNotificationEventFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*,
                                                        NotificationKind, NotificationProcessing,
                                                        BSTR text, BSTR activityId);
using ScreenReaderRunningFunction = bool (*)();
using HostElementFunction = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);

struct EventRaisers {
    RaiseAutomationEventFunction raiseEvent = nullptr;
    RaiseNotificationEventFunction raiseNotification = nullptr;
    // SPI_GETSCREENREADER: whether a screen reader says it runs.
    ScreenReaderRunningFunction screenReaderRunning = nullptr;
    // UiaHostProviderFromHwnd: the element the system makes for a window of its own kind.
    HostElementFunction hostElement = nullptr;
};

// The process's table, filled from uiautomationcore.dll at the first call.
EventRaisers& Raisers();

// The system's element for a window, held for the caller; nothing without one.
IRawElementProviderSimple* HostElement(HWND hwnd);
void RaiseEvent(IRawElementProviderSimple* element, int eventId);
// Said only while a screen reader runs: without one, nobody hears it, and a notification
// is not free. activityId groups notifications that a reader may drop for a newer one.
void Announce(IRawElementProviderSimple* element, const std::string& text, NotificationKind kind,
              NotificationProcessing processing, const wchar_t* activityId);

}  // namespace platform::win32::uia
