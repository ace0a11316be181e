/*
 * Takes what follows the last slash, backslash or colon of the executable's path and drops its
 * last extension; with no file system set, the title is empty.
 */
#include "platform/application_title.h"

#include "platform/platform.h"

namespace platform {

std::string ApplicationTitle() {
    const std::string path = Current().files ? Files().ExecutablePath() : std::string();
    const auto slash = path.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace platform
