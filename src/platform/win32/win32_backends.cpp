/*
 * Points the process-wide set at this object's own members and empties it again on destruction, so
 * the object must outlive every use of the set.
 */
#include "platform/win32/win32_backends.h"

#include "platform/platform.h"

namespace platform::win32 {

Win32Backends::Win32Backends(bool withToolkit) {
    if (withToolkit) toolkit_ = std::make_unique<Win32Toolkit>();
    Backends& b = Current();
    b.windows = &windows_;
    b.clock = &clock_;
    b.files = &files_;
    b.shell = &shell_;
    b.text = &text_;
    b.numbers = &numbers_;
    // Null when built without the toolkit.
    b.toolkit = toolkit_.get();
    b.instance = &instance_;
}

Win32Backends::~Win32Backends() { Current() = {}; }

}  // namespace platform::win32
