/*
 * Stores one symbol's bars in time order and measures how far prices moved in the window that ends
 * at a given bar. Add empties the store when the symbol changes and reads the mode only then; Calc
 * works with the scope, unit and day rule set there. The binary search in LowerBound serves both,
 * and it relies on Add keeping the points sorted and unique.
 */
#include "Nivrel/Tovrik.h"

#include <cstdint>
#include <new>

#include "Core/System/Log.h"
#include "Core/Text/Fields.h"

CTovrik g_Tovrik;

namespace {

// The larger of best and k(x, ref): x, or x in basis points of ref.
void KeepLargest(float &best, float x, float ref, int bp) {
    // A rise of 0.5 from a reference of 50 counts as 0.5 * 10000 / 50 = 100 basis points.
    const float k = bp == 1 ? x * 10000.0f / ref : x;
    if (k > best) best = k;
}

}  // namespace

CTovrik::~CTovrik() {
    Clear();
}

void CTovrik::Clear() {
    for (int i = 0; i < arrPoints.GetSize(); ++i)
        delete static_cast<CGemPoint *>(arrPoints.GetAt(i));
    arrPoints.RemoveAll();
}

int CTovrik::LowerBound(const CKVTDateTime &dt) const {
    int lo = 0, hi = arrPoints.GetSize();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (GetPoint(mid)->dt.Compare(&dt) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int CTovrik::FindPoint(const CKVTDateTime &dt) const {
    const int i = LowerBound(dt);
    // LowerBound gives the first point not earlier than dt, so only that one can be equal.
    return i < arrPoints.GetSize() && GetPoint(i)->dt.Compare(&dt) == 0 ? i : -1;
}

int CTovrik::Add(const char *symbol, long long dateNumber, const CKVTDateTime &dt,
                 const float *values, int mode) {
    if (CompareNoCase(sSymbol, symbol, 1) != 0) {
        Clear();
        sSymbol = symbol;
        // 64 bits: the smallest int has no negative.
        const std::int64_t m = mode;
        // Mode -1005 has magnitude 1005 and gives iBp 1, iI 0 and nScope 5; mode 1000 gives iBp 0
        // and a remainder of 0, which is raised to 2.
        const std::int64_t magnitude = m < 0 ? -m : m;
        iBp = magnitude > 1000 ? 1 : 0;
        iI = m < 0 ? 0 : 1;
        nScope = static_cast<int>(magnitude % 1000);
        if (nScope < 2) nScope = 2;
        LogTrace("GRUVO_FUNC", 1,
                 "LoadDB done, Sym=%s, Date=%lld (Mode=%lld, I=%d, MaxPt=%d. Scope=%d, Version %s "
                 "%s)",
                 symbol, dateNumber, static_cast<long long>(magnitude), iI, GetCount(), nScope,
                 kBuildDate, kBuildTime);
    }
    const int n = GetCount();
    // Bars come in time order: the newest point is the one to look at first.
    const int cmpLast = n == 0 ? 1 : dt.Compare(&GetPoint(n - 1)->dt);
    const int at = cmpLast > 0 ? n : LowerBound(dt);
    // A bar with the newest point's date-time gets at = n - 1, so the comparison there finds the
    // duplicate; at is n only for a later bar or an empty store.
    if (at == n ? cmpLast != 0 : GetPoint(at)->dt.Compare(&dt) != 0) {
        CGemPoint *p = new (std::nothrow) CGemPoint(dt, values);
        if (p != nullptr) {
            arrPoints.InsertAt(at, p);
            // An unchanged count means that the array did not take the point, so it must be
            // deleted here.
            if (GetCount() == n) delete p;
        }
    }
    return GetCount();
}

int CTovrik::Calc(const CKVTDateTime &dt, float *out) const {
    const int idx = FindPoint(dt);
    if (idx < 0 || idx - nScope < 0) return -1;
    const int s = idx - nScope;
    const CGemPoint *start = GetPoint(s);
    const float l0 = start->Get(CGemPoint::kLow);
    const float h0 = start->Get(CGemPoint::kHigh);
    const int d0 = start->dt.GetDate(-2);
    float res[4] = {0, 0, 0, 0};
    const int last = s + nScope < GetCount() ? s + nScope : GetCount() - 1;
    for (int i = s + 1; i <= last; ++i) {
        const CGemPoint *p = GetPoint(i);
        if (p == nullptr) continue;
        if (iI == 1 && p->dt.GetDate(-2) != d0) break;
        const float l = p->Get(CGemPoint::kLow);
        const float h = p->Get(CGemPoint::kHigh);
        // A start price of 0 or less leaves its two results at 0 and never becomes a divisor.
        if (l0 > 0) {
            KeepLargest(res[1], h - l0, l0, iBp);
            KeepLargest(res[0], l0 - l, l0, iBp);
        }
        if (h0 > 0) {
            KeepLargest(res[3], h0 - l, h0, iBp);
            KeepLargest(res[2], h - h0, h0, iBp);
        }
    }
    for (int i = 0; i < 4; ++i) out[i] = res[i];
    return nScope;
}
