/*
 * Builds portfolios for tests by writing a text file to the test's drive C: and loading it through
 * CKVTPortfolio, so the real loader is exercised. Current prices are set on the loaded positions
 * afterwards. A test drive must be in place before either loader runs, since both write below
 * C:/Work.
 */
#include "tests/Quandrel/SamplePortfolio.h"

#include <cstring>
#include <string>

#include "Core/Text/StrPrintf.h"
#include "Core/Text/Txt.h"
#include "Platform/DrivePath.h"
#include "Quandrel/Portfolio.h"
#include "tests/Support/TempDrive.h"

namespace kvt_test {

const SSamplePrice kSamplePrices[6] = {
    {"AAPL", 158.0}, {"TSLA", 206.0}, {"NVDA", 452.0},
    {"MSFT", 0.0},   {"XOM", 104.0},  {"ESZ5", 4502.0},
};

std::string SamplePortfolioFile() {
    return std::string(KVT_TEST_FIXTURES) + "/Sample.quma";
}

namespace {

int LoadFile(CKVTPortfolio &portfolio, const char *drivePath) {
    CTxt msg;
    return portfolio.LoadPortfolio(drivePath, msg);
}

}  // namespace

int LoadSamplePortfolio(CKVTPortfolio &portfolio) {
    const std::string bytes = ReadFileBytes(SamplePortfolioFile());
    // An unreadable or empty fixture fails here instead of passing as a portfolio without
    // positions.
    if (bytes.empty() || !WriteFileBytes(kvt::NativePath("C:/Work/Sample.quma"), bytes)) return -1;
    const int count = LoadFile(portfolio, "C:/Work/Sample.quma");
    if (count < 0) return -1;
    for (int i = 0; i < portfolio.GetPositionCount(); ++i) {
        CKVTPosition *pos = portfolio.GetPosition(i);
        for (const SSamplePrice &p : kSamplePrices)
            if (std::strcmp(static_cast<const char *>(pos->m_sSymbol), p.pszSymbol) == 0)
                pos->m_dCurrent = p.dCurrent;
    }
    portfolio.SortPositions(kSortSymbolAsc);
    return count;
}

int LoadManyPositions(CKVTPortfolio &portfolio, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        const bool bLong = i % 2 == 0;
        const double entry = 50.0 + i % 200;
        // Even rows are long, with the target 8 % above and the stop 5 % below the entry; odd rows
        // mirror this.
        lines += StrPrintf("S%04d,%d,%f,%f,%f,3/5/2024 09:30:00,row %d,\r\n", i,
                           bLong ? 100 + i : -(100 + i), entry, entry * (bLong ? 1.08 : 0.92),
                           entry * (bLong ? 0.95 : 1.05), i);
    }
    if (!WriteFileBytes(kvt::NativePath("C:/Work/Many.quma"), lines)) return -1;
    const int loaded = LoadFile(portfolio, "C:/Work/Many.quma");
    for (int i = 0; i < portfolio.GetPositionCount(); ++i) {
        CKVTPosition *pos = portfolio.GetPosition(i);
        // The steps repeat after 13 rows: row 0 gives -6 %, row 1 gives 7 - 6 = +1 %.
        const double move = ((i * 7) % 13 - 6) * 0.01;  // -6 % .. +6 %
        pos->m_dCurrent = pos->m_dEntry * (1.0 + move);
    }
    return loaded;
}

}  // namespace kvt_test
