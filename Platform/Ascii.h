// The ASCII character layer: letters, digits, case maps and case-free comparison
// by the rules of the C locale, whatever locale the process runs in. Bytes 128 to
// 255 are neither letters nor digits and have no case; 'I' pairs with 'i' only.
// Every case-free comparison and case map of the system goes through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvt {

// The classes: 'A'..'Z'; 'a'..'z'; both; '0'..'9'; letters and digits; '0'..'9',
// 'a'..'f' and 'A'..'F'.
constexpr bool IsUpperA(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool IsLowerA(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool IsAlphaA(char c) {
    return IsUpperA(c) || IsLowerA(c);
}
constexpr bool IsDigitA(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsAlnumA(char c) {
    return IsAlphaA(c) || IsDigitA(c);
}
constexpr bool IsHexDigitA(char c) {
    return IsDigitA(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value 0..15 of a hexadecimal digit (either case); -1 for any other character.
constexpr int HexDigitValueA(char c) {
    if (IsDigitA(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 'a'..'z' to 'A'..'Z' and back; every other byte is returned as it is.
constexpr char ToUpperA(char c) {
    return IsLowerA(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char ToLowerA(char c) {
    return IsUpperA(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// The len bytes at text, case-mapped in place (embedded zero bytes included).
// REQUIRES: text is not null when len is above 0.
inline void MakeUpperA(char *text, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) text[i] = ToUpperA(text[i]);
}
inline void MakeLowerA(char *text, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) text[i] = ToLowerA(text[i]);
}
// Case-mapped copies of text.
inline std::string UpperA(std::string_view text) {
    std::string out(text);
    MakeUpperA(out.data(), out.size());
    return out;
}
inline std::string LowerA(std::string_view text) {
    std::string out(text);
    MakeLowerA(out.data(), out.size());
    return out;
}

// Orders a and b as strcasecmp orders them in the C locale: byte by byte after
// mapping 'A'..'Z' to lower case, bytes compared unsigned, a proper prefix first.
// Result: below 0, 0 or above 0. Zero bytes inside a view compare as bytes.
inline int CompareNoCaseA(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(ToLowerA(a[i]));
        const unsigned char cb = static_cast<unsigned char>(ToLowerA(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// true when a and b hold the same bytes after case mapping.
inline bool EqualNoCaseA(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCaseA(a, b) == 0;
}

// true when text begins with prefix without regard to case ("" begins every text).
inline bool StartsNoCaseA(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualNoCaseA(text.substr(0, prefix.size()), prefix);
}

// Fast forms for zero-terminated texts, on the C library's compare with a C locale
// of its own (Platform/Ascii.cpp).

// The order above for two zero-terminated texts. REQUIRES: a and b not null.
int CompareNoCaseA(const char *a, const char *b);

// How two zero-terminated texts relate without regard to case.
enum EMatchNoCase {
    kMatchEqual,     // equal
    kMatchDiffer,    // they differ at a position before either ends
    kMatchAShorter,  // a is a proper prefix of b
    kMatchBShorter,  // b is a proper prefix of a
};

// MatchNoCaseA for texts that CompareNoCaseA found unequal: never kMatchEqual.
// REQUIRES: a and b not null.
EMatchNoCase MatchUnequalNoCaseA(const char *a, const char *b);

// How a and b relate (above). Equal texts cost one library call, texts that differ
// early a few byte compares more; the longer text is read no further than about
// twice the length of the shorter one.
// REQUIRES: a and b not null.
inline EMatchNoCase MatchNoCaseA(const char *a, const char *b) {
    return CompareNoCaseA(a, b) == 0 ? kMatchEqual : MatchUnequalNoCaseA(a, b);
}

}  // namespace kvt
