// The road of a platform price: the host hands prices and multipliers to the
// library, and the desktop program's readers pick them up from the quote files and
// the multiplier file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "Core/Quotes/Multiplier.h"
#include "Core/Quotes/QuoteFile.h"
#include "Core/Text/Txt.h"
#include "tests/Nivrel/NivrelHost.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_nivrel_test::CHostTest;
using kvt_nivrel_test::CNivrel;

class NivrelQuoteHandoff : public CHostTest {
  protected:
    std::string QuoteBytes(const std::string &fileName) const {
        return kvt_test::ReadFileBytes(Path("Database/QUMA/Quotes/" + fileName));
    }
    std::string MultiBytes() const {
        return kvt_test::ReadFileBytes(Path("Database/QUMA/Multi.ini"));
    }
    size_t QuoteFileCount() const {
        std::error_code ec;
        size_t n = 0;
        for (auto it = std::filesystem::directory_iterator(Path("Database/QUMA/Quotes"), ec);
             !ec && it != std::filesystem::directory_iterator(); ++it) {
            ++n;
        }
        return n;
    }
};

TEST_F(NivrelQuoteHandoff, QuotesReachTheDesktopReaderWithSourceT) {
    if (RunInHost()) return;
    // The host's locale is the platform's: prices still go out with a point.
    kvt_test::CScopedGermanLocale german;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    struct Case {
        const char *sSymbol;
        float fPrice;
        const char *sFile;     // the quote file's name
        const char *sContent;  // its bytes
        const char *sReadAs;   // the symbol the desktop program reads it by
    };
    const Case cases[] = {
        {"EURUSD", 1.08765f, "EURUSD.txt", "1.08765T\r\n", "EURUSD"},  // six characters: 5
        {"AAPL", 118.3f, "AAPL.txt", "118.3000T\r\n", "AAPL"},
        {"EUR.USD", 1.1f, "EUR.USD.txt", "1.1000T\r\n", "EUR.USD"},  // seven characters: 4
        {"esz5", 4512.25f, "ESZ5.txt", "4512.2500T\r\n", "ESZ5"},    // folded to upper case
        {"BRK.B", 0.5f, "BRK.B.txt", "0.5000T\r\n", "brk.b"},
        {"$SPX", 5000.0f, "$SPX.txt", "5000.0000T\r\n", "$SPX"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lib.KVT_QUMA(c.sSymbol, c.fPrice), static_cast<int>(std::strlen(c.sContent)))
            << c.sSymbol;
        EXPECT_EQ(QuoteBytes(c.sFile), c.sContent) << c.sSymbol;
        SQuote quote;
        CTxt msg;
        ASSERT_EQ(ReadQuote(nullptr, c.sReadAs, &quote, msg), kQuoteAccepted)
            << c.sSymbol << ": " << static_cast<const char *>(msg);
        EXPECT_EQ(quote.iSource, kQuoteTradeStation);
        EXPECT_NEAR(quote.dPrice, c.fPrice, 1e-4) << c.sSymbol;
    }
    // Every call replaces the whole file: a shorter price leaves no tail of the old.
    EXPECT_EQ(lib.KVT_QUMA("AAPL", 9.5f), 9);
    EXPECT_EQ(QuoteBytes("AAPL.txt"), "9.5000T\r\n");
    // A price that is no price for the reader is still handed over as it is.
    EXPECT_EQ(lib.KVT_QUMA("ZERO", 0.0f), 9);
    EXPECT_EQ(QuoteBytes("ZERO.txt"), "0.0000T\r\n");
}

TEST_F(NivrelQuoteHandoff, RefusedQuotesWriteNothingAndLogTheReason) {
    if (!InHost()) {
        ASSERT_EQ(RunHost(), 0);
        const std::string log = LogText();
        EXPECT_NE(log.find("QUMA            |"), std::string::npos) << log;
        EXPECT_NE(log.find("|Invalid character '/' in Symbol: A/B\r\n"), std::string::npos);
        EXPECT_NE(log.find("|Invalid sequence '..' in Symbol: A..B\r\n"), std::string::npos);
        EXPECT_NE(log.find("|Invalid character 0x0A in Symbol: AB+\r\n"), std::string::npos);
        EXPECT_NE(log.find("|Invalid price for GOOD: not a finite number\r\n"), std::string::npos);
        EXPECT_NE(log.find("|Cannot write C:/Database/QUMA/Quotes/BLOCKED.txt ("),
                  std::string::npos);
        // The same reason twice in a row is logged once.
        const std::string slash = "Invalid character '/' in Symbol: A/B";
        EXPECT_EQ(log.find(slash), log.rfind(slash));
        return;
    }
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *sSymbol;
        float fPrice;
    };
    const Case cases[] = {
        {nullptr, 1.0f}, {"", 1.0f},     {"A/B", 1.0f},   {"A/B", 2.0f},  {"../X", 1.0f},
        {"A..B", 1.0f},  {"C:X", 1.0f},  {"A B", 1.0f},   {"AB\n", 1.0f}, {"A\\B", 1.0f},
        {"GOOD", kNaN},  {"GOOD", kInf}, {"GOOD", -kInf},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lib.KVT_QUMA(c.sSymbol, c.fPrice), -1) << (c.sSymbol ? c.sSymbol : "(null)");
    }
    EXPECT_FALSE(std::filesystem::exists(Path("Database/QUMA")));
    EXPECT_FALSE(std::filesystem::exists(Path("X.txt")));

    // A file that cannot be replaced (a folder stands in its place) gives -1, and a good
    // quote beside it still goes through.
    std::filesystem::create_directories(Path("Database/QUMA/Quotes/BLOCKED.txt"));
    EXPECT_EQ(lib.KVT_QUMA("BLOCKED", 10.0f), -1);
    EXPECT_TRUE(std::filesystem::is_directory(Path("Database/QUMA/Quotes/BLOCKED.txt")));
    EXPECT_EQ(lib.KVT_QUMA("GOOD", 10.0f), 10);  // "10.0000T\r\n"
    EXPECT_EQ(QuoteFileCount(), 2u);
}

TEST_F(NivrelQuoteHandoff, MultipliersAreStoredUnderTheReadersKeys) {
    if (RunInHost()) return;
    kvt_test::CScopedGermanLocale german;  // the platform's locale
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    // A multiplier of 1 is the reader's default: nothing is written, not even the file.
    EXPECT_EQ(lib.KVT_QUMA("*ES", 1.0f), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("Database/QUMA/Multi.ini")));

    struct Case {
        const char *sSymbol;
        float fValue;
        const char *sLine;    // the key's line in the file
        const char *sReadAs;  // a position symbol whose multiplier this is
    };
    const Case cases[] = {
        {"*ESZ5", 50.0f, "ES=50.0000", "ESZ5"},                   // futures root: first two
        {"*@ESH6", 50.0f, "ES=50.0000", "ESM6"},                  // at sign after the star
        {"*  CL  ", 1000.0f, "CL=1000.0000", "CL"},               // blanks around the root
        {"*EURUSD", 100000.0f, "EURUSD=100000.00000", "EURUSD"},  // six characters: 5
        {"*NQ", 20.0f, "NQ=20.0000", "NQ"},
        {"*E5", 12.5f, "E5=12.5000", "E5"},      // two characters stay whole
        {"*CL", 500.0f, "CL=500.0000", "CLZ5"},  // replaces the earlier CL
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lib.KVT_QUMA(c.sSymbol, c.fValue), 0) << c.sSymbol;
        EXPECT_NE(MultiBytes().find(std::string(c.sLine) + "\r\n"), std::string::npos)
            << c.sSymbol << " in\n"
            << MultiBytes();
        EXPECT_DOUBLE_EQ(ReadMultiplier(c.sReadAs), c.fValue) << c.sReadAs;
    }
    const std::string written = MultiBytes();
    EXPECT_EQ(written.rfind("[Multiplier]\r\n", 0), 0u) << written;
    EXPECT_EQ(written.find("CL=1000.0000"), std::string::npos);  // one line per key

    // Rejected forms give -1 and leave the file as it was.
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char *sSymbol;
        float fValue;
    } rejected[] = {
        {"*", 2.0f},         {"*   ", 2.0f}, {"*@", 2.0f},
        {"*@  ", 2.0f},      {"*A=B", 2.0f}, {"*[X]", 2.0f},
        {"*X]", 2.0f},       {"*;X", 2.0f},  {"*=", 2.0f},
        {"*ES\r\nX=", 2.0f}, {"*ES", kNaN},  {"*ES", std::numeric_limits<float>::infinity()},
        {"*A/B", 2.0f},      {"*../X", 2.0f},
    };
    for (const auto &r : rejected) {
        EXPECT_EQ(lib.KVT_QUMA(r.sSymbol, r.fValue), -1) << r.sSymbol;
    }
    EXPECT_EQ(MultiBytes(), written);
}

TEST_F(NivrelQuoteHandoff, AMultiplierFileThatCannotBeWrittenGivesMinusOne) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    std::filesystem::create_directories(Path("Database/QUMA/Multi.ini"));
    EXPECT_EQ(lib.KVT_QUMA("*ESZ5", 50.0f), -1);
    EXPECT_TRUE(std::filesystem::is_directory(Path("Database/QUMA/Multi.ini")));
}

}  // namespace
