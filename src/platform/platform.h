// The backends the portable core talks to. The program's entry sets the Win32 ones;
// native tests set the in-memory and POSIX ones.
#pragma once

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/folder_watch.h"
#include "platform/job_runner.h"
#include "platform/number_format.h"
#include "platform/shell.h"
#include "platform/single_instance.h"
#include "platform/text_encoding.h"
#include "platform/ui.h"
#include "platform/window_post.h"
#include "platform/window_system.h"

namespace platform {

struct Backends {
    WindowSystem* windows = nullptr;
    Clock* clock = nullptr;
    FileSystem* files = nullptr;
    Shell* shell = nullptr;
    TextEncoding* text = nullptr;
    NumberFormat* numbers = nullptr;
    ui::Toolkit* toolkit = nullptr;
    SingleInstance* instance = nullptr;
    // Where the exchange with Fldigi runs; none: on the caller's thread.
    JobRunner* fldigiJobs = nullptr;
    // Where a logbook written anew is read and its records digested; none: on the caller's.
    JobRunner* logbookJobs = nullptr;
    // Where Torvel's export is read and indexed, beside Fldigi's logbook; none: on the
    // caller's.
    JobRunner* exportJobs = nullptr;
    // Hands what those jobs found to the window's thread at once; none: the tick takes it.
    WindowPost* windowPost = nullptr;
    // Wakes the program when Fldigi's logbook folder is written; none: the tick alone.
    FolderWatch* logbookWatch = nullptr;
};

// The process-wide set; every field must be set before the core uses it (fldigiJobs,
// logbookJobs, exportJobs, windowPost and logbookWatch may stay empty).
Backends& Current();

inline WindowSystem& Windows() { return *Current().windows; }
inline Clock& Ticks() { return *Current().clock; }
inline FileSystem& Files() { return *Current().files; }
inline Shell& ShellApi() { return *Current().shell; }
inline TextEncoding& Text() { return *Current().text; }
inline NumberFormat& Numbers() { return *Current().numbers; }
inline ui::Toolkit& Gui() { return *Current().toolkit; }
inline SingleInstance& Instance() { return *Current().instance; }

}  // namespace platform
