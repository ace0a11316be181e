// Fldigi's XML-RPC server for the main-window tests: a real loopback HTTP server that
// answers every method from a table the test can change between ticks, hands out queued
// receive text once, and remembers which methods were called. The program's Fldigi
// operations are pointed at it for as long as it lives.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "companions/fldigi_rpc.h"
#include "loopback_http_server_fldigi.h"

namespace app_testing {

class ScriptedFldigi {
  public:
    ScriptedFldigi() { companions::SetFldigiPort(server_.Port()); }
    ~ScriptedFldigi() { companions::SetFldigiPort(companions::kDefaultFldigiPort); }
    ScriptedFldigi(const ScriptedFldigi&) = delete;
    ScriptedFldigi& operator=(const ScriptedFldigi&) = delete;

    // The whole <value> element the method answers with from now on.
    void Set(const std::string& method, const std::string& valueElement) {
        std::lock_guard<std::mutex> lock(mutex_);
        values_[method] = valueElement;
    }
    void SetText(const std::string& method, const std::string& text) {
        Set(method, loopback::fldigi::StringValue(text));
    }
    // The method answers with a fault, as for a method Fldigi does not know.
    void Fail(const std::string& method) {
        std::lock_guard<std::mutex> lock(mutex_);
        values_.erase(method);
    }
    // Received text for one rx.get_data; with nothing queued the answer is empty.
    void QueueRx(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        rx_.push_back(bytes);
    }

    // The methods called since the last Forget, in order.
    std::vector<std::string> Methods() const {
        std::vector<std::string> names;
        for (const auto& request : Requests()) names.push_back(request.method);
        return names;
    }
    std::vector<loopback::Request> Requests() const {
        std::vector<loopback::Request> all = server_.Requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(forgotten_), all.end()};
    }
    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& name : Methods()) n += name == method ? 1 : 0;
        return n;
    }
    void Forget() { forgotten_ = server_.RequestCount(); }

  private:
    loopback::Reply Answer(const loopback::Request& request) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (request.method == "rx.get_data") {
            std::string bytes;
            if (!rx_.empty()) {
                bytes = rx_.front();
                rx_.pop_front();
            }
            return loopback::fldigi::Success(loopback::fldigi::Base64Value(bytes));
        }
        const auto found = values_.find(request.method);
        if (found == values_.end()) return loopback::fldigi::Fault("No such method");
        return loopback::fldigi::Success(found->second);
    }

    // Fldigi receiving on 14070.5 kHz in BPSK31 with empty log fields.
    std::mutex mutex_;
    std::map<std::string, std::string> values_{
        {"main.get_trx_status", loopback::fldigi::StringValue("rx")},
        {"main.get_reverse", loopback::fldigi::IntValue(0)},
        {"log.get_frequency", loopback::fldigi::StringValue("14070.500")},
        {"modem.get_name", loopback::fldigi::StringValue("BPSK31")},
        {"log.get_call", loopback::fldigi::StringValue("")},
        {"log.get_name", loopback::fldigi::StringValue("")},
        {"log.get_qth", loopback::fldigi::StringValue("")},
        {"log.get_locator", loopback::fldigi::StringValue("")},
        {"log.get_rst_in", loopback::fldigi::StringValue("")},
        {"log.get_rst_out", loopback::fldigi::StringValue("")},
        {"log.clear", loopback::fldigi::NoValue()},
        {"text.clear_rx", loopback::fldigi::NoValue()},
        {"main.set_reverse", loopback::fldigi::NoValue()},
    };
    std::deque<std::string> rx_;
    std::size_t forgotten_ = 0;
    // Last: its thread calls Answer, which needs the members above.
    loopback::LoopbackHttpServer server_{[this](const loopback::Request& r) { return Answer(r); }};
};

}  // namespace app_testing
