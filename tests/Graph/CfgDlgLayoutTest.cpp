/*
 * Checks the layout arithmetic of the configuration dialog with plain numbers, so no window is
 * created. The tests put table rows or fixed rectangles through the size, rectangle, help text and
 * font functions and compare the results exactly. They share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Graph/CfgDlgLayout.h"

namespace {

bool Same(const SPixelRect &a, const SPixelRect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Heights are cut down, not rounded: row two gives (984 - 46) x 0.7 x 0.61349696 = 402.8 and
// expects 402. Row three lands just above 300, so a shorter constant would yield 299.
TEST(CfgDlgLayoutTest, DialogSize) {
    struct Case {
        int widthPct, heightPct, fullW, fullH, width0;
        int width, height;
    } cases[] = {
        // 1024 x 768 with the default percentages: the 500 floor; height
        // 23 + (768 - 46) x 0.8 x 0.61349696 = 23 + 354.
        {0, 80, 1024, 768, 400, 500, 377},
        {60, 70, 1280, 984, 400, 508, 23 + 402},
        {30, 50, 1280, 1024, 400, 500, 23 + 300},
        {0, 80, 1024, 768, 640, 640, 377},
    };
    for (const Case &c : cases) {
        SCfgScreen screen;
        screen.iFullWidth = c.fullW;
        screen.iFullHeight = c.fullH;
        // The width goes in as well as out: 640 passes through in the last row, while 400 is
        // raised to 500 in the first.
        int w = c.width0, h = 0;
        CalcCfgDialogSize(c.widthPct, c.heightPct, screen, &w, &h);
        EXPECT_EQ(c.width, w) << c.widthPct << "/" << c.heightPct;
        EXPECT_EQ(c.height, h) << c.widthPct << "/" << c.heightPct;
    }
}

TEST(CfgDlgLayoutTest, EditorRects) {
    // W 8, H 16, M 23; dialog window at (100, 50), tree window (110, 90)-(260, 400).
    const SPixelRect dialog{100, 50, 700, 500};
    // Both input rectangles share one origin, and the results are relative to the dialog, hence
    // the subtraction of 100 and 50.
    const SPixelRect tree{110, 90, 260, 400};
    SCfgEditorRects rc = CalcCfgEditorRects(8, 16, 23, dialog, tree, 600, 10, false);
    // X0 = 8 + 260 - 100 = 168, Y0 = 90 - 50 - 23 - 3 = 14, Y1 = 400 - 50 - 23 = 327,
    // R = 600 - 16 = 584.
    EXPECT_TRUE(Same(SPixelRect{168, 14, 584, 110}, rc.upperFrame));
    EXPECT_TRUE(Same(SPixelRect{168, 110, 584, 327}, rc.lowerFrame));
    EXPECT_TRUE(Same(SPixelRect{176, 17, 576, 33}, rc.header));
    EXPECT_TRUE(Same(SPixelRect{176, 118, 568, 311}, rc.help));
    // The three buttons are 96 wide with a gap of 8, so their left edges lie 104 apart.
    EXPECT_TRUE(Same(SPixelRect{176, 78, 272, 98}, rc.apply));
    EXPECT_TRUE(Same(SPixelRect{280, 78, 376, 98}, rc.restore));
    EXPECT_TRUE(Same(SPixelRect{384, 78, 480, 98}, rc.dflt));
    EXPECT_TRUE(Same(SPixelRect{176, 46, 272, 62}, rc.editor));
    // With the last argument true the rectangle ends at 14 + 192 = 206, below the upper frame's
    // edge at 110.
    rc = CalcCfgEditorRects(8, 16, 23, dialog, tree, 600, 4, true);
    EXPECT_TRUE(Same(SPixelRect{176, 46, 176 + 7 * 8 - 8 + 8 + 10, 14 + 192}, rc.editor));
}

TEST(CfgDlgLayoutTest, HelpTextLines) {
    const std::string long100(100, 'x');
    // The blanks at the break belong to neither line.
    const std::string at85 = std::string(84, 'a') + "   " + "rest";
    // 101 characters, yet expected in one piece: a blank at column 50 is too early to break at.
    const std::string early = std::string(50, 'b') + " " + std::string(50, 'c');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\r\ntwo\n", {"one", "two"}},
        {long100, {long100}},
        {at85, {std::string(84, 'a'), "rest"}},
        {early, {early}},
        {"a\n\nb", {"a", "", "b"}},
        {"", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(c.lines, BreakCfgHelpText(c.text)) << c.text;

    struct Kind {
        const char *line;
        ECfgHelpLine kind;
        const char *extra;
    } kinds[] = {
        {"{Pic:A}", ECfgHelpLine::kPicture, "A"},
        {"{pic:{Chart}:rest", ECfgHelpLine::kPicture, "Chart"},
        {"{PIC}", ECfgHelpLine::kPicture, ""},
        {"{Line}", ECfgHelpLine::kRule, ""},
        {"{line", ECfgHelpLine::kRule, ""},
        {"{Pi", ECfgHelpLine::kText, ""},
        {"Picture {Pic:A}", ECfgHelpLine::kText, ""},
    };
    for (const Kind &k : kinds) {
        std::string extra;
        EXPECT_EQ(k.kind, ClassifyCfgHelpLine(k.line, &extra)) << k.line;
        EXPECT_EQ(k.extra, extra) << k.line;
    }
}

// The face is trimmed and cut to 32 characters; the height is negated, and text that is no number
// gives 0.
TEST(CfgDlgLayoutTest, FontSettings) {
    struct Case {
        const char *setting;
        const char *face;
        int height;
    } cases[] = {
        {"Courier New|16", "Courier New", -16},
        {" Arial |12", "Arial", -12},
        {"Arial", "Arial", 0},
        {"|x", "", 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789|9", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", -9},
    };
    for (const Case &c : cases) {
        const SCfgFontSpec spec = ParseCfgFontSpec(c.setting);
        EXPECT_EQ(c.face, spec.sFace) << c.setting;
        EXPECT_EQ(c.height, spec.iHeight) << c.setting;
    }
}

}  // namespace
