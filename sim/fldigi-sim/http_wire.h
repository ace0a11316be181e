// The HTTP around Fldigi's XML-RPC: how a request is delimited and what a reply's
// head looks like.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fldigi_sim {

constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;

struct HttpFrame {
    enum class Status {
        kIncomplete,  // read on
        kComplete,    // a whole request is in the buffer
        kRejected,    // no "Content-length: " header, a bad length or too large: close
    };
    Status status = Status::kIncomplete;
    std::size_t bodyOffset = 0;
    std::size_t bodyLength = 0;
    bool keepAlive = false;  // HTTP/1.1 unless "Connection: close"; 1.0 only with keep-alive
};

// Looks at the start of `buffer` for one request. The length header is found without
// regard to letter case but must be written "Content-length: " with one blank.
HttpFrame FrameRequest(std::string_view buffer);

// "HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-Type: text/xml\r\nContent-length: N\r\n\r\n"
std::string ReplyHead(int status, std::string_view reason, std::string_view contentType,
                      std::size_t contentLength);

}  // namespace fldigi_sim
