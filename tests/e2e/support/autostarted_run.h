// A run of the bridge as most end-to-end tests begin it: no Fldigi window left from
// before, a Config.conf that autostarts fldigi-sim, torvel-sim with its new-QSO window
// open, the bridge with its window shown, and fldigi-sim answering once the bridge has
// started it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/process.h"
#include "e2e/support/temp_dir.h"

namespace e2e {

::testing::AssertionResult StartAutostartedRun(const TempDir& dir, Process& torvel,
                                               std::unique_ptr<Bridge>& bridge,
                                               FldigiSimControl& sim);

}  // namespace e2e
