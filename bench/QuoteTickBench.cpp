// One timer tick over 1 000 quote files: every position's quote file read and
// judged, then the positions sorted by price, beside plain reads of the same
// files (open, read, close) and the same sort.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Core/Quotes/QuoteFile.h"
#include "Core/Text/Txt.h"
#include "bench/MedianRatios.h"
#include "bench/BenchSymbols.h"
#include "tests/Support/TempDrive.h"

namespace {

constexpr int kFiles = 1000;

// Points at the symbol instead of copying it, so sorting moves only a pointer and a price. The
// pointer stays valid because the folder's strings are static and const.
struct SPriced {
    const std::string *pSymbol;
    double dPrice;
};

// The two lists run in parallel: index i names the same quote file in both, which the reference
// relies on to pair a price with its symbol.
struct SQuoteFolder {
    std::vector<std::string> arrSymbols;
    std::vector<std::string> arrNative;  // the files on this machine
};

const SQuoteFolder &Folder() {
    // The drive must be built before the folder, whose initializer writes the quote files and asks
    // it for their paths.
    static const kvt_test::TempDrive drive;
    static const SQuoteFolder s_folder = [] {
        SQuoteFolder f;
        CTxt msg;
        for (int i = 0; i < kFiles; ++i) {
            const std::string symbol = kvt_bench::LetterSymbol(i);
            // As 7919 shares no factor with 1000, the remainders are all different and out of
            // order, which gives the sort real work. For i = 1 the price is 10 + 919 / 8 =
            // 124.875.
            WriteQuoteFile(nullptr, symbol.c_str(), 10.0 + (i * 7919) % 1000 / 8.0, 2, 'T', msg);
            f.arrSymbols.push_back(symbol);
            f.arrNative.push_back(drive.Path("Database/QUMA/Quotes/" + symbol + ".txt"));
        }
        return f;
    }();
    return s_folder;
}

void SortByPrice(std::vector<SPriced> *list) {
    std::sort(list->begin(), list->end(),
              [](const SPriced &a, const SPriced &b) { return a.dPrice < b.dPrice; });
}

void BM_QuoteTick_Project(benchmark::State &state) {
    // The first call writes the files, so it stays outside the timed loop.
    const SQuoteFolder &f = Folder();
    std::vector<SPriced> list;
    CTxt msg;
    for (auto _ : state) {
        // Clearing keeps the capacity, so the list grows only in the first iteration.
        list.clear();
        for (const std::string &symbol : f.arrSymbols) {
            SQuote quote;
            if (ReadQuote(nullptr, symbol.c_str(), &quote, msg) == kQuoteAccepted) {
                list.push_back({&symbol, quote.dPrice});
            }
        }
        SortByPrice(&list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_QuoteTick_Reference(benchmark::State &state) {
    const SQuoteFolder &f = Folder();
    std::vector<SPriced> list;
    for (auto _ : state) {
        list.clear();
        for (size_t i = 0; i < f.arrNative.size(); ++i) {
            char buf[64];
            int fd = open(f.arrNative[i].c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            // Reads at most 63 bytes, which leaves room for the terminator that strtod needs; an
            // empty or unreadable file adds no entry.
            ssize_t n = read(fd, buf, sizeof buf - 1);
            close(fd);
            if (n <= 0) continue;
            buf[n] = '\0';
            list.push_back({&f.arrSymbols[i], std::strtod(buf, nullptr)});
        }
        SortByPrice(&list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(BM_QuoteTick_Project)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuoteTick_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    return kvt_bench::RunWithMedianRatios(argc, argv);
}
