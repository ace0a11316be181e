// Appending to the ADIF and event-log files. Each append opens, writes and closes the
// file, so a reader in another process sees every complete write at once.
#pragma once

#include <string>

namespace torvel_sim {

// The folder of the running executable, with a trailing backslash.
std::wstring ExeDirectory();

// Appends the bytes, creating the file when needed; a file that was missing or empty
// first gets headerWhenNew. False when the file could not be written.
bool AppendToFile(const std::wstring& path, const std::string& bytes,
                  const std::string& headerWhenNew = {});

// The event log: one line per line call, ended with CRLF; nothing when path is empty.
void AppendEventLine(const std::wstring& path, const std::string& line);

}  // namespace torvel_sim
