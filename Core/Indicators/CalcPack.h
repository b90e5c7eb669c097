// CalcPack: the value stack of the indicators, a fixed-capacity ring of floats with
// the extremes of everything pushed since the last reset and one running result.
#pragma once

#include <cstdint>

class CTxt;

// A ring of nLength float slots holding the newest nCount values of a series.
//
// Age 0 is the newest value, age nCount - 1 the oldest; the slot of age a is
// iHead - a - 1, plus nCount when that is negative. Each push stores a value and, in
// the same call, recomputes one running result into fValue. Sums are taken in long
// double and stored as float. Messages go to channel "CalcPack", level 0, through
// LogTrace. The stack owns both arrays; copying is by Copy only. One stack is used
// by one thread at a time.
class CalcPack {
  public:
    // What Release keeps: the desktop form clears the running result and the
    // extremes, the function library's form keeps them.
    enum EReleaseForm { kReleaseAll = 0, kKeepResults = 1 };

    // Largest length Init takes.
    static constexpr int kMaxLength = 1000000;

    // All fields 0, no arrays.
    CalcPack();
    // Release.
    ~CalcPack();
    CalcPack(const CalcPack &) = delete;
    CalcPack &operator=(const CalcPack &) = delete;

    // ---- Set-up and capacity ----

    // Slots for n values, all 0 (the weights too when there are any; with weight type
    // 1 missing weights are allocated); nLength = nWrap = n, nCount = iHead = 0;
    // fValue, fMax and fMin are kept. Slots of the same length are reused. Result 1;
    // n of 0 or less leaves no slots (counts 0) and gives 1; 0 after logging
    // "Excessive Stack Length: %d" for n above kMaxLength, or "Out of Memory (Max=%d)"
    // or "Out of Memory (MaxWgt=%d)" (the stack then has no slots).
    int Init(int n);
    // Weight type 1, Init(n), then weight i - 1 = 1 / i^(1/x) for i = 1..n (the newest
    // value weighs 1). Result 1; 0 when Init fails, or after logging
    // "InitExpWgt: Invalid Exponent %f" for an exponent of 0 or NaN (nothing changes).
    int InitExpWgt(int n, float x);
    // Frees both arrays; iWgtType, nCount, nWrap and nLength become 0, and with
    // kReleaseAll also fValue, fMax and fMin (iHead is kept).
    void Release(EReleaseForm form = kReleaseAll);
    // Init(n) when there are no slots or n differs from nLength; then iHead, nCount,
    // fValue, fMin and fMax become 0.
    void Reset(unsigned short n);
    // Init(n) when there are no slots or n differs from nLength; then nCount and nWrap
    // become n, at least 1 and at most nLength.
    void SetWrap(unsigned short n);
    // Weight i := w. Result 1; 0 for i outside 0..nLength-1, or after logging
    // "Out of Memory (MaxWgt=%d)". A missing weight array is allocated (nLength
    // entries); with weight type 0 all weights first become 0. iWgtType is not changed.
    int SetWgtVal(float w, int i);
    // 1 when the stack has no slots, else 0.
    int IsEmpty() const;
    // Makes this stack an independent copy of src (null or this stack: nothing). A
    // missing weight array of src copies as zeros.
    void Copy(const CalcPack *src);

    // ---- Push operations: 1, or 0 after logging when the stack has no slots ----

    // Stores v ("Add: Stack not initialized"); fValue unchanged.
    int Add(float v);
    // Exponential average with factor 2 / (nLength + 1) ("AddEMA: ...").
    int AddEma(float v);
    // Average weighted by the weights by age; a missing or non-positive weight
    // weighs 1 ("AddWgtAvg: ...").
    int AddWgtAvg(float v);
    // Sum weighted by the weights by age (flag 1: weight 0 on the newest value, else
    // weight 0 on the oldest); without a weight array every weight is 1
    // ("AddWAvg: ...").
    int AddWgtSum(float v, int flag);
    // Linearly weighted average, the newest value weighing nCount ("AddWAvg: ...").
    int AddWAvg(float v);
    // Simple average ("AddMA: ...").
    int AddMa(float v);

    // ---- Readers ----

    // *out := value of the given age. 1; 0 after "GetStackVal: Stack not initialized"
    // (out untouched) or, with *out = 0, after "GetStackVal: No Values yet"; an age
    // not below nCount gives *out = 0 and 0 without clamp, the oldest value with it.
    int GetStackVal(float *out, unsigned long age, int clamp) const;
    // Overwrites the value of the given age (lowered to the oldest). 1; 0 after
    // "SetStackVal: Stack not initialized" or "SetStackVal: No Values yet".
    int SetStackVal(float v, unsigned long age);
    // out := the values newest first, 4 decimals without trailing zeros, as "[age]=v"
    // (flag 1) or "v", joined by "+". Result: the text's length.
    int GetValList(CTxt &out, int flag) const;
    // Sum of all, of the positive, of the negative values; the average of the values
    // of zero or more, of the negative values (0 when there is none). 0 after
    // "Stoch: Stack not initialized".
    float GetSum() const;
    float GetSumPos() const;
    float GetSumNeg() const;
    float GetAvgPos() const;
    float GetAvgNeg() const;
    // *out := the smallest / largest held value (0 when empty). 1; 0 after
    // "MinMax: Stack not initialized".
    int FindMin(float *out) const;
    int FindMax(float *out) const;
    // Slot index of the first value equal to v: dir 0 searches down from slot
    // nCount - 1, any other dir from the oldest value forward. -1 after
    // "MinMax: Stack not initialized"; -2 empty; -3 not found.
    int FindValue(float v, int dir) const;
    // *out := average change from one value to the next, oldest to newest (0 with
    // fewer than two values). 1; 0 after "AvgChg: Stack not initialized".
    int AvgChg(float *out) const;
    // This stack holds the lows, other the highs: slot 2 := lowest low, slot 3 :=
    // highest high, slot 1 := (|slot 0 - min| / |max - min| - 0.5) * 200, or 0 when
    // max equals min. 1; 0 after logging when this stack has no slots ("Stoch: Stack
    // not initialized"), is shorter than 4 ("Stoch: Stack too short (Len=%d)") or
    // empty ("Stoch: No Values yet"), or other is null, without slots or empty
    // ("Stoch: No Highs").
    int CalcStoch(const CalcPack *other);
    // Standard deviation around fValue (bRecalc 1: fValue first becomes the mean),
    // over nCount - 1 (bSample non-zero) or nCount values; 0 with fewer than two.
    float CalcStdDev(int bSample, int bRecalc);
    // Median of the held values; sorts the slots ascending in place. 0 when empty.
    float CalcMedian();
    // Over the values oldest to second newest: flag non-zero, the first value above
    // 0 into both outputs; flag 0, the first value below 0 and every later one of 0
    // or less. 1; 0 with fewer than two values or after "MinMax: Stack not
    // initialized". Outputs untouched when nothing matches.
    int GetStraightRun(int flag, float *out1, float *out2) const;
    // Zeroes the newest min(n, nCount) slots, stepping the head back; nCount stays,
    // so they count as zeros until pushes overwrite them. 0; -1 no slots; -2 empty.
    int RemoveLastVal(int n);
    // Adds v until the stack is full, less keep values. Result: the number of values
    // pushed, 0 when full, negative (nothing pushed) when keep exceeds the room.
    int Fill(float v, int keep);

    // ---- Fields, read directly by callers ----

    std::uint32_t iHead;   // slot the next value goes into
    std::uint32_t nCount;  // number of values held
    std::uint32_t nWrap;   // slots in use as the ring
    std::int32_t nLength;  // capacity in values
    float fValue;          // running result of the last push (or of CalcStdDev)
    float fMax;            // largest value pushed since the last reset
    float fMin;            // smallest value pushed since the last reset
    std::int32_t iWgtType; // 1: the weight array is in use
    float *pVal;           // nLength slots
    float *pWgt;           // nLength weights by age, or null

  private:
    // The common first part of every push; false after logging message.
    bool Push(float v, const char *message);
    // Slot of age a. REQUIRES: a < nCount.
    std::uint32_t SlotOfAge(std::uint32_t a) const;
    // Slot the oldest-first walk starts at.
    std::uint32_t OldestSlot() const;
    // Next slot of the oldest-first walk.
    std::uint32_t NextSlot(std::uint32_t slot) const;
    // Logs message when there are no slots; true when there are.
    bool HasSlots(const char *message) const;
    // Frees both arrays.
    void FreeArrays();

    // The running sums that spare AddMa and AddWAvg their walk. They are used only
    // while every partial sum of the walk and of the running update is provably
    // exact in long double, so that both give the same bits.
    // Sums of an empty stack, guard cleared (callers holding values then set
    // m_bRunning false).
    void ForgetRunning();
    void NoteValue(float v);
    bool RunningIsExact() const;
    void RebuildRunning();
    long double WalkSum() const;
    long double WalkWeightedSum() const;

    long double m_ldSum;       // sum of the held values
    long double m_ldWSum;      // sum of (nCount - age) * value
    bool m_bRunning;           // the two sums describe the slots
    bool m_bSpread;            // m_iQuantExp and m_iMagExp hold values
    bool m_bInexact;           // a non-finite value was held since the reset
    int m_iQuantExp;           // every held value is a multiple of 2^m_iQuantExp
    int m_iMagExp;             // every held value is below 2^m_iMagExp in magnitude
};
