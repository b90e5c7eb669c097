// Tests of the libcurl request layer: URL parsing and resolution, one GET with
// its headers, declining the body, the body cap and transfer failures.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Http.h"
#include "tests/Support/HttpTestServer.h"

using kvt::HttpFetch;
using kvt::HttpRequest;
using kvt::HttpResponse;
using kvt::HttpUrlParts;
using kvt::ParseHttpUrl;
using kvt_test::CHttpTestServer;
using kvt_test::HttpTestResponse;

TEST(HttpUrl, ParsesAbsoluteAndResolvesRelativeUrls) {
    // "next" replaces the last part of /q/page and drops the query, giving /q/next on port 8080. A
    // URL starting with "//" takes only the scheme from the base, so its port falls back to 80.
    const std::string base = "http://quotes.example.com:8080/q/page?s=ES";
    // A result of 0 means a usable URL, 1 a URL whose scheme is neither http nor https, and -1 one
    // that cannot be parsed. The scheme comes back in lower case while the host keeps its
    // spelling, and a missing port becomes 80 or 443.
    struct Case {
        const char *url;
        bool bWithBase;
        int result;
        const char *scheme;
        const char *host;
        int port;
        const char *path;
    } cases[] = {
        {"http://example.com", false, 0, "http", "example.com", 80, "/"},
        {"HTTPS://Example.com/a/b?x=1&y=2", false, 0, "https", "Example.com", 443, "/a/b?x=1&y=2"},
        {"http://127.0.0.1:8123/x", false, 0, "http", "127.0.0.1", 8123, "/x"},
        {"ftp://example.com/file", false, 1, "ftp", "", 0, ""},
        {"file:///etc/passwd", false, 1, "file", "", 0, ""},  // no host, but not http
        {"example.com/page", false, -1, "", "", 0, ""},       // no scheme
        {"http://", false, -1, "", "", 0, ""},
        {"http://exa mple.com/", false, -1, "", "", 0, ""},
        {"/other?s=NQ", true, 0, "http", "quotes.example.com", 8080, "/other?s=NQ"},
        {"next", true, 0, "http", "quotes.example.com", 8080, "/q/next"},
        {"//mirror.example.org/p", true, 0, "http", "mirror.example.org", 80, "/p"},
        {"https://secure.example.org/", true, 0, "https", "secure.example.org", 443, "/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        HttpUrlParts parts;
        ASSERT_EQ(ParseHttpUrl(c.url, &parts, c.bWithBase ? &base : nullptr), c.result);
        // A rejected scheme is still filled in, so a caller can name it; the other parts are not
        // checked in that case.
        if (c.result == 1) {
            EXPECT_EQ(parts.sScheme, c.scheme);
        }
        if (c.result != 0) continue;
        EXPECT_EQ(parts.sScheme, c.scheme);
        EXPECT_EQ(parts.sHost, c.host);
        EXPECT_EQ(parts.iPort, c.port);
        EXPECT_EQ(parts.sPath, c.path);
        // sUrl is absolute even when the input was relative: it parses again without a base and
        // gives the same path.
        HttpUrlParts again;
        EXPECT_EQ(ParseHttpUrl(parts.sUrl, &again), 0);
        EXPECT_EQ(again.sPath, c.path);
    }
}

TEST(HttpFetch, SendsTheGivenHeadersAndReturnsStatusHeadersAndBody) {
    CHttpTestServer server;
    HttpTestResponse page;
    // An error status is still a completed transfer: HttpFetch returns 0 and hands over the body,
    // and the caller has to look at nStatus.
    page.iStatus = 500;
    page.sReason = "Server Error";
    page.arrHeaders = {"X-Test: yes"};
    page.sBody = "broken page";
    server.SetResponse("/p?a=1", page);

    HttpRequest request;
    request.sUrl = server.Url("/p?a=1");
    request.arrHeaders = {"Accept: text/*", "User-Agent: HTTP_GET"};
    HttpResponse response;
    std::string err;
    ASSERT_EQ(HttpFetch(request, &response, &err), 0) << err;
    EXPECT_EQ(response.nStatus, 500);
    EXPECT_EQ(response.sBody, "broken page");
    EXPECT_TRUE(response.bBodyRead);
    // rfind with position 0 tests for a prefix: the header text begins with the raw status line.
    EXPECT_EQ(response.sHeaders.rfind("HTTP/1.1 500 Server Error\r\n", 0), 0u);
    EXPECT_NE(response.sHeaders.find("\r\nX-Test: yes\r\n"), std::string::npos);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sMethod, "GET");
    EXPECT_EQ(requests[0].sTarget, "/p?a=1");
    // libcurl sends an Accept header of its own unless it is given one, so counting shows that the
    // caller's line replaces it and is not sent beside it.
    int accepts = 0;
    bool agent = false;
    for (const std::string &h : requests[0].arrHeaders) {
        if (h.rfind("Accept:", 0) == 0) {
            ++accepts;
            EXPECT_EQ(h, "Accept: text/*");
        }
        if (h == "User-Agent: HTTP_GET") agent = true;
    }
    EXPECT_EQ(accepts, 1);
    EXPECT_TRUE(agent);
}

TEST(HttpFetch, DecliningTheBodyEndsAfterTheHeadersEvenWhenTheBodyStalls) {
    CHttpTestServer server;
    HttpTestResponse moved;
    moved.iStatus = 302;
    moved.sReason = "Found";
    moved.arrHeaders = {"Location: /elsewhere"};
    moved.sBody = "first body";
    // The body stalls for 20 seconds while the request may take 10, so waiting for the body would
    // end in a timeout. A result of 0 proves that the transfer stopped after the headers.
    moved.iStallBodyMs = 20000;
    server.SetResponse("/moved", moved);

    HttpRequest request;
    request.sUrl = server.Url("/moved");
    request.nTotalTimeoutMs = 10000;
    long seen = 0;
    // Receives the status before any body is read; returning false declines the body, which counts
    // as success with bBodyRead false.
    request.fnWantBody = [&seen](long status) {
        seen = status;
        return false;
    };
    HttpResponse response;
    std::string err;
    ASSERT_EQ(HttpFetch(request, &response, &err), 0) << err;
    EXPECT_EQ(seen, 302);
    EXPECT_EQ(response.nStatus, 302);
    EXPECT_FALSE(response.bBodyRead);
    EXPECT_EQ(response.sBody, "");
    // The redirect is not followed: its status and Location header go to the caller.
    EXPECT_NE(response.sHeaders.find("\r\nLocation: /elsewhere\r\n"), std::string::npos);
}

TEST(HttpFetch, BodyCapAndTransferFailuresGiveCodesAndTexts) {
    CHttpTestServer server;
    HttpTestResponse big;
    big.sBody.assign(2000, 'x');
    server.SetResponse("/big", big);
    big.bContentLength = false;  // the cap must also hold while reading
    server.SetResponse("/big-unsized", big);

    for (const char *path : {"/big", "/big-unsized"}) {
        SCOPED_TRACE(path);
        HttpRequest request;
        request.sUrl = server.Url(path);
        // Half of the 2000 bytes served. The first page announces its length, while for the second
        // the excess shows only as bytes arrive.
        request.nMaxBody = 1000;
        HttpResponse response;
        std::string err;
        EXPECT_EQ(HttpFetch(request, &response, &err), kvt::kHttpBodyTooLarge);
        EXPECT_FALSE(err.empty());
        // Bytes received before the cap was hit are not handed over, so a cut-off body cannot pass
        // for a whole one.
        EXPECT_EQ(response.sBody, "");
    }

    HttpRequest refused;
    refused.sUrl = "http://127.0.0.1:" + std::to_string(kvt_test::UnusedLocalPort()) + "/";
    HttpResponse response;
    std::string err;
    EXPECT_EQ(HttpFetch(refused, &response, &err), 7);  // could not connect
    EXPECT_FALSE(err.empty());

    // Taken before the ftp attempt, which is aimed at the running server's port; an unchanged
    // count shows that no request arrived there.
    const size_t served = server.Requests().size();
    HttpRequest other;
    other.sUrl = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/";
    EXPECT_GT(HttpFetch(other, &response, &err), 0);  // only http and https are spoken
    EXPECT_EQ(server.Requests().size(), served);
}

namespace {

// The application protocols (ALPN) that the TLS hello at the start of bytes
// offers; empty when there are none or the hello cannot be read.
std::vector<std::string> OfferedProtocols(const std::string &bytes) {
    std::vector<std::string> names;
    // Read as unsigned, since a length byte of 128 or more would turn negative in a signed char
    // and move the position backwards.
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = bytes.size();
    // Reads two bytes, high byte first, and gives -1 when they would lie beyond the data.
    auto u16 = [&](size_t at) { return at + 2 <= n ? (b[at] << 8 | b[at + 1]) : -1; };
    // Record header (5), handshake header (4), version (2), random (32).
    size_t pos = 5 + 4 + 2 + 32;
    // 0x16 marks a handshake record and 0x01 a client hello. The length test comes first, so the
    // two bytes are read only when they exist.
    if (n < pos + 1 || b[0] != 0x16 || b[5] != 0x01) return names;
    pos += 1 + b[pos];                     // session id
    if (u16(pos) < 0) return names;
    pos += 2 + static_cast<size_t>(u16(pos));  // cipher suites
    if (pos >= n) return names;
    pos += 1 + b[pos];                     // compression methods
    if (u16(pos) < 0) return names;
    const size_t end = pos + 2 + static_cast<size_t>(u16(pos));
    // Each extension is a two-byte type, a two-byte length and its data. The loop needs all four
    // header bytes within both the announced end and the received data.
    for (pos += 2; pos + 4 <= end && pos + 4 <= n;) {
        const int type = u16(pos);
        const size_t len = static_cast<size_t>(u16(pos + 2));
        pos += 4;
        if (type == 0x0010) {  // application_layer_protocol_negotiation
            // The data starts with a two-byte list length, which is skipped; each name then
            // follows its own length byte. For "http/1.1" alone, len is 2 + 1 + 8 = 11 and one
            // step of 9 reaches the end.
            for (size_t at = pos + 2; at < pos + len && at < n; at += 1 + b[at]) {
                names.emplace_back(bytes.substr(at + 1, b[at]));
            }
        }
        pos += len;
    }
    return names;
}

}  // namespace

// The client speaks HTTP/1.1 only, as the download's redirect reading expects: an
// https server is never offered HTTP/2 (whose header names come in lower case).
TEST(HttpFetch, OffersOnlyHttp11ToHttpsServers) {
    // A proxy set in the environment would take the connection away from the listener, so both
    // spellings exempt the local address before the fetch.
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    // The port was left at 0, so bind chose a free one; this reads it back for the URL. The socket
    // is already listening, so a connection can queue before the thread reaches accept.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&addr), &len), 0);

    // Reads the client's first TLS record, then hangs up.
    std::string hello;
    std::thread server([&]() {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) return;
        char buf[4096];
        // Five bytes are the record header. Its last two give the length of the rest, so 0x02 0x00
        // raises want to 5 + 512 = 517 and a hello split over several reads is still collected
        // whole.
        size_t want = 5;
        while (hello.size() < want) {
            const ssize_t got = ::recv(fd, buf, sizeof buf, 0);
            if (got <= 0) break;
            hello.append(buf, static_cast<size_t>(got));
            if (hello.size() >= 5) {
                want = 5 + (static_cast<unsigned char>(hello[3]) << 8 |
                            static_cast<unsigned char>(hello[4]));
            }
        }
        ::close(fd);
    });

    HttpRequest request;
    request.sUrl = "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    request.nTotalTimeoutMs = 10000;
    HttpResponse response;
    std::string err;
    // The server hangs up without answering the hello, so the fetch has to fail; which positive
    // code it gives does not matter.
    EXPECT_GT(HttpFetch(request, &response, &err), 0);
    // The thread writes hello, so it is read only after the join.
    server.join();
    ::close(listener);
    EXPECT_EQ(OfferedProtocols(hello), std::vector<std::string>{"http/1.1"});
}
