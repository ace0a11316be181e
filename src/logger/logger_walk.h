// Finding Torvel's windows and controls, and handing a control a text.
//
// Every walk starts again from FindWindowA, so a window that the user closed and opened
// again is found by the next call. A missing window or control ends the walk on the null
// handle, and nothing is sent to the null handle. A search never runs under a null
// parent: FindWindowExA would take it for the desktop and search every program's
// top-level windows, so another program's window of a field's class would get the text.
//
// Every message to Torvel has a time limit: a logger whose window thread stops answering
// must not stall the bridge's tick.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window_system.h"

namespace logger {

inline constexpr const char* kNewQsoClass = "TfmEditNewQso";
inline constexpr const char* kContestClass = "TfmContestNew";
// The class of the panels both windows nest their controls in.
inline constexpr const char* kPanelClass = "TPanel";

// How long one message may wait for Torvel's answer.
inline constexpr unsigned kAnswerLimitMs = 2000;

// The new-QSO window that comes first in Z order, or null.
platform::WindowHandle NewQsoWindow();

// FindWindowExA under a parent; a null parent finds nothing.
platform::WindowHandle FindChild(platform::WindowHandle parent, platform::WindowHandle childAfter,
                                 const char* className);

// The child at position (counted from 1) among the parent's children of that class: that
// many FindWindowExA calls, each after the previous result. A null result is passed on,
// so when the class has fewer children the next search starts again at the first one.
// Null for a null parent.
platform::WindowHandle ChildOfClass(platform::WindowHandle parent, const char* className,
                                    int position);

// The new-QSO window's field panel: the fourth "TPanel" of the outer panel, the outer
// panel being the window's first "TPanel", or its second when the first holds no panel.
platform::WindowHandle LocateQsoPanel();
// The same panel under the given new-QSO window (null for a null window).
platform::WindowHandle LocateQsoPanelOf(platform::WindowHandle window);

// Sends a message to one of Torvel's windows within kAnswerLimitMs, at once giving up
// when Windows already counts its thread as hung. True when the window handled it. After
// a message that got no answer, nothing more is sent to Torvel until kAnswerLimitMs have
// passed (every call gives false meanwhile): one busy spell costs a tick one time limit,
// not one per message. A null window gets nothing (false).
bool SendToLogger(platform::WindowHandle window, unsigned message, std::uintptr_t wParam,
                  std::intptr_t lParam, std::intptr_t* answer = nullptr);

// WM_SETTEXT with the text converted from UTF-8 to the ANSI code page. An empty text goes
// as a pointer to "", which empties the control (a null lParam is not delivered across
// processes under every window system). True when the control got it.
bool SendLoggerText(platform::WindowHandle control, const std::string& utf8);

// WM_GETTEXT with wParam `size` into a zeroed buffer one byte longer: at most size - 1
// bytes, as the control holds them (ANSI); nothing when the control is missing or did not
// answer.
std::optional<std::string> ReadLoggerText(platform::WindowHandle control, std::size_t size);

// Forgets a spell of not answering (for tests that start afresh).
void ResetLoggerLink();

}  // namespace logger
