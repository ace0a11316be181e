// Real files on Linux, for the native build and its tests.
#pragma once

#include "platform/file_system.h"

namespace platform::posix {

class PosixFileSystem : public FileSystem {
  public:
    bool FileExists(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    std::optional<FileStamp> StampOf(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path, std::string& error) override;
    std::optional<std::string> ReadFileFrom(const std::string& path, std::uint64_t offset,
                                            std::string& error) override;
    bool AppendToFile(const std::string& path, const std::string& text, std::string& error,
                      bool flush) override;
    // The temporary file is "<name>.<unique>.tmp" beside the target, locked while it
    // is written. Temporary files that no live writer holds (left by a writer that
    // was killed) are removed first. A target without any write permission bit is
    // refused, as a plain write would be.
    bool WriteFileAtomic(const std::string& path, const std::string& content,
                         std::string& error) override;
    bool CanWriteFile(const std::string& path, std::string& error) override;
    std::string ExecutablePath() override;
};

}  // namespace platform::posix
