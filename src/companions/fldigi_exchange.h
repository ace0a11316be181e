// The exchange with Fldigi, away from the window's thread, so that no Fldigi, however slow,
// keeps the window from answering. One worker (platform::Current().fldigiJobs; without
// one, the caller's thread at once) carries out the tick's rounds of reads and the
// operator's commands, each after everything handed before it, and alone touches the link
// (fldigi_link.h) meanwhile. A finished round comes back whole, with the link record as it
// left it, for the tick to apply in its own order. Everything here but the jobs themselves
// runs on the window's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "companions/fldigi_link.h"
#include "companions/fldigi_rpc.h"
#include "platform/window_system.h"

namespace companions {

struct FldigiRound {
    FldigiTickValues values;
    FldigiLinkRecord link;  // as the round left it
    // A command was handed after the round's reads: Fldigi's reverse setting and log
    // fields may have changed since they were read, and the round's are no longer news.
    bool overtaken = false;
};

// Hands a round of the tick's reads of the Fldigi whose window the tick found; another
// window than the one served before is another Fldigi, and the link forgets what it learnt
// of the old one. False, and nothing handed, while the round handed before is not taken.
bool HandFldigiRound(const FldigiReads& reads, platform::WindowHandle fldigiWindow);
// The round the worker has finished, waiting for it at most waitMs; nothing while none is
// finished. Each round is taken once.
std::optional<FldigiRound> TakeFldigiRound(std::uint32_t waitMs);
// What becomes of a command still waiting when the program ends with Fldigi slow to
// answer: dropped, or (the newest of those marked so) tried once in the time left.
enum class AtEnd { kDropped, kTriedOnce };
// A command of the operator's, for the worker to carry out after what was handed before;
// `what` names it for the journal, should the program's end leave it undone.
void HandFldigiCommand(std::string what, std::function<void()> command,
                       AtEnd atEnd = AtEnd::kDropped);
// The program's end, in two steps. At the close: every exchange from now on ends within
// budgetMs, and of the jobs still waiting only the newest command marked kTriedOnce stays,
// to run after the job under way; gives what each dropped command was.
std::vector<std::string> BeginFldigiExchangeEnd(std::uint32_t budgetMs);
// Once the window has gone: waits for the worker to finish, until the budget's end at
// most; a worker still busy then is left to the end of the process.
void FinishFldigiExchangeEnd();
// The link record as the round taken last left it.
const FldigiLinkRecord& FldigiLinkSeen();

// Nothing under way, finished or seen, and no window served (tests; jobs on the caller's
// thread).
void ResetFldigiExchange();

}  // namespace companions
