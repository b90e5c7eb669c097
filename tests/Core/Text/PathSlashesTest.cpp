#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Core/Text/PathSlashes.h"
#include "Core/Text/Txt.h"

namespace {

TEST(PathSlashes, PathSeparators) {
    struct Case {
        const char *in, *slash, *backslash;
    } cases[] = {
        {"C:\\dir\\file.txt", "C:/dir/file.txt", "C:\\dir\\file.txt"},
        {"C:\\dir\\", "C:/dir", "C:\\dir"},
        {"\\\\server\\share\\", "\\\\server/share", "\\\\server\\share"},
        {"C:/a/b//", "C:/a/b", "C:\\a\\b"},
        {"a\\\\\\b", "a\\\\/b", "a\\\\\\b"},
        {"/", "/", "\\"},
        {"///", "/", "\\"},
        {"\\", "/", "\\"},
        {"", "", ""},
        {"plain", "plain", "plain"},
    };
    for (const Case &c : cases) {
        std::vector<char> buf(c.in, c.in + std::strlen(c.in) + 1);
        EXPECT_EQ(PathToSlash(buf.data()), static_cast<int>(std::strlen(c.slash))) << c.in;
        EXPECT_STREQ(buf.data(), c.slash) << c.in;
        CTxt txt(c.in);
        EXPECT_EQ(PathToBackslash(txt), static_cast<int>(std::strlen(c.backslash))) << c.in;
        EXPECT_STREQ(static_cast<const char *>(txt), c.backslash) << c.in;
        EXPECT_EQ(txt.GetLength(), static_cast<int>(std::strlen(c.backslash))) << c.in;
    }
    // The string's length follows the cut, so appending goes on from there.
    CTxt txt("C:\\logs\\\\");
    EXPECT_EQ(PathToSlash(txt), 9);
    EXPECT_STREQ(static_cast<const char *>(txt), "C:/logs\\\\");
    txt = "C:\\logs\\";
    EXPECT_EQ(PathToSlash(txt), 7);
    txt.AddTxt("/x");
    EXPECT_STREQ(static_cast<const char *>(txt), "C:/logs/x");
    CTxt none;
    EXPECT_EQ(PathToSlash(none), 0);
    EXPECT_EQ(PathToSlash(static_cast<char *>(nullptr)), 0);
}

}  // namespace
