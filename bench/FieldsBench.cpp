// Field extraction and case-free find and compare beside plain references, in
// interleaved rounds with median ratios (bench/MedianRatios.h): strfld (char-buffer
// and CTxt forms) against a forward string_view splitter; FindNoCase,
// CTxt::FindTextA and CompareNoCase against the C library's strcasestr and
// strcasecmp. Goal: every ratio within 1.5x.
#include <benchmark/benchmark.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Text/Fields.h"
#include "Core/Text/Txt.h"
#include "Platform/Ascii.h"
#include "bench/MedianRatios.h"

namespace {

// A position line of about 80 bytes and a row of 1 000 fields.
const std::string kLine =
    "ESZ5,Long,2,4512.25,4480.00,4600.00,20250315,093000,E-mini S&P December,I,50";
// The fields run from 100000 to 106993, six digits each, so the row has 6 999 bytes and field n
// starts at byte 7 * (n - 1).
std::string Row() {
    std::string s;
    for (int i = 0; i < 1000; ++i) s += (i ? "," : "") + std::to_string(100000 + i * 7);
    return s;
}
const std::string kRow = Row();

// Field n (1-based; -1 the last) of text by a forward string_view splitter.
std::string_view ForwardField(std::string_view text, char delim, int n) {
    // Field 3 of kLine: begin goes from 0 to 5 to 10, the next comma is at 11, and the result is
    // "2".
    size_t begin = 0;
    // Any negative n gives the text after the last delimiter, or the whole text when it has none.
    if (n < 0) {
        for (size_t at = text.find(delim); at != std::string_view::npos;
             at = text.find(delim, begin))
            begin = at + 1;
        return text.substr(begin);
    }
    for (int k = 1; k < n; ++k) {
        const size_t at = text.find(delim, begin);
        // Fewer than n fields: the result is an empty view.
        if (at == std::string_view::npos) return {};
        begin = at + 1;
    }
    // The last field has no delimiter after it, so npos here means the rest of the text.
    const size_t end = text.find(delim, begin);
    return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// pText must point to a string that lives until the benchmarks have run, since the registered
// functions keep the pointer.
struct SFieldCase {
    const char *sName;
    const std::string *pText;
    int iField;
};
const SFieldCase kFieldCases[] = {
    {"80B/field1", &kLine, 1},  {"80B/field5", &kLine, 5},  {"80B/last", &kLine, -1},
    {"1000f/field1", &kRow, 1}, {"1000f/field5", &kRow, 5}, {"1000f/last", &kRow, -1},
};

// Case-free search and compare texts of n bytes: the match at the very end.
std::string Hay(size_t n) {
    // n must be at least 3; for n = 4 the result is "txYz". The filler never contains "xyz" in any
    // case, so a search has to pass over the whole text first.
    std::string s;
    while (s.size() < n) s += "the quick brown fox jumps over a lazy dog ";
    s.resize(n - 3);
    return s + "xYz";
}
const size_t kSizes[] = {4, 80, 4096};

// Registers name + "_Project" and name + "_Reference".
template <typename P, typename R>
void RegisterPair(const std::string &name, P project, R reference) {
    // RunWithMedianRatios pairs the results by these two suffixes; a changed suffix drops the pair
    // from the ratio table.
    benchmark::RegisterBenchmark((name + "_Project").c_str(), project);
    benchmark::RegisterBenchmark((name + "_Reference").c_str(), reference);
}

void RegisterAll() {
    for (const SFieldCase &c : kFieldCases) {
        const std::string base = std::string("fields/") + c.sName;
        // The benchmark functions run after RegisterAll has returned, so they capture the pointer
        // and the number by value, not the loop's reference c.
        const std::string *text = c.pText;
        const int n = c.iField;
        RegisterPair(
            base + "/char-buffer",
            [text, n](benchmark::State &st) {
                char out[256];
                for (auto _ : st) {
                    benchmark::DoNotOptimize(strfld(text->c_str(), ',', n, n, out, sizeof out));
                    // Makes the compiler treat out as read here, so that it cannot drop the writes
                    // into the buffer.
                    benchmark::ClobberMemory();
                }
            },
            [text, n](benchmark::State &st) {
                char out[256];
                for (auto _ : st) {
                    const std::string_view f = ForwardField(*text, ',', n);
                    // Cuts the field to 255 bytes to leave room for the terminator, so the
                    // reference also yields a bounded C string.
                    const size_t len = std::min(f.size(), sizeof out - 1);
                    std::memcpy(out, f.data(), len);
                    out[len] = '\0';
                    benchmark::DoNotOptimize(len);
                    benchmark::ClobberMemory();
                }
            });
        RegisterPair(
            base + "/CTxt",
            [text, n](benchmark::State &st) {
                CTxt out;
                for (auto _ : st) {
                    benchmark::DoNotOptimize(strfld(text->c_str(), ',', n, n, out));
                    benchmark::ClobberMemory();
                }
            },
            [text, n](benchmark::State &st) {
                // Declared outside the timed loop so that assign can reuse the string's capacity
                // instead of allocating in each round.
                std::string out;
                for (auto _ : st) {
                    out.assign(ForwardField(*text, ',', n));
                    benchmark::DoNotOptimize(out.data());
                    benchmark::ClobberMemory();
                }
            });
    }
    for (size_t size : kSizes) {
        const std::string n = std::to_string(size) + "B";
        const std::string hay = Hay(size);
        std::string upper = hay;
        // upper differs from hay in case only, so a case-free compare finds no early difference
        // and must read all the bytes.
        for (char &c : upper) c = kvt::ToUpperA(c);
        // The needle has the opposite case of "xYz" in each letter, so only a case-free search
        // finds it. Both find pairs below use this one reference.
        auto strcasestrRef = [hay](benchmark::State &st) {
            for (auto _ : st) benchmark::DoNotOptimize(strcasestr(hay.c_str(), "XyZ"));
        };
        RegisterPair(
            "find/" + n + "/FindNoCase",
            [hay](benchmark::State &st) {
                for (auto _ : st) benchmark::DoNotOptimize(FindNoCase(hay.c_str(), "XyZ"));
            },
            strcasestrRef);
        RegisterPair(
            "find/" + n + "/FindTextA",
            [hay](benchmark::State &st) {
                // Built before the loop, so the copy into the CTxt is not timed.
                const CTxt txt(hay.c_str());
                for (auto _ : st) benchmark::DoNotOptimize(txt.FindTextA("XyZ"));
            },
            strcasestrRef);
        RegisterPair(
            "compare/" + n + "/CompareNoCase",
            [hay, upper](benchmark::State &st) {
                for (auto _ : st)
                    benchmark::DoNotOptimize(CompareNoCase(hay.c_str(), upper.c_str(), 1));
            },
            [hay, upper](benchmark::State &st) {
                for (auto _ : st) benchmark::DoNotOptimize(strcasecmp(hay.c_str(), upper.c_str()));
            });
    }
}

}  // namespace

int main(int argc, char **argv) {
    // Registration has to come first, because the next call runs only what is registered by then.
    RegisterAll();
    return kvt_bench::RunWithMedianRatios(argc, argv);
}
