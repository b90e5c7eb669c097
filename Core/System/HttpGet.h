// HttpGet: downloads one web page over http or https and appends its body to a
// text, following at most one redirect, with every failure logged on channel
// "HTTP"; and the exception by which the download ends itself early.
#pragma once

#include <functional>

#include "Core/Text/Txt.h"
#include "Platform/Object.h"

// Settings of the download (section INTERNET, seconds; values below 1 count as 1).
// Read on every download, the defaults written back when missing.
inline constexpr const char *kHttpConnectTimeoutKey = "HttpConnectTimeout";  // default 15
inline constexpr const char *kHttpTimeoutKey = "HttpTimeout";                // default 60

// Thrown (as a pointer to a heap object) inside HttpGet to end a download; HttpGet
// catches and deletes it and returns its code. Never leaves HttpGet.
class CHttpGetException : public CObject {
  public:
    static const CRuntimeClass classCHttpGetException;
    const CRuntimeClass *GetRuntimeClass() const override;

    // An exception with code 0 (as created through its run-time class).
    CHttpGetException() = default;
    explicit CHttpGetException(int code) : m_iCode(code) {}

    int m_iCode = 0;  // the result HttpGet returns when it catches the exception
};

// Throws a new CHttpGetException with code; the catcher deletes it.
[[noreturn]] void ThrowHttpGetException(int code);

// Downloads url (an absolute http or https URL) and appends the body to text,
// which is not emptied first. Sends "Accept: text/*" and "User-Agent: HTTP_GET",
// uses the environment's proxy settings, no cache and no automatic redirects;
// https verifies the server's certificate. A 301, 302 or 303 answer is followed
// once, to the location of its header line that starts with "Location: " (a
// relative location is resolved against url); the redirected request must answer
// 200. Bodies larger than 16 MiB are refused. The body is appended in blocks of
// 20000 bytes, each up to its first zero byte. level is the caller's log level
// (0 from the price feed); it does not change what is logged.
// Result:
//   0  the body (possibly empty) was appended, whatever the status other than
//      404 and the redirects; also for 401, with nothing appended;
//  -1  the server answered 404; text unchanged;
//   1  url is null, cannot be parsed, or is neither http nor https; text unchanged;
//   2  any other failure: no request could be made, a redirect without location,
//      with a location that cannot be parsed or is neither http nor https (text
//      unchanged); the redirected request answered other than 200 (text becomes
//      "*ERR:HTTPSTATUS:<status>\r\n"); the transfer failed (name resolution,
//      connection, timeout, certificate, reading, a body too large: text becomes
//      "*ERR:<code>:<message>\r\n").
// Each failure is logged on channel "HTTP" at level 0. Thread-safe.
int HttpGet(const char *url, CTxt &text, int level);

// HttpGet that ends early once fnCancelled answers true (asked about every 50 ms
// on the calling thread, also before each request): result 2 with text
// "*ERR:42:Download cancelled\r\n". An empty fnCancelled is HttpGet above.
int HttpGet(const char *url, CTxt &text, int level, const std::function<bool()> &fnCancelled);
