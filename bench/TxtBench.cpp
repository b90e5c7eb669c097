// CTxt beside std::string doing the same work: appending character by character and
// by pieces of text (exact-fit growth reallocates on every append once the storage is
// full), formatting into one string, and a case-insensitive replacement on a 1 MB text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Core/Text/Txt.h"
#include "Platform/Ascii.h"

namespace {

// The loops that append this piece advance by 16, so its length and that step must change together
// or the byte rate is wrong.
const char kPiece[] = "0123456789abcdef";  // 16 characters

// The text is created inside the timed loop, so each round pays for growth from empty and for the
// release. The letters cycle: i = 27 appends 'b'.
void BM_TxtAddChar(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CTxt t;
        for (int i = 0; i < n; ++i) t.Add(static_cast<char>('a' + i % 26));
        benchmark::DoNotOptimize(t.GetData());
    }
    state.SetBytesProcessed(state.iterations() * n);
}
BENCHMARK(BM_TxtAddChar)->Arg(4 << 10)->Arg(64 << 10);

void BM_StdAddChar(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(state.iterations() * n);
}
BENCHMARK(BM_StdAddChar)->Arg(4 << 10)->Arg(64 << 10);

// The sizes are multiples of 16, so exactly n bytes are appended: 1 << 20 takes 65536 appends.
void BM_TxtAddText(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CTxt t;
        for (int i = 0; i < n; i += 16) t.AddTxt(kPiece);
        benchmark::DoNotOptimize(t.GetData());
    }
    state.SetBytesProcessed(state.iterations() * n);
}
BENCHMARK(BM_TxtAddText)->Arg(64 << 10)->Arg(1 << 20);

void BM_StdAddText(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < n; i += 16) s += kPiece;
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(state.iterations() * n);
}
BENCHMARK(BM_StdAddText)->Arg(64 << 10)->Arg(1 << 20);

// The text object outlives the rounds, so each one formats over the previous result. The counter
// changes the numbers every time.
void BM_TxtFormat(benchmark::State &state) {
    CTxt t;
    int i = 0;
    for (auto _ : state) {
        t.Format("%s|%d|%.2f|%08X", "ESZ5", i, 1234.5678 + i, static_cast<unsigned>(i));
        benchmark::DoNotOptimize(t.GetData());
        ++i;
    }
}
BENCHMARK(BM_TxtFormat);

void BM_StdFormat(benchmark::State &state) {
    std::string s;
    int i = 0;
    for (auto _ : state) {
        char buf[256];
        const int n = std::snprintf(buf, sizeof(buf), "%s|%d|%.2f|%08X", "ESZ5", i, 1234.5678 + i,
                                    static_cast<unsigned>(i));
        // The count returned by snprintf is the length wanted, not the length stored, so it is a
        // valid size only while the text fits the buffer. Here it does: 4 + 10 + 13 + 8 characters
        // and 3 bars make at most 38. For i = 1 the text is "ESZ5|1|1235.57|00000001".
        s.assign(buf, static_cast<size_t>(n));
        benchmark::DoNotOptimize(s.data());
        ++i;
    }
}
BENCHMARK(BM_StdFormat);

// 1 MB of "abc def ghi "; every "def" (in any case) becomes "DEF", so each round does
// the same work on a text of the same length.
std::string MegaText() {
    // Whole pieces of 12 characters are added until 1048576 is reached, which gives 87382 pieces,
    // 1048584 characters and one match per piece.
    std::string s;
    while (s.size() < (1u << 20)) s += "abc def ghi ";
    return s;
}

// The replacement works on the same text every round. After the first it holds "DEF" already, and
// only the case-insensitive match keeps later rounds finding anything.
void BM_TxtReplaceInText(benchmark::State &state) {
    CTxt t(MegaText().c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.ReplaceInText("def", "DEF"));
    }
    state.SetBytesProcessed(state.iterations() * t.GetLength());
}
BENCHMARK(BM_TxtReplaceInText)->Unit(benchmark::kMillisecond);

void BM_StdReplaceInText(benchmark::State &state) {
    std::string s = MegaText();
    const std::string find = "def";
    const std::string repl = "DEF";
    auto same = [](char a, char b) { return kvt::ToUpperA(a) == kvt::ToUpperA(b); };
    for (auto _ : state) {
        std::string out;
        // The replacement is as long as the text found, so this one reservation holds the whole
        // result.
        out.reserve(s.size());
        auto pos = s.begin();
        while (true) {
            auto hit = std::search(pos, s.end(), find.begin(), find.end(), same);
            // The append comes before the end test so that the tail after the last match is kept.
            // In the first piece the hit is at 4: "abc " is copied, then "DEF", and the search
            // resumes at 7.
            out.append(pos, hit);
            if (hit == s.end()) break;
            out += repl;
            pos = hit + static_cast<std::ptrdiff_t>(find.size());
        }
        // The result becomes the input of the next round, as with the in-place replacement, and
        // the old storage is freed with out.
        s.swap(out);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_StdReplaceInText)->Unit(benchmark::kMillisecond);

}  // namespace
