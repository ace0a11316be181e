// Files the bridge reads, writes, watches and deletes. Paths are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What tells a file's versions apart without reading it: its size and when it was last
// written (in the system's own units).
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t written = 0;
    bool operator==(const FileStamp&) const = default;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True for a file, false for a folder or nothing.
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // True for a folder.
    virtual bool FolderExists(const std::string& path) = 0;
    // The file's stamp; nothing when there is no file.
    virtual std::optional<FileStamp> StampOf(const std::string& path) = 0;
    // The whole content, or nothing when the file cannot be read; error gets the reason.
    virtual std::optional<std::string> ReadFile(const std::string& path, std::string& error) = 0;
    // The content from byte offset on (empty at or past the end), as ReadFile.
    virtual std::optional<std::string> ReadFileFrom(const std::string& path, std::uint64_t offset,
                                                    std::string& error) = 0;
    // Appends text at the end of the file, which is created when missing; what other
    // programs read of it is never a line half written by another append. flush: the text
    // is on the disk before this returns (a record that must survive a power cut).
    virtual bool AppendToFile(const std::string& path, const std::string& text, std::string& error,
                              bool flush = false) = 0;
    // Writes a temporary file in the same folder and moves it over the target, so the
    // target is always either the old or the new content. On failure error gets the
    // system's message and the target is untouched.
    virtual bool WriteFileAtomic(const std::string& path, const std::string& content,
                                 std::string& error) = 0;
    // Whether WriteFileAtomic could write path now, found without touching it: the target
    // is no folder and not read-only, and its folder takes a new file. On false error gets
    // the system's message.
    virtual bool CanWriteFile(const std::string& path, std::string& error) = 0;
    // Full path of the running executable.
    virtual std::string ExecutablePath() = 0;
};

}  // namespace platform
