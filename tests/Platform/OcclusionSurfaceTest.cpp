// The surface that leaves out what later opaque fills cover, on a recording target:
// which drawings are left out, that the others reach the target in their order with
// the state they were drawn with, and that calls which change where drawings land
// come after the drawings before them.
#include "Platform/OcclusionSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Platform/RecordingSurface.h"

namespace kvt {
namespace {

// A COLORREF holds red in its low byte and blue in its third, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

// Compares the drawing state as well as the geometry, because the text form of a call, such as
// "FillRect 0,10,100,80", does not show its brush.
bool SameCall(const SDrawCall &a, const SDrawCall &b) {
    return a.eOp == b.eOp && a.points == b.points && a.rect == b.rect && a.sText == b.sText && a.iFormat == b.iFormat &&
           a.pen == b.pen && a.brush == b.brush && a.font == b.font && a.textColor == b.textColor &&
           a.bkColor == b.bkColor && a.iBkMode == b.iBkMode && a.iFillMode == b.iFillMode;
}

// The calls that draw or change where drawings land: moves only set the position,
// which the lines carry.
std::vector<SDrawCall> Drawn(const std::vector<SDrawCall> &calls) {
    // Moves are dropped because their number may differ between the two targets: when a line is
    // left out, the next one must still start at the right point.
    std::vector<SDrawCall> out;
    for (const SDrawCall &c : calls)
        if (c.eOp != EDrawOp::kMoveTo) out.push_back(c);
    return out;
}

std::vector<std::string> Texts(const std::vector<SDrawCall> &calls) {
    std::vector<std::string> out;
    for (const SDrawCall &c : calls) out.push_back(c.ToText());
    return out;
}

// The same calls with the same attributes.
void ExpectSameCalls(const std::vector<SDrawCall> &actual, const std::vector<SDrawCall> &expected) {
    // Comparing the texts first gives a readable difference and also proves the lengths equal, so
    // the loop can index both lists. A failure here returns from this helper only, not from the
    // calling test.
    ASSERT_EQ(Texts(actual), Texts(expected));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(SameCall(actual[i], expected[i])) << expected[i].ToText();
}

// A drawing followed by a cover: whether the first drawing is left out.
struct SCoverCase {
    const char *pszName;
    // Must make exactly one drawn call when bHidden is set, since the test then removes just the
    // first expected call. State setters do not count, and the move inside DrawLine is filtered
    // out.
    std::function<void(CDrawSurface &)> draw;
    // May make several calls, but none of them may be hidden itself: the test expects a hidden
    // count of 0 or 1.
    std::function<void(CDrawSurface &)> cover;
    bool bHidden;
};

// The brush goes in as an argument, so the cover leaves the surface's current brush alone.
void Fill(CDrawSurface &dc, const SPixelRect &rect) { dc.FillRect(rect, SDrawBrush{kBlue}); }

TEST(OcclusionSurface, LeavesOutWhatLaterOpaqueFillsCover) {
    // Right and bottom edges are exclusive: the fill 10,10,70,30 covers columns 10 to 69 and rows
    // 10 to 29. A line from x 20 to 60 on row 20 lies inside it; one that runs to x 80 does not.
    const SCoverCase cases[] = {
        {"line under a fill", [](CDrawSurface &dc) { dc.DrawLine(20, 20, 60, 20); },
         [](CDrawSurface &dc) { Fill(dc, {10, 10, 70, 30}); }, true},
        {"line reaching out of the fill", [](CDrawSurface &dc) { dc.DrawLine(20, 20, 80, 20); },
         [](CDrawSurface &dc) { Fill(dc, {10, 10, 70, 30}); }, false},
        {"wide pen reaching out", [](CDrawSurface &dc) {
             // Half of a 9 pixel pen is 4.5, so a stroke along y 14 reaches up to 9.5, above the
             // fill's top edge at 10. Testing the end points alone would wrongly hide this line.
             dc.SetPen(SDrawPen{kRed, 9, kPenSolid});
             dc.DrawLine(20, 14, 60, 14);
         },
         [](CDrawSurface &dc) { Fill(dc, {10, 10, 70, 30}); }, false},
        {"text under two fills together", [](CDrawSurface &dc) { dc.TextOut(30, 30, "AB"); },
         [](CDrawSurface &dc) {
             // The fills meet without a gap, rows 0 to 37 and then 38 to 79. Neither covers the
             // text alone, so the covers have to be taken together.
             Fill(dc, {0, 0, 100, 38});
             Fill(dc, {0, 38, 100, 80});
         },
         true},
        {"text with a strip left open", [](CDrawSurface &dc) { dc.TextOut(30, 30, "AB"); },
         [](CDrawSurface &dc) {
             // Starting at 39 leaves row 38 open, and that row runs through the text; one visible
             // row is enough to keep it.
             Fill(dc, {0, 0, 100, 38});
             Fill(dc, {0, 39, 100, 80});
         },
         false},
        {"right-aligned text reaches left of its point", [](CDrawSurface &dc) {
             // With right alignment the text ends at x 40 and grows to the left, past the fill's
             // left edge at 30. Its extent therefore has to be worked out with the alignment in
             // force.
             dc.SetTextAlign(kAlignRight);
             dc.TextOut(40, 30, "ABCD");
         },
         [](CDrawSurface &dc) { Fill(dc, {30, 0, 100, 80}); }, false},
        {"fill under the same fill", [](CDrawSurface &dc) { Fill(dc, {20, 20, 40, 40}); },
         [](CDrawSurface &dc) { Fill(dc, {20, 20, 40, 40}); }, true},
        {"rectangle drawn upside down covers", [](CDrawSurface &dc) { dc.DrawLine(22, 25, 38, 25); },
         [](CDrawSurface &dc) {
             // The corners are given in reverse, so the area has to be put in order first: x 15 to
             // 40 and y 10 to 40, which holds the line from 22 to 38 on row 25. The null pen draws
             // no outline.
             dc.SetPen(SDrawPen{0, 1, kPenNull});
             dc.Rectangle(SPixelRect{40, 40, 15, 10});
         },
         true},
        {"outlined rectangle: its last row is the outline's", [](CDrawSurface &dc) { dc.DrawLine(22, 38, 38, 38); },
         [](CDrawSurface &dc) { dc.Rectangle(SPixelRect{10, 10, 50, 40}); }, false},
        {"outlined rectangle: the inside is covered", [](CDrawSurface &dc) { dc.DrawLine(22, 35, 38, 35); },
         [](CDrawSurface &dc) { dc.Rectangle(SPixelRect{10, 10, 50, 40}); }, true},
        {"hollow brush covers nothing", [](CDrawSurface &dc) { dc.DrawLine(22, 25, 38, 25); },
         [](CDrawSurface &dc) {
             // A null brush paints only the outline, so whatever lies inside the rectangle stays
             // visible.
             dc.SetBrush(SDrawBrush{0, kBrushNull});
             dc.Rectangle(SPixelRect{0, 0, 100, 80});
         },
         false},
        {"a hollow fill covers nothing", [](CDrawSurface &dc) { dc.DrawLine(22, 25, 38, 25); },
         [](CDrawSurface &dc) { dc.FillRect(SPixelRect{0, 0, 100, 80}, SDrawBrush{0, kBrushNull}); }, false},
        {"ellipse and polygon cover nothing", [](CDrawSurface &dc) { dc.DrawLine(22, 25, 38, 25); },
         [](CDrawSurface &dc) {
             // The polygon below traces a full rectangle round the line and still must not count:
             // covering is taken from filled rectangles, not from the shape a polygon happens to
             // have.
             dc.Ellipse(SPixelRect{0, 0, 100, 80});
             const SPixelPoint corners[] = {{0, 0}, {100, 0}, {100, 80}, {0, 80}};
             dc.Polygon(corners, 4);
         },
         false},
        {"outside the clip box", [](CDrawSurface &dc) { dc.DrawLine(20, 150, 60, 150); },
         [](CDrawSurface &) {}, true},
    };
    // Each case is drawn twice, directly on one recording target and through the occlusion surface
    // on another; the direct one supplies the expected calls.
    for (const SCoverCase &c : cases) {
        SCOPED_TRACE(c.pszName);
        // The target is 100 by 100, which puts the line at y 150 of the last case outside the clip
        // box, so it is hidden with no cover at all.
        CRecordingSurface expected(100, 100);
        c.draw(expected);
        c.cover(expected);
        CRecordingSurface target(100, 100);
        {
            COcclusionSurface dc(target);
            c.draw(dc);
            c.cover(dc);
            // Drawings are held back until a flush, so the hidden count is read only after it.
            dc.Flush();
            EXPECT_EQ(dc.GetHiddenCount(), c.bHidden ? 1 : 0);
        }
        std::vector<SDrawCall> calls = Drawn(expected.Calls());
        if (c.bHidden) calls.erase(calls.begin());
        ExpectSameCalls(Drawn(target.Calls()), calls);
    }
}

// A fill that later fills cover above or below is cut to the rows still seen; an
// outlined rectangle then draws its outline with the hollow brush after the fill.
TEST(OcclusionSurface, PartlyCoveredFillsAreCutToTheirVisibleRows) {
    CRecordingSurface target(100, 100);
    {
        COcclusionSurface dc(target);
        dc.FillRect(SPixelRect{0, 40, 100, 0}, SDrawBrush{kBlue});  // upside down
        // Covers rows 10 to 79, leaving rows 0 to 9 of the fill before it. The last fill covers
        // rows 60 to 78 of this one, but row 79 below them stays visible, so it is sent whole and
        // not split in two.
        dc.FillRect(SPixelRect{0, 10, 100, 80}, SDrawBrush{kRed});
        dc.FillRect(SPixelRect{0, 80, 100, 100}, SDrawBrush{kBlue});
        dc.FillRect(SPixelRect{0, 85, 100, 90}, SDrawBrush{kRed});  // covers a middle band only
        dc.SetBrush(SDrawBrush{kBlue});
        // The last fill takes rows 60 and below, so the inside is filled only from 50 to 60. It
        // also stops at x 59, leaving the right edge to the outline, which is then drawn round the
        // full box.
        dc.Rectangle(SPixelRect{10, 50, 60, 75});
        dc.SetBrush(SDrawBrush{kRed});
        dc.FillRect(SPixelRect{0, 60, 100, 79}, SDrawBrush{kRed});
        // Reports the brush the caller set, whatever hollow brush the outline will need on the
        // target.
        EXPECT_EQ(dc.GetBrush(), (SDrawBrush{kRed}));
    }
    // Nothing was flushed by hand: the end of the scope sends the held drawings, so the calls are
    // complete only here.
    const std::vector<SDrawCall> calls = Drawn(target.Calls());
    ASSERT_EQ(Texts(calls), (std::vector<std::string>{"FillRect 0,0,100,10", "FillRect 0,10,100,80",
                                                       "FillRect 0,80,100,100", "FillRect 0,85,100,90",
                                                       "FillRect 10,50,59,60", "Rectangle 10,50,60,75",
                                                       "FillRect 0,60,100,79"}));
    EXPECT_EQ(calls[0].brush, (SDrawBrush{kBlue}));
    EXPECT_EQ(calls[4].brush, (SDrawBrush{kBlue}));
    EXPECT_EQ(calls[5].brush.iStyle, kBrushNull);
    EXPECT_EQ(calls[5].pen, SDrawPen{});
    EXPECT_EQ(calls[6].brush, (SDrawBrush{kRed}));
    // The hollow brush used for the outline must not stay behind on the target.
    EXPECT_EQ(target.GetBrush(), (SDrawBrush{kRed}));
}

// Every kind of call through the surface with nothing covered reaches the target as
// if drawn on it directly; with the state changed between the drawings, and the
// current position carried past a line left out.
TEST(OcclusionSurface, DrawingsKeepTheirOrderAndState) {
    // Runs on both surfaces alike. Since the state changes between the drawings, each held one has
    // to keep the state of its own moment; replaying with the final state would draw "centre" in
    // the last font.
    auto paint = [](CDrawSurface &dc) {
        dc.SetPen(SDrawPen{kRed, 2, kPenDash});
        dc.MoveTo(5, 5);
        dc.LineTo(40, 5);
        dc.LineTo(40, 30);
        dc.SetBrush(SDrawBrush{kBlue});
        dc.Rectangle(SPixelRect{50, 5, 90, 20});
        dc.SetFont(SDrawFont{"Courier", -20, 700, true, false});
        dc.SetTextColor(kRed);
        dc.SetBkColor(kBlue);
        dc.SetBkMode(kBkTransparent);
        dc.SetTextAlign(kAlignCenter | kAlignBaseline);
        dc.TextOut(50, 60, "centre");
        dc.SetPolyFillMode(kFillWinding);
        const SPixelPoint corners[] = {{10, 70}, {30, 90}, {10, 90}};
        dc.Polygon(corners, 3);
        dc.Ellipse(SPixelRect{60, 70, 80, 90});
        dc.RoundRect(SPixelRect{60, 40, 95, 60}, 6, 4);
        dc.SetFont(SDrawFont{});
        dc.TextOut(5, 95, "last");
    };
    CRecordingSurface expected(100, 100);
    paint(expected);
    CRecordingSurface target(100, 100);
    {
        COcclusionSurface dc(target);
        paint(dc);
        EXPECT_TRUE(Drawn(target.Calls()).empty()) << "held back";
        EXPECT_EQ(dc.GetTextExtent("centre"), expected.GetTextExtent("centre"));  // measures in the state in force
        EXPECT_EQ(dc.GetTextAlign(), kAlignCenter | kAlignBaseline);
    }
    ExpectSameCalls(Drawn(target.Calls()), Drawn(expected.Calls()));
    // The state set last is handed on too, so code that draws on the target afterwards finds what
    // it would after direct drawing.
    EXPECT_EQ(target.GetFont(), SDrawFont{});
    EXPECT_EQ(target.GetPolyFillMode(), kFillWinding);

    // A line left out still moves the current position for the next one.
    CRecordingSurface moved(100, 100);
    {
        COcclusionSurface dc(moved);
        dc.MoveTo(10, 10);
        dc.LineTo(20, 10);  // covered below
        // Hides the line to (20, 10) before it, but not the one that follows: only fills that come
        // later can cover a drawing.
        dc.FillRect(SPixelRect{0, 0, 30, 30}, SDrawBrush{kBlue});
        dc.LineTo(60, 60);
    }
    const std::vector<SDrawCall> lines = moved.CallsOf(EDrawOp::kLineTo);
    ASSERT_EQ(lines.size(), 1u);
    // The line starts at (20, 10), the end of the line left out, and not at the earlier (10, 10).
    EXPECT_EQ(lines[0].points, (std::vector<SPixelPoint>{{20, 10}, {60, 60}}));
}

TEST(OcclusionSurface, ClipsOriginsAndTextBoxesComeAfterTheDrawingsBefore) {
    CRecordingSurface target(100, 100);
    // Declared after the target, so it is destroyed first and can still send held drawings to it.
    COcclusionSurface dc(target);
    // Lists what has reached the target at the moment of the call, which shows when held drawings
    // are sent as well as their order.
    auto ops = [&target] {
        std::vector<EDrawOp> out;
        for (const SDrawCall &c : Drawn(target.Calls())) out.push_back(c.eOp);
        return out;
    };
    dc.DrawLine(5, 5, 50, 5);
    // A new clip would also cut drawings still waiting, so the held line is sent first and the
    // clip set after it.
    dc.SetClipRect(SPixelRect{0, 0, 50, 50});
    EXPECT_EQ(ops(), (std::vector<EDrawOp>{EDrawOp::kLineTo, EDrawOp::kSetClip}));
    EXPECT_EQ(dc.GetClipBox(), (SPixelRect{0, 0, 50, 50}));

    // Stays held during the measuring below: the count of 2 there is just the line and the clip.
    dc.Rectangle(SPixelRect{10, 10, 20, 20});
    SPixelRect box{0, 60, 100, 80};
    dc.DrawText("measured", &box, kTextCalcRect);  // measuring draws nothing, so nothing waits
    EXPECT_EQ(ops().size(), 2u);
    dc.DrawText("drawn", &box, kTextSingleLine);
    dc.Ellipse(SPixelRect{10, 10, 20, 20});
    // Shifts the coordinates of what follows, so the ellipse has to be sent before it or it would
    // land in another place.
    dc.SetLogicalOrigin(3, 4);
    dc.TextOut(10, 10, "after");
    dc.ResetClip();
    const SPixelPoint corners[] = {{1, 1}, {9, 1}, {5, 9}};
    dc.Polygon(corners, 3);
    // The polygon is missing because nothing after it forced it out; the flush below sends it.
    EXPECT_EQ(ops(), (std::vector<EDrawOp>{EDrawOp::kLineTo, EDrawOp::kSetClip, EDrawOp::kRectangle, EDrawOp::kDrawText,
                                           EDrawOp::kEllipse, EDrawOp::kSetOrigin, EDrawOp::kTextOut,
                                           EDrawOp::kResetClip}));
    dc.Flush();
    EXPECT_EQ(ops().back(), EDrawOp::kPolygon);
}

}  // namespace
}  // namespace kvt
