// The fonts of the controls, made once per description and DPI and kept until the
// toolkit ends.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/ui.h"

namespace platform::win32 {

enum class FontUse {
    kNormal,
    // The receive panel: the system's fixed-pitch font (whatever face the description
    // names) in the description's height, any character set, smoothed.
    kTerminal,
};

class FontCache {
  public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // An empty face is the system's message font; a height of 0 keeps its height.
    HFONT Get(const ui::Font& font, unsigned dpi, FontUse use = FontUse::kNormal);

  private:
    using Key = std::tuple<std::string, int, bool, bool, unsigned, int>;
    std::map<Key, HFONT> fonts_;
};

}  // namespace platform::win32
