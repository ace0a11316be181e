/*
 * Splits an http URL into host, port and path for a POST, and writes the Host header back from
 * those parts. ParseHttpUrl checks the scheme and characters of the whole text first, then cuts at
 * the first slash after the scheme and takes host and port from the piece before it.
 * HostHeaderValue restores the brackets that parsing took off.
 */
#include "xmlrpc/http_url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace xmlrpc {

namespace {

bool IsBlankOrControl(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and count as <= 0x20; the cast
    // lets them through.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

bool StartsWithHttpScheme(const std::string& url) {
    static const std::string kScheme = "http://";
    if (url.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    }
    return true;
}

std::optional<std::uint16_t> ParsePort(const std::string& text) {
    // Five digits hold at most 99999, so the value cannot overflow before the range check. Leading
    // zeros within that length are accepted: "00080" gives 80.
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(const std::string& url) {
    if (!StartsWithHttpScheme(url)) return std::nullopt;
    if (std::any_of(url.begin(), url.end(), IsBlankOrControl)) return std::nullopt;
    const std::size_t authorityStart = 7;
    const std::size_t slash = url.find('/', authorityStart);
    // Without a slash the count is npos - 7, still far beyond the text, and substr stops at its
    // end.
    const std::string authority = url.substr(authorityStart, slash - authorityStart);
    if (authority.find_first_of("@?#") != std::string::npos) return std::nullopt;

    HttpUrl parsed;
    if (slash != std::string::npos) parsed.path = url.substr(slash);
    std::string portText;
    bool hasPort = false;
    // For "[::1]:7362" close is 4, the host becomes "::1" and rest is ":7362".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        parsed.host = authority.substr(1, close - 1);
        const std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            portText = rest.substr(1);
            hasPort = true;
        }
    } else {
        const std::size_t colon = authority.find(':');
        parsed.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
            hasPort = true;
        }
        if (parsed.host.find_first_of("[]") != std::string::npos) return std::nullopt;
    }
    if (parsed.host.empty()) return std::nullopt;
    // Tells "host", which keeps the default 80, from "host:", whose empty port text is refused.
    if (hasPort) {
        const auto port = ParsePort(portText);
        if (!port) return std::nullopt;
        parsed.port = *port;
    }
    return parsed;
}

std::string HostHeaderValue(const HttpUrl& url) {
    const bool ipv6 = url.host.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + url.host + "]" : url.host;
    return host + ":" + std::to_string(url.port);
}

}  // namespace xmlrpc
