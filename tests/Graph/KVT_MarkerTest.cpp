// Tests of the triangle marker: its corners for each direction and its drawing
// through the recording surface.
#include <gtest/gtest.h>

#include "Core/Graph/KVT_Marker.h"
#include "Platform/RecordingSurface.h"

namespace {

TEST(KVT_Marker, GeometryByDirection) {
    // With direction 0 the tip is at x, y and the base lies one length away: 100 - 6 and 100 + 6
    // at y 60. With direction 1 the tip is at half the width, 12 / 2 = 6, and halves are cut to
    // whole numbers, so 9 gives 4.
    struct Case {
        int x, y, direction, upDown, length, width;
        SPixelPoint corners[3];
        int result;
    } cases[] = {
        {100, 50, 0, 0, 10, 12, {{100, 50}, {94, 60}, {106, 60}}, 106},  // points up
        {100, 50, 0, 1, 10, 12, {{100, 50}, {94, 40}, {106, 40}}, 106},  // points down
        {0, 0, 1, 0, 10, 12, {{0, 0}, {10, 6}, {0, 12}}, 6},
        {0, 0, -1, 0, 10, 12, {{12, 0}, {0, 5}, {12, 10}}, 5},
        {20, 30, 0, 0, 2, 2, {{20, 30}, {18, 34}, {22, 34}}, 22},  // raised to 4
        {20, 30, -5, 0, 2, 7, {{27, 30}, {20, 32}, {27, 34}}, 32},
        {0, 0, 3, 0, 9, 9, {{0, 0}, {9, 4}, {0, 9}}, 4},
    };
    for (const Case &c : cases) {
        CKVT_Marker marker;
        // The result depends on the direction: the x of the last corner for 0, otherwise the y of
        // the middle corner.
        EXPECT_EQ(marker.SetGeometry(c.x, c.y, c.direction, c.upDown, c.length, c.width), c.result);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(marker.m_pt[i], c.corners[i]) << "direction " << c.direction << " corner " << i;
        }
    }
}

TEST(KVT_Marker, DrawsAFilledTriangleAndRestoresTheSurface) {
    kvt::CRecordingSurface surface;
    // Pen and brush differ from the marker's own, so a missing restore after drawing would show.
    const kvt::SDrawPen pen{0x123456, 3, kvt::kPenDash};
    const kvt::SDrawBrush brush{0x654321, kvt::kBrushSolid};
    surface.SetPen(pen);
    surface.SetBrush(brush);

    // A marker without geometry must draw nothing at all.
    CKVT_Marker unpositioned;
    unpositioned.Draw(surface);
    EXPECT_TRUE(surface.Calls().empty());

    CKVT_Marker marker;
    marker.SetGeometry(100, 50, 0, 0, 10, 12);
    marker.Draw(surface);
    ASSERT_EQ(surface.Calls().size(), 1u);
    const kvt::SDrawCall &call = surface.Calls()[0];
    EXPECT_EQ(call.eOp, kvt::EDrawOp::kPolygon);
    ASSERT_EQ(call.points.size(), 3u);
    EXPECT_EQ(call.points[1], (SPixelPoint{94, 60}));
    EXPECT_EQ(call.pen, (kvt::SDrawPen{0xFFFFFF, 2, kvt::kPenSolid}));  // white outline, 2 wide
    EXPECT_EQ(call.brush, (kvt::SDrawBrush{0, kvt::kBrushSolid}));      // black fill
    EXPECT_EQ(call.iFillMode, kvt::kFillWinding);
    EXPECT_EQ(surface.GetPen(), pen);
    EXPECT_EQ(surface.GetBrush(), brush);
    // The winding mode holds just for the polygon and the surface gets its earlier mode back.
    EXPECT_EQ(surface.GetPolyFillMode(), kvt::kFillAlternate);

    // Without a pen of its own the marker's outline is the surface's pen.
    marker.m_iPenWidth = -1;
    marker.m_crFill = 0xFF;
    marker.Draw(surface);
    EXPECT_EQ(surface.Calls().back().pen, pen);
    EXPECT_EQ(surface.Calls().back().brush.color, 0xFFu);
}

}  // namespace
