// CDataValue: the system's small tagged value (float, int, 64-bit int, double,
// pointer, date-time, int or float range, colour, text), the empty-value marker test
// and the plain range point record CDataValueRangePt.
#pragma once

#include <cstdint>
#include <string>

#include "Core/Time/KVTDateTime.h"
#include "Platform/ColorRef.h"

class CTxt;

// The float that marks "no value".
constexpr float kDataValueEmpty = 1e9f;

// 1 when x - 1e9, computed in single precision, lies within -200..200, so that values
// that arrived near 1e9 through float arithmetic still count as empty; else 0.
int IsEmptyValueMarker(float x);

// A point of a reduced X/Y series: x, the low and high ends of its x range, and y.
struct CDataValueRangePt {
    CDataValueRangePt() : m_fX(0), m_fXLow(0), m_fXHigh(0), m_fY(0) {}

    float m_fX;
    float m_fXLow;
    float m_fXHigh;
    float m_fY;
};

// One cell holding a value of one kind, or nothing (unfilled).
//
// The kind is a bit set (the k... constants): kFilled for a value that holds
// something, at most one type bit (none for a float), and kBulk for a heap text that
// this value does not own. Every setter first releases an owned heap text and clears
// all kind bits, then sets its own, so a value always holds exactly one kind.
// The value has value semantics: a copy holds its own copy of a heap text (also of a
// bulk one), a move hands the text over. Texts of up to 8 characters are kept in the
// payload itself and always followed by a zero byte; longer ones in a heap block of
// length + 1 bytes from new[]. Texts are cut to kMaxTxtLen characters.
// Numbers as text are written in the C locale. One value is used by one thread at a
// time.
class CDataValue {
  public:
    // Kind bits.
    enum : std::uint16_t {
        kFilled = 0x001,
        kInt = 0x002,
        kTxtInline = 0x004,
        kTxtRam = 0x008,
        kPtr = 0x010,
        kDate = 0x020,
        kIntRange = 0x040,
        kFltRange = 0x080,
        kBulk = 0x100,
        kDouble = 0x200,
        kInt64 = 0x400,
        kColor = 0x800,
    };
    // Longest text a value holds; SetText cuts longer ones.
    static constexpr int kMaxTxtLen = 65535;
    // Texts of up to this many characters are kept in the payload.
    static constexpr int kInlineLen = 8;
    // Answer of GetIntValMin and GetIntValMax for a value that is not an int range.
    static constexpr int kNoIntLimit = 2147483646;

    // Unfilled: payload 0, kind 0, length 0.
    CDataValue();
    // Deep copy of other; the copy owns its heap text (the bulk bit is not copied).
    CDataValue(const CDataValue &other);
    // Takes over other's content, heap text and bulk bit included; other is left
    // unfilled.
    CDataValue(CDataValue &&other) noexcept;
    // Releases this value's owned heap text, then copies other as the copy constructor
    // does. Assigning a value to itself changes nothing.
    CDataValue &operator=(const CDataValue &other);
    // Releases this value's owned heap text, then moves other in as the move
    // constructor does.
    CDataValue &operator=(CDataValue &&other) noexcept;
    // Frees the heap text unless it is bulk.
    ~CDataValue();

    // ---- Setters ----

    // A float value (kind kFilled).
    void SetFloatVal(float value);
    // Unfilled, float view 1e9 (kind 0, payload the float 1e9).
    void SetFloatEmpty();
    // An int value.
    void SetIntVal(int value);
    // A 64-bit int value.
    void SetInt64Val(std::int64_t value);
    // A double value.
    void SetDoubleVal(double value);
    // A pointer value; the value does not own what it points to.
    void SetPtr(void *pointer);
    // Unfilled, of the pointer kind, with a null pointer (kind kPtr).
    void SetEmpty();
    // A date-time value holding the six bytes of *dt; a null dt leaves the value
    // unfilled (kind 0).
    void SetDT(const CKVTDateTime *dt);
    // A float range min..max (the limits are stored as given).
    void SetRange(float min, float max);
    // An int range min..max.
    void SetRange(int min, int max);
    // A colour value.
    void SetColorVal(COLORREF color);
    // A text value. A null text counts as "". With trim 1 a text longer than
    // kInlineLen characters loses, at both ends, every blank, TAB, '"', '\'' and '^'
    // (shorter texts are never trimmed); the length is that of the stored text. A text
    // longer than kMaxTxtLen is cut to kMaxTxtLen characters. text may point into this
    // value's own text. Result: the stored length; -1 when no heap block could be had
    // (the value is then unfilled).
    int SetText(const char *text, int trim = 0);
    // Copies other's content by kind: nothing when other is unfilled; a float range
    // or an int range with the same limits; a colour; a double; a 64-bit int; a
    // pointer; a float (its float view); a text as SetText of its display text with
    // trim; a date-time; anything else as an int of other's int view.
    void SetVal(const CDataValue &other, int trim);
    // flag not 0 marks the heap text as not owned by this value (the value never frees
    // it; whoever takes it over releases it with delete[]); flag 0 makes the value own
    // it again. REQUIRES for flag 0: the text was allocated by a CDataValue and no
    // other owner frees it.
    void SetBulk(int flag);

    // ---- Getters ----

    // Float and double views, tested in this order: unfilled 1e9; an int its value;
    // a date-time its time of day as HHMMSS; a double the double; a 64-bit int and a
    // colour their number; any other kind for which IsFloat is 1 the stored float (a
    // float range its minimum); anything else 1e9.
    float GetFloatVal() const;
    double GetDoubleVal() const;
    // Unfilled: 0, out untouched. Else out becomes the int of an int value, or the
    // double view truncated toward zero and held to the int range (NaN gives 0), and
    // the result is 1.
    int GetIntVal(int &out) const;
    // Unfilled: 0, out untouched. Else out becomes the value of a 64-bit int, the int
    // of an int, or the double view truncated toward zero and held to the 64-bit range
    // (NaN gives 0), and the result is 1.
    int GetInt64Val(std::int64_t &out) const;
    // Limits of a filled int range, else kNoIntLimit.
    int GetIntValMin() const;
    int GetIntValMax() const;
    // Limits of a filled float range, else 1e9.
    float GetFloatValMin() const;
    float GetFloatValMax() const;
    // The date-time in the payload when filled and of the date-time kind, else null.
    // The pointer lives as long as the value keeps its date-time.
    CKVTDateTime *GetDT();
    const CKVTDateTime *GetDT() const;
    // The pointer when filled and of the pointer kind, else null.
    void *GetValPtr() const;
    // The first four payload bytes as a colour, whatever the kind.
    COLORREF GetColorVal() const;
    // The zero-terminated text when filled and of a text kind, else null. The pointer
    // lives until the value changes or goes.
    const char *GetValTxtPtr() const;
    // Display text into out (emptied first), tested in this order: unfilled ""; a text
    // itself; an int "%d"; a float range "~min~max" and an int range "~min~max"
    // ("%.4f" without trailing zeros and point for floats, "%d" for ints); a
    // date-time in form 9 ("3/5/2007 14:07:09"); a 64-bit int in full; a colour "%u";
    // a pointer "%p"; a double or float "%.4f" without trailing zeros and point, or
    // "Empty" when it is exactly 1e9. Result: the length of out.
    int GetValTxt(CTxt &out) const;
    int GetValTxt(std::string &out) const;
    // The kind bits and the text length (0 for values that are not texts).
    std::uint16_t GetKind() const { return m_nKind; }
    int GetTxtLength() const { return m_nLen; }

    // ---- Tests (1 true, 0 false) ----

    int IsFilled() const { return (m_nKind & kFilled) ? 1 : 0; }
    int IsText() const { return (m_nKind & (kTxtInline | kTxtRam)) ? 1 : 0; }
    int IsTextRam() const { return (m_nKind & kTxtRam) ? 1 : 0; }
    int IsBulk() const { return (m_nKind & kBulk) ? 1 : 0; }
    int IsDouble() const { return (m_nKind & kDouble) ? 1 : 0; }
    int IsDate() const { return (m_nKind & kDate) ? 1 : 0; }
    // None of the int, text, pointer, date-time, int range and double bits is set
    // (floats, float ranges, colours, 64-bit ints and kind 0).
    int IsFloat() const;
    // None of the int, text, pointer and date-time bits, and an int or float range bit.
    int IsRange() const;
    // A filled int range with min <= x <= max.
    int IsInRange(int x) const;
    // A filled float range with min <= x <= max.
    int IsInRange(float x) const;
    // Filled, a date-time, other not null and equal to it in the first depth fields
    // (1 year .. 5 minute, any other depth all six).
    int IsEqual(const CKVTDateTime *other, int depth) const;
    // Filled and the double view equals x exactly.
    int IsEqual(double x) const;
    // Filled and the float view equals x exactly.
    int IsEqual(float x) const;
    // Filled, an int, and equal to x.
    int IsEqual(int x) const;
    // Filled, an int, and its 32 bits equal to those of x (so -1 equals 4294967295).
    int IsEqual(unsigned int x) const;
    // Filled, a text, and equal to text ignoring case; a null text never matches.
    int IsEqual(const char *text) const;

    // -1, 0 or 1 as this value orders before, with or after other; this value's kind
    // decides, in this order: unfilled 0; a 64-bit int against other's 64-bit view
    // (0 when unfilled); a double, and any kind for which IsFloat is 1, by the double
    // and float views; a date-time against other's date-time (the current time when
    // other is not a date-time); a text by the display texts ignoring ASCII case;
    // anything else by the int views (0 when unfilled).
    int Compare(const CDataValue &other) const;

  private:
    // Frees an owned heap text; then payload 0, kind 0, length 0.
    void Release();
    // Copies other's payload, kind and length and duplicates a heap text (owned by this
    // value afterwards). REQUIRES: this value is released.
    void CopyFrom(const CDataValue &other);
    // Stores n bytes of text (no terminator needed) as an inline or heap text.
    // REQUIRES: this value is released; n <= kMaxTxtLen. false when no block could be
    // had.
    bool StoreText(const char *text, int n);
    char *HeapTxt() const;
    // The int view as Compare and the int getters use it: 0 when unfilled.
    int IntView() const;

    // Eight payload bytes and a zero byte that terminates an 8-character inline text.
    alignas(8) char m_aPayload[kInlineLen + 1];
    std::uint16_t m_nKind;
    std::uint16_t m_nLen;
};
