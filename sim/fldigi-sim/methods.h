// The remote procedures: Fldigi's own, answered as Fldigi 4.1.23 answers them, and the
// simulator's "sim." methods that drive it from tests.
#pragma once

#include <string>

#include "fldigi_state.h"
#include "xmlrpc_message.h"

namespace fldigi_sim {

// Runs one call against the state, which the caller holds locked, and gives the
// response or fault body; with shortBatch a system.multicall's answer lacks its last place.
std::string Dispatch(const RpcCall& call, SimState& state, bool shortBatch = false);
// The fault body of a server that knows none of the methods; system.multicall is carried
// out, with a fault in every place.
std::string FaultEveryMethod(const RpcCall& call);

bool IsSimMethod(const std::string& method);

}  // namespace fldigi_sim
