// Making Torvel act: pressing the new-QSO window's save button, and choosing the menu
// items that hand rig control over to Torvel or take it back.
#pragma once

#include <functional>

namespace logger {

// How a press of the save button went.
enum class SaveOutcome {
    kSaved,     // every message of the press reached the window in time
    kNoWindow,  // no new-QSO window: nothing was sent
    // The release never went out (the toolbar took neither the count nor the press in
    // time): no click, so nothing was saved.
    kNotPressed,
    kNoAnswer,  // the release did not reach the toolbar in time: maybe saved, maybe not
};

// Presses the first button of the new-QSO window's toolbar, which saves the contact, then,
// when the press reached the window, runs the after-save step (Torvel shows an empty form
// then: the program forgets what it wrote into it).
SaveOutcome SaveLoggerQso();
// Sets the step SaveLoggerQso runs after a press that reached the window; an empty
// function runs nothing.
void SetAfterLoggerSave(std::function<void()> step);

// Sets the question the rig-control commands ask first: whether the operator wants Torvel
// to control the rig (the program asks its "Control OmniRig" box). Unset means no.
void SetRigControlWanted(std::function<bool()> wanted);
// With rig control wanted, posts the menu command of Torvel's rig
// control on (third item) or off (second item); otherwise they make no window call.
void LoggerRigMenuOn();
void LoggerRigMenuOff();

}  // namespace logger
