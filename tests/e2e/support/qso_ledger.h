// The QSOs a test logs in Fldigi, and the check of what reached Torvel: each QSO saved
// exactly once, in the order logged, with its own fields; the figures logged, saved,
// doubled and lost for the report.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/support/adif_file.h"

namespace e2e {

struct TestQso {
    std::string call, name, qth, locator, rstIn, rstOut;  // UTF-8, as entered in Fldigi
    std::string modem;                                    // Fldigi's modem name
    std::string torvelMode;  // the mode Torvel saves for it: the one written live
};

// Eleven QSOs with calls, fields and modems of their own (one with a name and QTH beyond
// ASCII), each with the mode Torvel saves for it: the mode the bridge names for the MODE
// of Fldigi's record (PSK31 for a QSO in BPSK31, OLIVIA for "OLIVIA 8/500", a PSK variant
// by its own name). Then one from before the bridge's start, which must never be saved.
const std::vector<TestQso>& TestQsos();
const TestQso& EarlierQso();

// A Fldigi method with one text argument: the simulator's or the real program's.
using FldigiSetter = std::function<void(const std::string& method, const std::string& value)>;

// Switches Fldigi to the QSO's modem and fills its log fields, as the operator does
// before pressing Save.
void EnterQso(const TestQso& qso, const FldigiSetter& set);

struct DeliveryFigures {
    int logged = 0;
    int saved = 0;      // logged QSOs that Torvel holds once
    int doubled = 0;    // records beyond the first of a logged QSO
    int lost = 0;       // logged QSOs that Torvel does not hold
    int strangers = 0;  // records of no logged QSO (an empty call, a mix, another call)
    DeliveryFigures& operator+=(const DeliveryFigures& other);
};

// Torvel's saved records against the QSOs logged (their calls differ) and Fldigi's
// logbook: each field as entered, the frequency as Fldigi logged it (to Torvel's 10 Hz),
// the mode as the bridge names it. Failures are test failures; the figures are given.
DeliveryFigures CheckDelivered(const std::vector<TestQso>& logged,
                               const std::vector<AdifRecord>& torvelLog,
                               const std::vector<AdifRecord>& fldigiLogbook);

// Torvel's log holds `count` records and the bridge's status bar names `call` as saved: the
// bridge is done with the QSO, Fldigi's fields cleared. The operator goes on only then, as
// an operator would: an entry begun in the very moment the bridge reads Fldigi's call and
// clears its fields is wiped (XML-RPC has no compare-and-clear).
bool WaitSaved(const std::wstring& torvelLog, HWND bridgeWindow, std::size_t count,
               const std::string& call, DWORD limitMs);
// "3 of 4 saved, status "..."", for a failure's message.
std::string SavedReport(const std::wstring& torvelLog, HWND bridgeWindow, std::size_t count);

// Every record of `before` is in `after` with the same fields: Fldigi's logbook as Fldigi
// wrote it. Its rewrites may order the records anew, and its exit may add the QSO still
// in its log fields.
::testing::AssertionResult HoldsEveryRecord(const std::vector<AdifRecord>& after,
                                            const std::vector<AdifRecord>& before);

// "[ figure ] QSOs logged 9, saved 9, doubled 0, lost 0, strangers 0 (what)".
void PrintFigures(const char* what, const DeliveryFigures& figures);

// The bytes a control in the ANSI code page holds for that UTF-8 text.
std::string AnsiOf(const std::string& utf8);

}  // namespace e2e
