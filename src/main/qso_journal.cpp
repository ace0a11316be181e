#include "main/qso_journal.h"

#include <optional>

#include "platform/platform.h"

namespace app {

namespace {

struct Journal {
    std::string path;  // empty: not open
    std::uint64_t bytes = 0;
};

Journal& TheJournal() {
    static Journal journal;
    return journal;
}

// Keeps the newest kJournalKeptBytes at most, from the start of a line; only they are
// read, however large the journal has grown (a journal of an older bridge, or one that
// could not be trimmed for a while). A journal that cannot be rewritten stays as it is and
// is tried again after the next line.
void Trim(Journal& journal) {
    std::string error;
    const std::uint64_t from = journal.bytes - kJournalKeptBytes;
    const std::optional<std::string> tail =
        platform::Files().ReadFileFrom(journal.path, from, error);
    if (!tail) return;
    const std::size_t lineStart = tail->find('\n');
    const std::string kept = lineStart == std::string::npos ? "" : tail->substr(lineStart + 1);
    if (platform::Files().WriteFileAtomic(journal.path, kept, error)) journal.bytes = kept.size();
}

}  // namespace

void OpenQsoJournal(const std::string& folder) {
    Journal& journal = TheJournal();
    journal.path = folder + kJournalFileName;
    const auto stamp = platform::Files().StampOf(journal.path);
    journal.bytes = stamp ? stamp->size : 0;
    if (journal.bytes > kJournalMaxBytes) Trim(journal);
}

void JournalQso(const std::string& event) {
    Journal& journal = TheJournal();
    if (journal.path.empty()) return;
    const std::string line = platform::Ticks().LocalDateTime() + "  " + event + "\r\n";
    std::string error;
    if (!platform::Files().AppendToFile(journal.path, line, error)) return;
    journal.bytes += line.size();
    if (journal.bytes > kJournalMaxBytes) Trim(journal);
}

void ResetQsoJournal() { TheJournal() = {}; }

}  // namespace app
