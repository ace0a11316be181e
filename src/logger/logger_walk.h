// Finding Torvel's windows and controls, and handing a control a text.
//
// Every walk starts again from FindWindowA, so a window that the user closed and opened
// again is found by the next call. A missing window or control gives null handles all the
// way down, and a message to the null window has no effect.
#pragma once

#include <string>

#include "platform/window_system.h"

namespace logger {

inline constexpr const char* kNewQsoClass = "TfmEditNewQso";
inline constexpr const char* kContestClass = "TfmContestNew";
// The class of the panels both windows nest their controls in.
inline constexpr const char* kPanelClass = "TPanel";

// The child at position (counted from 1) among the parent's children of that class: that
// many FindWindowExA calls, each after the previous result. A null result is passed on,
// so when the class has fewer children the next search starts again at the first one.
platform::WindowHandle ChildOfClass(platform::WindowHandle parent, const char* className,
                                    int position);

// The new-QSO window's field panel: the fourth "TPanel" of the outer panel, the outer
// panel being the window's first "TPanel", or its second when the first holds no panel.
platform::WindowHandle LocateQsoPanel();

// WM_SETTEXT with the text converted from UTF-8 to the ANSI code page. An empty text goes
// as a pointer to "", which empties the control (a null lParam is not delivered across
// processes under every window system).
void SendLoggerText(platform::WindowHandle control, const std::string& utf8);

// WM_GETTEXT with wParam 10 into a zeroed 11-byte buffer: at most nine bytes, as the
// control holds them (ANSI); empty when the control is missing.
std::string ReadLoggerText(platform::WindowHandle control);

}  // namespace logger
