// Talking to the real fldigi on 127.0.0.1:7362 (scripts/real-fldigi.sh) from a test:
// fldigi's own methods through the bridge's call layer, waits with limits, its sound
// card, and its logbook.
//
// Fldigi applies its setters a moment after it has answered them (the GUI thread does the
// work), so every check polls for the new value within kSettleLimitMs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/win32_utf16.h"
#endif

#include "companions/fldigi_rpc.h"
#include "fldigi_reads.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc_calls.h"

namespace real_fldigi {

inline constexpr int kSettleLimitMs = 2000;
inline constexpr int kTransmitLimitMs = 10000;
inline constexpr std::uint32_t kReplyWaitLimitMs = 5000;

// The bridge's latest exchange with fldigi brought a value (its link record says so).
inline bool Answered() {
    return companions::FldigiLink().last == companions::FldigiAnswer::kAnswered;
}

// Polls until done() holds or the limit has passed; gives the last result.
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = kSettleLimitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Succeeds once read() gives expected through a call that did not fail; otherwise names
// the last value read.
template <class T>
::testing::AssertionResult Settles(const std::function<T()>& read, const T& expected,
                                   int limitMs = kSettleLimitMs) {
    T last{};
    bool failed = false;
    if (WaitUntil(
            [&] {
                last = read();
                failed = !Answered();
                return !failed && last == expected;
            },
            limitMs)) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream message;
    message << "after " << limitMs << " ms still " << ::testing::PrintToString(last);
    if (failed) message << " from a failed call: " << companions::FldigiLink().faultText;
    return ::testing::AssertionFailure() << message.str();
}

// Fldigi's own methods, through the bridge's call layer.
inline std::string SetText(const std::string& method, const std::string& text) {
    return xmlrpc::CallStringArgs(companions::FldigiEndpoint(), method, text, "", false);
}
inline std::string CallRaw(const std::string& method, const std::string& param = "") {
    return xmlrpc::XmlRpcCall(companions::FldigiEndpoint(), method, param, "");
}
inline std::int32_t CallI4(const std::string& method, const std::string& param = "") {
    return xmlrpc::ReplyI4(CallRaw(method, param));
}
inline std::string I4Param(int value) {
    return "<param><value><i4>" + std::to_string(value) + "</i4></value></param>";
}
inline std::string DoubleParam(double value) {
    std::ostringstream text;
    text << std::fixed << value;
    return "<param><value><double>" + text.str() + "</double></value></param>";
}

// Fldigi answers, with the reply wait the tests use (the setter is the test's own).
inline ::testing::AssertionResult Answering() {
    xmlrpc::SetReplyWaitLimitMsForTests(kReplyWaitLimitMs);
    if (!xmlrpc::CallString(companions::FldigiEndpoint(), "fldigi.version").empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "fldigi does not answer on " << companions::FldigiEndpoint();
}

// Logs the QSO in fldigi's log fields as its Save button does: the macro that
// scripts/real-fldigi.sh puts first is <LOG>, which runs the button's own action.
// real_fldigi_logbook.adif beside this file is what fldigi 4.1.23 writes then.
inline void LogQso() { CallRaw("main.run_macro", I4Param(0)); }

// Ends fldigi; with saveLog it writes its whole logbook anew first, as at every exit.
inline void Terminate(bool saveLog) { CallRaw("fldigi.terminate", I4Param(saveLog ? 2 : 0)); }

// A path of fldigi's (a Linux path) as this test program opens it: under Wine the Linux
// root is drive Z:.
inline std::string HostPath(const std::string& fldigiPath) {
#ifdef _WIN32
    std::string path = "Z:" + fldigiPath;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
#else
    return fldigiPath;
#endif
}

// Fldigi's configuration folder (with its trailing slash), as fldigi names it.
inline std::string ConfigDir() {
    return xmlrpc::CallString(companions::FldigiEndpoint(), "fldigi.config_dir");
}
// Where fldigi 4.1.23 keeps its logbook when its configuration names none.
inline std::string LogbookPath() { return HostPath(ConfigDir() + "logs/logbook.adif"); }

// Fldigi runs with "Clear log fields on save" (scripts/real-fldigi.sh --clear-on-save), as
// its configuration file says.
inline bool ClearsOnSave() {
    std::ifstream config(HostPath(ConfigDir() + "fldigi_def.xml"));
    const std::string text((std::istreambuf_iterator<char>(config)),
                           std::istreambuf_iterator<char>());
    return text.find("<CLEARONSAVE>1</CLEARONSAVE>") != std::string::npos;
}

// Runs scripts/real-fldigi.sh with the command for the fldigi the fixture started (its
// state folder is the one around fldigi's configuration folder, and keeps the script's
// path). Under Wine the script runs as a Unix program, which the test cannot wait for: the
// caller waits for what it does.
inline void RunScript(const std::string& command, const std::string& argument) {
    std::string state = ConfigDir();
    state.erase(state.find_last_of('/', state.size() - 2) + 1);
    std::ifstream file(HostPath(state + "script"));
    std::string script;
    std::getline(file, script);
    std::string line = "\"" + script + "\" " + command + " \"" + state + "\"";
    if (!argument.empty()) line += " \"" + argument + "\"";
#ifdef _WIN32
    std::wstring commandLine = L"Z:\\bin\\bash " + platform::win32::Utf8ToUtf16(line);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
#else
    std::system(("bash " + line).c_str());
#endif
}

// In fldigi's logbook dialog, as an operator: the newest record gets the name, or is
// deleted; fldigi then rewrites its whole logbook.
inline void RenameNewestRecord(const std::string& name) { RunScript("edit-name", name); }
inline void DeleteNewestRecord() { RunScript("delete-last", ""); }

// Fldigi's sound card: the null sink "air" of the PulseAudio server that the fixture
// starts (PULSE_SERVER names it). Fldigi transmits into it and receives from it.
class Air {
  public:
    virtual ~Air() = default;
    // Records what is sent into the air from now on.
    virtual bool StartRecording() = 0;
    virtual bool StopRecording() = 0;
    // Plays the recording into the air; returns once it has been played.
    virtual bool PlayBack(int limitMs) = 0;
};

// Transmits the text and waits until fldigi is back on receive, recording it from the
// air: "^r" at the end of the text brings fldigi back once the text is sent.
inline ::testing::AssertionResult RecordTransmission(Air& air, const std::string& text) {
    if (!air.StartRecording()) return ::testing::AssertionFailure() << "no recording";
    SetText("text.add_tx", text + "^r");
    CallRaw("main.tx");
    auto sent = Settles<std::string>(fldigi_reads::TrxStatus, "tx");
    if (sent) sent = Settles<std::string>(fldigi_reads::TrxStatus, "rx", kTransmitLimitMs);
    if (!air.StopRecording()) return ::testing::AssertionFailure() << "the recording broke";
    return sent;
}

}  // namespace real_fldigi
