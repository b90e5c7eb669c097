// Tests of CTxt: storage rule, editing, search, replacement, masks, hexadecimal and
// number text, printf and message-style formatting, placeholders.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>

#include "Core/Text/StringTable.h"
#include "Core/Text/Txt.h"
#include "Platform/SysError.h"
#include "Platform/TaskAlloc.h"

namespace {

// The parameter is const, so the conversion used here is the one that allocates nothing; calling
// Str inside an expectation leaves GetData and GetCapacity as they were. The copy stops at the
// first zero byte, so text holding zero bytes compares by its first part and its length needs a
// separate check.
std::string Str(const CTxt &t) {
    return std::string(static_cast<const char *>(t));
}

// ---- Storage ----

TEST(TxtStorage, NewStringOwnsNothingUntilTextIsAsked) {
    CTxt t;
    EXPECT_EQ(t.GetData(), nullptr);
    EXPECT_EQ(t.GetLength(), 0);
    EXPECT_EQ(t.GetCapacity(), 0);
    EXPECT_EQ(t.IsEmpty(), 1);
    EXPECT_EQ(t.IsFilled(), 0);
    const CTxt &ct = t;
    EXPECT_STREQ(static_cast<const char *>(ct), "");  // the const form allocates nothing
    EXPECT_EQ(t.GetData(), nullptr);
    // On a non-const object the conversion allocates the smallest buffer: length 0 plus 2 gives
    // the capacity of 2 checked below.
    EXPECT_STREQ(static_cast<const char *>(t), "");
    EXPECT_NE(t.GetData(), nullptr);
    EXPECT_EQ(t.GetCapacity(), 2);
    EXPECT_EQ(t.GetLength(), 0);
}

TEST(TxtStorage, SetTxtNullReleasesEmptyKeepsStorage) {
    // "abc" needs 3 + 2 = 5 bytes. The empty text is then written into that buffer, so 5 stays;
    // null gives the buffer back and the capacity drops to 0.
    CTxt t("abc");
    t.SetTxt("");
    EXPECT_NE(t.GetData(), nullptr);
    EXPECT_EQ(t.GetLength(), 0);
    EXPECT_EQ(t.GetCapacity(), 5);
    t.SetTxt(nullptr);
    EXPECT_EQ(t.GetData(), nullptr);
    EXPECT_EQ(t.GetCapacity(), 0);
    CTxt n(nullptr);
    EXPECT_EQ(n.GetData(), nullptr);
}

// Exact-fit growth: every step's text and capacity.
TEST(TxtStorage, CapacityFollowsExactFitRule) {
    // One object runs through all steps, so each capacity depends on the steps before it.
    // Inserting, removing or reordering a step changes the expected values after it.
    CTxt t;
    struct Step {
        const char *what;
        void (*op)(CTxt &);
        const char *text;
        int cap;
    };
    // A buffer that must grow gets exactly length + 2; one that already holds length + 2 is kept.
    // With capacity 9, "abz" plus "1234" needs 3 + 4 + 2 = 9 and reuses it, while one more
    // character needs 10 and grows. Of the steps here, Empty alone brings the capacity back to 0.
    const Step steps[] = {
        {"set 8 chars", [](CTxt &s) { s = "abcdefgh"; }, "abcdefgh", 10},
        {"shorter reuses", [](CTxt &s) { s = "abc"; }, "abc", 10},
        {"20 chars grows", [](CTxt &s) { s = "abcdefghijklmnopqrst"; }, "abcdefghijklmnopqrst", 22},
        {"set abc reuses", [](CTxt &s) { s.SetTxt("abc"); }, "abc", 22},
        {"empty release", [](CTxt &s) { s.Empty(); }, "", 0},
        {"set abc", [](CTxt &s) { s.SetTxt("abc"); }, "abc", 5},
        {"AddTxt grows exact", [](CTxt &s) { s.AddTxt("de"); }, "abcde", 7},
        {"Add grows exact", [](CTxt &s) { s.Add('f'); }, "abcdef", 8},
        {"Add again grows", [](CTxt &s) { s.Add('g'); }, "abcdefg", 9},
        {"cut keeps storage", [](CTxt &s) { s.MakeLength(2); }, "ab", 9},
        {"Add reuses", [](CTxt &s) { s.Add('z'); }, "abz", 9},
        {"AddTxt reuses to len+n+2", [](CTxt &s) { s.AddTxt("1234"); }, "abz1234", 9},
        {"AddTxt one more grows", [](CTxt &s) { s.AddTxt("5"); }, "abz12345", 10},
        {"FillChar reuses", [](CTxt &s) { s.FillChar('x', 5); }, "xxxxx", 10},
        {"FillChar grows", [](CTxt &s) { s.FillChar('y', 9); }, "yyyyyyyyy", 11},
        {"fixed length pads", [](CTxt &s) { s.MakeFixedLength(12); }, "yyyyyyyyy   ", 14},
        {"Format reuses", [](CTxt &s) { s.Format("%d", 42); }, "42", 14},
        {"MakeEmpty keeps", [](CTxt &s) { s.MakeEmpty(); }, "", 14},
    };
    for (const Step &st : steps) {
        st.op(t);
        EXPECT_EQ(Str(t), st.text) << st.what;
        EXPECT_EQ(t.GetLength(), static_cast<int>(std::strlen(st.text))) << st.what;
        EXPECT_EQ(t.GetCapacity(), st.cap) << st.what;
    }
}

TEST(TxtStorage, CopyIsDeepAndAssignmentFromEmptyEmpties) {
    CTxt a("abc");
    CTxt b(a);
    // Fatal on failure, because with a shared buffer the SetAt below would change both strings and
    // the later comparisons would say nothing.
    ASSERT_NE(a.GetData(), b.GetData());
    b.SetAt(0, 'X');
    EXPECT_EQ(Str(a), "abc");
    EXPECT_EQ(Str(b), "Xbc");

    CTxt none;
    CTxt c(none);
    EXPECT_EQ(c.GetData(), nullptr);

    b = a;
    EXPECT_EQ(Str(b), "abc");
    EXPECT_NE(a.GetData(), b.GetData());
    b = none;  // the target becomes empty, not left unchanged
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.GetLength(), 0);

    // Source and target are the same object here, so an assignment that released the target before
    // reading the source would lose the text.
    const CTxt &self = a;
    a = self;
    EXPECT_EQ(Str(a), "abc");
}

TEST(TxtStorage, MoveHandsOverStorage) {
    CTxt a("hello");
    // The address is kept to tell a handover from a copy: the same pointer must turn up in b and
    // then in c, with the source left owning nothing.
    const char *p = a.GetData();
    CTxt b(std::move(a));
    EXPECT_EQ(b.GetData(), p);
    EXPECT_EQ(a.GetData(), nullptr);  // NOLINT(bugprone-use-after-move)
    // The target already holds text of its own, so the move has to replace an existing buffer and
    // not just fill an empty object.
    CTxt c("x");
    c = std::move(b);
    EXPECT_EQ(c.GetData(), p);
    EXPECT_EQ(Str(c), "hello");
    EXPECT_EQ(b.GetData(), nullptr);  // NOLINT(bugprone-use-after-move)
}

TEST(TxtStorage, ResetForgetsWithoutReleasing) {
    CTxt t("abc");
    // Taken before Reset, since afterwards the object no longer knows the block and this pointer
    // is the one way left to reach it.
    char *p = t.GetData();
    t.Reset();
    EXPECT_EQ(t.GetData(), nullptr);
    EXPECT_EQ(t.GetLength(), 0);
    EXPECT_EQ(t.GetCapacity(), 0);
    EXPECT_STREQ(p, "abc");  // still alive: the new owner releases it
    // Ownership has passed to the test, so the block is released here, after the comparison above
    // has read it.
    kvt::TaskMemFree(p);
    CTxt::Shutdown();
}

// A buffer pointer with the freed-block pattern is never handed to the allocator.
TEST(TxtStorage, FreedPatternIsNeverReleased) {
    // Mirrors the members of CTxt in order, so that a whole state can be copied over an object
    // with memcpy. A change to the members of CTxt has to be repeated here.
    struct Raw {
        char *p;
        int len;
        int size;
    };
    // The assertion compares sizes alone; the order of the members has to be kept in step by hand.
    static_assert(sizeof(Raw) == sizeof(CTxt), "CTxt holds buffer, length, capacity");
    // Length 3 and capacity 5 look like a valid "abc" state, so the pointer value is the one sign
    // that no buffer is owned. "new" also needs 3 + 2 = 5 bytes: a check of the capacity alone
    // would choose reuse and write through the pattern.
    const Raw raw = {reinterpret_cast<char *>(static_cast<std::uintptr_t>(0xFEEEFEEE)), 3, 5};
    {
        CTxt t;
        // The object owns nothing yet, so overwriting its members loses no block. The cast to void
        // * states that the raw write over a class object is intended.
        std::memcpy(static_cast<void *>(&t), &raw, sizeof raw);
        t.SetTxt("new");  // must allocate, never write into or free the pattern
        EXPECT_EQ(Str(t), "new");
        EXPECT_EQ(t.GetCapacity(), 5);
    }
    {
        CTxt t;
        std::memcpy(static_cast<void *>(&t), &raw, sizeof raw);
        // The false length of 3 has to be dropped as well, or the new text would be placed behind
        // three characters that do not exist.
        t.AddTxt("x");  // treated as owning nothing
        EXPECT_EQ(Str(t), "x");
    }
    CTxt t;
    std::memcpy(static_cast<void *>(&t), &raw, sizeof raw);
    t.Empty();  // would crash the allocator if released
    EXPECT_EQ(t.GetData(), nullptr);
}

TEST(TxtStorage, CharacterAccess) {
    CTxt t("abc");
    EXPECT_EQ(t[0], 'a');
    EXPECT_EQ(t.GetAt(2), 'c');
    // Index 3 equals the length and reads the terminator.
    EXPECT_EQ(t.GetAt(3), '\0');
    t.SetAt(1, 'B');
    EXPECT_EQ(Str(t), "aBc");
    size_t i = 2;
    EXPECT_EQ(t[static_cast<int>(i)], 'c');
}

// ---- Setting and appending ----

TEST(TxtSet, AppendOwnTextOnBothStoragePaths) {
    CTxt t("ab");  // capacity 4: growing path
    // Needs 2 + 2 + 2 = 6 bytes and has 4, so the buffer is replaced while the source still lies
    // in the old one. The old block must stay readable until its text has been copied.
    t.AddTxt(t.GetData());
    EXPECT_EQ(Str(t), "abab");
    t.MakeLength(1);  // capacity 6 now holds "a" + "a" + 2
    // Needs 1 + 1 + 2 = 4 bytes and has 6, so the copy happens in place. The first byte written
    // lands on the terminator of the source, so the amount to copy must be known beforehand.
    t.AddTxt(t.GetData());
    EXPECT_EQ(Str(t), "aa");
    t += "cd";
    EXPECT_EQ(Str(t), "aacd");
    EXPECT_EQ(t.AddTxt(nullptr), 4);
    CTxt e;
    // Appending an empty text to an object without storage still allocates the minimum of 2 bytes,
    // unlike a call that leaves the object alone.
    EXPECT_EQ(e.AddTxt(""), 0);
    EXPECT_EQ(e.GetCapacity(), 2);
}

TEST(TxtSet, ReadFromRamKeepsCountAcrossZeroBytes) {
    CTxt t("old");
    const char bytes[] = {'a', '\0', 'b'};
    // The count decides how much is copied, not a zero byte. The stored length is therefore 3
    // although the text seen through a char pointer ends after "a", and a terminator is added
    // behind the third byte.
    EXPECT_EQ(t.ReadFromRam(bytes, 3), 3);
    EXPECT_EQ(t.GetLength(), 3);
    EXPECT_EQ(Str(t), "a");
    EXPECT_EQ(std::memcmp(t.GetData(), bytes, 3), 0);
    EXPECT_EQ(t.GetData()[3], '\0');
    // A null source gives empty text and 0 whatever the count says; the negative count below is
    // likewise treated as nothing to read.
    EXPECT_EQ(t.ReadFromRam(nullptr, 5), 0);
    EXPECT_EQ(Str(t), "");
    EXPECT_EQ(t.ReadFromRam(bytes, -2), 0);
}

TEST(TxtSet, FillAndFixedWidths) {
    CTxt t;
    // A count of 0 is raised to 1, so one character is written and 1 is returned.
    EXPECT_EQ(t.FillChar('-', 0), 1);
    EXPECT_EQ(Str(t), "-");
    EXPECT_EQ(t.FillChar('=', 3), 3);
    EXPECT_EQ(Str(t), "===");

    struct Case {
        const char *text;
        int width;
        const char *want;
    };
    const Case cases[] = {
        {"abc  def", 5, "abc"}, {"ab", 5, "ab"}, {"abcdef", 3, "abc"}, {"   ", 2, ""},
        {"abc", 0, ""},         {"abc", -1, ""}, {nullptr, 3, ""},
    };
    // The text is cut to the width first and trailing blanks are dropped afterwards: "abc  def" at
    // width 5 becomes "abc  " and then "abc". Shorter text is not padded, and a width of 0 or less
    // gives an empty string. The same object serves all cases, so text left over from the previous
    // case would show.
    for (const Case &c : cases) {
        t.SetTxtFixLen(c.text, c.width);
        EXPECT_EQ(Str(t), c.want) << (c.text ? c.text : "null") << " " << c.width;
    }
    CTxt own("hello world");
    // The source starts at offset 6 of the object's own buffer, so it has to be read before the
    // front of that buffer is overwritten.
    own.SetTxtFixLen(own.GetData() + 6, 3);
    EXPECT_EQ(Str(own), "wor");
}

TEST(TxtSet, MakeLengthAndFixedLength) {
    struct Case {
        const char *text;
        bool bFixed;
        int n;
        const char *want;
    };
    const Case cases[] = {
        {"abcd", false, 2, "ab"}, {"abcd", false, 4, "abcd"}, {"abcd", false, 10, "abcd"},
        {"abcd", false, -1, ""},  {"abc", true, 6, "abc   "}, {"abc", true, 1, "a"},
        {"abc", true, 3, "abc"},  {"abc", true, -2, ""},      {"", true, 2, "  "},
    };
    // MakeLength can only shorten, so asking for 10 leaves "abcd" as it is. MakeFixedLength also
    // pads with spaces: "abc" at 6 gains three. Both turn a negative length into empty text.
    for (const Case &c : cases) {
        CTxt t(c.text);
        if (c.bFixed) {
            t.MakeFixedLength(c.n);
        } else {
            t.MakeLength(c.n);
        }
        EXPECT_EQ(Str(t), c.want) << c.text << " " << c.n;
        EXPECT_EQ(t.GetLength(), static_cast<int>(std::strlen(c.want)));
    }
    CTxt t("abcd");
    t.MakeLength(2);
    // The append continues at position 2, which shows that the cut moved the stored length as well
    // as the terminator.
    t.AddTxt("z");
    EXPECT_EQ(Str(t), "abz");
    CTxt none;
    // Cutting an object without storage allocates nothing, whereas MakeEmpty below makes sure a
    // buffer exists and so ends with capacity 2.
    none.MakeLength(3);
    EXPECT_EQ(none.GetData(), nullptr);
    none.MakeEmpty();
    EXPECT_EQ(none.GetCapacity(), 2);
}

// ---- Insertion ----

TEST(TxtInsert, PositionsAreClamped) {
    struct Case {
        const char *text;
        int pos;
        const char *ins;
        int rc;
        const char *want;
    };
    const Case cases[] = {
        {"abc", 99, "x", 4, "abcx"},   {"abc", -5, "x", 4, "xabc"},  {"abc", 1, "", 3, "abc"},
        {"abc", 1, nullptr, 3, "abc"}, {"abc", 1, "XY", 5, "aXYbc"}, {"abc", 3, "d", 4, "abcd"},
        {nullptr, 0, "q", 1, "q"},
    };
    // The result is the new length. A negative position counts as 0 and one past the end as the
    // length, so 99 in "abc" appends. Null or empty insert text changes nothing and returns the
    // old length.
    for (const Case &c : cases) {
        CTxt t(c.text);
        EXPECT_EQ(t.InsertAt(c.pos, c.ins), c.rc) << c.pos;
        EXPECT_EQ(Str(t), c.want) << c.pos;
    }
    CTxt t("abc");
    EXPECT_EQ(t.InsertAt(0, 'z'), 4);
    EXPECT_EQ(Str(t), "zabc");
    EXPECT_EQ(t.InsertAt(100, '!'), 5);
    EXPECT_EQ(Str(t), "zabc!");
    CTxt own("abc");
    // The inserted text is the buffer being changed: "a" + "abc" + "bc". Opening the gap moves
    // part of the source, so it must be copied before the tail is shifted.
    own.InsertAt(1, own.GetData());
    EXPECT_EQ(Str(own), "aabcbc");
}

// ---- Search ----

TEST(TxtSearch, CharsTextsAndArrays) {
    CTxt abc("abcabc");
    CTxt empty;
    CTxt none("");
    // The character searches tell two failures apart: -2 when there is text without a match, -1
    // when there is no text at all. An empty character list matches nothing and so gives -2.
    EXPECT_EQ(abc.FindChar('c'), 2);
    EXPECT_EQ(abc.FindChar('z'), -2);
    EXPECT_EQ(empty.FindChar('a'), -1);
    EXPECT_EQ(none.FindChar('a'), -1);
    EXPECT_EQ(abc.FindCharList("xc"), 2);
    EXPECT_EQ(abc.FindCharList("zy"), -2);
    EXPECT_EQ(abc.FindCharList(""), -2);
    EXPECT_EQ(empty.FindCharList("a"), -1);

    // Case is ignored, so "CA" is found at index 2 of "abcabc". Here -1 covers both a missing
    // match and missing text, and an empty search text is found at 0 even in an empty string.
    EXPECT_EQ(abc.FindTextA("CA"), 2);
    EXPECT_EQ(abc.FindTextA("bcx"), -1);
    EXPECT_EQ(abc.FindTextA(""), 0);
    EXPECT_EQ(empty.FindTextA(""), 0);
    EXPECT_EQ(empty.FindTextA("a"), -1);

    CStringArray arr = {"Alpha", "beta", "BETA"};
    // Entries are compared whole and without regard to case, and the first match wins: "BETA"
    // returns 1 for "beta" although entry 2 has the exact spelling. A shorter text such as "bet"
    // or a longer one such as "alphas" does not match.
    EXPECT_EQ(CTxt::FindStringArray(arr, "BETA"), 1);
    EXPECT_EQ(CTxt::FindStringArray(arr, "bet"), -1);
    EXPECT_EQ(CTxt::FindStringArray(arr, "alphas"), -1);
    EXPECT_EQ(CTxt::FindStringArray(arr, nullptr), -1);
    CStringArray none2;
    EXPECT_EQ(CTxt::FindStringArray(none2, ""), -1);
}

// ---- Replacing and removing ----

TEST(TxtReplace, ReplaceInTextCases) {
    struct Case {
        const char *text;
        const char *find;
        const char *repl;
        int rc;
        const char *want;
    };
    const Case cases[] = {
        {"abcab", "AB", "x", 3, "xcx"},
        {"aaa", "aa", "b", 2, "ba"},  // continues after the occurrence
        {"abc", "C", nullptr, 2, "ab"},
        {"xab", "ab", "ABAB", 5, "xABAB"},
        {"abcdef", "xy", "", 6, "abcdef"},
        {"ab", "abc", "", 2, "ab"},  // never looks past the end
        {"aBcb", "b", "", 2, "ac"},
        {"abc", "", "x", -2, "abc"},
        {"abc", nullptr, "x", -2, "abc"},
        {"", "a", "x", -1, ""},
    };
    // Success returns the resulting length, also when nothing was found; -2 means an empty or null
    // search text and -1 an empty subject. Inserted text is not searched again: "xab" with "ab"
    // replaced by "ABAB" ends as "xABAB" after one replacement, where a rescan would match its own
    // output without end.
    for (const Case &c : cases) {
        CTxt t(c.text);
        EXPECT_EQ(t.ReplaceInText(c.find, c.repl), c.rc)
            << c.text << "/" << (c.find ? c.find : "null");
        EXPECT_EQ(Str(t), c.want) << c.text;
    }
    CTxt t("xyzxyz");
    EXPECT_EQ(t.RemoveFromText("XY"), 2);
    EXPECT_EQ(Str(t), "zz");
    CTxt own("ab");
    // The replacement is the string being edited, so it must stay readable and unchanged until the
    // result is complete: "a" followed by "ab" gives "aab".
    own.ReplaceInText("b", own.GetData());
    EXPECT_EQ(Str(own), "aab");
    CTxt empty;
    EXPECT_EQ(empty.ReplaceInText("a", "b"), -1);
    EXPECT_EQ(empty.GetData(), nullptr);
}

TEST(TxtReplace, GrowthBeyondScratchIsCutCleanly) {
    CTxt t("aaaaaaaaaa");
    const std::string big(200, 'B');
    // The result is limited to the old length plus kScratchSlack, less one for the terminator. The
    // literal 1009 below fixes the slack at 1000: 10 + 1000 - 1. That holds five whole
    // replacements of 200 characters and 9 of the sixth, so a change of the constant means
    // changing the literal too.
    EXPECT_EQ(t.ReplaceInText("a", big.c_str()), 10 + CTxt::kScratchSlack - 1);
    EXPECT_EQ(Str(t), std::string(1009, 'B'));
    CTxt ok("aaaaaaaaaa");
    EXPECT_EQ(ok.ReplaceInText("a", "bb"), 20);
}

TEST(TxtReplace, CharRemovalFamily) {
    CTxt t("banana");
    // Replace returns how many characters it changed, hence 0 for an object without text, where
    // the removing methods below return -1.
    EXPECT_EQ(t.Replace('a', 'o'), 3);
    EXPECT_EQ(Str(t), "bonono");
    CTxt empty;
    EXPECT_EQ(empty.Replace('a', 'b'), 0);
    EXPECT_EQ(empty.RemoveChar('a'), -1);
    EXPECT_EQ(empty.RemoveCharList("a"), -1);
    EXPECT_EQ(empty.ExtractChar("a"), -1);

    struct Case {
        int op;  // 0 RemoveChar, 1 RemoveCharList, 2 ExtractChar
        const char *arg;
        int rc;
        const char *want;
    };
    const Case cases[] = {
        {0, "a", 3, "bnn"},   {1, "an", 1, "b"}, {2, "an", 5, "anana"},
        {1, "", 6, "banana"}, {2, "xyz", 0, ""},
    };
    // For the two list operations the result is the length that remains: removing "a" and "n"
    // leaves "b" and gives 1, extracting them leaves "anana" and gives 5. An empty list removes
    // nothing.
    for (const Case &c : cases) {
        CTxt s("banana");
        int rc = c.op == 0   ? s.RemoveChar(c.arg[0])
                 : c.op == 1 ? s.RemoveCharList(c.arg)
                             : s.ExtractChar(c.arg);
        EXPECT_EQ(rc, c.rc) << c.op << c.arg;
        EXPECT_EQ(Str(s), c.want) << c.op << c.arg;
    }
}

TEST(TxtReplace, RemoveRangeCodes) {
    struct Case {
        const char *text;
        int start;
        int count;
        int rc;
        const char *want;
    };
    const Case cases[] = {
        {"abcdefghij", 2, 3, 7, "abfghij"},      {"abcdefghij", 8, 5, 8, "abcdefgh"},
        {"abcdefghij", 10, 1, -2, "abcdefghij"}, {"abcdefghij", -1, 1, -1, "abcdefghij"},
        {"abcdefghij", 2, 0, -3, "abcdefghij"},  {"abcdefghij", 0, INT_MAX, 0, ""},
        {"abcdefghij", 9, 1, 9, "abcdefghi"},    {"", 0, 1, -2, ""},
    };
    // Start counts from 0 and a count beyond the end is cut: start 8, count 5 in ten characters
    // removes two and returns the new length 8. The codes are -1 for a negative start, -2 for a
    // start at or past the end and -3 for a count of 0; with each of them the text stays
    // unchanged.
    for (const Case &c : cases) {
        CTxt t(c.text);
        EXPECT_EQ(t.RemoveRange(c.start, c.count), c.rc) << c.start << "," << c.count;
        EXPECT_EQ(Str(t), c.want) << c.start << "," << c.count;
    }
}

TEST(TxtReplace, ExtractRangeCodes) {
    struct Case {
        const char *text;
        int first;
        int last;
        int rc;
        const char *want;
    };
    const Case cases[] = {
        {"abcdef", 2, 4, 3, "bcd"},
        {"abcdef", 4, 2, -4, "abcdef"},
        {"abcdef", 7, 7, -2, "abcdef"},
        {"abcdef", 2, 7, -3, "abcdef"},
        {"", 1, 1, -1, ""},
        {"abcdef", 0, 2, -5, "abcdef"},
        {"abcdef", 1, 6, 6, "abcdef"},
        {"abcdef", 6, 6, 1, "f"},
    };
    // Positions count from 1 and both ends are included, so 2 to 4 of "abcdef" is "bcd". Failures
    // keep the text: -1 empty, -2 first past the end, -3 last past the end, -4 reversed, -5 first
    // is 0. The order of the checks shows in 7 to 7, which breaks both end rules and reports -2.
    for (const Case &c : cases) {
        CTxt t(c.text);
        EXPECT_EQ(t.ExtractRange(c.first, c.last), c.rc) << c.first << "," << c.last;
        EXPECT_EQ(Str(t), c.want) << c.first << "," << c.last;
    }
}

TEST(TxtReplace, GetFieldPieces) {
    struct Case {
        const char *src;
        char delim;
        int trim;
        const char *want;
        bool bStorage;
    };
    const Case cases[] = {
        {"abc|def", '|', 0, "abc", true},
        {"abc  |d", '|', 1, "abc", true},
        {"abc  |d", '|', 0, "abc  ", true},
        {"abc|d", '\0', 0, "abc|d", true},
        {"|x", '|', 0, "", false},
        {"   |x", '|', 1, "", false},
        {"nodelim", ',', 0, "nodelim", true},
        {nullptr, ',', 0, "", false},
    };
    for (const Case &c : cases) {
        // Starting from "old" makes the storage check meaningful: an empty field, whether empty
        // from the start or after trimming, must release this buffer and not just shorten the
        // text. A delimiter of '\0' takes the whole source.
        CTxt t("old");
        EXPECT_EQ(t.GetField(c.src, c.delim, c.trim), static_cast<int>(std::strlen(c.want)));
        EXPECT_EQ(Str(t), c.want);
        EXPECT_EQ(t.GetData() != nullptr, c.bStorage) << (c.src ? c.src : "null");
    }
    CTxt own("ab|cd");
    // The source lies inside the buffer that receives the field, so it must be read before that
    // buffer is overwritten or released.
    own.GetField(own.GetData() + 3, '|', 0);
    EXPECT_EQ(Str(own), "cd");
}

// ---- Trimming, case and masks ----

TEST(TxtTrim, TrimFamily) {
    struct Case {
        const char *text;
        int op;  // 0 Trim, 1 TrimRight, 2 TrimNum(0), 3 TrimNum(1)
        char ch;
        int rc;
        const char *want;
    };
    const Case cases[] = {
        {"  ab  ", 0, ' ', 2, "ab"},
        {"   ", 0, ' ', 0, ""},
        {"xxaxx", 0, 'x', 1, "a"},
        {"ab", 0, ' ', 2, "ab"},
        {"ab  ", 1, ' ', 2, "ab"},
        {"ab", 1, ' ', 0, "ab"},
        {"a1.5E+3(x)", 2, 0, 6, "1.5E+3"},
        {"a1.5E+3(x)", 3, 0, 8, "1.5E+3()"},
        {"", 0, ' ', 0, ""},
        {"", 1, ' ', 0, ""},
        {"", 2, 0, 0, ""},
    };
    for (const Case &c : cases) {
        CTxt t(c.text);
        // Operations 2 and 3 become the TrimNum arguments 0 and 1; with 1 parentheses survive too,
        // which turns "a1.5E+3(x)" into "1.5E+3()". For "ab", where there is nothing to trim, Trim
        // returns the length 2 but TrimRight returns 0.
        int rc = c.op == 0 ? t.Trim(c.ch) : c.op == 1 ? t.TrimRight(c.ch) : t.TrimNum(c.op - 2);
        EXPECT_EQ(rc, c.rc) << c.text << " op " << c.op;
        EXPECT_EQ(Str(t), c.want) << c.text << " op " << c.op;
    }
    CTxt none;
    EXPECT_EQ(none.TrimNum(0), 0);
    EXPECT_EQ(none.Trim(' '), 0);
    EXPECT_EQ(none.GetData(), nullptr);
}

TEST(TxtTrim, CaseIsAsciiOnly) {
    // The byte 0xE9 must come through both conversions unchanged. The "z" after it also ends the
    // hexadecimal escape; a letter from a to f in that place would be read as part of it.
    CTxt t("aBc1\xe9z");
    t.MakeUpper();
    EXPECT_EQ(Str(t), "ABC1\xe9Z");
    t.MakeLower();
    EXPECT_EQ(Str(t), "abc1\xe9z");
    CTxt none;
    none.MakeUpper();
    EXPECT_EQ(none.GetData(), nullptr);
}

TEST(TxtTrim, Masks) {
    struct Case {
        const char *text;
        bool bVar;
        int replace;
        const char *extra;
        int rc;
        const char *want;
    };
    const Case cases[] = {
        {"a b:c", false, 1, nullptr, 1, "a_b_c"},
        {"a b:c", false, 0, nullptr, 32, "a b:c"},
        {"ok~_+-#$(){}[]", false, 1, nullptr, -1, "ok~_+-#$(){}[]"},
        {"ok~_+-#$(){}[]", false, 0, nullptr, 0, "ok~_+-#$(){}[]"},
        {"a.b", false, 1, ".", -1, "a.b"},
        {"a\xe9", false, 0, nullptr, -23, "a\xe9"},  // the byte as a signed 8-bit value
        {"a\xe9", false, 1, nullptr, 1, "a_"},
        {"", false, 1, nullptr, -1, ""},
        {"a-b(c)", true, 1, nullptr, 1, "a_b_c_"},
        {"a-b", true, 0, "-", 0, "a-b"},
        {"x_1", true, 0, nullptr, 0, "x_1"},
        {"", true, 0, nullptr, -1, ""},
    };
    // With replacing on, the result is 1 if a character was changed and -1 if none was. With it
    // off, the text stays and the result is the first character not allowed, or 0 if there is
    // none: 32 is the space in "a b:c", and 0xE9 gives 233 - 256 = -23. Characters in the extra
    // list are allowed in addition.
    for (const Case &c : cases) {
        CTxt t(c.text);
        const int rc =
            c.bVar ? t.MaskNonVar(c.replace, c.extra) : t.MaskNonFilename(c.replace, c.extra);
        EXPECT_EQ(rc, c.rc) << c.text;
        EXPECT_EQ(Str(t), c.want) << c.text;
    }
    CTxt p("a\tb");
    EXPECT_EQ(p.MaskNonPrintable(), 1);
    EXPECT_EQ(Str(p), "a+b");
    CTxt q("\x7f\x80x~ ");
    // The boundaries of the printable range: 0x7F and 0x80 become '+', while '~' and the space
    // stay. The result is the number of bytes replaced.
    EXPECT_EQ(q.MaskNonPrintable(), 2);
    EXPECT_EQ(Str(q), "++x~ ");
    CTxt e;
    EXPECT_EQ(e.MaskNonPrintable(), 0);
}

// ---- Hexadecimal and number text ----

TEST(TxtHex, ConvHexBothWays) {
    CTxt t;
    // The cast is needed because a braced initializer rejects 233 where char is signed. The final
    // 0 ends the text.
    const char bytes[] = {65, static_cast<char>(233), 0};
    t = bytes;
    // Argument 1 writes two uppercase digits for each byte, 65 as "41" and 233 as "E9"; argument 0
    // reads digits back and accepts either case.
    EXPECT_EQ(t.ConvHex(1), 4);
    EXPECT_EQ(Str(t), "41E9");
    t = "41e9";
    EXPECT_EQ(t.ConvHex(0), 2);
    EXPECT_EQ(Str(t), bytes);

    struct Case {
        const char *hex;
        int rc;
        const char *want;
    };
    const Case cases[] = {
        {"414", 2, "A\x04"},  // a last single digit is read alone
        {"0041", 0, ""},      // a zero byte ends the text
        {"41zz42", 1, "A"},   // malformed: reading stops
        {"4z41", 1, "\x04"}, {"zz", 0, ""}, {"4a4B", 2, "JK"},
    };
    // Digits are read in pairs until one is malformed. "4z41" takes the 4 alone as byte 4 and
    // stops at the z, and "41zz42" keeps the "A" read before the stop. Text without a usable digit
    // gives 0, unlike an object without text, which gives -1.
    for (const Case &c : cases) {
        CTxt h(c.hex);
        EXPECT_EQ(h.ConvHex(0), c.rc) << c.hex;
        EXPECT_EQ(Str(h), c.want) << c.hex;
    }
    CTxt empty;
    EXPECT_EQ(empty.ConvHex(1), -1);
    EXPECT_EQ(empty.ConvHex(0), -1);

    std::string all;
    // Starts at 1 because a zero byte would end the text. The 255 values become 510 digits and
    // must all come back; the int counter can reach 256 and end the loop, which an 8-bit one could
    // not.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    CTxt round(all.c_str());
    EXPECT_EQ(round.ConvHex(1), 510);
    EXPECT_EQ(round.ConvHex(0), 255);
    EXPECT_EQ(Str(round), all);
}

TEST(TxtHex, HexDigitsOfValues) {
    struct Case {
        bool bMake;
        long long value;
        int type;
        const char *want;
    };
    const Case cases[] = {
        {false, 6699, 2, "1A2B"},
        {false, 6699, 1, "2B"},
        {false, 6699, 3, "001A2B"},
        {false, 6699, 0, "00001A2B"},
        {false, 0xFFFFFFFFLL, 9, "FFFFFFFF"},
        {true, 6699, 2, "2B"},
        {true, 6699, 4, "1A2B"},
        {true, 6699, 6, "001A2B"},
        {true, 6699, 1, "00001A2B"},
        {true, -1, 8, "FFFFFFFF"},
        {true, 0, 3, "00000000"},
    };
    // The two methods read the type differently: GetHex takes 1 to 3 as a number of bytes,
    // MakeHexValue takes 2, 4 or 6 as a number of digits. The other types listed give all eight
    // digits. 6699 is 0x1A2B, so GetHex with 1 and MakeHexValue with 2 both keep the low byte,
    // "2B".
    for (const Case &c : cases) {
        CTxt t;
        if (c.bMake) {
            EXPECT_EQ(t.MakeHexValue(static_cast<int>(c.value), c.type),
                      static_cast<int>(std::strlen(c.want)));
        } else {
            t.GetHex(static_cast<unsigned long>(c.value), c.type);
        }
        EXPECT_EQ(Str(t), c.want) << c.value << " type " << c.type;
    }
    const unsigned char bytes[] = {10, 255};
    CTxt a;
    // Each byte becomes two digits and a comma, and the last comma stays, so 1000 bytes give 3000
    // characters. A count of 0, one above 1000 or a null pointer yields a text naming the method
    // and the count instead of digits.
    a.GetHexArray(bytes, 2);
    EXPECT_EQ(Str(a), "0A,FF,");
    a.GetHexArray(bytes, 0);
    EXPECT_EQ(Str(a), "GetHexArray(0By)");
    a.GetHexArray(bytes, 1001);
    EXPECT_EQ(Str(a), "GetHexArray(1001By)");
    a.GetHexArray(nullptr, 3);
    EXPECT_EQ(Str(a), "GetHexArray(3By)");
    std::string many(1000, '\x01');
    a.GetHexArray(reinterpret_cast<const unsigned char *>(many.data()), 1000);
    EXPECT_EQ(a.GetLength(), 3000);
}

TEST(TxtHex, MakeValueTxt) {
    struct Case {
        double value;
        int precision;
        const char *want;
    };
    const Case cases[] = {
        {2.5, 4, "2.5"},
        {3.0, 2, "3"},
        {100, 0, "100"},
        {1.25, 4, "1.25"},
        {7.0, 2, "7"},
        {-0.5, 3, "-0.5"},
        {1234.5678, 2, "1234.57"},
        {10, 2, "10"},
        {0.0001, 2, "0"},
        {1.5, -1, "1.5"},
        {1e20, 1, "100000000000000000000"},
    };
    // The value is rounded to the given decimals, then trailing zeros and a bare point are
    // dropped: 1234.5678 at 2 gives "1234.57", and 3.0 gives "3". Zeros before the point must
    // stay, so 100 at precision 0 remains "100". A value that rounds to nothing gives "0".
    for (const Case &c : cases) {
        CTxt t;
        EXPECT_EQ(t.MakeValueTxt(c.value, c.precision), static_cast<int>(std::strlen(c.want)));
        EXPECT_EQ(Str(t), c.want) << c.value << " " << c.precision;
    }
    CTxt t;
    t.MakeValueTxt(1.0 / 3.0, 100000);  // the exact binary value, no more digits
    EXPECT_EQ(Str(t), "0.333333333333333314829616256247390992939472198486328125");
    // This is the smallest positive double, 2 to the power -1074, whose last nonzero decimal is
    // the 1074th. The 2 in the expected length stands for "0.".
    t.MakeValueTxt(5e-324, 2000);  // the longest exact expansion: 1074 decimals, all kept
    EXPECT_EQ(t.GetLength(), 2 + 1074);
    EXPECT_EQ(Str(t).back(), '5');
}

TEST(TxtHex, MakeValueTxtIgnoresNumericLocale) {
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    // The returned pointer may refer to storage that a later setlocale call changes, so the name
    // is copied before the switch.
    const std::string saved = old != nullptr ? old : "C";
    // A failed call leaves the locale as it was, so the skip has nothing to restore. The German
    // locale writes a decimal comma, which would show up as "2,5".
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
    CTxt t;
    t.MakeValueTxt(2.5, 3);
    // The setting belongs to the whole process, so it is put back before anything else runs.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(Str(t), "2.5");
}

// ---- Formatting ----

TEST(TxtFormat, FormatsFromOwnText) {
    CTxt t("hi");
    // The argument points into the buffer that receives the result, so the output must be
    // completed elsewhere before the old text is overwritten.
    t.Format("%s!", static_cast<const char *>(t));
    EXPECT_EQ(Str(t), "hi!");
    const std::string longText(3000, 'a');
    t = longText.c_str();
    t.Format("<%s|%d>", t.GetData(), 5);  // past the small buffer
    EXPECT_EQ(Str(t), "<" + longText + "|5>");
}

TEST(TxtFormat, OutputBeyondLimitIsCut) {
    const std::string huge(CTxt::kFormatLimit + 5000, 'x');
    CTxt t;
    // Too much output is cut at the limit and not refused, unlike in FormatMessageA.
    t.Format("%s", huge.c_str());
    EXPECT_EQ(t.GetLength(), CTxt::kFormatLimit);
    EXPECT_EQ(t.GetCapacity(), CTxt::kFormatLimit + 2);
    // The width comes from the argument list. The single digit stands behind 149999 spaces, past
    // the limit, so the part that is kept is all blanks.
    t.Format("%*d", 150000, 7);
    EXPECT_EQ(t.GetLength(), CTxt::kFormatLimit);
    EXPECT_EQ(Str(t), std::string(CTxt::kFormatLimit, ' '));
    t.Format("%s", "");
    EXPECT_EQ(Str(t), "");
    EXPECT_EQ(t.GetCapacity(), CTxt::kFormatLimit + 2);  // repeated formats reuse storage
    // A zero byte in the output ends the text, also past the small buffer.
    t.Format("ab%cyz", 0);
    EXPECT_EQ(t.GetLength(), 2);
    // Skipping 10000 of the limit + 5000 characters leaves limit - 5000, and the zero byte follows
    // them. The whole output is below the limit, so it is the zero byte that drops "tail".
    t.Format("%s%c%s", huge.c_str() + 10000, 0, "tail");
    EXPECT_EQ(t.GetLength(), CTxt::kFormatLimit - 5000);
}

TEST(TxtFormat, StringTableFormats) {
    SetTableString(7001, "n=%d, s=%s");
    CTxt t("old");
    // The unsigned argument selects the overload that takes its format from the string table. The
    // unset number 7999 below gives empty text and replaces what was there.
    t.Format(7001u, 5, "five");
    EXPECT_EQ(Str(t), "n=5, s=five");
    t.Format(7999u);
    EXPECT_EQ(Str(t), "");
    EXPECT_EQ(HasTableString(7001), 1);
    // A null text removes the entry, so later tests do not find it in the shared table.
    SetTableString(7001, nullptr);
    EXPECT_EQ(HasTableString(7001), 0);
    EXPECT_EQ(GetTableString(7001), "");
}

TEST(TxtFormat, FileLocationAndSysErr) {
    CTxt t("err");
    // Null selects the built-in format. The result is the whole new length: 3 for "err", 2 for the
    // line break and 21 for the bracketed part.
    EXPECT_EQ(t.AppendFileLocation("a.cpp", 12, nullptr), 26);
    EXPECT_EQ(Str(t), "err\r\n(File=a.cpp, Line=12)");
    t = "x";
    t.AppendFileLocation("b.cpp", 3, " @%s:%d");
    EXPECT_EQ(Str(t), "x @b.cpp:3");

    // GetSysErrMsg takes its code from this stored value, so it has to be set before the call. The
    // expected text comes from SysErrorText, which keeps the check free of the system's own
    // wording.
    kvt::SetLastSysError(ENOENT);
    const std::string want = kvt::SysErrorText(ENOENT);
    EXPECT_EQ(t.GetSysErrMsg(), static_cast<int>(want.size()));
    EXPECT_EQ(Str(t), want);
    EXPECT_FALSE(want.empty());
    // A code without a message must give empty text and 0, and must not leave the previous message
    // in place.
    kvt::SetLastSysError(987654);
    EXPECT_EQ(t.GetSysErrMsg(), 0);
    EXPECT_EQ(Str(t), "");
}

// ---- Message-style formatting ----

TEST(TxtMessage, InsertsAndEscapes) {
    CTxt t;
    EXPECT_EQ(t.FormatMessageA("%1 and %2", "a", "b"), 7);
    EXPECT_EQ(Str(t), "a and b");
    t.FormatMessageA("%2 %1 %2", "x", "y");
    EXPECT_EQ(Str(t), "y x y");
    // A printf conversion may stand between exclamation marks; without one the insert is read as a
    // string.
    t.FormatMessageA("%1!d! items", 42);
    EXPECT_EQ(Str(t), "42 items");
    t.FormatMessageA("%1!5d!|%2!-4s!|%3!c!", 7, "ab", 'z');
    EXPECT_EQ(Str(t), "    7|ab  |z");
    t.FormatMessageA("%1!04X! %2!u! %3!o!", 255, 4000000000u, 8);
    EXPECT_EQ(Str(t), "00FF 4000000000 10");
    // Variable arguments are read by the size named in the conversion, so each literal needs the
    // matching type: LL for the two 64-bit forms, L for ld and a plain int for I32d.
    t.FormatMessageA("%1!I64d! %2!lld! %3!ld! %4!I32d!", 1000000000000LL, -5LL, 7L, 3);
    EXPECT_EQ(Str(t), "1000000000000 -5 7 3");
    // The second argument is used first. Variable arguments can be read only in order, so the
    // types of both inserts must be known before the first one is fetched.
    t.FormatMessageA("%2!d! %1", "s", 5);
    EXPECT_EQ(Str(t), "5 s");
    // '*' widths and precisions take the insert's slots, the value the next one.
    t.FormatMessageA("%1!*.*s! %4 %5!*s!", 4, 2, "Bill", "Bob", 6, "Bill");
    // Insert 1 spans three slots: width 4, precision 2 and "Bill", giving "  Bi". Slot 4 is "Bob";
    // insert 5 takes width 6 from slot 5 and its value from slot 6, giving "  Bill".
    EXPECT_EQ(Str(t), "  Bi Bob   Bill");
    // %n becomes a carriage return and a line feed, %r a carriage return and %t a tab. For the
    // other characters used here the percent sign is dropped and the character stays.
    t.FormatMessageA("100%% done%n%.x%!y% z%tq%rw%?");
    EXPECT_EQ(Str(t), "100% done\r\n.x!y z\tq\rw?");
    // %0 ends the output at once; the text after it is not copied.
    t.FormatMessageA("abc%0def");
    EXPECT_EQ(Str(t), "abc");
    t.FormatMessageA("line1\nline2\r\nend%");
    EXPECT_EQ(Str(t), "line1\nline2\r\nend");
    t.FormatMessageA("[%1]", static_cast<const char *>(nullptr));
    EXPECT_EQ(Str(t), "[(null)]");
    // An insert number has at most two digits, so "%123" is insert 12 followed by a plain "3".
    t.FormatMessageA("%1%2%3%4%5%6%7%8%9%10%11%12|%123", "a", "b", "c", "d", "e", "f", "g", "h",
                     "i", "j", "k", "l");
    EXPECT_EQ(Str(t), "abcdefghijkl|l3");
    t.FormatMessageA("%1!p!", static_cast<void *>(nullptr));
    // This spelling of a null pointer is the one the GNU C library prints.
    EXPECT_EQ(Str(t), "(nil)");
    EXPECT_EQ(t.FormatMessageA("ab%1!c!yz", 0), 2);  // a zero byte ends the text
    EXPECT_EQ(t.GetLength(), 2);
}

TEST(TxtMessage, FailuresKeepOldText) {
    struct Case {
        const char *src;
        int rc;
    };
    const Case cases[] = {
        {"%1!d", -3},   {"%1!f!", -3}, {"%1!ls!", -3},       {"%1!lc!", -3},      {"%1!n!", -3},
        {"%1!d%!", -3}, {"%1!!", -3},  {"%1!1234567d!", -3}, {"%1!200000s!", -2}, {"%1!.3hs!", -3},
    };
    // -3 rejects a conversion that is unclosed, empty, too long or of an unsupported kind; -2
    // means the output would pass the limit, as with width 200000. Either way the old text must
    // survive, so nothing may be written before the whole template has been accepted.
    for (const Case &c : cases) {
        CTxt t("old");
        EXPECT_EQ(t.FormatMessageA(c.src, "x"), c.rc) << c.src;
        EXPECT_EQ(Str(t), "old") << c.src;
    }
    CTxt t("old");
    // The cast selects the overload that takes a template text, since a bare nullptr does not name
    // a type for it.
    EXPECT_EQ(t.FormatMessageA(static_cast<const char *>(nullptr)), -1);
    EXPECT_EQ(Str(t), "old");
    const std::string huge(CTxt::kFormatLimit + 1, 'y');
    EXPECT_EQ(t.FormatMessageA(huge.c_str()), -2);
    // Each insert fits alone, but together they exceed the limit, so the running total has to be
    // checked. The temporary string lives until the end of the full expression, long enough for
    // the call to read it.
    EXPECT_EQ(t.FormatMessageA("%1%1", std::string(CTxt::kFormatLimit / 2 + 1, 'z').c_str()), -2);
    EXPECT_EQ(Str(t), "old");
    EXPECT_EQ(t.FormatMessageA(huge.c_str() + 1), CTxt::kFormatLimit);  // exactly the limit fits
}

TEST(TxtMessage, OwnTextAndStringTable) {
    CTxt t("Hello %1");
    // The template is the target's own buffer, so it must remain intact until the result is
    // finished.
    EXPECT_EQ(t.FormatMessageA(t.GetData(), "you"), 9);
    EXPECT_EQ(Str(t), "Hello you");
    CTxt u("abc");
    // The argument is the target's own text and is read twice, so the first copy must not disturb
    // it.
    u.FormatMessageA("%1-%1", u.GetData());
    EXPECT_EQ(Str(u), "abc-abc");

    SetTableString(7002, "%1-%2!d!");
    EXPECT_EQ(t.FormatMessageA(7002u, "a", 3), 3);
    EXPECT_EQ(Str(t), "a-3");
    // A number without a table entry works like an empty template: it succeeds with 0 and clears
    // the text, whereas a null template returns -1 and keeps it.
    EXPECT_EQ(t.FormatMessageA(7998u), 0);
    EXPECT_EQ(Str(t), "");
    SetTableString(7002, nullptr);
}

// ---- Placeholders ----

TEST(TxtPlaceHolder, FillCases) {
    struct Case {
        const char *tmpl;
        const char *data;
        int flag;
        char delim;
        int rc;
        const char *want;  // the string afterwards (the template when rc < 0)
    };
    const Case cases[] = {
        {"Quote @2 at @1", "10.5|XYZ", 0, '|', 0, "Quote XYZ at 10.5"},
        {"@3", "a|b", 0, '|', -4, "@3"},
        {"@3", "a|b", 1, '|', 0, ""},
        {"x@0y", "a|b", 0, '|', -4, "x@0y"},
        {"x@0y", "a|b", 1, '|', 0, "xy"},
        {"x@y", "a|b", 0, '|', -3, "x@y"},
        {"x@", "a|b", 1, '|', -3, "x@"},
        {"@1", "", 0, '|', -1, "@1"},
        {"@1", nullptr, 0, '|', -1, "@1"},
        {"", "a", 0, '|', -2, ""},
        {"a@1", "V", 0, '|', 0, "aV"},
        {"[@2]", "a||b", 0, '|', -4, "[@2]"},
        {"[@2]", "a||b", 1, '|', 0, "[]"},
        {"@1@1-@12", "a,b,c,d,e,f,g,h,i,j,k,L", 0, ',', 0, "aa-L"},
        {"@99999999999", "a", 1, '|', 0, ""},
        {"@99999999999", "a", 0, '|', -4, "@99999999999"},
        {"no holders", "a", 0, '|', 0, "no holders"},
    };
    // "@N" is replaced by field N of the data, counted from 1, and success returns 0. All digits
    // belong to the number, so "@12" is field 12 and not field 1 followed by "2". A missing or
    // empty field, field 0 or a number too large gives -4 with flag 0 and is replaced by nothing
    // with flag 1. An "@" without digits gives -3 under either flag; missing data gives -1 and a
    // missing template -2.
    for (const Case &c : cases) {
        CTxt t(c.tmpl);
        EXPECT_EQ(t.FillPlaceHolder(c.data, c.flag, c.delim), c.rc)
            << c.tmpl << " / " << (c.data ? c.data : "null");
        EXPECT_EQ(Str(t), c.want) << c.tmpl;
    }
    CTxt none;
    EXPECT_EQ(none.FillPlaceHolder("a", 0, '|'), -2);
    CTxt own("@1|x");
    // Template and data are the same buffer. Field 1 is "@1", which replaces the placeholder by
    // itself; the inserted text is not expanded again, so the string comes out unchanged.
    EXPECT_EQ(own.FillPlaceHolder(own.GetData(), 0, '|'), 0);
    EXPECT_EQ(Str(own), "@1|x");
}

}  // namespace
