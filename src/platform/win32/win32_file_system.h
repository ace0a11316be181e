// Real files on Windows through the W functions; paths are UTF-8 and converted to UTF-16.
#pragma once

#include <windows.h>

#include "platform/file_system.h"

namespace platform::win32 {

class Win32FileSystem : public FileSystem {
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
    // The temporary file is "<name>.<unique>.tmp" beside the target, opened without
    // sharing while it is written. Temporary files that nobody holds open (left by a
    // writer that was killed) are removed first. A read-only target is refused with
    // ERROR_ACCESS_DENIED, which Windows gives when it is moved over and Wine does not.
    bool WriteFileAtomic(const std::string& path, const std::string& content,
                         std::string& error) override;
    bool CanWriteFile(const std::string& path, std::string& error) override;
    std::string ExecutablePath() override;

  protected:
    // Writes all of content into the open temporary file; gives 0 or the system's
    // error code.
    virtual DWORD WriteContent(HANDLE file, const std::string& content);
};

}  // namespace platform::win32
