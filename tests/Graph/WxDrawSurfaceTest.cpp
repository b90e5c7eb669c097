// Drawing through the real wxDC (under Xvfb) into a bitmap, checked pixel by pixel:
// shapes, the triangle marker through the off-screen surface, text in the mapped
// fonts, and font measures on the screen.
#include <gtest/gtest.h>

#include <wx/graphics.h>

#include <cstdlib>
#include <string>

#include "Core/Graph/KVTGraph.h"
#include "Core/Graph/KVT_Marker.h"
#include "Core/Graph/OffscreenDC.h"
#include "Platform/FontFace.h"
#include "Platform/Wx/WxDrawSurface.h"
#include "Platform/Wx/WxText.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/WxScreen.h"
#include "tests/Support/WxTestEnvironment.h"

namespace kvt {
namespace {

// The call runs while the program's globals are being initialised, ahead of the test bodies. The
// bool exists to give the call a place at namespace scope; nothing here reads it.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("WxDrawSurfaceTest");

constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF keeps red in the low byte, then green, then blue, so 0x0000FF is red and 0xFF0000 is
// blue. DrawShapeCasesWithToolkit takes colours apart in the same order.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;

// The number of pixels of rect that are not white.
int InkIn(const wxImage &image, const SPixelRect &rect) {
    // Right and bottom are left out, as they are when the surface fills a rectangle. An empty
    // rectangle counts 0, so a check for 0 ink only says something if its rectangle has an area.
    int ink = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) ink += kvt_test::PixelOf(image, x, y) != kWhite ? 1 : 0;
    }
    return ink;
}

// Saves the image as PNG when KVT_SHOT_DIR names a folder, for looking at it.
void MaybeSave(const wxImage &image, const char *name) {
    // With the variable unset nothing is written. The result of SaveFile is dropped, so a folder
    // that cannot be written does not fail a test.
    if (const char *dir = std::getenv("KVT_SHOT_DIR")) image.SaveFile(std::string(dir) + "/" + name, wxBITMAP_TYPE_PNG);
}

TEST(WxDrawSurface, ShapesLandOnTheirPixels) {
    auto pSurface = CWxDrawSurface::CreateBitmapSurface(100, 60);
    ASSERT_NE(pSurface, nullptr);
    EXPECT_EQ(pSurface->GetClipBox(), (SPixelRect{0, 0, 100, 60}));
    // Painted white first, because the checks on untouched pixels compare with white and must not
    // depend on what a new bitmap holds.
    pSurface->FillRect(SPixelRect{0, 0, 100, 60}, SDrawBrush{kWhite});
    pSurface->FillRect(SPixelRect{10, 10, 20, 20}, SDrawBrush{kRed});
    // Rectangle takes its outline and inside from the pen and brush set on the surface, while
    // FillRect gets its brush as an argument. Both must therefore be set before the call.
    pSurface->SetPen(SDrawPen{kBlue, 1, kPenSolid});
    pSurface->SetBrush(SDrawBrush{kGreen});
    pSurface->Rectangle(SPixelRect{30, 10, 50, 30});
    pSurface->SetPen(SDrawPen{kRed, 1, kPenSolid});
    // Pixels 10 and 29 of row 40 must be red and row 41 must be white, which holds the line to its
    // row. The end pixel at 30 is not checked.
    pSurface->DrawLine(10, 40, 30, 40);
    wxImage image = pSurface->GetImage();
    ASSERT_TRUE(image.IsOk());
    MaybeSave(image, "shapes.png");
    EXPECT_EQ(kvt_test::PixelOf(image, 10, 10), kRed);
    EXPECT_EQ(kvt_test::PixelOf(image, 19, 19), kRed);
    EXPECT_EQ(kvt_test::PixelOf(image, 20, 20), kWhite);  // right and bottom edges are outside
    EXPECT_EQ(kvt_test::PixelOf(image, 30, 10), kBlue);   // outline in the pen colour
    EXPECT_EQ(kvt_test::PixelOf(image, 49, 29), kBlue);
    EXPECT_EQ(kvt_test::PixelOf(image, 50, 30), kWhite);
    EXPECT_EQ(kvt_test::PixelOf(image, 40, 20), kGreen);  // filled with the brush
    EXPECT_EQ(kvt_test::PixelOf(image, 10, 40), kRed);
    EXPECT_EQ(kvt_test::PixelOf(image, 29, 40), kRed);
    EXPECT_EQ(kvt_test::PixelOf(image, 20, 41), kWhite);

    // A rounded rectangle: straight edges on their pixels, the corners cut.
    pSurface->FillRect(SPixelRect{0, 0, 100, 60}, SDrawBrush{kWhite});
    // The pen was left red by the line above, so the blue outline needs it set again.
    pSurface->SetPen(SDrawPen{kBlue, 1, kPenSolid});
    pSurface->SetBrush(SDrawBrush{kGreen});
    pSurface->RoundRect(SPixelRect{10, 10, 60, 40}, 10, 10);
    // The image is fetched again after the new drawing, since the checks below are about the
    // rounded rectangle and not the earlier shapes.
    image = pSurface->GetImage();
    EXPECT_EQ(kvt_test::PixelOf(image, 35, 10), kBlue);
    EXPECT_EQ(kvt_test::PixelOf(image, 10, 25), kBlue);
    EXPECT_EQ(kvt_test::PixelOf(image, 35, 25), kGreen);
    EXPECT_EQ(kvt_test::PixelOf(image, 10, 10), kWhite) << "corner cut";
    EXPECT_EQ(kvt_test::PixelOf(image, 60, 25), kWhite) << "right edge outside";
}

// Red marks what the window held before and white what the off-screen surface puts there, so the
// pixel checks can tell the painted part from the rest.
TEST(WxDrawSurface, MarkerThroughTheOffscreenSurface) {
    auto pWindow = CWxDrawSurface::CreateBitmapSurface(200, 100);
    ASSERT_NE(pWindow, nullptr);
    pWindow->FillRect(SPixelRect{0, 0, 200, 100}, SDrawBrush{kRed});
    pWindow->SetClipRect(SPixelRect{50, 20, 150, 80});  // the part being painted
    pWindow->SetBkColor(kWhite);
    {
        // The block ends the life of dc before the image is read. No other call in this test asks
        // the off-screen surface to hand over its picture, so reading the window inside the block
        // would be too early.
        COffscreenDC dc(*pWindow);
        CKVT_Marker marker;
        marker.m_crFill = kBlue;
        marker.SetGeometry(100, 30, 0, 0, 30, 40);  // points up, base at y 60
        marker.Draw(dc);
    }
    pWindow->ResetClip();
    wxImage image = pWindow->GetImage();
    MaybeSave(image, "marker.png");
    EXPECT_EQ(kvt_test::PixelOf(image, 10, 10), kRed);   // outside the painted box: untouched
    EXPECT_EQ(kvt_test::PixelOf(image, 55, 25), kWhite); // the box filled with the background colour
    // Pixel (149, 79) is the last one inside the clip rectangle and (150, 80) the first one
    // outside, so this pair of checks pins its right and bottom edges.
    EXPECT_EQ(kvt_test::PixelOf(image, 149, 79), kWhite);
    EXPECT_EQ(kvt_test::PixelOf(image, 150, 80), kRed);
    EXPECT_EQ(kvt_test::PixelOf(image, 100, 50), kBlue);  // inside the triangle
    EXPECT_EQ(kvt_test::PixelOf(image, 100, 59), kWhite); // its white outline along the base
    EXPECT_EQ(kvt_test::PixelOf(image, 70, 35), kWhite);  // beside the apex: background
}

TEST(WxDrawSurface, TextInTheMappedFonts) {
    auto pSurface = CWxDrawSurface::CreateBitmapSurface(300, 80);
    ASSERT_NE(pSurface, nullptr);
    pSurface->FillRect(SPixelRect{0, 0, 300, 80}, SDrawBrush{kWhite});
    SDrawFont font;
    font.sFace = "Arial";
    font.iHeight = -16;
    pSurface->SetFont(font);
    // Read back from the wxDC itself, which shows that SetFont passed on the mapped face and not
    // the "Arial" it was given.
    EXPECT_EQ(pSurface->Dc().GetFont().GetFaceName(), "DejaVu Sans");
    // The lower-case spelling shows that the lookup ignores case. The next check shows that a face
    // without a mapping comes back unchanged.
    EXPECT_EQ(MapFontFace("courier new"), "DejaVu Sans Mono");
    EXPECT_EQ(MapFontFace("Wingdings"), "Wingdings");
    SPixelSize size = pSurface->GetTextExtent("No positions!");
    // The extents are held to ranges because exact widths and heights depend on the installed font
    // and its renderer. The measured size is used again below to place the ink checks.
    EXPECT_GT(size.cx, 80);
    EXPECT_LT(size.cx, 160);
    EXPECT_GE(size.cy, 16);
    EXPECT_LE(size.cy, 24);

    // In transparent mode the text leaves the background between its strokes alone, so the ink
    // counted below comes from the glyphs.
    pSurface->SetBkMode(kBkTransparent);
    pSurface->SetTextColor(0);
    pSurface->TextOut(10, 10, "No positions!");
    SPixelRect box{150, 40, 290, 70};
    // The return value is the height of the text. Both strings are one line in the same font, so
    // it must equal the height measured for the other string.
    EXPECT_EQ(pSurface->DrawText("Sort by Symbol", &box, kTextSingleLine | kTextCenter | kTextVCenter), size.cy);
    wxImage image = pSurface->GetImage();
    MaybeSave(image, "text.png");
    EXPECT_GT(InkIn(image, SPixelRect{10, 10, 10 + size.cx, 10 + size.cy}), 100);
    // The strip between the end of the first text and the left edge of the box must stay white.
    // Ink here would mean the text was drawn wider than it was measured; two pixels are allowed
    // for overhang.
    EXPECT_EQ(InkIn(image, SPixelRect{10 + size.cx + 2, 0, 150, 80}), 0);
    EXPECT_GT(InkIn(image, box), 100);
    EXPECT_EQ(InkIn(image, SPixelRect{150, 40, 160, 70}), 0);  // centred: the edges stay clear
}

// The texts of the kept-layout test: font, colour, position; several repeat a text
// in another font or at another place, so a layout kept for one font or context
// would show.
struct STextCase {
    SDrawFont font;
    COLORREF color;
    int x, y;
    // Points to a string literal, so the table owns nothing. The bytes may lie outside ASCII,
    // which is why the toolkit calls pass the text through ToWxText first.
    const char *pszText;
};

// The fields not set here keep the defaults of SDrawFont, and both drawing paths get the same font
// from the table.
SDrawFont FontOf(const char *face, int height, int weight, bool italic = false, bool underline = false) {
    SDrawFont font;
    font.sFace = face;
    font.iHeight = height;
    font.iWeight = weight;
    font.bItalic = italic;
    font.bUnderline = underline;
    return font;
}

// The first two entries are also used by index: KeptTextLayoutsDrawAsTheToolkitDoes takes entry 0,
// and KeptExtentsFollowTheFont needs entry 1 to have the larger font. New cases therefore belong
// at the end. The first and last entries share font and text and differ only in position.
const STextCase kTextCases[] = {
    {FontOf("Arial", -12, 400), 0, 5, 5, "AAPL +2.50% +250.00$ (102.50)"},
    {FontOf("Arial", -18, 700), kRed, 5, 25, "AAPL +2.50% +250.00$ (102.50)"},
    {FontOf("Arial", -13, 400, false, true), kBlue, 5, 50, "Sort by Symbol - Ascending"},
    {FontOf("Courier New", -12, 400, true), 0x008080, 5, 70, "95.00(-5.00%)"},
    {FontOf("Arial", -12, 400), kGreen, 150, 70, "95.00(-5.00%)"},
    {FontOf("Arial", 16, 400), 0, 5, 90, "Total PL 12.00$ \xe4\xf6"},  // Latin-1 bytes
    {FontOf("Arial", -12, 400), 0, 200, 5, "AAPL +2.50% +250.00$ (102.50)"},
};

// Draws the cases on surface as the toolkit draws text itself (bReference) or
// through the surface.
void DrawTextCases(CWxDrawSurface &surface, bool bReference) {
    // Covers the whole 400 by 130 bitmap that the callers create. A larger bitmap would leave a
    // part with undefined content in the comparison.
    surface.FillRect(SPixelRect{0, 0, 400, 130}, SDrawBrush{kWhite});
    surface.SetBkMode(kBkTransparent);
    for (const STextCase &c : kTextCases) {
        surface.SetFont(c.font);
        surface.SetTextColor(c.color);
        if (!bReference) {
            surface.TextOut(c.x, c.y, c.pszText);
            continue;
        }
        // The context can be null, and then the text is drawn without touching the mode. Otherwise
        // default antialiasing holds just for this DrawText and is set to none afterwards, so it
        // does not spread to the drawing that follows.
        wxGraphicsContext *pGc = surface.Dc().GetGraphicsContext();
        if (pGc != nullptr) pGc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        surface.Dc().DrawText(ToWxText(c.pszText), c.x, c.y);
        if (pGc != nullptr) pGc->SetAntialiasMode(wxANTIALIAS_NONE);
    }
}

TEST(WxDrawSurface, KeptTextLayoutsDrawAsTheToolkitDoes) {
    auto pReference = CWxDrawSurface::CreateBitmapSurface(400, 130);
    ASSERT_NE(pReference, nullptr);
    // The reference is drawn with wxDC::DrawText and never calls TextOut, so a wrong layout kept
    // by TextOut cannot get into both images.
    DrawTextCases(*pReference, true);
    const wxImage reference = pReference->GetImage();
    MaybeSave(reference, "text-reference.png");
    // Twice on fresh surfaces: the second paint draws only kept layouts.
    for (int paint = 0; paint < 2; ++paint) {
        // The surface is destroyed at the end of each round, so layouts reused in the second one
        // must outlive the surface they were first drawn on.
        auto pSurface = CWxDrawSurface::CreateBitmapSurface(400, 130);
        ASSERT_NE(pSurface, nullptr);
        DrawTextCases(*pSurface, false);
        const wxImage image = pSurface->GetImage();
        MaybeSave(image, "text-kept.png");
        EXPECT_EQ(kvt_test::DifferingPixels(image, reference), 0) << "paint " << paint;
    }
    // A clipped line and a shifted origin still cut and place the kept text.
    auto pClipped = CWxDrawSurface::CreateBitmapSurface(400, 130);
    ASSERT_NE(pClipped, nullptr);
    pClipped->FillRect(SPixelRect{0, 0, 400, 130}, SDrawBrush{kWhite});
    pClipped->SetBkMode(kBkTransparent);
    pClipped->SetFont(kTextCases[0].font);
    // Logical x -50 now falls on device x 0, so the clip box runs from 0 - 50 = -50 to 400 - 50 =
    // 350. The text box from 0 to 60 lands on device columns 50 to 110, and the ink checks below
    // count in device pixels.
    pClipped->SetLogicalOrigin(-50, 0);
    EXPECT_EQ(pClipped->GetClipBox(), (SPixelRect{-50, 0, 350, 130}));  // painters cull by it
    SPixelRect box{0, 5, 60, 25};
    // The text is wider than the 60 pixels of the box, so without the cut at its right edge there
    // would be ink from column 110 on.
    pClipped->DrawText(kTextCases[0].pszText, &box, kTextSingleLine);
    const wxImage clipped = pClipped->GetImage();
    EXPECT_GT(InkIn(clipped, SPixelRect{50, 5, 110, 25}), 50);
    EXPECT_EQ(InkIn(clipped, SPixelRect{110, 0, 400, 130}), 0);
    EXPECT_EQ(InkIn(clipped, SPixelRect{0, 0, 50, 130}), 0);
}

// Shapes of every kind the surface draws on the cairo context itself: lines in all
// directions and of zero length, rectangles of every sign and of size 0 and 1, with
// pens of width 1 to 3 or none, and filled rectangles.
struct SShapeCase {
    // Both drawing functions branch on the kind, and their last branch takes whatever is left. A
    // new kind needs a branch in each of them.
    enum EKind { kLine, kRectangle, kFill } eKind;
    SPixelRect rect;  // a line runs from (left, top) to (right, bottom)
    int iPenWidth;    // 0: the null pen
    // Matters for kRectangle only: a line has no inside, and kFill brings its own brush.
    bool bBrush;
};
// The position in the table decides the colour through CaseColor. The shapes lie inside the 280 by
// 60 bitmap of the test, and a shape beyond it would be compared by nobody.
const SShapeCase kShapeCases[] = {
    {SShapeCase::kLine, {5, 5, 60, 5}, 1, true},      {SShapeCase::kLine, {60, 9, 5, 9}, 1, true},
    {SShapeCase::kLine, {5, 12, 5, 50}, 1, true},     {SShapeCase::kLine, {9, 50, 9, 12}, 2, true},
    {SShapeCase::kLine, {12, 12, 50, 40}, 1, true},   {SShapeCase::kLine, {50, 12, 14, 44}, 3, true},
    {SShapeCase::kLine, {20, 48, 90, 52}, 1, true},   {SShapeCase::kLine, {70, 5, 70, 5}, 1, true},
    {SShapeCase::kLine, {75, 5, 76, 30}, 2, true},    {SShapeCase::kRectangle, {100, 5, 130, 25}, 1, true},
    {SShapeCase::kRectangle, {135, 5, 165, 25}, 3, true}, {SShapeCase::kRectangle, {170, 5, 200, 25}, 2, false},
    {SShapeCase::kRectangle, {230, 25, 205, 5}, 1, true}, {SShapeCase::kRectangle, {235, 20, 265, 8}, 3, true},
    {SShapeCase::kRectangle, {100, 30, 101, 31}, 1, true}, {SShapeCase::kRectangle, {105, 30, 107, 32}, 1, true},
    {SShapeCase::kRectangle, {110, 30, 110, 40}, 1, true}, {SShapeCase::kRectangle, {115, 30, 145, 50}, 0, true},
    {SShapeCase::kFill, {150, 30, 180, 50}, 0, true},  {SShapeCase::kFill, {210, 50, 185, 30}, 0, true},
    {SShapeCase::kFill, {215, 30, 215, 50}, 0, true},  {SShapeCase::kFill, {220, 30, 221, 31}, 0, true},
};

// The product is cut to 24 bits: 1 gives 0x3A1F27, and 5 gives 0x1229BC3, cut to 0x229BC3. The
// factor is odd, so different small indices never share a colour and a mix-up of shapes shows.
COLORREF CaseColor(int i) {
    return static_cast<COLORREF>((i * 0x3A1F27u) & 0xFFFFFF);
}

void DrawShapeCases(CWxDrawSurface &surface) {
    int i = 0;
    for (const SShapeCase &c : kShapeCases) {
        const COLORREF color = CaseColor(i++);
        surface.SetPen(c.iPenWidth > 0 ? SDrawPen{color, c.iPenWidth, kPenSolid} : SDrawPen{0, 1, kPenNull});
        // Flipping the top bit of each channel keeps the inside 128 steps away from the outline in
        // red, green and blue. Case 0 has a black outline and would be filled with 0x808080.
        surface.SetBrush(c.bBrush ? SDrawBrush{color ^ 0x808080} : SDrawBrush{0, kBrushNull});
        if (c.eKind == SShapeCase::kLine) {
            surface.DrawLine(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        } else if (c.eKind == SShapeCase::kRectangle) {
            surface.Rectangle(c.rect);
        } else {
            surface.FillRect(c.rect, SDrawBrush{color});
        }
    }
}

// The same shapes drawn by the toolkit itself.
void DrawShapeCasesWithToolkit(wxDC &dc) {
    // Counts from 0 in table order like DrawShapeCases; the two must stay in step or the colours
    // differ.
    int i = 0;
    for (const SShapeCase &c : kShapeCases) {
        const COLORREF color = CaseColor(i++);
        const wxColour colour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        const COLORREF fill = color ^ 0x808080;
        wxPen pen(colour, c.iPenWidth);
        // A wxPen starts with round caps and joins. Butt caps and mitred corners are what the
        // surface is compared with, and the difference shows on pens wider than 1.
        pen.SetCap(wxCAP_BUTT);
        pen.SetJoin(wxJOIN_MITER);
        // A fill must have no outline, and a width of 0 must draw none either. A wxPen of width 0
        // would still draw a thin line, hence the transparent pen.
        dc.SetPen(c.iPenWidth > 0 && c.eKind != SShapeCase::kFill ? pen : *wxTRANSPARENT_PEN);
        dc.SetBrush(c.eKind == SShapeCase::kFill ? wxBrush(colour)
                    : c.bBrush ? wxBrush(wxColour(fill & 0xFF, (fill >> 8) & 0xFF, (fill >> 16) & 0xFF))
                               : *wxTRANSPARENT_BRUSH);
        if (c.eKind == SShapeCase::kLine) {
            dc.DrawLine(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        } else {
            // wxDC takes a corner and a size instead of four edges, so for the reversed rectangles
            // the sign of the size carries the direction.
            dc.DrawRectangle(c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height());
        }
    }
}

TEST(WxDrawSurface, SolidShapesDrawAsTheToolkitDoes) {
    // Unshifted and unclipped; then shifted and clipped through several shapes.
    for (const SPixelPoint origin : {SPixelPoint{0, 0}, SPixelPoint{-7, 5}}) {
        auto pToolkit = CWxDrawSurface::CreateBitmapSurface(280, 60);
        auto pSurface = CWxDrawSurface::CreateBitmapSurface(280, 60);
        ASSERT_NE(pToolkit, nullptr);
        ASSERT_NE(pSurface, nullptr);
        for (CWxDrawSurface *p : {pToolkit.get(), pSurface.get()}) {
            // Filled before the origin moves, while logical and device coordinates are still the
            // same, so the whole bitmap turns white.
            p->FillRect(SPixelRect{0, 0, 280, 60}, SDrawBrush{kWhite});
            p->SetLogicalOrigin(origin.x, origin.y);
            // The clip is given in logical coordinates, after the origin is set. With origin (-7,
            // 5), the rectangle 8, 3, 240, 45 becomes device 15, -2, 247, 40, which is why no ink
            // may appear from row 40 down.
            if (origin.x != 0) p->SetClipRect(SPixelRect{8, 3, 240, 45});
        }
        // One image is drawn straight on the wxDC, the other through the surface's own methods.
        // The set-up above is the same for both, so a difference comes from the shapes.
        DrawShapeCasesWithToolkit(pToolkit->Dc());
        DrawShapeCases(*pSurface);
        const wxImage expected = pToolkit->GetImage();
        const wxImage image = pSurface->GetImage();
        // Both rounds write the same file name, so the shifted and clipped picture is the one that
        // remains.
        MaybeSave(image, "solid-shapes.png");
        // Two blank images would also be equal, so the comparison below needs proof that something
        // was drawn.
        EXPECT_GT(InkIn(image, SPixelRect{0, 0, 280, 60}), 1000);
        if (origin.x != 0) {
            EXPECT_EQ(InkIn(image, SPixelRect{0, 40, 280, 60}), 0) << "clipped";
        }
        EXPECT_EQ(kvt_test::DifferingPixels(image, expected), 0) << "origin " << origin.x << "," << origin.y;
    }
}

TEST(WxDrawSurface, KeptExtentsFollowTheFont) {
    auto pSurface = CWxDrawSurface::CreateBitmapSurface(50, 50);
    ASSERT_NE(pSurface, nullptr);
    // The second round asks for the same fonts and texts again and must get the same sizes,
    // whether measured or kept.
    for (int round = 0; round < 2; ++round) {
        for (const STextCase &c : kTextCases) {
            pSurface->SetFont(c.font);
            wxCoord cx = 0, cy = 0;
            // Asks the wxDC directly, with the font that SetFont has just put on it, so the
            // expected size does not pass through anything the surface keeps.
            pSurface->Dc().GetTextExtent(ToWxText(c.pszText), &cx, &cy);
            EXPECT_EQ(pSurface->GetTextExtent(c.pszText), (SPixelSize{cx, cy})) << c.pszText;
        }
    }
    pSurface->SetFont(kTextCases[0].font);
    const SPixelSize small = pSurface->GetTextExtent(kTextCases[0].pszText);
    pSurface->SetFont(kTextCases[1].font);
    // The same text is measured under a larger, bolder font straight after the smaller one. A size
    // kept by text alone would come back unchanged.
    EXPECT_GT(pSurface->GetTextExtent(kTextCases[0].pszText).cx, small.cx);
}

TEST(WxDrawSurface, FontsAreMeasuredOnTheScreen) {
    CKVTGraph *pGraph = CKVTGraph::Instance();
    const CKVT_Font *pFont = pGraph->AddFont("Measured", "Arial", 20, 700, 0, 0);
    ASSERT_NE(pFont, nullptr);
    // The line height must exceed the requested 20 but stay below 32. Ranges are used because the
    // exact measures depend on the installed font.
    EXPECT_GT(pFont->GetLineHeight(), 20);
    EXPECT_LT(pFont->GetLineHeight(), 32);
    EXPECT_GT(pFont->GetCharWidth(), 8);
    EXPECT_LT(pFont->GetCharWidth(), 20);
    // Comes after the last use of pFont. If the ASSERT_NE above fails, the test returns before
    // this call.
    CKVTGraph::Instance()->Release(1);
}

}  // namespace
}  // namespace kvt
