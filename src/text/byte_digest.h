// A 64-bit FNV-1a digest of bytes, fed in pieces: what the bridge keeps of a text it must
// recognise later (a logbook's records, how much of it was read) without keeping the text.
#pragma once

#include <cstdint>
#include <string_view>

namespace text {

class ByteDigest {
  public:
    ByteDigest() = default;
    // Goes on from a digest's value: the bytes fed then are as if fed after the earlier ones.
    explicit ByteDigest(std::uint64_t value) : value_(value) {}
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ ^= static_cast<unsigned char>(c);
            value_ *= kPrime;
        }
    }
    // Ends a piece, so that ("ab", "c") and ("a", "bc") differ.
    void AddPiece(std::string_view bytes) {
        Add(bytes);
        value_ ^= 0xFF;
        value_ *= kPrime;
    }
    std::uint64_t Value() const { return value_; }

  private:
    static constexpr std::uint64_t kPrime = 1099511628211u;
    std::uint64_t value_ = 1469598103934665603u;
};

// The digest of one text.
inline std::uint64_t DigestOf(std::string_view bytes) {
    ByteDigest digest;
    digest.Add(bytes);
    return digest.Value();
}

}  // namespace text
