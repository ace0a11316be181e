/*
 * Carries each request to Fldigi's local XML-RPC server and remembers how it went. An exchange
 * first has its time limit cut to what the program's end leaves, then is posted, and its outcome
 * is folded into one shared link state. Callers ask that state before a round whether to read at
 * all and whether to batch, and report back what only they can see in a batch's reply. The state
 * has no lock, so one thread at a time may use it; only the port and the end time are atomic.
 */
#include "companions/fldigi_link.h"

#include <atomic>
#include <utility>

#include "platform/platform.h"

namespace companions {

namespace {

std::atomic<std::uint16_t> port{kDefaultFldigiPort};

using SteadyClock = std::chrono::steady_clock;
// When every exchange ends, in SteadyClock's ticks; 0 while the program runs on.
std::atomic<SteadyClock::rep> exchangesEnd{0};

// The exchange's own limit, shortened to what is left before the end; 0: none is left.
std::uint32_t LimitBeforeTheEnd(std::uint32_t limitMs) {
    const SteadyClock::rep end = exchangesEnd.load();
    if (end == 0) return limitMs;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          SteadyClock::time_point(SteadyClock::duration(end)) - SteadyClock::now())
                          .count();
    if (left <= 0) return 0;
    // With a limit of 2000 ms and 350 ms left this gives 350; a remainder under one millisecond
    // was already cut to 0 above, so no exchange starts. The cast cannot overflow, since left is
    // positive and below limitMs here.
    return left < limitMs ? static_cast<std::uint32_t>(left) : limitMs;
}

// What the exchanges learnt of the link, beyond the record they show.
struct LinkState {
    FldigiLinkRecord record;
    bool backingOff = false;
    std::uint32_t backOffFrom = 0;
    bool singleCalls = false;  // the server answered system.multicall with a fault
    std::uint32_t singleCallsFrom = 0;
    std::string rxHeld;
    xmlrpc::KeptConnection readsConnection;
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
    // Cleared first, so that a fault from an earlier exchange does not outlive it when this one
    // ends without an answer.
    record.faultCode = 0;
    record.faultText.clear();
    record.httpStatus = outcome.httpStatus;
    switch (outcome.post) {
        case xmlrpc::PostOutcome::kAnswered:
            if (!outcome.AnsweredAsXmlRpc()) {
                record.last = FldigiAnswer::kNotFldigi;
                return;
            }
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
    // Reached only when refused or unanswered: the answered case returns above, so a server that
    // merely answers wrongly keeps its single calls.
    link.singleCalls = false;
}

}  // namespace

void SetFldigiPort(std::uint16_t newPort) { port = newPort; }

std::uint16_t FldigiPort() { return port; }

std::string FldigiEndpoint() { return "http://127.0.0.1:" + std::to_string(port.load()) + "/RPC2"; }

const FldigiLinkRecord& FldigiLink() { return Link().record; }

xmlrpc::CallOutcome FldigiExchange(const std::string& request, FldigiAsk ask,
                                   std::uint32_t limitMs) {
    const std::uint32_t limit = LimitBeforeTheEnd(limitMs);
    xmlrpc::CallOutcome outcome;  // unanswered, unless it is made
    if (limit > 0 && ask == FldigiAsk::kRead) {
        outcome = xmlrpc::Exchange(FldigiEndpoint(), request, limit, Link().readsConnection);
    } else if (limit > 0) {
        outcome = xmlrpc::Exchange(FldigiEndpoint(), request, limit);
    }
    Note(outcome);
    return outcome;
}

void EndFldigiExchangesBy(SteadyClock::time_point by) {
    exchangesEnd = by.time_since_epoch().count();
}

void NoteFldigiSlotFault(std::int32_t code, const std::string& text) {
    FldigiLinkRecord& record = Link().record;
    // Each exchange sets last anew in Note, so the first fault counts per exchange, not for good.
    if (record.last == FldigiAnswer::kFault) return;
    record.last = FldigiAnswer::kFault;
    record.faultCode = code;
    record.faultText = text;
}

void NoteFldigiRoundWithoutValue() { Link().record.last = FldigiAnswer::kNotFldigi; }

bool FldigiReadsPaused() {
    LinkState& link = Link();
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFF00 to 0x00000B00 is 3072
    // ms, which ends the pause. Clearing the flag keeps a later wrap from reviving it.
    if (link.backingOff && Now() - link.backOffFrom >= kFldigiBackOffMs) link.backingOff = false;
    return link.backingOff;
}

bool FldigiBatchDue() {
    const LinkState& link = Link();
    // The flag stays set when the wait is over; another refusal restarts the wait, and an
    // unanswered exchange clears the flag.
    return !link.singleCalls || Now() - link.singleCallsFrom >= kFldigiBatchRetryMs;
}

void NoteFldigiBatchRefused() {
    Link().singleCalls = true;
    Link().singleCallsFrom = Now();
}

std::string& FldigiRxHeld() { return Link().rxHeld; }

void ForgetFldigiCutCharacter() { Link().rxHeld.clear(); }

void ForgetFldigiServer() {
    // Saved before the whole state is replaced, which also drops the kept connection.
    FldigiLinkRecord record = std::move(Link().record);
    Link() = LinkState{};
    Link().record = std::move(record);
}

void ResetFldigiLink() {
    Link() = LinkState{};
    exchangesEnd = 0;
    xmlrpc::SetReplyWaitLimitMsForTests(xmlrpc::kDefaultReplyWaitLimitMs);
}

}  // namespace companions
