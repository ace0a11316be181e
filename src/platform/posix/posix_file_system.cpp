/*
 * Carries out the file operations with POSIX calls and turns errno into text where the caller
 * takes an error. Replacing a file goes through a temporary beside the target: the target is
 * checked, abandoned temporaries are cleared, then the new one is created, locked, filled, synced
 * and renamed over the path. CanWriteFile rehearses only the check and the creation. The name
 * pattern and the lock tie writing and clearing together, so both sides must change in step.
 */
#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform::posix {
namespace {

std::string SystemMessage(int code) { return std::strerror(code); }

struct FolderAndName {
    std::string folder;
    std::string name;
};

// "log.adi" gives folder "." and name "log.adi"; "/log.adi" gives "/" and "log.adi";
// "/home/log.adi" gives "/home" and "log.adi".
FolderAndName Split(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// "<name>.<hex digits and dashes>.tmp": the names this backend gives its temporary files.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    // For the name "log" an entry needs more than 3 + 1 + 4 = 8 characters, which leaves at least
    // one for the middle and keeps the index below in range.
    if (entry.size() <= name.size() + 1 + kSuffix.size()) return false;
    if (!entry.starts_with(name) || entry[name.size()] != '.' || !entry.ends_with(kSuffix)) {
        return false;
    }
    std::string_view middle =
        entry.substr(name.size() + 1, entry.size() - name.size() - 1 - kSuffix.size());
    for (char c : middle) {
        // This spares a user's own file: for the target "log", "log.txt.tmp" is kept because "t"
        // and "x" are not hex digits.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
    }
    return true;
}

// A writer holds an exclusive lock on its temporary file until it has been renamed;
// a file whose lock can be taken belongs to a writer that died.
void RemoveStaleTemporaries(const FolderAndName& target) {
    DIR* dir = opendir(target.folder.c_str());
    if (!dir) return;
    // Names are gathered before anything is unlinked, so the folder does not change while readdir
    // walks it.
    std::vector<std::string> stale;
    while (dirent* entry = readdir(dir)) {
        if (IsTemporaryOf(entry->d_name, target.name)) stale.emplace_back(entry->d_name);
    }
    for (const std::string& entry : stale) {
        // Opening relative to the folder's descriptor stays in the folder that was listed, and
        // O_NOFOLLOW refuses a symbolic link of that name.
        int fd = openat(dirfd(dir), entry.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // LOCK_NB makes the attempt fail at once when a live writer holds the lock, so its file
        // stays and nobody waits.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlinkat(dirfd(dir), entry.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

// Whether a write may replace what is at path: nothing, or a file with a write bit. found
// tells whether something is there, info what; on false error gets the reason.
bool MayReplace(const std::string& path, struct stat& info, bool& found, std::string& error) {
    // Any failure of stat counts as nothing there; a missing folder, for example, is reported
    // later, when the temporary cannot be created.
    found = stat(path.c_str(), &info) == 0;
    if (!found) return true;
    if (S_ISDIR(info.st_mode)) {
        error = SystemMessage(EISDIR);
        return false;
    }
    if ((info.st_mode & 0222) == 0) {
        error = SystemMessage(EACCES);
        return false;
    }
    return true;
}

// Process id, counter and clock together set names apart between processes, threads and runs. The
// lowercase hex and dashes must keep to what IsTemporaryOf accepts, or leftovers would never be
// cleared.
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char unique[64];
    std::snprintf(unique, sizeof unique, ".%x-%x-%llx.tmp", static_cast<unsigned>(getpid()),
                  counter++, static_cast<unsigned long long>(now));
    return path + unique;
}

// write may take only part of the data, so done advances by what was taken. On false, errno still
// holds the reason for the caller; empty content succeeds without a write.
bool WriteAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A new file of a name no other has, beside path, open for writing (its name into
// temporary); -1, with error, when the folder takes none.
int CreateTemporaryBeside(const std::string& path, mode_t mode, std::string& temporary,
                          std::string& error) {
    // O_EXCL makes open fail on an existing name, and only that failure is worth another name.
    // Other reasons end the loop with errno intact.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(path);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = SystemMessage(errno);
    return -1;
}

}  // namespace

bool PosixFileSystem::FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixFileSystem::RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool PosixFileSystem::FolderExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<FileStamp> PosixFileSystem::StampOf(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // The time is in nanoseconds since the epoch: 2 s and 5 ns give 2000000005.
    return FileStamp{static_cast<std::uint64_t>(info.st_size),
                     static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                         static_cast<std::uint64_t>(info.st_mtim.tv_nsec)};
}

std::optional<std::string> PosixFileSystem::ReadFile(const std::string& path, std::string& error) {
    return ReadFileFrom(path, 0, error);
}

std::optional<std::string> PosixFileSystem::ReadFileFrom(const std::string& path,
                                                         std::uint64_t offset, std::string& error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemMessage(errno);
        return std::nullopt;
    }
    // In a regular file an offset at or past the end is no error: the first read returns 0 and the
    // result is an empty string, not nullopt.
    if (lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
        error = SystemMessage(errno);
        close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = SystemMessage(errno);
            close(fd);
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return content;
}

bool PosixFileSystem::CanWriteFile(const std::string& path, std::string& error) {
    struct stat info;
    bool found = false;
    if (!MayReplace(path, info, found, error)) return false;
    // A temporary file as the write would make it, removed at once.
    std::string temporary;
    const int fd = CreateTemporaryBeside(path, 0600, temporary, error);
    if (fd < 0) return false;
    close(fd);
    unlink(temporary.c_str());
    return true;
}

bool PosixFileSystem::AppendToFile(const std::string& path, const std::string& text,
                                   std::string& error, bool flush) {
    // O_APPEND places each write at the file's current end, and a missing file is created.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = SystemMessage(errno);
        return false;
    }
    const bool written = WriteAll(fd, text) && (!flush || fsync(fd) == 0);
    // errno is read before close, which may overwrite it.
    if (!written) error = SystemMessage(errno);
    close(fd);
    return written;
}

bool PosixFileSystem::WriteFileAtomic(const std::string& path, const std::string& content,
                                      std::string& error) {
    FolderAndName target = Split(path);
    mode_t mode = 0666;  // narrowed by the umask for a new file
    struct stat info;
    bool keepMode = false;
    if (!MayReplace(path, info, keepMode, error)) return false;
    // The replacement is a new file, so the old permission bits must be carried over by hand.
    if (keepMode) mode = info.st_mode & 07777;
    RemoveStaleTemporaries(target);

    std::string temporary;
    const int fd = CreateTemporaryBeside(path, mode, temporary, error);
    if (fd < 0) return false;
    // The code arrives by value, taken before unlink and close can change errno.
    auto fail = [&](int code) {
        unlink(temporary.c_str());
        close(fd);
        error = SystemMessage(code);
        return false;
    };
    // The lock is held until the close after the rename, which keeps another writer's
    // RemoveStaleTemporaries away from this file.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(errno);
    // open narrowed the mode by the umask: with umask 022, 0664 became 0644. fchmod restores the
    // exact bits.
    if (keepMode && fchmod(fd, mode) != 0) return fail(errno);
    if (!WriteAll(fd, content)) return fail(errno);
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    if (fsync(fd) != 0) return fail(errno);
    // rename swaps the file in one step, so a reader opening the path gets the old content or the
    // new, never a mixture.
    if (rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    close(fd);
    // The new content is in place; syncing the folder makes the rename itself
    // durable. A file system that cannot sync a folder changes nothing about that.
    int folder = open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

std::string PosixFileSystem::ExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path silently, so a result that fills the buffer may be incomplete.
        // The buffer then doubles, 256 to 512 and on, until there is room to spare.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform::posix
