/*
 * Checks the text side of an HTTP exchange with plain strings, so no socket or server is needed. A
 * URL is split into host, port and path, and that result feeds the request head and its Host
 * value. On the reply side, one function finds where the head ends and another reads the status,
 * the body length and whether the connection stays open. The tables pair accepted input with near
 * misses, which must give an empty result rather than a partly filled one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "xmlrpc/http_post.h"
#include "xmlrpc/http_reply_head.h"
#include "xmlrpc/http_url.h"

namespace {

TEST(ParseHttpUrl, SplitsHostPortAndPath) {
    struct Case {
        std::string url;
        bool ok;
        std::string host;
        int port;
        std::string path;
    };
    // A missing port becomes 80 and a missing path "/". Ports run from 1 to 65535; 4294967297 is
    // 2^32 + 1 and would pass as port 1 if it wrapped in 32 bits. A space or line break in the
    // path is refused because the path goes into the request line, where "\r\n" would start a
    // header of its own.
    const Case cases[] = {
        {"http://127.0.0.1:7362/RPC2", true, "127.0.0.1", 7362, "/RPC2"},
        {"HTTP://localhost/", true, "localhost", 80, "/"},
        {"http://host", true, "host", 80, "/"},
        {"http://host:8080/a/b?c=d", true, "host", 8080, "/a/b?c=d"},
        {"http://[::1]:7362/RPC2", true, "::1", 7362, "/RPC2"},
        {"https://host/", false, "", 0, ""},
        {"127.0.0.1:7362/RPC2", false, "", 0, ""},
        {"http://:7362/RPC2", false, "", 0, ""},
        {"http://host:/", false, "", 0, ""},
        {"http://host:0/", false, "", 0, ""},
        {"http://host:65536/", false, "", 0, ""},
        {"http://host:4294967297/", false, "", 0, ""},
        {"http://host:12x/", false, "", 0, ""},
        {"http://user@host/", false, "", 0, ""},
        {"http://host/a b", false, "", 0, ""},
        {"http://host/a\r\nX-Injected: 1", false, "", 0, ""},
        {"http://[::1/", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        const auto url = xmlrpc::ParseHttpUrl(c.url);
        ASSERT_EQ(url.has_value(), c.ok) << c.url;
        // A refused URL has no value to look at; the host, port and path in its row are only
        // fillers.
        if (!url) continue;
        EXPECT_EQ(url->host, c.host) << c.url;
        EXPECT_EQ(url->port, c.port) << c.url;
        EXPECT_EQ(url->path, c.path) << c.url;
    }
}

TEST(BuildPostHead, NamesPathHostTypeAndLength) {
    const auto url = xmlrpc::ParseHttpUrl("http://127.0.0.1:7362/RPC2");
    ASSERT_TRUE(url);
    // The length is passed in as a number, so 95 needs no body here. The blank line at the end
    // belongs to the head, and the body can follow it directly.
    EXPECT_EQ(xmlrpc::BuildPostHead(*url, 95),
              "POST /RPC2 HTTP/1.0\r\nHost: 127.0.0.1:7362\r\nContent-Type: text/xml\r\n"
              "Content-Length: 95\r\n\r\n");
    // Parsing strips the brackets from an IPv6 host, leaving "::1". They must be put back here, or
    // the colon before the port could not be told from those in the address.
    EXPECT_EQ(xmlrpc::HostHeaderValue(*xmlrpc::ParseHttpUrl("http://[::1]:1/")), "[::1]:1");
}

TEST(ReplyHead, FindsTheEndOfTheHead) {
    // The result is the offset of the first body byte, not of the blank line: 15 for the status
    // line, 2 for its break, 4 for "A: b" and 4 for the last two breaks make 25.
    EXPECT_EQ(xmlrpc::FindReplyHeadEnd("HTTP/1.1 200 OK\r\nA: b\r\n\r\nbody"), 25u);
    EXPECT_EQ(xmlrpc::FindReplyHeadEnd("HTTP/1.0 200 OK\n\nbody"), 17u);
    // The last header line is finished but no blank line follows, so more headers could still come
    // and the head does not count as complete.
    EXPECT_EQ(xmlrpc::FindReplyHeadEnd("HTTP/1.1 200 OK\r\nA: b\r\n"), std::string::npos);
    EXPECT_EQ(xmlrpc::FindReplyHeadEnd(""), std::string::npos);
}

TEST(ReplyHead, ReadsStatusAndContentLengthAndRefusesTransferCodings) {
    struct Case {
        std::string head;
        bool ok;
        int status;
        // Empty means the head names no length, which differs from a stated length of 0.
        std::optional<std::size_t> length;
    };
    // Header names match in any case but only as a whole, so X-Content-Length gives no length.
    // Repeated lengths pass only when they agree. 65536 is the largest length accepted, and
    // 18446744073709551616 is 2^64, which would wrap to 0 in 64 bits. Of the transfer codings only
    // identity passes, and one chunked line is enough to refuse the head even beside an identity
    // line or a length.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-length: 12\r\n\r\n", true, 200, 12},
        {"HTTP/1.0 404 Not Found\r\nCONTENT-LENGTH:7\r\n\r\n", true, 404, 7},
        {"HTTP/1.1 500\r\n\r\n", true, 500, std::nullopt},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\n", true, 200, 3},
        {"HTTP/1.1 200 OK\r\nContent-Length: \t0 \r\n\r\n", true, 200, 0},
        {"HTTP/1.1 200 OK\r\nX-Content-Length: 5\r\n\r\n", true, 200, std::nullopt},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 12abc\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551616\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 65536\r\n\r\n", true, 200, 65536},
        {"HTTP/1.1 200 OK\r\nContent-Length: 65537\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 67108865\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nContent-Length: 2\r\n\r\n", true, 200,
         2},
        {"HTTP/1.1 200 OK\r\ntransfer-encoding:  Identity \r\n\r\n", true, 200, std::nullopt},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: Chunked\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\nTransfer-Encoding: chunked\r\n\r\n",
         false,
         0,
         {}},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n\r\n",
         false,
         0,
         {}},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding:\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 2000 OK\r\n\r\n", false, 0, {}},
        {"HTTP/1.1 20 OK\r\n\r\n", false, 0, {}},
        {"HTTP/1 200 OK\r\n\r\n", false, 0, {}},
        {"http/1.1 200 OK\r\n\r\n", false, 0, {}},
        {"ICY 200 OK\r\n\r\n", false, 0, {}},
        {"<?xml version=\"1.0\"?>\r\n\r\n", false, 0, {}},
        {"", false, 0, {}},
    };
    for (const Case& c : cases) {
        const auto head = xmlrpc::ParseReplyHead(c.head);
        ASSERT_EQ(head.has_value(), c.ok) << c.head;
        if (!head) continue;
        EXPECT_EQ(head->statusCode, c.status) << c.head;
        // Both sides are optionals, so an absent length equals only an absent length and can't
        // pass for 0.
        EXPECT_EQ(head->contentLength, c.length) << c.head;
    }
}

// Whether the server leaves the connection open for the next request, as the client may
// only then send one on it.
TEST(ReplyHead, SaysWhetherTheServerKeepsTheConnection) {
    struct Case {
        std::string head;
        bool keeps;
    };
    // Without a Connection header the version decides: 1.1 and later keep the connection, earlier
    // ones do not. The header overrides that, and close wins over keep-alive. Its value is
    // compared entry by entry, so "Upgrade, CLOSE" closes but "closed" does not. Version parts
    // count as numbers: "01.10" is 1 and 10, and a long run of zeros before a 1 is still 1.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-length: 12\r\n\r\n", true},
        {"HTTP/1.0 200 OK\r\nContent-Length: 12\r\n\r\n", false},
        {"HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\n\r\n", true},
        {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", false},
        {"HTTP/1.1 200 OK\r\nconnection:  Upgrade, CLOSE \r\n\r\n", false},
        {"HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nConnection: close\r\n\r\n", false},
        {"HTTP/1.1 200 OK\r\nConnection: closed\r\n\r\n", true},
        {"HTTP/1.1 200 OK\r\nX-Connection: close\r\n\r\n", true},
        {"HTTP/2.0 200 OK\r\n\r\n", true},
        {"HTTP/0.9 200 OK\r\n\r\n", false},
        {"HTTP/01.10 200 OK\r\n\r\n", true},
        {"HTTP/1.00000000000000000001 200 OK\r\n\r\n", true},
    };
    for (const Case& c : cases) {
        const auto head = xmlrpc::ParseReplyHead(c.head);
        // Even the 0.9 and 2.0 heads must parse: the version affects whether the connection is
        // kept, not whether the reply is accepted.
        ASSERT_TRUE(head.has_value()) << c.head;
        EXPECT_EQ(head->keepsConnection, c.keeps) << c.head;
    }
}

}  // namespace
