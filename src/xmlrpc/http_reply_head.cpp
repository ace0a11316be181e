/*
 * Finds where a reply's head ends and reads from it what is needed to take in the body: the status
 * code, the body's length and whether the connection stays open. The caller gathers bytes until
 * FindReplyHeadEnd gives an offset, then passes the text up to there to ParseReplyHead. That reads
 * the status line first and then line after line, on views into the caller's text. A malformed
 * status line, an unusable length or a transfer coding other than identity refuses the whole head.
 */
#include "xmlrpc/http_reply_head.h"

#include <cctype>

namespace xmlrpc {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Splits off the next line without its LF and CR.
std::string_view NextLine(std::string_view& rest) {
    const std::size_t lf = rest.find('\n');
    // Without an LF, lf is npos and substr takes all that is left; rest then becomes empty, which
    // ends the loop in ParseReplyHead.
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

struct StatusLine {
    int code = 0;
    bool http11OrLater = false;
};

// One number of the version; it stops growing at a bound no real version comes near, so
// that a long run of digits cannot overflow it.
std::optional<int> VersionPart(std::string_view line, std::size_t& i) {
    const std::size_t start = i;
    int value = 0;
    for (; i < line.size() && IsDigit(line[i]); ++i) {
        if (value < 1000) value = value * 10 + (line[i] - '0');
    }
    if (i == start) return std::nullopt;
    return value;
}

std::optional<StatusLine> ParseStatusLine(std::string_view line) {
    if (line.substr(0, 5) != "HTTP/") return std::nullopt;
    std::size_t i = 5;
    const auto major = VersionPart(line, i);
    if (!major || i >= line.size() || line[i] != '.') return std::nullopt;
    ++i;
    const auto minor = VersionPart(line, i);
    if (!minor || i >= line.size() || line[i] != ' ') return std::nullopt;
    ++i;
    if (i + 3 > line.size()) return std::nullopt;
    int code = 0;
    for (std::size_t k = i; k < i + 3; ++k) {
        if (!IsDigit(line[k])) return std::nullopt;
        code = code * 10 + (line[k] - '0');
    }
    i += 3;
    // The code is exactly three digits: "HTTP/1.1 200" passes even without a reason text, while
    // "HTTP/1.1 2000 OK" fails here.
    if (i < line.size() && line[i] != ' ') return std::nullopt;
    return StatusLine{code, *major > 1 || (*major == 1 && *minor >= 1)};
}

// Whether the comma-separated tokens of a Connection header hold the one given.
bool HasToken(std::string_view value, std::string_view token) {
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        if (EqualsIgnoringCase(TrimBlanks(value.substr(0, comma)), token)) return true;
        value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
    }
    return false;
}

std::optional<std::size_t> ParseContentLength(std::string_view value) {
    value = TrimBlanks(value);
    if (value.empty()) return std::nullopt;
    std::size_t length = 0;
    for (char c : value) {
        if (!IsDigit(c)) return std::nullopt;
        length = length * 10 + static_cast<std::size_t>(c - '0');
        // Tested after every digit, so the next multiplication starts from at most
        // kMaxReplyBodySize and a long run of digits is refused before it can overflow.
        if (length > kMaxReplyBodySize) return std::nullopt;
    }
    return length;
}

}  // namespace

// Gives the offset of the first body byte, or npos while the empty line is still incomplete. Lines
// may end in LF or CR LF: in "A\r\n\r\nB" the first LF is at 2, CR and LF follow at 3 and 4, and
// the result is 5.
std::size_t FindReplyHeadEnd(std::string_view received) {
    for (std::size_t lf = received.find('\n'); lf != std::string_view::npos;
         lf = received.find('\n', lf + 1)) {
        if (lf + 1 < received.size() && received[lf + 1] == '\n') return lf + 2;
        if (lf + 2 < received.size() && received[lf + 1] == '\r' && received[lf + 2] == '\n') {
            return lf + 3;
        }
    }
    return std::string_view::npos;
}

std::optional<ReplyHead> ParseReplyHead(std::string_view head) {
    std::string_view rest = head;
    const auto status = ParseStatusLine(NextLine(rest));
    if (!status) return std::nullopt;
    ReplyHead parsed;
    parsed.statusCode = status->code;
    bool closeSaid = false;
    bool keepAliveSaid = false;
    while (!rest.empty()) {
        const std::string_view line = NextLine(rest);
        const std::size_t colon = line.find(':');
        // Lines without a colon are passed over, among them the empty line that closes the head.
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        if (EqualsIgnoringCase(name, "Connection")) {
            // Connection headers add up: a later one cannot take back what an earlier one said.
            closeSaid = closeSaid || HasToken(line.substr(colon + 1), "close");
            keepAliveSaid = keepAliveSaid || HasToken(line.substr(colon + 1), "keep-alive");
            continue;
        }
        if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
            // Under a coding such as chunked the body bytes would hold chunk sizes too, and
            // PostRequest hands the body on as it came.
            if (!EqualsIgnoringCase(TrimBlanks(line.substr(colon + 1)), "identity")) {
                return std::nullopt;
            }
            continue;
        }
        if (!EqualsIgnoringCase(name, "Content-Length")) continue;
        const auto length = ParseContentLength(line.substr(colon + 1));
        if (!length) return std::nullopt;
        // The same length said twice is accepted; two different ones leave the body's end in
        // doubt.
        if (parsed.contentLength && *parsed.contentLength != *length) return std::nullopt;
        parsed.contentLength = length;
    }
    // A close outweighs a keep-alive. HTTP/1.1 keeps the connection unless told otherwise,
    // HTTP/1.0 only when the server says keep-alive.
    parsed.keepsConnection = !closeSaid && (status->http11OrLater || keepAliveSaid);
    return parsed;
}

}  // namespace xmlrpc
