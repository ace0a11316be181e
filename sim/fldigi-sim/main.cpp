// fldigi-sim: stands in for Fldigi where the bridge is tested or demonstrated.
#include <winsock2.h>
// after winsock2.h
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "fldigi_state.h"
#include "logbook.h"
#include "options.h"
#include "rpc_server.h"
#include "text_convert.h"
#include "window.h"
#include "windowing.h"

namespace {

// Returns the exit code 2, so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "fldigi-sim: %s\n", message.c_str());
    std::fflush(stderr);
    return 2;
}

// Fldigi writes its whole logbook when it exits, unless fldigi.terminate said not to.
void RewriteOnExit(fldigi_sim::SimState state) {
    // Works on its own copy of the state, because RewriteLogbook sorts the records. With no
    // records the file is left as it is.
    if (!state.saveLogOnExit || state.logbook.empty()) return;
    std::string error;
    // A failed rewrite is only printed; it does not change the program's exit code.
    if (!fldigi_sim::RewriteLogbook(state.logbookPath, state.logbook, error)) Fail(error);
}

}  // namespace

// Fills the state from the options and the logbook, runs the window and the RPC server until the
// message loop ends, then rewrites the logbook. The window object is made before the server
// because the server's callbacks refer to it.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace fldigi_sim;
    std::string error;
    const std::optional<Options> options = ParseOptions(sim_common::CommandLineArguments(), error);
    if (!options) return Fail(error + "\n" + kUsage);

    SimState initial;
    initial.fault = options->fault;
    initial.slowMs = options->slowMs;
    initial.multicall = !options->noMulticall;
    initial.mainPort = options->port;
    initial.controlPort = options->controlPort;
    initial.logbookPath =
        options->logbook.empty() ? DefaultLogbookPath() : ToUtf8(options->logbook);
    initial.logbook = ReadLogbook(initial.logbookPath);
    initial.clearOnSave = options->clearOnSave;
    SharedState state(std::move(initial));

    SimWindow window(state);
    auto createWindow = [&] { return window.Create(instance, options->title, options->noRpc); };
    const char* const kNoWindow = "cannot create the window";
    // In this mode neither Winsock nor the server is started, and the logbook is not rewritten at
    // the end.
    if (options->noRpc) return createWindow() ? sim_common::RunMessageLoop() : Fail(kNoWindow);

    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return Fail("Winsock does not start");
    int result = 0;
    {
        RpcServer server(
            state, {[&window] { window.NotifyChanged(); }, [&window] { window.RequestClose(); }});
        // The server is opened before the window is created and serves only once the window
        // exists.
        if (!server.Open(error)) {
            result = Fail(error);
        } else if (!createWindow()) {
            result = Fail(kNoWindow);
        } else {
            server.Serve();
            result = sim_common::RunMessageLoop();
        }
        // Reached on success and on failure alike, and before the snapshot below is taken.
        server.Stop();
    }
    RewriteOnExit(state.Snapshot());
    // The server's scope has ended by now, so its destructor has run while Winsock was still up.
    WSACleanup();
    return result;
}
