#include "main/qso_journal.h"

#include <algorithm>
#include <optional>

#include "platform/platform.h"

namespace app {

namespace {

struct Journal {
    std::string path;  // empty: not open
    std::size_t bytes = 0;
};

Journal& TheJournal() {
    static Journal journal;
    return journal;
}

// Keeps the newer half of the journal, from the start of a line.
void DropOlderHalf(Journal& journal) {
    std::string error;
    const std::optional<std::string> text = platform::Files().ReadFile(journal.path, error);
    if (!text) return;
    std::size_t from = text->size() / 2;
    from = std::min(text->find('\n', from), text->size());
    if (from < text->size()) ++from;
    const std::string kept = text->substr(from);
    if (platform::Files().WriteFileAtomic(journal.path, kept, error)) journal.bytes = kept.size();
}

}  // namespace

void OpenQsoJournal(const std::string& folder) {
    Journal& journal = TheJournal();
    journal.path = folder + kJournalFileName;
    const auto stamp = platform::Files().StampOf(journal.path);
    journal.bytes = stamp ? static_cast<std::size_t>(stamp->size) : 0;
}

void JournalQso(const std::string& event) {
    Journal& journal = TheJournal();
    if (journal.path.empty()) return;
    const std::string line = platform::Ticks().LocalDateTime() + "  " + event + "\r\n";
    std::string error;
    if (!platform::Files().AppendToFile(journal.path, line, error)) return;
    journal.bytes += line.size();
    if (journal.bytes > kJournalMaxBytes) DropOlderHalf(journal);
}

void ResetQsoJournal() { TheJournal() = {}; }

}  // namespace app
