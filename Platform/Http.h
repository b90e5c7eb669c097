// One HTTP GET request through libcurl, without redirects, cache or cookies, and
// the parsing of http and https URLs. The download logic of the system sits on top.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kvt {

// An absolute http or https URL in its parts.
struct HttpUrlParts {
    std::string sScheme;  // "http" or "https", lower case
    std::string sHost;    // host name or address
    int iPort = 0;        // the given port, else the scheme's default
    std::string sPath;    // object path with query, at least "/"
    std::string sUrl;     // the whole URL in normal form, as requests use it
};

// Parses url as an absolute URL. With a non-null base, a relative reference
// ("/path", "page?x", "//host/path") is resolved against base first.
// Result: 0 parsed, *pParts filled; 1 parsed, but the scheme is neither http nor
// https (*pParts holds the scheme only; such a URL may lack a host, as file:///x);
// -1 url (or base) cannot be parsed, or is an http or https URL without a host.
// REQUIRES: pParts not null.
int ParseHttpUrl(const std::string &url, HttpUrlParts *pParts, const std::string *base = nullptr);

// Largest body HttpFetch takes by default (16 MiB).
constexpr std::size_t kHttpMaxBody = 16u * 1024u * 1024u;

// One GET request. The headers are whole header lines without line ends
// ("Accept: text/*"); a header named here replaces the one libcurl would send.
// Proxies come from the environment (http_proxy, https_proxy, no_proxy). The
// request speaks HTTP/1.1 on http and https alike, never HTTP/2, so header lines
// come as the server writes them in HTTP/1.1 ("Location: ...").
// https verifies the server's certificate and host name.
struct HttpRequest {
    std::string sUrl;
    std::vector<std::string> arrHeaders;
    long nConnectTimeoutMs = 15000;  // below 1 counts as 1
    long nTotalTimeoutMs = 60000;    // below 1 counts as 1
    std::size_t nMaxBody = kHttpMaxBody;
    // Called once when the status line and headers of the response are in; false
    // ends the transfer there and the body is not read. Empty: the body is read.
    std::function<bool(long status)> fnWantBody;
    // Not empty: asked about every 50 ms (and before the request is sent); true
    // ends the transfer with kHttpCancelled. Called on the calling thread.
    std::function<bool()> fnCancelled;
};

// What the server answered.
struct HttpResponse {
    long nStatus = 0;        // status code of the response (0 when none came)
    std::string sHeaders;    // its status line and header lines, each ended by CR LF
    std::string sBody;       // the body as received (empty when not read)
    bool bBodyRead = false;  // false when fnWantBody declined the body
};

// Transfer codes of HttpFetch besides libcurl's own.
constexpr int kHttpNoRequest = -1;     // no request object could be made
constexpr int kHttpBodyTooLarge = 63;  // the body passed nMaxBody (libcurl's code)
constexpr int kHttpCancelled = 42;     // *pCancel ended the transfer (libcurl's code)

// Sends request and waits for its response; thread-safe, each call has its own
// connection. Result: 0 when a response came (whatever its status), *pResponse
// filled; kHttpNoRequest when no request could be made; else libcurl's transfer
// code (above 0: name resolution, connection, timeout, TLS, sending or reading
// failed, or the body passed nMaxBody; kHttpCancelled), with its message text in
// *pErrText.
// REQUIRES: pResponse and pErrText not null.
int HttpFetch(const HttpRequest &request, HttpResponse *pResponse, std::string *pErrText);

}  // namespace kvt
