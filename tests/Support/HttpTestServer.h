// Test helper: a small HTTP/1.1 server on 127.0.0.1 that a test starts itself. It
// answers canned responses by path (status, headers, body, stalls), records the
// requests it got, and never contacts any other address.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvt_test {

// One canned answer.
struct HttpTestResponse {
    int iStatus = 200;
    std::string sReason = "OK";
    std::vector<std::string> arrHeaders;  // whole lines without CR LF
    std::string sBody;
    int iStallMs = 0;            // wait this long before answering at all
    int iStallBodyMs = 0;        // wait this long between the headers and the body
    bool bContentLength = true;  // send "Content-Length"; else the body ends with the connection
};

// One request as the server read it.
struct HttpTestRequest {
    std::string sMethod;
    std::string sTarget;                  // path with query, as sent
    std::vector<std::string> arrHeaders;  // header lines without CR LF
};

// Listens on 127.0.0.1 at a free port from construction on, one connection at a
// time, and stops on destruction or by itself after iLifetimeSec seconds; a stall
// ends early when the server stops or the client goes away. Unknown paths get 404
// "Not Found" with an empty body. Construction adds 127.0.0.1 to no_proxy and
// NO_PROXY, so that no proxy of the environment is used.
class CHttpTestServer {
  public:
    using Handler = std::function<HttpTestResponse(const HttpTestRequest &)>;

    explicit CHttpTestServer(int iLifetimeSec = 120);
    ~CHttpTestServer();
    CHttpTestServer(const CHttpTestServer &) = delete;
    CHttpTestServer &operator=(const CHttpTestServer &) = delete;

    int Port() const { return m_iPort; }
    // "http://127.0.0.1:<port>" followed by target (which starts with '/').
    std::string Url(const std::string &target) const;

    // The answer for requests whose target (path with query) equals target.
    void SetResponse(const std::string &target, const HttpTestResponse &response);
    // A function that answers every request instead of the table.
    void SetHandler(Handler handler);

    // The requests read so far, in order.
    std::vector<HttpTestRequest> Requests() const;

  private:
    void Run();
    void Serve(int fd);
    // Waits ms milliseconds on connection fd; false as soon as the server stops
    // or the client closes the connection.
    bool Sleep(int fd, int ms) const;

    int m_iListen = -1;
    int m_iPort = 0;
    int m_iLifetimeSec;
    std::atomic<bool> m_bStop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, HttpTestResponse> m_mapResponses;
    Handler m_fnHandler;
    std::vector<HttpTestRequest> m_arrRequests;
    std::thread m_thread;
};

// A port on 127.0.0.1 where nothing listens (bound once, then closed again).
int UnusedLocalPort();

}  // namespace kvt_test
