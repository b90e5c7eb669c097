#include "Core/System/HttpGet.h"

#include <functional>
#include <string>
#include <utility>

#include "Core/System/Log.h"
#include "Core/System/Settings.h"
#include "Platform/Http.h"

namespace {

CObject *CreateHttpGetException() {
    return new CHttpGetException();
}

constexpr const char *kChannel = "HTTP";
constexpr int kBlockSize = 20000;
constexpr int kMaxErrText = 1024;

// A failure of the transfer layer: its code and message text.
struct SInternetFailure {
    int iCode;
    std::string sText;
};

// The choices every request of one download shares: headers, timeouts, body cap.
class CHttpGetSession {
  public:
    explicit CHttpGetSession(const std::function<bool()> &fnCancelled) : m_fnCancelled(fnCancelled) {
        int connect = ReadIniInt("INTERNET", kHttpConnectTimeoutKey, 15);
        int total = ReadIniInt("INTERNET", kHttpTimeoutKey, 60);
        m_nConnectMs = (connect < 1 ? 1L : static_cast<long>(connect)) * 1000L;
        m_nTotalMs = (total < 1 ? 1L : static_cast<long>(total)) * 1000L;
    }

    // Requests url; the body is read only when fnWantBody agrees with the status.
    // Throws code 2 when no request can be made, SInternetFailure when the
    // transfer fails.
    void Request(const std::string &url, std::function<bool(long)> fnWantBody,
                 kvt::HttpResponse *pResponse) const {
        kvt::HttpRequest request;
        request.sUrl = url;
        request.arrHeaders = {"Accept: text/*", "User-Agent: HTTP_GET"};
        request.nConnectTimeoutMs = m_nConnectMs;
        request.nTotalTimeoutMs = m_nTotalMs;
        request.fnWantBody = std::move(fnWantBody);
        request.fnCancelled = m_fnCancelled;
        std::string err;
        int rc = kvt::HttpFetch(request, pResponse, &err);
        if (rc == kvt::kHttpNoRequest) {
            LogTrace(kChannel, 0, "Error: Cannot open file");
            ThrowHttpGetException(2);
        }
        if (rc != 0) {
            if (err.size() > static_cast<size_t>(kMaxErrText)) err.resize(kMaxErrText);
            throw SInternetFailure{rc, err};
        }
    }

  private:
    const std::function<bool()> &m_fnCancelled;
    long m_nConnectMs;
    long m_nTotalMs;
};

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303;
}

// The value of the first header line that starts with "Location: ", without its
// line end; false when there is none.
bool FindLocation(const std::string &headers, std::string *pLocation) {
    static const char kName[] = "Location: ";
    const size_t nameLen = sizeof(kName) - 1;
    size_t pos = 0;
    while (pos < headers.size()) {
        size_t eol = headers.find('\n', pos);
        size_t end = eol == std::string::npos ? headers.size() : eol;
        if (headers.compare(pos, nameLen, kName) == 0) {
            size_t valueEnd = end;
            if (valueEnd > pos + nameLen && headers[valueEnd - 1] == '\r') --valueEnd;
            *pLocation = headers.substr(pos + nameLen, valueEnd - pos - nameLen);
            return true;
        }
        if (eol == std::string::npos) break;
        pos = eol + 1;
    }
    return false;
}

// Appends body to text block by block, each block up to its first zero byte.
void AppendBody(const std::string &body, CTxt &text) {
    std::string block;
    for (size_t pos = 0; pos < body.size(); pos += kBlockSize) {
        size_t n = body.size() - pos < static_cast<size_t>(kBlockSize)
                       ? body.size() - pos
                       : static_cast<size_t>(kBlockSize);
        block.assign(body.data() + pos, n);
        text.AddTxt(block.c_str());
    }
}

int Download(const char *url, CTxt &text, const std::function<bool()> &fnCancelled) {
    CHttpGetSession session(fnCancelled);
    kvt::HttpUrlParts parts;
    if (url == nullptr || kvt::ParseHttpUrl(url, &parts) != 0) {
        LogTrace(kChannel, 0, "Error: can only use URLs beginning with http://");
        ThrowHttpGetException(1);
    }

    kvt::HttpResponse response;
    session.Request(
        parts.sUrl,
        [](long status) { return status != 404 && status != 401 && !IsRedirect(status); },
        &response);
    if (response.nStatus == 404) return -1;
    if (response.nStatus == 401) return 0;

    if (IsRedirect(response.nStatus)) {
        std::string location;
        if (!FindLocation(response.sHeaders, &location)) {
            LogTrace(kChannel, 0, "Error: Site redirects with no new location");
            ThrowHttpGetException(2);
        }
        kvt::HttpUrlParts target;
        int parsed = kvt::ParseHttpUrl(location, &target, &parts.sUrl);
        if (parsed < 0) {
            LogTrace(kChannel, 0, "Error: the redirected URL could not be parsed.");
            ThrowHttpGetException(2);
        }
        if (parsed > 0) {
            LogTrace(kChannel, 0, "Error: the redirected URL does not reference a HTTP resource.");
            ThrowHttpGetException(2);
        }
        session.Request(
            target.sUrl, [](long status) { return status == 200; }, &response);
        if (response.nStatus != 200) {
            text.Format("*ERR:HTTPSTATUS:%ld\r\n", response.nStatus);
            LogTrace(kChannel, 0, "Error: Got status code %d", static_cast<int>(response.nStatus));
            ThrowHttpGetException(2);
        }
    }
    AppendBody(response.sBody, text);
    return 0;
}

}  // namespace

const CRuntimeClass CHttpGetException::classCHttpGetException = {
    "CHttpGetException", sizeof(CHttpGetException), 0xFFFF, &CreateHttpGetException,
    &CObject::classCObject};

const CRuntimeClass *CHttpGetException::GetRuntimeClass() const {
    return &classCHttpGetException;
}

void ThrowHttpGetException(int code) {
    throw new CHttpGetException(code);
}

int HttpGet(const char *url, CTxt &text, int level) {
    return HttpGet(url, text, level, std::function<bool()>());
}

int HttpGet(const char *url, CTxt &text, int level, const std::function<bool()> &fnCancelled) {
    // The level only steers progress messages, which no download writes.
    (void)level;
    try {
        return Download(url, text, fnCancelled);
    } catch (CHttpGetException *e) {
        int code = e->m_iCode;
        delete e;
        LogTrace(kChannel, 0, "Error: Exiting with CHttpGetException(%d)", code);
        return code;
    } catch (const SInternetFailure &f) {
        text.Format("*ERR:%ld:%s\r\n", static_cast<long>(f.iCode), f.sText.c_str());
        LogTrace(kChannel, 0, "Error: (%d) %s", f.iCode, f.sText.c_str());
        return 2;
    } catch (...) {
        LogTrace(kChannel, 0, "Error: (0) download failed unexpectedly");
        return 2;
    }
}
