/*
 * Holds one value of changeable kind in a small fixed payload, with the flag bits of m_nKind
 * telling how its bytes are to be read. Each setter releases the old content, writes the payload
 * and then sets the flags; getters test the flags in a fixed order and convert where they can.
 * Long text lives in a heap block whose pointer sits in the payload, so copying, moving and
 * releasing treat it apart. A plain float has no flag of its own, which is why the tests for other
 * kinds have to come before IsFloat.
 */
#include "Core/Value/DataValue.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "Core/Text/Fields.h"
#include "Core/Text/Txt.h"
#include "Platform/Ascii.h"

namespace {

// Copies the bytes instead of casting the pointer, so T needs no particular alignment in the
// payload. Ranges use offset 0 for the lower and 4 for the upper end.
template <typename T>
T ReadAt(const char *payload, int offset) {
    T v;
    std::memcpy(&v, payload + offset, sizeof v);
    return v;
}

template <typename T>
void WriteAt(char *payload, int offset, T v) {
    std::memcpy(payload + offset, &v, sizeof v);
}

// d truncated toward zero and held to the range of T; NaN gives 0.
template <typename T>
T TruncHeld(double d) {
    if (std::isnan(d)) return 0;
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    // 2^31 and 2^63 are exact doubles; every double below them fits.
    const double hiExcl = -lo;
    // Both limits are tested before the cast, because converting a double outside the range of T
    // is undefined. For int, 3e9 gives 2147483647 and -2.7 gives -2.
    if (d <= lo) return std::numeric_limits<T>::min();
    // >= is needed for 64 bits: the largest int64 is no exact double, and 2^63 itself no longer
    // fits.
    if (d >= hiExcl) return std::numeric_limits<T>::max();
    return static_cast<T>(d);
}

template <typename T>
void AppendInt(std::string &out, T v) {
    char buf[32];
    // The longest 64-bit number has 20 characters, so the buffer suffices. to_chars writes no
    // terminator; r.ptr marks the end.
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// "%.4f" of v without trailing zeros and point, in the C locale.
void AppendNum4(std::string &out, double v) {
    CTxt t;
    t.MakeValueTxt(v, 4);
    out += static_cast<const char *>(t);
}

// -1, 0 or 1 of a against b by <.
template <typename T>
int Sign3(T a, T b) {
    // A NaN on either side fails both tests and so counts as equal.
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
}

// Case-insensitive (ASCII) comparison of two zero-terminated texts: -1, 0 or 1.
int CompareAsciiNoCase(const char *a, const char *b) {
    const int c = kvt::CompareNoCaseA(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The display text of v.
std::string DisplayText(const CDataValue &v) {
    std::string s;
    v.GetValTxt(s);
    return s;
}

}  // namespace

// Accepts everything within 200 of the marker, so a marker changed slightly by rounding is still
// recognised. NaN gives 0.
int IsEmptyValueMarker(float x) {
    volatile float d = x - kDataValueEmpty;  // single precision, as the marker was made
    return (d >= -200.0f && d <= 200.0f) ? 1 : 0;
}

// ---- Life ----

CDataValue::CDataValue() : m_aPayload(), m_nKind(0), m_nLen(0) {}

// The members start out unfilled because CopyFrom requires that no owned text is present.
CDataValue::CDataValue(const CDataValue &other) : m_aPayload(), m_nKind(0), m_nLen(0) {
    CopyFrom(other);
}

// Starts as an unfilled value, so that the Release inside the move assignment finds nothing to
// delete.
CDataValue::CDataValue(CDataValue &&other) noexcept : CDataValue() {
    *this = std::move(other);
}

CDataValue &CDataValue::operator=(const CDataValue &other) {
    if (this == &other) return *this;
    CDataValue copy(other);  // before the release: other may be a part of this value's text
    *this = std::move(copy);
    return *this;
}

CDataValue &CDataValue::operator=(CDataValue &&other) noexcept {
    if (this == &other) return *this;
    Release();
    // The bytes move as they are, including a text pointer and its kBulk flag; the source is then
    // cleared without a delete, so the block keeps a single owner.
    std::memcpy(m_aPayload, other.m_aPayload, sizeof m_aPayload);
    m_nKind = other.m_nKind;
    m_nLen = other.m_nLen;
    std::memset(other.m_aPayload, 0, sizeof other.m_aPayload);
    other.m_nKind = 0;
    other.m_nLen = 0;
    return *this;
}

CDataValue::~CDataValue() {
    Release();
}

char *CDataValue::HeapTxt() const {
    return ReadAt<char *>(m_aPayload, 0);
}

// Deletes a text block unless kBulk is set. A date-time is dropped without a destructor call and
// moved by memcpy, so CKVTDateTime must remain a type that allows both.
void CDataValue::Release() {
    if ((m_nKind & kTxtRam) && !(m_nKind & kBulk)) delete[] HeapTxt();
    std::memset(m_aPayload, 0, sizeof m_aPayload);
    m_nKind = 0;
    m_nLen = 0;
}

void CDataValue::CopyFrom(const CDataValue &other) {
    assert((m_nKind & kTxtRam) == 0 || (m_nKind & kBulk) != 0);  // no owned text left
    if (other.m_nKind & kTxtRam) {
        StoreText(other.HeapTxt(), other.m_nLen);  // a block of this value's own
        return;
    }
    std::memcpy(m_aPayload, other.m_aPayload, sizeof m_aPayload);
    // kBulk is not taken over: it describes who owns the source's block, not the copy.
    m_nKind = static_cast<std::uint16_t>(other.m_nKind & ~kBulk);
    m_nLen = other.m_nLen;
}

// Stores n bytes inline or in a new block of n + 1. The old content must have been released
// already. On false kind and length are unchanged, which after a Release means an unfilled value.
bool CDataValue::StoreText(const char *text, int n) {
    assert((m_nKind & kTxtRam) == 0 || (m_nKind & kBulk) != 0);  // no owned text left
    assert(n <= kMaxTxtLen);
    if (n <= kInlineLen) {
        // Zeroed first, so the bytes behind a shorter text are 0 and no remains of an older value
        // show.
        std::memset(m_aPayload, 0, sizeof m_aPayload);
        if (n > 0) std::memcpy(m_aPayload, text, static_cast<size_t>(n));
        m_nKind = kFilled | kTxtInline;
    } else {
        char *block = new (std::nothrow) char[static_cast<size_t>(n) + 1];
        if (!block) return false;
        std::memcpy(block, text, static_cast<size_t>(n));
        block[n] = 0;
        WriteAt<char *>(m_aPayload, 0, block);
        m_nKind = kFilled | kTxtRam;
    }
    // The length is kept in 16 bits; SetText cuts to kMaxTxtLen before it gets here.
    m_nLen = static_cast<std::uint16_t>(n);
    return true;
}

// ---- Setters ----

void CDataValue::SetFloatVal(float value) {
    Release();
    WriteAt(m_aPayload, 0, value);
    m_nKind = kFilled;
}

// The kind stays 0, so the value counts as unfilled while the payload holds the marker.
void CDataValue::SetFloatEmpty() {
    Release();
    WriteAt(m_aPayload, 0, kDataValueEmpty);
}

void CDataValue::SetIntVal(int value) {
    Release();
    WriteAt(m_aPayload, 0, value);
    m_nKind = kFilled | kInt;
}

void CDataValue::SetInt64Val(std::int64_t value) {
    Release();
    WriteAt(m_aPayload, 0, value);
    m_nKind = kFilled | kInt64;
}

void CDataValue::SetDoubleVal(double value) {
    Release();
    WriteAt(m_aPayload, 0, value);
    m_nKind = kFilled | kDouble;
}

// Stores the address alone; Release does not delete what it points to.
void CDataValue::SetPtr(void *pointer) {
    Release();
    WriteAt(m_aPayload, 0, pointer);
    m_nKind = kFilled | kPtr;
}

// Sets kPtr without kFilled: the value is unfilled, but unlike after a plain Release IsFloat
// answers 0.
void CDataValue::SetEmpty() {
    Release();
    m_nKind = kPtr;
}

void CDataValue::SetDT(const CKVTDateTime *dt) {
    if (!dt) {
        Release();
        return;
    }
    const CKVTDateTime copy = *dt;  // dt may be this value's own date-time
    Release();
    // Constructs a real object in the payload, which GetDT later returns a pointer to.
    new (m_aPayload) CKVTDateTime(copy);
    m_nKind = kFilled | kDate;
}

// The order of the ends is not checked; with min above max, IsInRange finds no number inside.
void CDataValue::SetRange(float min, float max) {
    Release();
    WriteAt(m_aPayload, 0, min);
    WriteAt(m_aPayload, 4, max);
    m_nKind = kFilled | kFltRange;
}

void CDataValue::SetRange(int min, int max) {
    Release();
    WriteAt(m_aPayload, 0, min);
    WriteAt(m_aPayload, 4, max);
    m_nKind = kFilled | kIntRange;
}

void CDataValue::SetColorVal(COLORREF color) {
    Release();
    WriteAt(m_aPayload, 0, color);
    m_nKind = kFilled | kColor;
}

// Returns the stored length, or -1 with the value unfilled when no memory is left. Null is stored
// as an empty text. Quotes are trimmed just for texts longer than kInlineLen; shorter ones keep
// them even with trim 1.
int CDataValue::SetText(const char *text, int trim) {
    if (!text) text = "";
    std::string s(text);  // a copy first: text may point into this value
    if (trim == 1 && s.size() > static_cast<size_t>(kInlineLen)) {
        // StrTrimQuotes works in place, so it gets a writable, zero-terminated copy.
        std::vector<char> buf(s.begin(), s.end());
        buf.push_back(0);
        StrTrimQuotes(buf.data(), '"');
        StrTrimQuotes(buf.data(), '^');
        s.assign(buf.data());
    }
    if (s.size() > static_cast<size_t>(kMaxTxtLen)) s.resize(kMaxTxtLen);
    Release();
    if (!StoreText(s.data(), static_cast<int>(s.size()))) return -1;
    return m_nLen;
}

// An unfilled source leaves this value as it was instead of clearing it.
void CDataValue::SetVal(const CDataValue &other, int trim) {
    if (this == &other || !other.IsFilled()) return;
    const std::uint16_t k = other.m_nKind;
    // The order matters: IsFloat also answers 1 for float ranges, colors and 64-bit integers, so
    // these are picked out before the plain float. Within a range, the same answer tells float
    // ends from int ends.
    if (other.IsRange()) {
        if (other.IsFloat())
            SetRange(other.GetFloatValMin(), other.GetFloatValMax());
        else
            SetRange(other.GetIntValMin(), other.GetIntValMax());
    } else if (k & kColor) {
        SetColorVal(other.GetColorVal());
    } else if (k & kDouble) {
        SetDoubleVal(ReadAt<double>(other.m_aPayload, 0));
    } else if (k & kInt64) {
        SetInt64Val(ReadAt<std::int64_t>(other.m_aPayload, 0));
    } else if (k & kPtr) {
        SetPtr(other.GetValPtr());
    } else if (other.IsFloat()) {
        SetFloatVal(other.GetFloatVal());
    } else if (other.IsText()) {
        std::string s;
        other.GetValTxt(s);
        SetText(s.c_str(), trim);
    } else if (k & kDate) {
        SetDT(other.GetDT());
    } else {
        SetIntVal(other.IntView());
    }
}

// With the flag set, Release leaves the text block alone and somebody else must delete it.
// Clearing it makes this value the owner, so the block must then come from new char[].
void CDataValue::SetBulk(int flag) {
    if (flag)
        m_nKind |= kBulk;
    else
        m_nKind = static_cast<std::uint16_t>(m_nKind & ~kBulk);
}

// ---- Getters ----

double CDataValue::GetDoubleVal() const {
    if (!IsFilled()) return kDataValueEmpty;
    if (m_nKind & kInt) return ReadAt<int>(m_aPayload, 0);
    if (m_nKind & kDate) return GetDT()->GetTime();
    if (m_nKind & kDouble) return ReadAt<double>(m_aPayload, 0);
    if (m_nKind & kInt64) return static_cast<double>(ReadAt<std::int64_t>(m_aPayload, 0));
    if (m_nKind & kColor) return ReadAt<COLORREF>(m_aPayload, 0);
    if (IsFloat()) return ReadAt<float>(m_aPayload, 0);
    return kDataValueEmpty;
}

// Same order of tests as GetDoubleVal, but large integers lose digits: 16777217 becomes 16777216.
float CDataValue::GetFloatVal() const {
    if (!IsFilled()) return kDataValueEmpty;
    if (m_nKind & kInt) return static_cast<float>(ReadAt<int>(m_aPayload, 0));
    if (m_nKind & kDate) return static_cast<float>(GetDT()->GetTime());
    if (m_nKind & kDouble) return static_cast<float>(ReadAt<double>(m_aPayload, 0));
    if (m_nKind & kInt64) return static_cast<float>(ReadAt<std::int64_t>(m_aPayload, 0));
    if (m_nKind & kColor) return static_cast<float>(ReadAt<COLORREF>(m_aPayload, 0));
    if (IsFloat()) return ReadAt<float>(m_aPayload, 0);
    return kDataValueEmpty;
}

int CDataValue::IntView() const {
    if (!IsFilled()) return 0;
    if (m_nKind & kInt) return ReadAt<int>(m_aPayload, 0);
    return TruncHeld<int>(GetDoubleVal());
}

// On 0 out is not written. A filled text still returns 1, with out derived from the empty marker.
int CDataValue::GetIntVal(int &out) const {
    if (!IsFilled()) return 0;
    out = IntView();
    return 1;
}

int CDataValue::GetInt64Val(std::int64_t &out) const {
    if (!IsFilled()) return 0;
    // Read directly, since the way through double is exact only up to 2^53: 9007199254740993 would
    // come out one lower.
    if (m_nKind & kInt64)
        out = ReadAt<std::int64_t>(m_aPayload, 0);
    else if (m_nKind & kInt)
        out = ReadAt<int>(m_aPayload, 0);
    else
        out = TruncHeld<std::int64_t>(GetDoubleVal());
    return 1;
}

int CDataValue::GetIntValMin() const {
    return (IsFilled() && (m_nKind & kIntRange)) ? ReadAt<int>(m_aPayload, 0) : kNoIntLimit;
}

int CDataValue::GetIntValMax() const {
    return (IsFilled() && (m_nKind & kIntRange)) ? ReadAt<int>(m_aPayload, 4) : kNoIntLimit;
}

float CDataValue::GetFloatValMin() const {
    return (IsFilled() && (m_nKind & kFltRange)) ? ReadAt<float>(m_aPayload, 0) : kDataValueEmpty;
}

float CDataValue::GetFloatValMax() const {
    return (IsFilled() && (m_nKind & kFltRange)) ? ReadAt<float>(m_aPayload, 4) : kDataValueEmpty;
}

// The pointer leads into this value's payload and holds until the value is set, moved or
// destroyed.
CKVTDateTime *CDataValue::GetDT() {
    if (!IsFilled() || !(m_nKind & kDate)) return nullptr;
    return std::launder(reinterpret_cast<CKVTDateTime *>(m_aPayload));
}

const CKVTDateTime *CDataValue::GetDT() const {
    if (!IsFilled() || !(m_nKind & kDate)) return nullptr;
    return std::launder(reinterpret_cast<const CKVTDateTime *>(m_aPayload));
}

// kFilled is tested too, because SetEmpty leaves kPtr set without a pointer.
void *CDataValue::GetValPtr() const {
    return (IsFilled() && (m_nKind & kPtr)) ? ReadAt<void *>(m_aPayload, 0) : nullptr;
}

// Does not test the kind: other kinds return their first payload bytes, and a released value 0.
COLORREF CDataValue::GetColorVal() const {
    return ReadAt<COLORREF>(m_aPayload, 0);
}

// The text belongs to this value, so the pointer must not be kept across a change. Kinds other
// than text give null; GetValTxt converts those.
const char *CDataValue::GetValTxtPtr() const {
    if (!IsFilled()) return nullptr;
    if (m_nKind & kTxtRam) return HeapTxt();
    if (m_nKind & kTxtInline) return m_aPayload;
    return nullptr;
}

int CDataValue::GetValTxt(std::string &out) const {
    out.clear();
    if (!IsFilled()) return 0;
    if (IsText()) {
        out.assign(GetValTxtPtr(), m_nLen);
    } else if (m_nKind & kInt) {
        AppendInt(out, ReadAt<int>(m_aPayload, 0));
    } else if (m_nKind & kFltRange) {
        out += '~';
        AppendNum4(out, ReadAt<float>(m_aPayload, 0));
        out += '~';
        AppendNum4(out, ReadAt<float>(m_aPayload, 4));
    } else if (m_nKind & kIntRange) {
        // Each end gets its own '~' in front: 3 to 7 becomes "~3~7".
        out += '~';
        AppendInt(out, ReadAt<int>(m_aPayload, 0));
        out += '~';
        AppendInt(out, ReadAt<int>(m_aPayload, 4));
    } else if (m_nKind & kDate) {
        GetDT()->GetStr(out, 9);
    } else if (m_nKind & kInt64) {
        AppendInt(out, ReadAt<std::int64_t>(m_aPayload, 0));
    } else if (m_nKind & kColor) {
        AppendInt(out, ReadAt<COLORREF>(m_aPayload, 0));
    } else if (m_nKind & kPtr) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%p", ReadAt<void *>(m_aPayload, 0));
        out = buf;
    } else if (m_nKind & kDouble) {
        const double d = ReadAt<double>(m_aPayload, 0);
        // Tests for the exact marker, not the window of IsEmptyValueMarker, so a number near it is
        // still printed.
        if (d != static_cast<double>(kDataValueEmpty))
            AppendNum4(out, d);
        else
            out = "Empty";
    } else {
        const float f = ReadAt<float>(m_aPayload, 0);
        if (f != kDataValueEmpty)
            AppendNum4(out, f);
        else
            out = "Empty";
    }
    return static_cast<int>(out.size());
}

int CDataValue::GetValTxt(CTxt &out) const {
    out.Empty();
    std::string s;
    GetValTxt(s);
    if (!s.empty()) out.ReadFromRam(s.data(), static_cast<int>(s.size()));
    return out.GetLength();
}

// ---- Tests ----

int CDataValue::IsFloat() const {
    const std::uint16_t notFloat = kInt | kTxtInline | kTxtRam | kPtr | kDate | kIntRange | kDouble;
    return (m_nKind & notFloat) ? 0 : 1;
}

int CDataValue::IsRange() const {
    if (m_nKind & (kInt | kTxtInline | kTxtRam | kPtr | kDate)) return 0;
    return (m_nKind & (kIntRange | kFltRange)) ? 1 : 0;
}

// Both ends belong to the range. The argument type selects the kind, so an int is not found in a
// float range.
int CDataValue::IsInRange(int x) const {
    if (!IsFilled() || !(m_nKind & kIntRange)) return 0;
    return (ReadAt<int>(m_aPayload, 0) <= x && x <= ReadAt<int>(m_aPayload, 4)) ? 1 : 0;
}

int CDataValue::IsInRange(float x) const {
    if (!IsFilled() || !(m_nKind & kFltRange)) return 0;
    return (ReadAt<float>(m_aPayload, 0) <= x && x <= ReadAt<float>(m_aPayload, 4)) ? 1 : 0;
}

int CDataValue::IsEqual(const CKVTDateTime *other, int depth) const {
    const CKVTDateTime *dt = GetDT();
    if (!dt || !other) return 0;
    return dt->Compare(other, depth) == 0 ? 1 : 0;
}

// Compares exactly after conversion: a stored float 0.1f does not equal 0.1, while an int 5 equals
// 5.0.
int CDataValue::IsEqual(double x) const {
    return (IsFilled() && GetDoubleVal() == x) ? 1 : 0;
}

int CDataValue::IsEqual(float x) const {
    return (IsFilled() && GetFloatVal() == x) ? 1 : 0;
}

// Does not convert: a stored double 5.0 is not equal to the int 5.
int CDataValue::IsEqual(int x) const {
    return (IsFilled() && (m_nKind & kInt) && ReadAt<int>(m_aPayload, 0) == x) ? 1 : 0;
}

// Reads the same four bytes as unsigned, so a stored -1 equals 4294967295.
int CDataValue::IsEqual(unsigned int x) const {
    return (IsFilled() && (m_nKind & kInt) && ReadAt<unsigned int>(m_aPayload, 0) == x) ? 1 : 0;
}

int CDataValue::IsEqual(const char *text) const {
    const char *mine = GetValTxtPtr();
    if (!mine || !text) return 0;
    return CompareNoCase(mine, text, 1) == 0 ? 1 : 0;
}

// The kind of this value decides how both sides are read, so swapping them can change the result:
// int 5 against double 5.5 gives 0, as 5.5 is truncated, but 5.5 against 5 gives 1. An unfilled
// left side gives 0 against everything. Sorting therefore needs filled values of one kind.
int CDataValue::Compare(const CDataValue &other) const {
    if (!IsFilled()) return 0;
    if (m_nKind & kInt64) {
        // Keeps its 0 when other is unfilled, because GetInt64Val then writes nothing.
        std::int64_t b = 0;
        other.GetInt64Val(b);
        return Sign3(ReadAt<std::int64_t>(m_aPayload, 0), b);
    }
    if (m_nKind & kDouble) return Sign3(GetDoubleVal(), other.GetDoubleVal());
    if (IsFloat()) return Sign3(GetFloatVal(), other.GetFloatVal());
    if (m_nKind & kDate) {
        const int c = GetDT()->Compare(other.GetDT(), 6);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Uses the display text of other, so a text "12" matches an int 12.
    if (IsText()) return CompareAsciiNoCase(DisplayText(*this).c_str(), DisplayText(other).c_str());
    return Sign3(IntView(), other.IntView());
}
