// The text the decoder "decodes": bytes handed out at a steady rate, optionally again and
// again. A zero is shown as the byte 0xD8 (Ø in the Western code page), as the decoder
// does; NUL bytes are dropped since the edit cannot hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mrp40_sim {

class TypingScript {
  public:
    TypingScript(std::string bytes, bool loop, int charactersPerSecond);

    // Starts (again) counting the rate from this moment.
    void Start(std::uint64_t nowMs);
    // The bytes due by nowMs since Start, at most maxBytes of them.
    std::string Due(std::uint64_t nowMs, std::size_t maxBytes);
    bool Finished() const { return !loop_ && next_ >= bytes_.size(); }

  private:
    std::string bytes_;
    bool loop_;
    int charactersPerSecond_;
    std::size_t next_ = 0;
    std::uint64_t startMs_ = 0;
    std::uint64_t typedSinceStart_ = 0;
};

// The decoder's way of showing text: zeros as 0xD8, no NUL bytes.
std::string AsDecoderShowsIt(const std::string& bytes);

}  // namespace mrp40_sim
