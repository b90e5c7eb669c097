/*
 * Keeps the last values in a ring of floats and computes averages, sums, extremes and similar
 * figures over them. Init must supply the buffer first. The add methods all go through Push, which
 * writes at iHead and replaces the oldest value once nWrap slots are held; the averaging ones then
 * leave their result in fValue. AddMa and AddWAvg use running sums that are kept only while their
 * arithmetic is exact. A method that changes a slot outside Push must clear m_bRunning, so that
 * the sums are rebuilt.
 */
#include "Core/Indicators/CalcPack.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "Core/System/Log.h"
#include "Core/Text/Txt.h"

namespace {

constexpr char kChannel[] = "CalcPack";

float *AllocFloats(int n) {
    return new (std::nothrow) float[static_cast<size_t>(n)];
}

// Number of bits of the largest partial sum factor a stack of length n can reach:
// 2^bits is at least (n + 1)(n + 2) / 2 + 2(n + 1), the bound of the weighted sum
// and of its running update.
int BoundBits(std::int32_t n) {
    const unsigned long long len = n > 0 ? static_cast<unsigned long long>(n) : 0;
    const unsigned long long bound = (len + 1) * (len + 2) / 2 + 2 * (len + 1);
    int bits = 0;
    while (bits < 64 && (1ULL << bits) < bound) ++bits;
    return bits;
}

}  // namespace

CalcPack::CalcPack()
    : iHead(0), nCount(0), nWrap(0), nLength(0), fValue(0), fMax(0), fMin(0), iWgtType(0),
      pVal(nullptr), pWgt(nullptr) {
    ForgetRunning();
}

CalcPack::~CalcPack() {
    Release();
}

void CalcPack::FreeArrays() {
    delete[] pVal;
    delete[] pWgt;
    pVal = nullptr;
    pWgt = nullptr;
}

// A buffer of the right length is reused and zeroed, weights included; for any other n both arrays
// are freed first. n <= 0 succeeds without a buffer. fValue, fMin and fMax are left alone; Reset
// clears them.
int CalcPack::Init(int n) {
    if (pVal == nullptr || n != nLength) {
        FreeArrays();
        nCount = 0;
        nWrap = 0;
        nLength = 0;
        if (n <= 0) {
            ForgetRunning();
            return 1;
        }
        if (n > kMaxLength) {
            LogTrace(kChannel, 0, "Excessive Stack Length: %d", n);
            return 0;
        }
        pVal = AllocFloats(n);
        if (pVal == nullptr) {
            LogTrace(kChannel, 0, "Out of Memory (Max=%d)", n);
            return 0;
        }
    }
    if (iWgtType == 1 && pWgt == nullptr) {
        pWgt = AllocFloats(n);
        if (pWgt == nullptr) {
            LogTrace(kChannel, 0, "Out of Memory (MaxWgt=%d)", n);
            FreeArrays();
            return 0;
        }
    }
    std::fill(pVal, pVal + n, 0.0f);
    if (pWgt != nullptr) std::fill(pWgt, pWgt + n, 0.0f);
    nLength = n;
    nWrap = static_cast<std::uint32_t>(n);
    nCount = 0;
    iHead = 0;
    ForgetRunning();
    return 1;
}

// Weight i is i^(-1/x): the first is 1, and with x = 2 the fourth is 1 / 2^(2 / 2) = 0.5. A larger
// positive x makes the weights fall more slowly. Zero and NaN are refused because x is a divisor.
int CalcPack::InitExpWgt(int n, float x) {
    if (x == 0 || std::isnan(x)) {
        LogTrace(kChannel, 0, "InitExpWgt: Invalid Exponent %f", static_cast<double>(x));
        return 0;
    }
    // Must precede Init, which allocates weights for type 1 only. Init also zeroes them, so the
    // loop that fills them comes after it.
    iWgtType = 1;
    if (Init(n) == 0) return 0;
    for (int i = 1; i <= nLength; ++i) {
        pWgt[i - 1] = static_cast<float>(
            1.0L / std::exp2(static_cast<long double>(std::log2(static_cast<long double>(i))) /
                             static_cast<long double>(x)));
    }
    return 1;
}

void CalcPack::Release(EReleaseForm form) {
    FreeArrays();
    iWgtType = 0;
    nCount = 0;
    nWrap = 0;
    nLength = 0;
    if (form == kReleaseAll) {
        fValue = 0;
        fMax = 0;
        fMin = 0;
    }
    ForgetRunning();
}

void CalcPack::Reset(unsigned short n) {
    if (pVal == nullptr || n != nLength) Init(n);
    iHead = 0;
    nCount = 0;
    fValue = 0;
    fMin = 0;
    fMax = 0;
    ForgetRunning();
}

void CalcPack::SetWrap(unsigned short n) {
    if (pVal == nullptr || n != nLength) Init(n);
    std::int32_t w = n;
    if (w < 1) w = 1;
    if (w > nLength) w = nLength;
    // The whole ring counts as held from here on, pushed or not. On a new ring of 5 zeros,
    // AddMa(10) therefore gives 10 / 5 = 2.
    nCount = static_cast<std::uint32_t>(w);
    nWrap = static_cast<std::uint32_t>(w);
    m_bRunning = false;
}

int CalcPack::SetWgtVal(float w, int i) {
    if (i < 0 || i >= nLength) return 0;
    if (pWgt == nullptr) {
        pWgt = AllocFloats(nLength);
        if (pWgt == nullptr) {
            LogTrace(kChannel, 0, "Out of Memory (MaxWgt=%d)", nLength);
            return 0;
        }
        std::fill(pWgt, pWgt + nLength, 0.0f);
    }
    if (iWgtType == 0) std::fill(pWgt, pWgt + nLength, 0.0f);
    pWgt[i] = w;
    return 1;
}

int CalcPack::IsEmpty() const {
    return pVal == nullptr ? 1 : 0;
}

void CalcPack::Copy(const CalcPack *src) {
    if (src == nullptr || src == this) return;
    // Buffers survive only when length and weight type agree, so a kept pVal has room for the
    // source's slots.
    if (nLength != src->nLength || iWgtType != src->iWgtType) Release();
    iHead = src->iHead;
    nCount = src->nCount;
    nWrap = src->nWrap;
    nLength = src->nLength;
    fValue = src->fValue;
    fMax = src->fMax;
    fMin = src->fMin;
    iWgtType = src->iWgtType;
    ForgetRunning();
    m_bRunning = false;  // rebuilt from the copied slots when needed
    if (nLength <= 0 || src->pVal == nullptr) {
        FreeArrays();
        nCount = 0;
        nWrap = 0;
        if (nLength < 0) nLength = 0;
        return;
    }
    if (pVal == nullptr) {
        pVal = AllocFloats(nLength);
        if (pVal == nullptr) {
            LogTrace(kChannel, 0, "Out of Memory (Max=%d)", nLength);
            Release();
            return;
        }
        std::fill(pVal, pVal + nLength, 0.0f);
    }
    const std::uint32_t n = std::min<std::uint32_t>(nCount, static_cast<std::uint32_t>(nLength));
    std::copy(src->pVal, src->pVal + n, pVal);
    if (iWgtType == 1) {
        if (pWgt == nullptr) {
            pWgt = AllocFloats(nLength);
            if (pWgt == nullptr) {
                LogTrace(kChannel, 0, "Out of Memory (MaxWgt=%d)", nLength);
                Release();
                return;
            }
        }
        if (src->pWgt != nullptr) {
            std::copy(src->pWgt, src->pWgt + nLength, pWgt);
        } else {
            std::fill(pWgt, pWgt + nLength, 0.0f);
        }
    }
}

// ---- Pushes ----

bool CalcPack::Push(float v, const char *message) {
    if (pVal == nullptr) {
        LogTrace(kChannel, 0, "%s", message);
        return false;
    }
    // A count of 0 restarts the extremes. They go on covering pushed values that have left the
    // ring, unlike FindMin and FindMax, which read held slots only.
    if (nCount == 0) {
        fMax = v;
        fMin = v;
    }
    if (v > fMax) fMax = v;
    if (v < fMin) fMin = v;
    // iHead may rest at nWrap after a push and goes back to 0 at the next one, so code reading it
    // in between must accept both forms.
    if ((iHead >= nWrap && nWrap != 0) || iHead >= static_cast<std::uint32_t>(nLength)) iHead = 0;
    const std::uint32_t slot = iHead;
    const float old = pVal[slot];
    // A slot below nCount is the oldest held value (or one zeroed by
    // RemoveLastVal): the push replaces it and the count stays.
    const bool bCounted = slot < nCount;
    pVal[slot] = v;
    ++iHead;
    if (!bCounted && nCount < nWrap) ++nCount;

    if (m_bRunning) {
        NoteValue(v);
        if (!RunningIsExact() || (!bCounted && slot + 1 != nCount)) {
            m_bRunning = false;
        } else if (bCounted) {
            // Replacing the oldest value lowers each remaining weight by 1, which takes the old
            // m_ldSum off the weighted sum, so this line must run before m_ldSum changes. With 1,
            // 2, 3 held the sums are 6 and 14; pushing 4 gives 14 - 6 + 3 * 4 = 20, which is 1 * 2
            // + 2 * 3 + 3 * 4, and then 6 - 1 + 4 = 9.
            m_ldWSum = m_ldWSum - m_ldSum + static_cast<long double>(nCount) * v;
            m_ldSum = m_ldSum - old + v;
        } else {
            m_ldSum += v;
            m_ldWSum += static_cast<long double>(nCount) * v;
        }
    }
    return true;
}

int CalcPack::Add(float v) {
    return Push(v, "Add: Stack not initialized") ? 1 : 0;
}

int CalcPack::AddEma(float v) {
    if (!Push(v, "AddEMA: Stack not initialized")) return 0;
    // The first value seeds the average. After that a length of 9 gives the factor 2 / 10 = 0.2,
    // so a value of 15 moves an average of 10 to 11.
    if (nCount == 1) {
        fValue = v;
    } else {
        const long double factor = 2.0L / (static_cast<long double>(nLength) + 1);
        fValue = static_cast<float>(fValue + factor * (static_cast<long double>(v) - fValue));
    }
    return 1;
}

int CalcPack::AddWgtAvg(float v) {
    if (!Push(v, "AddWgtAvg: Stack not initialized")) return 0;
    long double sum = 0;
    long double wsum = 0;
    for (std::uint32_t k = 0; k < nCount; ++k) {
        long double w = 1;
        // pWgt[0] belongs to the newest value. A weight of zero or below counts as 1, which keeps
        // the divisor wsum above 0.
        if (pWgt != nullptr && pWgt[k] > 0) w = pWgt[k];
        sum += w * pVal[SlotOfAge(k)];
        wsum += w;
    }
    fValue = static_cast<float>(sum / wsum);
    return 1;
}

int CalcPack::AddWgtSum(float v, int flag) {
    if (!Push(v, "AddWAvg: Stack not initialized")) return 0;
    long double sum = 0;
    for (std::uint32_t k = 0; k < nCount; ++k) {
        long double w = 1;
        // flag 1 pairs pWgt[0] with the newest value, any other flag with the oldest. Weights
        // apply as they stand, zero and negative ones included, and the sum is not divided.
        if (pWgt != nullptr) w = pWgt[flag == 1 ? k : nCount - 1 - k];
        sum += w * pVal[SlotOfAge(k)];
    }
    fValue = static_cast<float>(sum);
    return 1;
}

int CalcPack::AddWAvg(float v) {
    if (!Push(v, "AddWAvg: Stack not initialized")) return 0;
    // The rebuild leaves m_bRunning false when the values span too wide a range; the sum is then
    // walked from the slots.
    if (!m_bRunning) RebuildRunning();
    const long double wsum =
        static_cast<long double>(nCount) * (static_cast<long double>(nCount) + 1) / 2;
    const long double sum = m_bRunning ? m_ldWSum : WalkWeightedSum();
    fValue = static_cast<float>(sum / wsum);
    return 1;
}

int CalcPack::AddMa(float v) {
    if (!Push(v, "AddMA: Stack not initialized")) return 0;
    if (!m_bRunning) RebuildRunning();
    const long double sum = m_bRunning ? m_ldSum : WalkSum();
    fValue = static_cast<float>(sum / static_cast<long double>(nCount));
    return 1;
}

// ---- Running sums ----

void CalcPack::ForgetRunning() {
    m_ldSum = 0;
    m_ldWSum = 0;
    // Sums of 0 are right for an empty ring, so they count as valid at once; Copy, which takes
    // over values, clears the flag afterwards.
    m_bRunning = true;
    m_bSpread = false;
    m_bInexact = false;
    m_iQuantExp = 0;
    m_iMagExp = 0;
}

// Tracks the finest unit (m_iQuantExp) and the top exponent (m_iMagExp) seen. The range only
// widens: a value that has left the ring still counts, and an infinity or NaN rules out running
// sums until ForgetRunning.
void CalcPack::NoteValue(float v) {
    // Zero changes no sum, and its frexp exponent of 0 could widen the range for nothing.
    if (v == 0) return;
    if (!std::isfinite(v)) {
        m_bInexact = true;
        return;
    }
    int e = 0;
    std::frexp(v, &e);  // |v| < 2^e, and v is a multiple of 2^(e - 24)
    const int q = e - std::numeric_limits<float>::digits;
    if (!m_bSpread) {
        m_iQuantExp = q;
        m_iMagExp = e;
        m_bSpread = true;
        return;
    }
    m_iQuantExp = std::min(m_iQuantExp, q);
    m_iMagExp = std::max(m_iMagExp, e);
}

bool CalcPack::RunningIsExact() const {
    if (m_bInexact) return false;
    if (!m_bSpread) return true;
    // Adds the bits between the finest unit and the largest value to those the weights need. If
    // they fit a long double, adding and subtracting loses nothing, and the running sums equal a
    // fresh walk. For length 20 and values from 1.0 to below 2.0 that is 9 + 1 + 23 = 33 bits.
    return BoundBits(nLength) + m_iMagExp - m_iQuantExp <= std::numeric_limits<long double>::digits;
}

void CalcPack::RebuildRunning() {
    for (std::uint32_t i = 0; i < nCount; ++i) NoteValue(pVal[i]);
    if (!RunningIsExact()) return;
    m_ldSum = WalkSum();
    m_ldWSum = WalkWeightedSum();
    m_bRunning = true;
}

long double CalcPack::WalkSum() const {
    long double sum = 0;
    for (std::uint32_t i = 0; i < nCount; ++i) sum += pVal[i];
    return sum;
}

long double CalcPack::WalkWeightedSum() const {
    long double sum = 0;
    for (std::uint32_t k = 0; k < nCount; ++k) {
        sum += static_cast<long double>(nCount - k) * pVal[SlotOfAge(k)];
    }
    return sum;
}

// ---- Walks ----

std::uint32_t CalcPack::SlotOfAge(std::uint32_t a) const {
    // In a full ring of 4 with iHead = 1, age 0 is slot 0, and age 1 gives -1, which becomes slot
    // 3. The age must be below nCount.
    const long long slot = static_cast<long long>(iHead) - a - 1;
    return static_cast<std::uint32_t>(slot < 0 ? slot + nCount : slot);
}

std::uint32_t CalcPack::OldestSlot() const {
    if (nCount < nWrap) return 0;
    // In a full ring the slot written next holds the oldest value; iHead at nWrap stands for slot
    // 0.
    return iHead >= nWrap ? 0 : iHead;
}

std::uint32_t CalcPack::NextSlot(std::uint32_t slot) const {
    ++slot;
    return slot >= nWrap ? 0 : slot;
}

bool CalcPack::HasSlots(const char *message) const {
    if (pVal != nullptr) return true;
    LogTrace(kChannel, 0, "%s", message);
    return false;
}

// ---- Readers ----

int CalcPack::GetStackVal(float *out, unsigned long age, int clamp) const {
    // Without a buffer the output is left as it was; the other failures set it to 0. With clamp,
    // an age that is too high reads the oldest value.
    if (!HasSlots("GetStackVal: Stack not initialized")) return 0;
    if (nCount == 0) {
        *out = 0;
        LogTrace(kChannel, 0, "GetStackVal: No Values yet");
        return 0;
    }
    if (age >= nCount) {
        if (clamp == 0) {
            *out = 0;
            return 0;
        }
        age = nCount - 1;
    }
    *out = pVal[SlotOfAge(static_cast<std::uint32_t>(age))];
    return 1;
}

int CalcPack::SetStackVal(float v, unsigned long age) {
    if (!HasSlots("SetStackVal: Stack not initialized")) return 0;
    if (nCount == 0) {
        LogTrace(kChannel, 0, "SetStackVal: No Values yet");
        return 0;
    }
    if (age >= nCount) age = nCount - 1;
    pVal[SlotOfAge(static_cast<std::uint32_t>(age))] = v;
    // The slot changed without Push, so the running sums no longer match.
    m_bRunning = false;
    return 1;
}

int CalcPack::GetValList(CTxt &out, int flag) const {
    out.Empty();
    CTxt value;
    CTxt entry;
    for (std::uint32_t k = 0; k < nCount && pVal != nullptr; ++k) {
        value.MakeValueTxt(pVal[SlotOfAge(k)], 4);
        if (flag == 1) {
            entry.Format("[%u]=%s", k, static_cast<const char *>(value));
        } else {
            entry = value;
        }
        if (k > 0) out.AddTxt("+");
        out.AddTxt(entry);
    }
    return out.GetLength();
}

float CalcPack::GetSum() const {
    if (!HasSlots("Stoch: Stack not initialized")) return 0;
    long double sum = 0;
    for (std::uint32_t i = 0; i < nCount; ++i) sum += pVal[i];
    return static_cast<float>(sum);
}

float CalcPack::GetSumPos() const {
    if (!HasSlots("Stoch: Stack not initialized")) return 0;
    long double sum = 0;
    for (std::uint32_t i = 0; i < nCount; ++i) {
        if (pVal[i] > 0) sum += pVal[i];
    }
    return static_cast<float>(sum);
}

float CalcPack::GetSumNeg() const {
    if (!HasSlots("Stoch: Stack not initialized")) return 0;
    long double sum = 0;
    for (std::uint32_t i = 0; i < nCount; ++i) {
        if (pVal[i] < 0) sum += pVal[i];
    }
    return static_cast<float>(sum);
}

float CalcPack::GetAvgPos() const {
    if (!HasSlots("Stoch: Stack not initialized")) return 0;
    long double sum = 0;
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < nCount; ++i) {
        // Zero counts here but not in GetAvgNeg: 4, 0, -2 give 4 / 2 = 2 here and -2 there.
        if (pVal[i] >= 0) {
            sum += pVal[i];
            ++n;
        }
    }
    return n == 0 ? 0 : static_cast<float>(sum / n);
}

float CalcPack::GetAvgNeg() const {
    if (!HasSlots("Stoch: Stack not initialized")) return 0;
    long double sum = 0;
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < nCount; ++i) {
        if (pVal[i] < 0) {
            sum += pVal[i];
            ++n;
        }
    }
    return n == 0 ? 0 : static_cast<float>(sum / n);
}

int CalcPack::FindMin(float *out) const {
    if (!HasSlots("MinMax: Stack not initialized")) return 0;
    float best = 0;
    std::uint32_t slot = OldestSlot();
    for (std::uint32_t i = 0; i < nCount; ++i, slot = NextSlot(slot)) {
        if (i == 0 || pVal[slot] < best) best = pVal[slot];
    }
    *out = best;
    return 1;
}

int CalcPack::FindMax(float *out) const {
    if (!HasSlots("MinMax: Stack not initialized")) return 0;
    float best = 0;
    std::uint32_t slot = OldestSlot();
    for (std::uint32_t i = 0; i < nCount; ++i, slot = NextSlot(slot)) {
        if (i == 0 || pVal[slot] > best) best = pVal[slot];
    }
    *out = best;
    return 1;
}

// Returns a slot index, not an age; -1 means no buffer, -2 no values, -3 nothing exactly equal to
// v. dir 0 searches from the highest slot down, any other dir from the oldest slot on.
int CalcPack::FindValue(float v, int dir) const {
    if (!HasSlots("MinMax: Stack not initialized")) return -1;
    if (nCount == 0) return -2;
    if (dir == 0) {
        for (std::uint32_t i = nCount; i-- > 0;) {
            if (pVal[i] == v) return static_cast<int>(i);
        }
        return -3;
    }
    std::uint32_t slot = OldestSlot();
    for (std::uint32_t i = 0; i < nCount; ++i, slot = NextSlot(slot)) {
        if (pVal[slot] == v) return static_cast<int>(slot);
    }
    return -3;
}

int CalcPack::AvgChg(float *out) const {
    if (!HasSlots("AvgChg: Stack not initialized")) return 0;
    if (nCount < 2) {
        *out = 0;
        return 1;
    }
    long double sum = 0;
    std::uint32_t slot = OldestSlot();
    float prev = pVal[slot];
    for (std::uint32_t i = 1; i < nCount; ++i) {
        slot = NextSlot(slot);
        // The changes add up to newest minus oldest: 1, 3, 4 give (2 + 1) / 2 = 1.5.
        sum += static_cast<long double>(pVal[slot]) - prev;
        prev = pVal[slot];
    }
    *out = static_cast<float>(sum / (nCount - 1));
    return 1;
}

int CalcPack::CalcStoch(const CalcPack *other) {
    if (!HasSlots("Stoch: Stack not initialized")) return 0;
    if (nLength < 4) {
        LogTrace(kChannel, 0, "Stoch: Stack too short (Len=%d)", nLength);
        return 0;
    }
    if (nCount == 0) {
        LogTrace(kChannel, 0, "Stoch: No Values yet");
        return 0;
    }
    if (other == nullptr || other->pVal == nullptr || other->nCount == 0) {
        LogTrace(kChannel, 0, "Stoch: No Highs");
        return 0;
    }
    float lo = pVal[0];
    for (std::uint32_t i = 1; i < nCount; ++i) lo = std::min(lo, pVal[i]);
    float hi = other->pVal[0];
    for (std::uint32_t i = 1; i < other->nCount; ++i) hi = std::max(hi, other->pVal[i]);
    // The results overwrite slots 1 to 3, hence the minimum length of 4, so both extremes must be
    // found before this. With lo = 10 and hi = 20, a 15 in slot 0 gives 0, a 20 gives 100 and a 10
    // gives -100.
    pVal[2] = lo;
    pVal[3] = hi;
    pVal[1] = 0;
    if (std::fabs(hi - lo) != 0) {
        pVal[1] = (std::fabs(pVal[0] - lo) / std::fabs(hi - lo) - 0.5f) * 200;
    }
    m_bRunning = false;
    return 1;
}

float CalcPack::CalcStdDev(int bSample, int bRecalc) {
    if (pVal == nullptr || nCount < 2) return 0;
    // Unless bRecalc is 1, fValue is taken as the mean, so it must already hold the average of
    // these values, as it does after AddMa.
    if (bRecalc == 1) fValue = static_cast<float>(WalkSum() / nCount);
    long double s = 0;
    for (std::uint32_t i = 0; i < nCount; ++i) {
        const long double d = static_cast<long double>(pVal[i]) - fValue;
        s += d * d;
    }
    return static_cast<float>(std::sqrt(s / (bSample != 0 ? nCount - 1 : nCount)));
}

float CalcPack::CalcMedian() {
    if (pVal == nullptr || nCount == 0) return 0;
    // Sorting in place loses the order of arrival, so ages no longer tell which value is newer. 4,
    // 1, 3, 2 give (2 + 3) / 2 = 2.5.
    std::sort(pVal, pVal + nCount);
    m_bRunning = false;
    if (nCount % 2 == 1) return pVal[nCount / 2];
    return static_cast<float>(
        (static_cast<long double>(pVal[nCount / 2 - 1]) + pVal[nCount / 2]) / 2);
}

int CalcPack::GetStraightRun(int flag, float *out1, float *out2) const {
    if (!HasSlots("MinMax: Stack not initialized")) return 0;
    if (nCount < 2) return 0;
    bool bFound = false;
    std::uint32_t slot = OldestSlot();
    for (std::uint32_t i = 0; i + 1 < nCount; ++i, slot = NextSlot(slot)) {
        const float v = pVal[slot];
        if (flag != 0) {
            if (v > 0) {
                *out1 = v;
                *out2 = v;
                return 1;
            }
        } else if ((!bFound && v < 0) || (bFound && v <= 0)) {
            *out1 = v;
            *out2 = v;
            bFound = true;
        }
    }
    return 1;
}

int CalcPack::RemoveLastVal(int n) {
    if (pVal == nullptr) return -1;
    if (nCount == 0) return -2;
    const std::uint32_t times =
        n <= 0 ? 0 : std::min<std::uint32_t>(static_cast<std::uint32_t>(n), nCount);
    for (std::uint32_t i = 0; i < times; ++i) {
        if (iHead >= nWrap) iHead = 0;
        // nCount stays: the removed value becomes a 0 in the slot the next push fills. With 1, 2,
        // 3, 4 in a ring of 4, removing one puts iHead at 3, and age 0 then reads the 3.
        iHead = iHead == 0 ? nCount - 1 : iHead - 1;
        pVal[iHead] = 0;
    }
    if (times > 0) m_bRunning = false;
    return 0;
}

int CalcPack::Fill(float v, int keep) {
    int r = nLength - static_cast<std::int32_t>(nCount);
    if (r <= 0) return 0;
    // keep leaves that many slots free: length 10 with 4 held and keep 2 pushes v 4 times.
    if (keep > 0) r -= keep;
    for (int i = 0; i < r; ++i) Add(v);
    return r;
}
