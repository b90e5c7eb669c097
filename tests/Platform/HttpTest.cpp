// Tests of the libcurl request layer: URL parsing and resolution, one GET with
// its headers, declining the body, the body cap and transfer failures.
#include <gtest/gtest.h>

#include <string>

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
    // The port, folder and query of the base each matter below. "/other?s=NQ" keeps host and port
    // 8080, "next" replaces only "page" and gives /q/next, and "//mirror.example.org/p" takes just
    // the scheme, so its port falls back to 80.
    const std::string base = "http://quotes.example.com:8080/q/page?s=ES";
    struct Case {
        const char *url;
        bool bWithBase;
        // 0 means a usable http or https URL, 1 a URL with another scheme, and -1 text that does
        // not parse as an absolute URL.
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
        // For another scheme only sScheme is checked; the empty host, port and path in those rows
        // are placeholders.
        if (c.result == 1) {
            EXPECT_EQ(parts.sScheme, c.scheme);
        }
        if (c.result != 0) continue;
        EXPECT_EQ(parts.sScheme, c.scheme);
        EXPECT_EQ(parts.sHost, c.host);
        EXPECT_EQ(parts.iPort, c.port);
        EXPECT_EQ(parts.sPath, c.path);
        // sUrl has to be absolute, since it is parsed again without a base: "next" must come back
        // with the path /q/next.
        HttpUrlParts again;
        EXPECT_EQ(ParseHttpUrl(parts.sUrl, &again), 0);
        EXPECT_EQ(again.sPath, c.path);
    }
}

TEST(HttpFetch, SendsTheGivenHeadersAndReturnsStatusHeadersAndBody) {
    CHttpTestServer server;
    HttpTestResponse page;
    // An error status is still a completed transfer, so HttpFetch returns 0 and the caller judges
    // by nStatus.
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
    // rfind with position 0 matches only at the start, so the header text must begin with the
    // status line.
    EXPECT_EQ(response.sHeaders.rfind("HTTP/1.1 500 Server Error\r\n", 0), 0u);
    EXPECT_NE(response.sHeaders.find("\r\nX-Test: yes\r\n"), std::string::npos);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sMethod, "GET");
    EXPECT_EQ(requests[0].sTarget, "/p?a=1");
    // libcurl sends an Accept header of its own unless the caller gives one, so the count shows
    // that the given header replaces it instead of being added.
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
    // The stall of 20 seconds is longer than the total timeout of 10 set below, so a fetch that
    // waited for the body would fail rather than return 0.
    moved.iStallBodyMs = 20000;
    server.SetResponse("/moved", moved);

    HttpRequest request;
    request.sUrl = server.Url("/moved");
    request.nTotalTimeoutMs = 10000;
    long seen = 0;
    // The callback gets the status before any body is taken; returning false ends the fetch as a
    // success with bBodyRead false.
    request.fnWantBody = [&seen](long status) {
        seen = status;
        return false;
    };
    HttpResponse response;
    std::string err;
    ASSERT_EQ(HttpFetch(request, &response, &err), 0) << err;
    EXPECT_EQ(seen, 302);
    // The status and the Location header are those of the first answer, which shows that the
    // redirect is left to the caller.
    EXPECT_EQ(response.nStatus, 302);
    EXPECT_FALSE(response.bBodyRead);
    EXPECT_EQ(response.sBody, "");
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
        // Both bodies are 2000 bytes, twice the cap. Without a content length the excess shows
        // only once the bytes are counted as they arrive.
        request.nMaxBody = 1000;
        HttpResponse response;
        std::string err;
        EXPECT_EQ(HttpFetch(request, &response, &err), kvt::kHttpBodyTooLarge);
        EXPECT_FALSE(err.empty());
        // No cut-off part of the body is handed back, so a caller cannot take it for a whole page.
        EXPECT_EQ(response.sBody, "");
    }

    HttpRequest refused;
    refused.sUrl = "http://127.0.0.1:" + std::to_string(kvt_test::UnusedLocalPort()) + "/";
    HttpResponse response;
    std::string err;
    // 7 is libcurl's CURLE_COULDNT_CONNECT, passed through unchanged.
    EXPECT_EQ(HttpFetch(refused, &response, &err), 7);  // could not connect
    EXPECT_FALSE(err.empty());

    // Earlier fetches have already been counted, so the check compares with this number rather
    // than with zero. The ftp URL names the running server's own port, so an HTTP request sent
    // there would raise the count.
    const size_t served = server.Requests().size();
    HttpRequest other;
    other.sUrl = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/";
    EXPECT_GT(HttpFetch(other, &response, &err), 0);  // only http and https are spoken
    EXPECT_EQ(server.Requests().size(), served);
}
