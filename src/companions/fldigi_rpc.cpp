#include "companions/fldigi_rpc.h"

#include <vector>

#include "companions/fldigi_rx_text.h"
#include "platform/deadline.h"
#include "platform/platform.h"
#include "text/callsign_shape.h"
#include "text/regional_number.h"
#include "xmlrpc/multicall.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc/request_builder.h"
#include "xmlrpc/value_reader.h"

namespace companions {

platform::WindowHandle FldigiWindow = 0;

namespace {

using xmlrpc::ScalarValue;

// What a read takes from Fldigi's answer: text (a string, or a number written as one), a
// flag (an integer or a boolean), or bytes (base64). A value of any other type or shape is
// that read's fault, never text.
enum class Shape { kText, kFlag, kBytes };

bool Fits(Shape shape, ScalarValue::Type type) {
    switch (shape) {
        case Shape::kText:
            return type == ScalarValue::Type::kString || type == ScalarValue::Type::kInt ||
                   type == ScalarValue::Type::kDouble;
        case Shape::kFlag:
            return type == ScalarValue::Type::kInt || type == ScalarValue::Type::kBoolean;
        case Shape::kBytes:
            return type == ScalarValue::Type::kBase64;
    }
    return false;
}

// One read of the tick: the method, the shape of its value, and where the value goes.
struct TickRead {
    const char* method;
    Shape shape;
    void (*take)(FldigiTickValues&, std::string text);
};

template <std::optional<std::string> FldigiTickValues::*field>
void TakeText(FldigiTickValues& values, std::string text) {
    values.*field = std::move(text);
}

void TakeReverse(FldigiTickValues& values, std::string text) { values.reverse = text == "1"; }

// Fldigi writes the number with its own locale's separator, whatever the regional
// settings say.
void TakeFrequency(FldigiTickValues& values, std::string text) {
    auto& numbers = platform::Numbers();
    values.frequency =
        text::ParseFldigiNumber(text, {numbers.DecimalSeparator(), numbers.ThousandSeparator()});
}

void TakeModemName(FldigiTickValues& values, std::string name) {
    values.modemName = PlainModemName(std::move(name));
}

void TakeRxText(FldigiTickValues& values, std::string bytes) {
    values.rxText = DecodeFldigiRxText(FldigiRxHeld(), bytes);
}

// In FldigiRead's order.
constexpr TickRead kTickReads[kFldigiReadCount] = {
    {"main.get_trx_status", Shape::kText, TakeText<&FldigiTickValues::trxStatus>},
    {"main.get_reverse", Shape::kFlag, TakeReverse},
    {"log.get_frequency", Shape::kText, TakeFrequency},
    {"modem.get_name", Shape::kText, TakeModemName},
    {"rx.get_data", Shape::kBytes, TakeRxText},
    {"log.get_call", Shape::kText, TakeText<&FldigiTickValues::call>},
    {"log.get_name", Shape::kText, TakeText<&FldigiTickValues::name>},
    {"log.get_qth", Shape::kText, TakeText<&FldigiTickValues::qth>},
    {"log.get_locator", Shape::kText, TakeText<&FldigiTickValues::locator>},
    {"log.get_rst_in", Shape::kText, TakeText<&FldigiTickValues::rstIn>},
    {"log.get_rst_out", Shape::kText, TakeText<&FldigiTickValues::rstOut>},
};

// Fldigi's answer to one read, a "<value>...</value>" element (none: the place or the
// reply had no value of any shape), into the read's place; the wrong shape or type is the
// read's fault, as a fault in its place would be.
void Take(const TickRead& read, std::optional<std::string_view> element, FldigiTickValues& values) {
    const std::optional<ScalarValue> scalar =
        element ? xmlrpc::ReadScalarValue(*element) : std::nullopt;
    if (!scalar || !Fits(read.shape, scalar->type)) {
        NoteFldigiSlotFault(0, std::string("no value of the right type for ") + read.method);
        return;
    }
    read.take(values, scalar->text);
}

std::uint32_t Remaining(const platform::Deadline& budget) {
    return static_cast<std::uint32_t>(budget.RemainingMs());
}

// The reads as one system.multicall. False when the server did not carry it out (a
// fault, or no array of answers): then it is to be read one call at a time.
bool PollBatch(const std::vector<const TickRead*>& reads, const platform::Deadline& budget,
               FldigiTickValues& values) {
    std::vector<std::string> names;
    for (const TickRead* read : reads) names.push_back(read->method);
    const xmlrpc::CallOutcome outcome =
        FldigiExchange(xmlrpc::BuildMulticallRequest(names), FldigiAsk::kRead, Remaining(budget));
    if (!outcome.AnsweredAsXmlRpc()) return true;
    const auto slots = xmlrpc::ReadMulticallReply(outcome.body, reads.size());
    if (!slots) {
        NoteFldigiBatchRefused();
        return false;
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const xmlrpc::MulticallSlot& slot = (*slots)[i];
        if (slot.kind == xmlrpc::MulticallSlot::Kind::kFault) {
            NoteFldigiSlotFault(slot.faultCode, slot.faultText);
        } else if (slot.kind == xmlrpc::MulticallSlot::Kind::kValue) {
            Take(*reads[i], slot.value, values);
        } else {
            Take(*reads[i], std::nullopt, values);
        }
    }
    return true;
}

// One call per read; the first that is not answered fails the rest, as a failed batch
// would, and so does the end of the round's budget.
void PollOneByOne(const std::vector<const TickRead*>& reads, const platform::Deadline& budget,
                  FldigiTickValues& values) {
    for (const TickRead* read : reads) {
        if (budget.Passed()) return;
        const xmlrpc::CallOutcome outcome = FldigiExchange(
            xmlrpc::BuildRequest(read->method, {}, {}), FldigiAsk::kRead, Remaining(budget));
        if (!outcome.AnsweredAsXmlRpc()) return;
        if (!outcome.fault) Take(*read, xmlrpc::ReplyParamValue(outcome.body), values);
    }
}

bool AnyValue(const FldigiTickValues& v) {
    return v.trxStatus || v.reverse || v.frequency || v.modemName || v.rxText || v.call || v.name ||
           v.qth || v.locator || v.rstIn || v.rstOut;
}

// The reads asked for, whatever the pause says (FldigiPollAll).
FldigiTickValues Read(const FldigiReads& wanted) {
    FldigiTickValues values;
    std::vector<const TickRead*> reads;
    for (std::size_t i = 0; i < kFldigiReadCount; ++i) {
        if (wanted.test(i)) reads.push_back(&kTickReads[i]);
    }
    // Every exchange of the round together within one exchange's limit: a server that
    // answers each call just within that limit cannot make a round of eleven of them.
    const platform::Deadline budget(xmlrpc::ReplyWaitLimitMs());
    if (!FldigiBatchDue() || !PollBatch(reads, budget, values)) {
        PollOneByOne(reads, budget, values);
    }
    const FldigiAnswer last = FldigiLink().last;
    const bool answered = last == FldigiAnswer::kAnswered || last == FldigiAnswer::kFault;
    if (answered && !AnyValue(values)) NoteFldigiRoundWithoutValue();
    return values;
}

// The log fields' places in what a round read, in FldigiLogField's order.
constexpr std::optional<std::string> FldigiTickValues::*kLogFieldValues[kFldigiLogFieldCount] = {
    &FldigiTickValues::call,    &FldigiTickValues::name,  &FldigiTickValues::qth,
    &FldigiTickValues::locator, &FldigiTickValues::rstIn, &FldigiTickValues::rstOut,
};

// Whether what Fldigi shows in a field is still the saved QSO's: nothing, or its value.
// Fldigi writes a call in capitals; the other fields go into its logbook as they are.
bool StillSaved(FldigiLogField field, const std::string& shown, const std::string& saved) {
    if (shown.empty()) return true;
    if (field == FldigiLogField::kCall) {
        return text::ComparableCall(shown) == text::ComparableCall(saved);
    }
    return shown == saved;
}

// A command of the operator's: Fldigi's answer when it gave a value.
std::optional<std::string> Command(const char* methodName, const std::string& param = {}) {
    xmlrpc::CallOutcome outcome =
        FldigiExchange(xmlrpc::BuildRequest(methodName, param, {}), FldigiAsk::kCommand);
    if (!outcome.AnsweredAsXmlRpc() || outcome.fault) return std::nullopt;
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

std::string PlainModemName(std::string name) {
    std::erase(name, '-');
    std::erase(name, '_');
    return name;
}

FldigiReads OnlyRead(FldigiRead read) { return FldigiReads().set(static_cast<std::size_t>(read)); }

FldigiTickValues FldigiPollAll(const FldigiReads& wanted) {
    if (FldigiReadsPaused() || wanted.none()) return {};
    return Read(wanted);
}

void FldigiSetReverse(bool on) { Command("main.set_reverse", xmlrpc::BuildFlagParam(on)); }

void FldigiSetLogField(FldigiLogField field, const std::string& text) {
    // In FldigiLogField's order.
    static constexpr const char* kSetters[] = {"log.set_call",   "log.set_name",
                                               "log.set_qth",    "log.set_locator",
                                               "log.set_rst_in", "log.set_rst_out"};
    Command(kSetters[static_cast<std::size_t>(field)], xmlrpc::BuildArgParam(text, false));
}

void FldigiClearRx() { Command("text.clear_rx"); }

bool FldigiClearLog() {
    const std::optional<std::string> answer = Command("log.clear");
    return answer && xmlrpc::ReplyFlag(*answer);
}

void FldigiClearLogHolding(const FldigiLogValues& saved) {
    FldigiReads reads;
    for (std::size_t i = 0; i < kFldigiLogFieldCount; ++i) {
        reads.set(static_cast<std::size_t>(FldigiRead::kCall) + i);
    }
    const FldigiTickValues read = Read(reads);
    FldigiLogValues shown;
    std::bitset<kFldigiLogFieldCount> emptied;
    for (std::size_t i = 0; i < kFldigiLogFieldCount; ++i) {
        const std::optional<std::string>& value = read.*kLogFieldValues[i];
        if (!value) return;  // what the field holds is not known: it is left as it is
        shown[i] = *value;
        emptied[i] = StillSaved(static_cast<FldigiLogField>(i), shown[i], saved[i]);
    }
    if (emptied.all()) {
        FldigiClearLog();
        return;
    }
    // XML-RPC has no compare-and-set: what the operator enters between the read above and
    // the writes below (a few milliseconds; an exchange limit at most with a Fldigi that
    // stalls) is emptied, or written back as it was read.
    const auto field = [](std::size_t i) { return static_cast<FldigiLogField>(i); };
    const bool callGoes = !shown[0].empty() && emptied[0];
    if (callGoes) FldigiSetLogField(FldigiLogField::kCall, "");
    for (std::size_t i = 1; i < kFldigiLogFieldCount; ++i) {
        if (emptied[i] && !shown[i].empty()) {
            FldigiSetLogField(field(i), "");
        } else if (callGoes && !emptied[i]) {
            // Fldigi empties its other fields when its call changes (and sets its reports
            // back to its default): what the operator has begun to enter goes back in.
            FldigiSetLogField(field(i), shown[i]);
        }
    }
}

void ResetFldigiRpc() {
    ResetFldigiLink();
    FldigiWindow = 0;
}

}  // namespace companions
