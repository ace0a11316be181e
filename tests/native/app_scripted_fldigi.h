// Fldigi's XML-RPC server for the main-window tests: a real loopback HTTP server that
// answers every method from a table the test can change between ticks, also inside a
// system.multicall (unless told to lack it), hands out queued receive text once, and
// remembers which methods were called. The program's Fldigi operations are pointed at
// it for as long as it lives.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "companions/fldigi_rpc.h"
#include "loopback_http_server_fldigi.h"

namespace app_testing {

class ScriptedFldigi {
  public:
    ScriptedFldigi() { companions::SetFldigiPort(server_.Port()); }
    ~ScriptedFldigi() { companions::SetFldigiPort(companions::kDefaultFldigiPort); }
    std::uint16_t Port() const { return server_.Port(); }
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
    // false: system.multicall is answered with a fault, as by a server without it.
    void SetMulticall(bool on) {
        std::lock_guard<std::mutex> lock(mutex_);
        multicall_ = on;
    }
    // Changes each batch answer's list of places (one "<value>" element each) before it is
    // sent: places left out or added, as by a server that miscounts. Unset: the answer
    // Fldigi's own server writes.
    using PlacesTamper = std::function<void(std::vector<std::string>& places)>;
    void TamperWithBatchPlaces(PlacesTamper tamper) {
        std::lock_guard<std::mutex> lock(mutex_);
        tamper_ = std::move(tamper);
    }
    // From now on the log fields behave as fldigi 4.1.23's do: log.clear, and a call in
    // log.set_call other than the one shown, empty the other fields and set the reports
    // back to fldigi's default, 599.
    void KeepLogFieldsAsFldigiDoes() {
        std::lock_guard<std::mutex> lock(mutex_);
        fldigiLog_ = true;
    }
    // Every answer from now on this much later, as from a Fldigi that is busy.
    void SetDelayMs(int milliseconds) { delayMs_ = milliseconds; }
    // Received text for one rx.get_data; with nothing queued the answer is empty.
    void QueueRx(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        rx_.push_back(bytes);
    }

    // The methods called since the last Forget, in order; those inside a multicall in
    // its place, without system.multicall itself.
    std::vector<std::string> Methods() const {
        std::vector<std::string> names;
        for (const auto& request : Requests()) {
            if (request.method != fldigi_sim::kMulticall) {
                names.push_back(request.method);
                continue;
            }
            for (auto& name : fldigi_sim::MulticallMethods(fldigi_sim::ParseCall(request.body))) {
                names.push_back(std::move(name));
            }
        }
        return names;
    }
    // The HTTP exchanges since the last Forget, by their outer method name.
    std::vector<std::string> Exchanges() const {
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
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
        std::lock_guard<std::mutex> lock(mutex_);
        const fldigi_sim::RpcCall call = fldigi_sim::ParseCall(request.body);
        const bool batch = call.method == fldigi_sim::kMulticall && multicall_;
        if (batch && tamper_) return TamperedBatch(call);
        const fldigi_sim::RpcAnswer answer =
            batch ? fldigi_sim::Multicall(call, [this](const auto& one) { return One(one); })
                  : One(call);
        return {loopback::Reply::Kind::kSend,
                loopback::fldigi::HttpReply(fldigi_sim::AnswerBody(answer))};
    }

    // The batch's places as Fldigi's server writes them, then changed by tamper_.
    loopback::Reply TamperedBatch(const fldigi_sim::RpcCall& call) {
        std::vector<std::string> places;
        for (const std::string& method : fldigi_sim::MulticallMethods(call)) {
            const fldigi_sim::RpcAnswer one = One(fldigi_sim::RpcCall{method, {}});
            places.push_back(one.fault
                                 ? fldigi_sim::StructValue(
                                       {{"faultCode", fldigi_sim::IntValue(-1)},
                                        {"faultString", fldigi_sim::StringValue(one.faultMessage)}})
                                 : fldigi_sim::ArrayValue({one.value}));
        }
        tamper_(places);
        return {
            loopback::Reply::Kind::kSend,
            loopback::fldigi::HttpReply(fldigi_sim::ResponseBody(fldigi_sim::ArrayValue(places)))};
    }

    // One method's answer, with mutex_ held. log.set_<field> sets what log.get_<field>
    // answers, as Fldigi's log fields do.
    fldigi_sim::RpcAnswer One(const fldigi_sim::RpcCall& call) {
        const std::string& method = call.method;
        const std::string setter = "log.set_";
        if (method.rfind(setter, 0) == 0 &&
            values_.count("log.get_" + method.substr(setter.size()))) {
            if (call.params.empty() || !call.params[0])
                return fldigi_sim::FaultAnswer("type error");
            if (fldigiLog_ && method == "log.set_call" &&
                values_["log.get_call"] != loopback::fldigi::StringValue(call.params[0]->text)) {
                EmptyLogFields();
            }
            values_["log.get_" + method.substr(setter.size())] =
                loopback::fldigi::StringValue(call.params[0]->text);
            return fldigi_sim::ValueAnswer(loopback::fldigi::NoValue());
        }
        if (fldigiLog_ && method == "log.clear") EmptyLogFields();
        const auto rx = values_.find("rx.get_data");
        if (method == "rx.get_data" && rx != values_.end() && rx->second.empty()) {
            std::string bytes;
            if (!rx_.empty()) {
                bytes = rx_.front();
                rx_.pop_front();
            }
            return fldigi_sim::ValueAnswer(loopback::fldigi::Base64Value(bytes));
        }
        const auto found = values_.find(method);
        if (found == values_.end()) return fldigi_sim::FaultAnswer("No such method");
        return fldigi_sim::ValueAnswer(found->second);
    }

    void EmptyLogFields() {
        for (const char* field : {"call", "name", "qth", "locator"}) {
            values_[std::string("log.get_") + field] = loopback::fldigi::StringValue("");
        }
        for (const char* report : {"log.get_rst_in", "log.get_rst_out"}) {
            values_[report] = loopback::fldigi::StringValue("599");
        }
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
        {"rx.get_data", ""},  // answers from the queue (until Fail or Set)
        {"log.clear", loopback::fldigi::NoValue()},
        {"text.clear_rx", loopback::fldigi::NoValue()},
        {"main.set_reverse", loopback::fldigi::NoValue()},
    };
    std::deque<std::string> rx_;
    std::atomic<int> delayMs_{0};
    bool multicall_ = true;
    bool fldigiLog_ = false;
    PlacesTamper tamper_;
    std::size_t forgotten_ = 0;
    // Last: its thread calls Answer, which needs the members above.
    loopback::LoopbackHttpServer server_{[this](const loopback::Request& r) { return Answer(r); }};
};

}  // namespace app_testing
