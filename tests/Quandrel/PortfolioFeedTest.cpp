// Tests of the price feed: the timer road over quote files of every kind, the
// broker export rule, the thread's pass with its 20-second interval, and the
// Internet refresh end to end against pages served on 127.0.0.1, with a stalled
// page that shutdown cancels at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Core/System/HttpGet.h"
#include "Core/System/Settings.h"
#include "Core/Time/KVTDateTime.h"
#include "Platform/Clock.h"
#include "Platform/MessageBox.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PriceUpdateThread.h"
#include "Quandrel/QuotePage.h"
#include "tests/Quandrel/FakeMainWindowView.h"
#include "tests/Support/HttpTestServer.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace fs = std::filesystem;
using kvt_test::TempDrive;

namespace {

// Quote files are the meeting point of these tests: a test or an Internet refresh writes one small
// text file per symbol, and UpdateFromQuoteFiles later copies the accepted prices into the
// positions of the loaded portfolio. Each test works on its own temporary drive, starts without a
// settings file and usually loads a few native lines first, since Find can only return what a load
// put in the list. Fixed clock times make the interval rule exact, while the tests with a local
// HTTP server run real threads and measure on the steady clock how quickly a stalled download is
// given up.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("PortfolioFeedTest");

class PortfolioFeedTest : public ::testing::Test {
  protected:
    // The settings file goes before the portfolio is made, so a data source, sort type or quote
    // host stored by one test does not reach the next. The sink answers each message box with OK,
    // which lets a test run with nobody at the screen.
    void SetUp() override {
        char ini[kIniPathBufSize];
        GetIniFile(ini);
        std::error_code ec;
        fs::remove(ini, ec);
        kvt_test::ClearLoggedLines();
        kvt::SetMessageSink([](const kvt::MsgRequest &) { return kvt::EMsgAnswer::kOk; });
        m_portfolio = std::make_unique<CKVTPortfolio>();
    }
    void TearDown() override {
        // The portfolio goes first, while the sink and the clock it was used with are still in
        // place. Both of those belong to the process rather than the fixture, so they are put back
        // here for the next test.
        m_portfolio.reset();
        kvt::ClearFixedClock();
        kvt::SetMessageSink(nullptr);
    }

    // Loads native lines as the portfolio.
    void Load(const std::string &lines) {
        // An ASSERT inside a helper ends only the helper, so after a failed load the calling test
        // goes on and its next Find may return nullptr. The path given to the portfolio uses the
        // drive letter form, while the file itself is written through m_drive.
        ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Work/p.quma"), lines));
        CTxt msg;
        ASSERT_GT(m_portfolio->LoadPortfolio("C:/Work/p.quma", msg), 0) << TxtStr(msg);
    }
    void Quote(const std::string &symbol, const std::string &bytes) {
        ASSERT_TRUE(
            kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/Quotes/" + symbol + ".txt"), bytes));
    }
    std::string QuoteFile(const std::string &symbol) const {
        return kvt_test::ReadFileBytes(m_drive.Path("Database/QUMA/Quotes/" + symbol + ".txt"));
    }
    // Looks the position up by symbol because indexes move: a tick or SortPositions may reorder
    // the list. An unknown symbol gives nullptr, which most callers here dereference at once, so a
    // symbol must have been loaded first.
    CKVTPosition *Find(const char *symbol) {
        for (int i = 0; i < m_portfolio->GetPositionCount(); ++i) {
            CKVTPosition *pos = m_portfolio->GetPosition(i);
            if (std::string(TxtStr(pos->m_sSymbol)) == symbol) return pos;
        }
        return nullptr;
    }

    TempDrive m_drive;
    std::unique_ptr<CKVTPortfolio> m_portfolio;
};

}  // namespace

TEST_F(PortfolioFeedTest, TimerRoadTakesEveryAcceptedQuoteFile) {
    Load("AAA,10,100,110,90,,,\r\nBBB,10,12,13,11,,,\r\nCCC,10,10,11,9,,,\r\n"
         "DDD,10,100,110,90,,,\r\nEEE,10,100,110,90,,,\r\nFFF,10,100,110,90,,,\r\n"
         "GGG,10,100,110,90,,,\r\nHHH,10,100,110,90,,,\r\n");
    ASSERT_EQ(m_portfolio->SetDataSource(2), 1);  // no downloads, but every letter still counts
    // The accepted rows end the price with a capital T or I; DDD has no letter and EEE a small
    // one. CCC shows that the first line counts, 10 and not 11. GGG passes its length, 11,
    // explicitly so that the zero byte and the M behind it also reach the file.
    struct Case {
        const char *symbol;
        std::string file;  // "" for none
        double price;      // the current price after the tick
        bool updated;
    } cases[] = {
        {"AAA", "101.5T\r\n", 101.5, true},
        {"BBB", "  12.30 I  ", 12.3, true},
        {"CCC", "10T\r\n11I\r\n", 10.0, true},
        {"DDD", "101.5", 100.0, false},
        {"EEE", "101.5t\r\n", 100.0, false},
        {"FFF", "0T\r\n", 100.0, false},
        {"GGG", std::string("\x01\xFFgarbage\0M", 11), 100.0, false},
        {"HHH", "", 100.0, false},
    };
    // All positions start at 100, a price no quote file holds, so a refused file shows as an
    // unchanged 100 and an accepted one as a different number. HHH has an empty string and
    // therefore gets no file at all.
    for (const Case &c : cases) {
        Find(c.symbol)->m_dCurrent = 100.0;
        if (!c.file.empty()) Quote(c.symbol, c.file);
    }
    kvt::SetFixedClock(kvt_test::LocalTimePoint(2024, 3, 5, 9, 30, 0));
    m_portfolio->UpdateFromQuoteFiles();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        CKVTPosition *pos = Find(c.symbol);
        ASSERT_NE(pos, nullptr);
        EXPECT_DOUBLE_EQ(pos->m_dCurrent, c.price);
        EXPECT_EQ(pos->m_dtUpdate.IsFilled() != 0, c.updated);
    }
    // Refused files are named once on channel "Quotes", a missing one never.
    const auto quotes = kvt_test::LoggedTexts("Quotes");
    // The four are DDD, EEE, FFF and GGG. The second pass meets the same files and must leave the
    // count at four; otherwise a bad file would add a log line on each timer tick.
    EXPECT_EQ(quotes.size(), 4u);
    m_portfolio->UpdateFromQuoteFiles();
    EXPECT_EQ(kvt_test::LoggedTexts("Quotes").size(), 4u);
    // The list was sorted by the process-wide sort type (profit ascending).
    for (int i = 1; i < m_portfolio->GetPositionCount(); ++i) {
        // Comparing neighbours is enough to prove the whole order, and the test accepts 0 because
        // positions may tie.
        EXPECT_LE(CKVTPortfolio::ComparePositions(*m_portfolio->GetPosition(i - 1),
                                                  *m_portfolio->GetPosition(i),
                                                  CKVTPortfolio::GetSortType()),
                  0);
    }
}

TEST_F(PortfolioFeedTest, BrokerModeExportsWhenThePriceMovedOnePercentSinceTheLastTick) {
    Load("AAA,10,100,103,98,,,\r\nBBB,10,100,103,98,,,\r\nCCC,10,100,103,98,,,\r\n");
    m_portfolio->SetDataSource(4);
    // AAA moves from 100 to 100.99, which is 0.99 percent and just under the limit. CCC has no
    // last price to measure from, so its jump to 150 exports nothing although it is 50 percent
    // above its entry. BBB gets no quote until the second tick.
    Find("AAA")->m_dCurrent = 100.0;
    Find("BBB")->m_dCurrent = 100.0;
    Find("CCC")->m_dCurrent = 0.0;
    Quote("AAA", "100.99I\r\n");
    Quote("CCC", "150.00I\r\n");
    const std::string exportFile = m_drive.Path("Database/QUMA/VQ_IB.quma");
    m_portfolio->UpdateFromQuoteFiles();
    EXPECT_DOUBLE_EQ(Find("AAA")->m_dCurrent, 100.99);
    EXPECT_DOUBLE_EQ(Find("CCC")->m_dCurrent, 150.0);  // no current price: no export
    EXPECT_FALSE(fs::exists(exportFile));
    for (const std::string &t : kvt_test::LoggedTexts("Portfolio")) {
        EXPECT_NE(t.rfind("SetTargetStop:", 0), 0u) << t;
    }

    Quote("BBB", "101.00I\r\n");
    // Clearing the log makes the count below cover the second tick only. In that tick BBB goes
    // from 100 to 101, exactly 1 percent, so the limit itself counts; its target becomes 103.03
    // and its stop 98. AAA and CCC meet their old quotes again, a change of 0 percent, which is
    // why one export line is expected.
    kvt_test::ClearLoggedLines();
    m_portfolio->UpdateFromQuoteFiles();
    CKVTPosition *bbb = Find("BBB");
    EXPECT_DOUBLE_EQ(bbb->m_dCurrent, 101.0);
    EXPECT_NEAR(bbb->m_dTarget, 101.0 * 1.03, 1e-9);  // from the higher of price and entry
    EXPECT_NEAR(bbb->m_dStop, 100.0 * 0.98, 1e-9);
    ASSERT_TRUE(fs::exists(exportFile));
    EXPECT_NE(kvt_test::ReadFileBytes(exportFile).find("BBB,10,"), std::string::npos);
    std::vector<std::string> exports;
    for (const std::string &t : kvt_test::LoggedTexts("Portfolio")) {
        if (t.rfind("SetTargetStop:", 0) == 0) exports.push_back(t);
    }
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_NE(exports[0].find("(LastPrcDiff=1.000000%, LastPrc 100.000000 -> 101.000000 Export=3)"),
              std::string::npos)
        << exports[0];
    // The change counts from the last tick: the same quote again exports nothing.
    kvt_test::ClearLoggedLines();
    m_portfolio->UpdateFromQuoteFiles();
    for (const std::string &t : kvt_test::LoggedTexts("Portfolio")) {
        EXPECT_NE(t.rfind("SetTargetStop:", 0), 0u) << t;
    }
}

TEST_F(PortfolioFeedTest, BusyPortfolioAndRunningDemoSkipTheQuoteFiles) {
    Load("AAA,10,100,110,90,,,\r\nBBB,10,100,110,90,,,\r\n");
    Find("AAA")->m_dCurrent = 100.0;
    Find("BBB")->m_dCurrent = 100.0;
    Quote("AAA", "90I\r\n");
    {
        // The hold lasts until the closing brace, so the price must be checked inside it. With the
        // portfolio busy the quote of 90 is left alone and AAA stays at 100.
        CKVTPortfolio::CBusyHold busy(*m_portfolio);
        m_portfolio->UpdateFromQuoteFiles();
        EXPECT_DOUBLE_EQ(Find("AAA")->m_dCurrent, 100.0);
    }
    // A loaded demo: the quote file is not read, yet the list is sorted on the tick.
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("d.txt"), "INIT\r\nUPD:AAA=1\r\n"));
    CTxt msg;
    ASSERT_EQ(m_portfolio->LoadDemoScript(m_drive.Path("d.txt").c_str(), msg), 2);
    EXPECT_EQ(m_portfolio->IsDemoRunning(), 1);
    ASSERT_EQ(m_portfolio->SortPositions(kSortSymbolDesc), 2);
    EXPECT_STREQ(TxtStr(m_portfolio->GetPosition(0)->m_sSymbol), "BBB");
    // The quote file still says 90, so finding 120 after the tick proves that the demo kept it
    // from being read.
    Find("AAA")->m_dCurrent = 120.0;
    m_portfolio->UpdateFromQuoteFiles();
    EXPECT_DOUBLE_EQ(Find("AAA")->m_dCurrent, 120.0);
    EXPECT_STREQ(TxtStr(m_portfolio->GetPosition(0)->m_sSymbol), "BBB");
    // With AAA at 120 this sort puts AAA first, as BBB stands at its entry price. The drop to 50
    // turns AAA into a loss, so BBB can only be in front afterwards if the tick itself sorted the
    // list again.
    m_portfolio->SortPositions(kSortProfitDesc);
    Find("AAA")->m_dCurrent = 50.0;
    m_portfolio->UpdateFromQuoteFiles();
    EXPECT_STREQ(TxtStr(m_portfolio->GetPosition(0)->m_sSymbol), "BBB");
}

TEST_F(PortfolioFeedTest, ThreadPassRefreshesFirstAtOnceThenEveryTwentySeconds) {
    const auto t0 = kvt_test::LocalTimePoint(2024, 3, 5, 9, 30, 0);
    struct Step {
        int offsetSec;  // from t0
        int layoutBusy;
        int source;
        int refreshed;
        int seconds;    // the seconds field afterwards
    } steps[] = {
        {0, 1, 1, 0, -1},   // layout busy: skipped, the fields stay
        {0, 0, 2, 0, -1},   // TradeStation: no downloads
        {0, 0, 3, 0, -1},   // MultiCharts: no downloads
        {0, 0, 1, 1, 0},    // the first refresh comes at once
        {19, 0, 1, 0, 19},
        {20, 0, 4, 1, 20},  // broker data source refreshes too
        {39, 0, 1, 0, 19},
        {65, 0, 1, 1, 45},  // a late pass refreshes once
        {66, 0, 1, 0, 1},
    };
    // Both values carry over from row to row, so the order of the table matters. The refresh at 20
    // seconds makes that the new start: 39 gives 19, and 65 gives 45 with a single refresh. That
    // pass starts the count again, so 66 gives 1. The seconds field holds the time that had passed
    // before the restart.
    CKVTDateTime last;
    int seconds = -1;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.offsetSec);
        kvt::SetFixedClock(t0 + std::chrono::seconds(s.offsetSec));
        m_portfolio->SetDataSource(s.source);
        EXPECT_EQ(PriceUpdatePass(m_portfolio.get(), s.layoutBusy, last, seconds, 20, {}), s.refreshed);
        EXPECT_EQ(seconds, s.seconds);
    }
    EXPECT_EQ(PriceUpdatePass(nullptr, 0, last, seconds, 20, {}), 0);
    {
        CKVTPortfolio::CBusyHold busy(*m_portfolio);
        // At 200 seconds the last refresh lies 135 seconds back, so the interval alone would allow
        // one. The 0 therefore comes from the busy hold here and from the loaded demo further
        // down, where the clock still stands at the same time.
        kvt::SetFixedClock(t0 + std::chrono::seconds(200));
        EXPECT_EQ(PriceUpdatePass(m_portfolio.get(), 0, last, seconds, 20, {}), 0);
    }
    CTxt msg;
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("d.txt"), "INIT\r\nUPD:AAA=1\r\n"));
    m_portfolio->LoadDemoScript(m_drive.Path("d.txt").c_str(), msg);
    EXPECT_EQ(PriceUpdatePass(m_portfolio.get(), 0, last, seconds, 20, {}), 0);
}

TEST_F(PortfolioFeedTest, InternetRefreshWritesQuoteFilesThatTheTimerTakes) {
    kvt_test::CHttpTestServer server;
    auto page = [](const std::string &body) {
        kvt_test::HttpTestResponse r;
        r.sBody = body;
        return r;
    };
    server.SetResponse("/symbol/AAA", page("<span class='price'>12.345</span>\n"));
    server.SetResponse("/symbol/DDD", page("<span class='price'>7.5</span>\n"));
    server.SetResponse("/symbol/NOPE", page("<p>no price here</p>\n"));
    kvt_test::HttpTestResponse broken = page("");
    broken.iStatus = 503;
    server.SetResponse("/symbol/GONE", broken);
    kvt_test::HttpTestResponse stall = page("<span class='price'>99</span>\n");
    stall.iStallMs = 20000;
    // The symbol ZZZ# has to be requested with its # written as %23, since a plain # would start
    // the fragment part of a URL and be lost from the path.
    server.SetResponse("/symbol/ZZZ%23", stall);
    ASSERT_EQ(WriteIniTxt(kQuotePageSection, kSocialQuoteHostKey, server.Url("").c_str()), 0);

    Load("AAA,10,10,11,9,,,\r\nNOPE,10,10,11,9,,,\r\nGONE,10,10,11,9,,,\r\n"
         "DDD,10,10,11,9,,,\r\nZZZ#,10,10,11,9,,,\r\n");
    ASSERT_EQ(m_portfolio->SortPositions(kSortSymbolAsc), 5);  // AAA DDD GONE NOPE ZZZ#
    Quote("NOPE", "8.00T\r\n");
    // Set by the test thread and polled by the feed thread through the callback, hence atomic.
    // Raising it is the only thing that ends the refresh early.
    std::atomic<bool> exiting{false};
    std::thread feed([&]() { m_portfolio->RefreshFromInternet([&]() { return exiting.load(); }); });
    // The stalled page comes last; wait until the others are through.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Requests().size() < 5 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(server.Requests().size(), 5u);
    const auto stop = std::chrono::steady_clock::now();
    exiting = true;
    feed.join();
    // The page would stall for 20 seconds, so returning within half a second means the running
    // download was cut off, not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::milliseconds(500));

    EXPECT_EQ(QuoteFile("AAA"), "12.35I\r\n");  // the position's precision, 2 decimals
    EXPECT_EQ(QuoteFile("DDD"), "7.50I\r\n");
    EXPECT_EQ(QuoteFile("NOPE"), "8.00T\r\n");  // no price on the page: the file stays
    // GONE answered with status 503 and ZZZ# was cancelled in mid-download. Neither had a quote
    // file before, and neither may get one now.
    EXPECT_FALSE(fs::exists(m_drive.Path("Database/QUMA/Quotes/GONE.txt")));
    EXPECT_FALSE(fs::exists(m_drive.Path("Database/QUMA/Quotes/ZZZ#.txt")));

    m_portfolio->UpdateFromQuoteFiles();
    EXPECT_DOUBLE_EQ(Find("AAA")->m_dCurrent, 12.35);
    EXPECT_DOUBLE_EQ(Find("DDD")->m_dCurrent, 7.5);
    EXPECT_DOUBLE_EQ(Find("NOPE")->m_dCurrent, 8.0);

    // A busy portfolio downloads nothing.
    const size_t before = server.Requests().size();
    {
        CKVTPortfolio::CBusyHold busy(*m_portfolio);
        EXPECT_EQ(m_portfolio->RefreshFromInternet(), 0);
    }
    EXPECT_EQ(server.Requests().size(), before);
}

TEST_F(PortfolioFeedTest, TheDialogsPriceThreadFetchesAtOnceAndStopsDuringAStalledPage) {
    kvt_test::CHttpTestServer server;
    kvt_test::HttpTestResponse quick;
    quick.sBody = "<span class='price'>21.5</span>\n";
    server.SetResponse("/symbol/AAA", quick);
    kvt_test::HttpTestResponse stall = quick;
    stall.iStallMs = 30000;
    server.SetResponse("/symbol/ZZZ", stall);
    ASSERT_EQ(WriteIniTxt(kQuotePageSection, kSocialQuoteHostKey, server.Url("").c_str()), 0);
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/Feed.quma"),
                                         "AAA,10,20,22,19,,,\r\nZZZ,10,20,22,19,,,\r\n"));
    // The settings must be stored before the dialog is made, as it finds its portfolio and sort
    // order there. Sorting by symbol puts AAA ahead of the stalled ZZZ, so the second request
    // shows that AAA's file is done. The dialog has a portfolio of its own; the fixture's is not
    // used.
    ASSERT_EQ(WriteIniTxt("Portfolio", "LastFile", "C:/Database/QUMA/Feed.quma"), 0);
    ASSERT_EQ(WriteIniInt("Portfolio", "SortType", kSortSymbolAsc), 0);
    kvt_test::CFakeMainWindowView view;
    auto dlg = std::make_unique<CLivePortfolioDlg>();
    dlg->AttachView(&view);
    dlg->OnInitDialog();
    // The first refresh comes on the first pass; AAA is through when ZZZ is asked for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Requests().size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(QuoteFile("AAA"), "21.50I\r\n");
    dlg->OnTimer(CLivePortfolioDlg::kTimerId);
    EXPECT_DOUBLE_EQ(dlg->GetPortfolio()->GetPosition(0)->m_dCurrent, 21.5);
    const auto stop = std::chrono::steady_clock::now();
    // The view is detached before the dialog is destroyed. Destruction has to stop the price
    // thread while ZZZ still has most of its 30 seconds to stall, which the 700 millisecond limit
    // checks.
    dlg->AttachView(nullptr);
    dlg.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::milliseconds(700));
    const auto texts = kvt_test::LoggedTexts("Quandrel");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Ending Update"), texts.end());
}
