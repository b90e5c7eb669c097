#include "Platform/Ascii.h"

#include <locale.h>
#include <string.h>
#include <strings.h>

#include <cassert>

namespace kvt {

namespace {

// The C locale as an object of its own, so the compare ignores the process locale.
// Null when it cannot be made; the plain loops take over then.
locale_t CLocale() {
    static const locale_t loc = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// 0 when the n bytes at a and b are equal without regard to case. REQUIRES: neither
// holds a zero byte within n.
int CompareBlock(const char *a, const char *b, std::size_t n) {
    if (locale_t loc = CLocale()) return strncasecmp_l(a, b, n, loc);
    return CompareNoCaseA(std::string_view(a, n), std::string_view(b, n));
}

}  // namespace

int CompareNoCaseA(const char *a, const char *b) {
    assert(a != nullptr && b != nullptr);
    if (locale_t loc = CLocale()) return strcasecmp_l(a, b, loc);
    return CompareNoCaseA(std::string_view(a), std::string_view(b));
}

EMatchNoCase MatchNoCaseA(const char *a, const char *b) {
    assert(a != nullptr && b != nullptr);
    auto ended = [](char ca, char cb) {
        if (ca == '\0' && cb == '\0') return kMatchEqual;
        return ca == '\0' ? kMatchAShorter : kMatchBShorter;
    };
    // Most texts differ or end within their first bytes.
    for (int i = 0; i < 16; ++i, ++a, ++b) {
        if (*a == '\0' || *b == '\0') return ended(*a, *b);
        if (*a != *b && ToLowerA(*a) != ToLowerA(*b)) return kMatchDiffer;
    }
    // Longer equal runs are compared in blocks that double in size.
    for (std::size_t block = 64;; block *= 2) {
        const std::size_t la = strnlen(a, block);
        const std::size_t lb = strnlen(b, block);
        const std::size_t n = la < lb ? la : lb;
        if (CompareBlock(a, b, n) != 0) return kMatchDiffer;
        if (n < block) return ended(a[n], b[n]);
        a += n;
        b += n;
    }
}

}  // namespace kvt
