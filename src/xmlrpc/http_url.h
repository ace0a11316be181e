// The parts of an "http://host[:port][/path]" URL that an HTTP/1.0 POST needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace xmlrpc {

struct HttpUrl {
    std::string host;  // name or IPv4 address; an IPv6 address without its brackets
    std::uint16_t port = 80;
    std::string path = "/";
};

// Null for another scheme, an empty host, a bad port, user information, or a blank or
// control character anywhere (it would end up in the request line or the Host header).
std::optional<HttpUrl> ParseHttpUrl(const std::string& url);

// "host:port", with brackets around an IPv6 address.
std::string HostHeaderValue(const HttpUrl& url);

}  // namespace xmlrpc
