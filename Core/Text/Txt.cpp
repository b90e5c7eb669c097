#include "Core/Text/Txt.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/StringTable.h"
#include "Platform/Ascii.h"
#include "Platform/SysError.h"
#include "Platform/TaskAlloc.h"

namespace {

// Fill pattern of released heap blocks: a buffer at this address is never freed.
const std::uintptr_t kFreedPattern = 0xFEEEFEEE;

// Longest system message text that GetSysErrMsg keeps.
const int kSysErrMsgLimit = 999;

// true when c is a character of list (the zero byte never is).
bool InList(char c, const char *list) {
    return c != '\0' && std::strchr(list, c) != nullptr;
}

const char kHexDigits[] = "0123456789ABCDEF";

// value as eight upper-case hexadecimal digits, of which the last `keep` are returned.
std::string HexTail(std::uint32_t value, int keep) {
    char buf[9];
    for (int i = 7; i >= 0; --i) {
        buf[i] = kHexDigits[value & 0xF];
        value >>= 4;
    }
    buf[8] = '\0';
    return std::string(buf + 8 - keep, static_cast<size_t>(keep));
}

// ---- Message-style formatting ----

// How an argument slot is read from the argument list.
enum class SlotType { kUnknown, kInt, kUInt, kLong, kULong, kLLong, kULLong, kPtr };

// One insert of a message source: %n with its printf conversion.
struct MsgInsert {
    int iNum = 0;                      // insert number 1..99: the first slot it reads
    int nStars = 0;                    // '*' widths and precisions, read from the first slots
    std::string sFormat;               // the printf conversion, '%' included
    char cConv = 's';                  // conversion character
    SlotType eValue = SlotType::kPtr;  // how the value slot is read
};

// One piece of a parsed message source: literal text or an insert.
struct MsgPiece {
    bool bInsert = false;
    std::string sText;
    MsgInsert ins;
};

// Parses the printf conversion between the exclamation marks that start at *pp (after
// the first '!'); on success *pp points after the closing '!'. false when malformed.
bool ParseInsertFormat(const char **pp, MsgInsert *ins) {
    const char *p = *pp;
    std::string fmt = "%";
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') fmt += *p++;
    for (int part = 0; part < 2; ++part) {
        if (part == 1) {
            if (*p != '.') break;
            fmt += *p++;
        }
        if (*p == '*') {
            ++ins->nStars;
            fmt += *p++;
        } else {
            int nDigits = 0;
            while (kvt::IsDigitA(*p)) {
                if (++nDigits > 6) return false;
                fmt += *p++;
            }
        }
    }
    int iLong = 0;  // 0 none, 1 long, 2 long long
    bool bShort = false;
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
        iLong = 2;
        fmt += "ll";
        p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
        p += 3;
    } else if (p[0] == 'l' && p[1] == 'l') {
        iLong = 2;
        fmt += "ll";
        p += 2;
    } else if (p[0] == 'l') {
        iLong = 1;
        fmt += 'l';
        p += 1;
    } else if (p[0] == 'h' && p[1] == 'h') {
        bShort = true;
        fmt += "hh";
        p += 2;
    } else if (p[0] == 'h') {
        bShort = true;
        fmt += 'h';
        p += 1;
    }
    const char conv = *p;
    if (conv == '\0' || std::strchr("diuoxXcsp", conv) == nullptr) return false;
    ++p;
    if (*p != '!') return false;
    ++p;
    switch (conv) {
        case 'd':
        case 'i':
            ins->eValue = iLong == 2   ? SlotType::kLLong
                          : iLong == 1 ? SlotType::kLong
                                       : SlotType::kInt;
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            ins->eValue = iLong == 2   ? SlotType::kULLong
                          : iLong == 1 ? SlotType::kULong
                                       : SlotType::kUInt;
            break;
        default:  // c, s, p: no length prefix (wide forms are not supported)
            if (iLong != 0 || bShort) return false;
            ins->eValue = conv == 'c' ? SlotType::kInt : SlotType::kPtr;
            break;
    }
    fmt += conv;
    ins->sFormat = fmt;
    ins->cConv = conv;
    *pp = p;
    return true;
}

// Splits src into literal pieces and inserts. Result 0, or -3 for a malformed insert.
int ParseMessage(const char *src, std::vector<MsgPiece> *pieces) {
    std::string lit;
    auto flush = [&]() {
        if (!lit.empty()) {
            MsgPiece piece;
            piece.sText.swap(lit);
            pieces->push_back(std::move(piece));
            lit.clear();
        }
    };
    const char *p = src;
    while (*p != '\0') {
        if (*p != '%') {
            lit += *p++;
            continue;
        }
        ++p;
        const char c = *p;
        if (c == '\0') break;  // a lone '%' at the end gives nothing
        if (c == '0') break;   // %0 ends the message
        if (kvt::IsDigitA(c)) {
            MsgInsert ins;
            ins.iNum = *p++ - '0';
            if (kvt::IsDigitA(*p)) ins.iNum = ins.iNum * 10 + (*p++ - '0');
            if (*p == '!') {
                ++p;
                if (!ParseInsertFormat(&p, &ins)) return -3;
            } else {
                ins.sFormat = "%s";
            }
            flush();
            MsgPiece piece;
            piece.bInsert = true;
            piece.ins = ins;
            pieces->push_back(std::move(piece));
            continue;
        }
        ++p;
        if (c == 'n') {
            lit += "\r\n";
        } else if (c == 'r') {
            lit += '\r';
        } else if (c == 't') {
            lit += '\t';
        } else {
            lit += c;  // %%, %., %!, %space and any other character
        }
    }
    flush();
    return 0;
}

// Appends the text of snprintf(fmt, args...) to out; false when out would exceed the
// formatting limit.
template <typename... Args>
bool AppendPrintf(std::string *out, const char *fmt, Args... args) {
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n < 0 || static_cast<long long>(out->size()) + n > CTxt::kFormatLimit) return false;
    const size_t old = out->size();
    out->resize(old + static_cast<size_t>(n) + 1);
    std::snprintf(&(*out)[old], static_cast<size_t>(n) + 1, fmt, args...);
    out->resize(old + static_cast<size_t>(n));
    return true;
}

// Formats one insert with its star values; false when the result grows too long.
template <typename T>
bool AppendInsert(std::string *out, const MsgInsert &ins, const int *stars, T value) {
    const char *fmt = ins.sFormat.c_str();
    if (ins.nStars == 2) return AppendPrintf(out, fmt, stars[0], stars[1], value);
    if (ins.nStars == 1) return AppendPrintf(out, fmt, stars[0], value);
    return AppendPrintf(out, fmt, value);
}

// Formats src with the arguments of args into out. Result 0, or the negative code of
// FormatMessageA.
int FormatMessageText(const char *src, va_list args, std::string *out) {
    if (src == nullptr) return -1;
    std::vector<MsgPiece> pieces;
    if (ParseMessage(src, &pieces) != 0) return -3;

    // Type of every slot, taken from the first insert that reads it.
    std::vector<SlotType> types;
    auto want = [&types](int slot, SlotType type) {
        if (static_cast<int>(types.size()) < slot)
            types.resize(static_cast<size_t>(slot), SlotType::kUnknown);
        if (types[static_cast<size_t>(slot - 1)] == SlotType::kUnknown)
            types[static_cast<size_t>(slot - 1)] = type;
    };
    for (const MsgPiece &piece : pieces) {
        if (!piece.bInsert) continue;
        for (int k = 0; k < piece.ins.nStars; ++k) want(piece.ins.iNum + k, SlotType::kInt);
        want(piece.ins.iNum + piece.ins.nStars, piece.ins.eValue);
    }

    // Read the slots in order; the raw value keeps the bits of what was passed.
    std::vector<std::uint64_t> slots(types.size(), 0);
    va_list ap;
    va_copy(ap, args);
    for (size_t i = 0; i < types.size(); ++i) {
        switch (types[i]) {
            case SlotType::kInt:
                slots[i] = static_cast<std::uint64_t>(static_cast<std::int64_t>(va_arg(ap, int)));
                break;
            case SlotType::kUInt:
                slots[i] = va_arg(ap, unsigned int);
                break;
            case SlotType::kLong:
                slots[i] = static_cast<std::uint64_t>(static_cast<std::int64_t>(va_arg(ap, long)));
                break;
            case SlotType::kULong:
                slots[i] = va_arg(ap, unsigned long);
                break;
            case SlotType::kLLong:
                slots[i] = static_cast<std::uint64_t>(va_arg(ap, long long));
                break;
            case SlotType::kULLong:
                slots[i] = va_arg(ap, unsigned long long);
                break;
            case SlotType::kPtr:
                slots[i] = reinterpret_cast<std::uintptr_t>(va_arg(ap, const void *));
                break;
            case SlotType::kUnknown:
                slots[i] = va_arg(ap, std::uintptr_t);
                break;
        }
    }
    va_end(ap);

    out->clear();
    for (const MsgPiece &piece : pieces) {
        if (!piece.bInsert) {
            if (static_cast<long long>(out->size() + piece.sText.size()) > CTxt::kFormatLimit)
                return -2;
            *out += piece.sText;
            continue;
        }
        const MsgInsert &ins = piece.ins;
        int stars[2] = {0, 0};
        for (int k = 0; k < ins.nStars; ++k)
            stars[k] = static_cast<int>(slots[static_cast<size_t>(ins.iNum - 1 + k)]);
        const std::uint64_t raw = slots[static_cast<size_t>(ins.iNum - 1 + ins.nStars)];
        bool bOk = true;
        switch (ins.eValue) {
            case SlotType::kInt:
                bOk = AppendInsert(out, ins, stars, static_cast<int>(raw));
                break;
            case SlotType::kUInt:
                bOk = AppendInsert(out, ins, stars, static_cast<unsigned int>(raw));
                break;
            case SlotType::kLong:
                bOk = AppendInsert(out, ins, stars, static_cast<long>(raw));
                break;
            case SlotType::kULong:
                bOk = AppendInsert(out, ins, stars, static_cast<unsigned long>(raw));
                break;
            case SlotType::kLLong:
                bOk = AppendInsert(out, ins, stars, static_cast<long long>(raw));
                break;
            case SlotType::kULLong:
                bOk = AppendInsert(out, ins, stars, static_cast<unsigned long long>(raw));
                break;
            case SlotType::kPtr:
            case SlotType::kUnknown:
                if (ins.cConv == 's') {
                    const char *text =
                        reinterpret_cast<const char *>(static_cast<std::uintptr_t>(raw));
                    bOk = AppendInsert(out, ins, stars, text != nullptr ? text : "(null)");
                } else {
                    bOk = AppendInsert(out, ins, stars,
                                       reinterpret_cast<void *>(static_cast<std::uintptr_t>(raw)));
                }
                break;
        }
        if (!bOk) return -2;
    }
    return 0;
}

}  // namespace

// ---- Lifetime and state ----

CTxt::CTxt() : m_pBuf(nullptr), m_iLen(0), m_iSize(0) {}

CTxt::CTxt(const char *text) : CTxt() {
    SetTxt(text);
}

CTxt::CTxt(const CTxt &other) : CTxt() {
    if (other.HasBlock()) SetRaw(other.m_pBuf, other.m_iLen);
}

CTxt::CTxt(CTxt &&other) noexcept
    : m_pBuf(other.m_pBuf), m_iLen(other.m_iLen), m_iSize(other.m_iSize) {
    other.Reset();
}

CTxt::~CTxt() {
    Free();
}

bool CTxt::HasBlock() const {
    return m_pBuf != nullptr && reinterpret_cast<std::uintptr_t>(m_pBuf) != kFreedPattern;
}

void CTxt::Free() {
    if (HasBlock()) kvt::TaskMemFree(m_pBuf);
    Reset();
}

void CTxt::Empty() {
    Free();
}

void CTxt::ReleaseBuffer() {
    Free();
}

void CTxt::Reset() {
    m_pBuf = nullptr;
    m_iLen = 0;
    m_iSize = 0;
}

void CTxt::Shutdown() {}

CTxt::operator const char *() {
    if (!HasBlock()) MakeEmpty();
    return HasBlock() ? m_pBuf : "";
}

CTxt::operator const char *() const {
    return HasBlock() ? m_pBuf : "";
}

bool CTxt::Reserve(int size) {
    if (HasBlock() && m_iSize >= size) return true;
    if (size < 2) size = 2;
    char *p = static_cast<char *>(kvt::TaskMemAlloc(static_cast<size_t>(size)));
    if (p == nullptr) return false;
    const int len = HasBlock() ? m_iLen : 0;
    if (len > 0) std::memcpy(p, m_pBuf, static_cast<size_t>(len));
    p[len] = '\0';
    Free();
    m_pBuf = p;
    m_iLen = len;
    m_iSize = size;
    return true;
}

bool CTxt::SetRaw(const char *text, int len) {
    if (len < 0 || len > INT_MAX - 2) return false;
    if (HasBlock() && m_iSize >= len + 2) {
        if (len > 0) std::memmove(m_pBuf, text, static_cast<size_t>(len));
    } else {
        char *p = static_cast<char *>(kvt::TaskMemAlloc(static_cast<size_t>(len) + 2));
        if (p == nullptr) return false;
        if (len > 0) std::memcpy(p, text, static_cast<size_t>(len));
        Free();
        m_pBuf = p;
        m_iSize = len + 2;
    }
    m_pBuf[len] = '\0';
    m_iLen = len;
    return true;
}

// ---- Setting and appending ----

void CTxt::SetTxt(const char *text) {
    if (text == nullptr) {
        Free();
        return;
    }
    const size_t n = std::strlen(text);
    if (n > static_cast<size_t>(INT_MAX - 2)) return;
    SetRaw(text, static_cast<int>(n));
}

CTxt &CTxt::operator=(const char *text) {
    SetTxt(text);
    return *this;
}

CTxt &CTxt::operator=(const CTxt &other) {
    if (&other == this) return *this;
    if (!other.HasBlock()) {
        Free();
    } else if (other.m_pBuf != m_pBuf) {
        SetRaw(other.m_pBuf, other.m_iLen);
    }
    return *this;
}

CTxt &CTxt::operator=(CTxt &&other) noexcept {
    if (&other != this) {
        Free();
        m_pBuf = other.m_pBuf;
        m_iLen = other.m_iLen;
        m_iSize = other.m_iSize;
        other.Reset();
    }
    return *this;
}

CTxt &CTxt::operator+=(const char *text) {
    AddTxt(text);
    return *this;
}

int CTxt::AddTxt(const char *text) {
    const int len = HasBlock() ? m_iLen : 0;
    if (text == nullptr) return len;
    const size_t n = std::strlen(text);
    if (n > static_cast<size_t>(INT_MAX - 2 - len)) return len;
    const int newLen = len + static_cast<int>(n);
    // text may lie in this string's own storage, which Reserve may replace.
    const std::uintptr_t addr = reinterpret_cast<std::uintptr_t>(text);
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(m_pBuf);
    const bool bOwn =
        HasBlock() && addr >= base && addr < base + static_cast<std::uintptr_t>(m_iSize);
    const size_t offset = bOwn ? static_cast<size_t>(addr - base) : 0;
    if (!Reserve(newLen + 2)) return len;
    if (bOwn) text = m_pBuf + offset;
    std::memmove(m_pBuf + len, text, n);
    m_pBuf[newLen] = '\0';
    m_iLen = newLen;
    return newLen;
}

int CTxt::Add(char ch) {
    const int len = HasBlock() ? m_iLen : 0;
    if (len > INT_MAX - 3 || !Reserve(len + 3)) return len;
    m_pBuf[len] = ch;
    m_pBuf[len + 1] = '\0';
    m_iLen = len + 1;
    return m_iLen;
}

int CTxt::FillChar(char ch, int count) {
    if (count < 1) count = 1;
    // Filled in place: no scratch copy, so a count too large for memory leaves the
    // text as it was instead of throwing.
    if (count > INT_MAX - 2 || !Reserve(count + 2)) return m_iLen;
    std::memset(m_pBuf, ch, static_cast<size_t>(count));
    m_pBuf[count] = '\0';
    m_iLen = count;
    return m_iLen;
}

void CTxt::SetTxtFixLen(const char *text, int width) {
    if (width < 0) width = 0;
    if (width > kFormatLimit) width = kFormatLimit;
    if (text == nullptr) text = "";
    int n = static_cast<int>(strnlen(text, static_cast<size_t>(width)));
    while (n > 0 && text[n - 1] == ' ') --n;
    SetRaw(text, n);
}

int CTxt::ReadFromRam(const void *data, int count) {
    if (data == nullptr || count < 0) count = 0;
    if (!SetRaw(count > 0 ? static_cast<const char *>(data) : "", count)) return m_iLen;
    return count;
}

void CTxt::MakeEmpty() {
    SetRaw("", 0);
}

void CTxt::MakeLength(int pos) {
    if (pos < 0) pos = 0;
    if (HasBlock() && pos < m_iLen) {
        m_iLen = pos;
        m_pBuf[pos] = '\0';
    }
}

void CTxt::MakeFixedLength(int width) {
    if (width < 0) width = 0;
    const int len = HasBlock() ? m_iLen : 0;
    if (width == len) return;
    if (width < len) {
        MakeLength(width);
        return;
    }
    if (width > INT_MAX - 2 || !Reserve(width + 2)) return;
    std::memset(m_pBuf + len, ' ', static_cast<size_t>(width - len));
    m_pBuf[width] = '\0';
    m_iLen = width;
}

// ---- Insertion ----

int CTxt::InsertAt(int pos, const char *text) {
    return NoThrowEdit(m_iLen, [&]() -> int {
        const int len = HasBlock() ? m_iLen : 0;
        if (text == nullptr || *text == '\0') return len;
        const size_t n = std::strlen(text);
        if (n > static_cast<size_t>(INT_MAX - 2 - len)) return len;
        if (pos < 0) pos = 0;
        if (pos > len) pos = len;
        std::string out;
        out.reserve(static_cast<size_t>(len) + n);
        out.append(m_pBuf != nullptr && len > 0 ? m_pBuf : "", static_cast<size_t>(pos));
        out.append(text, n);
        if (len > pos) out.append(m_pBuf + pos, static_cast<size_t>(len - pos));
        SetRaw(out.data(), static_cast<int>(out.size()));
        return m_iLen;
    });
}

int CTxt::InsertAt(int pos, char ch) {
    return NoThrowEdit(m_iLen, [&]() -> int {
        const char text[2] = {ch, '\0'};
        if (ch != '\0') return InsertAt(pos, text);
        const int len = HasBlock() ? m_iLen : 0;
        if (pos < 0) pos = 0;
        if (pos > len) pos = len;
        std::string out(len > 0 ? m_pBuf : "", static_cast<size_t>(len));
        out.insert(static_cast<size_t>(pos), 1, '\0');
        SetRaw(out.data(), static_cast<int>(out.size()));
        return m_iLen;
    });
}

// ---- Search ----

int CTxt::FindChar(char ch) const {
    if (!HasBlock() || m_iLen <= 0) return -1;
    const void *hit = std::memchr(m_pBuf, ch, static_cast<size_t>(m_iLen));
    return hit == nullptr ? -2 : static_cast<int>(static_cast<const char *>(hit) - m_pBuf);
}

int CTxt::FindCharList(const char *list) const {
    if (!HasBlock() || m_iLen <= 0) return -1;
    if (list == nullptr) return -2;
    for (int i = 0; i < m_iLen; ++i)
        if (InList(m_pBuf[i], list)) return i;
    return -2;
}

int CTxt::FindTextA(const char *text) const {
    if (text == nullptr) return -1;
    return FindNoCase(static_cast<const char *>(*this), text);
}

int CTxt::FindStringArray(CStringArray &array, const char *text) {
    if (text == nullptr) return -1;
    for (size_t i = 0; i < array.size(); ++i)
        if (CompareNoCase(array[i].c_str(), text, 1) == 0) return static_cast<int>(i);
    return -1;
}

// ---- Replacing and removing ----

int CTxt::Replace(char from, char to) {
    if (!HasBlock() || m_iLen <= 0) return 0;
    int n = 0;
    for (int i = 0; i < m_iLen; ++i) {
        if (m_pBuf[i] == from) {
            m_pBuf[i] = to;
            ++n;
        }
    }
    return n;
}

int CTxt::ReplaceInText(const char *find, const char *repl) {
    return NoThrowEdit(m_iLen, [&]() -> int {
        if (!HasBlock() || m_iLen <= 0) return -1;
        if (find == nullptr || *find == '\0') return -2;
        if (repl == nullptr) repl = "";
        const int len = m_iLen;
        const size_t nFind = std::strlen(find);
        const size_t nRepl = std::strlen(repl);
        const size_t limit = static_cast<size_t>(len) + kScratchSlack - 1;
        std::string findUp(find, nFind);
        kvt::MakeUpperA(&findUp[0], findUp.size());
        const char first = findUp[0];
        const char firstLow = kvt::ToLowerA(first);

        std::string out;
        out.reserve(nRepl > nFind ? limit : static_cast<size_t>(len));
        const char *text = m_pBuf;
        int i = 0;
        while (i < len && out.size() < limit) {
            const char c = text[i];
            bool bMatch = false;
            if ((c == first || c == firstLow) && static_cast<size_t>(len - i) >= nFind) {
                bMatch = true;
                for (size_t k = 1; k < nFind; ++k) {
                    if (kvt::ToUpperA(text[i + static_cast<int>(k)]) != findUp[k]) {
                        bMatch = false;
                        break;
                    }
                }
            }
            if (bMatch) {
                out.append(repl, std::min(nRepl, limit - out.size()));
                i += static_cast<int>(nFind);
            } else {
                out += c;
                ++i;
            }
        }
        SetRaw(out.data(), static_cast<int>(out.size()));
        return m_iLen;
    });
}

int CTxt::RemoveFromText(const char *find) {
    return ReplaceInText(find, "");
}

int CTxt::RemoveChar(char ch) {
    if (!HasBlock() || m_iLen <= 0) return -1;
    int j = 0;
    for (int i = 0; i < m_iLen; ++i)
        if (m_pBuf[i] != ch) m_pBuf[j++] = m_pBuf[i];
    m_pBuf[j] = '\0';
    m_iLen = j;
    return j;
}

int CTxt::RemoveCharList(const char *list) {
    if (!HasBlock() || m_iLen <= 0) return -1;
    if (list == nullptr) return m_iLen;
    int j = 0;
    for (int i = 0; i < m_iLen; ++i)
        if (!InList(m_pBuf[i], list)) m_pBuf[j++] = m_pBuf[i];
    m_pBuf[j] = '\0';
    m_iLen = j;
    return j;
}

int CTxt::ExtractChar(const char *list) {
    if (!HasBlock() || m_iLen <= 0) return -1;
    if (list == nullptr) list = "";
    int j = 0;
    for (int i = 0; i < m_iLen; ++i)
        if (InList(m_pBuf[i], list)) m_pBuf[j++] = m_pBuf[i];
    m_pBuf[j] = '\0';
    m_iLen = j;
    return j;
}

int CTxt::RemoveRange(int start, int count) {
    const int len = HasBlock() ? m_iLen : 0;
    if (start < 0) return -1;
    if (start >= len) return -2;
    if (count < 1) return -3;
    if (len <= 0) return -4;
    if (count >= len - start) {
        m_iLen = start;
    } else {
        std::memmove(m_pBuf + start, m_pBuf + start + count,
                     static_cast<size_t>(len - start - count));
        m_iLen = len - count;
    }
    m_pBuf[m_iLen] = '\0';
    return m_iLen;
}

int CTxt::ExtractRange(int first, int last) {
    const int len = HasBlock() ? m_iLen : 0;
    if (len <= 0) return -1;
    if (first > len) return -2;
    if (last > len) return -3;
    if (last < first) return -4;
    if (first < 1) return -5;
    const int n = last - first + 1;
    std::memmove(m_pBuf, m_pBuf + first - 1, static_cast<size_t>(n));
    m_pBuf[n] = '\0';
    m_iLen = n;
    return n;
}

int CTxt::GetField(const char *src, char delim, int trim) {
    if (src == nullptr) {
        Free();
        return 0;
    }
    const char *end = delim != '\0' ? std::strchr(src, delim) : nullptr;
    size_t n = end != nullptr ? static_cast<size_t>(end - src) : std::strlen(src);
    if (trim != 0)
        while (n > 0 && src[n - 1] == ' ') --n;
    if (n == 0) {
        Free();
        return 0;
    }
    if (n > static_cast<size_t>(INT_MAX - 2)) return m_iLen;
    SetRaw(src, static_cast<int>(n));
    return m_iLen;
}

// ---- Trimming, case and masks ----

int CTxt::Trim(char ch) {
    if (!HasBlock() || m_iLen <= 0) return 0;
    int end = m_iLen;
    while (end > 0 && m_pBuf[end - 1] == ch) --end;
    int start = 0;
    while (start < end && m_pBuf[start] == ch) ++start;
    if (start > 0) std::memmove(m_pBuf, m_pBuf + start, static_cast<size_t>(end - start));
    m_iLen = end - start;
    m_pBuf[m_iLen] = '\0';
    return m_iLen;
}

int CTxt::TrimRight(char ch) {
    if (!HasBlock() || m_iLen <= 0) return 0;
    int end = m_iLen;
    while (end > 0 && m_pBuf[end - 1] == ch) --end;
    const int removed = m_iLen - end;
    m_iLen = end;
    m_pBuf[end] = '\0';
    return removed;
}

int CTxt::TrimNum(int flag) {
    if (!HasBlock()) return 0;
    if (m_iLen <= 0) return 0;
    ExtractChar(flag == 0 ? "0123456789.E+-" : "0123456789.E+-()");
    return m_iLen;
}

void CTxt::MakeUpper() {
    if (!HasBlock()) return;
    kvt::MakeUpperA(m_pBuf, static_cast<size_t>(m_iLen));
}

void CTxt::MakeLower() {
    if (!HasBlock()) return;
    kvt::MakeLowerA(m_pBuf, static_cast<size_t>(m_iLen));
}

namespace {

// The mask rule shared by MaskNonFilename and MaskNonVar: chars are allowed by
// `allowed`, letters and digits always, and the characters of extra.
int MaskText(char *buf, int len, int replace, const char *allowed, const char *extra) {
    int firstPos = -1;
    for (int i = 0; i < len; ++i) {
        const char c = buf[i];
        if (kvt::IsAlnumA(c) || InList(c, allowed) || (extra != nullptr && InList(c, extra)))
            continue;
        if (replace == 0) return static_cast<signed char>(c);
        buf[i] = '_';
        if (firstPos < 0) firstPos = i;
    }
    return replace == 0 ? 0 : firstPos;
}

}  // namespace

int CTxt::MaskNonFilename(int replace, const char *extra) {
    if (!HasBlock() || m_iLen <= 0) return -1;
    return MaskText(m_pBuf, m_iLen, replace, "~_+-#$(){}[]", extra);
}

int CTxt::MaskNonVar(int replace, const char *extra) {
    if (!HasBlock() || m_iLen <= 0) return -1;
    return MaskText(m_pBuf, m_iLen, replace, "_", extra);
}

int CTxt::MaskNonPrintable() {
    if (!HasBlock() || m_iLen <= 0) return 0;
    int n = 0;
    for (int i = 0; i < m_iLen; ++i) {
        const unsigned char c = static_cast<unsigned char>(m_pBuf[i]);
        if (c < 32 || c > 126) {
            m_pBuf[i] = '+';
            ++n;
        }
    }
    return n;
}

// ---- Hexadecimal and number text ----

int CTxt::ConvHex(int flag) {
    return NoThrowEdit(m_iLen, [&]() -> int {
        if (!HasBlock() || m_iLen <= 0) return -1;
        std::string out;
        if (flag != 0) {
            if (m_iLen > (INT_MAX - 2) / 2) return m_iLen;
            out.reserve(static_cast<size_t>(m_iLen) * 2);
            for (int i = 0; i < m_iLen; ++i) {
                const unsigned char c = static_cast<unsigned char>(m_pBuf[i]);
                out += kHexDigits[c >> 4];
                out += kHexDigits[c & 0xF];
            }
            SetRaw(out.data(), static_cast<int>(out.size()));
            return m_iLen;
        }
        out.reserve(static_cast<size_t>(m_iLen) / 2 + 1);
        for (int i = 0; i < m_iLen; i += 2) {
            const int hi = kvt::HexDigitValueA(m_pBuf[i]);
            if (hi < 0) break;
            const int lo = i + 1 < m_iLen ? kvt::HexDigitValueA(m_pBuf[i + 1]) : -1;
            if (lo < 0) {
                out += static_cast<char>(hi);  // a last single digit, or one before a non-digit
                break;
            }
            out += static_cast<char>(hi * 16 + lo);
        }
        // A zero byte ends the text.
        SetRaw(out.data(), static_cast<int>(strnlen(out.data(), out.size())));
        return m_iLen;
    });
}

void CTxt::GetHex(unsigned long value, int type) {
    const int keep = type == 1 ? 2 : type == 2 ? 4 : type == 3 ? 6 : 8;
    const std::string hex = HexTail(static_cast<std::uint32_t>(value), keep);
    SetRaw(hex.data(), static_cast<int>(hex.size()));
}

int CTxt::MakeHexValue(int value, int type) {
    const int keep = (type == 2 || type == 4 || type == 6) ? type : 8;
    const std::string hex = HexTail(static_cast<std::uint32_t>(value), keep);
    SetRaw(hex.data(), static_cast<int>(hex.size()));
    return m_iLen;
}

void CTxt::GetHexArray(const unsigned char *bytes, int count) {
    if (bytes == nullptr || count < 1 || count > 1000) {
        Format("GetHexArray(%dBy)", count);
        return;
    }
    std::string out;
    out.reserve(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        out += kHexDigits[bytes[i] >> 4];
        out += kHexDigits[bytes[i] & 0xF];
        out += ',';
    }
    SetRaw(out.data(), static_cast<int>(out.size()));
}

int CTxt::MakeValueTxt(double value, int precision) {
    // Digits beyond 1100 decimals of a double are all zero, so they are never kept.
    if (precision < 0) precision = 6;
    if (precision > 1100) precision = 1100;
    std::string txt = FormatFixedC(value, precision);
    if (txt.find('.') != std::string::npos) {
        while (!txt.empty() && txt.back() == '0') txt.pop_back();
        if (!txt.empty() && txt.back() == '.') txt.pop_back();
    }
    const size_t start = txt.find_first_not_of(' ');
    if (start == std::string::npos)
        txt.clear();
    else
        txt.erase(0, start);
    SetRaw(txt.data(), static_cast<int>(txt.size()));
    return m_iLen;
}

// ---- Formatting ----

void CTxt::Format(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CTxt::FormatV(const char *fmt, va_list args) {
    if (fmt == nullptr) fmt = "";
    char small[1024];
    va_list ap;
    va_copy(ap, args);
    const int n = std::vsnprintf(small, sizeof(small), fmt, ap);
    va_end(ap);
    if (n < 0) {
        SetRaw("", 0);
        return;
    }
    // A zero byte in the output (a "%c" of 0) ends the text, as SetTxt would take it.
    if (n < static_cast<int>(sizeof(small))) {
        SetRaw(small, static_cast<int>(strnlen(small, static_cast<size_t>(n))));
        return;
    }
    // The arguments may point into this string's text, which stays untouched until the
    // whole result is in the scratch block.
    const int keep = n > kFormatLimit ? kFormatLimit : n;
    std::vector<char> scratch(static_cast<size_t>(keep) + 1);
    va_copy(ap, args);
    std::vsnprintf(scratch.data(), scratch.size(), fmt, ap);
    va_end(ap);
    SetRaw(scratch.data(), static_cast<int>(strnlen(scratch.data(), static_cast<size_t>(keep))));
}

void CTxt::Format(unsigned int id, ...) {
    const std::string fmt = GetTableString(id);
    va_list args;
    va_start(args, id);
    FormatV(fmt.c_str(), args);
    va_end(args);
}

int CTxt::FormatMessageA(const char *src, ...) {
    std::string out;
    va_list args;
    va_start(args, src);
    const int rc = FormatMessageText(src, args, &out);
    va_end(args);
    if (rc < 0) return rc;
    if (!SetRaw(out.data(), static_cast<int>(strnlen(out.data(), out.size())))) return -4;
    return m_iLen;
}

int CTxt::FormatMessageA(unsigned int id, ...) {
    const std::string src = GetTableString(id);
    std::string out;
    va_list args;
    va_start(args, id);
    const int rc = FormatMessageText(src.c_str(), args, &out);
    va_end(args);
    if (rc < 0) return rc;
    if (!SetRaw(out.data(), static_cast<int>(strnlen(out.data(), out.size())))) return -4;
    return m_iLen;
}

int CTxt::GetSysErrMsg() {
    const int code = kvt::GetLastSysError();
    std::string text = kvt::SysErrorText(code);
    if (static_cast<int>(text.size()) > kSysErrMsgLimit) text.resize(kSysErrMsgLimit);
    SetRaw(text.data(), static_cast<int>(text.size()));
    return m_iLen;
}

int CTxt::AppendFileLocation(const char *file, int line, const char *fmt) {
    CTxt loc;
    loc.Format(fmt != nullptr ? fmt : "\r\n(File=%s, Line=%d)", file != nullptr ? file : "", line);
    return AddTxt(loc);
}

int CTxt::FillPlaceHolder(const char *data, int flag, char delim) {
    return NoThrowEdit(-5, [&]() -> int {
        const int nFields = data != nullptr ? StrCountFields(data, delim) : 0;
        if (nFields <= 0) return -1;
        if (!HasBlock() || m_iLen <= 0) return -2;
        // data may lie in this string's text: the new text is built apart and set at the end.
        const size_t nData = std::strlen(data);
        std::vector<char> field(nData + 1);
        std::string out;
        out.reserve(static_cast<size_t>(m_iLen));
        const int len = m_iLen;
        int i = 0;
        while (i < len) {
            const char c = m_pBuf[i++];
            if (c != '@') {
                out += c;
                continue;
            }
            if (i >= len || !kvt::IsDigitA(m_pBuf[i])) return -3;
            long long n = 0;
            while (i < len && kvt::IsDigitA(m_pBuf[i])) {
                if (n <= INT_MAX) n = n * 10 + (m_pBuf[i] - '0');
                ++i;
            }
            if (n >= 1 && n <= nFields) {
                const int got = strfld(data, delim, static_cast<int>(n), static_cast<int>(n),
                                       field.data(), static_cast<int>(field.size()));
                if (got <= 0 && flag == 0) return -4;
                if (got > 0) out.append(field.data(), static_cast<size_t>(got));
            } else if (flag == 0) {
                return -4;
            }
        }
        if (out.size() > static_cast<size_t>(INT_MAX - 2)) return -4;
        if (!SetRaw(out.data(), static_cast<int>(out.size()))) return -4;
        return 0;
    });
}
