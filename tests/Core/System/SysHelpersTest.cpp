/*
 * Pins down the results of small text, rounding, sorting, file and clipboard helpers, mostly by
 * running tables of inputs through a loop that prints the inputs on failure. Sorting is checked
 * against std::sort and with comparisons that misbehave. The file test creates files through the
 * temporary drive's host paths and then addresses the same files by their C:/ names. The clipboard
 * test works on shared headless state, so it clears that state before its first read and again at
 * the end.
 */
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

// The result is the 1-based position of the first character outside the set, and 0 means there is
// none. In "ES Z5" the blank is the third character, which gives 3. A null set acts like an empty
// one, so "x" fails at position 1.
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

// A span of 0 or more is the count itself. A negative span is divided by a positive step and
// truncated, so -10 with step 3 gives 3, and a 0 is raised to 1 unless noMinimum is 1. INT32_MIN
// needs a wider type before its sign is dropped: 2147483648 is capped at INT32_MAX for step 1 but
// halves exactly to 1073741824 for step 2.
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

// Words must match whole, in either case, so a trailing blank or an extra letter makes them a no.
// Numbers are looser: leading blanks, a plus sign and trailing text are accepted, and a value
// above zero means yes, even one too long for 64 bits.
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

// Compares instead of subtracting, because the difference of two distant ints can overflow and
// turn the order round.
int CompareInt(const void *a, const void *b) {
    int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// An element much larger than its key; the tag shows whether the tail of the element moved along
// with the key.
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
    // 211 is prime and does not divide 7919, so the remainders repeat after 211 steps and every
    // value from -100 to 110 occurs four or five times.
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
    // The tags of the two 'a' elements are not checked, since their order among themselves is left
    // open.
    EXPECT_EQ(wide[2].tag, 3);
    EXPECT_EQ(wide[3].tag, 1);

    unsigned char bytes[] = {'d', 'a', 'c', 'b'};
    SortArray(bytes, 4, 1, CompareByte);
    EXPECT_EQ(std::string(bytes, bytes + 4), "abcd");

    // Just the five middle values are handed to the sort. The -1 at either end reveals a write
    // outside that range; the order inside it is meaningless with this comparison.
    std::vector<int> guarded = {-1, 5, 4, 3, 2, 1, -1};
    SortArray(guarded.data() + 1, 5, sizeof(int), CompareAlwaysGreater);
    EXPECT_EQ(guarded.front(), -1);
    EXPECT_EQ(guarded.back(), -1);

    int outer[] = {4, 2, 5, 1};
    SortArray(outer, 4, sizeof(int), CompareReentrant);
    EXPECT_EQ(std::vector<int>(outer, outer + 4), (std::vector<int>{1, 2, 4, 5}));

    // A null array, a zero element size and a null comparison must each return without touching
    // memory; getting past these calls is the test.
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

    // 1 means there was nothing to remove, 0 means removed, and a failure is a negated errno
    // value. The order matters: the file removed below is asked for again later to show that its
    // result changes from 0 to 1.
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
    // With no text available the result is -2 and the old content is still emptied. Text that is
    // present but empty gives 0 instead, as checked further down.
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
