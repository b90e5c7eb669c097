#include <gtest/gtest.h>

#include <string>

#include "Core/Text/HexText.h"

namespace {

TEST(HexText, HexTexts) {
    struct Case {
        const char *text;
        int hex, hexText;
    } cases[] = {
        {"1F", 31, 31},
        {"1 2", 258, 258},
        {"1F ", 496, 31},
        {"ff", 255, 255},
        {"aBc", 0xABC, 0xABC},
        {"12G4", 0x12, 0x12},
        {"0x1F", 0, 0},
        {"G", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
        {" 1", 1, 1},
        {"FFFFFFFF", -1, -1},
        {"123456789", 0x23456789, 0x23456789},  // counted modulo 2^32
        {"7FFFFFFF", 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HexToInt(c.text), c.hex) << c.text;
        EXPECT_EQ(HexTextToInt(c.text), c.hexText) << c.text;
    }
    // HexTextToInt reads at most 99 characters: "1" followed by 98 zeros then "1".
    std::string longRun = "1" + std::string(98, '0') + "1";
    EXPECT_EQ(HexTextToInt(longRun.c_str()), 0);
    EXPECT_EQ(HexToInt(longRun.c_str()), 1);
    std::string blanks = "A" + std::string(98, ' ') + "B";
    EXPECT_EQ(HexTextToInt(blanks.c_str()), 10);
    EXPECT_EQ(HexToInt(nullptr), 0);
    EXPECT_EQ(HexTextToInt(nullptr), 0);
}

}  // namespace
