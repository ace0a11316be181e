#include "main/logbook_read_mark.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <vector>

namespace app {

namespace {

// Fldigi's write lags its stamp by milliseconds; this allows for a slow disk.
constexpr int kStampLagSeconds = 5;

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

std::optional<std::string> FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto digit = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// The lines of a text, each without its CR LF or LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
        at = end + 1;
    }
    return lines;
}

std::optional<std::uint64_t> Number(const std::string& text, int base) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string FormatReadMark(const LogbookRead& read) {
    std::string text = read.path + "\r\n" + std::to_string(read.position.offset) + "\r\n" +
                       Hex(read.position.tail) + "\r\n" + (read.closed ? "closed" : "open") +
                       "\r\n" + read.readAt + "\r\n";
    if (read.position.digest) {
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx",
                      static_cast<unsigned long long>(*read.position.digest));
        text += digest;
    }
    return text + "\r\n" + read.followedAt + "\r\n";
}

std::optional<LogbookRead> ParseReadMark(const std::string& text) {
    std::vector<std::string> lines = Lines(text);
    if (lines.size() < 4 || (lines[3] != "open" && lines[3] != "closed")) return std::nullopt;
    const std::optional<std::string> tail = FromHex(lines[2]);
    const std::optional<std::uint64_t> offset = Number(lines[1], 10);
    if (!tail || !offset) return std::nullopt;
    LogbookRead read{lines[0], {*offset, *tail, std::nullopt}, lines[3] == "closed", {}, {}};
    if (lines.size() >= 6) {
        if (lines[4].size() == 14 && Number(lines[4], 10)) read.readAt = lines[4];
        read.position.digest = Number(lines[5], 16);
    }
    if (lines.size() >= 7 && lines[6].size() == 14 && Number(lines[6], 10)) {
        read.followedAt = lines[6];
    }
    return read;
}

namespace {

// The time `shift` seconds from a "YYYYMMDDHHMMSS" one; empty when it is no such time.
std::string Shifted(const std::string& utc, int shift) {
    using namespace std::chrono;
    if (utc.size() != 14 || !Number(utc, 10)) return {};
    const auto part = [&utc](std::size_t at, std::size_t count) {
        return static_cast<int>(*Number(utc.substr(at, count), 10));
    };
    const int year = part(0, 4), month = part(4, 2), day = part(6, 2), hour = part(8, 2),
              minute = part(10, 2), second = part(12, 2);
    const year_month_day date{std::chrono::year(year), std::chrono::month(month),
                              std::chrono::day(day)};
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return {};
    const sys_seconds at =
        sys_days(date) + hours(hour) + minutes(minute) + seconds(second) + seconds(shift);
    const sys_days atDay = floor<days>(at);
    const year_month_day shifted(atDay);
    const hh_mm_ss<seconds> time(at - atDay);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u%02ld%02ld%02ld",
                  static_cast<int>(shifted.year()), static_cast<unsigned>(shifted.month()),
                  static_cast<unsigned>(shifted.day()), static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

}  // namespace

std::string NewFromAfterMark(const LogbookRead& mark) {
    const std::string fromStamp = Shifted(mark.readAt, -kStampLagSeconds);
    if (fromStamp.empty()) return {};
    return std::max(fromStamp, Shifted(mark.followedAt, 1));
}

}  // namespace app
