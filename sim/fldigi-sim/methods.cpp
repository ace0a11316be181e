/*
 * Answers XML-RPC calls by looking the method name up in one table of handlers that read or change
 * a SimState. A handler returns the encoded value or throws RpcFault, which Dispatch turns into a
 * fault answer; inside a multicall each call goes through the same path. Handlers check their
 * parameters with the helpers at the top, mostly before they change anything, so that a refused
 * call leaves the state alone. Nothing here takes a lock: whoever passes in shared state must hold
 * its lock for the whole call.
 */
#include "methods.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>

#include "logbook.h"
#include "modem_names.h"

namespace fldigi_sim {

namespace {

using Params = std::vector<std::optional<RpcValue>>;
using Handler = std::function<std::string(const Params&, SimState&)>;

// Thrown by a handler; becomes a fault reply with code -1, as Fldigi sends them.
struct RpcFault {
    std::string message;
};

// An entry without a value is refused like one of the wrong type. The reference points into params
// and lives only as long as they do.
const RpcValue& FirstParam(const Params& params, RpcValue::Type type) {
    if (params.empty()) throw RpcFault{"type error: expected an array"};
    if (!params[0] || params[0]->type != type) throw RpcFault{"type error"};
    return *params[0];
}

const std::string& TextParam(const Params& params) {
    return FirstParam(params, RpcValue::Type::kString).text;
}

// The parameter arrives as text and is converted here. The whole text has to be a number, so
// "14070000x" is a type error.
double DoubleParam(const Params& params) {
    const std::string& text = FirstParam(params, RpcValue::Type::kDouble).text;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') throw RpcFault{"type error"};
    return value;
}

// Received text goes out with CR LF line ends: a LF without a CR before it gains one.
std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An existing CR LF stays as it is, so text that already has such line ends does not grow.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// Changes only a to z and does not depend on the locale; the bytes of UTF-8 letters outside ASCII
// pass unchanged.
std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::optional<double> PlainNumber(const std::string& text) {
    // strtod would skip leading blanks, so they are turned down first: " 14070" is not a plain
    // number.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return value;
}

// Only the texts "0" and "1" are accepted as booleans.
bool BooleanParam(const Params& params) {
    const std::string& text = FirstParam(params, RpcValue::Type::kBoolean).text;
    if (text != "0" && text != "1") throw RpcFault{"type error"};
    return text == "1";
}

// The second string parameter, as sim methods with two take it.
const std::string& SecondTextParam(const Params& params) {
    // The size is tested first, so that a call with one parameter is a fault and not a read past
    // the end.
    if (params.size() < 2 || !params[1] || params[1]->type != RpcValue::Type::kString)
        throw RpcFault{"type error: expected a second string"};
    return params[1]->text;
}

// The minute the call is entered, as fldigi fills its time-on field then.
void StampTimeOn(LogFields& log) {
    SYSTEMTIME now;
    // One reading of the UTC clock serves both fields. Only hours and minutes are kept;
    // RecordOfLogFields adds the seconds as "00".
    GetSystemTime(&now);
    char time[8], date[16];
    std::snprintf(time, sizeof time, "%02u%02u", now.wHour, now.wMinute);
    std::snprintf(date, sizeof date, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    log.timeOn = time;
    log.dateOn = date;
}

// The latest logbook record with that call; a fault when there is none.
LogRecord& RecordOfCall(SimState& s, const std::string& call) {
    // Searched from the back, so with several records of the same call the one nearest the end is
    // found. The match is exact, including letter case. The reference holds only until the logbook
    // is sorted, grows or loses a record.
    for (auto record = s.logbook.rbegin(); record != s.logbook.rend(); ++record) {
        for (const auto& [name, value] : *record) {
            if (name == "CALL" && value == call) return *record;
        }
    }
    throw RpcFault{"no record with the call " + call};
}

// Sorts the logbook in memory as well, so no reference to a record may be used after this.
void Rewrite(SimState& s) {
    std::string error;
    if (!RewriteLogbook(s.logbookPath, s.logbook, error)) throw RpcFault{error};
}

// As fldigi's Save button: the record appended, then the log fields cleared when
// "clear log fields on save" is on.
void SaveLogFields(SimState& s) {
    LogRecord record = RecordOfLogFields(s);
    std::string error;
    // The file comes first: when appending fails, the logbook in memory, the counter and the log
    // fields all stay as they were.
    if (!AppendRecord(s.logbookPath, record, error)) throw RpcFault{error};
    s.logbook.push_back(std::move(record));
    ++s.qsosLogged;
    // A fresh LogFields also brings the reports back to 599 and empties the time on.
    if (s.clearOnSave) s.log = LogFields{};
}

// The pointer to member picks the field, so one function serves all plain text fields of the log.
Handler Getter(std::string LogFields::*field) {
    return [field](const Params&, SimState& s) { return StringValue(s.log.*field); };
}

// TextParam throws before the assignment, so a parameter of the wrong type leaves the field as it
// was. The text is stored unchecked.
Handler Setter(std::string LogFields::*field) {
    return [field](const Params& p, SimState& s) {
        s.log.*field = TextParam(p);
        return NoValue();
    };
}

// For tests that look for leaked sockets and handles.
long long ProcessHandles() {
    DWORD count = 0;
    // -1 tells a failed query apart from a real count.
    return GetProcessHandleCount(GetCurrentProcess(), &count) ? count : -1;
}

// Reading the state has no side effects: rx_queue is shown here without being emptied, unlike in
// rx.get_data. Flags go out as the integers 0 and 1.
std::string StateStruct(const SimState& s) {
    return StructValue({
        {"frequency", StringValue(s.logFrequency)},
        {"dial_hz", DoubleValue(s.dialHz)},
        {"modem", StringValue(s.modem)},
        {"trx", StringValue(s.transmitting ? "tx" : "rx")},
        {"reverse", IntValue(s.reverse ? 1 : 0)},
        {"call", StringValue(s.log.call)},
        {"name", StringValue(s.log.name)},
        {"qth", StringValue(s.log.qth)},
        {"locator", StringValue(s.log.locator)},
        {"rst_in", StringValue(s.log.rstIn)},
        {"rst_out", StringValue(s.log.rstOut)},
        {"time_on", StringValue(s.log.timeOn)},
        {"rx_queue", StringValue(s.rxQueue)},
        {"rx_pane", StringValue(s.rxShown)},
        {"fault", StringValue(FaultModeName(s.fault))},
        {"slow_ms", IntValue(s.slowMs)},
        {"multicall", IntValue(s.multicall ? 1 : 0)},
        {"main_listening", IntValue(s.mainListening ? 1 : 0)},
        {"main_port", IntValue(s.mainPort)},
        {"control_port", IntValue(s.controlPort)},
        {"logbook", StringValue(s.logbookPath)},
        {"qsos_logged", IntValue(s.qsosLogged)},
        {"logbook_records", IntValue(static_cast<long long>(s.logbook.size()))},
        {"clear_on_save", IntValue(s.clearOnSave ? 1 : 0)},
        {"requests", IntValue(static_cast<long long>(s.requests))},
        {"connections", IntValue(s.openConnections)},
        {"handles", IntValue(ProcessHandles())},
    });
}

const std::map<std::string, Handler, std::less<>>& Methods() {
    // Built at the first call and constant from then on; the handlers keep no state of their own
    // and work on the SimState passed to them.
    static const std::map<std::string, Handler, std::less<>> kMethods = {
        // Fldigi's own.
        {"fldigi.name", [](const Params&, SimState&) { return StringValue("fldigi"); }},
        {"fldigi.version", [](const Params&, SimState&) { return StringValue("4.1.23"); }},
        {"fldigi.name_version",
         [](const Params&, SimState&) { return StringValue("fldigi 4.1.23"); }},
        // Bit 1 of the mask saves the log: as fldigi 4.1.23, the QSO in the log fields is
        // saved first (again, when it was saved and not cleared), then the exit rewrites
        // the logbook.
        {"fldigi.terminate",
         [](const Params& p, SimState& s) {
             const std::string& text = FirstParam(p, RpcValue::Type::kInt).text;
             // A mask of 3 contains the bit and saves; a mask of 1 does not, and RewriteOnExit
             // then leaves the file alone too.
             s.saveLogOnExit = (std::strtol(text.c_str(), nullptr, 10) & 2) != 0;
             // Without a call there is no QSO to save. When saving fails, the fault leaves this
             // handler before quitRequested is set, so no quit is requested.
             if (s.saveLogOnExit && !s.log.call.empty()) SaveLogFields(s);
             s.quitRequested = true;
             return NoValue();
         }},
        {"main.get_trx_status",
         [](const Params&, SimState& s) { return StringValue(s.transmitting ? "tx" : "rx"); }},
        {"main.tx",
         [](const Params&, SimState& s) {
             s.transmitting = true;
             return NoValue();
         }},
        {"main.rx",
         [](const Params&, SimState& s) {
             s.transmitting = false;
             return NoValue();
         }},
        {"main.get_reverse",
         [](const Params&, SimState& s) { return IntValue(s.reverse ? 1 : 0); }},
        {"main.set_reverse",
         [](const Params& p, SimState& s) {
             const bool old = s.reverse;
             // The old value was read first because it is the answer; a bad parameter throws here
             // and changes nothing.
             s.reverse = BooleanParam(p);
             return BooleanValue(old);
         }},
        {"main.get_frequency", [](const Params&, SimState& s) { return DoubleValue(s.dialHz); }},
        {"main.set_frequency",
         [](const Params& p, SimState& s) {
             const double hz = DoubleParam(p);
             const double old = s.dialHz;
             // Goes through SetDial so that the log's frequency follows the dial.
             SetDial(s, hz);
             return DoubleValue(old);
         }},
        {"log.get_frequency",
         [](const Params&, SimState& s) { return StringValue(s.logFrequency); }},
        {"log.get_call", Getter(&LogFields::call)},
        {"log.get_name", Getter(&LogFields::name)},
        {"log.get_qth", Getter(&LogFields::qth)},
        {"log.get_locator", Getter(&LogFields::locator)},
        {"log.get_rst_in", Getter(&LogFields::rstIn)},
        {"log.get_rst_out", Getter(&LogFields::rstOut)},
        {"log.set_call",
         [](const Params& p, SimState& s) {
             s.log.call = UpperAscii(TextParam(p));
             // Each call entered restarts the time on, even when it is the same call again.
             StampTimeOn(s.log);
             return NoValue();
         }},
        {"log.set_name", Setter(&LogFields::name)},
        {"log.set_qth", Setter(&LogFields::qth)},
        {"log.set_locator", Setter(&LogFields::locator)},
        {"log.set_rst_in", Setter(&LogFields::rstIn)},
        {"log.set_rst_out", Setter(&LogFields::rstOut)},
        {"log.clear",
         [](const Params&, SimState& s) {
             // Clears the time on along with the other fields; the next log.set_call stamps it
             // anew.
             s.log = LogFields{};
             return NoValue();
         }},
        {"modem.get_name", [](const Params&, SimState& s) { return StringValue(s.modem); }},
        {"modem.get_names",
         [](const Params&, SimState&) {
             std::vector<std::string> values;
             for (std::string_view name : ModemNames()) values.push_back(StringValue(name));
             return ArrayValue(values);
         }},
        {"modem.set_by_name",
         [](const Params& p, SimState& s) {
             const std::string& name = TextParam(p);
             for (std::string_view known : ModemNames()) {
                 // The name must match a known one exactly, including letter case.
                 if (known == name) {
                     std::string old = s.modem;
                     s.modem = name;
                     return StringValue(old);
                 }
             }
             // An unknown name is answered with an ordinary string, not a fault, and the modem
             // stays as it was.
             return StringValue("No such modem");
         }},
        {"rx.get_data",
         [](const Params&, SimState& s) {
             // Encoded before the queue is emptied, so each queued byte is handed out once. The
             // receive pane keeps its text.
             std::string value = Base64Value(s.rxQueue);
             s.rxQueue.clear();
             return value;
         }},
        {"text.clear_rx",
         [](const Params&, SimState& s) {
             s.rxShown.clear();
             return NoValue();
         }},

        // The simulator's own, for tests and demonstrations.
        {"sim.queue_rx",
         [](const Params& p, SimState& s) {
             if (p.empty()) throw RpcFault{"type error: expected an array"};
             // Plain strings and base64 are both taken; base64 can carry bytes that do not fit
             // into an XML string.
             if (!p[0] ||
                 (p[0]->type != RpcValue::Type::kString && p[0]->type != RpcValue::Type::kBase64)) {
                 throw RpcFault{"type error"};
             }
             // The bound applies to the text after the line ends were widened, and text that does
             // not fit is refused as a whole.
             if (!QueueRx(s, WithCrLf(p[0]->text))) throw RpcFault{"receive queue full"};
             return NoValue();
         }},
        {"sim.set_frequency",
         [](const Params& p, SimState& s) {
             const std::string& text = TextParam(p);
             std::string old = s.logFrequency;
             if (std::optional<double> khz = PlainNumber(text)) {
                 // The text is the log's frequency in kHz, so the audio offset is taken off to get
                 // the dial: "14071.5" gives 14070000 Hz, and SetDial writes the log's text as
                 // "14071.500".
                 SetDial(s, *khz * 1000.0 - kAudioOffsetHz);
             } else {
                 // The dial keeps its value here, so main.get_frequency and log.get_frequency no
                 // longer agree.
                 s.logFrequency = text;  // answered as it stands, for tests of odd replies
             }
             return StringValue(old);
         }},
        {"sim.set_modem",
         [](const Params& p, SimState& s) {
             std::string old = s.modem;
             // Unlike modem.set_by_name, any text is accepted, also names that are not in the
             // list.
             s.modem = TextParam(p);
             return StringValue(old);
         }},
        {"sim.log_qso",
         [](const Params&, SimState& s) {
             // Does not ask for a call first, so log fields without one are saved as well.
             SaveLogFields(s);
             return StringValue(s.logbookPath);
         }},
        {"sim.set_clear_on_save",
         [](const Params& p, SimState& s) {
             const bool old = s.clearOnSave;
             s.clearOnSave = BooleanParam(p);
             return BooleanValue(old);
         }},
        // An edit in fldigi's logbook dialog: the latest record with the call (first
        // argument) gets FIELD=VALUE (second), and the whole file is written anew.
        {"sim.edit_qso",
         [](const Params& p, SimState& s) {
             // Both parameters and the record are checked before EditRecord runs. A field the
             // record lacks is added at its end.
             if (!EditRecord(RecordOfCall(s, TextParam(p)), SecondTextParam(p)))
                 throw RpcFault{"the edit is not FIELD=VALUE"};
             // Sorts by end date, end time and call, so an edit of one of these can move the
             // record.
             Rewrite(s);
             return NoValue();
         }},
        // The logbook dialog sorted newest first, then written anew in that order.
        {"sim.rewrite_log_newest_first",
         [](const Params&, SimState& s) {
             // A reversed copy: the order in memory stays, and the next rewrite through Rewrite
             // brings the usual order back to the file.
             const std::vector<LogRecord> newestFirst(s.logbook.rbegin(), s.logbook.rend());
             std::string error;
             if (!WriteLogbookInOrder(s.logbookPath, newestFirst, error)) throw RpcFault{error};
             return NoValue();
         }},
        // Logbook, Open (or New) in fldigi: the QSOs go into that file from now on.
        {"sim.open_logbook",
         [](const Params& p, SimState& s) {
             std::string old = s.logbookPath;
             s.logbookPath = TextParam(p);
             // Replaces the records in memory. A file that does not exist yet gives an empty
             // logbook and no fault; the first saved QSO creates it.
             s.logbook = ReadLogbook(s.logbookPath);
             return StringValue(old);
         }},
        {"sim.delete_qso",
         [](const Params& p, SimState& s) {
             const LogRecord& record = RecordOfCall(s, TextParam(p));
             // The records lie side by side in the vector, so the distance from its first element
             // is the record's index. The reference must not be used after the erase.
             s.logbook.erase(s.logbook.begin() + (&record - s.logbook.data()));
             Rewrite(s);
             return NoValue();
         }},
        {"sim.set_fault",
         [](const Params& p, SimState& s) {
             const std::string& name = TextParam(p);
             std::optional<FaultMode> mode = ParseFaultMode(name);
             if (!mode) throw RpcFault{"unknown fault mode: " + name};
             // The old mode's name is taken before the change, so that a test can put it back
             // afterwards.
             std::string old = FaultModeName(s.fault);
             s.fault = *mode;
             return StringValue(old);
         }},
        {"sim.set_slow_ms",
         [](const Params& p, SimState& s) {
             const std::string& text = FirstParam(p, RpcValue::Type::kInt).text;
             char* end = nullptr;
             const long ms = std::strtol(text.c_str(), &end, 10);
             // strtol clamps numbers that are too large, so these fail the upper limit as well.
             // The limit is ten minutes.
             if (text.empty() || *end != '\0' || ms < 0 || ms > 600000) {
                 throw RpcFault{"slow_ms must be 0 to 600000"};
             }
             const int old = s.slowMs;
             s.slowMs = static_cast<int>(ms);
             return IntValue(old);
         }},
        {"sim.set_multicall",
         [](const Params& p, SimState& s) {
             const bool old = s.multicall;
             s.multicall = BooleanParam(p);
             return BooleanValue(old);
         }},
        {"sim.get_state", [](const Params&, SimState& s) { return StateStruct(s); }},
        {"sim.request_count",
         [](const Params&, SimState& s) { return IntValue(static_cast<long long>(s.requests)); }},
        {"sim.method_count",
         [](const Params& p, SimState& s) {
             // find does not add an entry, so asking about a method that was never called gives 0
             // and leaves the counters alone.
             auto found = s.methodCalls.find(TextParam(p));
             return IntValue(found == s.methodCalls.end() ? 0
                                                          : static_cast<long long>(found->second));
         }},
        {"sim.quit",
         [](const Params&, SimState& s) {
             // Unlike fldigi.terminate, this neither saves the log fields nor touches
             // saveLogOnExit.
             s.quitRequested = true;
             return NoValue();
         }},
    };
    return kMethods;
}

}  // namespace

// rfind with position 0 tests only the start of the name, so "sim." elsewhere in it does not
// count.
bool IsSimMethod(const std::string& method) { return method.rfind("sim.", 0) == 0; }

namespace {

RpcAnswer UnknownMethod(const RpcCall& call) {
    return FaultAnswer(call.method + ": unknown method name");
}

}  // namespace

// A multicall is still taken apart, so the caller gets a fault for each call in it and not a
// single one for the batch. No handler runs and no state is needed.
std::string FaultEveryMethod(const RpcCall& call) {
    if (call.method == kMulticall) return AnswerBody(Multicall(call, UnknownMethod));
    return AnswerBody(UnknownMethod(call));
}

// Runs one call against the state and returns the body of the reply. The fault mode in the state
// is not consulted, so the caller has to pass shortBatch itself.
std::string Dispatch(const RpcCall& call, SimState& state, bool shortBatch) {
    const auto run = [&state](const RpcCall& one) {
        const auto& methods = Methods();
        const auto found = methods.find(one.method);
        if (found == methods.end()) return UnknownMethod(one);
        try {
            return ValueAnswer(found->second(one.params, state));
        } catch (const RpcFault& fault) {
            // Caught for each call on its own, so one bad call in a batch does not stop the
            // others. Exceptions of other types go on to the caller.
            return FaultAnswer(fault.message);
        }
    };
    // With multicall switched off the name goes through the table like any other, is not found
    // there and gets the unknown-method fault. The same happens to a multicall nested inside
    // another.
    if (call.method == kMulticall && state.multicall) {
        return AnswerBody(Multicall(call, run, shortBatch ? 1 : 0));
    }
    return AnswerBody(run(call));
}

}  // namespace fldigi_sim
