// Tests of CKVTPosition: instrument type, multiplier lookup, profit, cost and range
// tables for long and short positions, prices at range percentages and pixels,
// target and stop, side and text forms, closed-trade lines, and numbers in the C
// locale under a German locale.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "Core/System/Settings.h"
#include "Platform/Clock.h"
#include "Quandrel/Position.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace fs = std::filesystem;

namespace {

using kvt_test::MakeDT;

// Members without a parameter keep their constructor values: precision 2, invalid dates, an empty
// description and no pixel scale. Type and multiplier are set directly, so no symbol detection or
// file lookup runs, and "SYM" can stand for a stock or a future.
CKVTPosition MakePosition(const char *symbol, char type, int shares, double entry,
                          double current = 0, double target = 0, double stop = 0,
                          double multiplier = 1.0) {
    CKVTPosition pos;
    pos.m_sSymbol = symbol;
    pos.m_cType = type;
    pos.m_iShares = shares;
    pos.m_dEntry = entry;
    pos.m_dCurrent = current;
    pos.m_dTarget = target;
    pos.m_dStop = stop;
    pos.m_dMultiplier = multiplier;
    return pos;
}

// Other tests lean on these values: the zero pixel scale is the "no scale yet" case of
// GetPriceAtPixel, and an invalid entry date makes the snapshot and close lines date the position.
TEST(Position, StartsEmptyWithTheInitialValues) {
    CKVTPosition pos;
    EXPECT_STREQ(TxtStr(pos.m_sSymbol), "");
    EXPECT_EQ(pos.m_iShares, 0);
    EXPECT_DOUBLE_EQ(pos.m_dMultiplier, 1.0);
    EXPECT_EQ(pos.m_cType, 'S');
    EXPECT_EQ(pos.m_iPrecision, 2);
    EXPECT_FALSE(pos.m_dtEntry.IsValid());
    EXPECT_FALSE(pos.m_dtUpdate.IsValid());
    EXPECT_DOUBLE_EQ(pos.m_dPixPerPercent, 0.0);
}

TEST(Position, InstrumentTypeFromTheSymbol) {
    // Six letters, or three, a dot and three, make a currency pair with 5 decimals. One letter
    // more, as in EURUSDX, falls back to a stock. Futures get precision 2, while stocks and the
    // empty symbol keep what was set.
    const struct {
        const char *sSymbol;
        int iResult;
        char cType;
        int iPrecision;  // starts at 3, so a kept precision shows
    } cases[] = {
        {"ESZ5", 2, 'F', 2},    {"CL1", 2, 'F', 2},     {"EURUSD", 3, 'X', 5},
        {"EUR.USD", 3, 'X', 5}, {"EURUSDX", 1, 'S', 3}, {"AB.CDEF", 1, 'S', 3},
        {"AAPL", 1, 'S', 3},    {"", -1, 'S', 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sSymbol);
        CKVTPosition pos;
        pos.m_sSymbol = c.sSymbol;
        // Starting from 'F' shows that the stock and empty-symbol rows really write 'S', even
        // where the result is -1.
        pos.m_cType = 'F';
        pos.m_iPrecision = 3;
        EXPECT_EQ(pos.DetectInstrumentType(), c.iResult);
        EXPECT_EQ(pos.m_cType, c.cType);
        EXPECT_EQ(pos.m_iPrecision, c.iPrecision);
    }
}

TEST(Position, MultiplierFromTheFileReplacesAllButOne) {
    kvt_test::TempDrive drive;
    // The temporary drive has to exist before this write, because the path is resolved on it.
    // Without the file the lookups would keep the old multipliers and the rows for ES, HALF and
    // BAD would fail for the wrong reason.
    ASSERT_TRUE(kvt_test::WriteFileBytes(
        drive.Path("Database/QUMA/Multi.ini"),
        "[Multiplier]\r\nES=50.0000\r\nONE=1.000\r\nHALF=0.5\r\nBAD=abc\r\n"));
    const struct {
        const char *sSymbol;
        double dBefore;
        double dAfter;
    } cases[] = {
        {"ESZ5", 1.0, 50.0},   // futures: key ES
        {"ONE", 20.0, 20.0},   // exactly 1.000 keeps what a broker line set
        {"HALF", 20.0, 0.5},   // any other value replaces it
        {"BAD", 20.0, 0.0},    // no number: 0
        {"GCZ5", 20.0, 20.0},  // missing key: the default 1.000
    };
    // The starting multiplier of 20 tells a kept value from a replaced one: with the initial 1.0,
    // a file value of 1.000 would look the same either way.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sSymbol);
        CKVTPosition pos;
        pos.m_sSymbol = c.sSymbol;
        pos.m_dMultiplier = c.dBefore;
        EXPECT_DOUBLE_EQ(pos.LoadMultiplier(), c.dAfter);
        EXPECT_DOUBLE_EQ(pos.m_dMultiplier, c.dAfter);
    }
    // A new position is a stock, so finding 'F' afterwards proves that LoadMultiplier changes the
    // type as well. A caller that set the type by hand must expect it to be overwritten.
    CKVTPosition fut;
    fut.m_sSymbol = "ESZ5";
    fut.LoadMultiplier();
    EXPECT_EQ(fut.m_cType, 'F');  // the type detection runs first
}

TEST(Position, MissingMultiplierFileKeepsTheMultiplier) {
    kvt_test::TempDrive drive;
    CKVTPosition pos;
    pos.m_sSymbol = "ESZ5";
    pos.m_dMultiplier = 12.5;
    EXPECT_DOUBLE_EQ(pos.LoadMultiplier(), 12.5);
    // The lookup must not create the file as a side effect, unlike the commission setting, whose
    // default is written back.
    EXPECT_FALSE(fs::exists(drive.Path("Database/QUMA/Multi.ini")));
}

TEST(Position, ProfitInMoneyAndPercentForLongAndShort) {
    // Money is price difference times shares times multiplier: one contract from 4500 to 4510 at
    // 50 gives 10 * 1 * 50 = 500. The percentage ignores size and multiplier: 10 / 4500 * 100 =
    // 0.222. A stock with 1 or -1 shares carries just a side, so its money is 0 while the
    // percentage keeps its sign. Zero shares count as long, and a price or entry of 0 or a
    // negative price gives 0 for both.
    const struct {
        const char *sCase;
        char cType;
        int iShares;
        double dEntry;
        double dMultiplier;
        double dPrice;
        double dProfit;
        double dPercent;
    } cases[] = {
        {"stock long", 'S', 100, 100, 1, 110, 1000, 10},
        {"stock long loss", 'S', 100, 100, 1, 95, -500, -5},
        {"stock short", 'S', -100, 100, 1, 90, 1000, 10},
        {"stock short loss", 'S', -100, 100, 1, 104, -400, -4},
        {"stock side only long", 'S', 1, 100, 1, 110, 0, 10},
        {"stock side only short", 'S', -1, 100, 1, 110, 0, -10},
        {"stock no shares", 'S', 0, 100, 1, 110, 0, 10},
        {"stock with multiplier", 'S', 10, 100, 2, 110, 200, 10},
        {"future one contract", 'F', 1, 4500, 50, 4510, 500, 1000.0 / 4500},
        {"future short two", 'F', -2, 4500, 50, 4510, -1000, -1000.0 / 4500},
        {"future short gain", 'F', -1, 80, 1000, 78, 2000, 2.5},
        {"future no shares", 'F', 0, 80, 1000, 78, 0, -2.5},
        {"currency pair", 'X', 100000, 1.25, 1, 1.2625, 1250, 1},
        {"no price", 'S', 100, 100, 1, 0, 0, 0},
        {"negative price", 'F', 1, 100, 50, -5, 0, 0},
        {"no entry", 'F', 1, 0, 50, 110, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sCase);
        const CKVTPosition pos =
            MakePosition("SYM", c.cType, c.iShares, c.dEntry, 0, 0, 0, c.dMultiplier);
        // The tolerance absorbs binary rounding: prices such as 1.2625 have no exact double.
        EXPECT_NEAR(pos.GetProfit(c.dPrice), c.dProfit, 1e-9);
        EXPECT_NEAR(pos.GetProfitPercent(c.dPrice), c.dPercent, 1e-9);
    }
}

TEST(Position, CostIsEntryTimesSharesWithoutMultiplier) {
    // Shares count by magnitude, so three short contracts at 80 cost 240. A count of 1 or -1 costs
    // nothing, and here that holds for the single future too, although its profit does count.
    const struct {
        char cType;
        int iShares;
        double dEntry;
        double dCost;
    } cases[] = {
        {'S', 100, 50, 5000}, {'S', -100, 50, 5000}, {'S', 1, 50, 0},    {'S', -1, 50, 0},
        {'F', 1, 4500, 0},    {'F', 2, 4500, 9000},  {'F', -3, 80, 240}, {'S', 100, 0, 0},
    };
    for (const auto &c : cases) {
        // The multiplier of 50 is there to be ignored: two contracts at 4500 must cost 9000, not
        // 450000.
        const CKVTPosition pos = MakePosition("SYM", c.cType, c.iShares, c.dEntry, 0, 0, 0, 50);
        EXPECT_DOUBLE_EQ(pos.GetCost(), c.dCost) << c.cType << " " << c.iShares;
    }
}

TEST(Position, RangesAndPricesAtRangePercentages) {
    // Percentages are signed by side, so a target in the right direction is positive for a short
    // as well: 80 to 76 is +5. The range is the larger of the target percentage and the negated
    // stop percentage. The price at p then lies p percent of that range from the entry: for the
    // short future, 80 - 4 * 50 / 100 = 78. In the row without shares the range is max(-10, -5) =
    // -5, and the short formula gives 100 + 2.5 = 102.5.
    const struct {
        const char *sCase;
        char cType;
        int iShares;
        double dEntry, dTarget, dStop, dMultiplier;
        double dTargetPct, dStopPct, dMaxProfit, dMaxPct, dAt50, dAtMinus100;
    } cases[] = {
        // Target farther than stop: the target sets both ranges.
        {"long", 'S', 100, 100, 110, 95, 1, 10, -5, 1000, 10, 105, 90},
        // Stop farther than target: the stop sets them.
        {"long wide stop", 'S', 100, 100, 104, 80, 1, 4, -20, 2000, 20, 110, 80},
        {"short", 'S', -100, 100, 90, 105, 1, 10, -5, 1000, 10, 95, 110},
        {"short wide stop", 'S', -50, 100, 98, 120, 1, 2, -20, 1000, 20, 90, 120},
        {"future long", 'F', 2, 4000, 4100, 3950, 50, 2.5, -1.25, 10000, 2.5, 4050, 3900},
        {"future short", 'F', -1, 80, 76, 82, 1000, 5, -2.5, 4000, 5, 78, 84},
        {"no shares: percent as long, price as short", 'F', 0, 100, 90, 105, 1, -10, 5, 0, -5,
         102.5, 95},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sCase);
        const CKVTPosition pos =
            MakePosition("SYM", c.cType, c.iShares, c.dEntry, 0, c.dTarget, c.dStop, c.dMultiplier);
        EXPECT_NEAR(pos.GetTargetPercent(), c.dTargetPct, 1e-9);
        EXPECT_NEAR(pos.GetStopPercent(), c.dStopPct, 1e-9);
        // Money gets a wider tolerance than the percentages, because the amounts reach 10000 and
        // rounding errors grow with them.
        EXPECT_NEAR(pos.GetMaxProfitRange(), c.dMaxProfit, 1e-6);
        EXPECT_NEAR(pos.GetMaxPercentRange(), c.dMaxPct, 1e-9);
        EXPECT_NEAR(pos.GetPriceAtRangePercent(50), c.dAt50, 1e-9);
        EXPECT_NEAR(pos.GetPriceAtRangePercent(-100), c.dAtMinus100, 1e-9);
    }
}

TEST(Position, PriceAtPixelCentresTheEntryOnTheBar) {
    // The distance from the centre divided by the scale is the move in percent: (250 - 200) / 10 =
    // 5, so a long at 100 reads 105 and a short 95. The centre uses integer division. A scale of 0
    // must return the entry before the division takes place.
    const struct {
        int iShares;
        int iLeft, iRight, iX;
        double dScale, dPrice;
    } cases[] = {
        {100, 100, 300, 200, 10, 100},   // the centre is the entry
        {100, 100, 300, 250, 10, 105},   // long: right is higher
        {100, 100, 300, 150, 10, 95},    // long: left is lower
        {-100, 100, 300, 250, 10, 95},   // short: right is lower
        {-100, 100, 300, 150, 10, 105},  // short: left is higher
        {0, 100, 300, 250, 10, 105},     // only negative shares are short here
        {100, 101, 300, 200, 10, 100},   // the centre is (101 + 300) / 2 = 200
        {100, 100, 300, 260, 0, 100},    // no scale yet: the entry price
    };
    for (const auto &c : cases) {
        CKVTPosition pos = MakePosition("SYM", 'S', c.iShares, 100);
        pos.m_rcBar = SPixelRect{c.iLeft, 10, c.iRight, 20};
        pos.m_dPixPerPercent = c.dScale;
        // The point's y of 0 lies above the bar's top of 10, and a price still comes back: x alone
        // decides, and the method does no hit test.
        EXPECT_NEAR(pos.GetPriceAtPixel(SPixelPoint{c.iX, 0}), c.dPrice, 1e-9)
            << c.iShares << " x=" << c.iX;
    }
}

TEST(Position, TargetAndStopFromPercentages) {
    // Lines logged by earlier tests would otherwise add to the count checked below.
    kvt_test::ClearLoggedLines();
    // Both prices start from the entry or the current price, whichever lies farther out on that
    // side. Long at 100 with 110 now: target 110 * 1.03 = 113.3, stop 100 * 0.98 = 98. Short with
    // the same prices: target 100 * 0.97 = 97, stop 110 * 1.02 = 112.2. A missing current price is
    // not skipped, so the lower price is 0 and the stop becomes 0.
    const struct {
        int iShares;
        double dEntry, dCurrent, dTarget, dStop;
    } cases[] = {
        {100, 100, 110, 113.3, 98.0},   // long: target above the higher, stop below the lower
        {-100, 100, 110, 97.0, 112.2},  // short: target below the lower, stop above the higher
        {100, 100, 90, 103.0, 88.2},    // long below the entry
        {0, 100, 100, 97.0, 102.0},     // no shares counts as short
        {100, 100, 0, 103.0, 0.0},      // no current price counts as a price of 0
    };
    for (const auto &c : cases) {
        CKVTPosition pos = MakePosition("AAA", 'S', c.iShares, c.dEntry, c.dCurrent);
        EXPECT_EQ(pos.SetTargetStop(3, 2), 0);
        EXPECT_NEAR(pos.m_dTarget, c.dTarget, 1e-9) << c.iShares << " " << c.dCurrent;
        EXPECT_NEAR(pos.m_dStop, c.dStop, 1e-9) << c.iShares << " " << c.dCurrent;
    }
    const auto lines = kvt_test::LoggedTexts("Test");
    // SetTargetStop logs one line per call. The size is asserted because lines[0] would be out of
    // range on an empty list.
    ASSERT_EQ(lines.size(), std::size(cases));
    EXPECT_EQ(lines[0],
              "SetTargetStop Tar=113.300000, Stop=98.000000 (Sym=AAA Curr=110.000000, "
              "Entry=100.000000, Vol=100)");

    // Negative percentages would put a long position's target below and its stop
    // above the entry: they are exchanged.
    CKVTPosition pos = MakePosition("AAA", 'S', 100, 100, 50);
    // Before the exchange the target is 100 * (1 - 0.60) = 40 and the stop 50 * (1 + 1.50) = 125.
    // They lie on opposite wrong sides of the entry at 100, so they swap.
    pos.SetTargetStop(-60, -150);
    EXPECT_NEAR(pos.m_dTarget, 125.0, 1e-9);
    EXPECT_NEAR(pos.m_dStop, 40.0, 1e-9);
}

TEST(Position, TargetAndStopOnTheWrongSidesAreExchanged) {
    // An exchange needs both prices strictly on the wrong side of the entry, here 100. With one of
    // them equal to the entry, or both on the same side, nothing moves and the result is 0.
    const struct {
        int iShares;
        double dTarget, dStop;
        int iResult;
        double dNewTarget, dNewStop;
    } cases[] = {
        {100, 90, 110, 1, 110, 90},     // long, crossed
        {100, 110, 90, 0, 110, 90},     // long, in order
        {100, 100, 110, 0, 100, 110},   // equal to the entry: no exchange
        {100, 90, 95, 0, 90, 95},       // both below: no exchange
        {-100, 110, 90, 1, 90, 110},    // short, crossed
        {-100, 90, 110, 0, 90, 110},    // short, in order
        {0, 110, 90, 1, 90, 110},       // 0 shares counts as short
        {-100, 110, 100, 0, 110, 100},  // stop equal to the entry: no exchange
    };
    for (const auto &c : cases) {
        CKVTPosition pos = MakePosition("SYM", 'S', c.iShares, 100, 0, c.dTarget, c.dStop);
        EXPECT_EQ(pos.ExchangeTargetStop(), c.iResult);
        EXPECT_DOUBLE_EQ(pos.m_dTarget, c.dNewTarget);
        EXPECT_DOUBLE_EQ(pos.m_dStop, c.dNewStop);
    }
}

TEST(Position, SideText) {
    // A stock with 1, 0 or -1 shares shows the side without a number, while futures keep theirs.
    // The K form starts above 10000, not at it, and rounds: 2147483648 becomes 2147484K. That last
    // row is the smallest int, whose magnitude does not fit an int, so it has to be widened before
    // its sign is dropped.
    const struct {
        char cType;
        int iShares;
        const char *sText;
    } cases[] = {
        {'S', -1, "Short"},         {'S', -5, "5 Short"},
        {'S', 0, "Long"},           {'S', 1, "Long"},
        {'S', 7, "7 Long"},         {'F', 1, "1 Long"},
        {'F', -1, "1 Short"},       {'F', 0, "0 Long"},
        {'X', 25000, "25K Long"},   {'S', -15000, "15K Short"},
        {'S', 10000, "10000 Long"}, {'F', -10000, "10000 Short"},
        {'S', 10001, "10K Long"},   {'S', -2147483647 - 1, "2147484K Short"},
    };
    for (const auto &c : cases) {
        const CKVTPosition pos = MakePosition("SYM", c.cType, c.iShares, 100);
        CTxt out;
        // The result is the length of the text written, not a status code.
        EXPECT_EQ(pos.GetSideText(out), static_cast<int>(std::strlen(c.sText)));
        EXPECT_STREQ(TxtStr(out), c.sText) << c.cType << " " << c.iShares;
    }
}

class PositionFormatTest : public ::testing::Test {
  protected:
    // The values are chosen so that the forms can be worked out by hand: 12.25 points of profit
    // times 2 contracts times 50 is 1225.00, and 12.25 / 4500.25 is 0.27 %.
    void SetUp() override {
        m_pos = MakePosition("ESZ5", 'F', 2, 4500.25, 4512.5, 4600, 4450.1, 50);
        m_pos.m_dtEntry = MakeDT(20240305, 93005);
        m_pos.m_dtUpdate = MakeDT(20240306, 141500);
        m_pos.SetDescription("Dec contract");
    }
    std::string Form(int n, int precision = 0) {
        // The text is filled beforehand so that an unknown form number, which also returns 0,
        // shows itself by leaving it alone. A precision of 0 means the position's own, here 2.
        CTxt out("untouched");
        EXPECT_EQ(m_pos.Format(out, n, precision), 0);
        return TxtStr(out);
    }

    CKVTPosition m_pos;
};

TEST_F(PositionFormatTest, EveryForm) {
    EXPECT_EQ(Form(1), "ESZ5,2,4500.25,4600.00,4450.10 (4512.50)");
    EXPECT_EQ(Form(2),
              "ESZ5,2,4500.25,4600.00,4450.10 (4512.50 03/06/2024 14:15:00) "
              "3/5/2024 09:30:05");
    EXPECT_EQ(Form(3), "2 Long +0.27% +1225.00$ (4512.50)");
    // This form has the columns of a portfolio file line: symbol, shares, entry, target, stop,
    // date and description. It prints six decimals instead of the position's precision.
    EXPECT_EQ(Form(4),
              "ESZ5,2,4500.250000,4600.000000,4450.100000,3/5/2024 09:30:05,"
              "Dec contract,");
    EXPECT_EQ(Form(5), "ESZ5 - 2 Long");
    EXPECT_EQ(Form(6), "ESZ5: 2 Long Entry=4500.25, Target=4600.00, Stop=4450.10");
    // The columns match those of a closed-trade line, so both can be read alike. The entry date
    // fills the exit columns too, not the update time, and the commission is 0.00.
    EXPECT_EQ(Form(7),
              "ESZ5,03/05/2024,09:30:05,03/05/2024,09:30:05,2,4500.25,4512.50,"
              "1225.00,0.00,");
    // The target and stop lines value the position at those prices: 99.75 * 2 * 50 = 9975.00 and
    // -50.15 * 100 = -5015.00. The cost is 2 * 4500.25, again without the multiplier.
    EXPECT_EQ(Form(8),
              "Symbol: ESZ5 (Dec contract)\nSize: 2 Long\nEntry Price: 4500.25\n"
              "Target Price: 4600.00 (2.22% 9975.00$)\n"
              "StopOut Price: 4450.10 (-1.11% -5015.00$)\nCurrentPrice: 4512.50 (0.27%)\n"
              "Entry Date: 3/5/2024 09:30:05\nCost: 9000.50$\n");
    EXPECT_EQ(Form(0), "untouched");
    EXPECT_EQ(Form(9), "untouched");
    // An explicit precision changes prices, so it has no effect on a form that prints none.
    EXPECT_EQ(Form(5, 3), "ESZ5 - 2 Long");
    EXPECT_EQ(Form(1, 3), "ESZ5,2,4500.250,4600.000,4450.100 (4512.500)");
}

TEST_F(PositionFormatTest, StatusAndTooltipWithoutPriceOrDates) {
    // A loss brings its own minus sign, a gain gets a plus, and exactly zero gets neither. Without
    // a current price the status stops after the side text.
    m_pos.m_dCurrent = 4400;
    EXPECT_EQ(Form(3), "2 Long -2.23% -10025.00$ (4400.00)");
    m_pos.m_dCurrent = 4500.25;
    EXPECT_EQ(Form(3), "2 Long 0.00% 0.00$ (4500.25)");
    m_pos.m_dCurrent = 0;
    EXPECT_EQ(Form(3), "2 Long");

    // Invalid dates and an empty description print as nothing, but the separators stay. The column
    // count of form 4 therefore does not depend on what is filled in.
    m_pos.m_dtEntry.Reset();
    m_pos.m_dtUpdate.Reset();
    m_pos.SetDescription(nullptr);
    EXPECT_EQ(Form(2), "ESZ5,2,4500.25,4600.00,4450.10 (0.00 ) ");
    EXPECT_EQ(Form(4), "ESZ5,2,4500.250000,4600.000000,4450.100000,,,");
    const std::string tip = Form(8);
    EXPECT_EQ(tip.substr(0, 19), "Symbol: ESZ5\nSize: ");
    EXPECT_NE(tip.find("CurrentPrice: 0.00 (0.00%)\nEntry Date: \nCost"), std::string::npos) << tip;
}

TEST_F(PositionFormatTest, SnapshotLineDatesAnUndatedPositionNow) {
    const std::chrono::seconds t{1700000000};
    // The clock is fixed before both SetNow and the formatting, so the two read the same second.
    // It is cleared right after, as later tests share it.
    kvt::SetFixedClock(kvt::Clock::time_point(t));
    CKVTDateTime now;
    now.SetNow();
    m_pos.m_dtEntry.Reset();
    // Formatting is not free of side effects here: form 7 writes the current time into the
    // position when its entry date is invalid.
    const std::string line = Form(7);
    kvt::ClearFixedClock();
    std::string csv;
    now.GetStr(csv, 24);
    EXPECT_EQ(line, "ESZ5," + csv + "," + csv + ",2,4500.25,4512.50,1225.00,0.00,");
    EXPECT_EQ(m_pos.m_dtEntry.GetDT(), now.GetDT());  // the date stays
}

TEST(Position, PriceUpdateText) {
    // A leading sign makes the text a change in hundredths: "-20" on 50 gives 50 - 0.20 = 49.8.
    // Without one, the number replaces the price, and trailing characters are ignored, so "1e2x"
    // is 100. Text that holds no number counts as 0: no change after a sign, a price of 0
    // otherwise. Null leaves the price alone.
    const struct {
        double dBefore;
        const char *sText;
        double dAfter;
    } cases[] = {
        {50, "-20", 49.8}, {50, "+5", 50.05}, {50, "48.5", 48.5},
        {50, "+", 50},     {50, "abc", 0},    {50, " -20", -20},  // no sign first: replaced
        {50, "1e2x", 100}, {50, nullptr, 50},
    };
    for (const auto &c : cases) {
        CKVTPosition pos = MakePosition("SYM", 'S', 1, 40, c.dBefore);
        EXPECT_NEAR(pos.ApplyPriceUpdate(c.sText), c.dAfter, 1e-9)
            << (c.sText != nullptr ? c.sText : "(null)");
        EXPECT_NEAR(pos.m_dCurrent, c.dAfter, 1e-9);
    }
}

TEST(Position, DescriptionLosesBlanksAtTheEndsAndItsCommas) {
    // The description is a column of the comma-separated file line, so a comma inside it would
    // shift the columns. Each one becomes an underscore, which keeps the length. Blanks inside the
    // text stay.
    const struct {
        const char *sText;
        const char *sStored;
    } cases[] = {
        {"  big, bold  ", "big_ bold"},
        {"a,b,,c", "a_b__c"},
        {"   ", ""},
        {nullptr, ""},
    };
    for (const auto &c : cases) {
        CKVTPosition pos;
        // The old text shows that null and blank input clear the description instead of keeping
        // it.
        pos.m_sDescription = "old";
        EXPECT_EQ(pos.SetDescription(c.sText), static_cast<int>(std::strlen(c.sStored)));
        EXPECT_STREQ(TxtStr(pos.m_sDescription), c.sStored);
    }
}

TEST(Position, CopyValuesTakesPricesAndOnlyValidDatesAndFilledDescriptions) {
    // Type, multiplier and precision differ from those of the target, so a copy of one of them
    // would show. The source has an entry date but no update date and no description, which covers
    // both branches for the dates.
    CKVTPosition src = MakePosition("NEW", 'F', -3, 10, 11, 8, 12, 50);
    src.m_iPrecision = 4;
    src.m_dtEntry = MakeDT(20240101, 100000);

    CKVTPosition dst = MakePosition("OLD", 'S', 1, 1, 1, 1, 1, 2);
    dst.m_dtEntry = MakeDT(20230101, 100000);
    dst.m_dtUpdate = MakeDT(20230102, 100000);
    dst.SetDescription("keep me");
    dst.m_rcRow = SPixelRect{1, 2, 3, 4};
    dst.m_dDemoBase = 7;

    EXPECT_EQ(dst.CopyValues(src), 0);
    EXPECT_STREQ(TxtStr(dst.m_sSymbol), "NEW");
    EXPECT_EQ(dst.m_iShares, -3);
    EXPECT_DOUBLE_EQ(dst.m_dEntry, 10);
    EXPECT_DOUBLE_EQ(dst.m_dCurrent, 11);
    EXPECT_DOUBLE_EQ(dst.m_dTarget, 8);
    EXPECT_DOUBLE_EQ(dst.m_dStop, 12);
    // GetDT joins date and time into one number: 20240101 and 100000 give 20240101100000.
    EXPECT_EQ(dst.m_dtEntry.GetDT(), 20240101100000);
    EXPECT_EQ(dst.m_dtUpdate.GetDT(), 20230102100000);  // the source has none
    EXPECT_STREQ(TxtStr(dst.m_sDescription), "keep me");
    // From here on the checks cover what belongs to the target itself: instrument data, screen
    // rectangle and demo base survive a copy.
    EXPECT_DOUBLE_EQ(dst.m_dMultiplier, 2);
    EXPECT_EQ(dst.m_cType, 'S');
    EXPECT_EQ(dst.m_iPrecision, 2);
    EXPECT_EQ(dst.m_rcRow.right, 3);
    EXPECT_DOUBLE_EQ(dst.m_dDemoBase, 7);

    src.SetDescription("new text");
    dst.CopyValues(src);
    EXPECT_STREQ(TxtStr(dst.m_sDescription), "new text");
}

class PositionCloseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kvt_test::ProgramDrive("positiontest");  // the program folder with the settings file
        char ini[kIniPathBufSize];
        GetIniFile(ini);
        m_sIni = ini;
        // Without a settings file each test starts from the default commission of 3.00, whatever
        // an earlier test wrote.
        fs::remove(m_sIni);
    }

    std::string m_sIni;
};

TEST_F(PositionCloseTest, ClosingAllOrPartOfAPosition) {
    const CKVTDateTime exitTime = MakeDT(20240304, 154510);
    // Profit is taken on the closed shares, less the commission: 30 * 2.50 - 3.00 = 72.00, and
    // -75.00 - 3.00 = -78.00 for the short. A count above the holding is cut to it. Result 1 means
    // a part remains and the share count is reduced. Result 0 means a full close, and the share
    // count stays as it was, so the result and not m_iShares tells the caller that the position is
    // gone.
    const struct {
        int iShares;
        int iCount;
        int iResult;
        int iLeft;
        const char *sLine;
    } cases[] = {
        {100, 30, 1, 70,
         "AAA,01/02/2024,09:30:00,03/04/2024,15:45:10,30,10.00,12.50,72.00,3.00,\r\n"},
        {-100, 30, 1, -70,
         "AAA,01/02/2024,09:30:00,03/04/2024,15:45:10,-30,10.00,12.50,-78.00,3.00,\r\n"},
        {100, 200, 0, 100,
         "AAA,01/02/2024,09:30:00,03/04/2024,15:45:10,100,10.00,12.50,247.00,3.00,\r\n"},
        {-100, 100, 0, -100,
         "AAA,01/02/2024,09:30:00,03/04/2024,15:45:10,-100,10.00,12.50,-253.00,3.00,\r\n"},
        {1, 1, 0, 1,  // a stock's side-only share earns no money
         "AAA,01/02/2024,09:30:00,03/04/2024,15:45:10,1,10.00,12.50,-3.00,3.00,\r\n"},
    };
    for (const auto &c : cases) {
        CKVTPosition pos = MakePosition("AAA", 'S', c.iShares, 10);
        pos.m_dtEntry = MakeDT(20240102, 93000);
        CTxt out;
        EXPECT_EQ(pos.GetCloseCSV(out, 12.5, exitTime, c.iCount, 2), c.iResult);
        EXPECT_STREQ(TxtStr(out), c.sLine);
        EXPECT_EQ(pos.m_iShares, c.iLeft);
    }
    CKVTPosition pos = MakePosition("AAA", 'S', 100, 10);
    CTxt out("untouched");
    // A count of 0 or less is refused before anything is touched: the text, the share count and
    // the entry date all keep their state.
    EXPECT_EQ(pos.GetCloseCSV(out, 12.5, exitTime, 0, 2), CKVTPosition::kNothingToClose);
    EXPECT_EQ(pos.GetCloseCSV(out, 12.5, exitTime, -5, 2), CKVTPosition::kNothingToClose);
    EXPECT_STREQ(TxtStr(out), "untouched");
    EXPECT_EQ(pos.m_iShares, 100);
    EXPECT_FALSE(pos.m_dtEntry.IsValid());  // nothing closed, nothing dated
}

TEST_F(PositionCloseTest, CommissionComesFromTheSettingsAndMultiplierCounts) {
    ASSERT_EQ(WriteIniTxt("Portfolio", "CommissionAndSlippage", "12.5", nullptr), 0);
    CKVTPosition pos = MakePosition("CLF6", 'F', -2, 80.125, 0, 0, 0, 1000);
    pos.m_dtEntry = MakeDT(20240102, 93000);
    CTxt out;
    // One of two short contracts is closed: (80.125 - 78.5) * 1000 = 1625.00, less 12.50 is
    // 1612.50. The precision of 3 applies to the prices, while the money columns keep two
    // decimals.
    EXPECT_EQ(pos.GetCloseCSV(out, 78.5, MakeDT(20240103, 100000), 1, 3), 1);
    EXPECT_STREQ(TxtStr(out),
                 "CLF6,01/02/2024,09:30:00,01/03/2024,10:00:00,-1,80.125,78.500,"
                 "1612.50,12.50,\r\n");
    EXPECT_EQ(pos.m_iShares, -1);
}

TEST_F(PositionCloseTest, CommissionKeepsItsDecimals) {
    // 0.005 as a float is 0.00499999988: both money columns would round the other way.
    ASSERT_EQ(WriteIniTxt("Portfolio", "CommissionAndSlippage", "0.005", nullptr), 0);
    CKVTPosition pos = MakePosition("AAA", 'S', 2, 10);
    pos.m_dtEntry = MakeDT(20240102, 93000);
    CTxt out;
    // The profit is 2 * 0.50 - 0.005 = 0.995, which as a double lies just below that value and
    // prints as 0.99. The commission lies just above 0.005 and prints as 0.01. With a float the
    // columns would read 1.00 and 0.00.
    EXPECT_EQ(pos.GetCloseCSV(out, 10.5, MakeDT(20240103, 100000), 2, 2), 0);
    EXPECT_STREQ(TxtStr(out),
                 "AAA,01/02/2024,09:30:00,01/03/2024,10:00:00,2,10.00,10.50,0.99,0.01,\r\n");
    // Reading the setting also rewrites it with four decimals, so the file must be checked after
    // the close.
    EXPECT_NE(kvt_test::ReadFileBytes(m_sIni).find("CommissionAndSlippage=0.0050"),
              std::string::npos);
}

TEST_F(PositionCloseTest, UndatedPositionIsDatedNowAndTheDefaultIsWrittenBack) {
    // The fixed clock lets the date that the close fills in be compared exactly with now.
    kvt::SetFixedClock(kvt::Clock::time_point(std::chrono::seconds(1700000000)));
    CKVTDateTime now;
    now.SetNow();
    CKVTPosition pos = MakePosition("AAA", 'S', 10, 10);
    CTxt out;
    EXPECT_EQ(pos.GetCloseCSV(out, 11, MakeDT(20240304, 154510), 10, 2), 0);
    kvt::ClearFixedClock();
    // The date is stored in the position and not just printed, so a later line for the same
    // position shows the same entry time.
    EXPECT_EQ(pos.m_dtEntry.GetDT(), now.GetDT());
    std::string csv;
    now.GetStr(csv, 24);
    EXPECT_EQ(std::string(TxtStr(out)),
              "AAA," + csv + ",03/04/2024,15:45:10,10,10.00,11.00,7.00,3.00,\r\n");
    EXPECT_NE(kvt_test::ReadFileBytes(m_sIni).find("CommissionAndSlippage=3.0000"),
              std::string::npos);
}

TEST_F(PositionCloseTest, NumbersStayInTheCLocaleUnderAGermanLocale) {
    // The locale holds for the life of this object, so it covers all the calls below. A decimal
    // comma in the output would split a price into two columns.
    kvt_test::CScopedGermanLocale german;
    if (!german.IsActive()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CKVTPosition pos = MakePosition("AAA", 'S', 100, 10.5, 11.25, 12.75, 9.5);
    pos.m_dtEntry = MakeDT(20240102, 93000);
    CTxt out;
    pos.Format(out, 4, 0);
    EXPECT_STREQ(TxtStr(out), "AAA,100,10.500000,12.750000,9.500000,1/2/2024 09:30:00,,");
    pos.Format(out, 3, 0);
    EXPECT_STREQ(TxtStr(out), "100 Long +7.14% +75.00$ (11.25)");
    // Parsing is covered as well as printing: under German rules the number would end at the point
    // and give 11.
    EXPECT_DOUBLE_EQ(pos.ApplyPriceUpdate("11.5"), 11.5);
    EXPECT_EQ(pos.GetCloseCSV(out, 11.5, MakeDT(20240103, 100000), 100, 2), 0);
    EXPECT_STREQ(TxtStr(out),
                 "AAA,01/02/2024,09:30:00,01/03/2024,10:00:00,100,10.50,11.50,97.00,3.00,\r\n");
}

}  // namespace
