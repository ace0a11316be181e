#include "main/fldigi_end.h"

#include <string>
#include <vector>

#include "companions/fldigi_exchange.h"
#include "main/qso_journal.h"

namespace app {

namespace {

// 3 s less what the end of the process takes after it; under Wine without a window
// manager hiding the window alone waits up to 2 s, which this budget overlaps.
constexpr std::uint32_t kFldigiBudgetMs = 2500;

}  // namespace

void BeginEndingFldigiWork() {
    const std::vector<std::string> dropped = companions::BeginFldigiExchangeEnd(kFldigiBudgetMs);
    if (dropped.empty()) return;
    std::string list;
    for (const std::string& what : dropped) list += (list.empty() ? "" : "; ") + what;
    JournalQso("the bridge ended before Fldigi answered; not carried out: " + list);
}

void FinishEndingFldigiWork() { companions::FinishFldigiExchangeEnd(); }

}  // namespace app
