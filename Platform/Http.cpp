/*
 * Wraps libcurl's URL parser and its transfer functions, with handles owned by unique_ptr so that
 * early returns release them. ParseHttpUrl and HttpFetch both pass through InitCurl first.
 * HttpFetch sets up an easy handle and an STransfer, and Perform drives the transfer, during which
 * libcurl calls OnHeader and OnBody on the same thread. Those callbacks fill the response and can
 * stop the transfer only by returning a short count, so they leave the reason in STransfer flags,
 * which HttpFetch reads before it looks at libcurl's own result.
 */
#include "Platform/Http.h"

#include <curl/curl.h>

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "Platform/Ascii.h"

namespace kvt {

// The header gives these codes as plain numbers and does not include curl; a mismatch stops the
// build here.
static_assert(kHttpBodyTooLarge == CURLE_FILESIZE_EXCEEDED, "the code of a body that is too large");
static_assert(kHttpCancelled == CURLE_ABORTED_BY_CALLBACK, "the code of a cancelled transfer");

namespace {

std::once_flag g_initOnce;
CURLcode g_initCode = CURLE_OK;

// Concurrent first callers wait in call_once until the one initialisation is done. Its result is
// kept, so a failure is final for the process.
bool InitCurl() {
    std::call_once(g_initOnce, []() { g_initCode = curl_global_init(CURL_GLOBAL_ALL); });
    return g_initCode == CURLE_OK;
}

struct UrlDeleter {
    void operator()(CURLU *h) const { curl_url_cleanup(h); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

struct EasyDeleter {
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct SlistDeleter {
    void operator()(curl_slist *p) const { curl_slist_free_all(p); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// One part of a parsed URL; false when it is not there.
bool GetPart(CURLU *h, CURLUPart part, unsigned int flags, std::string *out) {
    char *value = nullptr;
    if (curl_url_get(h, part, &value, flags) != CURLUE_OK || value == nullptr) return false;
    out->assign(value);
    curl_free(value);
    return true;
}

// State of one transfer, shared by the callbacks.
struct STransfer {
    CURL *pCurl = nullptr;
    const HttpRequest *pRequest = nullptr;
    HttpResponse *pResponse = nullptr;
    bool bDeclined = false;  // fnWantBody said no: the transfer was ended on purpose
    bool bTooLarge = false;  // the body passed nMaxBody
};

// libcurl calls this once per header line, including the blank line that ends the headers. Any
// return other than n makes libcurl end the transfer with an error.
size_t OnHeader(char *data, size_t size, size_t count, void *user) {
    STransfer *t = static_cast<STransfer *>(user);
    size_t n = size * count;
    std::string line(data, n);
    // A new status line starts the headers of a new response (interim answers).
    if (line.compare(0, 5, "HTTP/") == 0) t->pResponse->sHeaders.clear();
    t->pResponse->sHeaders += line;
    if (line == "\r\n" || line == "\n") {
        long status = 0;
        curl_easy_getinfo(t->pCurl, CURLINFO_RESPONSE_CODE, &status);
        // After "100 Continue" the real answer is still to come: returning here keeps fnWantBody
        // from being asked about 100, and the next status line clears the interim headers.
        if (status >= 100 && status < 200) return n;
        t->pResponse->nStatus = status;
        if (t->pRequest->fnWantBody && !t->pRequest->fnWantBody(status)) {
            t->bDeclined = true;
            return 0;  // ends the transfer before the body
        }
        t->pResponse->bBodyRead = true;
    }
    return n;
}

size_t OnBody(char *data, size_t size, size_t count, void *user) {
    STransfer *t = static_cast<STransfer *>(user);
    size_t n = size * count;
    if (t->bDeclined) return 0;
    std::string &body = t->pResponse->sBody;
    // Counts the bytes received, because a body may come without an announced length. With
    // nMaxBody 10 and 8 bytes held, 2 more are taken, while 3 more make 11 and end the transfer.
    if (body.size() + n > t->pRequest->nMaxBody) {
        t->bTooLarge = true;
        return 0;
    }
    body.append(data, n);
    return n;
}

struct MultiDeleter {
    void operator()(CURLM *h) const { curl_multi_cleanup(h); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

// Runs the transfer of c to its end, or until fnCancelled answers true (then
// CURLE_ABORTED_BY_CALLBACK). Without fnCancelled the transfer runs in one call.
CURLcode Perform(CURL *c, const std::function<bool()> &fnCancelled) {
    if (!fnCancelled) return curl_easy_perform(c);
    if (fnCancelled()) return CURLE_ABORTED_BY_CALLBACK;
    MultiHandle multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    // This value stands when either fnCancelled check below leaves the loop.
    CURLcode rc = CURLE_ABORTED_BY_CALLBACK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            rc = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0) {
            int queued = 0;
            // The message belongs to the multi handle, so its result is copied into rc before the
            // easy handle is removed.
            CURLMsg *msg = curl_multi_info_read(multi.get(), &queued);
            rc = msg != nullptr && msg->msg == CURLMSG_DONE ? msg->data.result : CURLE_RECV_ERROR;
            break;
        }
        if (fnCancelled()) break;
        // Sleeps until there is socket activity or 50 ms have passed, which bounds the wait
        // between two questions to fnCancelled.
        curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
        if (fnCancelled()) break;
    }
    // The easy handle belongs to the caller and must be detached before multi is cleaned up on
    // return.
    curl_multi_remove_handle(multi.get(), c);
    return rc;
}

}  // namespace

// On -1 the parts may be partly filled, for example with the scheme of a URL that has no host, so
// they are to be read only after 0 or 1.
int ParseHttpUrl(const std::string &url, HttpUrlParts *pParts, const std::string *base) {
    assert(pParts != nullptr);
    *pParts = HttpUrlParts();
    if (!InitCurl()) return -1;
    UrlHandle h(curl_url());
    if (!h) return -1;
    // Lets a scheme unknown to libcurl parse, so that it gives 1 below rather than -1.
    const unsigned int flags = CURLU_NON_SUPPORT_SCHEME;
    if (base != nullptr &&
        curl_url_set(h.get(), CURLUPART_URL, base->c_str(), flags) != CURLUE_OK) {
        return -1;
    }
    if (curl_url_set(h.get(), CURLUPART_URL, url.c_str(), flags) != CURLUE_OK) return -1;
    std::string scheme;
    if (!GetPart(h.get(), CURLUPART_SCHEME, 0, &scheme)) return -1;
    MakeLowerA(&scheme[0], scheme.size());
    pParts->sScheme = scheme;
    if (scheme != "http" && scheme != "https") return 1;
    if (!GetPart(h.get(), CURLUPART_HOST, 0, &pParts->sHost) || pParts->sHost.empty()) {
        return -1;
    }
    std::string port;
    // The flag supplies the scheme's port when the URL names none, such as 443 for https.
    if (GetPart(h.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT, &port)) {
        pParts->iPort = std::atoi(port.c_str());
    }
    std::string path;
    std::string query;
    GetPart(h.get(), CURLUPART_PATH, 0, &path);
    if (path.empty()) path = "/";
    if (GetPart(h.get(), CURLUPART_QUERY, 0, &query)) path += "?" + query;
    pParts->sPath = path;
    if (!GetPart(h.get(), CURLUPART_URL, 0, &pParts->sUrl)) return -1;
    return 0;
}

int HttpFetch(const HttpRequest &request, HttpResponse *pResponse, std::string *pErrText) {
    assert(pResponse != nullptr && pErrText != nullptr);
    *pResponse = HttpResponse();
    pErrText->clear();
    if (!InitCurl()) {
        *pErrText = curl_easy_strerror(g_initCode);
        return kHttpNoRequest;
    }
    EasyHandle curl(curl_easy_init());
    if (!curl) return kHttpNoRequest;
    CURL *c = curl.get();

    Slist headers;
    for (const std::string &line : request.arrHeaders) {
        // Appending to a list that is not empty returns the same head. The old pointer is
        // therefore released, not reset, or the list just extended would be freed; when append
        // fails, headers still owns the old list.
        curl_slist *next = curl_slist_append(headers.get(), line.c_str());
        if (next == nullptr) return kHttpNoRequest;
        headers.release();
        headers.reset(next);
    }

    STransfer transfer;
    transfer.pCurl = c;
    transfer.pRequest = &request;
    transfer.pResponse = pResponse;
    char errBuf[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(c, CURLOPT_URL, request.sUrl.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an ordinary answer, result 0 with its 3xx status and Location
    // header.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    // HTTP/1.1 on every scheme: the callers read header lines as HTTP/1.1 writes them.
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Keeps libcurl from using signals for timeouts, which would not suit calls from several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     request.nConnectTimeoutMs < 1 ? 1L : request.nConnectTimeoutMs);
    // libcurl takes 0 as no time limit at all, hence the minimum of 1.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS,
                     request.nTotalTimeoutMs < 1 ? 1L : request.nTotalTimeoutMs);
    // Refuses a body by its announced length before it is read; OnBody covers the rest.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.nMaxBody));
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    // libcurl keeps only the pointer, so headers must live until Perform returns.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errBuf);

    CURLcode rc = Perform(c, request.fnCancelled);
    if (rc == CURLE_ABORTED_BY_CALLBACK) {
        *pErrText = "Download cancelled";
        return kHttpCancelled;
    }
    // OnHeader's refusal makes rc a write error, so this test must come before the check of rc;
    // the same holds for bTooLarge.
    if (transfer.bDeclined) return 0;
    if (transfer.bTooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        pResponse->sBody.clear();
        *pErrText = curl_easy_strerror(CURLE_FILESIZE_EXCEEDED);
        return kHttpBodyTooLarge;
    }
    if (rc != CURLE_OK) {
        *pErrText = errBuf[0] != '\0' ? errBuf : curl_easy_strerror(rc);
        return static_cast<int>(rc);
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    pResponse->nStatus = status;
    pResponse->bBodyRead = true;
    return 0;
}

}  // namespace kvt
