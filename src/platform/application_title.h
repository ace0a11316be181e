// The application's title: the executable's file name without folder and extension.
// Message boxes carry it as their caption.
#pragma once

#include <string>

namespace platform {

std::string ApplicationTitle();

}  // namespace platform
