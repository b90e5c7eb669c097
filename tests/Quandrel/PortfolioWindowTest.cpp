// Tests of the portfolio window's logic: the context menu per state, commands with
// and without a host, the tooltip and page URL texts, mouse moves and clicks,
// percentages, data source and reference mode, sorting by each sort command, and
// the hovered position forgotten when the list changes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/System/Settings.h"
#include "Core/Text/Txt.h"
#include "Platform/MessageBox.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PortfolioHost.h"
#include "Quandrel/PortfolioView.h"
#include "tests/Quandrel/SamplePortfolio.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace fs = std::filesystem;

namespace {

// Drives a portfolio without a real window: the fixture connects it to a view that only records,
// some tests add a recording host, and the tests feed in mouse points and command ids. What comes
// out is read back from the recorders, the message boxes, the settings file and the saved
// portfolio file. The fixture deletes the settings file before it builds the portfolio, so a test
// starts from the default settings. Row and bar rectangles are set by hand, as nothing here
// paints, and hit tests depend on those numbers.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("PortfolioWindowTest");

// Reads the settings themselves and not the portfolio's getters, so a check with it proves that a
// value was written and not just held in memory.
std::string Setting(const char *section, const char *key) {
    CTxt value;
    ReadIniTxt(section, key, "", value);
    return TxtStr(value);
}

// A host that records its calls and answers as told.
class CFakeHost : public CKVTPortfolioHost {
  public:
    // Answers the same text for any position. While m_sTooltip is empty the portfolio still shows
    // its own text, which MouseMovesAndClicks relies on with this host set.
    int GetTooltipText(CKVTPosition *, CTxt &text) override {
        text = m_sTooltip.c_str();
        return 0;
    }
    // Only notes the call. The position may be null, for a click beside the rows, so it is stored
    // and not read.
    int OnMouseButton(CKVTPortfolio *window, int message, CKVTPosition *pos) override {
        m_arrMouse.push_back({window, message, pos});
        return 0;
    }
    // Fills in the position the portfolio created, and does so before answering, even when the
    // answer is a refusal. With these values the saved line starts "NEW,10,10.000000".
    int AddPosition(CKVTPosition *pos) override {
        ++m_nAdd;
        pos->m_sSymbol = "NEW";
        pos->m_iShares = 10;
        pos->m_dEntry = 10.0;
        return m_iAnswer;
    }
    // Notes the call first, so that a null position is recorded too. The target of 999 is set
    // whatever the answer is; a test on cancelling must therefore look into the saved file, not at
    // the position in memory.
    int ModifyPosition(CKVTPosition *pos) override {
        m_arrModified.push_back(pos);
        if (pos != nullptr) pos->m_dTarget = 999.0;
        return m_iAnswer;
    }
    // Stores the pointer without touching it, since null arrives when no position is hovered.
    // Nothing is removed from the portfolio here.
    int ClosePosition(CKVTPosition *pos) override {
        m_arrClosed.push_back(pos);
        return m_iAnswer;
    }

    // Both pointers are borrowed from the portfolio under test and serve for comparison; they are
    // of no use once the list has been reloaded.
    struct SMouse {
        CKVTPortfolio *pWindow;
        int iMessage;
        CKVTPosition *pPos;
    };
    std::string m_sTooltip;
    // Shared answer to add, modify and close: 0 confirms, -1 cancels.
    int m_iAnswer = 0;
    int m_nAdd = 0;
    std::vector<SMouse> m_arrMouse;
    std::vector<CKVTPosition *> m_arrModified;
    std::vector<CKVTPosition *> m_arrClosed;
};

// A view that records what the portfolio asks of it.
class CFakeView : public CKVTPortfolioView {
  public:
    // Counts repaint requests without painting. A paint would place the rows anew and overwrite
    // the rectangles set by LoadSampleRows.
    void Invalidate() override { ++m_nInvalidate; }
    void ResizeAndShow(int width, int height) override {
        m_iWidth = width;
        m_iHeight = height;
    }
    // Keeps the texts in the order shown, so that a test can tell from the size whether a mouse
    // move brought a further tooltip.
    void ShowTooltip(const std::string &text) override { m_arrTooltips.push_back(text); }
    void ShowContextMenu(const CPortfolioMenu &menu) override { m_arrMenus.push_back(menu); }
    // The object's own address serves as a handle that is not null; there is no toolkit window
    // behind it.
    kvt::WindowHandle Handle() override { return this; }

    int m_nInvalidate = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::vector<std::string> m_arrTooltips;
    std::vector<CPortfolioMenu> m_arrMenus;
};

// The view and the host are declared before the portfolio, which holds plain pointers to them, so
// they outlive it also when members are destroyed in reverse order.
class PortfolioWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The settings file has to go before the portfolio is built, because the constructor takes
        // its percentages and modes from there. The error_code form keeps an absent file from
        // throwing.
        char ini[kIniPathBufSize];
        GetIniFile(ini);
        std::error_code ec;
        fs::remove(ini, ec);
        // The log is shared by the tests of the program, and one of them compares the whole list
        // of "Portfolio" lines, so older lines must not remain.
        kvt_test::ClearLoggedLines();
        // Takes the place of real message boxes, which would wait for a user. The answer is read
        // at the time of the call, so a test may set m_eAnswer just before the command that asks.
        kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            std::lock_guard<std::mutex> lock(m_mtxBoxes);
            m_arrBoxes.push_back(r);
            return m_eAnswer;
        });
        m_portfolio = std::make_unique<CKVTPortfolio>();
        m_portfolio->SetView(&m_view);
    }
    void TearDown() override {
        // The portfolio goes first, while view, host and sink still exist. The sink holds this
        // fixture's address and must be taken out before the fixture is gone.
        m_portfolio.reset();
        kvt::SetMessageSink(nullptr);
    }

    // Loads the sample and gives row i the rectangle (0, 100 i, 500, 100 i + 90)
    // and a bar from 100 to 500 at one pixel per 0.1 percent.
    void LoadSampleRows() {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(kvt_test::LoadSamplePortfolio(*m_portfolio), 6);
        for (int i = 0; i < m_portfolio->GetPositionCount(); ++i) {
            CKVTPosition *pos = m_portfolio->GetPosition(i);
            // Rows are 90 high at a step of 100, so 10 pixels stay free under each. The tests use
            // y = 95, between row 0 and row 1, as empty space, and x = 10 as a point in the row
            // but left of its bar.
            pos->m_rcRow = {0, 100 * i, 500, 100 * i + 90};
            pos->m_rcBar = {100, 100 * i + 20, 500, 100 * i + 80};
            // The bar's centre, x = 300, stands for the entry price. At 10 pixels per percent, x =
            // 350 means 5 percent above the entry.
            pos->m_dPixPerPercent = 10.0;
        }
    }
    // The index is the place in the current order, so after a sort the same number can give
    // another position.
    CKVTPosition *Row(int i) { return m_portfolio->GetPosition(i); }
    static SPixelPoint At(int x, int y) { return SPixelPoint{x, y}; }
    // Copies the texts under the same lock the sink takes, so the caller compares a list that no
    // longer changes.
    std::vector<std::string> BoxTexts() {
        std::lock_guard<std::mutex> lock(m_mtxBoxes);
        std::vector<std::string> out;
        for (const kvt::MsgRequest &r : m_arrBoxes) out.push_back(r.sText);
        return out;
    }
    // Shows what a save has really put on the temp drive, apart from the state of the objects in
    // memory.
    std::string ReadPortfolioFile() {
        return kvt_test::ReadFileBytes(m_drive.Path("Work/Sample.quma"));
    }

    const kvt_test::TempDrive &m_drive = kvt_test::ProgramDrive("PortfolioWindowTest");
    CFakeView m_view;
    CFakeHost m_host;
    std::unique_ptr<CKVTPortfolio> m_portfolio;
    std::mutex m_mtxBoxes;
    std::vector<kvt::MsgRequest> m_arrBoxes;
    kvt::EMsgAnswer m_eAnswer = kvt::EMsgAnswer::kOk;
};

// The menu as lines "id label [x]" ("-" for a separator, "> label" and indented
// lines for the sub-menu).
std::vector<std::string> MenuLines(const CPortfolioMenu &menu, const std::string &indent = "") {
    std::vector<std::string> lines;
    for (const SPortfolioMenuItem &item : menu) {
        if (item.IsSeparator()) {
            lines.push_back(indent + "-");
        } else if (item.IsSubMenu()) {
            lines.push_back(indent + "> " + item.sLabel);
            // The sub-menu's lines come from the same function with two more blanks of indent and
            // follow their label directly, which makes a nested menu one flat list to compare.
            for (const std::string &l : MenuLines(item.arrSub, indent + "  ")) lines.push_back(l);
        } else {
            lines.push_back(indent + std::to_string(item.iId) + " " + item.sLabel +
                            (item.bChecked ? " [x]" : ""));
        }
    }
    return lines;
}

}  // namespace

// Compares complete menus, so an item added, dropped or moved shows up as well as a changed label.
// The states are reached through the commands themselves, not by setting members.
TEST_F(PortfolioWindowTest, ContextMenuPerState) {
    LoadSampleRows();
    // The part both menus share, 22 lines in the state of a new portfolio. Its order matters,
    // because the second half of the test changes single lines by index.
    const std::vector<std::string> tail = {
        "-",
        "64022 Hide Position Details",
        "64023 Hide Scale",
        "-",
        "> Sort by",
        "  64004 Profit Amount($) - Ascending",
        "  64005 Profit Percent(%) - Ascending",
        "  64006 Symbol - Ascending",
        "  -",
        "  64007 Profit Amount($) - Descending",
        "  64008 Profit Percent(%) - Descending",
        "  64009 Symbol - Descending",
        "-",
        "64014 Export current Positions to Spreadsheet",
        "-",
        "64015 Data Source - Internet [x]",
        "64016 Data Source - TradeStation",
        "64017 Data Source - MultiCharts",
        "-",
        "64018 Display Global (%) [x]",
        "64019 Display Global ($)",
        "64020 Display Local (%)",
    };

    // Over a row (TSLA is row 4): the position items first.
    m_portfolio->OnContextMenu(At(10, 410));
    // y = 410 lies in row 4, which spans 400 to 490. Opening the menu also sets the hovered
    // position, the one the position commands then work on.
    ASSERT_EQ(m_portfolio->GetHoveredPosition(), Row(4));
    std::vector<std::string> expected = {
        "64003 Add new Position",
        "64002 Modify Position: TSLA - 50 Short",
        "64001 Close Position: TSLA - 50 Short",
        "-",
        "64010 Chart & News for TSLA (Google)",
        "64011 Chart & News for TSLA (Yahoo)",
        "64012 Chart & News for TSLA (WSJ)",
        "64013 Fundamentals for TSLA",
    };
    expected.insert(expected.end(), tail.begin(), tail.end());
    ASSERT_EQ(m_view.m_arrMenus.size(), 1u);
    EXPECT_EQ(MenuLines(m_view.m_arrMenus[0]), expected);

    // On empty space: no position items, the hovered position cleared; other
    // states change the toggles and check marks.
    m_portfolio->OnPortfolioCommand(kCmdToggleDetails);
    // The toggles flip what a new portfolio starts with, shown on, so a single command each leads
    // to "Show ..." in the menu and "NO" in the settings.
    m_portfolio->OnPortfolioCommand(kCmdToggleScale);
    m_portfolio->OnPortfolioCommand(kCmdSourceMultiCharts);
    m_portfolio->OnPortfolioCommand(kCmdRefLocalPercent);
    m_portfolio->OnContextMenu(At(10, 95));
    EXPECT_EQ(m_portfolio->GetHoveredPosition(), nullptr);
    expected = {"64003 Add new Position"};
    expected.insert(expected.end(), tail.begin(), tail.end());
    expected[2] = "64022 Show Position Details";
    expected[3] = "64023 Show Scale";
    expected[16] = "64015 Data Source - Internet";
    expected[18] = "64017 Data Source - MultiCharts [x]";
    expected[20] = "64018 Display Global (%)";
    expected[22] = "64020 Display Local (%) [x]";
    ASSERT_EQ(m_view.m_arrMenus.size(), 2u);
    EXPECT_EQ(MenuLines(m_view.m_arrMenus[1]), expected);
    EXPECT_EQ(Setting("Portfolio", "ShowTT"), "NO");
    EXPECT_EQ(Setting("Portfolio", "ShowScale"), "NO");
    // The three source items map to 1 to 3 in menu order, so the last one is stored as 3; the
    // three reference modes are counted the same way.
    EXPECT_EQ(Setting("Portfolio", "DataSource"), "3");
    EXPECT_EQ(Setting("Portfolio", "RefMode"), "3");
}

// A position without a price counts as profit 0 and so sorts between the loss and the gains, as
// MSFT does. Amount and percent give different orders: AAPL beats XOM with 800 to 600, but loses
// with 5.33 to 5.45 percent.
TEST_F(PortfolioWindowTest, SortCommandsOrderTheRows) {
    LoadSampleRows();
    struct SCase {
        int iCommand;
        const char *pszOrder;
    } cases[] = {
        // Profits: AAPL +800, ESZ5 +4 (stock-like shares 2), MSFT 0 (no price),
        // NVDA +1040, TSLA -300, XOM +600.
        {kSortProfitAsc, "TSLA MSFT ESZ5 XOM AAPL NVDA"},
        {kSortProfitDesc, "NVDA AAPL XOM ESZ5 MSFT TSLA"},
        // Percents: AAPL +5.33, ESZ5 +0.04, MSFT 0, NVDA +13, TSLA -3, XOM +5.45.
        {kSortPercentAsc, "TSLA MSFT ESZ5 AAPL XOM NVDA"},
        {kSortPercentDesc, "NVDA XOM AAPL ESZ5 MSFT TSLA"},
        {kSortSymbolAsc, "AAPL ESZ5 MSFT NVDA TSLA XOM"},
        {kSortSymbolDesc, "XOM TSLA NVDA MSFT ESZ5 AAPL"},
    };
    // The list is not reloaded between the cases, so each sort starts from the order the one
    // before has left.
    for (const SCase &c : cases) {
        m_portfolio->OnPortfolioCommand(c.iCommand);
        std::string order;
        for (int i = 0; i < m_portfolio->GetPositionCount(); ++i)
            order += (i ? " " : "") + std::string(TxtStr(Row(i)->m_sSymbol));
        EXPECT_EQ(order, c.pszOrder) << c.iCommand;
        // The sort type is asked of the class and not of an object: it is shared by the portfolios
        // of the program.
        EXPECT_EQ(CKVTPortfolio::GetSortType(), c.iCommand);
    }
    // A menu sort is not written to the settings.
    EXPECT_EQ(Setting("Portfolio", "SortType"), "64004");
}

// AAPL is 100 shares entered at 150: a cursor price of 160 gives 10 x 100 = 1000 profit and 10 /
// 150 = 6.67 percent.
TEST_F(PortfolioWindowTest, TooltipTexts) {
    LoadSampleRows();
    CKVTPosition *aapl = Row(0);
    CTxt text;
    m_portfolio->BuildTooltipText(aapl, 160.0, text);
    CTxt form8;
    // The first part is taken from the position's own formatting, so this test fixes only the
    // cursor line that follows it.
    aapl->Format(form8, 8, 0);
    // The cursor line: profit 100 x 10, change +6.67 %.
    EXPECT_EQ(std::string(TxtStr(text)),
              std::string(TxtStr(form8)) + "Cursor: 160.00 (1000.00$ 6.67%)");

    // A short position shows the plain price change, not turned.
    CKVTPosition *tsla = Row(4);
    // TSLA is 50 short at 200. At 190 the profit is (190 - 200) x -50 = 500, while the percentage
    // keeps the sign of the price move, -10 / 200 = -5 percent.
    m_portfolio->BuildTooltipText(tsla, 190.0, text);
    EXPECT_NE(std::string(TxtStr(text)).find("Cursor: 190.00 (500.00$ -5.00%)"), std::string::npos);

    // The host's text wins, and every text is cut to 1014 characters.
    m_portfolio->SetHost(&m_host);
    m_host.m_sTooltip = std::string(1500, 'x');
    m_portfolio->BuildTooltipText(aapl, 160.0, text);
    EXPECT_EQ(std::string(TxtStr(text)), std::string(1014, 'x'));
    m_host.m_sTooltip = "host text";
    m_portfolio->BuildTooltipText(aapl, 160.0, text);
    EXPECT_STREQ(TxtStr(text), "host text");
}

// The symbol is percent-encoded before it goes into the address, otherwise '#', '&' or '/' in it
// would be read as part of the address's structure. A dot stays, so "BRK.B" is unchanged, while a
// blank becomes "%20".
TEST_F(PortfolioWindowTest, PageUrls) {
    struct SCase {
        int iId;
        const char *pszKey;
        const char *pszSymbol;
        const char *pszUrl;
    } cases[] = {
        {kCmdChartGoogle, "URLGoogle", "AAPL", "https://www.google.com/finance?q=AAPL"},
        {kCmdChartYahoo, "URLYahoo", "BRK.B", "https://finance.yahoo.com/echarts?s=BRK.B"},
        {kCmdChartWsj, "URLWSJ", "ES#Z5", "https://quotes.wsj.com/ES%23Z5"},
        {kCmdFundamentals, "URLFUND", "A&B/../x y", "https://finance.yahoo.com/q/ks?s=A%26B%2F..%2Fx%20y"},
    };
    for (const SCase &c : cases) {
        CTxt url;
        EXPECT_EQ(CKVTPortfolio::BuildPageUrl(c.iId, c.pszSymbol, url), 0);
        EXPECT_STREQ(TxtStr(url), c.pszUrl);
        EXPECT_FALSE(Setting("Portfolio", c.pszKey).empty()) << "default written back";
    }
    // Only "%s" is filled; other '%' sequences stay literal, never a format.
    ASSERT_EQ(WriteIniTxt("Portfolio", "URLGoogle", "http://h/%d/%s?a=%n&b=%s%%"), 0);
    CTxt url;
    // Both places are filled with the encoded symbol, in which '$' has become "%24". The inserted
    // percent sign is not taken for a placeholder, and "%%" stays two characters.
    CKVTPortfolio::BuildPageUrl(kCmdChartGoogle, "M$FT", url);
    EXPECT_STREQ(TxtStr(url), "http://h/%d/M%24FT?a=%n&b=M%24FT%%");
    // A command that has no page is answered with -1.
    EXPECT_EQ(CKVTPortfolio::BuildPageUrl(kCmdExportSnapshot, "AAPL", url), -1);
}

TEST_F(PortfolioWindowTest, DoubleClickRunsTheConfiguredCommand) {
    LoadSampleRows();
    m_portfolio->SetHost(&m_host);
    // Default 1: modify the position under the mouse, then save.
    m_portfolio->OnLDoubleClick(At(10, 310));
    ASSERT_EQ(m_host.m_arrModified.size(), 1u);
    EXPECT_EQ(m_host.m_arrModified[0], Row(3));
    // The 999 comes from the fake host, so finding it in the file proves that a confirmed modify
    // was followed by a save.
    EXPECT_NE(ReadPortfolioFile().find("NVDA,20,400.000000,999.000000"), std::string::npos);

    // 3: the Yahoo page of the symbol in the browser (a script that keeps its arguments).
    const std::string args = m_drive.Path("browser-args.txt");
    // The script stands in for the browser and writes its arguments one per line. It needs the
    // execute right set below to be started.
    const std::string script = m_drive.Path("browser.sh");
    ASSERT_TRUE(kvt_test::WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + args + "\n"));
    fs::permissions(script, fs::perms::owner_all);
    ASSERT_EQ(WriteIniTxt("INTERNET", "Browser", script.c_str()), 0);
    // The setting is changed while the portfolio exists and holds for the next double click,
    // without building a new one.
    ASSERT_EQ(WriteIniInt("Portfolio", "PositionDoubleClick", 3), 0);
    m_portfolio->OnLDoubleClick(At(10, 10));
    std::string seen;
    // The script runs as a process of its own, so its file appears some time after the call. The
    // loop waits at most 200 x 10 ms = 2 seconds and ends with the first text it finds.
    for (int i = 0; i < 200 && seen.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen = kvt_test::ReadFileBytes(args);
    }
    // A single line means the address arrived as one argument.
    EXPECT_EQ(seen, "https://finance.yahoo.com/echarts?s=AAPL\n");
    EXPECT_EQ(m_portfolio->GetHoveredPosition(), Row(0));

    // Empty space: nothing.
    m_portfolio->OnLDoubleClick(At(10, 95));
    EXPECT_EQ(m_host.m_arrModified.size(), 1u);
    // A double click on empty space leaves the hovered position as it was, unlike the context
    // menu, which clears it there.
    EXPECT_EQ(m_portfolio->GetHoveredPosition(), Row(0));
}

TEST_F(PortfolioWindowTest, PositionCommandsThroughTheHost) {
    LoadSampleRows();
    // Without host: the error boxes, nothing else.
    m_portfolio->OnPortfolioCommand(kCmdClosePosition);
    m_portfolio->OnPortfolioCommand(kCmdModifyPosition);
    m_portfolio->OnPortfolioCommand(kCmdAddPosition);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Missing Position interface function!",
                                                    "Missing Position interface function!",
                                                    "Missing Add Position function!"}));
    EXPECT_EQ(m_portfolio->GetPositionCount(), 6);

    m_portfolio->SetHost(&m_host);
    // Close and modify without a hovered position hand null to the host.
    m_portfolio->OnPortfolioCommand(kCmdClosePosition);
    // No mouse event has happened yet in this test, so there is no hovered position to hand over.
    ASSERT_EQ(m_host.m_arrClosed.size(), 1u);
    EXPECT_EQ(m_host.m_arrClosed[0], nullptr);

    // Add: confirmed appends and saves; cancelled destroys the new position.
    m_portfolio->OnPortfolioCommand(kCmdAddPosition);
    EXPECT_EQ(m_portfolio->GetPositionCount(), 7);
    EXPECT_NE(ReadPortfolioFile().find("NEW,10,10.000000"), std::string::npos);
    m_host.m_iAnswer = -1;
    m_portfolio->OnPortfolioCommand(kCmdAddPosition);
    // The second count shows that the host was asked again; the list stays at 7 because its answer
    // was -1.
    EXPECT_EQ(m_host.m_nAdd, 2);
    EXPECT_EQ(m_portfolio->GetPositionCount(), 7);

    // Modify cancelled: no save.
    m_portfolio->OnContextMenu(At(10, 10));
    // The context menu call before has made AAPL the hovered position, so the host gets a real one
    // and sets its target to 999. That the file lacks this number shows that nothing was saved.
    m_portfolio->OnPortfolioCommand(kCmdModifyPosition);
    EXPECT_EQ(ReadPortfolioFile().find("999.000000"), std::string::npos);
}

TEST_F(PortfolioWindowTest, ExportCommandAsksToView) {
    LoadSampleRows();
    // Declines the question whether to view the file, so that the test needs no viewer program.
    m_eAnswer = kvt::EMsgAnswer::kNo;
    m_portfolio->OnPortfolioCommand(kCmdExportSnapshot);
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    // The box names the path as the program sees it, on C:, while the file is looked up below at
    // its place on the temp drive.
    EXPECT_EQ(boxes[0], "C:/Database/QUMA/Sample_Snapshot.csv\r\n\r\nView exported file?\r\n");
    EXPECT_FALSE(kvt_test::ReadFileBytes(m_drive.Path("Database/QUMA/Sample_Snapshot.csv")).empty());
}

TEST_F(PortfolioWindowTest, MouseMovesAndClicks) {
    LoadSampleRows();
    // The host's tooltip text is left empty, so the portfolio's own text appears.
    m_portfolio->SetHost(&m_host);
    // Over AAPL's bar, 50 pixels right of the centre (300): +5 %, 157.50.
    m_portfolio->OnMouseMove(At(350, 50));
    EXPECT_EQ(m_portfolio->GetHoveredPosition(), Row(0));
    // 50 pixels at 10 per percent are 5 percent, and 150 x 1.05 = 157.50. On 100 shares that is
    // the 750.00 of the tooltip.
    EXPECT_DOUBLE_EQ(m_portfolio->GetCursorPrice(), 157.5);
    ASSERT_EQ(m_view.m_arrTooltips.size(), 1u);
    EXPECT_NE(m_view.m_arrTooltips[0].find("Cursor: 157.50 (750.00$ 5.00%)"), std::string::npos);
    EXPECT_EQ(m_view.m_nInvalidate, 1);
    // The same position again: no new repaint.
    m_portfolio->OnMouseMove(At(360, 50));
    EXPECT_EQ(m_view.m_nInvalidate, 1);
    // Off the rows: cursor price 0, the hovered position stays, no tooltip.
    m_portfolio->OnMouseMove(At(10, 95));
    EXPECT_EQ(m_portfolio->GetCursorPrice(), 0.0);
    EXPECT_EQ(m_portfolio->GetHoveredPosition(), Row(0));
    // The second text came from the move to x = 360 within the same row: tooltips follow each of
    // these two moves, the repaint only the change of row.
    EXPECT_EQ(m_view.m_arrTooltips.size(), 2u);
    // Details off: no tooltip.
    m_portfolio->OnPortfolioCommand(kCmdToggleDetails);
    m_portfolio->OnMouseMove(At(350, 150));
    EXPECT_EQ(m_view.m_arrTooltips.size(), 2u);
    // Switching the details off stops the tooltips, not the tracking of the hovered position.
    EXPECT_EQ(m_portfolio->GetHoveredPosition(), Row(1));

    m_portfolio->OnLButton(kMsgLButtonDown, At(10, 210));
    m_portfolio->OnLButton(kMsgLButtonUp, At(10, 95));
    ASSERT_EQ(m_host.m_arrMouse.size(), 2u);
    EXPECT_EQ(m_host.m_arrMouse[0].pWindow, m_portfolio.get());
    EXPECT_EQ(m_host.m_arrMouse[0].iMessage, kMsgLButtonDown);
    EXPECT_EQ(m_host.m_arrMouse[0].pPos, Row(2));
    EXPECT_EQ(m_host.m_arrMouse[1].iMessage, kMsgLButtonUp);
    // A click beside the rows is still reported, with null. The position is looked up at the
    // click's own point, as row 1 was hovered before.
    EXPECT_EQ(m_host.m_arrMouse[1].pPos, nullptr);

    m_portfolio->MoveToRect({20, 30, 820, 630});
    // The view gets a size, not edges: 820 - 20 = 800 and 630 - 30 = 600.
    EXPECT_EQ(m_view.m_iWidth, 800);
    EXPECT_EQ(m_view.m_iHeight, 600);
}

TEST_F(PortfolioWindowTest, HoveredPositionForgottenWhenTheListChanges) {
    LoadSampleRows();
    m_portfolio->OnContextMenu(At(10, 10));
    ASSERT_NE(m_portfolio->GetHoveredPosition(), nullptr);
    // Row 0 is hovered and row 5 removed: the hover is dropped for a change anywhere in the list,
    // not only when its own position goes.
    m_portfolio->RemovePosition(Row(5));
    EXPECT_EQ(m_portfolio->GetHoveredPosition(), nullptr);

    LoadSampleRows();
    m_portfolio->OnContextMenu(At(10, 10));
    ASSERT_NE(m_portfolio->GetHoveredPosition(), nullptr);
    // Loading replaces the position objects, so a kept pointer would refer to one that no longer
    // exists.
    LoadSampleRows();
    EXPECT_EQ(m_portfolio->GetHoveredPosition(), nullptr);

    m_portfolio->OnContextMenu(At(10, 10));
    m_portfolio->DeleteAllPositions();
    EXPECT_EQ(m_portfolio->GetHoveredPosition(), nullptr);
}

// The limit of 1 percent is itself allowed: 1.0 is taken, 0.5 and 0.99 are refused with -1, and a
// refused value leaves the old one in place.
TEST_F(PortfolioWindowTest, PercentagesSourceAndReferenceMode) {
    EXPECT_EQ(m_portfolio->SetPercentTarget(0.5), -1);
    EXPECT_EQ(m_portfolio->GetPercentTarget(), 3.0);
    EXPECT_EQ(m_portfolio->SetPercentTarget(1.0), 0);
    EXPECT_EQ(m_portfolio->GetPercentTarget(), 1.0);
    EXPECT_EQ(Setting("Portfolio", "PercentTarget"), "1.0000");
    EXPECT_EQ(m_portfolio->SetPercentStop(0.99), -1);
    EXPECT_EQ(m_portfolio->SetPercentStop(2.5), 0);
    EXPECT_EQ(Setting("Portfolio", "PercentStop"), "2.5000");

    double target = 0, stop = 0;
    // The last argument is the side. Long with 1 and 2.5 percent at 200 gives 202 and 195; short
    // mirrors both around the entry, 198 and 205.
    m_portfolio->CalcTargetStop(200.0, target, stop, 1);
    EXPECT_DOUBLE_EQ(target, 202.0);
    EXPECT_DOUBLE_EQ(stop, 195.0);
    m_portfolio->CalcTargetStop(200.0, target, stop, -1);
    EXPECT_DOUBLE_EQ(target, 198.0);
    EXPECT_DOUBLE_EQ(stop, 205.0);

    // The setters return 1 for a change and 0 when the value is already set. Only a change is
    // logged, hence one line for two calls.
    EXPECT_EQ(m_portfolio->SetRefMode(1), 0);
    EXPECT_EQ(m_portfolio->SetRefMode(2), 1);
    EXPECT_EQ(m_portfolio->SetDataSource(1), 0);
    EXPECT_EQ(m_portfolio->SetDataSource(2), 1);
    EXPECT_EQ(kvt_test::LoggedTexts("Portfolio"),
              (std::vector<std::string>{"Ref Mode Changed: 1 -> 2",
                                        "Source Changed: Internet(1) -> Tradestation(2)"}));
    // A new portfolio window takes them from the settings.
    CKVTPortfolio other;
    EXPECT_EQ(other.GetRefMode(), 2);
    EXPECT_EQ(other.GetDataSource(), 2);
    EXPECT_EQ(other.GetPercentStop(), 2.5);
}

// An entry the user has made, such as colour 5, is kept, and absent ones are added. Colour 1 is
// the exception: "Default" is set back to black even when another value stands there.
TEST_F(PortfolioWindowTest, DefaultGraphObjectsKeepUserEntries) {
    ASSERT_EQ(WriteIniTxt("COLOR", "5", "ColorPosPos|Green"), 0);
    ASSERT_EQ(WriteIniTxt("COLOR", "1", "Default|White"), 0);
    EXPECT_EQ(m_portfolio->SetDefaultGraphObjects(), 0);
    EXPECT_EQ(Setting("COLOR", "1"), "Default|Black");
    EXPECT_EQ(Setting("COLOR", "5"), "ColorPosPos|Green");
    EXPECT_EQ(Setting("COLOR", "2"), "ColorBackground|Cyan");
    EXPECT_EQ(Setting("PEN", "1"), "PenPosFrame|Blue|3");
    EXPECT_EQ(Setting("FONT", "2"), "FontCR|Arial|10|Normal|1|");
    EXPECT_EQ(Setting("FONT", "4"), "FontSym|Arial|18|Bold|");
    // The background is the named colour "ColorBackground" (cyan).
    EXPECT_EQ(m_portfolio->GetBackgroundColor(), 0xFFFF00u);
}
