/*
 * Fixes the rules for delimited records: how fields are counted, how they are numbered from either
 * end, and how they are copied out or read as numbers. It also covers the comparing, searching and
 * trimming helpers that work on the same kind of text. Tables of hand-worked cases come first.
 * After them a slow, step-by-step version of the field rules serves as the yardstick, and strfld
 * is compared with it over large generated sets of texts, field numbers and buffer sizes. That
 * yardstick takes its field count from StrCountFields, so the counting table supports the later
 * comparisons too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Text/Fields.h"
#include "Core/Text/Txt.h"

namespace {

struct CountCase {
    const char *sText;
    char cDelim;
    int nExpected;
};

// A delimiter at the very end opens no further field, nor does one followed just by blanks: "a|b|"
// and "a|b| " both count 2. Neighbouring delimiters enclose an empty field, so "a||c" counts 3,
// but a run of blanks is one separator when the blank is the delimiter, so "a  b" counts 2. Text
// made of blanks alone has no fields.
TEST(Fields, CountFields) {
    const CountCase cases[] = {
        {"", '|', 0},       {"   ", '|', 0},     {"abc", '|', 1},  {"a|b", '|', 2},
        {"a|b|", '|', 2},   {"|", '|', 1},       {"|a", '|', 2},   {"a|b|c", '|', 3},
        {"a|b| ", '|', 2},  {"  a|b", '|', 2},   {"a||c", '|', 3}, {"||", '|', 2},
        {"a  b", ' ', 2},   {" a b ", ' ', 2},   {"a b ", ' ', 2}, {"   ", ' ', 0},
        {"a   ", ' ', 1},   {"a\t\tb", '\t', 3}, {"k=v", '=', 2},  {"a,b,c,", ',', 3},
        {"a\tb ", '\t', 2}, {"a|b", '\0', 1},
    };
    for (const CountCase &c : cases)
        EXPECT_EQ(c.nExpected, StrCountFields(c.sText, c.cDelim))
            << "'" << c.sText << "' delim '" << c.cDelim << "'";
    EXPECT_EQ(0, StrCountFields(nullptr, '|'));
}

// nSize is both the real length of the buffer and the size passed on. iResult is the copied
// length, 0 for a missing or empty field, or -1 for a reversed range.
struct FieldCase {
    const char *sText;
    char cDelim;
    int iFirst;
    int iLast;
    int nSize;
    const char *sOut;
    int iResult;
};

// Fields count from 1 at the start and from -1 at the end, and a last number of 0 means the same
// field as the first. In texts with fewer than 99 fields, 99 names the last field and -99 the
// first: for "a|b|c", (-99, -2) becomes fields 1 to 2, "a|b". A first number out of range gives
// nothing, while a last number out of range is pulled back to the nearest end.
TEST(Fields, StrfldRangesAndNumbering) {
    const FieldCase cases[] = {
        {"a|b|c", '|', 2, 0, 100, "b", 1},
        {"a|b|c", '|', 2, 99, 100, "b|c", 3},
        {"a|b|c", '|', -1, -1, 100, "c", 1},
        {"a|b|c", '|', -99, -2, 100, "a|b", 3},
        {"a|b|c", '|', 1, 99, 100, "a|b|c", 5},
        {"a|b|c", '|', 99, 0, 100, "c", 1},
        {"a|b|c", '|', -99, 0, 100, "a", 1},
        {"a|b|c", '|', 1, 1, 100, "a", 1},
        {"a|b|c", '|', 3, 3, 100, "c", 1},
        {"a|b|c", '|', 2, 7, 100, "b|c", 3},
        {"a|b|c", '|', -7, -1, 100, "", 0},
        {"a|b|c", '|', 4, 4, 100, "", 0},
        {"a|b|c", '|', 3, 2, 100, "", -1},
        {"a|b|c", '|', 99, 5, 100, "", -1},
        {"a|b|c", '|', 0, 0, 100, "", 0},
        {"a|b|c", '|', 0, 2, 100, "a|b", 3},
        {"a|b|c", '|', 0, -1, 100, "a|b|c", 5},
        {"a|b|", '|', 2, 2, 100, "b", 1},
        {"a|b|", '|', 1, 99, 100, "a|b", 3},
        {"a|b|", '|', 3, 3, 100, "", 0},
        {"a||c", '|', 2, 2, 100, "", 0},
        {"a||c", '|', 3, 3, 100, "c", 1},
        {"|a", '|', 1, 1, 100, "", 0},
        {"|a", '|', 2, 2, 100, "a", 1},
        {" |a", '|', 1, 1, 100, " ", 1},
        {"a|b|c ", '|', 3, 3, 100, "c ", 2},
        {"x;y;z", ';', -2, -1, 100, "y;z", 3},
        {"x;y;z", ';', -1, 3, 100, "z", 1},
        {"x;y;z", ';', 1, -1, 100, "", -1},
        // Reversed once the negative number is resolved: the error, not a copy.
        {"x;y;z", ';', -1, 2, 100, "", -1},
        {"x;y;z", ';', -2, 1, 100, "", -1},
        {"  a   b", ' ', 1, 1, 100, "a  ", 3},
        {"  a   b", ' ', 2, 2, 100, "b", 1},
        {"  a   b", ' ', 1, 2, 100, "a   b", 5},
        {"  a   b", ' ', -1, -1, 100, "b", 1},
        {"a b ", ' ', 2, 2, 100, "b", 1},
        {"", '|', 1, 1, 100, "", 0},
        {"", '|', -1, -1, 100, "", 0},
        {"", '|', 99, 99, 100, "", 0},
        {"   ", ' ', 1, 1, 100, "", 0},
        {"a|b", '|', INT_MIN, INT_MIN, 100, "", 0},
        {"a|b", '|', 1, INT_MAX, 100, "a|b", 3},
        {"a|b", '|', INT_MIN, -1, 100, "", 0},
        {"a|b", '|', INT_MAX, INT_MIN, 100, "", -1},
        // Cut to size - 1; a cut that ends on the delimiter drops it.
        {"abcd|e", '|', 1, 1, 3, "ab", 2},
        {"ab|cd", '|', 1, 2, 4, "ab", 2},
        {"ab|cd", '|', 1, 2, 1, "", 0},
        {"k:v:w", ':', 2, 99, 100, "v:w", 3},
        {"a\tb\t\tc", '\t', 3, 3, 100, "", 0},
        {"a\tb\t\tc", '\t', 4, 4, 100, "c", 1},
    };
    for (const FieldCase &c : cases) {
        // Filling with 'X' makes the string comparison depend on the terminator strfld writes,
        // even at size 1, where there is room for nothing else.
        std::vector<char> out(static_cast<size_t>(c.nSize), 'X');
        const int rc = strfld(c.sText, c.cDelim, c.iFirst, c.iLast, out.data(), c.nSize);
        EXPECT_EQ(c.iResult, rc) << "'" << c.sText << "' (" << c.iFirst << ", " << c.iLast
                                 << ") size " << c.nSize;
        EXPECT_STREQ(c.sOut, out.data())
            << "'" << c.sText << "' (" << c.iFirst << ", " << c.iLast << ")";
    }
}

TEST(Fields, StrfldBadArgumentsWriteNothingOutside) {
    char out[4] = {'X', 'X', 'X', 'X'};
    EXPECT_EQ(0, strfld(nullptr, '|', 1, 1, out, sizeof out));
    EXPECT_STREQ("", out);
    EXPECT_EQ(0, strfld("a|b", '|', 1, 1, nullptr, 10));
    // The call with null text above put a terminator here. The marker is restored so that the
    // calls with size 0 and -5 can be seen to leave the buffer alone.
    out[0] = 'X';
    EXPECT_EQ(0, strfld("a|b", '|', 1, 1, out, 0));
    EXPECT_EQ('X', out[0]);
    EXPECT_EQ(0, strfld("a|b", '|', 1, 1, out, -5));
    EXPECT_EQ('X', out[0]);
}

// Field i holds "f" and its own number, so an extracted field tells which position it came from.
// No delimiter follows the last field.
std::string NumberedRecord(int n, char delim) {
    std::string s;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) s += delim;
        s += "f" + std::to_string(i);
    }
    return s;
}

TEST(Fields, StrfldAnyNumberOfFields) {
    // 99 and -99 are ordinary numbers once the text has 99 fields or more.
    const std::string s150 = NumberedRecord(150, '|');
    char out[64];
    EXPECT_EQ(150, StrCountFields(s150.c_str(), '|'));
    EXPECT_GT(strfld(s150.c_str(), '|', 99, 99, out, sizeof out), 0);
    EXPECT_STREQ("f99", out);
    // Counted from the end of 150 fields, -99 is field 150 - 99 + 1 = 52, not the first field as
    // it would be in a short text.
    EXPECT_GT(strfld(s150.c_str(), '|', -99, -99, out, sizeof out), 0);
    EXPECT_STREQ("f52", out);
    EXPECT_EQ(-1, strfld(s150.c_str(), '|', 149, 99, out, sizeof out));

    // Far beyond any fixed table of separators (a downloaded page).
    const std::string big = NumberedRecord(30000, ',');
    EXPECT_EQ(30000, StrCountFields(big.c_str(), ','));
    EXPECT_EQ(6, strfld(big.c_str(), ',', 25000, 0, out, sizeof out));
    EXPECT_STREQ("f25000", out);
    EXPECT_GT(strfld(big.c_str(), ',', -1, -1, out, sizeof out), 0);
    EXPECT_STREQ("f30000", out);
    // The last number lies beyond the 30000 fields and is pulled back to the final one, so two
    // fields are copied with the comma between them.
    EXPECT_GT(strfld(big.c_str(), ',', 29999, 99999, out, sizeof out), 0);
    EXPECT_STREQ("f29999,f30000", out);

    const std::string blanks = NumberedRecord(12000, ' ');
    EXPECT_EQ(12000, StrCountFields(blanks.c_str(), ' '));
    EXPECT_GT(strfld(blanks.c_str(), ' ', 11000, 11000, out, sizeof out), 0);
    EXPECT_STREQ("f11000", out);
}

// The CTxt form empties the target both for a reversed range (-1) and for a missing field (0), so
// old text never passes for a result.
TEST(Fields, StrfldIntoTxt) {
    CTxt out("old");
    EXPECT_EQ(3, strfld("a|b|c", '|', 2, 3, out));
    EXPECT_STREQ("b|c", out.GetData());
    EXPECT_EQ(-1, strfld("a|b|c", '|', 3, 2, out));
    EXPECT_EQ(0, out.GetLength());
    out.SetTxt("old");
    EXPECT_EQ(0, strfld("a|b|c", '|', 5, 5, out));
    EXPECT_EQ(0, out.GetLength());

    // A field longer than the CTxt form's limit is cut to it.
    const std::string longField(kFieldTxtLimit + 500, 'x');
    const std::string rec = "k|" + longField + "|z";
    EXPECT_EQ(kFieldTxtLimit, strfld(rec.c_str(), '|', 2, 2, out));
    EXPECT_EQ(kFieldTxtLimit, out.GetLength());
    // Follows the longest possible result with a one-character field, so the target's length has
    // to shrink again and not just grow.
    EXPECT_EQ(1, strfld(rec.c_str(), '|', 3, 3, out));
    EXPECT_STREQ("z", out.GetData());
}

struct IntCase {
    const char *sText;
    int n;
    int iExpected;
};

// Reading skips leading white space, takes one sign and stops at the first character that is not a
// digit: "+3x" gives 3 and "+-5" gives 0. Values beyond the int range stop at INT_MAX or INT_MIN,
// and a missing field reads as 0.
TEST(Fields, StrFldInt) {
    const IntCase cases[] = {
        {"A|12|x", 2, 12},
        {"A|12|x", 5, 0},
        {"A|12|x", 1, 0},
        {"A| -7 |x", 2, -7},
        {"A|+3x|x", 2, 3},
        {"A|+-5|x", 2, 0},
        {"A|\v\f9|x", 2, 9},
        {"A||x", 2, 0},
        {"A|99999999999|x", 2, INT_MAX},
        {"A|-99999999999|x", 2, INT_MIN},
        {"A|2147483647", 2, INT_MAX},
        {"A|-2147483648", 2, INT_MIN},
        {"A|0012", -1, 12},
        {"A|12.9", 2, 12},
        {"", 1, 0},
    };
    for (const IntCase &c : cases)
        EXPECT_EQ(c.iExpected, StrFldInt(c.sText, '|', c.n)) << c.sText << " field " << c.n;
    EXPECT_EQ(0, StrFldInt(nullptr, '|', 1));
    // Only the first 99 characters of a field are read.
    const std::string longNum = "x|" + std::string(98, '0') + "45";
    EXPECT_EQ(4, StrFldInt(longNum.c_str(), '|', 2));
}

struct FloatCase {
    const char *sText;
    int n;
    double dExpected;
};

// Kept apart from its test so that the same table can run again under another locale. "3,5" must
// read as 3 and "1.5" as 1.5 in both runs, although a parser that follows a locale with a decimal
// comma would give 3.5 and 1. Hexadecimal forms count as numbers: 0x1.8p1 is 1.5 times 2, so 3.
void CheckFloats() {
    const FloatCase cases[] = {
        {"S|1.5|x", 2, 1.5},    {"S| -2.25e2|x", 2, -225.0}, {"S|.5", 2, 0.5},
        {"S|+.25", 2, 0.25},    {"S|0x10", 2, 16.0},         {"S|0x1.8p1", 2, 3.0},
        {"S|abc", 2, 0.0},      {"S|3,5", 2, 3.0},           {"S|", 2, 0.0},
        {"S|1.5", 7, 0.0},      {"S|12abc", 2, 12.0},        {"S|1e-999", 2, 0.0},
        {"S|-1e-999", 2, -0.0}, {"S|+-1", 2, 0.0},           {"S|\t 7", 2, 7.0},
    };
    for (const FloatCase &c : cases)
        EXPECT_DOUBLE_EQ(c.dExpected, StrFldFloat(c.sText, '|', c.n)) << c.sText;
    EXPECT_TRUE(std::isinf(StrFldFloat("S|1e999", '|', 2)));
    // isinf accepts either sign, so the sign of an overflowing value is checked separately.
    EXPECT_GT(StrFldFloat("S|1e999", '|', 2), 0.0);
    EXPECT_LT(StrFldFloat("S|-1e999", '|', 2), 0.0);
    EXPECT_TRUE(std::isnan(StrFldFloat("S|nan", '|', 2)));
    EXPECT_DOUBLE_EQ(4.75, StrFldFloat(std::string("a,4.75,b"), ',', 2));
    EXPECT_DOUBLE_EQ(0.0, StrFldFloat(nullptr, ',', 1));
}

TEST(Fields, StrFldFloat) {
    CheckFloats();
}

TEST(Fields, StrFldFloatIgnoresTheProgramLocale) {
    // Copied into a string at once, because a later setlocale call may overwrite the text behind
    // the returned pointer.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // The same locale goes by different spellings on different systems. A failed setlocale changes
    // nothing, so skipping here leaves no locale to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    CheckFloats();
    EXPECT_EQ(12, StrFldInt("x|12", '|', 2));
    // The locale belongs to the whole process, so tests that run later would inherit the German
    // one without this.
    std::setlocale(LC_NUMERIC, old.c_str());
}

struct CompareCase {
    const char *a;
    const char *b;
    int iMode0;
    int iMode1;
    int iMode2;
};

// 0 means equal, 1 a differing character, 2 a length difference that the mode counts, and 3 a null
// argument. Mode 0 stops at the end of the shorter text, so "ab" equals "abc". Mode 1 reports 2
// whichever text is longer, and mode 2 does so just when the first is longer. Case is ignored for
// A to Z alone: '[' and '{' differ by the same bit as a letter pair, yet they stay different.
TEST(Fields, CompareNoCaseModes) {
    const CompareCase cases[] = {
        {"Abc", "aBC", 0, 0, 0},   {"ab", "abc", 0, 2, 0},  {"abc", "ab", 0, 2, 2},
        {"abd", "abc", 1, 1, 1},   {"", "", 0, 0, 0},       {"", "a", 0, 2, 0},
        {"a", "", 0, 2, 2},        {"xa", "ya", 1, 1, 1},   {"ab", "abd", 0, 2, 0},
        {"\xe4", "\xc4", 1, 1, 1}, {"[", "{", 1, 1, 1},     {"Sept", "SEP", 0, 2, 2},
        {nullptr, "a", 3, 3, 3},   {"a", nullptr, 3, 3, 3}, {nullptr, nullptr, 3, 3, 3},
    };
    for (const CompareCase &c : cases) {
        // Building a std::string from a null pointer is undefined, so the label needs its own text
        // for null arguments.
        const std::string label =
            std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)");
        EXPECT_EQ(c.iMode0, CompareNoCase(c.a, c.b, 0)) << label;
        EXPECT_EQ(c.iMode1, CompareNoCase(c.a, c.b, 1)) << label;
        EXPECT_EQ(c.iMode2, CompareNoCase(c.a, c.b, 2)) << label;
        // Every mode other than 1 and 2 acts as 0.
        EXPECT_EQ(c.iMode0, CompareNoCase(c.a, c.b, 7)) << label;
        EXPECT_EQ(c.iMode0, CompareNoCase(c.a, c.b, -1)) << label;
    }
}

struct FindCase {
    const char *sText;
    const char *sSearch;
    int iNoCase;
    int iNoCaseAt;
};

// FindNoCase needs the whole search text, while FindNoCaseAt also accepts a match that the end of
// the text cuts short: in "abc", "cd" is found at 2 because the 'c' matches and nothing follows.
// An empty search text is found at 0. "aab" with "AB" checks that the search starts again at the
// next character after a partial match.
TEST(Fields, FindNoCaseAndFindNoCaseAt) {
    const FindCase cases[] = {
        {"Hello World", "WORLD", 6, 6},
        {"abc", "", 0, 0},
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"abc", "abcd", -1, 0},
        {"aab", "AB", 1, 1},
        {"abc", "cd", -1, 2},
        {"abc", "x", -1, -1},
        {"xyzXYZ", "zx", 2, 2},
        {nullptr, "a", -1, -1},
        {"a", nullptr, -1, -1},
    };
    for (const FindCase &c : cases) {
        const std::string label =
            std::string(c.sText ? c.sText : "(null)") + " / " + (c.sSearch ? c.sSearch : "(null)");
        EXPECT_EQ(c.iNoCase, FindNoCase(c.sText, c.sSearch)) << label;
        EXPECT_EQ(c.iNoCaseAt, FindNoCaseAt(c.sText, c.sSearch)) << label;
    }
}

TEST(Fields, FindCharAndLowerAZ) {
    EXPECT_EQ(1, FindChar('b', "abcb"));
    EXPECT_EQ(-1, FindChar('z', "abc"));
    // The terminator does not count as part of the text, unlike with strchr, which would find it.
    EXPECT_EQ(-1, FindChar('\0', "abc"));
    EXPECT_EQ(-1, FindChar('a', nullptr));

    // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII, so a range check that is off by one
    // at either end would change one of them.
    char text[] = "AbC-Z\xc4@[";
    EXPECT_EQ(0, StrLowerAZ(text));
    EXPECT_STREQ("abc-z\xc4@[", text);
    EXPECT_EQ(0, StrLowerAZ(nullptr));
}

TEST(Fields, StrTrimBlanksZeroFillsTheTail) {
    struct {
        const char *sIn;
        const char *sOut;
    } const cases[] = {
        {" \t ab c \t", "ab c"}, {"abc", "abc"}, {"   \t", ""}, {"", ""}, {"\tx", "x"},
    };
    for (const auto &c : cases) {
        // The helper edits in place and a string literal must not be written to, so each case gets
        // its own buffer, exactly as long as the text and its terminator.
        std::vector<char> buf(c.sIn, c.sIn + std::strlen(c.sIn) + 1);
        const int len = StrTrimBlanks(buf.data());
        EXPECT_EQ(static_cast<int>(std::strlen(c.sOut)), len) << c.sIn;
        EXPECT_STREQ(c.sOut, buf.data());
        // Starts at the new length, so it covers the terminator and each byte the longer text left
        // behind. For " \t ab c \t" these are the last bytes after "ab c" has moved to the front.
        for (size_t i = static_cast<size_t>(len); i < buf.size(); ++i)
            EXPECT_EQ('\0', buf[i]) << "'" << c.sIn << "' byte " << i;
    }
    EXPECT_EQ(0, StrTrimBlanks(nullptr));
}

// Blanks, both kinds of quotes and the extra character are taken off either end in any mixture
// until something else is met, so " \";\" " with ';' ends up empty. The same characters further
// inside stay, as in a"b. With '\0' there is no extra character, and ";a;" is left alone.
TEST(Fields, StrTrimQuotes) {
    struct {
        const char *sIn;
        char ch;
        const char *sOut;
    } const cases[] = {
        {" \"abc\"; ", ';', "abc"}, {"'x'", '\0', "x"},        {" \";\" ", ';', ""},
        {"^a b^", '^', "a b"},      {"\"a\"b\"", '"', "a\"b"}, {"abc", 'x', "abc"},
        {";a;", '\0', ";a;"},
    };
    for (const auto &c : cases) {
        std::vector<char> buf(c.sIn, c.sIn + std::strlen(c.sIn) + 1);
        EXPECT_EQ(static_cast<int>(std::strlen(c.sOut)), StrTrimQuotes(buf.data(), c.ch)) << c.sIn;
        EXPECT_STREQ(c.sOut, buf.data());
    }
    EXPECT_EQ(0, StrTrimQuotes(nullptr, ';'));
}

// With flag 1 trailing zeros after the point go, and the point too if nothing is left behind it:
// "1.2500" becomes "1.25" and "3.000" becomes "3". With flag 0 the fraction goes just when it is
// all zeros, so "1.2500" stays whole. Zeros without a point, as in "100", and those of an
// exponent, as in "1.5e10", are kept.
TEST(Fields, StrTrimZeros) {
    struct {
        const char *sIn;
        int iFlag;
        const char *sOut;
    } const cases[] = {
        {"1.2500", 1, "1.25"},
        {"3.000", 1, "3"},
        {"100", 1, "100"},
        {"0.0", 1, "0"},
        {"1.", 1, "1"},
        {".000", 1, ""},
        {"10.0100", 1, "10.01"},
        {"-2.50", 1, "-2.5"},
        {"1.5e10", 1, "1.5e10"},
        {"3.000", 0, "3"},
        {"1.2500", 0, "1.2500"},
        {"100.", 0, "100"},
        {"-0.00", 0, "-0"},
        {"100", 0, "100"},
        {"", 1, ""},
        {"1000000000.0000", 1, "1000000000"},
    };
    for (const auto &c : cases) {
        std::vector<char> buf(c.sIn, c.sIn + std::strlen(c.sIn) + 1);
        EXPECT_EQ(static_cast<int>(std::strlen(c.sOut)), StrTrimZeros(buf.data(), c.iFlag))
            << c.sIn << " flag " << c.iFlag;
        EXPECT_STREQ(c.sOut, buf.data()) << c.sIn << " flag " << c.iFlag;
    }
    EXPECT_EQ(0, StrTrimZeros(nullptr, 1));
}

// The extension comes back in lower case and cut to the buffer, but the path changes as well. The
// expected paths match a walk from the end that turns backslashes into slashes until it meets a
// dot: "C:\dir.v2\file" has just its last one turned, and a path with no dot has them all turned.
// A dot that lies before the last separator belongs to a directory and gives no extension.
TEST(Fields, StrGetExt) {
    struct {
        const char *sPath;
        int nOutSize;
        const char *sExt;
        const char *sPathAfter;
    } const cases[] = {
        {"C:\\dir\\File.TXT", 100, "txt", "C:\\dir\\File.TXT"},
        {"noext", 100, "", "noext"},
        {"C:\\a\\noext", 100, "", "C:/a/noext"},
        {"C:/dir.v2/file", 100, "", "C:/dir.v2/file"},
        {"C:\\dir.v2\\file", 100, "", "C:\\dir.v2/file"},
        {"a.tar.GZ", 100, "gz", "a.tar.GZ"},
        {"file.", 100, "", "file."},
        {"x.abcdef", 4, "abc", "x.abcdef"},
    };
    for (const auto &c : cases) {
        std::vector<char> path(c.sPath, c.sPath + std::strlen(c.sPath) + 1);
        std::vector<char> out(static_cast<size_t>(c.nOutSize), 'X');
        EXPECT_EQ(static_cast<int>(std::strlen(c.sExt)),
                  StrGetExt(path.data(), out.data(), c.nOutSize))
            << c.sPath;
        EXPECT_STREQ(c.sExt, out.data()) << c.sPath;
        EXPECT_STREQ(c.sPathAfter, path.data()) << c.sPath;
    }
    char out[8];
    EXPECT_EQ(0, StrGetExt(nullptr, out, sizeof out));
    char path[] = "a.b";
    EXPECT_EQ(0, StrGetExt(path, nullptr, 8));
    EXPECT_EQ(0, StrGetExt(path, out, 0));
}

}  // namespace

// ---- The fast paths give the results of the plain rules ----

// The field rules step by step: count every field, turn the numbers into positions,
// then scan from the start.
int ReferenceStrfld(const std::string &text, char delim, int first, int last, std::string *out) {
    out->clear();
    // Has to come before the test for a reversed range; otherwise (99, 0) would count as reversed
    // instead of naming one field.
    if (last == 0) last = first;
    // Compares the numbers as given, before they become positions. That is why (1, -1) is an error
    // even though -1 names the last field, while a first number of 0 is exempt and (0, -1) yields
    // the whole text.
    if (first != 0 && first > last) return -1;
    const long long n = StrCountFields(text.c_str(), delim);
    // The wider type keeps the sign change below valid for INT_MIN.
    long long f = first, l = last;
    // Just the first number needs this step, since a last number of 99 or -99 is brought into
    // range by the limits further down.
    if (f == 99 && n < 99) f = n;
    if (f == -99 && n < 99) f = -n;
    if ((f < 0 ? -f : f) > n) return 0;
    if (l > n) l = n;
    if (l < -n) l = -n;
    if (f < 0) f = n + f + 1;
    if (l < 0) l = n + l + 1;
    // Reached with an empty text and (99, 99): both numbers have become 0, and the answer is
    // nothing found, not an error.
    if (l == 0) return 0;
    if (f == 0) f = 1;
    // Tests the order again now that both are positions. In a text of three fields (-1, 2) passes
    // the first test but becomes (3, 2).
    if (l < f) return -1;
    size_t p = 0;
    if (delim == ' ')
        while (p < text.size() && text[p] == ' ') ++p;
    long long k = 1;
    // The loop sets the start when it passes a separator, and no separator comes before field 1,
    // so that start is set here. The end of the text stands in when no separator closes the last
    // field.
    size_t begin = f == 1 ? p : std::string::npos, end = text.size();
    for (; p < text.size(); ++p) {
        // In a run of blanks just the final one separates, so the others stay with the field
        // before them: field 1 of "  a   b" is "a  ", with two blanks.
        const bool bSep =
            text[p] == delim && (delim != ' ' || p + 1 >= text.size() || text[p + 1] != ' ');
        if (!bSep) continue;
        if (k == l) {
            end = p + 1;
            break;
        }
        if (++k == f) begin = p + 1;
    }
    *out = text.substr(begin, end - begin);
    // The copied range includes the separator that closes it. One is taken off, so blanks that
    // belong to the field survive.
    if (!out->empty() && out->back() == delim) out->pop_back();
    return static_cast<int>(out->size());
}

TEST(Fields, StrfldAgreesWithTheFieldRulesEverywhere) {
    // Every text of up to 6 characters from a small alphabet, every delimiter
    // kind, every field number that has a rule of its own.
    const int numbers[] = {-100, -99, -98, -7, -4, -3, -2, -1, 0, 1, 2, 3, 4, 7, 98, 99, 100};
    for (char delim : {'|', ' ', ','}) {
        const std::string alphabet = std::string("a ") + delim;
        std::vector<std::string> texts = {""};
        // The list grows while it is walked, shortest texts first, so meeting the first text of
        // six characters means that all lengths are complete. With three different characters that
        // makes 1093 texts.
        for (size_t i = 0; i < texts.size() && texts[i].size() < 6; ++i)
            for (char c : alphabet) texts.push_back(texts[i] + c);
        for (const std::string &text : texts) {
            for (int first : numbers) {
                for (int last : numbers) {
                    std::string expected;
                    const int rcExpected = ReferenceStrfld(text, delim, first, last, &expected);
                    char out[64];
                    const std::string label = "'" + text + "' " + delim + " (" +
                                              std::to_string(first) + ", " + std::to_string(last) +
                                              ")";
                    // ASSERT stops at the first mismatch; with 289 number pairs for each text, one
                    // broken rule would otherwise flood the log.
                    ASSERT_EQ(rcExpected, strfld(text.c_str(), delim, first, last, out, sizeof out))
                        << label;
                    ASSERT_EQ(expected, out) << label;
                    CTxt txt("old");
                    ASSERT_EQ(rcExpected, strfld(text.c_str(), delim, first, last, txt)) << label;
                    ASSERT_EQ(expected, static_cast<const char *>(txt)) << label;
                }
            }
        }
    }
    // Beyond 99 fields the numbers 99 and -99 are ordinary ones, from either end.
    std::string row;
    // The record ends in a comma and a blank, which add no field, so the count stays at 150 and
    // the last number 151 lies beyond the end.
    for (int i = 1; i <= 150; ++i) row += "f" + std::to_string(i) + (i < 150 ? "," : ", ");
    for (int first : {-150, -99, -52, -1, 1, 99, 150}) {
        for (int last : {-99, -1, 99, 150, 151}) {
            std::string expected;
            const int rc = ReferenceStrfld(row, ',', first, last, &expected);
            CTxt txt;
            EXPECT_EQ(rc, strfld(row.c_str(), ',', first, last, txt)) << first << " " << last;
            EXPECT_EQ(expected, static_cast<const char *>(txt)) << first << " " << last;
        }
    }
}

TEST(Fields, StrfldIntoTxtMayReadItsOwnText) {
    CTxt rec("a|bb|c");
    // Source and target are the same object, so the field has to be read before the target's text
    // is cleared or replaced.
    EXPECT_EQ(2, strfld(static_cast<const char *>(rec), '|', 2, 2, rec));
    EXPECT_STREQ("bb", rec.GetData());
}

TEST(Fields, CompareAndFindAgreeWithByteRulesOnLongTexts) {
    // Lengths around the compare's block edges (16, 64, 64 + 128, ...), a difference
    // or an end at each of them, and matches found by either case of the first byte.
    for (size_t len : {15u, 16u, 17u, 63u, 80u, 81u, 208u, 209u, 4096u, 4097u}) {
        std::string a(len, 'q');
        for (size_t i = 0; i < len; i += 3) a[i] = 'M';
        std::string b = a;
        // Turns the case of every letter, so the two texts are equal only if case is ignored at
        // each position, in whole blocks and in the remainder.
        for (char &c : b) c = c == 'M' ? 'm' : 'Q';
        EXPECT_EQ(0, CompareNoCase(a.c_str(), b.c_str(), 1)) << len;
        EXPECT_EQ(2, CompareNoCase(a.c_str(), (b + "x").c_str(), 1)) << len;
        EXPECT_EQ(0, CompareNoCase(a.c_str(), (b + "x").c_str(), 2)) << len;
        EXPECT_EQ(2, CompareNoCase((a + "x").c_str(), b.c_str(), 2)) << len;
        std::string c = b;
        c[len - 1] = '[';  // differs from 'q' and 'Q'; '[' ^ 0x20 is '{'
        EXPECT_EQ(1, CompareNoCase(a.c_str(), c.c_str(), 0)) << len;

        std::string hay(len, 'x');
        hay.replace(len - 3, 3, "AbC");
        EXPECT_EQ(static_cast<int>(len) - 3, FindNoCase(hay.c_str(), "abc")) << len;
        EXPECT_EQ(static_cast<int>(len) - 3, FindNoCase(hay.c_str(), "ABC")) << len;
        EXPECT_EQ(-1, FindNoCase(hay.c_str(), "abcd")) << len;
        EXPECT_EQ(static_cast<int>(len) - 1, FindNoCase(hay.c_str(), "c")) << len;
        // Plants a false start at the front: "aB" matches two characters and then fails on 'x', so
        // the search has to go on to the real match at the end.
        hay[0] = 'a';
        hay[1] = 'B';
        EXPECT_EQ(static_cast<int>(len) - 3, FindNoCase(hay.c_str(), "Abc")) << len;
        CTxt txt(hay.c_str());
        EXPECT_EQ(static_cast<int>(len) - 3, txt.FindTextA("aBC")) << len;
    }
    // A byte with the high bit is its own case, and no blank or bracket pairs with
    // a letter.
    EXPECT_EQ(-1, FindNoCase("x\xc9y", "\xe9"));
    EXPECT_EQ(1, FindNoCase("x\xc9y", "\xc9Y"));
    EXPECT_EQ(-1, FindNoCase("a{b", "A[B"));
}

TEST(Fields, StrfldSingleFieldsAgreeWithTheFieldRulesAtEveryLengthAndCut) {
    // One field named from the start, or the last one, for delimiters other than the
    // blank: fields of every length around the copy's word sizes, first, inner or last
    // in their record, next to blanks, empty or missing, cut by every out size; bytes
    // after the terminator stay as they were.
    for (char delim : {',', '\t', '\xa7'}) {
        const std::string d(1, delim);
        for (size_t len = 0; len <= 20; ++len) {
            std::string field;
            for (size_t i = 0; i < len; ++i) field += static_cast<char>('a' + i);
            const std::string records[] = {
                field,
                field + d + "x",
                "x" + d + field + d + "y",
                "x" + d + "y" + d + field,
                "x" + d + field + d,
                " " + field + " " + d + "y",
                "x" + d + field + "   ",
                d + d + field + d + d,
                "  " + d + "   " + d + field,
                "x" + d + field + d + "  ",
                "  " + field + "  ",
            };
            for (const std::string &rec : records) {
                // 99 is left out because it would name the last field of these short records,
                // while 98, 100 and INT_MAX are plain numbers past the end.
                for (int n : {1, 2, 3, 4, 5, 6, 98, 100, INT_MAX, -1}) {
                    std::string expected;
                    const int rcFull = ReferenceStrfld(rec, delim, n, n, &expected);
                    const std::string label = "'" + rec + "' field " + std::to_string(n);
                    // Size 1 has room for the terminator alone, and len + 3 has room for the whole
                    // named field.
                    for (int size = 1; size <= static_cast<int>(len) + 3; ++size) {
                        // A plain cut is enough here: a single field contains no delimiter, so the
                        // rule that drops a delimiter at the cut cannot apply.
                        const std::string cut = expected.substr(0, static_cast<size_t>(size - 1));
                        for (int last : {n, 0}) {
                            // The eight bytes beyond the stated size show a copy that writes in
                            // whole words past the end of the buffer.
                            std::vector<char> out(static_cast<size_t>(size) + 8, 'X');
                            ASSERT_EQ(static_cast<int>(cut.size()),
                                      strfld(rec.c_str(), delim, n, last, out.data(), size))
                                << label << " size " << size;
                            ASSERT_EQ(cut, out.data()) << label << " size " << size;
                            for (size_t i = cut.size() + 1; i < out.size(); ++i)
                                ASSERT_EQ('X', out[i])
                                    << label << " size " << size << " byte " << i;
                        }
                    }
                    CTxt txt("old");
                    ASSERT_EQ(rcFull, strfld(rec.c_str(), delim, n, n, txt)) << label;
                    ASSERT_EQ(expected, static_cast<const char *>(txt)) << label;
                }
            }
        }
    }
}
