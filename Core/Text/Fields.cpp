#include "Core/Text/Fields.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Core/Text/NumberC.h"
#include "Core/Text/Txt.h"
#include "Platform/Ascii.h"

namespace {

// The next separator at or after p, or null: with the blank delimiter the last
// blank of a run. The zero byte separates nothing. Fields are short, so a plain
// loop beats a library call here.
inline const char *NextSeparator(const char *p, char delim) {
    if (delim == '\0') return nullptr;
    for (;; ++p) {
        if (*p == delim) {
            if (delim != ' ' || p[1] != ' ') return p;
        } else if (*p == '\0') {
            return nullptr;
        }
    }
}

// Fields found in a text: iRc above 0 with the byte range [pBegin, pEnd), 0 no
// such field (empty result), -1 a reversed range.
struct SRange {
    int iRc;
    const char *pBegin;
    const char *pEnd;
};

// true when [p, end) holds a character other than the blank.
bool HasNonBlank(const char *p, const char *end) {
    for (; p < end; ++p)
        if (*p != ' ') return true;
    return false;
}

// Fields f..l (1 <= f <= l, as given) found in one forward pass, without counting
// the fields of the whole text: a range past the last field is cut to it.
__attribute__((always_inline)) inline SRange FindForward(const char *text, char delim, long long f,
                                                         long long l) {
    const char *p = text;
    if (delim == ' ')
        while (*p == ' ') ++p;
    // Field k starts after separator k - 1 and ends after separator k.
    long long k = 1;
    const char *begin = (f == 1) ? p : nullptr;
    const char *end = nullptr;
    const char *lastSep = nullptr;
    for (const char *s = NextSeparator(p, delim); s != nullptr; s = NextSeparator(s + 1, delim)) {
        lastSep = s;
        if (k == l) {
            end = s + 1;
            break;
        }
        ++k;
        if (k == f) begin = s + 1;
    }
    if (begin == nullptr) return {0, nullptr, nullptr};  // fewer than f - 1 separators
    if (end == nullptr) {
        // The range reaches the end. What follows the last separator is a field only
        // when it holds more than blanks; else the text's last field ends there.
        const char *rest = lastSep != nullptr ? lastSep + 1 : p;
        const char *textEnd = rest + std::strlen(rest);
        if (HasNonBlank(rest, textEnd)) {
            end = textEnd;
        } else {
            if (begin >= rest) return {0, nullptr, nullptr};  // field f would be that empty tail
            end = rest;
        }
    }
    return {1, begin, end};
}

// Fields f..l counted from the end (f <= l <= -1, as given; f -99 standing for the
// first field when there are fewer than 99) of a text whose delimiter is not the
// blank, found from its end without counting its fields.
SRange FindFromEnd(const char *text, char delim, long long f, long long l) {
    const char *textEnd = text + std::strlen(text);
    const char *e = textEnd;
    while (e > text && e[-1] == ' ') --e;
    if (!HasNonBlank(text, e)) return {0, nullptr, nullptr};  // no field at all
    // A text ending in the delimiter has no field after its last separator.
    const long long tail = e[-1] == delim ? 1 : 0;
    // Counted from the end (0 the last separator): field f begins after separator
    // jF and field l ends after separator jL (jL -1: at the end of the text).
    const long long jF = -f - 1 + tail;
    const long long jL = -l - 2 + tail;
    const char *sepF = nullptr;
    const char *sepL = nullptr;
    const char *firstSep = nullptr;
    long long j = 0;
    for (const char *q = e; (sepF == nullptr || (jL >= 0 && sepL == nullptr)) && q > text;) {
        --q;
        if (*q != delim) continue;
        if (j == jF) sepF = q;
        if (j == jL) sepL = q;
        firstSep = q;
        ++j;
    }
    // j is now the number of separators whenever one of the two was not found.
    const char *begin;
    if (sepF != nullptr) {
        begin = sepF + 1;
    } else if (j == jF || f == -99) {
        begin = text;  // field f is the first one
    } else {
        return {0, nullptr, nullptr};  // fewer fields than -f
    }
    const char *end;
    if (jL < 0) {
        end = textEnd;
    } else if (sepL != nullptr) {
        end = sepL + 1;
    } else {
        // l reaches before the first field: the range ends with field 1.
        end = firstSep != nullptr ? firstSep + 1 : textEnd;
    }
    return {1, begin, end};
}

// The last field of text for a delimiter other than the blank and the zero byte: the
// range FindFromEnd gives for (-1, -1), less the separator it may end with, in one
// backward pass.
inline SRange FindLastField(const char *text, char delim) {
    const char *const textEnd = text + std::strlen(text);
    const char *e = textEnd;
    while (e > text && e[-1] == ' ') --e;
    if (e == text) return {0, nullptr, nullptr};  // no field at all
    // A text ending in the delimiter has its last field before that separator.
    const bool bTail = e[-1] == delim;
    const char *begin = bTail ? e - 1 : e;
    while (begin > text && begin[-1] != delim) --begin;
    return {1, begin, bTail ? e - 1 : textEnd};
}

// Fields first..last of text (strfld's numbering).
__attribute__((always_inline)) inline SRange FindFieldRange(const char *text, char delim, int first,
                                                            int last) {
    if (last == 0) last = first;
    if (first != 0 && first > last) return {-1, nullptr, nullptr};
    if (text == nullptr) return {0, nullptr, nullptr};
    // Most calls name fields from the start, or the last ones: those need no count.
    if (first != 99 && first >= 0 && last > 0)
        return FindForward(text, delim, first == 0 ? 1 : first, last);
    if (delim != '\0' && delim != ' ' && first < 0 && last < 0 && last != -99)
        return first == -1 && last == -1 ? FindLastField(text, delim)
                                         : FindFromEnd(text, delim, first, last);

    const long long n = StrCountFields(text, delim);
    long long f = first;
    long long l = last;
    if (f == 99 && n < 99) f = n;
    if (f == -99 && n < 99) f = -n;
    if ((f < 0 ? -f : f) > n) return {0, nullptr, nullptr};
    if (l > n) l = n;
    if (l < -n) l = -n;
    if (f < 0) f = n + f + 1;
    if (l < 0) l = n + l + 1;
    if (l == 0) return {0, nullptr, nullptr};
    if (f == 0) f = 1;
    if (l < f) return {-1, nullptr, nullptr};
    return FindForward(text, delim, f, l);
}

// Copies [begin, end) into out of size bytes, cut to size - 1 characters, without a
// trailing delimiter. Returns the length stored.
int CopyRange(const char *begin, const char *end, char delim, char *out, int size) {
    size_t len = static_cast<size_t>(end - begin);
    if (len > static_cast<size_t>(size - 1)) len = static_cast<size_t>(size - 1);
    if (len > 0 && begin[len - 1] == delim) --len;
    std::memcpy(out, begin, len);
    out[len] = '\0';
    return static_cast<int>(len);
}

// The first byte at or after p that is delim or the zero byte. Unrolled, since a
// field is a few bytes and the loop's own branch would cost as much as the test.
inline const char *FieldEnd(const char *p, char delim) {
    for (;; p += 4) {
        if (p[0] == delim || p[0] == '\0') return p;
        if (p[1] == delim || p[1] == '\0') return p + 1;
        if (p[2] == delim || p[2] == '\0') return p + 2;
        if (p[3] == delim || p[3] == '\0') return p + 3;
    }
}

// Field n (n >= 1, n not 99) of text for a delimiter other than the blank and the
// zero byte, the call nearly every reader makes: the range FindForward gives for
// (n, n), found in one pass without its bookkeeping. pEnd is the separator after the
// field (or the end of the text), so the range holds no delimiter.
inline SRange FindOneField(const char *text, char delim, int n) {
    const char *p = text;
    for (int k = 1; k < n; ++k) {
        p = FieldEnd(p, delim);
        if (*p == '\0') return {0, nullptr, nullptr};
        ++p;
    }
    const char *const begin = p;
    p = FieldEnd(p, delim);
    // The last field is one only when it holds more than blanks.
    if (*p == '\0' && !HasNonBlank(begin, p)) return {0, nullptr, nullptr};
    return {1, begin, p};
}

// true when strfld's fields (first, last) are the single field first counted from
// the start, under a delimiter that FindOneField handles.
inline bool IsOneFieldFromStart(char delim, int first, int last) {
    return first > 0 && first != 99 && (last == first || last == 0) && delim != ' ' &&
           delim != '\0';
}

// Copies the len bytes at src to out and terminates them. Fields are mostly short:
// those move in at most two overlapping words, without a library call.
inline void CopyField(char *out, const char *src, size_t len) {
    if (len >= 8 && len <= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, src, 8);
        std::memcpy(&tail, src + len - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + len - 8, &tail, 8);
    } else if (len >= 4 && len < 8) {
        std::uint32_t head, tail;
        std::memcpy(&head, src, 4);
        std::memcpy(&tail, src + len - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + len - 4, &tail, 4);
    } else if (len < 4) {
        for (size_t i = 0; i < len; ++i) out[i] = src[i];
    } else {
        std::memcpy(out, src, len);
    }
    out[len] = '\0';
}

// strfld's every other case: the full field-number rules.
__attribute__((noinline)) int StrfldGeneral(const char *text, char delim, int first, int last,
                                            char *out, int size) {
    if (out != nullptr && size > 0) out[0] = '\0';
    const SRange r = FindFieldRange(text, delim, first, last);
    if (r.iRc <= 0) return r.iRc;
    if (out == nullptr || size < 1) return 0;
    return CopyRange(r.pBegin, r.pEnd, delim, out, size);
}

// The same for the CTxt form.
__attribute__((noinline)) int StrfldGeneral(const char *text, char delim, int first, int last,
                                            CTxt &out) {
    const SRange r = FindFieldRange(text, delim, first, last);
    if (r.iRc <= 0) {
        out.SetTxt("");
        return r.iRc;
    }
    const char *begin = r.pBegin;
    size_t len = static_cast<size_t>(r.pEnd - begin);
    if (len > static_cast<size_t>(kFieldTxtLimit)) len = kFieldTxtLimit;
    if (len > 0 && begin[len - 1] == delim) --len;
    // ReadFromRam copies through the string's own storage rules, so text may lie in out.
    out.ReadFromRam(begin, static_cast<int>(len));
    return static_cast<int>(len);
}

// Field n of text into buf (100 bytes); returns false when it is missing or empty.
bool ReadNumberField(const char *text, char delim, int n, char (&buf)[100]) {
    return strfld(text, delim, n, n, buf, sizeof buf) > 0;
}

// atof in the C locale.
double ParseCDouble(const char *s) {
    while (IsSpaceC(*s)) ++s;
    bool bNeg = false;
    if (*s == '+' || *s == '-') bNeg = (*s++ == '-');
    if (*s == '-' || *s == '+') return 0.0;
    const char *end = s + std::strlen(s);
    double v = 0.0;
    std::from_chars_result r;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && (kvt::IsHexDigitA(s[2]) || s[2] == '.')) {
        r = std::from_chars(s + 2, end, v, std::chars_format::hex);
        if (r.ec == std::errc::invalid_argument) v = 0.0;  // "0x." reads as 0
    } else {
        r = std::from_chars(s, end, v, std::chars_format::general);
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Fields hold at most 99 characters, so only the exponent can take the
        // value out of range: a negative one towards 0, a positive one beyond.
        const char *e = s;
        const bool bHex = s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
        while (e < r.ptr && !(bHex ? (*e == 'p' || *e == 'P') : (*e == 'e' || *e == 'E'))) ++e;
        v = (e + 1 < r.ptr && e[1] == '-') ? 0.0 : HUGE_VAL;
    }
    return bNeg ? -v : v;
}

bool IsQuoteTrim(char c, char ch) {
    return c == ' ' || c == '\t' || c == '"' || c == '\'' || (c == ch && c != '\0');
}

}  // namespace

int StrCountFields(const char *text, char delim) {
    if (text == nullptr) return 0;
    const char *p = text;
    while (*p == ' ') ++p;
    const char *end = p + std::strlen(p);
    if (delim != ' ')
        while (end > p && end[-1] == ' ') --end;
    if (end == p) return 0;
    long long nSep = 0;
    for (const char *q = p; q < end; ++q)
        if (*q == delim && (delim != ' ' || q + 1 == end || q[1] != ' ')) ++nSep;
    const long long n = nSep + (end[-1] == delim ? 0 : 1);
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

int strfld(const char *text, char delim, int first, int last, char *out, int size) {
    if (!IsOneFieldFromStart(delim, first, last) || text == nullptr || out == nullptr ||
        size < 1)
        return StrfldGeneral(text, delim, first, last, out, size);
    const SRange r = FindOneField(text, delim, first);
    size_t len = static_cast<size_t>(r.pEnd - r.pBegin);  // 0 when the field is missing
    if (len > static_cast<size_t>(size - 1)) len = static_cast<size_t>(size - 1);
    CopyField(out, r.pBegin, len);
    return static_cast<int>(len);
}

int strfld(const char *text, char delim, int first, int last, CTxt &out) {
    if (!IsOneFieldFromStart(delim, first, last) || text == nullptr)
        return StrfldGeneral(text, delim, first, last, out);
    const SRange r = FindOneField(text, delim, first);
    size_t len = static_cast<size_t>(r.pEnd - r.pBegin);  // 0 when the field is missing
    if (len > static_cast<size_t>(kFieldTxtLimit)) len = kFieldTxtLimit;
    out.ReadFromRam(r.pBegin, static_cast<int>(len));
    return static_cast<int>(len);
}

int StrFldInt(const char *text, char delim, int n) {
    char buf[100];
    if (!ReadNumberField(text, delim, n, buf)) return 0;
    return ParseIntC(buf);
}

double StrFldFloat(const char *text, char delim, int n) {
    char buf[100];
    if (!ReadNumberField(text, delim, n, buf)) return 0.0;
    return ParseCDouble(buf);
}

double StrFldFloat(const std::string &text, char delim, int n) {
    return StrFldFloat(text.c_str(), delim, n);
}

int CompareNoCaseUnequal(const char *a, const char *b, int mode) {
    switch (kvt::MatchUnequalNoCaseA(a, b)) {
        case kvt::kMatchEqual:
            return 0;
        case kvt::kMatchDiffer:
            return 1;
        case kvt::kMatchAShorter:
            return mode == 1 ? 2 : 0;
        case kvt::kMatchBShorter:
            break;
    }
    return (mode == 1 || mode == 2) ? 2 : 0;
}

int FindNoCase(const char *text, const char *search) {
    if (text == nullptr || search == nullptr) return -1;
    if (*search == '\0') return 0;
    const size_t m = std::strlen(search);
    const size_t n = std::strlen(text);
    if (n < m) return -1;
    // Candidates are the places of the first character in either case; memchr finds
    // them, the rest is compared only there.
    const char lower = kvt::ToLowerA(search[0]);
    const char upper = kvt::ToUpperA(search[0]);
    const char *const last = text + (n - m);  // the last place a match can start
    auto next = [last](const char *from, char c) {
        return from > last ? nullptr
                           : static_cast<const char *>(
                                 std::memchr(from, c, static_cast<size_t>(last - from) + 1));
    };
    const char *pLower = next(text, lower);
    const char *pUpper = lower == upper ? nullptr : next(text, upper);
    while (pLower != nullptr || pUpper != nullptr) {
        const bool bLower = pUpper == nullptr || (pLower != nullptr && pLower < pUpper);
        const char *p = bLower ? pLower : pUpper;
        size_t k = 1;
        while (k < m && kvt::ToUpperA(p[k]) == kvt::ToUpperA(search[k])) ++k;
        if (k == m) return static_cast<int>(p - text);
        if (bLower) {
            pLower = next(p + 1, lower);
        } else {
            pUpper = next(p + 1, upper);
        }
    }
    return -1;
}

int FindNoCaseAt(const char *text, const char *search) {
    if (text == nullptr || search == nullptr) return -1;
    if (*search == '\0') return 0;
    for (const char *p = text; *p != '\0'; ++p)
        if (CompareNoCase(search, p, 0) == 0) return static_cast<int>(p - text);
    return -1;
}

int FindChar(char ch, const char *text) {
    if (text == nullptr || ch == '\0') return -1;
    const char *p = std::strchr(text, ch);
    return p == nullptr ? -1 : static_cast<int>(p - text);
}

int StrLowerAZ(char *text) {
    if (text == nullptr) return 0;
    kvt::MakeLowerA(text, std::strlen(text));
    return 0;
}

int StrTrimBlanks(char *text) {
    if (text == nullptr) return 0;
    const size_t oldLen = std::strlen(text);
    size_t b = 0;
    while (b < oldLen && (text[b] == ' ' || text[b] == '\t')) ++b;
    size_t e = oldLen;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    const size_t len = e - b;
    if (b > 0) std::memmove(text, text + b, len);
    std::memset(text + len, 0, oldLen - len);
    return static_cast<int>(len);
}

int StrTrimQuotes(char *text, char ch) {
    if (text == nullptr) return 0;
    const size_t oldLen = std::strlen(text);
    size_t b = 0;
    while (b < oldLen && IsQuoteTrim(text[b], ch)) ++b;
    size_t e = oldLen;
    while (e > b && IsQuoteTrim(text[e - 1], ch)) --e;
    const size_t len = e - b;
    if (b > 0) std::memmove(text, text + b, len);
    text[len] = '\0';
    return static_cast<int>(len);
}

int StrTrimZeros(char *text, int flag) {
    if (text == nullptr) return 0;
    size_t len = std::strlen(text);
    char *point = std::strchr(text, '.');
    if (point == nullptr) return static_cast<int>(len);
    const size_t pos = static_cast<size_t>(point - text);
    bool bAllZeros = true;
    for (size_t i = pos + 1; i < len; ++i) {
        if (text[i] < '0' || text[i] > '9') return static_cast<int>(len);
        if (text[i] != '0') bAllZeros = false;
    }
    if (flag == 0 && !bAllZeros) return static_cast<int>(len);
    while (len > pos + 1 && text[len - 1] == '0') --len;
    if (len == pos + 1) len = pos;
    text[len] = '\0';
    return static_cast<int>(len);
}

int StrGetExt(char *path, char *out, int outSize) {
    if (out != nullptr && outSize > 0) out[0] = '\0';
    if (path == nullptr) return 0;
    char *dot = std::strrchr(path, '.');
    for (char *p = (dot == nullptr ? path : dot); *p != '\0'; ++p)
        if (*p == '\\') *p = '/';
    if (out == nullptr || outSize < 1 || dot == nullptr) return 0;
    if (std::strchr(dot, '/') != nullptr) return 0;  // the '.' belongs to a folder name
    int len = 0;
    for (const char *p = dot + 1; *p != '\0' && len < outSize - 1; ++p, ++len) {
        out[len] = kvt::ToLowerA(*p);
    }
    out[len] = '\0';
    return len;
}
