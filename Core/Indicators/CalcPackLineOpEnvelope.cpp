// CalcPackLineOp: the line through the envelope points (values, extension,
// pruning, cross-over test) and the triangle value list.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Core/Indicators/CalcPackLineOp.h"
#include "Core/System/Log.h"
#include "Core/Value/DataValue.h"

namespace {

// 1e9 is exactly representable as a float, so the exact == and != tests against this marker in
// this code are reliable.
constexpr float kEmpty = 1e9f;

// Logs the range error of a search over from..to of n values on channel "CalcPack"
// with the operation's name in front; 0 when the range is sound.
int CheckRange(const char *name, int from, int to, int n) {
    // The checks run from general to specific and the first failure decides the code, so emptiness
    // must come first. Each return logs through the comma operator and yields the number after it.
    // With n = 10, from = 3 and to = 12 the result is -6.
    const char *ch = "CalcPack";
    if (n <= 0) return LogTrace(ch, 0, "%s: No Data", name), -2;
    if (from < 0) return LogTrace(ch, 0, "%s: iIdxMin invalid: %d", name, from), -3;
    if (from >= n) return LogTrace(ch, 0, "%s: iIdxMin invalid: %d (Max %d)", name, from, n), -4;
    if (to < 0) return LogTrace(ch, 0, "%s: iIdxMax invalid: %d", name, to), -5;
    if (to >= n) return LogTrace(ch, 0, "%s: iIdxMax invalid: %d (Max %d)", name, to, n), -6;
    if (to < from) return LogTrace(ch, 0, "%s: Invalid Range Min=%d, Max=%d", name, from, to), -7;
    return 0;
}

}  // namespace

// With points (2, 10) and (6, 18), index 4 gives 10 + 2 * 8 / 4 = 14. Index 6 belongs to the next
// segment, or to the last point's own test.
int CalcPackLineOp::GetEnvVal(int idx, float *out) const {
    const int n = GetNumEnvPt();
    for (int k = 0; k < n; ++k) {
        const CalcPackIdxPt *a = GetEnvPt(k);
        const CalcPackIdxPt *b = GetEnvPt(k + 1);
        if (b == nullptr) {
            if (idx != a->iIdx) continue;
            *out = a->fVal;
            return 1;
        }
        // A pair at the same index covers nothing and is passed over here. Any segment that gets
        // through is therefore at least 1 wide, and the division below cannot be by zero.
        if (idx < a->iIdx || idx > b->iIdx - 1) continue;
        *out = a->fVal + static_cast<float>(idx - a->iIdx) * (b->fVal - a->fVal) /
                             static_cast<float>(b->iIdx - a->iIdx);
        return 1;
    }
    return 0;
}

int CalcPackLineOp::GetEnvValContinued(int idx, float *out) const {
    const int n = GetNumEnvPt();
    if (n < 2) return 0;
    const CalcPackIdxPt *l = GetEnvPt(n - 1);
    const CalcPackIdxPt *k = GetEnvPt(n - 2);
    const int d = l->iIdx - k->iIdx;
    // Points (2, 10) and (6, 18) give slope 2, so index 8 yields 22. Gone flags are not looked at
    // here, unlike in GetExtendedLine.
    const float slope = d <= 0 ? 0.0f : (l->fVal - k->fVal) / static_cast<float>(d);
    *out = l->fVal + static_cast<float>(idx - l->iIdx) * slope;
    return 1;
}

int CalcPackLineOp::GetLastBegin(int idx) const {
    const int n = GetNumEnvPt();
    for (int k = 0; k + 1 < n; ++k) {
        const CalcPackIdxPt *a = GetEnvPt(k);
        const CalcPackIdxPt *b = GetEnvPt(k + 1);
        // Inner segments stop one short of the next point so that a shared index belongs to the
        // later segment; the last pair has no successor and keeps its end.
        const int end = k + 2 == n ? b->iIdx : b->iIdx - 1;
        if (a->iIdx <= idx && idx <= end) return a->iIdx;
    }
    return -1;
}

int CalcPackLineOp::GetExtendedLine(const CalcPackIdxPt *p1, const CalcPackIdxPt *p2, int idx,
                                    float *out) const {
    if (p1 == nullptr || p2 == nullptr || p1->iIdx == p2->iIdx) return 0;
    *out = p2->fVal + (p2->fVal - p1->fVal) / static_cast<float>(p2->iIdx - p1->iIdx) *
                          static_cast<float>(idx - p2->iIdx);
    return 1;
}

// The walk runs from newest to oldest, filling p2 first and then p1. If only p2 is found, *outIdx
// holds its index although the result is 0.
int CalcPackLineOp::GetExtendedLine(int idx, float *out, int *outIdx) const {
    if (outIdx != nullptr) *outIdx = -1;
    const CalcPackIdxPt *p2 = nullptr;
    const CalcPackIdxPt *p1 = nullptr;
    for (int pos = GetNumEnvPt() - 1; pos >= 0 && p1 == nullptr; --pos) {
        const CalcPackIdxPt *p = GetEnvPt(pos);
        if (p->IsGone()) continue;
        if (p2 == nullptr) {
            if (p->iIdx == idx) continue;
            p2 = p;
            if (outIdx != nullptr) *outIdx = p->iIdx;
        } else if (p->iIdx != p2->iIdx) {
            p1 = p;
        }
    }
    // The overload turns a p1 or p2 that stayed null into result 0, so no separate count is
    // needed.
    return GetExtendedLine(p1, p2, idx, out);
}

// Points are only marked here, never removed, so positions stay valid during the walk. The caller
// runs DeleteGone afterwards. When both option bits are set, "Min" wins.
int CalcPackLineOp::AdjustCrossOver(CalcPackIdxPt *p) {
    if (p == nullptr) {
        for (int pos = 1; pos < GetNumEnvPt(); ++pos) {
            CalcPackIdxPt *x = GetEnvPt(pos);
            if (!x->IsGone()) AdjustCrossOver(x);
        }
        return 0;
    }
    const bool bMin = (dwFlags & kMin) != 0;
    const bool bMax = (dwFlags & kMax) != 0;
    int start = FindEnvPtIdx(p);
    if (start < 0) start = GetNumEnvPt() - 1;
    for (int pos = start; pos >= 0; --pos) {
        CalcPackIdxPt *x = GetEnvPt(pos);
        if (x == p) continue;
        // Position 0 has no predecessor to draw a line from. A Fix point shields itself and
        // everything older from pruning.
        if (x->HasFlag(CalcPackIdxPt::kFix | CalcPackIdxPt::kGone) || pos == 0) break;
        const CalcPackIdxPt *y = GetEnvPt(pos - 1);
        if (y->iIdx == p->iIdx) continue;
        const float line = y->fVal + (p->fVal - y->fVal) / static_cast<float>(p->iIdx - y->iIdx) *
                                         static_cast<float>(x->iIdx - y->iIdx);
        // For "Min", a predecessor (0, 10) and p at (10, 20) put the line at 15 for index 5, so a
        // point there with value 16 is dropped and one with 14 stays.
        if ((bMin && x->fVal > line) || (!bMin && bMax && x->fVal < line)) x->SetGone();
    }
    return 0;
}

// The test line is compared with the envelope line, not with the stored values. A hit is at least
// from, hence never negative, and cannot be confused with -99 or a range error. Without "Min" or
// "Max" nothing counts as a crossing.
int CalcPackLineOp::CheckCrossOver(int from, int to, float start, float slope) const {
    if (int rc = CheckRange("CheckCrosOver", from, to, GetNumEnvVal())) return rc;
    const bool bMin = (dwFlags & kMin) != 0;
    const bool bMax = (dwFlags & kMax) != 0;
    for (int i = from; i <= to; ++i) {
        float val = kEmpty;
        if (!GetEnvVal(i, &val) || IsEmptyValueMarker(val)) continue;
        const float line = start + static_cast<float>(i - from) * slope;
        if (bMin && val < line) return i;
        if (!bMin && bMax && val > line) return i;
    }
    return -99;
}

int CalcPackLineOp::GetShadowCnt(int idx) const {
    ShowEnvPt(-1);
    const int n = GetNumEnvPt();
    if (n == 0) return 0;
    const CalcPackIdxPt *l = GetEnvPt(n - 1);
    if (l->iIdx == idx) {
        if (n == 1) return 0;
        l = GetEnvPt(n - 2);
    }
    return idx - l->iIdx;
}

int CalcPackLineOp::AddTriPt(int idx, float v) {
    if (idx < 0) return -1;
    while (arrTri.GetSize() < idx) GrowFull(arrTri).AddFloat(kEmpty);
    // After the filling loop the size is at least idx, so equality means append and anything else
    // means overwrite. With 3 entries and idx 5, slots 3 and 4 become empty and v lands in 5.
    if (idx == arrTri.GetSize()) {
        GrowFull(arrTri).AddFloat(v);
        return idx;
    }
    // The slot takes v's bits as AddFloat stores them.
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    arrTri.SetAt(idx, reinterpret_cast<void *>(static_cast<std::uintptr_t>(bits)));
    return idx;
}

int CalcPackLineOp::GetTriVal(int idx, float *out) const {
    if (idx < 0 || idx >= arrTri.GetSize()) return 0;
    *out = arrTri.GetAtFloat(idx);
    // For an empty slot *out has already been set to 1e9 when 0 is returned, so callers must go by
    // the result.
    return *out == kEmpty ? 0 : 1;
}

int CalcPackLineOp::SetTriangleLine(int from, int to, float *out) {
    const int n = GetNumEnvPt();
    if (n < 2) return 1;
    int best = -1;
    int gap = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const int g = GetEnvPt(k + 1)->iIdx - GetEnvPt(k)->iIdx;
        // The strict comparison keeps the first of equal gaps and never picks a gap of 0, which
        // protects the division below. Indices 0, 4, 9, 14 have gaps 4, 5, 5 and select the pair 4
        // to 9.
        if (g > gap) {
            gap = g;
            best = k;
        }
    }
    if (best < 0) return -2;
    const CalcPackIdxPt *k = GetEnvPt(best);
    const CalcPackIdxPt *l = GetEnvPt(best + 1);
    const float slope = (l->fVal - k->fVal) / static_cast<float>(gap);
    // Existing triangle values in the range are overwritten. With from above to nothing is drawn
    // and *out keeps its old content.
    for (int a = from; a <= to; ++a) {
        const float g = l->fVal + slope * static_cast<float>(a - l->iIdx);
        AddTriPt(a, g);
        *out = g;
    }
    return 0;
}

int CalcPackLineOp::GetEmaVal(int i, float *out) const {
    if (i < 0 || i >= arrEma.GetSize()) return 0;
    *out = arrEma.GetAtFloat(i);
    return 1;
}

namespace {

// The line value at idx, 1e9 when the line does not reach it.
float LineAt(const CalcPackLineOp &op, int idx) {
    float v = kEmpty;
    if (!op.GetEnvVal(idx, &v)) return kEmpty;
    return v;
}

// |(a - b) * 100 / b|; -1 when b is 0 or either is missing.
float Percent(float a, float b) {
    // Real results are absolute values, so -1 can only mean "not computable"; callers must test
    // for >= 0 before comparing with a threshold.
    if (b == 0 || IsEmptyValueMarker(a) || IsEmptyValueMarker(b)) return -1;
    return std::fabs((a - b) * 100.0f / b);
}

}  // namespace

int CalcPackLineOp::FindEnvelope(int from, int to) {
    if (int rc = CheckRange("FindEnvelope", from, to, GetNumEnvVal())) return rc;
    float v = GetEnvValDirect(from);
    // Points from earlier calls are still in the list, so a new search can join the existing line;
    // v keeps the stored value when no segment reaches from.
    GetEnvVal(from, &v);
    CalcPackIdxPt *anchor = AddEnvPt(from, v);
    anchor->wFlags |= CalcPackIdxPt::kFix;
    CalcPackIdxPt *moving = AddEnvPt(from, v);
    if (from == to) return 0;
    const bool bMin = (dwFlags & kMin) != 0;
    const bool bMax = (dwFlags & kMax) != 0;
    bool restart = true;
    float d = 0;
    int k = -1;
    for (int idx = from + 1; idx <= to; ++idx) {
        const int prev = idx - 1;
        const float x = GetEnvValDirect(idx);
        moving->iIdx = idx;
        moving->fVal = LineAt(*this, idx);
        bool breach = false, found = false;
        float e = 0;
        // The moving point has just been put at idx, so passing idx leaves it out and the line
        // comes from the older points.
        if (GetExtendedLine(idx, &e, nullptr)) {
            const float pct = Percent(moving->fVal, e);
            const float pctPrev = Percent(moving->fVal, LineAt(*this, prev));
            // Both distances must reach the tolerance: the one to the extended line and the one to
            // the line value at the previous index. The >= 0 tests discard uncomputable
            // percentages, which matters when the tolerance is 0 or less.
            if (pct >= 0 && pct >= fEnvThreshold && pctPrev >= 0 && pctPrev >= fEnvThreshold) {
                breach = found = true;
                k = prev;
            }
        }
        const float s = idx == anchor->iIdx ? 0.0f : (x - anchor->fVal) / static_cast<float>(idx - anchor->iIdx);
        // Directly after a start or a breach there is no earlier slope to compare with. For "Min",
        // an anchor (0, 10) followed by value 8 at index 2 gives d = -1; value 10 at index 3 gives
        // s = 0, which is above d, so the envelope breaks at index 2.
        if (!restart && !found) {
            if ((bMin && s > d) || (!bMin && bMax && s < d)) {
                found = true;
                k = prev;
            }
        }
        restart = false;
        if (!found) {
            d = s;
            // The slope did not turn, but the straight line from the anchor may still cut the
            // envelope in between; the first such index then becomes the break.
            const int rc = CheckCrossOver(anchor->iIdx, idx, anchor->fVal, s);
            if (rc == -99) continue;
            if (rc < 0) {
                LogTrace("CalcPack", 0, "FindEnvelope: CheckCrossOver Error%d ir Idx=%d", k, idx);
                return -6;
            }
            k = rc;
        }
        // The moving point is pulled back to the break index and becomes the next anchor.
        moving->iIdx = k;
        moving->fVal = LineAt(*this, k);
        if (breach && GetExtendedLine(k, &e, nullptr)) moving->fVal = e;
        anchor = moving;
        // Old Gone points go first because AdjustCrossOver would stop at them. It never marks the
        // point it is given, so the anchor pointer survives the second deletion.
        DeleteGone();
        AdjustCrossOver(anchor);
        DeleteGone();
        CalcPackIdxPt *next = AddEnvPt(idx, x);
        moving = next;
        // A breach closes the envelope: both sides are fixed so that pruning cannot reach across,
        // and a new one starts at idx. Its own moving point is needed only if values remain.
        if (breach) {
            anchor->wFlags |= CalcPackIdxPt::kFix;
            next->wFlags |= CalcPackIdxPt::kFix;
            anchor = next;
            if (idx < to) moving = AddEnvPt(idx, x);
            restart = true;
        }
        // After a breach the anchor itself lies at idx, so the slope must be 0 instead of a
        // division by zero.
        d = idx == anchor->iIdx ? 0.0f : (x - anchor->fVal) / static_cast<float>(idx - anchor->iIdx);
    }
    DeleteGone();
    // This last pass also tests points that were added after the pruning inside the loop.
    AdjustCrossOver(nullptr);
    DeleteGone();
    return 0;
}

int CalcPackLineOp::FindTriangles(int from, int to) {
    const char *ch = "Triangle";
    if (GetNumEnvVal() <= 0) {
        LogTrace("CalcPack", 0, "FindEnvelope: No Data");
        return -2;
    }
    const bool bMin = (dwFlags & kMin) != 0;
    const bool bMax = (dwFlags & kMax) != 0;
    int envStart = 0, triStart = -1, prevCount = 0, result = 0;
    float prevSlope = 0;
    for (int i = from; i <= to; ++i) {
        const float x = GetEnvValDirect(i);
        LogTrace(ch, 0, "[%4d] Flag=%08X, Val=%.4f", i, dwFlags, static_cast<double>(x));
        float tri = kEmpty;
        float t = 0;
        // The triangle value at i was normally projected by the previous step, which draws one
        // index ahead, so x is tested against a line that did not yet know it.
        if (i >= 10 && GetTriVal(i, &t) && ((bMin && x < t) || (!bMin && bMax && x > t))) {
            LogTrace(ch, 0, "[%4d] Crossover detected (Tri=%.4f)", i, static_cast<double>(t));
            const int len = triStart > 0 ? i - triStart : 0;
            // A triangle begun at 12 and crossed at 15 has length 3; with nMinCross 5 it is kept
            // and value i goes through the normal envelope step.
            if (len < nMinCross) {
                LogTrace(ch, 0, "[%4d] Crossover too short (%d min %d)", i, len, nMinCross);
            } else {
                LogTrace(ch, 0, "[%4d] Crossover found - resetting (Len=%d, Tri=%.4f)", i, len,
                         static_cast<double>(t));
                // The crossed value is kept as the triangle's end, and the next envelope search
                // starts here. The envelope step for i itself is skipped.
                envStart = i;
                triStart = -1;
                AddTriPt(i, t);
                continue;
            }
        }
        result = FindEnvelope(envStart, i);
        if (result < 0) return result;
        if (GetNumEnvPt() > prevCount) ShowEnvPt(-1);
        prevCount = GetNumEnvPt();
        if (i == 0) {
            prevSlope = 0;
        } else {
            float env = LineAt(*this, i);
            const float prev = LineAt(*this, i - 1);
            // A missing line value gives neither slope nor use; a line at 0 no slope.
            const bool missing = IsEmptyValueMarker(env) || IsEmptyValueMarker(prev);
            // This is the percentage change of the line over one value: from 100 to 102 it is 2.
            const float slope = missing || prev == 0 ? 0.0f : (env - prev) * 100.0f / prev;
            const int use = !missing && ((bMin && slope >= 0) || (!bMin && bMax && slope <= 0)) ? 1 : 0;
            LogTrace(ch, 0, "[%4d] bUse=%d, Angle=%.4f(%.4f), Env=%.4f(%.4f)", i, use,
                     static_cast<double>(slope), static_cast<double>(prevSlope), static_cast<double>(env),
                     static_cast<double>(prev));
            prevSlope = slope;
            if (i >= 10 && use) {
                if (triStart < 0) {
                    // The triangle and later envelope searches both begin at i - 1, the base from
                    // which the slope was measured.
                    triStart = envStart = i - 1;
                    AddTriPt(i - 1, prev);
                    LogTrace(ch, 0, "[%4d] Start triangle at [%d] %.4f", i, i - 1, static_cast<double>(prev));
                    tri = env;
                } else {
                    // The whole triangle is redrawn because the envelope may have changed, with
                    // one extra index for the next crossing test. The continue keeps the store
                    // below from overwriting value i with the empty marker.
                    SetTriangleLine(triStart, i + 1, &env);
                    continue;
                }
            } else if (triStart >= 0) {
                LogTrace(ch, 0, "[%4d] Erase triangle [%d to %d] %.4f", i, triStart, i,
                         static_cast<double>(arrTri.GetAtFloat(triStart)));
                // Ending at i is enough, since the previous step drew at most one index ahead.
                for (int a = triStart; a <= i; ++a) AddTriPt(a, kEmpty);
                triStart = -1;
            }
        }
        // Without an open triangle this stores the empty marker, which also clears a leftover
        // projection at i.
        AddTriPt(i, tri);
        if (tri != kEmpty) {
            float c = 0;
            // A newly opened triangle gets its first projected value here, giving the next step
            // something to test against.
            if (GetEnvValContinued(i + 1, &c)) AddTriPt(i + 1, c);
            LogTrace(ch, 0, "[%4d] Add Tripoint %.4f", i, static_cast<double>(tri));
        }
    }
    return result;
}
