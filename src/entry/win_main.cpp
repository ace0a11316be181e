// Program entry, above everything else: the Win32 backends are set up here, with the
// thread the exchange with Fldigi runs on, then the portable program runs.
#include <windows.h>

#include "main/program.h"
#include "platform/platform.h"
#include "platform/thread_job_runner.h"
#include "platform/win32/win32_backends.h"
#include "platform/win32/win32_folder_watch.h"
#include "platform/win32/win32_window_post.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32Backends backends;
    // Before the runners whose jobs post to it: it outlives them.
    platform::win32::Win32WindowPost windowPost;
    platform::Current().windowPost = &windowPost;
    // Ended by the program's end, within its budget, before the backends it uses.
    platform::ThreadJobRunner fldigiJobs;
    platform::Current().fldigiJobs = &fldigiJobs;
    platform::ThreadJobRunner logbookJobs;  // a logbook written anew is read there
    platform::Current().logbookJobs = &logbookJobs;
    platform::ThreadJobRunner exportJobs;  // Torvel's export, beside Fldigi's logbook
    platform::Current().exportJobs = &exportJobs;
    platform::win32::Win32FolderWatch logbookWatch;  // an append is taken at once
    platform::Current().logbookWatch = &logbookWatch;
    const int code = app::RunProgram();
    // A job still waiting on Fldigi would find the program's state gone: the process ends
    // here, with everything the program keeps already written.
    if (!fldigiJobs.Ended()) ExitProcess(static_cast<UINT>(code));
    platform::Current().logbookWatch = nullptr;
    platform::Current().exportJobs = nullptr;
    platform::Current().logbookJobs = nullptr;
    platform::Current().fldigiJobs = nullptr;
    platform::Current().windowPost = nullptr;
    return code;
}
