// Symbols for benchmark data: distinct letter strings, one per number.
#pragma once

#include <string>

namespace kvt_bench {

// The symbol of item i (i >= 0): letters only, a different one for every i.
inline std::string LetterSymbol(int i) {
    std::string symbol;
    for (int n = i + 1; n > 0; n /= 26) symbol += static_cast<char>('A' + n % 26);
    return symbol;
}

}  // namespace kvt_bench
