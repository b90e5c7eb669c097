// Tests of the portfolio painter through the recording surface: the bar geometry
// and colours of positions in each reference mode (long, short, at entry, beyond
// target and stop, no price, zero range), the scale labels and inner ticks, the
// cursor line and price, the marker, the totals and sort lines, the empty
// portfolio, and painting skipped while the list is busy.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Core/System/Settings.h"
#include "Core/Text/Txt.h"
#include "Platform/MessageBox.h"
#include "Platform/RecordingSurface.h"
#include "Quandrel/Portfolio.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

namespace fs = std::filesystem;
using kvt::CRecordingSurface;
using kvt::EDrawOp;
using kvt::SDrawCall;

namespace {

const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("PortfolioPaintTest");

// The default colours of the portfolio (COLORREF 0x00BBGGRR).
constexpr COLORREF kWhite = 0xFFFFFF;  // ColorPosArea
constexpr COLORREF kOlive = 0x008000;  // ColorPosPos
constexpr COLORREF kBlue = 0xFF0000;   // ColorPosMid
constexpr COLORREF kRed = 0x0000FF;    // ColorPosNeg
constexpr COLORREF kCyan = 0xFFFF00;   // ColorBackground

// Client rectangle of the paints: with the recording surface's metrics (FontCR 10:
// footer 125 x 12; FontPrc 12: "+99.99" 36 x 15) and margins 5 and 10, one row runs
// from y 45, its bar from x 229 to 967 (half 369, centre 598), y 59 to 576.
constexpr int kWidth = 1000;
constexpr int kHeight = 600;
constexpr int kHalf = 369;
constexpr int kCentre = 598;

struct SPos {
    const char *pszSymbol;
    int iShares;
    double dEntry, dTarget, dStop, dCurrent;
};

class PortfolioPaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char ini[kIniPathBufSize];
        GetIniFile(ini);
        std::error_code ec;
        fs::remove(ini, ec);
        kvt::SetMessageSink([](const kvt::MsgRequest &) { return kvt::EMsgAnswer::kOk; });
        m_portfolio = std::make_unique<CKVTPortfolio>();
        CTxt msg;
        ASSERT_EQ(m_portfolio->NewPortfolio(msg), 0);
    }
    void TearDown() override {
        m_portfolio.reset();
        kvt::SetMessageSink(nullptr);
    }

    CKVTPosition *Add(const SPos &p) {
        CKVTPosition *pos = new CKVTPosition();
        pos->m_sSymbol = p.pszSymbol;
        pos->m_iShares = p.iShares;
        pos->m_dEntry = p.dEntry;
        pos->m_dTarget = p.dTarget;
        pos->m_dStop = p.dStop;
        m_portfolio->AddPosition(pos);
        pos->m_dCurrent = p.dCurrent;
        return pos;
    }
    void Paint() {
        m_dc.ClearCalls();
        m_portfolio->OnPaint(m_dc, SPixelRect{0, 0, kWidth, kHeight});
    }
    // Rectangles filled with a solid brush of color, in drawing order.
    std::vector<SPixelRect> Rects(COLORREF color) const {
        std::vector<SPixelRect> out;
        for (const SDrawCall &c : m_dc.CallsOf(EDrawOp::kRectangle))
            if (c.brush.iStyle == kvt::kBrushSolid && c.brush.color == color) out.push_back(c.rect);
        return out;
    }
    // The stop-to-target range: the white rectangle drawn with the black range pen.
    std::vector<SPixelRect> Ranges() const {
        std::vector<SPixelRect> out;
        for (const SDrawCall &c : m_dc.CallsOf(EDrawOp::kRectangle))
            if (c.brush.color == kWhite && c.pen.color == 0 && c.pen.iWidth == 1) out.push_back(c.rect);
        return out;
    }
    // Vertical lines at x from y1 to y2.
    int LinesAt(int x, int y1, int y2) const {
        int n = 0;
        for (const SDrawCall &c : m_dc.CallsOf(EDrawOp::kLineTo))
            if (c.points.size() == 2 && c.points[0].x == x && c.points[1].x == x &&
                c.points[0].y == y1 && c.points[1].y == y2)
                ++n;
        return n;
    }
    // Inner scale ticks of the one row: right and left of the centre.
    std::pair<int, int> InnerTicks() const {
        int right = 0, left = 0;
        for (const SDrawCall &c : m_dc.CallsOf(EDrawOp::kLineTo)) {
            if (c.points.size() != 2 || c.points[0].x != c.points[1].x) continue;
            if (c.points[0].y != 59 + 5 || c.points[1].y != 576 - 5) continue;
            if (c.pen.iWidth != 1) continue;  // the cursor line has the frame pen
            if (c.points[0].x > kCentre) ++right;
            if (c.points[0].x < kCentre) ++left;
        }
        return {right, left};
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const SDrawCall &c : m_dc.Calls())
            if (c.eOp == EDrawOp::kTextOut || c.eOp == EDrawOp::kDrawText) out.push_back(c.sText);
        return out;
    }
    const SDrawCall *TextCall(const std::string &text) const {
        for (const SDrawCall &c : m_dc.Calls())
            if ((c.eOp == EDrawOp::kTextOut || c.eOp == EDrawOp::kDrawText) && c.sText == text)
                return &c;
        return nullptr;
    }

    const kvt_test::TempDrive &m_drive = kvt_test::ProgramDrive("PortfolioPaintTest");
    std::unique_ptr<CKVTPortfolio> m_portfolio;
    CRecordingSurface m_dc{kWidth, kHeight};
};

}  // namespace

TEST_F(PortfolioPaintTest, OneRowBarsByModeAndPrice) {
    struct SCase {
        const char *pszName;
        int iMode;
        SPos pos;
        // Expected stop-to-target range and current bar, x from the centre; no bar
        // when color is 0.
        int iRangeLeft, iRangeRight;
        COLORREF barColor;
        int iBarLeft, iBarRight;
        int iTicksRight, iTicksLeft;
    } cases[] = {
        // Own range 10 %: the range runs from -half/2 to +half, ticks every tenth of
        // half (ten right, five left); the bar 0.4 half to the right.
        {"long in profit, mode 3", 3, {"AAA", 100, 100, 110, 95, 104}, -184, kHalf, kOlive, 0, 147, 10, 5},
        {"long in profit, mode 1", 1, {"AAA", 100, 100, 110, 95, 104}, -184, kHalf, kOlive, 0, 147, 10, 5},
        {"long in profit, mode 2", 2, {"AAA", 100, 100, 110, 95, 104}, -184, kHalf, kOlive, 0, 147, 10, 5},
        // A short position's profit lies to the right as well; this one loses 3 %.
        {"short at a loss", 3, {"SSS", -50, 200, 180, 210, 206}, -184, kHalf, kRed, -110, 0, 10, 5},
        {"short in profit", 3, {"SSS", -50, 200, 180, 210, 190}, -184, kHalf, kOlive, 0, 184, 10, 5},
        // At entry and within 0.1 %: flat, 2 x truncate(half x 0.1 / 10) wide.
        {"at entry", 3, {"AAA", 100, 100, 110, 95, 100}, -184, kHalf, kBlue, -3, 3, 10, 5},
        {"0.05 % above entry", 3, {"AAA", 100, 100, 110, 95, 100.05}, -184, kHalf, kBlue, -3, 3, 10, 5},
        // Beyond the target the bar runs half + 4, past the range; beyond the stop
        // it runs to the scaled loss.
        {"beyond target", 3, {"AAA", 100, 100, 110, 95, 115}, -184, kHalf, kOlive, 0, kHalf + 4, 10, 5},
        {"beyond stop", 3, {"AAA", 100, 100, 110, 95, 90}, -184, kHalf, kRed, -kHalf, 0, 10, 5},
        {"no price", 3, {"AAA", 100, 100, 110, 95, 0}, -184, kHalf, 0, 0, 0, 10, 5},
        // Target and stop at the entry: no scaling, zero-length range and bar.
        {"zero range, mode 3", 3, {"ZZZ", 100, 100, 100, 100, 101}, 0, 0, kOlive, 0, 0, 0, 0},
        {"zero range, mode 1", 1, {"ZZZ", 100, 100, 100, 100, 101}, 0, 0, kOlive, 0, 0, 0, 0},
        {"zero range, mode 2", 2, {"ZZZ", 100, 100, 100, 100, 99}, 0, 0, kRed, 0, 0, 0, 0},
        {"entry 0", 3, {"ZZZ", 100, 0, 110, 95, 101}, 0, 0, kBlue, 0, 0, 0, 0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.pszName);
        m_portfolio->DeleteAllPositions();
        m_portfolio->SetRefMode(c.iMode);
        CKVTPosition *pos = Add(c.pos);
        Paint();
        EXPECT_EQ(pos->m_rcRow, (SPixelRect{5, 45, 990, 581}));
        EXPECT_EQ(pos->m_rcBar, (SPixelRect{229, 59, 967, 576}));
        const std::vector<SPixelRect> ranges = Ranges();
        ASSERT_EQ(ranges.size(), 1u);
        EXPECT_EQ(ranges[0], (SPixelRect{kCentre + c.iRangeLeft, 59, kCentre + c.iRangeRight, 576}));
        EXPECT_EQ(LinesAt(kCentre, 59, 576), 1) << "entry line";
        for (COLORREF color : {kOlive, kBlue, kRed}) {
            const std::vector<SPixelRect> bars = Rects(color);
            if (color != c.barColor) {
                EXPECT_TRUE(bars.empty()) << std::hex << color;
                continue;
            }
            ASSERT_EQ(bars.size(), 1u);
            EXPECT_EQ(bars[0], (SPixelRect{kCentre + c.iBarLeft, 61, kCentre + c.iBarRight, 574}));
        }
        const std::pair<int, int> ticks = InnerTicks();
        EXPECT_EQ(ticks.first, c.iTicksRight);
        EXPECT_EQ(ticks.second, c.iTicksLeft);
    }
}

TEST_F(PortfolioPaintTest, ScaleLabelsPerMode) {
    struct SCase {
        int iMode;
        int iShares;
        std::vector<std::string> labels;  // in drawing order, the first few
    } cases[] = {
        // Mode 3: ten steps of 10 %.
        {3, 100, {"0%", "+10%", "-10%", "+20%", "-20%"}},
        // Mode 1: range 10 % over 10 ticks of 36 pixels: step 1, labels without decimals.
        {1, 100, {"0%", "+1%", "-1%", "+2%", "-2%"}},
        // Mode 2: money range 1000, step 100; above 6000 in thousands.
        {2, 100, {"0$", "+100$", "-100$", "+200$", "-200$"}},
        {2, 1000, {"0$", "+1K$", "-1K$", "+2K$", "-2K$"}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.iMode * 10000 + c.iShares);
        m_portfolio->DeleteAllPositions();
        m_portfolio->SetRefMode(c.iMode);
        Add({"AAA", c.iShares, 100, 110, 95, 104});
        Paint();
        std::vector<std::string> labels;
        for (const SDrawCall &call : m_dc.CallsOf(EDrawOp::kTextOut))
            if (call.points.at(0).y + 15 == 35 + 4 && labels.size() < c.labels.size())
                labels.push_back(call.sText);
        EXPECT_EQ(labels, c.labels);
    }
    // The centre label stands over the centre in ColorPosMid, the others in
    // ColorPosPos on the right and ColorPosNeg on the left.
    const SDrawCall *zero = TextCall("0$");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->textColor, kBlue);
    EXPECT_EQ(zero->points[0].x, kCentre - 6);
    EXPECT_EQ(TextCall("+2K$")->textColor, kOlive);
    EXPECT_EQ(TextCall("-2K$")->textColor, kRed);
    EXPECT_GT(TextCall("+2K$")->points[0].x, kCentre);
    EXPECT_LT(TextCall("-2K$")->points[0].x, kCentre);

    // ShowScale NO: no labels, no inner ticks.
    ASSERT_EQ(WriteIniBool("Portfolio", "ShowScale", 0), 0);
    Paint();
    EXPECT_EQ(TextCall("0$"), nullptr);
    EXPECT_EQ(InnerTicks(), (std::pair<int, int>{0, 0}));
}

TEST_F(PortfolioPaintTest, CursorLineAndPriceMatchInEveryMode) {
    // Two positions: AAA's own range is 10 %, BBB's 20 %, so modes 1 and 2 draw AAA
    // at another scale than its own.
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        m_portfolio->DeleteAllPositions();
        m_portfolio->SetRefMode(mode);
        CKVTPosition *aaa = Add({"AAA", 100, 100, 110, 95, 104});
        Add({"BBB", 100, 100, 120, 90, 101});
        m_portfolio->SortPositions(kSortSymbolAsc);
        Paint();  // places the rows
        const SPixelRect bar = aaa->m_rcBar;
        const int centre = (bar.left + bar.right) / 2;
        // The mouse 60 pixels right of AAA's centre.
        m_portfolio->OnMouseMove(SPixelPoint{centre + 60, bar.top + 10});
        ASSERT_EQ(m_portfolio->GetHoveredPosition(), aaa);
        const double price = m_portfolio->GetCursorPrice();
        Paint();
        EXPECT_EQ(m_portfolio->IsCursorLineShown(), 1);
        // The line stands where the mouse is (within the truncation of a pixel).
        int lines = LinesAt(centre + 60, bar.top + 5, bar.bottom - 5) +
                    LinesAt(centre + 59, bar.top + 5, bar.bottom - 5);
        EXPECT_EQ(lines, 1) << "cursor price " << price;
        // The next paint shows the cursor price in the totals line.
        Paint();
        const std::vector<std::string> texts = Texts();
        const std::string totals = *std::find_if(texts.begin(), texts.end(), [](const std::string &t) {
            return t.rfind("Total PL", 0) == 0;
        });
        CTxt expected;
        expected.Format(" - AAA %.2f", price);
        EXPECT_NE(totals.find(static_cast<const char *>(expected)), std::string::npos) << totals;
    }
}

TEST_F(PortfolioPaintTest, HoveredRowMarkerOrBox) {
    CKVTPosition *pos = Add({"AAA", 100, 100, 110, 95, 104});
    Paint();
    m_portfolio->OnMouseMove(SPixelPoint{300, 100});
    Paint();
    // FontSym 18: "AAA" is 27 x 22, so the marker is 20 wide with its tip at x 37.
    const std::vector<SDrawCall> polygons = m_dc.CallsOf(EDrawOp::kPolygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points,
              (std::vector<SPixelPoint>{{57, 47}, {37, 55}, {57, 64}}));
    EXPECT_EQ(polygons[0].brush.color, 0u);
    EXPECT_EQ(polygons[0].pen.color, kWhite);
    EXPECT_EQ(polygons[0].pen.iWidth, 2);

    // ShowTriangle NO: a box around the symbol instead.
    ASSERT_EQ(WriteIniBool("Portfolio", "ShowTriangle", 0), 0);
    Paint();
    EXPECT_TRUE(m_dc.CallsOf(EDrawOp::kPolygon).empty());
    const std::vector<SPixelRect> white = Rects(kWhite);
    EXPECT_NE(std::find(white.begin(), white.end(), SPixelRect{8, 45, 41, 65}), white.end());
    EXPECT_EQ(pos->m_rcRow.top, 45);
}

TEST_F(PortfolioPaintTest, TotalsSortAndFooterLines) {
    Add({"AAA", 100, 100, 110, 95, 104});
    Add({"ESZ5", 1, 4500, 4600, 4450, 4510});  // one contract: money profit, no cost
    m_portfolio->SortPositions(kSortPercentDesc);
    Paint();
    const SDrawCall *totals = TextCall(
        "Total PL 410.00$ Avg=205.00$ 4.10% (2 Positions, Cost 10000.00$ Avg=5000.00$)");
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->points[0], (SPixelPoint{10, 10}));
    const SDrawCall *sort = TextCall("Sort by Profit Percent(%) - Desceding");
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->rect, (SPixelRect{10, 584, 10 + 37 * 5, 596}));
    const SDrawCall *footer = TextCall("Quandrel - Live Portfolio");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->rect, (SPixelRect{kWidth - 125 - 10, 584, kWidth - 10, 596}));
    EXPECT_EQ(m_portfolio->GetPaintRect(), (SPixelRect{0, 35, kWidth, 575}));

    // Cost 0 with a profit: the percentage reads 0.00.
    m_portfolio->DeleteAllPositions();
    Add({"ESZ5", 1, 4500, 4600, 4450, 4510});
    Paint();
    EXPECT_NE(TextCall("Total PL 10.00$ Avg=10.00$ 0.00% (1 Positions, Cost 0.00$ Avg=0.00$)"),
              nullptr);
    // The status and price labels of the row.
    EXPECT_NE(TextCall("1 Long +0.22% +10.00$ (4510.00)"), nullptr);
    EXPECT_NE(TextCall("4450.00(-1.11%)"), nullptr);
    EXPECT_NE(TextCall("4600.00(2.22%)"), nullptr);
    const SDrawCall *entry = TextCall("4500.00");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->points[0], (SPixelPoint{kCentre - 21, 59 - 15 + 1}));
}

TEST_F(PortfolioPaintTest, EmptyPortfolioShowsTheHints) {
    Paint();
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Quandrel - Live Portfolio", "No positions!",
                           "right click and select \"Add new Position\" or import"}));
    EXPECT_EQ(TextCall("No positions!")->points[0], (SPixelPoint{5, 45}));
    EXPECT_EQ(TextCall("No positions!")->textColor, kBlue);
    EXPECT_EQ(TextCall("right click and select \"Add new Position\" or import")->points[0],
              (SPixelPoint{5, 45 + 22 + 10}));
    // The background: ColorBackground, the outline over it with a hollow brush.
    const std::vector<SDrawCall> fills = m_dc.CallsOf(EDrawOp::kFillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.color, kCyan);
    const std::vector<SDrawCall> rects = m_dc.CallsOf(EDrawOp::kRectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].brush.iStyle, kvt::kBrushNull);
    EXPECT_EQ(rects[0].rect, (SPixelRect{0, 0, kWidth, kHeight}));
}

// The pixels a drawing call can touch (lines and outlines one pixel past their end
// and edges, text by the recording metrics); empty for calls that draw nothing.
SPixelRect BoxOf(const SDrawCall &c) {
    auto span = [](const std::vector<SPixelPoint> &points) {
        SPixelRect box{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const SPixelPoint &p : points) {
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
        return SPixelRect{box.left - 1, box.top - 1, box.right + 2, box.bottom + 2};
    };
    switch (c.eOp) {
        case EDrawOp::kLineTo:
        case EDrawOp::kPolygon:
            return span(c.points);
        case EDrawOp::kRectangle:
        case EDrawOp::kFillRect:
        case EDrawOp::kDrawText:
            return span({{c.rect.left, c.rect.top}, {c.rect.right, c.rect.bottom}});
        case EDrawOp::kTextOut: {
            CRecordingSurface measure;
            measure.SetFont(c.font);
            const SPixelSize size = measure.GetTextExtent(c.sText);
            return span({c.points[0], {c.points[0].x + size.cx, c.points[0].y + size.cy}});
        }
        default:
            return SPixelRect{};
    }
}

bool SameCall(const SDrawCall &a, const SDrawCall &b) {
    return a.eOp == b.eOp && a.points == b.points && a.rect == b.rect && a.sText == b.sText &&
           a.pen == b.pen && a.brush == b.brush && a.font == b.font && a.textColor == b.textColor &&
           a.iBkMode == b.iBkMode;
}

TEST_F(PortfolioPaintTest, RowsOutsideTheUpdateBoxAreNotDrawn) {
    // 60 rows of 10 pixels from y 45 (FontSym 18, FontPos and FontPrc 12): a row's
    // status line ends 33 below its top, so the row at y 275 reaches into a box
    // from y 300 with its text alone.
    std::vector<CKVTPosition *> rows;
    for (int i = 0; i < 60; ++i) {
        const std::string symbol = "S" + std::to_string(i);
        const bool bLong = i % 2 != 0;
        rows.push_back(Add({symbol.c_str(), bLong ? 100 : -100, 100.0, bLong ? 110.0 : 90.0, bLong ? 95.0 : 105.0,
                            100.0 + (i % 7 - 3)}));
    }
    Paint();
    m_portfolio->OnMouseMove(SPixelPoint{700, rows[50]->m_rcRow.top + 1});
    Paint();
    const std::vector<SDrawCall> full = m_dc.Calls();
    std::vector<SPixelRect> rowRects;
    for (const CKVTPosition *pos : rows) rowRects.push_back(pos->m_rcRow);
    ASSERT_EQ(rows[23]->m_rcRow.top, 275);

    const SPixelRect box{0, 300, kWidth, 340};
    m_dc.SetUpdateBox(box);
    Paint();
    // Everything the full paint draws into the box is drawn the same.
    int inBox = 0;
    for (const SDrawCall &c : full) {
        const SPixelRect b = BoxOf(c);
        if (b.right <= box.left || b.left >= box.right || b.bottom <= box.top || b.top >= box.bottom) continue;
        ++inBox;
        const bool bDrawn = std::any_of(m_dc.Calls().begin(), m_dc.Calls().end(),
                                        [&](const SDrawCall &d) { return SameCall(c, d); });
        EXPECT_TRUE(bDrawn) << c.ToText();
    }
    EXPECT_GT(inBox, 100);
    const std::vector<std::string> texts = Texts();
    auto drawn = [&](const char *text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(drawn("S0"));   // the first row carries the scale labels
    EXPECT_TRUE(drawn("S23"));  // only its status line is inside
    EXPECT_FALSE(drawn("S2"));
    EXPECT_FALSE(drawn("S59"));
    EXPECT_LT(m_dc.CallsOf(EDrawOp::kTextOut).size(), full.size() / 2);
    // Rows not drawn still get their geometry; the hovered one keeps its cursor
    // line's flag, so the totals line goes on showing the cursor price.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->m_rcRow, rowRects[i]) << i;
    EXPECT_EQ(m_portfolio->IsCursorLineShown(), 1);
    m_dc.SetUpdateBox(SPixelRect{0, 0, kWidth, 40});
    Paint();
    EXPECT_EQ(m_portfolio->IsCursorLineShown(), 1);
    const std::vector<std::string> top = Texts();
    EXPECT_TRUE(std::any_of(top.begin(), top.end(),
                            [](const std::string &t) { return t.find(") - S50 ") != std::string::npos; }));
}

TEST_F(PortfolioPaintTest, NothingDrawnWhileBusyOrHeld) {
    Add({"AAA", 100, 100, 110, 95, 104});
    {
        CKVTPortfolio::CBusyHold busy(*m_portfolio);
        Paint();
        EXPECT_TRUE(Texts().empty());
    }
    std::atomic<bool> held{false}, release{false};
    std::thread other([&] {
        auto lock = m_portfolio->LockPositions();
        held = true;
        while (!release) std::this_thread::yield();
    });
    while (!held) std::this_thread::yield();
    Paint();
    EXPECT_TRUE(Texts().empty());
    release = true;
    other.join();
    Paint();
    EXPECT_FALSE(Texts().empty());
    m_portfolio->SetStopFlag(1);
    Paint();
    EXPECT_TRUE(Texts().empty());
}

TEST(PortfolioScale, NiceScaleStep) {
    struct SCase {
        int iCount;
        double dRange, dStep;
    } cases[] = {
        {4, 37, 10}, {30, 4, 0.2}, {10, 1000, 100}, {3, 0.5, 0.2},
        {1, 7, 10},  {0, 3, 2},    {10, 10000, 1000}, {7, 45, 10}, {9, 45, 5},
    };
    for (const SCase &c : cases)
        EXPECT_DOUBLE_EQ(CKVTPortfolio::NiceScaleStep(c.iCount, c.dRange), c.dStep)
            << c.iCount << " " << c.dRange;
}

TEST(PortfolioScale, FormatScaleLabelAndThreshold) {
    struct SCase {
        int iMode, j;
        double dValue, dRange;
        const char *pszLabel;
    } cases[] = {
        {1, 0, 0, 10, "0%"},      {1, 2, 2.5, 4, "+2.5%"},   {1, 1, 5, 10, "+5%"},
        {2, 0, 0, 9000, "0$"},    {2, 1, 100, 1000, "+100$"}, {2, 2, 2000, 8000, "+2K$"},
        {3, 1, 10, 100, "+10%"},  {3, 0, 0, 100, "0%"},      {9, 1, 5, 10, "keep"},
    };
    for (const SCase &c : cases) {
        CTxt out;
        out = "keep";
        EXPECT_EQ(CKVTPortfolio::FormatScaleLabel(c.iMode, c.j, c.dValue, c.dRange, out),
                  static_cast<int>(std::string(c.pszLabel).size()));
        EXPECT_STREQ(static_cast<const char *>(out), c.pszLabel);
    }
    EXPECT_EQ(CKVTPortfolio::CompareWithThreshold(0.1, 0.1), 1);
    EXPECT_EQ(CKVTPortfolio::CompareWithThreshold(-0.1, 0.1), -1);
    EXPECT_EQ(CKVTPortfolio::CompareWithThreshold(0.0999, 0.1), 0);
}
