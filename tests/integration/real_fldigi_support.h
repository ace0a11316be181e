// Talking to the real fldigi on 127.0.0.1:7362 (scripts/real-fldigi.sh) from a test:
// fldigi's own methods through the bridge's call layer, waits with limits, and its
// sound card.
//
// Fldigi applies its setters a moment after it has answered them (the GUI thread does the
// work), so every check polls for the new value within kSettleLimitMs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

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
