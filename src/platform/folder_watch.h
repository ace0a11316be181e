// A folder watched for files written in it, so that the program handles at once what its
// next tick would otherwise find. A wake may come for a change the program has no use for
// (another file of the folder), and a change may come without one (a network drive that
// does not notify): the tick stays the fallback, and what a wake runs must be what the tick
// runs.
#pragma once

#include <functional>
#include <string>

namespace platform {

class FolderWatch {
  public:
    virtual ~FolderWatch() = default;
    // Watches the folder (UTF-8) from now on, in place of any folder watched before. After
    // a file in it grew or was written, onChange runs once on the thread that called Watch,
    // among its window messages; changes that come before it ran are one wake. False when
    // the folder cannot be watched (it is not there): nothing is watched then.
    virtual bool Watch(const std::string& folder, std::function<void()> onChange) = 0;
    // Whether the last Watch still watches: false before it, after it failed, and once the
    // folder went away.
    virtual bool Watching() const = 0;
    virtual void Stop() = 0;
};

}  // namespace platform
