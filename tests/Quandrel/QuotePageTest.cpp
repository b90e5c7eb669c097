// Tests of the quote-page scanner for both page kinds, the page addresses from the
// host settings, and GetInternetPrice against pages served on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>

#include "Core/System/Settings.h"
#include "Quandrel/QuotePage.h"
#include "tests/Support/HttpTestServer.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TestLogHook.h"

using kvt_test::CHttpTestServer;
using kvt_test::HttpTestResponse;

namespace {

const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("QuotePageTest");

HttpTestResponse Page(int status, const std::string &body) {
    HttpTestResponse r;
    r.iStatus = status;
    r.sReason = status == 200 ? "OK" : "Status";
    r.sBody = body;
    return r;
}

}  // namespace

TEST(QuotePage, ScannerFindsThePriceOfEachKind) {
    kvt_test::CScopedGermanLocale german;
    const std::string m1 = "<meta itemprop=\"price\"\n";
    struct Case {
        int kind;
        std::string page;
        double price;
    } cases[] = {
        // Kind 1: the marker line, then field 2 between double quotes of the next line.
        {1, "<html>\n" + m1 + "content=\"527.83\" />\n</html>", 527.83},
        {1, "<META ITEMPROP=\"PRICE\"\r\ncontent=\"12.5\"\r\n", 12.5},
        {1, "  " + m1 + "content=\"527.83\" />\n", -2},         // leading blanks: no marker
        {1, "<meta itemprop=\"price\" content=\"527.83\" />\n", -2},  // marker must be the line
        {1, m1 + "content=\"n/a\"\n" + m1 + "content=\"3.25\"\n", 3.25},
        {1, m1 + "content=\"0\"\n" + m1 + "content=\"-4\"\n", -2},
        {1, m1 + "content=\"inf\"\n" + m1 + "content=\"nan\"\n" + m1 + "content=\"0x10\"\n", -2},
        {1, m1 + m1 + "content=\"7\"\n", 7.0},  // the second marker's next line counts
        {1, "x\n" + m1, -2},                     // marker on the last line
        {1, "<span class='price'>123.45</span>\n", -2},
        // Kind 0: the marker anywhere in a line, field 2 of that line split at '>'.
        {0, "<div><span class='price'>123.45</span></div>\n", -2},  // field 2 is "<span ..."
        {0, "<span class='price'>123.45</span>\n", 123.45},
        {0, "<SPAN CLASS='PRICE'>99</span>", 99.0},
        {0, "<span class='price'>1e3</span>\n", 1000.0},
        {0, "<span class='price'>--</span>\n<span class='price'>4.5</span>\n", 4.5},
        {0, "<span class='price'>inf</span>\n<span class='price'>nan</span>\n", -2},
        {0, "<span class=\"price\">123.45</span>\n", -2},
        {0, "", -2},
        {0, m1 + "content=\"527.83\"\n", -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_DOUBLE_EQ(ScanQuotePage(c.page.c_str(), c.kind), c.price);
    }
    EXPECT_EQ(ScanQuotePage(nullptr, 0), -2);
    // Any kind other than 1 reads as kind 0.
    EXPECT_DOUBLE_EQ(ScanQuotePage("<span class='price'>5</span>", 7), 5.0);
}

TEST(QuotePage, AddressesComeFromTheHostSettings) {
    ASSERT_EQ(WriteIniTxt(kQuotePageSection, kFinanceQuoteHostKey, nullptr), 0);
    ASSERT_EQ(WriteIniTxt(kQuotePageSection, kSocialQuoteHostKey, nullptr), 0);
    std::string url;
    GetQuotePageUrl("AAPL", 1, url);
    EXPECT_EQ(url, std::string(kFinanceQuoteHostDefault) + "/finance?q=AAPL");
    GetQuotePageUrl("ES#", 0, url);
    EXPECT_EQ(url, std::string(kSocialQuoteHostDefault) + "/symbol/ES%23");
    // The defaults were written back, so the settings file names both hosts.
    std::string host;
    ReadIniStr(kQuotePageSection, kSocialQuoteHostKey, "", host);
    EXPECT_EQ(host, kSocialQuoteHostDefault);

    ASSERT_EQ(WriteIniTxt(kQuotePageSection, kSocialQuoteHostKey, "http://127.0.0.1:8/"), 0);
    GetQuotePageUrl("A/../B", 0, url);
    EXPECT_EQ(url, "http://127.0.0.1:8/symbol/A%2F..%2FB");
}

TEST(QuotePage, InternetPriceFromServedPages) {
    CHttpTestServer server;
    server.SetResponse("/symbol/AAA", Page(200, "<p>\n<span class='price'>12.34</span>\n"));
    server.SetResponse("/finance?q=AAA", Page(200, "<meta itemprop=\"price\"\ncontent=\"56.7\"\n"));
    server.SetResponse("/symbol/NOPRICE", Page(200, "<p>closed</p>\n"));
    server.SetResponse("/symbol/BROKEN", Page(500, "<span class='price'>8.5</span>\n"));
    ASSERT_EQ(WriteIniTxt(kQuotePageSection, kSocialQuoteHostKey, server.Url("").c_str()), 0);
    ASSERT_EQ(WriteIniTxt(kQuotePageSection, kFinanceQuoteHostKey, server.Url("").c_str()), 0);
    kvt_test::ClearLoggedLines();
    struct Case {
        const char *symbol;
        int a, b;
        double price;
    } cases[] = {
        {"AAA", 0, 0, 12.34}, {"AAA", 1, 0, 56.7},   {"AAA", 0, 1, 56.7},
        {"AAA", 2, 0, 12.34}, {"NOPRICE", 0, 0, -2}, {"MISSING", 0, 0, -2},
        {"BROKEN", 0, 0, 8.5},  // a server error page is scanned like any page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_DOUBLE_EQ(GetInternetPrice(c.symbol, c.a, c.b), c.price);
    }
    EXPECT_TRUE(kvt_test::LoggedTexts("GM").empty());

    // A failed download is logged on "GM" with its result, address and error text.
    const std::string dead = "http://127.0.0.1:" + std::to_string(kvt_test::UnusedLocalPort());
    ASSERT_EQ(WriteIniTxt(kQuotePageSection, kSocialQuoteHostKey, dead.c_str()), 0);
    EXPECT_EQ(GetInternetPrice("AAA", 0, 0), -1);
    const auto gm = kvt_test::LoggedTexts("GM");
    ASSERT_EQ(gm.size(), 1u);
    EXPECT_EQ(gm[0].rfind("Download ret=2 (URL=" + dead + "/symbol/AAA, Err=*ERR:7:", 0), 0u) << gm[0];
}
