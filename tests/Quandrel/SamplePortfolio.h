// Test helper: the sample portfolio of the window and painter tests (long and short
// positions, one in profit, one at a loss, one beyond its target, one without a
// price, one flat), kept as the fixture file Fixtures/Sample.quma with its prices.
#pragma once

#include <string>

class CKVTPortfolio;

namespace kvt_test {

// One position of the sample and its current price (0: no price yet).
struct SSamplePrice {
    const char *pszSymbol;
    double dCurrent;
};

// The current prices of the sample, in the order of the file.
extern const SSamplePrice kSamplePrices[6];

// The fixture file in the source tree.
std::string SamplePortfolioFile();

// Copies the fixture to "C:/Work/Sample.quma" (the test's drive C:), loads it into
// portfolio, sets the current prices and sorts by symbol ascending, so the rows run
// AAPL, ESZ5, MSFT, NVDA, TSLA, XOM. Result: the number loaded (6), or -1.
int LoadSamplePortfolio(CKVTPortfolio &portfolio);

// Writes count positions (symbols S0000, S0001 ...; long and short, in profit and
// at a loss) to "C:/Work/Many.quma", loads them and sets their prices. Result: the
// number loaded, or -1.
int LoadManyPositions(CKVTPortfolio &portfolio, int count);

}  // namespace kvt_test
