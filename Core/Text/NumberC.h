// Numbers in the C locale whatever the user's locale is: the white space of number
// texts (their digits are the ASCII layer's, Platform/Ascii.h), the atoi-like
// integer reader that the settings and the field readers share, and the fixed-point
// writer of the settings and the text class. Kept in this header alone, so that
// every library that builds those sources gets it without a source file of its own.
#pragma once

#include <cassert>
#include <charconv>
#include <climits>
#include <string>
#include <vector>

#include "Platform/Ascii.h"

// True for the white space of the C locale: blank, '\t', '\n', '\v', '\f', '\r'.
inline bool IsSpaceC(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The decimal integer at the start of text, read as atoi reads it in the C locale:
// leading white space, one optional sign, then digits up to the first other
// character; 0 when there are none. A value beyond the int range gives INT_MAX or
// INT_MIN. REQUIRES: text is not null.
inline int ParseIntC(const char *text) {
    assert(text != nullptr);
    const char *p = text;
    while (IsSpaceC(*p)) ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') bNegative = *p++ == '-';
    long long value = 0;
    const long long limit = bNegative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; kvt::IsDigitA(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > limit) value = limit;  // saturates; the digits after change nothing
    }
    return static_cast<int>(bNegative ? -value : value);
}

// "%.*f" of value in the C locale: decimals digits after the point (a negative
// count gives 6, as printf does). "" when the text cannot be made.
inline std::string FormatFixedC(double value, int decimals) {
    if (decimals < 0) decimals = 6;
    std::vector<char> buf(static_cast<size_t>(decimals) + 400);
    const std::to_chars_result r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                                 std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return std::string();
    return std::string(buf.data(), r.ptr);
}

// FormatFixedC(value, decimals) when that text has at most maxLen characters;
// else the shortest text that reads back as the same double ("1e+100"), which
// the C-locale readers take as well. For numbers whose readers take at most
// maxLen characters of a value.
inline std::string FormatFixedFitC(double value, int decimals, size_t maxLen) {
    std::string fixed = FormatFixedC(value, decimals);
    if (fixed.size() <= maxLen && !fixed.empty()) return fixed;
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
    if (r.ec != std::errc()) return fixed;
    return std::string(buf, r.ptr);
}
