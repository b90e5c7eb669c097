// CalcPackLineOp: the envelope point list (adding, finding, pruning, fixing pivots,
// showing).
#include <cstdint>

#include "Core/Indicators/CalcPackLineOp.h"
#include "Core/System/Log.h"

namespace {

constexpr const char *kChannel = "LineOp";

}  // namespace

SPtrArray &CalcPackLineOp::GrowFull(SPtrArray &list) {
    const int n = list.GetSize();
    if (n > 0 && n == list.GetCapacity()) list.SetSize(2 * n);
    return list;
}

CalcPackIdxPt *CalcPackLineOp::AddEnvPt(int idx, float v) {
    auto *p = new CalcPackIdxPt(idx, v);
    GrowFull(arrEnvPt).Add(p);
    return p;
}

void CalcPackLineOp::ReleaseEnvPt(int growBy, int initSize) {
    for (int i = 0; i < arrEnvPt.GetSize(); ++i) delete static_cast<CalcPackIdxPt *>(arrEnvPt[i]);
    arrEnvPt.RemoveAll();
    if (growBy > 0) arrEnvPt.SetSizeInit(initSize, growBy);
}

void CalcPackLineOp::DeleteGone() {
    int kept = 0;
    const int n = arrEnvPt.GetSize();
    for (int i = 0; i < n; ++i) {
        auto *p = static_cast<CalcPackIdxPt *>(arrEnvPt[i]);
        if (p->IsGone())
            delete p;
        else
            arrEnvPt[kept++] = p;
    }
    if (kept < n) arrEnvPt.RemoveAt(kept, n - kept);
}

int CalcPackLineOp::FindEnvPtIdx(const CalcPackIdxPt *p) const {
    if (p == nullptr) return -1;
    for (int i = arrEnvPt.GetSize() - 1; i >= 0; --i)
        if (arrEnvPt[i] == p) return i;
    return -1;
}

CalcPackIdxPt *CalcPackLineOp::FindEnvPtByIdx(int idx) const {
    for (int i = arrEnvPt.GetSize() - 1; i >= 0; --i) {
        CalcPackIdxPt *p = GetEnvPt(i);
        if (p->iIdx == idx) return p;
    }
    return nullptr;
}

CalcPackIdxPt *CalcPackLineOp::FindEnvPtByFlg(std::uint16_t mask, const CalcPackIdxPt *skip) const {
    for (int i = arrEnvPt.GetSize() - 1; i >= 0; --i) {
        CalcPackIdxPt *p = GetEnvPt(i);
        if (p != skip && (p->wFlags & mask)) return p;
    }
    return nullptr;
}

CalcPackIdxPt *CalcPackLineOp::FindEnvPtByFlgExact(std::uint16_t mask, const CalcPackIdxPt *skip) const {
    for (int i = arrEnvPt.GetSize() - 1; i >= 0; --i) {
        CalcPackIdxPt *p = GetEnvPt(i);
        if (p != skip && (p->wFlags & mask) == mask) return p;
    }
    return nullptr;
}

CalcPackIdxPt *CalcPackLineOp::GetLastEnvPt() const {
    return GetEnvPt(arrEnvPt.GetSize() - 1);
}

CalcPackIdxPt *CalcPackLineOp::GetEnvPt(int pos) const {
    if (pos < 0 || pos >= arrEnvPt.GetSize()) return nullptr;
    return static_cast<CalcPackIdxPt *>(arrEnvPt[pos]);
}

void CalcPackLineOp::SetPivot(CalcPackIdxPt *p) {
    if (p == nullptr) return;
    p->wFlags |= CalcPackIdxPt::kFix;
    ShowEnvPt(99999);
    const std::uint16_t own = p->wFlags & (CalcPackIdxPt::kPivMin | CalcPackIdxPt::kPivMax);
    const std::uint16_t other = own == CalcPackIdxPt::kPivMin ? CalcPackIdxPt::kPivMax : CalcPackIdxPt::kPivMin;
    if (own == 0 || own == (CalcPackIdxPt::kPivMin | CalcPackIdxPt::kPivMax)) return;
    // The bound is the newest point with Fix or p's own flag: p itself when p is the
    // newest point, so then nothing lies between.
    const int from = FindEnvPtIdx(FindEnvPtByFlg(CalcPackIdxPt::kFix | own, nullptr));
    const int to = FindEnvPtIdx(p);
    CalcPackIdxPt *best = nullptr;
    for (int pos = from + 1; from >= 0 && pos < to; ++pos) {
        CalcPackIdxPt *x = GetEnvPt(pos);
        if (!x->HasFlag(other)) continue;
        if (best == nullptr || (other == CalcPackIdxPt::kPivMax ? x->fVal > best->fVal : x->fVal < best->fVal))
            best = x;
    }
    if (best != nullptr) {
        best->wFlags |= CalcPackIdxPt::kFix;
        ShowEnvPt(FindEnvPtIdx(best));
    }
}

void CalcPackLineOp::ShowEnvPt(int pos) const {
    const int n = arrEnvPt.GetSize();
    if (iVerbose < 1 || n == 0) return;
    const int first = pos < 0 ? 0 : (pos < n ? pos : n - 1);
    const int last = pos < 0 ? n - 1 : first;
    CTxt t;
    for (int i = first; i <= last; ++i) {
        GetEnvPt(i)->GetTxtPackIdxPt(t);
        LogTrace(kChannel, 0, "Pt[%3d] %s (%s)", i, t.GetData(), sDesc.IsFilled() ? sDesc.GetData() : "");
    }
}
