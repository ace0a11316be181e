// Files the bridge reads, writes, watches and deletes. Paths are UTF-8.
#pragma once

#include <optional>
#include <string>

namespace platform {

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True for a file, false for a folder or nothing.
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // The whole content, or nothing when the file cannot be read; error gets the reason.
    virtual std::optional<std::string> ReadFile(const std::string& path, std::string& error) = 0;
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
