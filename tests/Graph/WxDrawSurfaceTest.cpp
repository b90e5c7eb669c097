// Drawing through the real wxDC (under Xvfb) into a bitmap, checked pixel by pixel.
#include <gtest/gtest.h>

#include "Platform/Wx/WxDrawSurface.h"
#include "tests/Support/WxTestEnvironment.h"

namespace kvt {
namespace {

COLORREF PixelAt(const wxImage &image, int x, int y) {
    return image.GetRed(x, y) | (image.GetGreen(x, y) << 8) | (image.GetBlue(x, y) << 16);
}

TEST(WxDrawSurface, ShapesLandOnTheirPixels) {
    auto pSurface = CWxDrawSurface::CreateBitmapSurface(100, 60);
    ASSERT_NE(pSurface, nullptr);
    pSurface->FillRect(SPixelRect{0, 0, 100, 60}, SDrawBrush{0xFFFFFF});
    pSurface->FillRect(SPixelRect{10, 10, 20, 20}, SDrawBrush{0x0000FF});
    pSurface->SetPen(SDrawPen{0xFF0000, 1, kPenSolid});
    pSurface->SetBrush(SDrawBrush{0x00FF00});
    pSurface->Rectangle(SPixelRect{30, 10, 50, 30});
    SPixelPoint tri[] = {{60, 10}, {90, 10}, {75, 40}};
    pSurface->SetPen(SDrawPen{0x000000, 1, kPenNull});
    pSurface->SetBrush(SDrawBrush{0x00FFFF});
    pSurface->Polygon(tri, 3);
    wxImage image = pSurface->GetImage();
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(PixelAt(image, 10, 10), 0x0000FFu);
    EXPECT_EQ(PixelAt(image, 19, 19), 0x0000FFu);
    EXPECT_EQ(PixelAt(image, 20, 20), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(image, 30, 10), 0xFF0000u);  // outline in the pen colour
    EXPECT_EQ(PixelAt(image, 49, 29), 0xFF0000u);  // right and bottom edges exclusive
    EXPECT_EQ(PixelAt(image, 50, 30), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(image, 40, 20), 0x00FF00u);  // filled with the brush
    EXPECT_EQ(PixelAt(image, 75, 20), 0x00FFFFu);
    EXPECT_EQ(PixelAt(image, 61, 30), 0xFFFFFFu);
}

}  // namespace
}  // namespace kvt
