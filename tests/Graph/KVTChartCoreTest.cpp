// Tests of the chart window's logic through the recording surface: the mappings,
// the track queries, the axes with their ticks, labels and grids, the texts, the
// tracks with the owner's drawing hooks, the read-out and tooltip texts, the paint
// without a usable track, the Y format check, and the owner's events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Core/Graph/ChartValueFormat.h"
#include "Core/Graph/KVTChartCore.h"
#include "Core/Graph/KVTGraph.h"
#include "Core/System/Settings.h"
#include "Platform/RecordingSurface.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt::EDrawOp;
using kvt::SDrawCall;

// The initialiser runs during static initialisation, before the tests are started, which is why
// the call sits at namespace scope. The variable only gives the call a place to stand.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("KVTChartCoreTest");

constexpr COLORREF kBackground = 0xF0F0F0;
constexpr COLORREF kGrid = 0x00AA00;
constexpr COLORREF kAxis = 0xAA0000;
constexpr COLORREF kAxisLine = 0x0000AA;
// Client 650 x 490: the plot is 80..580 x 50..450 (500 x 400).
constexpr SPixelRect kClient{0, 0, 650, 490};
// Has to match what Paint works out for kClient: margins of 80 left, 50 top, 650 - 580 = 70 right
// and 490 - 450 = 40 bottom. Tests that don't paint first hand this rectangle to SetPlotRect
// themselves.
constexpr SPixelRect kPlot{80, 50, 580, 450};
// Lies outside the window, so a paint with it takes the path for a cursor that is not over the
// plot.
constexpr SPixelPoint kAway{-1, -1};

// The chart's named colours, pens and fonts, each one told apart by its value.
void RegisterChartObjects() {
    // The instance is released first, so that nothing an earlier test registered is left, and
    // fetched again afterwards because the pointer from before the release must not be used any
    // more.
    CKVTGraph *pGraph = CKVTGraph::Instance();
    pGraph->Release(1);
    pGraph = CKVTGraph::Instance();
    pGraph->InitObjects(0);
    pGraph->AddColor("ChartBackground", kBackground);
    pGraph->AddColor("Grid", kGrid);
    pGraph->AddColor("Axis", kAxis);
    pGraph->AddPen("Axis Marks", kAxis, 1, 0);
    pGraph->AddPen("Axis Line", kAxisLine, 2, 0);
    // The three heights differ because TextsOfFont tells axis labels, chart texts and the header
    // apart by font height alone.
    pGraph->AddFont("Chart Axis", "Arial", 12, 400, 0, 0);
    pGraph->AddFont("Chart Text", "Arial", 14, 700, 0, 0);
    pGraph->AddFont("Chart Header", "Arial", 16, 700, 0, 0);
}

// The count is taken from x, so y must hold at least as many values.
std::unique_ptr<CKVTChartTrack> MakeTrack(const std::vector<float> &x, const std::vector<float> &y) {
    auto pTrack = std::make_unique<CKVTChartTrack>();
    pTrack->SetValues(x.data(), y.data(), static_cast<int>(x.size()));
    return pTrack;
}

// The calls drawn off screen in one paint.
std::vector<SDrawCall> PaintCalls(CKVTChartCore &chart, SPixelRect client = kClient, SPixelPoint cursor = kAway) {
    kvt::CRecordingSurface target(client.Width(), client.Height());
    chart.Paint(target, client, cursor);
    // Paint draws into an off-screen surface and copies it to the target in one go, so the
    // target's own list holds little more than that copy. What was drawn is in the copy's recorded
    // calls; the first copy found is returned, and without one the list is empty.
    for (const SDrawCall &call : target.Calls())
        if (call.eOp == EDrawOp::kCopyFrom) return call.copied;
    return {};
}

// Keeps the order in which the calls were made, which the tests on drawing order and those that
// take back() rely on.
std::vector<SDrawCall> Only(const std::vector<SDrawCall> &calls, EDrawOp eOp) {
    std::vector<SDrawCall> out;
    for (const SDrawCall &call : calls)
        if (call.eOp == eOp) out.push_back(call);
    return out;
}

// Texts drawn by TextOut in a font of that height.
std::vector<SDrawCall> TextsOfFont(const std::vector<SDrawCall> &calls, int iHeight) {
    std::vector<SDrawCall> out;
    for (const SDrawCall &call : Only(calls, EDrawOp::kTextOut))
        if (call.font.iHeight == -iHeight) out.push_back(call);
    return out;
}

// Each test gets a freshly filled registry of colours, pens and fonts and an empty log. Charts are
// locals of the test body, so they are gone before TearDown releases the registry they draw with.
class KVTChartCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterChartObjects();
        kvt_test::ClearLoggedLines();
    }
    void TearDown() override { CKVTGraph::Instance()->Release(1); }

    // A chart with X 0..100, Y 0..10 and one usable track of the values given.
    void MakeUsable(CKVTChartCore &chart, std::vector<float> x = {0, 50, 100}, std::vector<float> y = {1, 5, 9}) {
        // Sets both axis ranges, so a test that wants other ranges has to set them after this
        // call. The track is appended to those already there, not put in their place.
        chart.SetXAxis(0, 100);
        chart.SetYAxis(0, 10);
        chart.AddTrack(MakeTrack(x, y));
    }
};

// The constructor reads the [CHART] settings, so AxisMarkX has to be written before the chart is
// made. The fallback of -1 in the reads below would show up if the chart had not written its
// defaults back.
TEST_F(KVTChartCoreTest, ConstructionTakesTheSettingsAndTheNamedBackground) {
    WriteIniInt("CHART", "AxisMarkX", 7);
    CKVTChartCore chart;
    EXPECT_EQ(chart.GetBackgroundColor(), kBackground);
    EXPECT_EQ(ReadIniInt("CHART", "AxisMarkY", -1), 4);  // written back
    EXPECT_EQ(ReadIniInt("CHART", "ChartVerbose", -1), 0);
    MakeUsable(chart);
    chart.SetXMarks(2, 0);
    std::vector<SDrawCall> calls = PaintCalls(chart);
    // X ticks of half-length 7 on the axis at y 449.
    int nTicks = 0;
    // The axis lies at y 449, so a half-length of 7 gives ticks from 449 - 7 = 442 to 449 + 7 =
    // 456.
    for (const SDrawCall &call : Only(calls, EDrawOp::kLineTo))
        if (call.pen.color == kAxisLine && call.points[0].y == 442 && call.points[1].y == 456) ++nTicks;
    EXPECT_EQ(nTicks, 2);
    // Back to the 4 that the other tests count on; their ticks run from 445 to 453.
    WriteIniInt("CHART", "AxisMarkX", 4);
}

// X maps as left + share x width, Y as bottom - 0.5 - share x height, both cut to whole pixels.
// For y 5 of 0..10 that is 450 - 0.5 - 200 = 249.5, so 249. The half pixel is what puts the lowest
// value on 449, the last row inside the plot, and the highest on 49.
TEST_F(KVTChartCoreTest, ValueToPixelAndBack) {
    CKVTChartCore chart;
    chart.SetPlotRect(kPlot);
    chart.SetXAxis(0, 100);
    chart.SetYAxis(0, 10);
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        int iResult;
        SPixelPoint pt;
    } cases[] = {
        {50, 5, 1, {330, 249}},    // 80 + 250; 450 - 200.5 truncated
        {0, 0, 1, {80, 449}},      // 449.5 truncated
        {100, 10, 1, {580, 49}},   // the top edge lies half a pixel above the plot
        {-10, -3, 1, {80, 449}},   // outside: at the edges
        {150, 20, 1, {580, 49}},
        {kNaN, 5, 0, {-7, -7}},    // not finite: no position
        {5, INFINITY, 0, {-7, -7}},
    };
    for (const Case &c : cases) {
        // Starts at a value no mapping yields, so the two cases without a position also show that
        // the output is left untouched.
        SPixelPoint pt{-7, -7};
        EXPECT_EQ(chart.ValueToPixel(c.x, c.y, &pt), c.iResult) << c.x << "," << c.y;
        EXPECT_EQ(pt, c.pt) << c.x << "," << c.y;
    }
    EXPECT_EQ(chart.ValueToPixel(1, 1, nullptr), 0);

    float x = -1, y = -1;
    // The way back has no half pixel: (450 - 250) / 400 x 10 = 5. The row for 5 is thus 250 here
    // but 249 from ValueToPixel, so a round trip can be off by one row.
    EXPECT_EQ(chart.PixelToValue(SPixelPoint{330, 250}, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 50);  // over the X axis range: the inverse of ValueToPixel
    EXPECT_FLOAT_EQ(y, 5);
    // One point beyond each of three edges. Right and bottom are exclusive: x 580 and y 450 are
    // already outside, although ValueToPixel returns x 580 for the highest value. A miss sets y to
    // 0 rather than leaving the -1.
    for (SPixelPoint pt : {SPixelPoint{79, 100}, SPixelPoint{580, 100}, SPixelPoint{100, 450}}) {
        x = y = -1;
        EXPECT_EQ(chart.PixelToValue(pt, &x, &y), 0) << pt.x << "," << pt.y;
        EXPECT_EQ(y, 0);
    }

    // An empty range maps every value to the plot's left or bottom edge.
    chart.SetXAxis(5, 5);
    SPixelPoint pt;
    chart.ValueToPixel(9, 5, &pt);
    EXPECT_EQ(pt.x, 80);
}

// Transform carries a value from the track's range to the reference chart's Y range, shrunk by the
// scale percentage: (15 - 10) / (20 - 10) = 0.5 of 200 x 50 % = 100 gives 50. Without a reference
// chart the answer is the empty value, not 0, so callers have to tell the two apart.
TEST_F(KVTChartCoreTest, TrackTransformAndQueries) {
    CKVTChartCore ref;
    ref.SetYAxis(0, 200);
    ref.SetScalePercent(50);
    CKVTChartTrack track;
    track.m_fMin = 10;
    track.m_fMax = 20;
    EXPECT_EQ(track.Transform(15), SPtrArray::kEmptyFloat);  // no reference chart
    track.m_pRefChart = &ref;
    EXPECT_FLOAT_EQ(track.Transform(15), 50);  // 200 x 0.5 x 0.5
    EXPECT_FLOAT_EQ(track.Transform(20), 100);
    track.m_fMax = 10;
    EXPECT_FLOAT_EQ(track.Transform(15), 0);  // an empty track range: the reference's minimum

    CKVTChartCore chart;
    // Tracks 0 and 1 each fail one condition for being usable, the first by being hidden, the
    // second by having a single value. The search must therefore pass both and stop at index 2.
    chart.AddTrack(MakeTrack({1, 2}, {5, 6}));
    chart.GetTrack(0)->m_bVisible = 0;
    chart.AddTrack(MakeTrack({1}, {5}));                    // one Y value only
    chart.AddTrack(MakeTrack({3, 4, 3, 5}, {7, 8, 9, 1}));  // the first usable one
    EXPECT_EQ(chart.GetFirstUsableTrack(), chart.GetTrack(2));
    EXPECT_EQ(chart.GetTrack(2)->IndexOfX(3), 2);  // the last equal X value
    // IndexOfX wants an equal value: 3.5 lies between 3 and 4 and is not rounded to a neighbour.
    EXPECT_EQ(chart.GetTrack(2)->IndexOfX(3.5f), -1);
    EXPECT_FLOAT_EQ(chart.GetTrackValue(2, 1), 8);
    // Index 4 is one past the last of four values. A bad point index and a bad track index both
    // give the empty value.
    EXPECT_EQ(chart.GetTrackValue(2, 4), SPtrArray::kEmptyFloat);
    EXPECT_EQ(chart.GetTrackValue(7, 0), SPtrArray::kEmptyFloat);

    // Hit index: one point hits 0; else the first point right of the cursor.
    CKVTChartTrack &hits = *chart.GetTrack(2);
    int xs[] = {100, 200, 300, 400};
    // The pixel positions are set by hand, since no MapTracks has run on this chart; GetHitIndex
    // looks at them and not at the track's values.
    for (int i = 0; i < 4; ++i) hits.m_arrPixels[i] = SChartPixel{SPixelPoint{xs[i], 10}, true, 0};
    EXPECT_EQ(CKVTChartCore::GetHitIndex(hits, 150), 1);
    // The point has to lie strictly to the right: x 400 is on the last point itself, nothing
    // follows it, so there is no hit.
    EXPECT_EQ(CKVTChartCore::GetHitIndex(hits, 400), -1);
    EXPECT_EQ(CKVTChartCore::GetHitIndex(*chart.GetTrack(1), 999), 0);
}

// Four tracks, one for each way a value can reach the Y axis. Track 0 maps directly: 2 of 0..10 is
// 450 - 0.5 - 80 = 369.5, cut to 369. Track 1 goes through the reference chart, where 10 becomes 0
// and 20 becomes 100; on this chart's 0..10 the 100 is held at the top edge. Track 2 has no range
// of its own and borrows track 1's mapping.
TEST_F(KVTChartCoreTest, MappingOfTheTracksByTheirFlags) {
    CKVTChartCore ref;
    ref.SetYAxis(0, 100);
    CKVTChartCore chart;
    MakeUsable(chart, {0, 100}, {2, 8});
    chart.AddTrack(MakeTrack({0, 100}, {10, 20}));  // onto the reference chart's range
    chart.GetTrack(1)->m_iFlags = CKVTChartTrack::kRefChart;
    chart.GetTrack(1)->m_fMin = 10;
    chart.GetTrack(1)->m_fMax = 20;
    chart.GetTrack(1)->m_pRefChart = &ref;
    chart.AddTrack(MakeTrack({0, 100}, {10, 20}));  // through the first track's mapping
    chart.GetTrack(2)->m_iFlags = CKVTChartTrack::kScaleTrack;
    chart.GetTrack(2)->m_pScaleTrack = chart.GetTrack(1);
    // Transform returns the empty value here, a very large number, which the mapping then treats
    // like any other value above the axis.
    chart.AddTrack(MakeTrack({0, 100}, {10, 20}));  // flag 0x40 without a reference chart
    chart.GetTrack(3)->m_iFlags = CKVTChartTrack::kRefChart;
    // MapTracks works with the plot rectangle as it stands, and no paint has set one here.
    chart.SetPlotRect(kPlot);
    chart.MapTracks();
    auto mapped = [&](int t, int i) { return chart.GetTrack(t)->m_arrPixels[i].pt; };
    EXPECT_EQ(mapped(0, 0), (SPixelPoint{80, 369}));  // 450 - 80.5 truncated
    EXPECT_EQ(mapped(0, 1), (SPixelPoint{580, 129}));
    EXPECT_EQ(mapped(1, 0), (SPixelPoint{80, 449}));  // 0 on 0..10
    EXPECT_EQ(mapped(1, 1), (SPixelPoint{580, 49}));  // 100: the top
    EXPECT_EQ(mapped(2, 1), (SPixelPoint{580, 49}));
    EXPECT_EQ(mapped(3, 0), (SPixelPoint{80, 49}));  // 1e9: clamped to the top
}

// A label is dropped when it comes too close to the last one drawn. Marks are 50 pixels apart and
// a character is 6 wide. Seven characters take 42 and leave 8, so all eleven fit. Eight take 48
// and leave 2, so label 1 goes; label 2 is then measured against label 0, 100 pixels away, and is
// drawn, which gives every second one.
TEST_F(KVTChartCoreTest, TenXMarksGiveTenTicksAndElevenLabelsWithTheOverlapRule) {
    struct Case {
        int nLabelChars;
        std::vector<int> drawn;  // label indices drawn
    } cases[] = {
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // 42 of 50 pixels: 8 pixels apart
        {8, {0, 2, 4, 6, 8, 10}},                 // 48 pixels: 2 apart is too close
    };
    for (const Case &c : cases) {
        CKVTChartCore chart;
        MakeUsable(chart);
        chart.SetXMarks(10, 0);
        std::string labels;
        // Label i consists of the letter 'a' + i repeated, so the first character of a drawn text
        // tells its index below.
        for (int i = 0; i <= 10; ++i) labels += std::string(c.nLabelChars, static_cast<char>('a' + i)) + "\n";
        chart.SetXLabels(labels.c_str(), 1);
        std::vector<SDrawCall> calls = PaintCalls(chart);
        int nTicks = 0, nGrid = 0;
        for (const SDrawCall &call : Only(calls, EDrawOp::kLineTo)) {
            if (call.pen.color != kAxisLine) continue;
            // Ticks cross the axis by 4 pixels each way, 449 - 4 to 449 + 4, while grid lines run
            // from 449 up to 49. Their lengths tell them apart, as both use the same pen colour.
            if (call.points[0].y == 445 && call.points[1].y == 453) {
                EXPECT_EQ((call.points[0].x - 80) % 50, 0);
                ++nTicks;
            }
            if (call.points[0].y == 449 && call.points[1].y == 49) ++nGrid;
        }
        // One tick fewer than there are grid lines and label places. Ticks and grid lines do not
        // depend on the overlap rule, so the counts stay the same in each case.
        EXPECT_EQ(nTicks, 10) << c.nLabelChars;
        EXPECT_EQ(nGrid, 11) << c.nLabelChars;
        std::vector<int> drawn;
        for (const SDrawCall &call : TextsOfFont(calls, 12)) {
            if (call.points[0].y != 453) continue;  // one tick length below the axis
            const int i = call.sText[0] - 'a';
            drawn.push_back(i);
            // For label 2 with 8 characters: 80 + 100 - 24 = 156, half of its 48 pixels to the
            // left of the tick.
            EXPECT_EQ(call.points[0].x, 80 + 50 * i - c.nLabelChars * 3) << "centred under the tick";
            EXPECT_EQ(call.textColor, kGrid);
            EXPECT_EQ(call.iBkMode, kvt::kBkTransparent);
        }
        EXPECT_EQ(drawn, c.drawn) << c.nLabelChars;
    }
}

TEST_F(KVTChartCoreTest, XLabelsByValueByListAndPerIndex) {
    // In "spread" seven labels meet two marks: 7 x 0 / 2 = 0 gives a, 7 x 1 / 2 = 3.5 rounds to 4
    // and gives e, and 7 x 2 / 2 = 7 lies past the end and is held at the last, g. In "per index"
    // the empty third entry still takes its place, so d stands at 3. An upper end of 1e20 does not
    // fit an int, and nothing is drawn instead of converting it.
    struct Case {
        const char *name;
        int nMarks, bPerIndex, bFromList;
        const char *labels;
        float xMax;
        std::vector<std::string> texts;
        int nTicks;
    } cases[] = {
        {"values", 4, 0, 0, "", 100, {"0", "25", "50", "75", "100"}, 4},
        // More labels than marks + 1: every label count x i / marks rounded.
        {"spread", 2, 0, 1, "a\nb\nc\nd\ne\nf\ng", 100, {"a", "e", "g"}, 2},
        // Per index: one mark per whole X value, empty labels skipped.
        {"per index", 0, 1, 1, "a\nb\n\nd\ne", 4, {"a", "b", "d", "e"}, 4},
        {"no marks", 0, 0, 0, "", 100, {}, 0},
        {"per index beyond int", 0, 1, 0, "", 1e20f, {}, 0},
    };
    for (const Case &c : cases) {
        CKVTChartCore chart;
        MakeUsable(chart, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5});
        // After MakeUsable, which sets the X range to 0..100.
        chart.SetXAxis(0, c.xMax);
        chart.SetXMarks(c.nMarks, c.bPerIndex);
        chart.SetXLabels(c.labels, c.bFromList);
        std::vector<SDrawCall> calls = PaintCalls(chart);
        std::vector<std::string> texts;
        for (const SDrawCall &call : TextsOfFont(calls, 12))
            if (call.points[0].y == 453) texts.push_back(call.sText);
        EXPECT_EQ(texts, c.texts) << c.name;
        int nTicks = 0;
        for (const SDrawCall &call : Only(calls, EDrawOp::kLineTo))
            if (call.pen.color == kAxisLine && call.points[0].y == 445 && call.points[1].y == 453) ++nTicks;
        EXPECT_EQ(nTicks, c.nTicks) << c.name;
    }
}

// Four marks on 500 pixels lie 125 apart. Flag 0 allows the line at 80, flag 1 forbids the one at
// 205, flag 2 allows 80 + 250 = 330. Indexes without a flag count as forbidden, so a short array
// hides the remaining lines.
TEST_F(KVTChartCoreTest, XFlagsAllowGridLinesPerIndex) {
    CKVTChartCore chart;
    MakeUsable(chart);
    chart.SetXMarks(4, 0);
    const unsigned char flags[] = {1, 0, 1};  // index 3 and 4 lie beyond the array
    chart.SetXFlags(flags, 3);
    std::vector<int> xs;
    for (const SDrawCall &call : Only(PaintCalls(chart), EDrawOp::kLineTo))
        if (call.pen.color == kAxisLine && call.points[0].y == 449 && call.points[1].y == 49) xs.push_back(call.points[0].x);
    EXPECT_EQ(xs, (std::vector<int>{80, 330}));
}

TEST_F(KVTChartCoreTest, YLabelsFromTheListOrTheFormat) {
    // A list entry is a value and its text, divided by a bar. The first case also sets a usable
    // format, yet only "High" appears: once there is a list, the format makes no labels. With
    // neither a list nor an accepted format the labels stay away, but ticks and grid lines are
    // still counted below.
    struct Case {
        const char *name;
        const char *list;
        const char *format;
        std::vector<std::string> texts;
    } cases[] = {
        {"list", "1.5|High", "%.2f", {"High"}},
        {"format", "", "%.1f", {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0"}},
        {"no format", "", "", {}},
        {"unsafe format", "", "%s", {}},
    };
    for (const Case &c : cases) {
        CKVTChartCore chart;
        MakeUsable(chart);
        // Six steps of 0.5 span 0..3 exactly, which makes seven positions with both ends.
        chart.SetYAxis(0, 3);
        chart.SetYMarks(6, 0.5f);
        chart.SetYLabels(c.list);
        chart.SetYFormat(c.format);
        std::vector<SDrawCall> calls = PaintCalls(chart);
        std::vector<std::string> texts;
        for (const SDrawCall &call : TextsOfFont(calls, 12)) {
            if (call.points[0].x != 76) continue;  // right-aligned one tick left of the axis
            EXPECT_EQ(call.iFormat & kvt::kAlignRight, kvt::kAlignRight);
            texts.push_back(call.sText);
        }
        EXPECT_EQ(texts, c.texts) << c.name;
        if (std::string(c.name) == "list") {
            // At 1.5 of 0..3: y 249, centred: 249 - 15 / 2.
            EXPECT_EQ(TextsOfFont(calls, 12).back().points[0].y, 242);
        }
        // Y ticks and grid lines at every step.
        int nTicks = 0, nGrid = 0;
        for (const SDrawCall &call : Only(calls, EDrawOp::kLineTo)) {
            // Y ticks run 4 pixels to each side of the axis, 80 - 4 to 80 + 4, and have the colour
            // of the marks' pen; the grid lines have that of the axis line's pen. As with X there
            // is one tick fewer than there are grid lines.
            if (call.points[0].x == 76 && call.points[1].x == 84 && call.pen.color == kAxis) ++nTicks;
            if (call.points[0].x == 80 && call.points[1].x == 580 && call.points[0].y == call.points[1].y &&
                call.pen.color == kAxisLine)
                ++nGrid;
        }
        EXPECT_EQ(nTicks, 6);
        EXPECT_EQ(nGrid, 7);
    }
}

TEST_F(KVTChartCoreTest, YFormatIsOneFloatConversion) {
    // The format text goes to a printf-style call with a single floating-point argument. It must
    // therefore hold exactly one conversion that takes one: a star would fetch a width that was
    // never passed, %s would take the number for an address, and %n would write to memory. Flags,
    // width, precision and surrounding text are allowed, and %% prints a percent sign without
    // counting as a conversion.
    struct Case {
        const char *format;
        bool bOk;
    } cases[] = {
        {"%.2f", true},  {"%8.3e", true},  {"%-+ #08.3G", true}, {"%.0f%%", true}, {"Px %g", true},
        {"%F", true},    {"%E", true},     {"", false},          {"abc", false},   {"%", false},
        {"%s", false},   {"%d", false},    {"%f %f", false},     {"%lf", false},   {"%*f", false},
        {"%.*f", false}, {"%n", false},    {"%1$f", false},      {"%a", false},    {"%%", false},
    };
    for (const Case &c : cases) EXPECT_EQ(IsChartValueFormat(c.format), c.bOk) << c.format;
    EXPECT_FALSE(IsChartValueFormat(nullptr));
    EXPECT_EQ(FormatChartValue("%.2f", 1.5), "1.50");
    EXPECT_EQ(FormatChartValue("%.0f%%", 12.4), "12%");
    // A refused format gives an empty text instead of a number.
    EXPECT_EQ(FormatChartValue("%s", 1.5), "");
    // A width of 400 is accepted by the check, but the result is cut to 255 characters.
    EXPECT_EQ(FormatChartValue("%400.1f", 1).size(), 255u);
}

TEST_F(KVTChartCoreTest, TextsTitlesAndHeaderAroundThePlot) {
    CKVTChartCore chart;
    MakeUsable(chart);
    chart.SetXTitle("Day");
    chart.SetYTitle("Price");
    chart.SetHeader("ES Futures");
    chart.SetCornerText("USD");
    chart.SetFootText("Source T");
    std::vector<SDrawCall> calls = PaintCalls(chart);
    std::vector<SDrawCall> boxes = Only(calls, EDrawOp::kDrawText);
    // Captures boxes by reference, so after the second paint reassigns it the same lambda searches
    // the new calls. A missing text is reported as a failure and an empty call returned, so the
    // remaining checks still run.
    auto box = [&](const std::string &text) {
        for (const SDrawCall &call : boxes)
            if (call.sText == text) return call;
        ADD_FAILURE() << "no " << text;
        return SDrawCall{};
    };
    // Chart Axis font: text height 15, average width 6.
    EXPECT_EQ(box("Source T").rect, (SPixelRect{580 - 15 - 48, 450 - 22, 580 - 15, 450}));
    EXPECT_EQ(box("USD").rect, (SPixelRect{80 + 12, 50 - 22, 580, 50}));
    // Chart Text (14: height 17), Chart Header (16: height 20).
    // The band 484..501 reaches beyond the window's bottom (490): it moves up onto it.
    EXPECT_EQ(box("Day").rect, (SPixelRect{80, 490 - 17, 580, 490}));
    EXPECT_EQ(box("Day").font.iHeight, -14);
    EXPECT_EQ(box("Day").iFormat & kvt::kTextCenter, kvt::kTextCenter);
    // The header's box begins two text heights above the plot and ends one above it: 50 - 40 = 10
    // to 50 - 20 = 30.
    EXPECT_EQ(box("ES Futures").rect, (SPixelRect{80, 50 - 40, 580, 50 - 20}));
    EXPECT_EQ(box("ES Futures").font.iHeight, -16);
    // The Y title turned by 90 degrees 60 pixels left of the plot, centred.
    bool bTitle = false;
    for (const SDrawCall &call : Only(calls, EDrawOp::kTextOut)) {
        if (call.sText != "Price" || call.iAngle == 0) continue;
        bTitle = true;
        EXPECT_EQ(call.iAngle, 900);
        // Text turned by 900 tenths of a degree runs upwards from its starting point. To be
        // centred on the plot's middle, 250, it starts half its length lower: 5 characters x 7 =
        // 35, and 250 + 17 = 267.
        EXPECT_EQ(call.points[0], (SPixelPoint{20, 250 + 35 / 2}));
    }
    // Without this flag the loop above would also pass if the title were never drawn.
    EXPECT_TRUE(bTitle);

    // Right axis and foot at the left.
    chart.SetYAxisLeft(0);
    chart.SetFootRight(0);
    calls = PaintCalls(chart);
    boxes = Only(calls, EDrawOp::kDrawText);
    EXPECT_EQ(box("Source T").rect.left, 80 + 15);
    for (const SDrawCall &call : Only(calls, EDrawOp::kTextOut)) {
        if (call.iAngle == 900) {
            // With the axis on the right the title stands 50 pixels beyond the plot's right edge,
            // 580 + 50, instead of 60 before its left one.
            EXPECT_EQ(call.points[0].x, 630);
        }
    }
}

// An owner that records what the chart asks and answers as told.
class CRecordingOwner : public CKVTChartOwner {
  public:
    // One recorded event. bPoint keeps whether a position was passed at all, as pt alone can't
    // tell a null pointer from a point at its default value.
    struct SEvent {
        int iMessage;
        float x, y;
        bool bPoint;
        SPixelPoint pt;
        int iKeysOrId;
    };
    void OnBeforeMarkers(int iLayer) override { arrSteps.push_back("markers " + std::to_string(iLayer)); }
    void OnBeforeLines(int iLayer) override { arrSteps.push_back("lines " + std::to_string(iLayer)); }
    // An empty sTip leaves the text empty, which makes the chart show its own tooltip instead.
    void GetTooltipText(CKVTChartTrack *, int iPoint, float, int, CTxt &text) override {
        iTipPoint = iPoint;
        text = sTip.c_str();
    }
    int OnChartEvent(CKVTChartCore *, int iMessage, float x, std::uint32_t uYBits, const SPixelPoint *pPoint,
                     int iKeysOrId) override {
        // The Y value arrives as the bit pattern of a float in an integer. Copying the bytes
        // restores it, whereas a conversion would turn the bits into a large meaningless number.
        float y = 0;
        std::memcpy(&y, &uYBits, sizeof y);
        arrEvents.push_back(SEvent{iMessage, x, y, pPoint != nullptr, pPoint ? *pPoint : SPixelPoint{}, iKeysOrId});
        return iEventResult;
    }
    // One hook serves three kinds of call: a negative phase for the background, another for the
    // start of a track, and from 0 up the index of a point. Only the answer to the track phase
    // comes from iTrackResult. For points the hook may change the colour or clear the symbol
    // through the pointers, and -1 skips the point.
    int OnCustomDraw(CKVTChartTrack *, int iPhase, COLORREF *pColor, float x, float, float, float, int *pSymbol,
                     kvt::CDrawSurface *) override {
        arrSteps.push_back("draw " + std::to_string(iPhase));
        if (iPhase == kChartPhaseTrack) return iTrackResult;
        if (iPhase >= 0 && x == fRedX) *pColor = 0x0000FF;
        if (iPhase >= 0 && x == fNoSymbolX) *pSymbol = 0;
        if (iPhase >= 0 && x == fSkipX) return -1;
        return 0;
    }

    std::vector<std::string> arrSteps;
    std::vector<SEvent> arrEvents;
    std::string sTip;
    int iTipPoint = -1;
    int iEventResult = 7;
    int iTrackResult = 1;
    // The -1 means no point, since the tracks drawn with this owner have no X value of -1. The
    // comparisons above are exact, which works because 25, 50 and 75 have exact float values.
    float fRedX = -1, fNoSymbolX = -1, fSkipX = -1;
};

// The hook is asked from point 1 on, never for point 0, which only serves as the start of the
// first line. Point 1 is asked and skipped, so the line goes from point 0 straight to point 2. The
// red set at point 2 is not set back afterwards, so it also colours what follows.
TEST_F(KVTChartCoreTest, TracksWithSymbolsDropLinesAndTheOwnersHooks) {
    CKVTChartCore chart;
    MakeUsable(chart, {0, 25, 50, 75, 100}, {2, 4, 6, 8, 10});
    CKVTChartTrack &track = *chart.GetTrack(0);
    track.m_bSymbols = 1;
    track.m_iFlags = CKVTChartTrack::kDropLine;
    track.m_crColor = 0x123456;
    track.m_iPenWidth = 2;
    CRecordingOwner owner;
    owner.fRedX = 50;
    owner.fNoSymbolX = 75;
    owner.fSkipX = 25;
    chart.SetOwner(&owner);
    std::vector<SDrawCall> calls = PaintCalls(chart);
    // Layers and hooks in order: background phase, layer 0, the track's phase and
    // its points, layers 1 and 2.
    EXPECT_EQ(owner.arrSteps, (std::vector<std::string>{"draw -10", "markers 0", "lines 0", "markers 1", "lines 1",
                                                        "draw -9", "draw 1", "draw 2", "draw 3", "draw 4",
                                                        "markers 2", "lines 2"}));
    // Connecting lines from point 0 to 2 (1 skipped), 3 and 4, the colour red from 2 on.
    std::vector<std::string> lines;
    // Width 2 alone would not do, as the axis line's pen is also 2 wide; the track's two colours
    // settle it.
    for (const SDrawCall &call : Only(calls, EDrawOp::kLineTo))
        if (call.pen.iWidth == 2 && (call.pen.color == 0x123456 || call.pen.color == 0x0000FF))
            lines.push_back(call.ToText() + (call.pen.color == 0xFF ? " red" : ""));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "LineTo (80,369) (330,209) red",   // to point 2 (value 6: 450 - 240.5)
                         "LineTo (330,449) (330,209) red",  // its drop line from 0
                         "LineTo (330,209) (455,129) red",  // to point 3
                         "LineTo (455,449) (455,129) red",
                         "LineTo (455,129) (580,49) red",
                         "LineTo (580,449) (580,49) red",
                     }));
    // Circles of half-size pen width + 2 at points 2 and 4 (3's symbol dropped).
    std::vector<std::string> symbols;
    // With a pen of 2 the half-size is 4, so point 2 at (330, 209) gives 326..334 and 205..213.
    // Point 3 keeps its lines, since clearing the symbol affects nothing else.
    for (const SDrawCall &call : Only(calls, EDrawOp::kEllipse)) symbols.push_back(call.ToText());
    EXPECT_EQ(symbols, (std::vector<std::string>{"Ellipse 326,205,334,213", "Ellipse 576,45,584,53"}));

    // Squares; a negative answer to the track phase skips the track.
    track.m_iFlags = CKVTChartTrack::kSquare | CKVTChartTrack::kNoLines;
    // Both are switched off, so points 1 to 4 have their squares and the count is 4. The fifth
    // value, point 0, has no symbol.
    owner.fSkipX = owner.fNoSymbolX = -1;
    calls = PaintCalls(chart);
    EXPECT_EQ(Only(calls, EDrawOp::kRectangle).size(), 4u);
    EXPECT_EQ(Only(calls, EDrawOp::kEllipse).size(), 0u);
    owner.iTrackResult = -1;
    calls = PaintCalls(chart);
    EXPECT_EQ(Only(calls, EDrawOp::kRectangle).size(), 0u);
}

// A track of one value is not usable by itself, but it is drawn as a square once another track
// makes the chart paint. It needs no symbol flag for that. Pen width 1 + 2 gives a half-size of 3
// around (330, 249).
TEST_F(KVTChartCoreTest, OnePointIsASquareAndMissingPointsEndTheLine) {
    CKVTChartCore chart;
    MakeUsable(chart, {0, 100}, {5, 5});
    chart.AddTrack(MakeTrack({50}, {5}));
    chart.GetTrack(1)->m_crColor = 0x00FFFF;
    chart.AddTrack(MakeTrack({0, 40, 60, 80}, {1, 2, NAN, 4}));
    chart.GetTrack(2)->m_crColor = 0xFF00FF;
    chart.SetXWindow(0, 100);
    std::vector<SDrawCall> calls = PaintCalls(chart);
    std::vector<std::string> squares, lines;
    for (const SDrawCall &call : Only(calls, EDrawOp::kRectangle))
        if (call.brush.color == 0x00FFFF) squares.push_back(call.ToText());
    EXPECT_EQ(squares, (std::vector<std::string>{"Rectangle 327,246,333,252"}));
    for (const SDrawCall &call : Only(calls, EDrawOp::kLineTo))
        if (call.pen.color == 0xFF00FF) lines.push_back(call.ToText());
    // 0 to 40, then the value without position ends the track: its line to the next
    // value is not finite, so nothing more is drawn.
    EXPECT_EQ(lines, (std::vector<std::string>{"LineTo (80,409) (280,369)"}));

    // A point on the pixel of the one before draws nothing new: one symbol there.
    chart.ClearTracks();
    // 50.01 maps to 80 + 250.05, cut to 330 like the 50 before it, so the third value shares the
    // second one's pixel. With no symbol for the first value either, two remain.
    MakeUsable(chart, {0, 50, 50.01f, 100}, {5, 5, 5, 5});
    chart.GetTrack(0)->m_bSymbols = 1;
    calls = PaintCalls(chart);
    std::vector<std::string> symbols;
    for (const SDrawCall &call : Only(calls, EDrawOp::kEllipse)) symbols.push_back(call.ToText());
    EXPECT_EQ(symbols, (std::vector<std::string>{"Ellipse 327,246,333,252", "Ellipse 577,246,583,252"}));
}

// Within a layer the markers come before the lines. Layer 0 lies under the titles, layer 1 between
// titles and tracks, layer 2 on top of the tracks. The X positions 100, 200 and 300 name the layer
// in the recorded order.
TEST_F(KVTChartCoreTest, MarkersAndFreeLinesInTheirLayers) {
    CKVTChartCore chart;
    MakeUsable(chart);
    for (int layer = 0; layer < 3; ++layer) {
        auto pMarker = std::make_unique<CKVT_Marker>();
        pMarker->SetGeometry(100 + layer * 100, 100, 0, 0, 10, 12);
        pMarker->m_iLayer = layer;
        chart.AddMarker(std::move(pMarker));
        CKVTChartLine line;
        // Starts at 0x010101, so that none of the free lines has the track's colour 0, by which
        // the track is recognised below.
        line.crColor = 0x010101 * (layer + 1);
        line.x1 = 100 + layer * 100;
        line.y1 = 200;
        line.x2 = 150 + layer * 100;
        line.y2 = 250;
        line.iLayer = layer;
        chart.AddLine(line);
    }
    chart.AddLine(CKVTChartLine{});  // all four coordinates 0: not drawn
    std::vector<SDrawCall> calls = PaintCalls(chart);
    std::vector<std::string> order;
    for (const SDrawCall &call : calls) {
        if (call.eOp == EDrawOp::kPolygon) order.push_back("marker " + std::to_string(call.points[0].x));
        if (call.eOp == EDrawOp::kLineTo && call.points[0].y == 200) order.push_back("line " + std::to_string(call.points[0].x));
        // (80, 409) is the first value, 1 of 0..10: 450 - 0.5 - 40 = 409.5. Only the first segment
        // starts there, so the track is noted once.
        if (call.eOp == EDrawOp::kLineTo && call.pen.color == 0x000000 && call.points[0] == SPixelPoint{80, 409})
            order.push_back("track");
        if (call.eOp == EDrawOp::kTextOut && call.font.iHeight == -14 && call.iAngle == 900) order.push_back("title");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"marker 100", "line 100", "title", "marker 200", "line 200", "track",
                                               "marker 300", "line 300"}));
    chart.ClearMarkers();
    chart.ClearLines();
    EXPECT_TRUE(Only(PaintCalls(chart), EDrawOp::kPolygon).empty());
}

// The cursor's X value 3 names the third entry. The read-out counts from 1 and writes [3], the
// tooltip from 0 and writes [2], but both take the label "Wed", and the read-out adds the track's
// value at index 2, 2.50. The number in brackets is the cursor's own Y value. The tooltip shows it
// with one decimal whatever the Y format says.
TEST_F(KVTChartCoreTest, ReadoutAndTooltipTexts) {
    CKVTChartCore chart;
    MakeUsable(chart, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2.5f, 3, 4, 5, 6, 7, 8, 9, 10});
    chart.SetXAxis(0, 10);
    chart.SetXLabels("Mon\nTue\nWed", 0);
    chart.SetYTitle("Price");
    chart.SetYFormat("%.2f");
    chart.SetPlotRect(kPlot);
    const SPixelPoint pt{80 + 150, 250};  // x 3, y 5
    // A cursor text replaces the whole read-out but leaves the tooltip alone. A cursor track that
    // does not exist drops only the value, not the line.
    struct Case {
        SPixelPoint pt;
        int iCursorTrack;
        const char *cursorText;
        const char *readout;
        const char *tooltip;
    } cases[] = {
        {pt, -1, "", "[3]=Wed,   Price=2.50 (5.00)", "[2]=Wed,  Price (5.0)"},
        {SPixelPoint{80 + 250, 250}, -1, "", "[5],   Price=4.00 (5.00)", "[4],  Price (5.0)"},
        {pt, 5, "", "[3]=Wed,   Price (5.00)", "[2]=Wed,  Price (5.0)"},  // no such track: no value
        {pt, -1, "Cursor here", "Cursor here", "[2]=Wed,  Price (5.0)"},
        {SPixelPoint{10, 10}, -1, "", "", "[0]=Mon,  Price (0.0)"},  // outside the plot: x 0
    };
    for (const Case &c : cases) {
        chart.SetCursorTrack(c.iCursorTrack);
        chart.SetCursorText(c.cursorText);
        EXPECT_EQ(chart.ReadoutText(c.pt), c.readout);
        EXPECT_EQ(chart.DefaultTooltip(c.pt), c.tooltip);
    }

    // Drawn right-aligned 2 pixels above the plot, for the cursor or, away from
    // the plot, the point at its top right corner; the crosshair through it.
    chart.SetCursorText("");
    chart.SetCursorTrack(-1);
    chart.SetCrosshair(1);
    for (SPixelPoint cursor : {pt, SPixelPoint{5, 5}}) {
        std::vector<SDrawCall> calls = PaintCalls(chart, kClient, cursor);
        // The turned Y title uses the same font, so back() picks the last text drawn, which is the
        // read-out.
        const SDrawCall readout = TextsOfFont(calls, 14).back();
        EXPECT_EQ(readout.points[0], (SPixelPoint{580, 48}));
        EXPECT_EQ(readout.iFormat, kvt::kAlignRight | kvt::kAlignBottom);
        // Away from the plot the point one pixel inside its top right corner is used instead: 580
        // - 1 and 50 + 1.
        const SPixelPoint at = cursor.x == 5 ? SPixelPoint{579, 51} : pt;
        std::vector<std::string> cross;
        for (const SDrawCall &call : Only(calls, EDrawOp::kLineTo))
            if (call.pen.color == kGrid && call.pen.iWidth == 1) cross.push_back(call.ToText());
        EXPECT_EQ(cross, (std::vector<std::string>{
                             "LineTo (" + std::to_string(at.x) + ",50) (" + std::to_string(at.x) + ",450)",
                             "LineTo (80," + std::to_string(at.y) + ") (580," + std::to_string(at.y) + ")"}));
    }
}

// Header and marks are set and still must not appear, because without a usable track the paint
// stops after the edge and, if there is one, the cached bitmap.
TEST_F(KVTChartCoreTest, WithoutUsableTrackOnlyBackgroundEdgeAndCachedBitmap) {
    for (bool bCached : {false, true}) {
        CKVTChartCore chart;
        chart.SetXAxis(0, 100);
        chart.SetYAxis(0, 10);
        chart.SetXMarks(10, 0);
        chart.SetHeader("Empty");
        chart.AddTrack(MakeTrack({1}, {1}));  // one value: not usable
        if (bCached) {
            auto pBitmap = std::make_unique<kvt::CRecordingSurface>(200, 100);
            pBitmap->TextOut(5, 5, "cached");
            // The chart takes over the bitmap here, so pBitmap is empty afterwards.
            chart.SetCachedBitmap(std::move(pBitmap));
        }
        std::vector<std::string> ops;
        // Origin and pen moves are left out, as they leave no mark of their own; the line texts
        // already carry their starting points.
        for (const SDrawCall &call : PaintCalls(chart))
            if (call.eOp != EDrawOp::kSetOrigin && call.eOp != EDrawOp::kMoveTo) ops.push_back(call.ToText());
        std::vector<std::string> expected = {
            "FillRect 0,0,650,490",  // the off-screen fill
            "FillRect 0,0,650,490",  // the background
            "LineTo (-1,489) (-1,-1)", "LineTo (-1,-1) (650,-1)", "LineTo (0,489) (0,0)", "LineTo (0,0) (650,0)",
        };
        if (bCached) expected.push_back("CopyFrom 0,0,200,100 (0,0)");
        EXPECT_EQ(ops, expected) << bCached;
    }
    CKVTChartCore chart;
    std::vector<SDrawCall> fills = Only(PaintCalls(chart), EDrawOp::kFillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1].brush.color, kBackground);
}

// The side margins need 80 + 70 = 150 pixels, more than the 140 there are, so the plot would have
// a negative width. The four lines left are those of the edge.
TEST_F(KVTChartCoreTest, AWindowSmallerThanItsMarginsDrawsOnlyBackgroundAndEdge) {
    CKVTChartCore chart;
    MakeUsable(chart);
    chart.SetXMarks(10, 0);
    std::vector<SDrawCall> calls = PaintCalls(chart, SPixelRect{0, 0, 140, 300});
    EXPECT_TRUE(Only(calls, EDrawOp::kTextOut).empty());
    EXPECT_EQ(Only(calls, EDrawOp::kLineTo).size(), 4u);
}

TEST_F(KVTChartCoreTest, VerboseChartLogsItsTrackDrawing) {
    WriteIniInt("CHART", "ChartVerbose", 2);
    CKVTChartCore chart;
    // The chart took the setting when it was made and keeps it, so it can be put back at once and
    // charts of later tests stay quiet.
    WriteIniInt("CHART", "ChartVerbose", 0);
    MakeUsable(chart);
    chart.AddTrack(MakeTrack({0, 1}, {1, 2}));
    PaintCalls(chart);
    // The list must match exactly, which works because SetUp empties the log; the 2 is the number
    // of tracks.
    EXPECT_EQ(kvt_test::LoggedTexts("MSCChart"), (std::vector<std::string>{"Chart: DrawTracks 2"}));
}

// A view that records what the chart asks of the window.
class CRecordingView : public CKVTChartView {
  public:
    void Invalidate() override { ++nInvalidate; }
    void ShowTooltip(const std::string &text, int iMaxWidth) override {
        arrTips.push_back(text);
        iWidth = iMaxWidth;
    }
    int nInvalidate = 0;
    int iWidth = 0;
    std::vector<std::string> arrTips;
};

TEST_F(KVTChartCoreTest, OwnerEventsOfButtonsMovesAndCommands) {
    CKVTChartCore chart;
    MakeUsable(chart, {0, 5, 10}, {1, 5, 9});
    chart.SetXAxis(0, 10);
    chart.GetTrack(0)->m_bSymbols = 1;
    CRecordingView view;
    chart.SetView(&view);
    chart.SetPlotRect(kPlot);
    // The hit test compares the cursor with the points' pixel positions, which exist only after
    // this step; the plot rectangle must be set before it.
    chart.MapTracks();
    const SPixelPoint pt{80 + 150, 250};  // x 3, y 5

    // Without an owner: the mapping's result, no event; a move still repaints.
    EXPECT_EQ(chart.OnButton(kChartMsgRButtonUp, pt, 0), 1);
    EXPECT_EQ(chart.OnButton(kChartMsgRButtonUp, SPixelPoint{5, 5}, 0), 0);
    EXPECT_EQ(chart.OnMouseMove(pt, 0), 1);
    EXPECT_EQ(view.nInvalidate, 1);
    EXPECT_TRUE(view.arrTips.empty());
    EXPECT_EQ(chart.OnCommand(64001), 0);

    CRecordingOwner owner;
    chart.SetOwner(&owner);
    // 7 is the recording owner's iEventResult: a button hands the owner's answer back to the
    // caller.
    EXPECT_EQ(chart.OnButton(kChartMsgRButtonUp, pt, 0x8), 7);  // the owner's result
    for (int iMessage : {kChartMsgLButtonDown, kChartMsgLButtonUp, kChartMsgRButtonDown})
        chart.OnButton(iMessage, pt, 0);
    ASSERT_EQ(owner.arrEvents.size(), 4u);
    EXPECT_EQ(owner.arrEvents[0].iMessage, 517);
    EXPECT_FLOAT_EQ(owner.arrEvents[0].x, 3);
    EXPECT_FLOAT_EQ(owner.arrEvents[0].y, 5);
    EXPECT_EQ(owner.arrEvents[0].pt, pt);
    EXPECT_EQ(owner.arrEvents[0].iKeysOrId, 0x8);
    EXPECT_EQ(owner.arrEvents[1].iMessage, 513);
    EXPECT_EQ(owner.arrEvents[2].iMessage, 514);
    EXPECT_EQ(owner.arrEvents[3].iMessage, 516);

    // Commands in range go to the owner as 273 with the identifier.
    owner.arrEvents.clear();
    // Both ends are exclusive, so 64000 and 64100 are refused and never reach the owner. Unlike a
    // button, an accepted command returns 1 and not the owner's 7.
    for (int id : {64000, 64001, 64099, 64100}) EXPECT_EQ(chart.OnCommand(id), id == 64001 || id == 64099) << id;
    ASSERT_EQ(owner.arrEvents.size(), 2u);
    EXPECT_EQ(owner.arrEvents[0].iMessage, 273);
    EXPECT_EQ(owner.arrEvents[0].iKeysOrId, 64001);
    EXPECT_FALSE(owner.arrEvents[0].bPoint);
    EXPECT_EQ(owner.arrEvents[0].x, 0);

    // A move: 512, then the tooltip of the hit point: the owner's, else the chart's,
    // cut to 1014 characters.
    owner.arrEvents.clear();
    struct Case {
        std::string ownerTip;
        std::string shown;
    } cases[] = {
        {"", "[2],  Y (5.0)"},
        {"Close 4711", "Close 4711"},
        {std::string(2000, 'x'), std::string(1014, 'x')},
    };
    for (const Case &c : cases) {
        owner.sTip = c.ownerTip;
        view.arrTips.clear();
        // Returns 1 whatever the owner answered to the event. The cursor at x 230 lies between the
        // points at 80 and 330, so the hit is index 1.
        EXPECT_EQ(chart.OnMouseMove(pt, 0x1), 1);
        ASSERT_EQ(view.arrTips.size(), 1u);
        // With neither labels nor a Y title set, the chart's own text has no label after the index
        // and writes "Y" for the title.
        EXPECT_EQ(view.arrTips[0], c.shown);
        EXPECT_EQ(view.iWidth, 600);
        EXPECT_EQ(owner.iTipPoint, 1);  // the first point right of the cursor
    }
    EXPECT_EQ(owner.arrEvents.size(), 3u);
    EXPECT_EQ(owner.arrEvents[0].iMessage, 512);
    EXPECT_EQ(owner.arrEvents[0].iKeysOrId, 0x1);
    // No tooltip without symbols or with tooltips off; right of the last point no hit.
    chart.SetTooltips(0);
    view.arrTips.clear();
    chart.OnMouseMove(pt, 0);
    EXPECT_TRUE(view.arrTips.empty());
    // x 585 is right of the plot, which ends at 580: the answer is 0 and the owner hears nothing,
    // so the count stays at 4.
    EXPECT_EQ(chart.OnMouseMove(SPixelPoint{585, 250}, 0), 0);
    EXPECT_EQ(owner.arrEvents.size(), 4u);
    // The view was declared after the chart and is destroyed before it, so the chart has to let go
    // of it here.
    chart.SetView(nullptr);
}

}  // namespace
