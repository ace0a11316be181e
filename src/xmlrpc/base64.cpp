/*
 * Turns bytes into base64 text and back, three bytes to four characters of 6 bits each. Encoding
 * looks characters up in the alphabet; decoding uses a reverse table built from that same alphabet
 * at compile time. The decoder takes four characters at once where it can and goes one by one
 * elsewhere, both ways writing through the same output pointer.
 */
#include "xmlrpc/base64.h"

#include <array>
#include <cstdint>

namespace xmlrpc {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    for (int& entry : table) entry = kNotInAlphabet;
    // Stops at 64, so the null that ends the literal gets no entry.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kDecodeTable = MakeDecodeTable();

}  // namespace

std::string Base64Encode(const std::string& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16 |
                                    static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += kAlphabet[group >> 6 & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: a lone "M" (77) gives the sextets 19 and 16, hence
        // "TQ==".
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::string Base64Decode(const std::string& text) {
    // Every four alphabet characters give three bytes; the text bounds the result.
    std::string bytes(text.size() / 4 * 3 + 2, '\0');
    char* out = bytes.data();
    const std::size_t size = text.size();
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t i = 0;
    while (i < size) {
        // Four alphabet characters in a row while no partial group is pending: the
        // common case of unbroken base64.
        if (bitCount == 0 && i + 4 <= size) {
            const int a = kDecodeTable[static_cast<unsigned char>(text[i])];
            const int b = kDecodeTable[static_cast<unsigned char>(text[i + 1])];
            const int c = kDecodeTable[static_cast<unsigned char>(text[i + 2])];
            const int d = kDecodeTable[static_cast<unsigned char>(text[i + 3])];
            // kNotInAlphabet is -1, with the sign bit set, so a single such entry makes the whole
            // OR negative and sends the group to the slow path below.
            if ((a | b | c | d) >= 0) {
                const std::uint32_t group =
                    static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
                *out++ = static_cast<char>(group >> 16);
                *out++ = static_cast<char>(group >> 8 & 0xFF);
                *out++ = static_cast<char>(group & 0xFF);
                i += 4;
                continue;
            }
        }
        const char ch = text[i++];
        if (ch == '=') break;
        const int sextet = kDecodeTable[static_cast<unsigned char>(ch)];
        if (sextet == kNotInAlphabet) continue;
        // At most 6 bits are pending before this, so 24 are ample; what the mask drops has already
        // been written.
        bits = (bits << 6 | static_cast<std::uint32_t>(sextet)) & 0xFFFFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            // The upper 8 pending bits go out and the rest wait: 12 pending leave 4. After four
            // characters the count is 0 again and the fast path can resume.
            bitCount -= 8;
            *out++ = static_cast<char>(bits >> bitCount & 0xFF);
        }
    }
    // Cuts the buffer to the bytes really written; it was sized as if every character counted.
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

}  // namespace xmlrpc
