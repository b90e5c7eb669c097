// Tests of the multiplier file: the key rule, the writer's values and refusals, and
// the reader's defaults and conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "Core/Quotes/Multiplier.h"
#include "Core/Text/Txt.h"
#include "Platform/FileSystem.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TempDrive.h"

namespace fs = std::filesystem;

namespace {

// googletest builds a new fixture for each test, so no test sees a file that another one wrote to
// its m_drive.
class MultiplierTest : public ::testing::Test {
  protected:
    // The failure setting belongs to the process, not to the fixture. TearDown runs even when a
    // fatal assertion ends the test early, so an armed failure cannot reach the next test.
    void TearDown() override { kvt::SetWriteFailures(0, 0); }

    std::string IniPath() const { return m_drive.Path("Database/QUMA/Multi.ini"); }
    std::string Ini() const { return kvt_test::ReadFileBytes(IniPath()); }
    void PutIni(const std::string &bytes) const {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(kvt_test::WriteFileBytes(IniPath(), bytes));
    }

    kvt_test::TempDrive m_drive;
};

// In these cases a symbol is cut when it is longer than two characters and ends in a digit: CLF26
// gives CL and ES5 gives ES, while AAPL ends in a letter and E5 is already two long.
TEST(MultiplierKey, FuturesRootsAreCutToTwoCharacters) {
    const struct {
        const char *sSymbol;
        const char *sKey;
    } cases[] = {
        {"ESZ5", "ES"},       {"ES", "ES"},  {"CL", "CL"},  {"CLF26", "CL"},
        {"EURUSD", "EURUSD"}, {"ES5", "ES"}, {"E5", "E5"},  {"6E", "6E"},
        {"AAPL", "AAPL"},     {"", ""},      {nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sSymbol != nullptr ? c.sSymbol : "(null)");
        // The old text shows that the empty and null symbols clear the key instead of leaving it
        // as it was.
        CTxt key("old");
        EXPECT_EQ(GetMultiplierKey(c.sSymbol, key), static_cast<int>(std::strlen(c.sKey)));
        EXPECT_STREQ(TxtStr(key), c.sKey);
    }
}

// In these rows a two-character key gets four decimals and a longer one five. GCZ25X ends in a
// letter, so it stays whole and is written as 0.50000.
TEST_F(MultiplierTest, WriterStoresTheKeyWithFourOrFiveDecimals) {
    const struct {
        const char *sRoot;
        double dValue;
        const char *sLine;
    } cases[] = {
        {"ESZ5", 50, "ES=50.0000"},
        {"CL", 1000, "CL=1000.0000"},
        {"EURUSD", 100000, "EURUSD=100000.00000"},
        {"GCZ25X", 0.5, "GCZ25X=0.50000"},
        {"NQH6", 20.125, "NQ=20.1250"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sRoot);
        CTxt msg("untouched");
        EXPECT_EQ(WriteMultiplier(c.sRoot, c.dValue, msg), 0);
        EXPECT_STREQ(TxtStr(msg), "untouched");
        // Including the line end makes the number of decimals count: ES=50.0000 would otherwise
        // also be found in ES=50.00000.
        EXPECT_NE(Ini().find(std::string(c.sLine) + "\r\n"), std::string::npos) << Ini();
    }
    // One section, each key once; a second write replaces the line.
    CTxt msg;
    // ESH6 and ESZ5 share the key ES, so 12.5 replaces 50 and the line keeps its place at the top.
    EXPECT_EQ(WriteMultiplier("ESH6", 12.5, msg), 0);
    EXPECT_EQ(Ini(),
              "[Multiplier]\r\nES=12.5000\r\nCL=1000.0000\r\nEURUSD=100000.00000\r\n"
              "GCZ25X=0.50000\r\nNQ=20.1250\r\n");
}

// Stored as they are, such keys would change the file's structure: the one with a line break would
// add a line X=A of its own. A/B has no INI syntax and is refused by the symbol check, hence the
// different wording.
TEST_F(MultiplierTest, WriterRefusesKeysWithIniSyntaxAndValuesThatAreNoNumber) {
    const struct {
        const char *sRoot;
        double dValue;
        int iResult;
        const char *sMsg;
    } cases[] = {
        {"E=S", 50, kMultiplierBadKey, "Invalid character '=' in Multiplier Key: E=S"},
        {"[ES", 50, kMultiplierBadKey, "Invalid character '[' in Multiplier Key: [ES"},
        {"ES]", 50, kMultiplierBadKey, "Invalid character ']' in Multiplier Key: ES]"},
        {";ES", 50, kMultiplierBadKey, "Invalid character ';' at the start of Multiplier Key: ;ES"},
        {"ES\r\nX=A", 50, kMultiplierBadKey, "Invalid character 0x0D in Multiplier Key: ES\r\nX=A"},
        {"", 50, kMultiplierBadKey, "Missing Multiplier Key"},
        // The key also passes the shared symbol check of file names.
        {"A/B", 50, kMultiplierBadKey, "Invalid character '/' in Symbol: A/B"},
        {"../X", 50, kMultiplierBadKey, "Invalid character '/' in Symbol: ../X"},
        {"ES..", 50, kMultiplierBadKey, "Invalid sequence '..' in Symbol: ES.."},
        {"ES", std::nan(""), kMultiplierBadValue, "Invalid multiplier for ES: not a finite number"},
        {"ES", HUGE_VAL, kMultiplierBadValue, "Invalid multiplier for ES: not a finite number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sRoot);
        CTxt msg;
        EXPECT_EQ(WriteMultiplier(c.sRoot, c.dValue, msg), c.iResult);
        EXPECT_STREQ(TxtStr(msg), c.sMsg);
    }
    // Holds only while every row above is refused, since one accepted write would create the file.
    EXPECT_FALSE(fs::exists(IniPath()));
}

TEST_F(MultiplierTest, WriterCreatesTheDataFolderAndReportsAFailedWrite) {
    ASSERT_FALSE(fs::exists(m_drive.Path("Database")));
    CTxt msg;
    EXPECT_EQ(WriteMultiplier("CL", 1000, msg), 0);
    EXPECT_EQ(Ini(), "[Multiplier]\r\nCL=1000.0000\r\n");

    kvt::SetWriteFailures(0, 1);
    EXPECT_EQ(WriteMultiplier("ES", 50, msg), kMultiplierWriteFailed);
    // Only the start of the message is compared, because the reason in the parentheses is not
    // fixed here.
    EXPECT_NE(std::string(TxtStr(msg)).find("Cannot write C:/Database/QUMA/Multi.ini ("),
              std::string::npos)
        << TxtStr(msg);
    // A failed write must leave the former bytes: the CL line is intact and no part of the ES line
    // appears.
    EXPECT_EQ(Ini(), "[Multiplier]\r\nCL=1000.0000\r\n");
}

TEST_F(MultiplierTest, ReaderDefaultsToOneAndNeverWritesTheFile) {
    EXPECT_DOUBLE_EQ(ReadMultiplier("ESZ5"), 1.0);
    EXPECT_FALSE(fs::exists(IniPath()));

    // Covers the forms a hand-edited value can take: no decimals, text, a negative number and
    // surrounding blanks.
    PutIni(
        "[Multiplier]\r\nES=50.0000\r\nCL=1000\r\nHALF=0.5\r\nBAD=abc\r\nONE=1.000\r\n"
        "NEG=-2\r\nWIDE=  25 \r\n");
    const std::string before = Ini();
    // The default of 1 stands for a missing key, as with GC. A key that is present with text that
    // is no number reads 0, as BAD does.
    const struct {
        const char *sSymbol;
        double dValue;
    } cases[] = {
        {"ESZ5", 50}, {"ES", 50},   {"CLF26", 1000}, {"HALF", 0.5}, {"BAD", 0}, {"ONE", 1},
        {"NEG", -2},  {"WIDE", 25}, {"GC", 1},       {"", 1},       {"E=S", 1}, {nullptr, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sSymbol != nullptr ? c.sSymbol : "(null)");
        EXPECT_DOUBLE_EQ(ReadMultiplier(c.sSymbol), c.dValue);
    }
    // ONE=1.000 and the blanks of WIDE must survive, so reading does not rewrite values in the
    // writer's own format.
    EXPECT_EQ(Ini(), before);
}

TEST_F(MultiplierTest, MemoReadsAsTheReaderAndKeepsWhatItReadFirst) {
    // Without a file every symbol reads 1.0, also after the file appears.
    CMultiplierMemo absent;
    EXPECT_DOUBLE_EQ(absent.Read("ESZ5"), 1.0);
    PutIni("[Multiplier]\r\nES=50.0000\r\nCL=1000\r\nBAD=abc\r\nNEG=-2\r\nes=99\r\n"
           "[Other]\r\nGC=7\r\n");
    EXPECT_DOUBLE_EQ(absent.Read("ESH6"), 1.0);

    CMultiplierMemo memo;
    // The expected value comes from ReadMultiplier, so both readers must agree on the awkward
    // cases: es beside ES, GC found only under another section, and blanks around CL. This has to
    // run before the file is replaced below, because ReadMultiplier sees the current file.
    const char *const symbols[] = {"ESZ5", "ES", "es", "CLF26", "BAD", "NEG",
                                   "GC",   "",   "E=S", " CL ", "cl",  nullptr};
    for (const char *symbol : symbols) {
        SCOPED_TRACE(symbol != nullptr ? symbol : "(null)");
        EXPECT_DOUBLE_EQ(memo.Read(symbol), ReadMultiplier(symbol));
    }
    // The file was read once, at the first Read: later changes are not seen.
    PutIni("[Multiplier]\r\nES=20\r\nCL=1000\r\nNQ=20\r\n");
    // ESM6 maps to ES and still gives 50, not the new 20. NQ was absent at the first read and
    // stays at 1, while a new memo finds its 20.
    EXPECT_DOUBLE_EQ(memo.Read("ESM6"), 50.0);
    EXPECT_DOUBLE_EQ(memo.Read("NQM6"), 1.0);
    CMultiplierMemo later;
    EXPECT_DOUBLE_EQ(later.Read("NQM6"), 20.0);
}

// German number format uses a decimal comma. Locale-dependent output would store 12,5000, and
// locale-dependent parsing could stop at the point and return 12.
TEST_F(MultiplierTest, WrittenValuesReadBackUnderAGermanLocale) {
    kvt_test::CScopedGermanLocale german;
    // Without the locale the checks would pass under the ordinary decimal point and prove nothing,
    // so the test is skipped.
    if (!german.IsActive()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CTxt msg;
    EXPECT_EQ(WriteMultiplier("ESZ5", 12.5, msg), 0);
    EXPECT_EQ(Ini(), "[Multiplier]\r\nES=12.5000\r\n");
    EXPECT_DOUBLE_EQ(ReadMultiplier("ESM6"), 12.5);
}

}  // namespace
