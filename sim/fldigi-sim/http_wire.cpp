/*
 * Finds where one HTTP request ends in a growing buffer and builds the head of a reply.
 * FrameRequest works on the buffer from its start at each call and keeps nothing between calls, so
 * a caller can read more bytes and ask again while the status is kIncomplete. The header lookups
 * ignore letter case, but the names passed to them must already be in lower case.
 */
#include "http_wire.h"

#include <cctype>

namespace fldigi_sim {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Position of `lowerNeedle` in `text`, ignoring letter case; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view lowerNeedle) {
    if (lowerNeedle.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < lowerNeedle.size() && Lower(text[i + k]) == lowerNeedle[k]) ++k;
        if (k == lowerNeedle.size()) return i;
    }
    return std::string_view::npos;
}

// The rest of the header line that starts with `lowerName`, or nothing.
std::string_view HeaderValue(std::string_view header, std::string_view lowerName) {
    const std::size_t at = FindNoCase(header, lowerName);
    if (at == std::string_view::npos) return {};
    std::string_view value = header.substr(at + lowerName.size());
    // The last header line has no line end left in it; find_first_of then gives npos and the whole
    // rest is the value.
    return value.substr(0, value.find_first_of("\r\n"));
}

bool EqualsNoCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && FindNoCase(text, lower) == 0;
}

}  // namespace

HttpFrame FrameRequest(std::string_view buffer) {
    HttpFrame frame;
    std::size_t end = buffer.find("\r\n\r\n");
    std::size_t bodyOffset = end == std::string_view::npos ? end : end + 4;
    const std::size_t bare = buffer.find("\n\n");
    // Bare LF line ends are accepted too, and the earlier blank line wins. npos is the largest
    // value, so the comparison also holds when no CR LF pair was found.
    if (bare != std::string_view::npos && bare < end) bodyOffset = bare + 2, end = bare;
    if (end == std::string_view::npos) {
        if (buffer.size() > kMaxHeaderBytes) frame.status = HttpFrame::Status::kRejected;
        return frame;
    }
    const std::string_view header = buffer.substr(0, end);
    // Every early return from here on means a rejected request; only the end of the function
    // replaces this status.
    frame.status = HttpFrame::Status::kRejected;
    if (header.size() > kMaxHeaderBytes) return frame;

    const std::size_t at = FindNoCase(header, "content-length: ");
    if (at == std::string_view::npos) return frame;
    // 16 is the length of "content-length: ".
    std::size_t i = at + 16;
    while (i < header.size() && (header[i] == ' ' || header[i] == '\t')) ++i;
    std::size_t length = 0;
    std::size_t digits = 0;
    for (; i < header.size() && header[i] >= '0' && header[i] <= '9'; ++i, ++digits) {
        length = length * 10 + static_cast<std::size_t>(header[i] - '0');
        // Checked after each digit, so a long row of digits is rejected before the number can
        // overflow.
        if (length > kMaxBodyBytes) return frame;
    }
    if (digits == 0 || length == 0) return frame;

    const std::string_view requestLine = header.substr(0, header.find_first_of("\r\n"));
    const bool http11 = requestLine.find("HTTP/1.1") != std::string_view::npos;
    const std::string_view connection = HeaderValue(header, "connection: ");
    // Without a Connection header the value is empty, which keeps a 1.1 connection open and closes
    // a 1.0 one.
    frame.keepAlive =
        http11 ? !EqualsNoCase(connection, "close") : EqualsNoCase(connection, "keep-alive");

    // Bytes beyond the announced length do not matter here; the caller finds the body by offset
    // and length.
    frame.status = buffer.size() - bodyOffset >= length ? HttpFrame::Status::kComplete
                                                        : HttpFrame::Status::kIncomplete;
    frame.bodyOffset = bodyOffset;
    frame.bodyLength = length;
    return frame;
}

std::string ReplyHead(int status, std::string_view reason, std::string_view contentType,
                      std::size_t contentLength) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " ";
    head += reason;
    head += "\r\nServer: XMLRPC++ 0.8\r\nContent-Type: ";
    head += contentType;
    head += "\r\nContent-length: " + std::to_string(contentLength) + "\r\n\r\n";
    return head;
}

}  // namespace fldigi_sim
