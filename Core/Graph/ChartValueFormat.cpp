/*
 * Walks a printf format by hand before it reaches snprintf, where a wrong conversion would read an
 * argument that was not passed.
 */
#include "Core/Graph/ChartValueFormat.h"

#include <cstdio>
#include <cstring>

bool IsChartValueFormat(const char *format) {
    if (format == nullptr) return false;
    int nConversions = 0;
    for (const char *p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        // "%5.1f%%" passes with one conversion. "%d" and "%*f" fail at the letter check, as does a
        // "%" at the end.
        if (*p == '%') continue;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        if (*p == '\0' || std::strchr("eEfFgG", *p) == nullptr) return false;
        ++nConversions;
    }
    return nConversions == 1;
}

std::string FormatChartValue(const char *format, double value) {
    if (!IsChartValueFormat(format)) return std::string();
    char buf[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // snprintf ends the text within buf even when it has to cut it.
    int n = std::snprintf(buf, sizeof buf, format, value);
#pragma GCC diagnostic pop
    if (n < 0) return std::string();
    return std::string(buf);
}
