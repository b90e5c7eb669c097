/*
 * Serves canned HTTP answers on loopback from one background thread. Run accepts a connection,
 * Serve reads the request head, records it, picks an answer and sends it, and Run then closes the
 * connection. The test's threads and the server thread share the answer table, the handler and the
 * recorded requests under m_mutex, and the stop flag as an atomic. Polls wait 50 ms at most, so
 * the thread looks at that flag often.
 */
#include "tests/Support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace kvt_test {

namespace {

constexpr size_t kMaxRequestBytes = 64 * 1024;

// Only binds; a caller that wants connections calls listen itself. Port 0 lets the kernel choose a
// free port, which getsockname reads back into addr. On failure it returns -1 and leaves no
// descriptor open.
int ListenLoopback(int *pPort) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        close(fd);
        return -1;
    }
    *pPort = ntohs(addr.sin_port);
    return fd;
}

bool SendAll(int fd, const std::string &data) {
    size_t done = 0;
    while (done < data.size()) {
        // send may take only part of the data, so the loop goes on from done. MSG_NOSIGNAL makes a
        // closed peer an error result instead of a SIGPIPE, which would end the test program.
        ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

CHttpTestServer::CHttpTestServer(int iLifetimeSec) : m_iLifetimeSec(iLifetimeSec) {
    // Requests to the server never go through a proxy of the environment.
    for (const char *name : {"no_proxy", "NO_PROXY"}) {
        const char *old = std::getenv(name);
        std::string value =
            old != nullptr && *old != '\0' ? std::string(old) + ",127.0.0.1" : "127.0.0.1";
        if (old == nullptr || std::string(old).find("127.0.0.1") == std::string::npos) {
            setenv(name, value.c_str(), 1);
        }
    }
    m_iListen = ListenLoopback(&m_iPort);
    if (m_iListen < 0 || listen(m_iListen, 16) != 0) {
        throw std::runtime_error("test server cannot listen on 127.0.0.1");
    }
    // Started last, because Run polls the listening socket at once.
    m_thread = std::thread([this]() { Run(); });
}

CHttpTestServer::~CHttpTestServer() {
    // The flag must be set before the join, which would otherwise last until the lifetime runs
    // out. The socket is closed only once the thread that polls it has ended.
    m_bStop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_iListen >= 0) close(m_iListen);
}

std::string CHttpTestServer::Url(const std::string &target) const {
    return "http://127.0.0.1:" + std::to_string(m_iPort) + target;
}

void CHttpTestServer::SetResponse(const std::string &target, const HttpTestResponse &response) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapResponses[target] = response;
}

void CHttpTestServer::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fnHandler = std::move(handler);
}

std::vector<HttpTestRequest> CHttpTestServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrRequests;
}

bool CHttpTestServer::Sleep(int fd, int ms) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_bStop) {
        auto now = std::chrono::steady_clock::now();
        if (now >= end) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        pollfd p{fd, POLLIN, 0};
        // Slices of at most 20 ms let a stop end the wait early: 50 ms are waited as about 20, 20
        // and 10.
        if (poll(&p, 1, left < 20 ? static_cast<int>(left) : 20) > 0) {
            // The client sends nothing more: readable means it has gone.
            char c;
            if (recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return false;
        }
    }
    return false;
}

void CHttpTestServer::Run() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(m_iLifetimeSec);
    while (!m_bStop && std::chrono::steady_clock::now() < end) {
        pollfd p{m_iListen, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        int fd = accept4(m_iListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        Serve(fd);
        close(fd);
    }
}

void CHttpTestServer::Serve(int fd) {
    // The request head, read with a bound on its size and on the time it takes.
    std::string head;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The head may arrive in pieces, so the whole text is searched for the blank line after each
    // one. The size is tested before a read, so head can pass the bound by up to 4095 bytes.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes) {
        if (m_bStop || std::chrono::steady_clock::now() > deadline) return;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buf[4096];
        ssize_t n = recv(fd, buf, sizeof(buf), 0);
        if (n <= 0) return;
        head.append(buf, static_cast<size_t>(n));
        if (head[0] < 'A' || head[0] > 'Z') return;  // not an HTTP request (a TLS hello)
    }
    HttpTestRequest request;
    size_t pos = 0;
    bool first = true;
    while (pos < head.size()) {
        size_t eol = head.find("\r\n", pos);
        // The empty line ends the headers; body bytes that came with the head are not looked at.
        if (eol == std::string::npos || eol == pos) break;
        std::string line = head.substr(pos, eol - pos);
        pos = eol + 2;
        if (first) {
            size_t sp1 = line.find(' ');
            // For "GET /a?b=1 HTTP/1.1" sp1 is 3 and sp2 is 10, so the target is the 6 characters
            // from index 4. Without a second space the target is the rest of the line.
            size_t sp2 = line.find(' ', sp1 == std::string::npos ? sp1 : sp1 + 1);
            request.sMethod = line.substr(0, sp1);
            if (sp1 != std::string::npos) request.sTarget = line.substr(sp1 + 1, sp2 - sp1 - 1);
            first = false;
        } else {
            request.arrHeaders.push_back(line);
        }
    }

    HttpTestResponse response;
    Handler handler;
    {
        // The request is recorded before anything is sent, so a client that has its answer finds
        // it in Requests(). Handler and answer are copied, so the handler runs without the lock
        // and may itself call SetResponse or Requests.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_arrRequests.push_back(request);
        handler = m_fnHandler;
        auto it = m_mapResponses.find(request.sTarget);
        if (it != m_mapResponses.end()) {
            response = it->second;
        } else {
            response.iStatus = 404;
            response.sReason = "Not Found";
        }
    }
    if (handler) response = handler(request);

    if (response.iStallMs > 0 && !Sleep(fd, response.iStallMs)) return;
    std::string out =
        "HTTP/1.1 " + std::to_string(response.iStatus) + " " + response.sReason + "\r\n";
    for (const std::string &h : response.arrHeaders) out += h + "\r\n";
    if (response.bContentLength) {
        out += "Content-Length: " + std::to_string(response.sBody.size()) + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    if (!SendAll(fd, out)) return;
    if (response.iStallBodyMs > 0 && !Sleep(fd, response.iStallBodyMs)) return;
    SendAll(fd, response.sBody);
    // Tells the client that no more data follows, which marks the end of a body sent without
    // Content-Length.
    shutdown(fd, SHUT_WR);
}

int UnusedLocalPort() {
    int port = 0;
    int fd = ListenLoopback(&port);
    if (fd < 0) throw std::runtime_error("no free port on 127.0.0.1");
    close(fd);
    return port;
}

}  // namespace kvt_test
