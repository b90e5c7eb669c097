// Tests of HttpGet against a local server: results, appended texts and error
// lines, the single redirect, timeouts from the settings and the log lines.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Core/System/HttpGet.h"
#include "Core/System/Settings.h"
#include "tests/Support/HttpTestServer.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TestLogHook.h"

using kvt_test::CHttpTestServer;
using kvt_test::ClearLoggedLines;
using kvt_test::HttpTestResponse;
using kvt_test::LoggedTexts;

namespace {

// The settings file of these tests lies in a temporary program folder.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("HttpGetTest");

// Builds a canned answer; headers are whole "Name: value" lines. The reason phrase is "OK" for 200
// and a plain "Status" for any other code.
HttpTestResponse Page(int status, const std::string &body, std::vector<std::string> headers = {}) {
    HttpTestResponse r;
    r.iStatus = status;
    r.sReason = status == 200 ? "OK" : "Status";
    r.sBody = body;
    r.arrHeaders = std::move(headers);
    return r;
}

class HttpGetTest : public ::testing::Test {
  protected:
    // The redirect pages need the address of the running server, so they are built here, after the
    // server member exists. Every test gets a fresh fixture and therefore the full set of pages.
    void SetUp() override {
        ClearLoggedLines();
        server.SetResponse("/ok", Page(200, "<html>quote 101.25</html>"));
        server.SetResponse("/unauthorized", Page(401, "login first"));
        server.SetResponse("/missing", Page(404, "no such page"));
        server.SetResponse("/broken", Page(500, "server error page"));
        server.SetResponse("/empty", Page(200, ""));
        server.SetResponse("/r301", Page(301, "moved", {"Location: " + server.Url("/ok")}));
        server.SetResponse("/r302", Page(302, "found", {"Location: " + server.Url("/ok")}));
        server.SetResponse("/r303", Page(303, "see", {"Location: " + server.Url("/ok")}));
        server.SetResponse("/relative", Page(302, "", {"Location: /ok"}));
        // Leads to /r302, which redirects again to /ok; this chain needs one redirect more than is
        // followed.
        server.SetResponse("/twice", Page(302, "", {"Location: " + server.Url("/r302")}));
        server.SetResponse("/to-missing", Page(302, "", {"Location: " + server.Url("/missing")}));
        server.SetResponse("/to-broken", Page(302, "", {"Location: " + server.Url("/broken")}));
        // The header name is matched with its exact case, so "location" counts as no new location.
        server.SetResponse("/lower", Page(302, "", {"location: " + server.Url("/ok")}));
        // This name contains "Location: " in its middle; a plain search within the line would
        // wrongly take it.
        server.SetResponse("/content-location",
                           Page(302, "", {"Content-Location: " + server.Url("/ok")}));
        // This page and the next two redirect to targets that must be refused: another scheme, an
        // address without a host, and a local file.
        server.SetResponse("/to-ftp", Page(302, "", {"Location: ftp://127.0.0.1/file"}));
        server.SetResponse("/to-garbage", Page(302, "", {"Location: http://"}));
        server.SetResponse("/to-file", Page(302, "", {"Location: file:///etc/passwd"}));
    }

    // A new server for each test, so its request list starts empty and can be counted exactly.
    CHttpTestServer server;
};

}  // namespace

TEST_F(HttpGetTest, ResultsTextsAndTheSingleRedirect) {
    const std::string kOk = "<html>quote 101.25</html>";
    const std::string kNoLocation = "Error: Site redirects with no new location";
    // The same status can end differently before and after a redirect. A direct 500 gives 0 and
    // its body is appended, while /to-broken gives 2 and the error line replaces the text. A
    // direct 404 gives -1 and keeps the text, and 401 gives 0 without its body. A redirect with a
    // missing or refused target gives 2 and also leaves "before:" as it was.
    struct Case {
        const char *path;
        int result;
        std::string text;      // the text afterwards; it holds "before:" first
        std::string firstLog;  // first log line on channel HTTP, "" for none
    } cases[] = {
        {"/ok", 0, "before:" + kOk, ""},
        {"/empty", 0, "before:", ""},
        {"/unauthorized", 0, "before:", ""},
        {"/missing", -1, "before:", ""},
        {"/broken", 0, "before:server error page", ""},
        {"/r301", 0, "before:" + kOk, ""},
        {"/r302", 0, "before:" + kOk, ""},
        {"/r303", 0, "before:" + kOk, ""},
        {"/relative", 0, "before:" + kOk, ""},
        {"/twice", 2, "*ERR:HTTPSTATUS:302\r\n", "Error: Got status code 302"},
        {"/to-missing", 2, "*ERR:HTTPSTATUS:404\r\n", "Error: Got status code 404"},
        {"/to-broken", 2, "*ERR:HTTPSTATUS:500\r\n", "Error: Got status code 500"},
        {"/lower", 2, "before:", kNoLocation},
        {"/content-location", 2, "before:", kNoLocation},
        {"/to-ftp", 2, "before:", "Error: the redirected URL does not reference a HTTP resource."},
        {"/to-file", 2, "before:", "Error: the redirected URL does not reference a HTTP resource."},
        {"/to-garbage", 2, "before:", "Error: the redirected URL could not be parsed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Lines of the previous row would otherwise be counted with this one.
        ClearLoggedLines();
        CTxt text("before:");
        EXPECT_EQ(HttpGet(server.Url(c.path).c_str(), text, 0), c.result);
        EXPECT_EQ(std::string(text), c.text);
        std::vector<std::string> log = LoggedTexts("HTTP");
        if (c.firstLog.empty()) {
            EXPECT_TRUE(log.empty());
        } else {
            // Such a failure logs two lines: the reason first, then the exit line with code 2,
            // which is also the result.
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0], c.firstLog);
            EXPECT_EQ(log[1], "Error: Exiting with CHttpGetException(2)");
        }
    }

    // A followed redirect reads only the new page: the chain /twice, /r302 stops
    // after the second request.
    auto requests = server.Requests();
    // The list holds the requests of all rows in order. After /twice must come /r302, and the
    // request after that belongs to the next row, so it must not be /ok.
    int twice = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].sTarget == "/twice") {
            ++twice;
            ASSERT_LT(i + 1, requests.size());
            EXPECT_EQ(requests[i + 1].sTarget, "/r302");
            if (i + 2 < requests.size()) {
                EXPECT_NE(requests[i + 2].sTarget, "/ok");
            }
        }
    }
    EXPECT_EQ(twice, 1);
}

TEST_F(HttpGetTest, EveryRequestCarriesExactlyTheTwoHeadersOfTheDownload) {
    CTxt text;
    ASSERT_EQ(HttpGet(server.Url("/r302").c_str(), text, 0), 0);
    auto requests = server.Requests();
    // One followed redirect makes two requests, and both are checked for the same headers.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].sTarget, "/r302");
    EXPECT_EQ(requests[1].sTarget, "/ok");
    for (const auto &request : requests) {
        SCOPED_TRACE(request.sTarget);
        EXPECT_EQ(request.sMethod, "GET");
        std::vector<std::string> others;
        int accept = 0;
        int agent = 0;
        // Sorts the headers into the two expected ones, Host, and the rest. Host is matched by its
        // beginning, since its value depends on the port of the server.
        for (const std::string &h : request.arrHeaders) {
            if (h == "Accept: text/*") {
                ++accept;
            } else if (h == "User-Agent: HTTP_GET") {
                ++agent;
            } else if (h.rfind("Host: ", 0) != 0) {
                others.push_back(h);
            }
        }
        // Counting instead of searching also catches a header that is sent twice.
        EXPECT_EQ(accept, 1);
        EXPECT_EQ(agent, 1);
        // The streamed part is evaluated on failure alone, when the list has a first element.
        EXPECT_TRUE(others.empty()) << others.front();
    }
}

TEST_F(HttpGetTest, UrlsThatAreNotServedGiveOneAndKeepTheText) {
    const std::string port = std::to_string(server.Port());
    // Another scheme, no scheme, plain words and an empty string: each is turned down by its
    // beginning and ends with result 1.
    const std::vector<std::string> urls = {"ftp://127.0.0.1:" + port + "/ok", "127.0.0.1/ok",
                                           "not a url", ""};
    for (const std::string &url : urls) {
        SCOPED_TRACE(url);
        ClearLoggedLines();
        CTxt text("kept");
        EXPECT_EQ(HttpGet(url.c_str(), text, 1), 1);
        EXPECT_EQ(std::string(text), "kept");
        EXPECT_EQ(LoggedTexts("HTTP"),
                  (std::vector<std::string>{"Error: can only use URLs beginning with http://",
                                            "Error: Exiting with CHttpGetException(1)"}));
    }
    CTxt text("kept");
    // A null address is treated like an unusable one and leaves no request behind.
    EXPECT_EQ(HttpGet(nullptr, text, 0), 1);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpGetTest, TransferFailuresReplaceTheTextByTheErrorLine) {
    // The first row aims at a port where nobody listens and expects code 7. The second leaves the
    // code open and checks just the "*ERR:" start.
    struct Case {
        std::string url;
        const char *prefix;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(kvt_test::UnusedLocalPort()) + "/ok", "*ERR:7:"},
        // The server speaks plain http, so no certified TLS peer answers.
        {"https://127.0.0.1:" + std::to_string(server.Port()) + "/ok", "*ERR:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        ClearLoggedLines();
        CTxt text("old text");
        EXPECT_EQ(HttpGet(c.url.c_str(), text, 0), 2);
        std::string got(text);
        // rfind with position 0 tests whether the text begins with the prefix. The old text must
        // be gone, or it would stand first.
        EXPECT_EQ(got.rfind(c.prefix, 0), 0u) << got;
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got.substr(got.size() - 2), "\r\n");
        std::vector<std::string> log = LoggedTexts("HTTP");
        // A transfer failure logs one line, without the "Exiting" line that follows the other
        // errors.
        ASSERT_EQ(log.size(), 1u);
        // "Error: (<code>) <message>" with the code and message of the error line.
        std::string codeAndText = got.substr(5, got.size() - 7);
        // For "*ERR:7:text" and its line end, cutting five characters in front and two behind
        // leaves "7:text", which is logged as "Error: (7) text". The split is at the first colon,
        // as the message may hold more.
        size_t colon = codeAndText.find(':');
        EXPECT_EQ(log[0],
                  "Error: (" + codeAndText.substr(0, colon) + ") " + codeAndText.substr(colon + 1));
    }
}

TEST_F(HttpGetTest, StalledServerEndsWithTheTimeoutOfTheSettings) {
    // One second against a server that stalls for eight, so the request can end early through this
    // setting alone.
    ASSERT_EQ(WriteIniInt("INTERNET", kHttpTimeoutKey, 1), 0);
    HttpTestResponse stall = Page(200, "late");
    stall.iStallMs = 8000;
    server.SetResponse("/stall", stall);
    // The second page stalls in its body rather than before the answer, so the limit must also
    // hold once data has begun to arrive.
    HttpTestResponse stallBody = Page(200, "late body");
    stallBody.iStallBodyMs = 8000;
    server.SetResponse("/stall-body", stallBody);
    for (const char *path : {"/stall", "/stall-body"}) {
        SCOPED_TRACE(path);
        CTxt text;
        EXPECT_EQ(HttpGet(server.Url(path).c_str(), text, 0), 2);
        EXPECT_EQ(std::string(text).rfind("*ERR:28:", 0), 0u) << std::string(text);
    }
    // A null value removes the key. That also keeps the one-second limit from later tests, which
    // share the settings file.
    ASSERT_EQ(WriteIniTxt("INTERNET", kHttpTimeoutKey, nullptr), 0);
    // Read again with the key gone: the default is written back.
    CTxt text;
    EXPECT_EQ(HttpGet(server.Url("/ok").c_str(), text, 0), 0);
    // The fallback of -1 would show a key that was not written back; 60 and 15 are the defaults
    // now stored in the file.
    EXPECT_EQ(ReadIniInt("INTERNET", kHttpTimeoutKey, -1), 60);
    EXPECT_EQ(ReadIniInt("INTERNET", kHttpConnectTimeoutKey, -1), 15);
}

TEST_F(HttpGetTest, CancelFlagEndsAStalledDownloadAtOnce) {
    HttpTestResponse stall = Page(200, "late");
    stall.iStallMs = 8000;
    server.SetResponse("/stall", stall);
    HttpTestResponse stallBody = Page(200, "late body");
    stallBody.iStallBodyMs = 8000;
    server.SetResponse("/stall-body", stallBody);
    for (const char *path : {"/stall", "/stall-body"}) {
        SCOPED_TRACE(path);
        // Written by the canceller thread and read by the callback during the download, hence
        // atomic.
        std::atomic<bool> cancel{false};
        std::thread canceller([&cancel]() {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancel = true;
        });
        const auto start = std::chrono::steady_clock::now();
        CTxt text;
        // The callback is asked repeatedly while the server is silent. The flag rises after 300
        // ms, and the call must be back within 2 s although the stall lasts 8 s.
        const int result = HttpGet(server.Url(path).c_str(), text, 0, [&cancel]() { return cancel.load(); });
        const auto took = std::chrono::steady_clock::now() - start;
        // Joined before the checks: the thread refers to the local flag, and destroying a
        // std::thread that is still joinable ends the program.
        canceller.join();
        EXPECT_EQ(result, 2);
        EXPECT_EQ(std::string(text), "*ERR:42:Download cancelled\r\n");
        EXPECT_LT(took, std::chrono::seconds(2));
    }
    // A flag that is set before the call makes no request; a clear one changes nothing.
    const size_t requests = server.Requests().size();
    CTxt text;
    // The flag is up before the call, so the result is 2 like a cancelled transfer, but the
    // request count stays the same.
    EXPECT_EQ(HttpGet(server.Url("/ok").c_str(), text, 0, []() { return true; }), 2);
    EXPECT_EQ(server.Requests().size(), requests);
    CTxt page;
    EXPECT_EQ(HttpGet(server.Url("/r302").c_str(), page, 0, []() { return false; }), 0);
    EXPECT_EQ(std::string(page), "<html>quote 101.25</html>");
}

TEST_F(HttpGetTest, BodiesAreAppendedBlockByBlockAndCapped) {
    // A zero byte ends what is taken of its 20000-byte block; the next block counts again.
    std::string body(20000, 'a');
    // The first 20000 bytes give up after ten "a", and the 50 "b" come from the second block. With
    // the "x" already there the text has 61 characters.
    body[10] = '\0';
    body += std::string(50, 'b');
    server.SetResponse("/zero", Page(200, body));
    CTxt text("x");
    EXPECT_EQ(HttpGet(server.Url("/zero").c_str(), text, 0), 0);
    EXPECT_EQ(std::string(text), "x" + std::string(10, 'a') + std::string(50, 'b'));

    // One byte more than 16 MiB, which is refused with code 63.
    HttpTestResponse huge = Page(200, std::string(16 * 1024 * 1024 + 1, 'z'));
    server.SetResponse("/huge", huge);
    // Without a stated length the size is not known in advance, so the limit must hold while the
    // body is being read.
    huge.bContentLength = false;
    server.SetResponse("/huge-unsized", huge);
    for (const char *path : {"/huge", "/huge-unsized"}) {
        SCOPED_TRACE(path);
        CTxt big("x");
        EXPECT_EQ(HttpGet(server.Url(path).c_str(), big, 0), 2);
        EXPECT_EQ(std::string(big).rfind("*ERR:63:", 0), 0u);
    }
}

TEST(HttpGetException, CarriesItsCodeAndIsCreatedByClass) {
    // The class object makes an instance on the heap; the caller deletes it, and its code starts
    // at 0.
    CObject *created = CHttpGetException::classCHttpGetException.CreateObject();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(&CHttpGetException::classCHttpGetException));
    EXPECT_TRUE(created->IsKindOf(&CObject::classCObject));
    EXPECT_EQ(static_cast<CHttpGetException *>(created)->m_iCode, 0);
    delete created;
    try {
        ThrowHttpGetException(2);
    } catch (CHttpGetException *e) {
        // The exception is thrown as a pointer, so the handler owns the object and must delete it.
        EXPECT_EQ(e->m_iCode, 2);
        delete e;
    }
}
