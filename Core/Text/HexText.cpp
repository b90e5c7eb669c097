/*
 * Measures the leading run first and converts it in a second pass, so that the run can be
 * shortened in between.
 */
#include "Core/Text/HexText.h"

#include <cstddef>
#include <cstdint>

#include "Platform/Ascii.h"

namespace {

// Value of a character of a run: a hexadecimal digit, or 0 for the blank; -1 ends
// the run.
int RunDigit(char c) {
    return c == ' ' ? 0 : kvt::HexDigitValueA(c);
}

std::size_t RunLength(const char *text, std::size_t limit) {
    // The zero byte is no run character, so the scan stops there even without a limit.
    std::size_t len = 0;
    while (len < limit && RunDigit(text[len]) >= 0) ++len;
    return len;
}

int RunValue(const char *text, std::size_t len) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < len; ++i) {
        // Unsigned wrapping keeps the last eight digits: "123456789" gives 0x23456789.
        value = value * 16u + static_cast<std::uint32_t>(RunDigit(text[i]));
    }
    return static_cast<int>(value);
}

}  // namespace

int HexToInt(const char *text) {
    if (text == nullptr) return 0;
    return RunValue(text, RunLength(text, SIZE_MAX));
}

int HexTextToInt(const char *text) {
    if (text == nullptr) return 0;
    std::size_t len = RunLength(text, 99);
    while (len > 0 && text[len - 1] == ' ') --len;
    return RunValue(text, len);
}
