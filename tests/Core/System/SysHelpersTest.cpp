#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "Core/System/SysHelpers.h"
#include "Platform/Clipboard.h"
#include "tests/Support/TempDrive.h"

namespace {

namespace fs = std::filesystem;

TEST(SysHelpers, PathSeparators) {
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

TEST(SysHelpers, HexTexts) {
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

TEST(SysHelpers, SpanCharsAndInvertFlag) {
    const char *set = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.";
    EXPECT_EQ(SpanChars("ESZ5", set), 0);
    EXPECT_EQ(SpanChars("ES Z5", set), 3);
    EXPECT_EQ(SpanChars("es", set), 1);
    EXPECT_EQ(SpanChars("", set), 0);
    EXPECT_EQ(SpanChars(nullptr, set), 0);
    EXPECT_EQ(SpanChars("x", nullptr), 1);
    EXPECT_EQ(InvertFlag(0), 1);
    EXPECT_EQ(InvertFlag(1), 0);
    EXPECT_EQ(InvertFlag(-5), 0);
}

TEST(SysHelpers, SplitPathPart) {
    struct Case {
        const char *path;
        const char *parts[7];
    } cases[] = {
        {"C:/Database/QUMA/Demo.quma",
         {"C:", "/Database/QUMA/", "Demo", "quma", "C:/Database/QUMA/", "Demo.quma",
          "C:/Database/QUMA/Demo"}},
        {"C:\\dir\\name", {"C:", "\\dir\\", "name", "", "C:\\dir\\", "name", "C:\\dir\\name"}},
        {"/opt/dir/", {"", "/opt/dir/", "", "", "/opt/dir/", "", "/opt/dir/"}},
        {"a.b/c.tar.gz", {"", "a.b/", "c.tar", "gz", "a.b/", "c.tar.gz", "a.b/c.tar"}},
        {"file.", {"", "", "file", "", "", "file.", "file"}},
        {"C:x.txt", {"C:", "", "x", "txt", "C:", "x.txt", "C:x"}},
        {"", {"", "", "", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        for (int sel = 0; sel < 7; ++sel) {
            CTxt part("old");
            EXPECT_EQ(SplitPathPart(c.path, sel, part), static_cast<int>(std::strlen(c.parts[sel])))
                << c.path << " " << sel;
            EXPECT_STREQ(static_cast<const char *>(part), c.parts[sel]) << c.path << " " << sel;
        }
    }
    CTxt part("kept");
    EXPECT_EQ(SplitPathPart("C:/a/b.c", 7, part), 4);
    EXPECT_EQ(SplitPathPart("C:/a/b.c", -1, part), 4);
    EXPECT_STREQ(static_cast<const char *>(part), "kept");
}

TEST(SysHelpers, SpanToCount) {
    struct Case {
        int span, step, total, noMinimum, count;
    } cases[] = {
        {5, 0, 60, 0, 5},
        {0, 3, 0, 0, 0},
        {-10, 0, 60, 0, 1},  // 0.5 + 0.5 truncated
        {-10, 0, 60, 1, 1},
        {-5, 0, 60, 1, 0},  // 0.25 + 0.5
        {-5, 0, 60, 0, 1},
        {-30, 0, 60, 0, 2},  // 1.5 + 0.5
        {-10, 3, 0, 0, 3},
        {-1, 3, 0, 0, 1},
        {-1, 3, 0, 1, 0},
        {-9, 3, 0, 1, 3},
        {-10, -1, 0, 0, 1},
        {-10, -1, 0, 1, 0},
        {-10, -1, 0, 2, 1},  // a negative step gives 0 only with noMinimum 1
        {-10, 0, 0, 0, 1},   // no total: 0, then the minimum
        {-10, 0, 0, 1, 0},
        {-10, 0, -60, 1, 0},
        {INT32_MIN, 1, 0, 0, INT32_MAX},
        {INT32_MIN, 0, 1, 0, INT32_MAX},
        {INT32_MIN, 2, 0, 0, 1073741824},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SpanToCount(c.span, c.step, c.total, c.noMinimum), c.count)
            << c.span << " " << c.step << " " << c.total << " " << c.noMinimum;
    }
}

TEST(SysHelpers, RoundDecimals) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int scale;
        std::int64_t result;
    } cases[] = {
        {1.005f, 100, 101},   {-2.5f, 1, -3},           {2.5f, 1, 3},
        {2.49f, 1, 3},  // the margin is 0.51
        {2.48f, 1, 2},        {-2.48f, 1, -2},          {0.0f, 1, 0},
        {0.0f, 100, 0},       {1.234f, 1000, 1234},     {12.3456f, 100, 1235},
        {5.0f, 0, 0},         {std::nanf(""), 100, 0},  {inf, 1, INT64_MAX},
        {-inf, 1, INT64_MIN}, {1e30f, 1000, INT64_MAX}, {-1e30f, 1000, INT64_MIN},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RoundDecimals(c.value, c.scale), c.result) << c.value << " " << c.scale;
    }
}

TEST(SysHelpers, IsYesText) {
    struct Case {
        const char *text;
        int yes;
    } cases[] = {
        {"Y", 1},
        {"yes", 1},
        {"True", 1},
        {"on", 1},
        {"ON", 1},
        {"2", 1},
        {" 7", 1},
        {"3x", 1},
        {"+1", 1},
        {"0", 0},
        {"NO", 0},
        {"-1", 0},
        {"off", 0},
        {"", 0},
        {"yes ", 0},
        {"YESS", 0},
        {"x", 0},
        {nullptr, 0},
        {"99999999999999999999", 1},
    };
    for (const Case &c : cases) EXPECT_EQ(IsYesText(c.text), c.yes) << (c.text ? c.text : "null");
}

int CompareInt(const void *a, const void *b) {
    int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

struct Wide {
    char key;
    char pad[14];
    int tag;
};

int CompareWide(const void *a, const void *b) {
    return static_cast<const Wide *>(a)->key - static_cast<const Wide *>(b)->key;
}

int CompareByte(const void *a, const void *b) {
    return *static_cast<const unsigned char *>(a) - *static_cast<const unsigned char *>(b);
}

// Says "greater" every time: an inconsistent order must still end safely.
int CompareAlwaysGreater(const void *, const void *) {
    return 1;
}

// Sorts an inner array from within a comparison, which a sort with process-wide
// state would not survive.
int CompareReentrant(const void *a, const void *b) {
    int inner[] = {3, 1, 2};
    SortArray(inner, 3, sizeof(int), CompareInt);
    EXPECT_EQ(inner[0], 1);
    EXPECT_EQ(inner[2], 3);
    return CompareInt(a, b);
}

TEST(SysHelpers, SortArray) {
    std::vector<std::vector<int>> inputs = {
        {},
        {1},
        {2, 1},
        {1, 2, 3, 4, 5},
        {5, 4, 3, 2, 1},
        {3, 3, 3},
        {2, 1, 2, 1, 2, 1, 0},
        {9, -4, 7, 0, 0, 12, -4, 3, 8, 1},
    };
    std::vector<int> big(1000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<int>((i * 7919) % 211) - 100;
    inputs.push_back(big);
    for (std::vector<int> v : inputs) {
        std::vector<int> expect = v;
        std::sort(expect.begin(), expect.end());
        SortArray(v.data(), v.size(), sizeof(int), CompareInt);
        EXPECT_EQ(v, expect);
    }

    Wide wide[] = {{'c', {}, 1}, {'a', {}, 2}, {'b', {}, 3}, {'a', {}, 4}};
    SortArray(wide, 4, sizeof(Wide), CompareWide);
    EXPECT_EQ(std::string({wide[0].key, wide[1].key, wide[2].key, wide[3].key}), "aabc");
    EXPECT_EQ(wide[2].tag, 3);
    EXPECT_EQ(wide[3].tag, 1);

    unsigned char bytes[] = {'d', 'a', 'c', 'b'};
    SortArray(bytes, 4, 1, CompareByte);
    EXPECT_EQ(std::string(bytes, bytes + 4), "abcd");

    std::vector<int> guarded = {-1, 5, 4, 3, 2, 1, -1};
    SortArray(guarded.data() + 1, 5, sizeof(int), CompareAlwaysGreater);
    EXPECT_EQ(guarded.front(), -1);
    EXPECT_EQ(guarded.back(), -1);

    int outer[] = {4, 2, 5, 1};
    SortArray(outer, 4, sizeof(int), CompareReentrant);
    EXPECT_EQ(std::vector<int>(outer, outer + 4), (std::vector<int>{1, 2, 4, 5}));

    SortArray(nullptr, 4, sizeof(int), CompareInt);
    SortArray(outer, 4, 0, CompareInt);
    SortArray(outer, 4, sizeof(int), nullptr);
}

TEST(SysHelpers, FilesAreTestedAndRemoved) {
    kvt_test::TempDrive drive;
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/VQ_IB.quma"), "x"));
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/ro.txt"), "x"));
    fs::permissions(drive.Path("Database/QUMA/ro.txt"), fs::perms::owner_read);

    EXPECT_EQ(IsRegularFile("C:/Database/QUMA/VQ_IB.quma", 0), 1);
    EXPECT_EQ(IsRegularFile("C:/database/quma/vq_ib.QUMA", 6), 1);
    EXPECT_EQ(IsRegularFile("C:/Database/QUMA", 0), 0);
    EXPECT_EQ(IsRegularFile("C:/Database/QUMA/none.quma", 0), 0);
    EXPECT_EQ(IsRegularFile("C:/Database/QUMA/VQ_IB.quma", 1), 0);
    EXPECT_EQ(IsRegularFile(nullptr, 0), 0);

    EXPECT_EQ(RemoveFile("C:/Database/QUMA/none.quma", 1), 1);
    EXPECT_EQ(RemoveFile("C:/Database/QUMA", 0), -EISDIR);
    EXPECT_TRUE(fs::is_directory(drive.Path("Database/QUMA")));
    EXPECT_EQ(RemoveFile("C:/Database/QUMA/VQ_IB.quma", 0), 0);
    EXPECT_FALSE(fs::exists(drive.Path("Database/QUMA/VQ_IB.quma")));
    EXPECT_EQ(RemoveFile("C:/Database/QUMA/ro.txt", 1), 0);
    EXPECT_FALSE(fs::exists(drive.Path("Database/QUMA/ro.txt")));
    EXPECT_EQ(RemoveFile("C:/Database/QUMA/VQ_IB.quma", 1), 1);
    EXPECT_EQ(RemoveFile(nullptr, 0), 1);
}

TEST(SysHelpers, ClipboardText) {
    CTxt text("old");
    kvt::ClearHeadlessClipboard();
    EXPECT_EQ(GetClipboardTextTo(nullptr, text), -2);
    EXPECT_EQ(text.GetLength(), 0);
    kvt::SetHeadlessClipboardText("AAPL\t100\r\nMSFT\t50");
    EXPECT_EQ(GetClipboardTextTo(nullptr, text), 17);
    EXPECT_STREQ(static_cast<const char *>(text), "AAPL\t100\r\nMSFT\t50");
    kvt::SetHeadlessClipboardText("");
    EXPECT_EQ(GetClipboardTextTo(nullptr, text), 0);
    kvt::ClearHeadlessClipboard();
}

}  // namespace
