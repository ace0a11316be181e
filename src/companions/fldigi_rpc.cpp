#include "companions/fldigi_rpc.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "text/regional_number.h"
#include "xmlrpc/calls.h"
#include "xmlrpc/http_post.h"
#include "xmlrpc/multicall.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc/request_builder.h"

namespace companions {

platform::WindowHandle FldigiWindow = 0;

namespace {

std::uint16_t port = kDefaultFldigiPort;

// What the operations learnt of the link, beyond the record they show.
struct LinkState {
    FldigiLinkRecord record;
    bool backingOff = false;
    std::uint32_t backOffFrom = 0;
    bool singleCalls = false;  // the server answered system.multicall with a fault
    std::uint32_t singleCallsFrom = 0;
};

LinkState& Link() {
    static LinkState state;
    return state;
}

std::uint32_t Now() { return platform::Current().clock ? platform::Ticks().TickCount() : 0; }

// Keeps how an exchange ended in the link record; an unanswered one starts the back-off
// and sends the next tick back to the batch.
void Note(const xmlrpc::CallOutcome& outcome) {
    LinkState& link = Link();
    FldigiLinkRecord& record = link.record;
    record.faultCode = 0;
    record.faultText.clear();
    switch (outcome.post) {
        case xmlrpc::PostOutcome::kAnswered:
            record.last = outcome.fault ? FldigiAnswer::kFault : FldigiAnswer::kAnswered;
            record.faultCode = outcome.faultCode;
            record.faultText = outcome.faultText;
            record.everAnswered = true;
            record.lastAnsweredTick = Now();
            return;
        case xmlrpc::PostOutcome::kRefused:
            record.last = FldigiAnswer::kRefused;
            break;
        case xmlrpc::PostOutcome::kNoAnswer:
            record.last = FldigiAnswer::kNoAnswer;
            link.backingOff = platform::Current().clock != nullptr;  // none without a clock
            link.backOffFrom = Now();
            break;
    }
    link.singleCalls = false;
}

bool BackingOff() {
    LinkState& link = Link();
    if (link.backingOff && Now() - link.backOffFrom >= kFldigiBackOffMs) link.backingOff = false;
    return link.backingOff;
}

xmlrpc::CallOutcome Exchange(const std::string& request) {
    xmlrpc::CallOutcome outcome = xmlrpc::Exchange(FldigiEndpoint(), request);
    Note(outcome);
    return outcome;
}

// A read of the tick on its own: the reply when Fldigi answered with a value; nothing
// when it did not, or while backing off (then without an exchange).
std::optional<std::string> Read(const char* methodName, xmlrpc::PostOutcome* post = nullptr) {
    if (BackingOff()) {
        if (post) *post = xmlrpc::PostOutcome::kNoAnswer;
        return std::nullopt;
    }
    xmlrpc::CallOutcome outcome = Exchange(xmlrpc::BuildRequest(methodName, {}, {}));
    if (post) *post = outcome.post;
    if (!outcome.Answered() || outcome.fault) return std::nullopt;
    return std::move(outcome.body);
}

// A command of the operator's, tried whatever the back-off says.
std::optional<std::string> Command(const char* methodName, const std::string& param = {}) {
    xmlrpc::CallOutcome outcome = Exchange(xmlrpc::BuildRequest(methodName, param, {}));
    if (!outcome.Answered() || outcome.fault) return std::nullopt;
    return std::move(outcome.body);
}

std::string TextOf(const std::optional<std::string>& reply) {
    return reply ? xmlrpc::ReplyValue(*reply) : std::string();
}

bool FlagOf(const std::optional<std::string>& reply) { return reply && xmlrpc::ReplyFlag(*reply); }

// Fldigi writes the number with its own locale's separator, whatever the regional
// settings say.
double FrequencyOf(const std::string& text) { return text::ParseFldigiNumber(text).value_or(0); }

double FrequencyOf(const std::optional<std::string>& reply) { return FrequencyOf(TextOf(reply)); }

void RemoveAll(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

std::string ModemNameOf(const std::optional<std::string>& reply) {
    std::string name = TextOf(reply);
    RemoveAll(name, '-');
    RemoveAll(name, '_');
    return name;
}

// The tick's reads in their order: the method, whether this tick makes it, and where
// its value goes when Fldigi gave one.
struct TickRead {
    const char* method;
    bool (*wanted)(const FldigiTickWants&);
    void (*take)(FldigiTickValues&, const std::optional<std::string>& reply);
};

bool Always(const FldigiTickWants&) { return true; }

template <std::string FldigiTickValues::*field>
void TakeText(FldigiTickValues& values, const std::optional<std::string>& reply) {
    values.*field = TextOf(reply);
}

const TickRead kTickReads[] = {
    {"main.get_trx_status", Always, TakeText<&FldigiTickValues::trxStatus>},
    {"main.get_reverse", Always,
     [](FldigiTickValues& v, const std::optional<std::string>& r) { v.reverse = FlagOf(r); }},
    {"log.get_frequency", [](const FldigiTickWants& w) { return w.frequency; },
     [](FldigiTickValues& v, const std::optional<std::string>& r) {
         v.frequency = FrequencyOf(r);
     }},
    {"modem.get_name", [](const FldigiTickWants& w) { return w.modemName; },
     [](FldigiTickValues& v, const std::optional<std::string>& r) {
         v.modemName = ModemNameOf(r);
     }},
    {"rx.get_data", Always, TakeText<&FldigiTickValues::rxData>},
    {"log.get_call", Always, TakeText<&FldigiTickValues::call>},
    {"log.get_name", Always, TakeText<&FldigiTickValues::name>},
    {"log.get_qth", Always, TakeText<&FldigiTickValues::qth>},
    {"log.get_locator", Always, TakeText<&FldigiTickValues::locator>},
    {"log.get_rst_in", Always, TakeText<&FldigiTickValues::rstIn>},
    {"log.get_rst_out", Always, TakeText<&FldigiTickValues::rstOut>},
};

// The reads as one system.multicall. False when the server did not carry it out (a
// fault, or no array of answers): then it is to be read one call at a time.
bool PollBatch(const std::vector<const TickRead*>& reads, FldigiTickValues& values) {
    std::vector<std::string> names;
    for (const TickRead* read : reads) names.push_back(read->method);
    xmlrpc::CallOutcome outcome =
        xmlrpc::Exchange(FldigiEndpoint(), xmlrpc::BuildMulticallRequest(names));
    const auto slots =
        outcome.Answered() ? xmlrpc::ReadMulticallReply(outcome.body, reads.size()) : std::nullopt;
    if (outcome.Answered() && !slots) {
        Note(outcome);
        Link().singleCalls = true;
        Link().singleCallsFrom = Now();
        return false;
    }
    if (slots) {
        // Answered; a fault in any place is what the record shows, as a call of its own
        // would have.
        for (std::size_t i = 0; i < reads.size(); ++i) {
            const xmlrpc::MulticallSlot& slot = (*slots)[i];
            if (slot.kind == xmlrpc::MulticallSlot::Kind::kValue) {
                reads[i]->take(values, slot.value);
            } else if (slot.kind == xmlrpc::MulticallSlot::Kind::kFault && !outcome.fault) {
                outcome.fault = true;
                outcome.faultCode = slot.faultCode;
                outcome.faultText = slot.faultText;
            }
        }
    }
    Note(outcome);
    return true;
}

bool BatchDue() {
    const LinkState& link = Link();
    return !link.singleCalls || Now() - link.singleCallsFrom >= kFldigiBatchRetryMs;
}

}  // namespace

void SetFldigiPort(std::uint16_t newPort) { port = newPort; }

std::uint16_t FldigiPort() { return port; }

std::string FldigiEndpoint() { return "http://127.0.0.1:" + std::to_string(port) + "/RPC2"; }

const FldigiLinkRecord& FldigiLink() { return Link().record; }

void ResetFldigiRpc() {
    Link() = LinkState{};
    FldigiWindow = 0;
    // The XML-RPC client below, whose only user these operations are.
    xmlrpc::ResetLastCall();
    xmlrpc::SetReplyWaitLimitMsForTests(xmlrpc::kDefaultReplyWaitLimitMs);
}

bool FldigiRunning() {
    FldigiWindow = platform::Windows().FindWindowA("fldigi", nullptr);
    return FldigiWindow != 0;
}

std::string FldigiGetTrxStatus() { return TextOf(Read("main.get_trx_status")); }

double FldigiGetFrequency() { return FrequencyOf(Read("log.get_frequency")); }

std::string FldigiGetCall() { return TextOf(Read("log.get_call")); }
std::string FldigiGetName() { return TextOf(Read("log.get_name")); }
std::string FldigiGetQth() { return TextOf(Read("log.get_qth")); }
std::string FldigiGetLocator() { return TextOf(Read("log.get_locator")); }
std::string FldigiGetRstIn() { return TextOf(Read("log.get_rst_in")); }
std::string FldigiGetRstOut() { return TextOf(Read("log.get_rst_out")); }

bool FldigiGetReverse() { return FlagOf(Read("main.get_reverse")); }

void FldigiSetReverse(bool on) { Command("main.set_reverse", xmlrpc::BuildFlagParam(on)); }

std::string FldigiGetModemName() { return ModemNameOf(Read("modem.get_name")); }

void FldigiClearRx() { Command("text.clear_rx"); }

bool FldigiClearLog() { return FlagOf(Command("log.clear")); }

std::string FldigiGetRxData() { return TextOf(Read("rx.get_data")); }

FldigiTickValues FldigiPollAll(const FldigiTickWants& wants) {
    FldigiTickValues values;
    if (BackingOff()) return values;
    std::vector<const TickRead*> reads;
    for (const TickRead& read : kTickReads) {
        if (read.wanted(wants)) reads.push_back(&read);
    }
    if (BatchDue() && PollBatch(reads, values)) return values;
    // One call per read; the first that is not answered fails the rest, as a failed
    // batch would.
    for (const TickRead* read : reads) {
        xmlrpc::PostOutcome post = xmlrpc::PostOutcome::kAnswered;
        const std::optional<std::string> reply = Read(read->method, &post);
        if (post != xmlrpc::PostOutcome::kAnswered) break;
        read->take(values, reply);
    }
    return values;
}

}  // namespace companions
