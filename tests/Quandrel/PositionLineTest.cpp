// Tests of the position line reader: every line format with sample lines, the
// exchange of crossed targets and stops, shares from capital, the symbol check,
// the header lines that switch formats, and numbers in a non-C locale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "Core/Time/KVTDateTime.h"
#include "Core/System/Settings.h"
#include "Core/Text/Txt.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PositionLine.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TempDrive.h"

using kvt_test::TempDrive;

namespace {

// The settings file of these tests lies in a temporary program folder.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("PositionLineTest");

// What a line should give.
struct SLineCase {
    // Goes into the failure trace through SCOPED_TRACE, so a failing check names its row of the
    // table.
    const char *sName;
    int iFormat;
    const char *sLine;
    const char *sSymbol;
    // Signed: a negative count is a short position. A layout that gives just the side yields 1 or
    // -1, and 0 is a legal result.
    int iShares;
    double dEntry;
    // The native rows expect 0 here because that layout carries no current price. The trade list
    // rows expect the entry price, and the broker line does too when no quote file supplies a
    // price.
    double dCurrent;
    double dTarget;
    double dStop;
    // The digits are year, month, day, hour, minute and second, so 3/5/2024 09:30:00 (month first)
    // becomes 20240305093000. A date without a time ends in 000000.
    std::int64_t nEntryDT;  // 0: no valid entry date
    const char *sDescription;
    double dMultiplier;
};

// Parses one line and compares the resulting fields with the row. The parser hands over ownership
// of the position, hence the unique_ptr. The ASSERT leaves just this helper, so the calling loop
// goes on with its next row after a line that gave no position.
void ExpectPosition(const SLineCase &c, const CKVTPortfolio *portfolio) {
    SCOPED_TRACE(c.sName);
    // 99 is a marker that the tests expect from no line, so the status check also fails if the
    // parser never writes the status.
    int status = 99;
    std::unique_ptr<CKVTPosition> pos(ParsePositionLine(c.sLine, c.iFormat, portfolio, &status));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(status, kLinePosition);
    EXPECT_STREQ(TxtStr(pos->m_sSymbol), c.sSymbol);
    EXPECT_EQ(pos->m_iShares, c.iShares);
    EXPECT_DOUBLE_EQ(pos->m_dEntry, c.dEntry);
    EXPECT_DOUBLE_EQ(pos->m_dCurrent, c.dCurrent);
    // Target and stop may be computed from percentages, and the last bits then depend on the order
    // of the multiplications. Entry and current price come straight from text, so they are held to
    // the tighter double comparison.
    EXPECT_NEAR(pos->m_dTarget, c.dTarget, 1e-9);
    EXPECT_NEAR(pos->m_dStop, c.dStop, 1e-9);
    if (c.nEntryDT == 0) {
        EXPECT_FALSE(pos->m_dtEntry.IsValid());
    } else {
        EXPECT_EQ(pos->m_dtEntry.GetDT(), c.nEntryDT);
    }
    EXPECT_STREQ(TxtStr(pos->m_sDescription), c.sDescription);
    EXPECT_DOUBLE_EQ(pos->m_dMultiplier, c.dMultiplier);
}

// GoogleTest builds a new fixture object for each test, so a quote or multiplier file that one
// test writes to its drive is not there for the next.
class PositionLineTest : public ::testing::Test {
  protected:
    TempDrive m_drive;  // drive C: with no multiplier file and no quote files
};

}  // namespace

TEST_F(PositionLineTest, FormatsWithoutPortfolio) {
    // Three rules are traced here. Exchange: a long position needs target above stop, any other
    // count the reverse, so 0 shares with 22 and 18 become target 18 and stop 22. Capital: with no
    // setting it is 10000, so an entry of 50 gives 200 shares and 30 gives 333, the fraction
    // dropped. Percentages: a long target starts from the higher of entry and current, the stop
    // from the lower, so 105.5 and 100 give 108.665 and 98; a short swaps the two bases.
    const SLineCase cases[] = {
        {"native comma line", kLineNative,
         "ABC,100,50.000000,55.000000,48.000000,3/5/2024 09:30:00,big bold,", "ABC", 100, 50, 0, 55,
         48, 20240305093000, "big bold", 1.0},
        {"native comma line, quoted lower-case symbol, blanks around date and text", kLineNative,
         "\"abc\",10,5,6,4, 3/5/2024 , some text ,", "ABC", 10, 5, 0, 6, 4, 20240305000000,
         "some text", 1.0},
        {"shares S: short of direction only", kLineNative, "XYZ,S,20,18,22,,,", "XYZ", -1, 20, 0,
         18, 22, 0, "", 1.0},
        {"shares L: long of direction only", kLineNative, "XYZ, long,20,22,18,,,", "XYZ", 1, 20, 0,
         22, 18, 0, "", 1.0},
        {"shares 0 (short in the exchange rule)", kLineNative, "XYZ,0,20,22,18,,,", "XYZ", 0, 20, 0,
         18, 22, 0, "", 1.0},
        {"shares as other text", kLineNative, "XYZ,many,20,18,22,,,", "XYZ", 0, 20, 0, 18, 22, 0,
         "", 1.0},
        {"long with crossed target and stop", kLineNative, "ABC,100,50,45,55,,,", "ABC", 100, 50, 0,
         55, 45, 0, "", 1.0},
        {"short with crossed target and stop", kLineNative, "ABC,-100,50,55,45,,,", "ABC", -100, 50,
         0, 45, 55, 0, "", 1.0},
        {"0 shares count as short in the exchange", kLineNative, "ABC,0,50,55,45,,,", "ABC", 0, 50,
         0, 45, 55, 0, "", 1.0},
        {"equal prices never exchange", kLineNative, "ABC,100,50,50,55,,,", "ABC", 100, 50, 0, 50,
         55, 0, "", 1.0},
        {"native line with only three fields", kLineNative, "ABC,7,12.5", "ABC", 7, 12.5, 0, 0, 0,
         0, "", 1.0},
        {"unknown format numbers read as native", 9, "ABC,7,12.5,13,12,,,", "ABC", 7, 12.5, 0, 13,
         12, 0, "", 1.0},
        {"native tab line: date in field 3, stop before target", kLineNative,
         "ESZ5\t2\t3/5/2024 10:15:00\t5000.25\t4950\t5100\tnot a description", "ESZ5", 2, 5000.25,
         0, 5100, 4950, 20240305101500, "", 1.0},
        {"trade list: short, shares from the capital", kLineTradeList,
         "ABC\tS\t3/5/2024\t50\t52\t45", "ABC", -200, 50, 50, 45, 52, 20240305000000, "", 1.0},
        {"trade list: long, capital / entry truncated", kLineTradeList,
         "DEF\t Long \t3/5/2024 11:00:00\t30\t28\t36", "DEF", 333, 30, 30, 36, 28, 20240305110000,
         "", 1.0},
        {"trade list: no entry price keeps the side only", kLineTradeList, "DEF\ts\t\t0\t0\t0",
         "DEF", -1, 0, 0, 0, 0, 0, "", 1.0},
        {"broker line with multiplier, date and description", kLineBroker,
         "ESZ5,2,5000.25,50,,3/5/2024 10:00:00,Dec_contract,", "ESZ5", 2, 5000.25, 5000.25, 0, 0,
         20240305100000, "Dec_contract", 50.0},
        {"broker line, tab-separated, thousands in the quantity", kLineBroker,
         "IBM\t 1,500 \t120.5\t0\t\t\t\t", "IBM", 1500, 120.5, 120.5, 0, 0, 0, "", 1.0},
        {"broker portfolio list without portfolio: 3 and 2 percent", kLineBrokerList,
         "IBM\tUSD\t 1,200 \t105.50\t100.00\t126600\t0", "IBM", 1200, 100, 105.5,
         105.5 * 103 * 0.01, 100 * 98 * 0.01, 0, "", 1.0},
        {"broker portfolio list, short", kLineBrokerList,
         "IBM\tUSD\t-300\t105.50\t100.00\t31650\t0", "IBM", -300, 100, 105.5, 100 * 97 * 0.01,
         105.5 * 102 * 0.01, 0, "", 1.0},
        {"web quote list, month name", kLineWebQuotes,
         "AAPL\t150.00\t+1.50 (1.01%)\t120 - 180\t1\t2\t10\t3\t4\t5\t6\tMar 5 2024\t140.00", "AAPL",
         10, 140, 150, 150 * 103 * 0.01, 140 * 98 * 0.01, 20240305000000, "", 1.0},
        {"web quote list, month number", kLineWebQuotes,
         "MSFT\t300\tx\tx\tx\tx\t-5\tx\tx\tx\tx\t12 24 2023\t310", "MSFT", -5, 310, 300,
         300 * 97 * 0.01, 310 * 102 * 0.01, 20231224000000, "", 1.0},
    };
    // Without a portfolio the broker list and web quote layouts still use 3 and 2 percent, while
    // the plain broker line leaves target and stop at 0.
    for (const SLineCase &c : cases) ExpectPosition(c, nullptr);
}

TEST_F(PositionLineTest, ImportLayoutsTakeThePortfolioPercentagesAndQuotes) {
    // The quote file has to exist before the line is parsed, because its price replaces the entry
    // as current price. The trailing letter in "5010.50I" must not disturb the number.
    ASSERT_TRUE(
        kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/Quotes/ESZ5.txt"), "5010.50I\r\n"));
    CKVTPortfolio portfolio;  // 3 and 2 percent from the defaults
    // With a portfolio the plain broker line gets a target and a stop as well. The short row takes
    // 5000 * 0.97 = 4850 as target and 5010.5 * 1.02 = 5110.71 as stop. CLF26 has no quote file,
    // so both of its prices are 70, giving 72.1 and 68.6.
    const SLineCase cases[] = {
        {"broker line: quote file price is the current price", kLineBroker, "ESZ5,-2,5000,50,,,,",
         "ESZ5", -2, 5000, 5010.5, 5000 * 97 * 0.01, 5010.5 * 102 * 0.01, 0, "", 50.0},
        {"broker line without quote file", kLineBroker, "CLF26,1,70,1000,,,,", "CLF26", 1, 70, 70,
         70 * 103 * 0.01, 70 * 98 * 0.01, 0, "", 1000.0},
    };
    for (const SLineCase &c : cases) ExpectPosition(c, &portfolio);
}

TEST_F(PositionLineTest, MultiplierFileFillsTheMultiplier) {
    // The file is keyed by the futures root: ESH5 has to be reduced to ES to find the 50.
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/Multi.ini"),
                                         "[Multiplier]\r\nES=50.0000\r\n"));
    // The share count ignores the multiplier: 10000 / 5000 gives 2, although one contract counts
    // 50 times. In the broker row a multiplier field of 0 means "not given" and starts the lookup.
    const SLineCase cases[] = {
        {"trade list looks up the futures root", kLineTradeList, "ESH5\tL\t\t5000\t4900\t5200",
         "ESH5", 2, 5000, 5000, 5200, 4900, 0, "", 50.0},
        {"broker line without multiplier looks it up", kLineBroker, "ESH5,1,5000,0,,,,", "ESH5", 1,
         5000, 5000, 0, 0, 0, "", 50.0},
        {"native line leaves the lookup to the loader", kLineNative, "ESH5,1,5000,5200,4900,,,",
         "ESH5", 1, 5000, 0, 5200, 4900, 0, "", 1.0},
    };
    for (const SLineCase &c : cases) ExpectPosition(c, nullptr);
}

TEST_F(PositionLineTest, LinesWithoutPositionAndBadSymbols) {
    // A comment line, an empty line and an empty symbol, quoted or not, are skipped without a
    // message. A bad symbol gets its own status and a text that shows the symbol in upper case. In
    // the path example both rules are broken, and the forbidden character is reported ahead of the
    // ".." sequence.
    const struct {
        const char *sLine;
        int iStatus;
        const char *sMsg;
    } cases[] = {
        {";ABC,100,50,55,48,,,", kLineNoPosition, ""},
        {"", kLineNoPosition, ""},
        {",100,50,55,48,,,", kLineNoPosition, ""},
        {"\"\",100,50", kLineNoPosition, ""},
        {"../../etc/passwd,1,2,3,4,,,", kLineBadSymbol,
         "Invalid character '/' in Symbol: ../../ETC/PASSWD"},
        {"A..B,1,2,3,4,,,", kLineBadSymbol, "Invalid sequence '..' in Symbol: A..B"},
        {"AB C,1,2,3,4,,,", kLineBadSymbol, "Invalid character ' ' in Symbol: AB C"},
        {"C:X,1,2,3,4,,,", kLineBadSymbol, "Invalid character ':' in Symbol: C:X"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sLine);
        // The outcome has to be the same in each layout, since the symbol is the first field in
        // all of them and is judged before the rest matters.
        for (int format = 0; format <= 4; ++format) {
            int status = 99;
            CTxt msg;
            EXPECT_EQ(ParsePositionLine(c.sLine, format, nullptr, &status, &msg), nullptr);
            EXPECT_EQ(status, c.iStatus);
            EXPECT_STREQ(TxtStr(msg), c.sMsg);
        }
    }
    // A null line gives no position, and status and message may be left out by the caller.
    EXPECT_EQ(ParsePositionLine(nullptr, 0, nullptr), nullptr);
}

// Needs no drive or settings, as the format follows from the text of the line alone, so this test
// does without the fixture.
TEST(PositionLineHeader, HeadersSwitchFormatsWithoutRegardToCase) {
    // A header is recognised by how it begins: further columns such as "Avg Price" do no harm, but
    // a missing "Market Price", commas in place of tabs or a leading blank make it no header. The
    // answer is then 0, as for an ordinary position line or null.
    const struct {
        const char *sLine;
        int iFormat;
    } cases[] = {
        {"Symbol\tCurrency\tQuantity\tMarket Price", kLineBrokerList},
        {"Symbol\tCurrency\tQuantity\tMarket Price\tAvg Price\tP&L", kLineBrokerList},
        {"SYMBOL\tCURRENCY\tQUANTITY\tMARKET PRICE", kLineBrokerList},
        {"Symbol\tL/S\tEntry Date\tEntry Price\tStop\tTarget 1\tTarget 2", kLineTradeList},
        {"symbol\tl/s\tentry date\tentry price\tstop\ttarget 1", kLineTradeList},
        {"SYMBOL\tPRICE\tCHG & % CHG\t52-WK RANGE\tVOLUME", kLineWebQuotes},
        {"Symbol\tPrice\tChg & % Chg\t52-Wk Range", kLineWebQuotes},
        {"Symbol\tCurrency\tQuantity", 0},
        {"Symbol,Currency,Quantity,Market Price", 0},
        {" Symbol\tCurrency\tQuantity\tMarket Price", 0},
        {"ABC,100,50,55,48,,,", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sLine != nullptr ? c.sLine : "(null)");
        EXPECT_EQ(GetHeaderLineFormat(c.sLine), c.iFormat);
    }
}

TEST_F(PositionLineTest, NumbersReadInTheCLocaleWhateverTheUsersLocale) {
    // Declared outside the block so that the position outlives the German locale and is checked
    // after the old locale is back.
    std::unique_ptr<CKVTPosition> pos;
    {
        kvt_test::CScopedGermanLocale german;
        if (!german.IsActive()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        // German uses a decimal comma, so a conversion that followed the locale would stop at the
        // point and read 50.5 as 50.
        pos.reset(ParsePositionLine("ABC,100,50.5,55.25,48.75,,,", 0, nullptr));
    }
    ASSERT_NE(pos, nullptr);
    EXPECT_DOUBLE_EQ(pos->m_dEntry, 50.5);
    EXPECT_DOUBLE_EQ(pos->m_dTarget, 55.25);
    EXPECT_DOUBLE_EQ(pos->m_dStop, 48.75);
}

TEST_F(PositionLineTest, SettingsNumbersKeepTheirDecimals) {
    const char *const keys[] = {"PercentTarget", "PercentStop", "PositionCapital"};
    // The values are written before the portfolio is built, so that it finds them in place of its
    // defaults.
    ASSERT_EQ(WriteIniTxt("Portfolio", "PercentTarget", "3.3"), 0);
    ASSERT_EQ(WriteIniTxt("Portfolio", "PercentStop", "2.2"), 0);
    ASSERT_EQ(WriteIniTxt("Portfolio", "PositionCapital", "1000.1"), 0);
    CKVTPortfolio portfolio;
    // Compared exactly on purpose: 3.3 passed through a float would come back as about 3.29999995
    // and fail.
    EXPECT_EQ(portfolio.GetPercentTarget(), 3.3);
    EXPECT_EQ(portfolio.GetPercentStop(), 2.2);

    // Target and stop from the percentages reach the file without float noise.
    std::unique_ptr<CKVTPosition> pos(
        ParsePositionLine("XYZ\tUSD\t10\t50000\t50000\t0\t0", kLineBrokerList, &portfolio));
    ASSERT_NE(pos, nullptr);
    CTxt line;
    pos->Format(line, 4, 0);
    // 50000 plus 3.3 percent is 51650, and minus 2.2 percent is 48900. With percentages held as
    // floats the six decimals would show 51649.999976.
    EXPECT_STREQ(TxtStr(line), "XYZ,10,50000.000000,51650.000000,48900.000000,,,");

    // A capital that equals the entry buys one share.
    pos.reset(ParsePositionLine("ABC\tL\t\t1000.1\t990\t1010", kLineTradeList, nullptr));
    ASSERT_NE(pos, nullptr);
    // 1000.1 / 1000.1 is exactly 1. A capital rounded to float is slightly below 1000.1, and
    // truncation would then leave 0 shares.
    EXPECT_EQ(pos->m_iShares, 1);

    // The keys are written back in their normal form.
    const char *const normal[] = {"3.3000", "2.2000", "1000.1000"};
    // Using the settings has rewritten them with four decimals, so "3.3" is now "3.3000". The
    // empty default makes a missing key fail the comparison.
    for (int i = 0; i < 3; ++i) {
        CTxt value;
        ReadIniTxt("Portfolio", keys[i], "", value);
        EXPECT_STREQ(TxtStr(value), normal[i]) << keys[i];
    }

    // A capital that is no number keeps the side only.
    ASSERT_EQ(WriteIniTxt("Portfolio", "PositionCapital", "nan"), 0);
    pos.reset(ParsePositionLine("ABC\tS\t\t50\t52\t45", kLineTradeList, nullptr));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->m_iShares, -1);
    // Passing null removes the key. The settings file is not part of the fixture's drive, so
    // values left behind would change the percentages and share counts that other tests expect.
    for (const char *key : keys) WriteIniTxt("Portfolio", key, nullptr);
}

// Prices follow the quote file's rule: "nan", "inf" and hexadecimal numbers are no
// prices, whatever the layout.
TEST_F(PositionLineTest, NanInfAndHexadecimalAreNoPrices) {
    // The C library's strtod accepts all of these spellings; it would read 0x10 and 0x1p4 as 16.
    // The rows put them into the price fields of several layouts, in mixed case and with signs.
    const struct {
        const char *sLine;
        int iFormat;
    } cases[] = {
        {"ABC,100,nan,inf,0x10,,,", kLineNative},
        {"ABC,100,NAN,-INF,0x1p4,,,", kLineNative},
        {"ABC\t100\t\tnan\tinf\t0X10", kLineNative},
        {"ABC\tL\t\tnan\tinf\t0x10", kLineTradeList},
        {"ABC\tUSD\t10\tinf\tnan\t0x10", kLineBrokerList},
        {"ABC,10,infinity,0x10,,,", kLineBroker},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sLine);
        std::unique_ptr<CKVTPosition> pos(ParsePositionLine(c.sLine, c.iFormat, nullptr));
        ASSERT_NE(pos, nullptr);
        // A rejected price counts as 0, and a target or stop derived from it by percentage stays 0
        // too.
        for (double price : {pos->m_dEntry, pos->m_dCurrent, pos->m_dTarget, pos->m_dStop}) {
            EXPECT_EQ(price, 0.0);
        }
        // The broker row has 0x10 in its multiplier field, so that field must also end up as a
        // finite number.
        EXPECT_TRUE(std::isfinite(pos->m_dMultiplier));
    }
}

// Numbers too long for a field read are written so that they read back the same:
// a price of 1e100 in the native line, a capital of 1e308 in the settings file.
TEST_F(PositionLineTest, HugeNumbersReadBackTheSame) {
    CKVTPosition written;
    written.m_sSymbol = "BIG";
    written.m_iShares = 2;
    written.m_dEntry = 1e100;
    written.m_dTarget = 2.5e200;
    written.m_dStop = -1.7976931348623157e308;
    CTxt line;
    written.Format(line, 4, 0);
    // The long position has its target above its stop, so reading the line back does not exchange
    // them. The stop is the lowest finite double, which needs all 17 digits to survive.
    EXPECT_STREQ(TxtStr(line), "BIG,2,1e+100,2.5e+200,-1.7976931348623157e+308,,,");
    std::unique_ptr<CKVTPosition> read(ParsePositionLine(TxtStr(line), kLineNative, nullptr));
    ASSERT_NE(read, nullptr);
    // Exact equality is the point here: a tolerance would hide digits lost in the text.
    EXPECT_EQ(read->m_dEntry, 1e100);
    EXPECT_EQ(read->m_dTarget, 2.5e200);
    EXPECT_EQ(read->m_dStop, -1.7976931348623157e308);

    // The longest "%f" text that still fits stays in that form.
    written.m_dEntry = 1e91;
    written.m_dTarget = written.m_dStop = 0;
    written.Format(line, 4, 0);
    // 1e91 has 92 digits before the point, 99 characters with the point and six decimals. Target
    // and stop were set to 0 so that they cannot bring an exponent into the line.
    EXPECT_EQ(std::string(TxtStr(line)).find("e+"), std::string::npos) << TxtStr(line);

    ASSERT_EQ(WriteIniTxt("Portfolio", "PositionCapital", "1e308"), 0);
    // The first round reads "1e308" as set above, the second reads the "1e+308" that the first one
    // wrote back, so the normal form must be stable.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<CKVTPosition> pos(
            ParsePositionLine("ABC\tL\t\t1e300\t0\t0", kLineTradeList, nullptr));
        ASSERT_NE(pos, nullptr);
        // 1e308 / 1e300 is 1e8, which still fits an int.
        EXPECT_EQ(pos->m_iShares, 100000000);
        CTxt value;
        ReadIniTxt("Portfolio", "PositionCapital", "", value);
        EXPECT_STREQ(TxtStr(value), "1e+308");
    }
    EXPECT_EQ(ReadIniDouble("Portfolio", "PositionCapital", 0.0), 1e308);
    // Removes the huge capital again, so that other tests size their trade list positions from the
    // default.
    WriteIniTxt("Portfolio", "PositionCapital", nullptr);
}
