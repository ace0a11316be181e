// The QSO journal beside the program, QsoJournal.txt: a line for each thing that happens to
// a QSO the bridge takes from Fldigi's logbook (taken, saved in Torvel, waiting and why, not
// sent again and why), so that an operator can answer "where is my QSO?". Plain text, one
// line per event behind the local date and time. It never holds more than kJournalMaxBytes
// once opened: past that (at the start, or after a line), all but its newest
// kJournalKeptBytes go, so that it is rewritten once every half megabyte of lines, not on
// every line.
#pragma once

#include <cstddef>
#include <string>

namespace app {

inline constexpr const char* kJournalFileName = "QsoJournal.txt";
inline constexpr std::size_t kJournalMaxBytes = 1024 * 1024;
inline constexpr std::size_t kJournalKeptBytes = kJournalMaxBytes / 2;

// The journal in that folder (ending in a path delimiter) from now on.
void OpenQsoJournal(const std::string& folder);
// Adds "<date> <time>  <event>" as a line. A journal that cannot be written loses the line,
// never anything else.
void JournalQso(const std::string& event);
// Nothing open (tests).
void ResetQsoJournal();

}  // namespace app
