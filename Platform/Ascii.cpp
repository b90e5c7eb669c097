#include "Platform/Ascii.h"

#include <locale.h>
#include <string.h>
#ifdef _WIN32
// The C runtime's names for the locale object and its compares.
using locale_t = _locale_t;
#define newlocale(mask, name, base) _create_locale(LC_CTYPE, name)
#define strncasecmp_l _strnicmp_l
#define strcasecmp_l _stricmp_l
#else
#include <strings.h>
#endif

#include <cassert>

namespace kvt {

namespace {

// The C locale as an object of its own, so the compares ignore the process locale.
// Null until it is made, or when it cannot be made: the plain loops serve then.
const locale_t g_cLocale = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));

// The length of the shorter of the zero-terminated texts a and b, found in blocks
// that double in size, so the longer one is read no further than twice that.
std::size_t ShorterLength(const char *a, const char *b) {
    std::size_t done = 0;
    for (std::size_t block = 64;; block *= 2) {
        const std::size_t la = strnlen(a + done, block);
        const std::size_t lb = strnlen(b + done, block);
        if (la < block || lb < block) return done + (la < lb ? la : lb);
        done += block;
    }
}

// 0 when the first n bytes of a and b are equal without regard to case (stopping at
// a zero byte in both).
int CompareHead(const char *a, const char *b, std::size_t n) {
    if (g_cLocale != static_cast<locale_t>(0)) return strncasecmp_l(a, b, n, g_cLocale);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(ToLowerA(a[i]));
        const unsigned char cb = static_cast<unsigned char>(ToLowerA(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) break;
    }
    return 0;
}

// CompareNoCaseA without the C locale object, kept out of its fast path.
__attribute__((noinline, cold)) int CompareNoCaseLoop(const char *a, const char *b) {
    return CompareNoCaseA(std::string_view(a), std::string_view(b));
}

}  // namespace

int CompareNoCaseA(const char *a, const char *b) {
    assert(a != nullptr && b != nullptr);
    if (g_cLocale != static_cast<locale_t>(0)) return strcasecmp_l(a, b, g_cLocale);
    return CompareNoCaseLoop(a, b);
}

EMatchNoCase MatchUnequalNoCaseA(const char *a, const char *b) {
    assert(a != nullptr && b != nullptr);
    // They differ before either ends, or the shorter is a prefix of the longer: most
    // texts tell which within their first bytes.
    for (int i = 0; i < 16; ++i, ++a, ++b) {
        if (*a == '\0') return kMatchAShorter;  // unequal, so b goes on
        if (*b == '\0') return kMatchBShorter;
        if (ToLowerA(*a) != ToLowerA(*b)) return kMatchDiffer;
    }
    const std::size_t n = ShorterLength(a, b);
    if (CompareHead(a, b, n) != 0) return kMatchDiffer;
    return a[n] == '\0' ? kMatchAShorter : kMatchBShorter;
}

}  // namespace kvt
