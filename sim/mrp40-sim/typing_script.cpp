#include "typing_script.h"

#include <utility>

namespace mrp40_sim {

std::string AsDecoderShowsIt(const std::string& bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\0') continue;
        shown += c == '0' ? '\xD8' : c;
    }
    return shown;
}

TypingScript::TypingScript(std::string bytes, bool loop, int charactersPerSecond)
    : bytes_(AsDecoderShowsIt(bytes)), loop_(loop), charactersPerSecond_(charactersPerSecond) {}

void TypingScript::Start(std::uint64_t nowMs) {
    startMs_ = nowMs;
    typedSinceStart_ = 0;
}

std::string TypingScript::Due(std::uint64_t nowMs, std::size_t maxBytes) {
    std::string out;
    if (bytes_.empty() || nowMs < startMs_) return out;
    const std::uint64_t due =
        (nowMs - startMs_) * static_cast<std::uint64_t>(charactersPerSecond_) / 1000;
    while (typedSinceStart_ < due && out.size() < maxBytes) {
        if (next_ >= bytes_.size()) {
            if (!loop_) break;
            next_ = 0;
        }
        out += bytes_[next_++];
        ++typedSinceStart_;
    }
    // When typing fell behind by more than maxBytes (the window was stalled), the lag is
    // not made up in a later burst; the text goes on from where it stopped.
    if (typedSinceStart_ < due) typedSinceStart_ = due;
    return out;
}

}  // namespace mrp40_sim
