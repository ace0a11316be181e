/*
 * Compares what Torvel saved with what a test logged in Fldigi. Tests take QSOs from the fixed
 * tables, EnterQso sends each one to Fldigi through a setter the caller supplies, and WaitSaved
 * holds the test until the bridge has finished with it. At the end CheckDelivered matches the
 * records of both logs to the QSOs by call, ignoring case. It reports each mismatch as a test
 * failure and also counts it in DeliveryFigures, which add up over several runs and are printed by
 * PrintFigures.
 */
#include "e2e/support/qso_ledger.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "e2e/support/status_part.h"
#include "e2e/support/windows_probe.h"

namespace e2e {

namespace {

// Only the bytes a to z change, whatever the locale, so UTF-8 or ANSI bytes above ASCII pass
// through untouched.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Gives the first record with that call, as a pointer into the caller's vector, valid only while
// that vector is unchanged. CheckDelivered relies on the address itself to tell a first record
// from its repeats.
const AdifRecord* RecordOfCall(const std::vector<AdifRecord>& records, const std::string& call) {
    for (const AdifRecord& record : records) {
        if (Upper(record.Get("CALL")) == Upper(call)) return &record;
    }
    return nullptr;
}

// Torvel keeps kilohertz with two decimals: the frequency Fldigi logged, to 10 Hz.
void ExpectSameFrequency(const std::string& torvelMhz, const std::string& fldigiMhz,
                         const std::string& call) {
    const double torvel = std::strtod(torvelMhz.c_str(), nullptr);
    const double fldigi = std::strtod(fldigiMhz.c_str(), nullptr);
    // Both values are in MHz. Rounding to 10 Hz moves a frequency by at most 5 Hz, or 0.000005;
    // the extra 0.1 Hz absorbs floating-point error. So 14.070126 saved as 14.07013 is 4 Hz off
    // and passes, while a neighbouring 10 Hz step, 14.07014, fails.
    EXPECT_LE(std::fabs(torvel - fldigi), 0.0000051)
        << call << ": Torvel saved FREQ " << torvelMhz << ", Fldigi logged " << fldigiMhz;
}

void ExpectOwnFields(const TestQso& qso, const AdifRecord& saved, const AdifRecord* logged) {
    const struct {
        const char* field;
        const std::string& entered;
    } kFields[] = {
        {"NAME", qso.name},      {"QTH", qso.qth},         {"GRIDSQUARE", qso.locator},
        {"RST_RCVD", qso.rstIn}, {"RST_SENT", qso.rstOut}, {"MODE", qso.torvelMode},
    };
    for (const auto& [field, entered] : kFields) {
        // The saved bytes are in the ANSI code page while the QSO is in UTF-8, so the entered text
        // is converted before comparing. Under code page 1252 the two bytes C3 BC in a name become
        // the single byte FC.
        EXPECT_EQ(saved.Get(field), AnsiOf(entered)) << qso.call << "'s " << field;
    }
    // Only the frequency needs Fldigi's own record, because TestQso has none; the fields above are
    // checked even when the logbook lacks the call.
    if (logged == nullptr) {
        ADD_FAILURE() << qso.call << " is not in Fldigi's logbook";
    } else {
        ExpectSameFrequency(saved.Get("FREQ"), logged->Get("FREQ"), qso.call);
    }
}

}  // namespace

DeliveryFigures& DeliveryFigures::operator+=(const DeliveryFigures& other) {
    logged += other.logged;
    saved += other.saved;
    doubled += other.doubled;
    lost += other.lost;
    strangers += other.strangers;
    return *this;
}

const std::vector<TestQso>& TestQsos() {
    // The columns follow the member order of TestQso: call, name, QTH, locator, RST received, RST
    // sent, modem, expected mode. DL1ABC thus has 579 as RST_RCVD and 559 as RST_SENT. Calls must
    // stay distinct, since records are matched by call alone. A \x escape swallows every hex digit
    // after it, so a letter from a to f straight after one needs a split literal.
    static const std::vector<TestQso> kQsos = {
        {"DL1ABC", "Hans", "Berlin", "JO62qm", "579", "559", "BPSK31", "BPSK31"},
        {"OE3XYZ", "J\xC3\xBCrgen", "Z\xC3\xBCrich", "JN47fi", "599", "589", "RTTY", "RTTY"},
        {"G4AAA", "Ann", "York", "IO93lw", "449", "579", "OLIVIA-8/500", "OLIVIA"},
        {"F5BBB", "Luc", "Lyon", "JN25ds", "559", "559", "Cont-8/500", "CONTESTI"},
        {"SP6CCC", "Jan", "Opole", "JO80iq", "569", "579", "MT63-2KL", "MT63"},
        {"OK1DDD", "Petr", "Praha", "JO70fc", "599", "599", "8PSK125", "8PSK125"},
        {"HB9EEE", "Urs", "Bern", "JN36rw", "589", "579", "PSK63RC4", "PSK63RC4"},
        {"PA0FFF", "Kees", "Delft", "JO21ex", "579", "599", "CW", "CW"},
        {"ON4GGG", "Marc", "Gent", "JO11ua", "559", "569", "BPSK31", "BPSK31"},
        {"LA5HHH", "Ola", "Oslo", "JO59jw", "599", "579", "RTTY", "RTTY"},
        {"SM7III", "Sven", "Lund", "JO65sr", "579", "559", "CW", "CW"},
    };
    return kQsos;
}

const TestQso& EarlierQso() {
    static const TestQso kEarlier = {"EA1OLD", "Old", "Leon",   "IN82",
                                     "599",    "599", "BPSK31", "BPSK31"};
    return kEarlier;
}

// torvelMode is not sent: it is only the expected result that ExpectOwnFields compares with MODE.
// Saving the QSO is left to the caller.
void EnterQso(const TestQso& qso, const FldigiSetter& set) {
    set("modem.set_by_name", qso.modem);
    set("log.set_call", qso.call);
    set("log.set_name", qso.name);
    set("log.set_qth", qso.qth);
    set("log.set_locator", qso.locator);
    set("log.set_rst_in", qso.rstIn);
    set("log.set_rst_out", qso.rstOut);
}

// Each logged QSO counts either as saved (at least one copy) or as lost, so the two add up to
// logged. With A, B and C logged and A, A, C, X in Torvel's log, the figures are saved 2, doubled
// 1, lost 1, strangers 1.
DeliveryFigures CheckDelivered(const std::vector<TestQso>& logged,
                               const std::vector<AdifRecord>& torvelLog,
                               const std::vector<AdifRecord>& fldigiLogbook) {
    DeliveryFigures figures;
    figures.logged = static_cast<int>(logged.size());
    std::vector<std::string> savedOrder;
    for (const TestQso& qso : logged) {
        int copies = 0;
        for (const AdifRecord& record : torvelLog) {
            if (Upper(record.Get("CALL")) == Upper(qso.call)) ++copies;
        }
        if (copies == 0) {
            ++figures.lost;
            ADD_FAILURE() << qso.call << " was logged in Fldigi and never saved in Torvel";
            continue;
        }
        ++figures.saved;
        figures.doubled += copies - 1;
        EXPECT_EQ(copies, 1) << qso.call << " saved " << copies << " times";
        ExpectOwnFields(qso, *RecordOfCall(torvelLog, qso.call),
                        RecordOfCall(fldigiLogbook, qso.call));
    }
    std::string order, expectedOrder;
    for (const AdifRecord& record : torvelLog) {
        // Comparing addresses makes this true only for the first record of a call. A repeat is
        // already counted as doubled above, so it enters neither the order nor the strangers.
        const bool known = RecordOfCall(torvelLog, record.Get("CALL")) == &record;
        bool ours = false;
        for (const TestQso& qso : logged)
            ours = ours || Upper(qso.call) == Upper(record.Get("CALL"));
        if (!ours) {
            ++figures.strangers;
            ADD_FAILURE() << "Torvel saved a QSO that was not logged: CALL \"" << record.Get("CALL")
                          << "\" NAME \"" << record.Get("NAME") << "\"";
        } else if (known) {
            order.append(Upper(record.Get("CALL"))).append(" ");
        }
    }
    for (const TestQso& qso : logged) {
        // Lost QSOs are left out, so a loss is not reported a second time as a wrong order: with B
        // missing from A, B, C both strings read "A C ".
        if (RecordOfCall(torvelLog, qso.call)) expectedOrder.append(Upper(qso.call)).append(" ");
    }
    EXPECT_EQ(order, expectedOrder) << "saved in another order than logged";
    return figures;
}

bool WaitSaved(const std::wstring& torvelLog, HWND bridgeWindow, std::size_t count,
               const std::string& call, DWORD limitMs) {
    // The closing space ends the call, so waiting for G4A is not satisfied by a status that names
    // G4AAA.
    const std::string saved = "Saved " + call + " ";
    return WaitFor(
        [&] {
            return AdifFileRecords(torvelLog).size() >= count &&
                   Utf8(StatusPartText(StatusBarOf(bridgeWindow), 1)).rfind(saved, 0) == 0;
        },
        limitMs, 50);
}

// Reads the file and the status bar anew, so after a WaitSaved that timed out it may show a
// slightly later state than the last poll saw.
std::string SavedReport(const std::wstring& torvelLog, HWND bridgeWindow, std::size_t count) {
    return std::to_string(AdifFileRecords(torvelLog).size()) + " of " + std::to_string(count) +
           " saved, status \"" + Utf8(StatusPartText(StatusBarOf(bridgeWindow), 1)) + "\"";
}

::testing::AssertionResult HoldsEveryRecord(const std::vector<AdifRecord>& after,
                                            const std::vector<AdifRecord>& before) {
    // Each record of after can stand for one record of before only. Two identical records before
    // therefore need two after; a single one would leave the second reported as missing.
    std::vector<bool> used(after.size(), false);
    std::string missing;
    for (const AdifRecord& record : before) {
        bool found = false;
        for (std::size_t i = 0; i < after.size() && !found; ++i) {
            found = !used[i] && after[i].fields == record.fields;
            if (found) used[i] = true;
        }
        if (!found) missing.append(" ").append(record.Get("CALL"));
    }
    if (missing.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "Fldigi's logbook lost or changed the records of" << missing;
}

void PrintFigures(const char* what, const DeliveryFigures& f) {
    std::printf("[ figure ] QSOs logged %d, saved %d, doubled %d, lost %d, strangers %d (%s)\n",
                f.logged, f.saved, f.doubled, f.lost, f.strangers, what);
    // Pushes the line out at once, so it is not left in the buffer if the test program ends
    // abruptly.
    std::fflush(stdout);
}

std::string AnsiOf(const std::string& utf8) {
    // MultiByteToWideChar treats a source length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) return {};
    // Each conversion runs twice, first with no buffer to learn the size and then to fill it.
    // Explicit lengths keep a terminator out of the result.
    const int wide =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), wide);
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), wide, out.data(), bytes, nullptr, nullptr);
    return out;
}

}  // namespace e2e
