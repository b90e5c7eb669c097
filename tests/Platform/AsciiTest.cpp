/*
 * Checks that case folding, comparison and wildcard matching keep to ASCII rules for every byte
 * value. The first two tests call the character and string functions directly. The last one fills
 * a scratch drive, switches to a Turkish locale and runs the same rules through path lookup, name
 * matching and folder listing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Platform/Ascii.h"
#include "Platform/DrivePath.h"
#include "Platform/FileSystem.h"
#include "tests/Support/ScopedTurkishLocale.h"
#include "tests/Support/TempDrive.h"

namespace {

TEST(Ascii, CharacterRules) {
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        // The ranges are tested on i and not on c, because c turns negative for bytes from 128 up
        // where char is signed. Those bytes belong to no class and must come back unchanged from
        // both conversions.
        const bool bUpper = i >= 'A' && i <= 'Z';
        const bool bLower = i >= 'a' && i <= 'z';
        EXPECT_EQ(bUpper, kvt::IsUpperA(c)) << i;
        EXPECT_EQ(bLower, kvt::IsLowerA(c)) << i;
        EXPECT_EQ(i >= '0' && i <= '9', kvt::IsDigitA(c)) << i;
        EXPECT_EQ(bLower ? static_cast<char>(i - 32) : c, kvt::ToUpperA(c)) << i;
        EXPECT_EQ(bUpper ? static_cast<char>(i + 32) : c, kvt::ToLowerA(c)) << i;
    }
    EXPECT_EQ(15, kvt::HexDigitValueA('f'));
    EXPECT_EQ(10, kvt::HexDigitValueA('A'));
    EXPECT_EQ(-1, kvt::HexDigitValueA('g'));
    EXPECT_EQ(-1, kvt::HexDigitValueA(' '));
}

TEST(Ascii, CompareOrdersAsStrcasecmpInTheCLocale) {
    // Letters compare as lower case: '_' is 95, so it sorts before 'A' only because 'A' (65) is
    // taken as 'a' (97). Bytes above 127 are not folded, so 0xE9 stays greater than 0xC9.
    struct Case {
        const char *a, *b;
        int sign;
    } cases[] = {
        {"MULTI.INI", "multi.ini", 0},
        {"a", "B", -1},
        {"_", "a", -1},
        {"_", "A", -1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"\xe9", "\xc9", 1},
        {"Z", "[", 1},  // 'z' follows '['
    };
    for (const Case &c : cases) {
        // Reduces a result to -1, 0 or 1, so only its sign is fixed here, not its size.
        auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
        EXPECT_EQ(c.sign, sign(kvt::CompareNoCaseA(c.a, c.b))) << c.a << " " << c.b;
        EXPECT_EQ(c.sign, sign(kvt::CompareNoCaseA(std::string_view(c.a), c.b)))
            << c.a << " " << c.b;
        EXPECT_EQ(c.sign == 0, kvt::EqualNoCaseA(c.a, c.b)) << c.a << " " << c.b;
    }
    // A match that runs out of characters tells which side ended first; "abd" against "ABC"
    // differs in the third character instead.
    EXPECT_EQ(kvt::kMatchAShorter, kvt::MatchNoCaseA("ab", "ABC"));
    EXPECT_EQ(kvt::kMatchBShorter, kvt::MatchNoCaseA("abc", "AB"));
    EXPECT_EQ(kvt::kMatchDiffer, kvt::MatchNoCaseA("abd", "ABC"));
    EXPECT_EQ(kvt::kMatchEqual, kvt::MatchNoCaseA("abc", "ABC"));
    EXPECT_TRUE(kvt::StartsNoCaseA("Release/x", "RELEASE"));
    EXPECT_FALSE(kvt::StartsNoCaseA("Rel", "RELEASE"));
}

// Under the Turkish locale the C library does not pair 'I' with 'i'; names of files
// and folders still match by ASCII rules.
TEST(Ascii, FileNamesMatchByAsciiRulesUnderTurkishLocale) {
    // The files are made before the locale changes, so only the lookups run under Turkish rules.
    kvt_test::TempDrive drive;
    ASSERT_EQ(0, mkdir(drive.Path("loc").c_str(), 0755));
    for (const char *name : {"loc/Multi.ini", "loc/I_b", "loc/i_a"}) {
        ASSERT_EQ(0, kvt::WriteWholeFile(drive.Path(name), "x", 1, kvt::CFileWriter::kReplace, kvt::ESync::kNoCommit));
    }
    kvt_test::CScopedTurkishLocale turkish;
    if (!turkish.IsActive()) GTEST_SKIP() << "tr_TR.UTF-8 is not installed ";

    // The expected path has the spelling on disk, so the lookup must return the stored names and
    // not those it was given.
    EXPECT_EQ(drive.Path("loc/Multi.ini"), kvt::NativePath("C:/LOC/MULTI.INI"));
    EXPECT_EQ(drive.Path("loc/Multi.ini"), kvt::NativePath("c:/Loc/multi.INI"));
    EXPECT_TRUE(kvt::MatchFileName("*.INI", "multi.ini"));
    EXPECT_TRUE(kvt::MatchFileName("m?lti.ini", "MULTI.INI"));
    EXPECT_TRUE(kvt::EqualNoCaseA("MULTI.INI", "multi.ini"));
    EXPECT_EQ(0, kvt::CompareNoCaseA("MULTI.INI", "multi.ini"));
    EXPECT_EQ('I', kvt::ToUpperA('i'));

    // "i_a" comes before "I_b" as in the C locale ('I' sorts as 'i').
    std::vector<kvt::FolderEntry> entries;
    ASSERT_EQ(0, kvt::ListFolder(drive.Path("loc"), "", &entries));
    std::vector<std::string> names;
    for (const kvt::FolderEntry &e : entries) names.push_back(e.sName);
    EXPECT_EQ((std::vector<std::string>{"i_a", "I_b", "Multi.ini"}), names);
}

}  // namespace
