// Making Torvel act: pressing the new-QSO window's save button, and choosing the menu
// items that hand rig control over to Torvel or take it back.
#pragma once

#include <functional>

namespace logger {

// Presses the first button of the new-QSO window's toolbar, which saves the contact, then
// runs the after-save step (the program sets it to clear Fldigi's log fields when Fldigi
// runs). The step runs also when Torvel's window is not there; then nothing is sent.
void SaveLoggerQso();
// Sets the step SaveLoggerQso runs after the click; an empty function runs nothing.
void SetAfterLoggerSave(std::function<void()> step);

// Sets the question the rig-control commands ask first: whether the operator wants Torvel
// to control the rig (the program asks its "Control OmniRig" box). Unset means no.
void SetRigControlWanted(std::function<bool()> wanted);
// With rig control wanted, posts the menu command of Torvel's rig
// control on (third item) or off (second item); otherwise they make no window call.
void LoggerRigMenuOn();
void LoggerRigMenuOff();

}  // namespace logger
