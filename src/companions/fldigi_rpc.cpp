#include "companions/fldigi_rpc.h"

#include <algorithm>
#include <vector>

#include "companions/fldigi_rx_text.h"
#include "platform/platform.h"
#include "text/regional_number.h"
#include "xmlrpc/multicall.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc/request_builder.h"

namespace companions {

platform::WindowHandle FldigiWindow = 0;

namespace {

// One read of the tick: the method, and where the value of Fldigi's answer
// ("<value>...</value>" or a whole reply) goes.
struct TickRead {
    const char* method;
    void (*take)(FldigiTickValues&, const std::string& answer);
};

void RemoveAll(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

template <std::optional<std::string> FldigiTickValues::*field>
void TakeText(FldigiTickValues& values, const std::string& answer) {
    values.*field = xmlrpc::ReplyValue(answer);
}

void TakeReverse(FldigiTickValues& values, const std::string& answer) {
    values.reverse = xmlrpc::ReplyFlag(answer);
}

// Fldigi writes the number with its own locale's separator, whatever the regional
// settings say.
void TakeFrequency(FldigiTickValues& values, const std::string& answer) {
    values.frequency = text::ParseFldigiNumber(xmlrpc::ReplyValue(answer)).value_or(0);
}

void TakeModemName(FldigiTickValues& values, const std::string& answer) {
    std::string name = xmlrpc::ReplyValue(answer);
    RemoveAll(name, '-');
    RemoveAll(name, '_');
    values.modemName = std::move(name);
}

void TakeRxText(FldigiTickValues& values, const std::string& answer) {
    values.rxText = DecodeFldigiRxText(FldigiRxHeld(), xmlrpc::ReplyValue(answer));
}

// In FldigiRead's order.
constexpr TickRead kTickReads[kFldigiReadCount] = {
    {"main.get_trx_status", TakeText<&FldigiTickValues::trxStatus>},
    {"main.get_reverse", TakeReverse},
    {"log.get_frequency", TakeFrequency},
    {"modem.get_name", TakeModemName},
    {"rx.get_data", TakeRxText},
    {"log.get_call", TakeText<&FldigiTickValues::call>},
    {"log.get_name", TakeText<&FldigiTickValues::name>},
    {"log.get_qth", TakeText<&FldigiTickValues::qth>},
    {"log.get_locator", TakeText<&FldigiTickValues::locator>},
    {"log.get_rst_in", TakeText<&FldigiTickValues::rstIn>},
    {"log.get_rst_out", TakeText<&FldigiTickValues::rstOut>},
};

// The reads as one system.multicall. False when the server did not carry it out (a
// fault, or no array of answers): then it is to be read one call at a time.
bool PollBatch(const std::vector<const TickRead*>& reads, FldigiTickValues& values) {
    std::vector<std::string> names;
    for (const TickRead* read : reads) names.push_back(read->method);
    const xmlrpc::CallOutcome outcome = FldigiExchange(xmlrpc::BuildMulticallRequest(names));
    if (!outcome.Answered()) return true;
    const auto slots = xmlrpc::ReadMulticallReply(outcome.body, reads.size());
    if (!slots) {
        NoteFldigiBatchRefused();
        return false;
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const xmlrpc::MulticallSlot& slot = (*slots)[i];
        if (slot.kind == xmlrpc::MulticallSlot::Kind::kValue) {
            reads[i]->take(values, slot.value);
        } else if (slot.kind == xmlrpc::MulticallSlot::Kind::kFault) {
            NoteFldigiSlotFault(slot.faultCode, slot.faultText);
        }
    }
    return true;
}

// One call per read; the first that is not answered fails the rest, as a failed batch
// would.
void PollOneByOne(const std::vector<const TickRead*>& reads, FldigiTickValues& values) {
    for (const TickRead* read : reads) {
        const xmlrpc::CallOutcome outcome =
            FldigiExchange(xmlrpc::BuildRequest(read->method, {}, {}));
        if (!outcome.Answered()) return;
        if (!outcome.fault) read->take(values, outcome.body);
    }
}

// A command of the operator's: Fldigi's answer when it gave a value.
std::optional<std::string> Command(const char* methodName, const std::string& param = {}) {
    xmlrpc::CallOutcome outcome = FldigiExchange(xmlrpc::BuildRequest(methodName, param, {}));
    if (!outcome.Answered() || outcome.fault) return std::nullopt;
    return std::move(outcome.body);
}

}  // namespace

bool FldigiRunning() {
    FldigiWindow = platform::Windows().FindWindowA(kFldigiWindowClass, nullptr);
    return FldigiWindow != 0;
}

FldigiReads TickReads(bool frequency, bool modemName) {
    FldigiReads reads;
    reads.set();
    reads.set(static_cast<std::size_t>(FldigiRead::kFrequency), frequency);
    reads.set(static_cast<std::size_t>(FldigiRead::kModemName), modemName);
    return reads;
}

FldigiReads OnlyRead(FldigiRead read) { return FldigiReads().set(static_cast<std::size_t>(read)); }

FldigiTickValues FldigiPollAll(const FldigiReads& wanted) {
    FldigiTickValues values;
    if (FldigiReadsPaused() || wanted.none()) return values;
    std::vector<const TickRead*> reads;
    for (std::size_t i = 0; i < kFldigiReadCount; ++i) {
        if (wanted.test(i)) reads.push_back(&kTickReads[i]);
    }
    if (!FldigiBatchDue() || !PollBatch(reads, values)) PollOneByOne(reads, values);
    return values;
}

void FldigiSetReverse(bool on) { Command("main.set_reverse", xmlrpc::BuildFlagParam(on)); }

void FldigiClearRx() { Command("text.clear_rx"); }

bool FldigiClearLog() {
    const std::optional<std::string> answer = Command("log.clear");
    return answer && xmlrpc::ReplyFlag(*answer);
}

void ResetFldigiRpc() {
    ResetFldigiLink();
    FldigiWindow = 0;
}

}  // namespace companions
