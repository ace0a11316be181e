// Fldigi's values one at a time, each read as the tick reads it (FldigiPollAll asked for
// that read alone), with the failure result of a read that got no value: for the tests
// that look at one value at a time, against a scripted Fldigi or the real one.
#pragma once

#include <string>

#include "companions/fldigi_rpc.h"

namespace fldigi_reads {

inline companions::FldigiTickValues One(companions::FldigiRead read) {
    return companions::FldigiPollAll(companions::OnlyRead(read));
}

using companions::FldigiRead;
inline std::string TrxStatus() { return One(FldigiRead::kTrxStatus).trxStatus.value_or(""); }
inline bool Reverse() { return One(FldigiRead::kReverse).reverse.value_or(false); }
inline double Frequency() { return One(FldigiRead::kFrequency).frequency.value_or(0); }
inline std::string ModemName() { return One(FldigiRead::kModemName).modemName.value_or(""); }
inline std::string RxText() { return One(FldigiRead::kRxText).rxText.value_or(""); }
inline std::string Call() { return One(FldigiRead::kCall).call.value_or(""); }
inline std::string Name() { return One(FldigiRead::kName).name.value_or(""); }
inline std::string Qth() { return One(FldigiRead::kQth).qth.value_or(""); }
inline std::string Locator() { return One(FldigiRead::kLocator).locator.value_or(""); }
inline std::string RstIn() { return One(FldigiRead::kRstIn).rstIn.value_or(""); }
inline std::string RstOut() { return One(FldigiRead::kRstOut).rstOut.value_or(""); }

}  // namespace fldigi_reads
