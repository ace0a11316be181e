/*
 * Holds the process-wide backend set, created on first use.
 */
#include "platform/platform.h"

namespace platform {

Backends& Current() {
    static Backends backends;
    return backends;
}

}  // namespace platform
