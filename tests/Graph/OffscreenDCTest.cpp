// Tests of the off-screen surface through the recording surface: the painted box is
// filled and drawn off screen in the target's coordinates, then copied once.
#include <gtest/gtest.h>

#include "Core/Graph/KVT_Marker.h"
#include "Core/Graph/OffscreenDC.h"
#include "Platform/RecordingSurface.h"

namespace {

using kvt::EDrawOp;

TEST(OffscreenDC, PaintGoesToTheTargetInOneCopy) {
    kvt::CRecordingSurface target(400, 300);
    target.SetUpdateBox(SPixelRect{10, 20, 110, 70});
    target.SetBkColor(0x00C0C0C0);
    {
        COffscreenDC dc(target);
        EXPECT_TRUE(dc.IsMemory());
        EXPECT_EQ(dc.GetRect(), (SPixelRect{10, 20, 110, 70}));
        EXPECT_EQ(dc.GetClipBox(), (SPixelRect{10, 20, 110, 70}));  // same logical units
        dc.SetBrush(kvt::SDrawBrush{0xFF, kvt::kBrushSolid});
        dc.Rectangle(SPixelRect{15, 25, 50, 60});
        CKVT_Marker marker;
        marker.SetGeometry(60, 30, 0, 0, 10, 12);
        marker.Draw(dc);
        dc.TextOut(20, 40, "Total");
        EXPECT_EQ(dc.GetTextExtent("Total"), (SPixelSize{30, 15}));
        EXPECT_TRUE(target.Calls().empty());  // nothing reaches the screen during the paint
    }
    ASSERT_EQ(target.Calls().size(), 1u);
    const kvt::SDrawCall &copy = target.Calls()[0];
    EXPECT_EQ(copy.eOp, EDrawOp::kCopyFrom);
    EXPECT_EQ(copy.rect, (SPixelRect{10, 20, 110, 70}));
    EXPECT_EQ(copy.points[0], (SPixelPoint{10, 20}));

    // Off screen: the origin moves to the box, the box is filled with the target's
    // background colour, then comes the drawing.
    std::vector<EDrawOp> ops;
    for (const kvt::SDrawCall &call : copy.copied) ops.push_back(call.eOp);
    EXPECT_EQ(ops, (std::vector<EDrawOp>{EDrawOp::kSetOrigin, EDrawOp::kFillRect, EDrawOp::kRectangle,
                                         EDrawOp::kPolygon, EDrawOp::kTextOut}));
    EXPECT_EQ(copy.copied[0].points[0], (SPixelPoint{10, 20}));
    EXPECT_EQ(copy.copied[1].rect, (SPixelRect{10, 20, 110, 70}));
    EXPECT_EQ(copy.copied[1].brush.color, 0x00C0C0C0u);
    EXPECT_EQ(copy.copied[2].brush.color, 0xFFu);
    EXPECT_EQ(copy.copied[3].points[1], (SPixelPoint{54, 40}));
    EXPECT_EQ(copy.copied[4].sText, "Total");
}

TEST(OffscreenDC, PrinterPageIsDrawnDirectly) {
    kvt::CRecordingSurface page(200, 100);
    page.SetPrinting(true);
    {
        COffscreenDC dc(page);
        EXPECT_FALSE(dc.IsMemory());
        dc.Ellipse(SPixelRect{1, 2, 3, 4});
        ASSERT_EQ(page.Calls().size(), 2u);
    }
    EXPECT_EQ(page.Calls()[0].eOp, EDrawOp::kFillRect);
    EXPECT_EQ(page.Calls()[0].rect, (SPixelRect{0, 0, 200, 100}));
    EXPECT_EQ(page.Calls()[1].eOp, EDrawOp::kEllipse);
    EXPECT_EQ(page.Calls().size(), 2u);  // no copy at the end
}

TEST(OffscreenDC, WithoutABitmapThePaintShowsNothingNew) {
    kvt::CRecordingSurface target(200, 100);
    target.SetFailCompatible(true);
    {
        COffscreenDC dc(target);
        dc.Rectangle(SPixelRect{1, 2, 3, 4});
        dc.TextOut(1, 1, "x");
    }
    EXPECT_TRUE(target.Calls().empty());
}

}  // namespace
