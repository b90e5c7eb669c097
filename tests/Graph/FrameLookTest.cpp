// The frame's painting through the recording surface: where the frame, its title
// band and the title land in both looks and all alignments, the cut behind the
// title, the window text as title, and the font description's setters.
#include <gtest/gtest.h>

#include <cstring>

#include "Core/Graph/FrameLook.h"
#include "Platform/RecordingSurface.h"

namespace {

using kvt::CRecordingSurface;
using kvt::EDrawOp;

// Four different values, written as 0x00BBGGRR, so that a recorded pen, brush or text colour shows
// which setter it came from; two equal ones would let swapped colours pass.
constexpr COLORREF kFrame = 0x0000FF;
constexpr COLORREF kTitleBack = 0x00FFFF;
constexpr COLORREF kBody = 0xFFFFFF;
constexpr COLORREF kText = 0x800000;

// The recording surface measures a character of the default font 6 wide and a
// line 15 high: " Value " is 42 x 15.
CFrameLook MakeLook(int iHeaderLook, int iAlignment) {
    // The title is left unset on purpose: Paint then falls back to the window text it is given. A
    // test that wants its own title calls SetTitle afterwards.
    CFrameLook look;
    look.SetFrameColor(kFrame);
    look.SetBackColors(kTitleBack, kBody);
    look.SetTextColor(kText);
    look.SetHeaderLook(iHeaderLook);
    look.SetAlignment(iAlignment);
    return look;
}

// The title rectangles follow from the box (1, 1)-(199, 99) and a title of 42 x 15. In look 0 the
// title keeps 10 pixels from the sides: left 1 + 10 = 11, centred (200 - 42) / 2 = 79, right 199 -
// 10 - 42 = 147. In look 1 the inset is 2 on the sides and at the top, so right is 199 - 2 - 42 =
// 155. Alignment 5 is no known value and lands like 0.
TEST(FrameLook, GeometryOfBothLooksAndAllAlignments) {
    // Client 200 x 100 shrinks to (1, 1)-(199, 99).
    const struct {
        int iHeaderLook;
        int iAlignment;
        SPixelRect title;
    } cases[] = {
        {0, 0, {11, 1, 53, 16}},   {0, 1, {79, 1, 121, 16}},  {0, 2, {147, 1, 189, 16}},
        {0, 5, {11, 1, 53, 16}},   {1, 0, {3, 3, 45, 18}},    {1, 1, {79, 3, 121, 18}},
        {1, 2, {155, 3, 197, 18}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "look " << c.iHeaderLook << " alignment " << c.iAlignment);
        CFrameLook look = MakeLook(c.iHeaderLook, c.iAlignment);
        CRecordingSurface surface(200, 100);
        look.Paint(surface, SPixelRect{0, 0, 200, 100}, "Value");
        // The blanks on both sides belong to the stored title, so they count in its width: 7
        // characters x 6 = 42.
        EXPECT_EQ(look.GetTitle(), " Value ") << "the window text becomes the title";
        EXPECT_EQ(look.GetTitleRect(), c.title);
        const auto rounds = surface.CallsOf(EDrawOp::kRoundRect);
        // ASSERT rather than EXPECT, because the next lines index element 0 and must not run on an
        // empty list.
        ASSERT_EQ(rounds.size(), 1u);
        EXPECT_EQ(rounds[0].points[0], (SPixelPoint{10, 10})) << "corner ellipse 10 x 10";
        EXPECT_EQ(rounds[0].pen.color, kFrame);
        const auto texts = surface.CallsOf(EDrawOp::kDrawText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].sText, " Value ");
        EXPECT_EQ(texts[0].rect, c.title);
        EXPECT_EQ(texts[0].iFormat, kvt::kTextSingleLine | kvt::kTextVCenter | kvt::kTextNoClip);
        EXPECT_EQ(texts[0].textColor, kText);
        EXPECT_EQ(texts[0].iBkMode, kvt::kBkTransparent);
        if (c.iHeaderLook) {
            // The whole box in the title back colour, the body below the band.
            EXPECT_EQ(rounds[0].rect, (SPixelRect{1, 1, 199, 99}));
            EXPECT_EQ(rounds[0].brush.color, kTitleBack);
            const auto rects = surface.CallsOf(EDrawOp::kRectangle);
            ASSERT_EQ(rects.size(), 1u);
            // The body starts 2 pixels below the title's bottom: 18 + 2 = 20.
            EXPECT_EQ(rects[0].rect, (SPixelRect{1, 20, 199, 99}));
            EXPECT_EQ(rects[0].brush.color, kBody);
            EXPECT_TRUE(surface.CallsOf(EDrawOp::kFillRect).empty());
        } else {
            // The frame line at half the title height, hollow, cut behind the title.
            EXPECT_EQ(rounds[0].rect, (SPixelRect{1, 8, 199, 99}));
            EXPECT_EQ(rounds[0].brush.iStyle, kvt::kBrushNull);
            // The cut is a fill of the title's rectangle under a clip of the same size. The clip
            // has to be reset once, or later drawing on this surface would stay confined to the
            // title.
            const auto clips = surface.CallsOf(EDrawOp::kSetClip);
            ASSERT_EQ(clips.size(), 1u);
            EXPECT_EQ(clips[0].rect, c.title);
            const auto fills = surface.CallsOf(EDrawOp::kFillRect);
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].rect, c.title);
            EXPECT_EQ(fills[0].brush.color, kTitleBack);
            EXPECT_EQ(surface.CallsOf(EDrawOp::kResetClip).size(), 1u);
        }
        // The surface's attributes are put back.
        EXPECT_EQ(surface.GetTextColor(), 0u);
        EXPECT_EQ(surface.GetBkMode(), kvt::kBkOpaque);
        EXPECT_EQ(surface.GetBrush().color, 0xFFFFFFu);
    }
}

// Without a title there is no height to halve, so the frame's top stays at 1 instead of moving to
// 1 + 15 / 2 = 8.
TEST(FrameLook, EmptyTitleAndWindowTextDrawTheFrameFromTheTopEdge) {
    CFrameLook look = MakeLook(0, 0);
    CRecordingSurface surface(200, 100);
    look.Paint(surface, SPixelRect{0, 0, 200, 100}, "");
    const auto rounds = surface.CallsOf(EDrawOp::kRoundRect);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].rect, (SPixelRect{1, 1, 199, 99}));
    EXPECT_TRUE(surface.CallsOf(EDrawOp::kDrawText).empty());
    // Passes with no fill at all as well as with fills of zero width; either way nothing of the
    // frame line is covered.
    for (const auto &fill : surface.CallsOf(EDrawOp::kFillRect)) EXPECT_EQ(fill.rect.Width(), 0) << "no cut";
}

TEST(FrameLook, SetTitleWinsOverTheWindowTextAndRoundedTakesEffectAtThePaint) {
    CFrameLook look = MakeLook(0, 0);
    look.SetTitle("Chart");
    look.SetRounded(0);
    CRecordingSurface surface(200, 100);
    look.Paint(surface, SPixelRect{0, 0, 200, 100}, "Value");
    EXPECT_EQ(look.GetTitle(), " Chart ");
    EXPECT_TRUE(surface.CallsOf(EDrawOp::kRoundRect).empty());
    const auto rects = surface.CallsOf(EDrawOp::kRectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, (SPixelRect{1, 8, 199, 99}));
    // "Chart" has as many characters as "Value", so the rectangle equals that of the first case
    // above.
    EXPECT_EQ(look.GetTitleRect(), (SPixelRect{11, 1, 53, 16}));
}

TEST(FrameLook, FontDescriptionSetters) {
    CFrameLook look;
    look.SetFontName("Tahoma", 0);
    look.SetBold(1);
    look.SetItalic(1);
    look.SetUnderline(1);
    look.SetPointSize(10, 96);
    EXPECT_STREQ(look.GetLogFont().lfFaceName, "Tahoma") << "the face stays";
    // 10 points at 96 dots per inch are 10 x 96 / 72 = 13.3 pixels, cut to 13. The minus sign asks
    // the font mapper for a character height instead of a cell height.
    EXPECT_EQ(look.GetLogFont().lfHeight, -13);
    EXPECT_EQ(look.GetLogFont().lfWidth, 0);
    EXPECT_EQ(look.GetLogFont().lfWeight, 700);
    EXPECT_EQ(look.GetLogFont().lfCharSet, 0);
    const kvt::SDrawFont font = look.GetDrawFont();
    EXPECT_EQ(font.sFace, "Tahoma");
    EXPECT_EQ(font.iHeight, -13);
    EXPECT_TRUE(font.bItalic && font.bUnderline);
    look.SetBold(0);
    EXPECT_EQ(look.GetLogFont().lfWeight, 400);
    look.SetFontName("A face name longer than thirty-one characters", 1);
    // lfFaceName holds 32 characters with the terminating zero, so a longer name is cut to 31 and
    // still ends properly.
    EXPECT_EQ(std::strlen(look.GetLogFont().lfFaceName), 31u);
    // The painting uses the description.
    CRecordingSurface surface(200, 100);
    look.Paint(surface, SPixelRect{0, 0, 200, 100}, "V");
    const auto texts = surface.CallsOf(EDrawOp::kDrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.iHeight, -13);
    EXPECT_EQ(surface.GetFont().iHeight, kvt::SDrawFont().iHeight) << "the font is put back";
}

}  // namespace
