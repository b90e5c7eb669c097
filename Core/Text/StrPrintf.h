// StrPrintf: printf formatting into a std::string, for messages that the text and
// line-list files build. Kept in this header alone, so that every library that
// builds the text sources gets it without a source file of its own.
#pragma once

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <string>

// The text vsnprintf makes of fmt and its arguments, of any length; "" for a
// formatting error or an empty result. Numbers follow the process's locale.
// REQUIRES: fmt is not null.
inline std::string StrPrintf(const char *fmt, ...) __attribute__((format(KVT_PRINTF_KIND, 1, 2)));

inline std::string StrPrintf(const char *fmt, ...) {
    assert(fmt != nullptr);
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string s;
    if (n > 0) {
        s.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&s[0], s.size(), fmt, args);
        s.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return s;
}
