#include "text/callsign_shape.h"

#include <algorithm>
#include <cstddef>

#include "text/ascii_case.h"

namespace text {

namespace {

constexpr std::size_t kMaxSlashParts = 4;  // one before the base, two after it
constexpr std::size_t kMaxPartLength = 4;  // of a part that is not the base

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The ITU prefix's lengths that the base may start with (0 when none).
std::size_t PrefixLength(std::string_view s, std::size_t length) {
    if (s.size() < length) return 0;
    const char a = s[0];
    if (length == 1) return IsLetter(a) ? 1 : 0;
    const char b = s[1];
    const bool twoFit =
        (IsLetter(a) && IsLetter(b)) || (IsDigit(a) && IsLetter(b)) || (IsLetter(a) && IsDigit(b));
    if (length == 2) return twoFit ? 2 : 0;
    return twoFit && IsLetter(s[2]) ? 3 : 0;  // 3DA0RS, and rare three-letter prefixes
}

bool IsSuffix(std::string_view s) {
    if (s.empty() || s.size() > 4) return false;
    for (char c : s) {
        if (!IsLetter(c)) return false;
    }
    return true;
}

// Prefix, digit, suffix: one way to split the part is enough.
bool IsBase(std::string_view part) {
    for (std::size_t length = 1; length <= 3; ++length) {
        if (PrefixLength(part, length) != length || part.size() <= length) continue;
        if (IsDigit(part[length]) && IsSuffix(part.substr(length + 1))) return true;
    }
    return false;
}

bool IsModifier(std::string_view part) {
    if (part.empty() || part.size() > kMaxPartLength) return false;
    for (char c : part) {
        if (!IsLetter(c) && !IsDigit(c)) return false;
    }
    return true;
}

bool LettersOfOneCase(std::string_view word) {
    bool upper = false, lower = false;
    for (char c : word) {
        upper = upper || (c >= 'A' && c <= 'Z');
        lower = lower || (c >= 'a' && c <= 'z');
    }
    return !(upper && lower);
}

}  // namespace

bool IsCallsignShaped(std::string_view word) {
    if (word.empty() || !LettersOfOneCase(word)) return false;
    std::string_view parts[kMaxSlashParts];
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t slash = word.find('/', start);
        if (count == kMaxSlashParts) return false;
        parts[count++] = word.substr(start, slash - start);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // The base is the first or the second part; what stands around it are modifiers.
    for (std::size_t base = 0; base < count && base < 2; ++base) {
        if (!IsBase(parts[base]) || count - base - 1 > 2) continue;
        bool others = true;
        for (std::size_t i = 0; i < count; ++i) {
            if (i != base && !IsModifier(parts[i])) others = false;
        }
        if (others) return true;
    }
    return false;
}

std::vector<WordRange> FindCallsigns(std::string_view line) {
    std::vector<WordRange> calls;
    std::size_t at = 0;
    while (at < line.size()) {
        if (!IsWordChar(static_cast<unsigned char>(line[at]))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && IsWordChar(static_cast<unsigned char>(line[end]))) ++end;
        if (IsCallsignShaped(line.substr(at, end - at))) calls.push_back({at, end - at});
        at = end;
    }
    return calls;
}

std::string ComparableCall(std::string_view call) {
    std::string text = AsciiUpper(call);
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

}  // namespace text
