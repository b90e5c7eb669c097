#include "Core/Indicators/CalcPackRegr.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

CalcPackRegr::CalcPackRegr()
    : fRangeMax(0), fRangeMin(0), pStackX(nullptr), pStackY(nullptr), iMaxOrder(2),
      fOffset(0) {
    Reset();
}

CalcPackRegr::~CalcPackRegr() {
    DeleteStacks();
    DeleteRange();
}

void CalcPackRegr::DeleteRange() {
    for (int i = 0; i < arrRange.GetSize(); ++i) {
        delete static_cast<SRegrRangePt *>(arrRange.GetAt(i));
    }
    arrRange.RemoveAll();
}

void CalcPackRegr::DeleteStacks() {
    delete pStackX;
    delete pStackY;
    pStackX = nullptr;
    pStackY = nullptr;
}

void CalcPackRegr::Reset() {
    bSolved = 0;
    std::fill(std::begin(fSumX), std::end(fSumX), 0.0L);
    std::fill(std::begin(fSumXY), std::end(fSumXY), 0.0L);
    for (auto &row : fMatrix) std::fill(std::begin(row), std::end(row), 0.0L);
    std::fill(std::begin(fCoef), std::end(fCoef), 0.0L);
    fOrigin = 0;
    iFitOrder = 0;
    DeleteRange();
}

void CalcPackRegr::SetMaxOrder(int n) {
    if (n >= 1 && n <= kvt_regr::kMaxOrder) iMaxOrder = n;
}

int CalcPackRegr::AddXY(float x, float y) {
    if (fSumX[0] == 0) fOrigin = x;
    bSolved = 0;
    kvt_regr::AddPowers<long double>(fSumX, fSumXY, iMaxOrder,
                                     static_cast<long double>(x) - fOrigin, y);
    return 0;
}

int CalcPackRegr::GetNumVal() const {
    return static_cast<int>(fSumX[0]);
}

int CalcPackRegr::Recalc() {
    if (GetNumVal() < 1) return -1;
    if (iMaxOrder < 0) return -2;
    iFitOrder = std::min(iMaxOrder, GetNumVal() - 1);
    BuildMatrix();
    GaussSolve();
    FinalizeMatrix();
    bSolved = 1;
    return 0;
}

void CalcPackRegr::BuildMatrix() {
    std::fill(std::begin(fCoef), std::end(fCoef), 0.0L);
    kvt_regr::BuildNormal<long double>(fSumX, fSumXY, iFitOrder, fMatrix, fCoef, false);
}

void CalcPackRegr::GaussSolve() {
    kvt_regr::GaussSolve<long double>(iFitOrder, fMatrix, fCoef, true);
    kvt_regr::RefineNormal<long double>(fSumX, fSumXY, iFitOrder, fMatrix, fCoef);
}

int CalcPackRegr::FinalizeMatrix() {
    return 0;
}

int CalcPackRegr::CalcPoint(float x, float *out) const {
    *out = fOffset;
    if (bSolved == 0 || iMaxOrder < 1 || GetNumVal() < 1) return 0;
    for (int k = 0; k <= iFitOrder; ++k) {
        if (!std::isfinite(fCoef[k])) return 0;
    }
    const long double y =
        kvt_regr::EvalPoly<long double>(fCoef, iFitOrder, static_cast<long double>(x) - fOrigin);
    *out = static_cast<float>(y + fOffset);
    return 1;
}

void CalcPackRegr::SetScope(int n) {
    if (n <= 0) {
        DeleteStacks();
        return;
    }
    CalcPack **windows[] = {&pStackX, &pStackY};
    for (CalcPack **w : windows) {
        if (*w == nullptr) *w = new (std::nothrow) CalcPack;
        if (*w == nullptr || (*w)->Init(n) == 0) {
            delete *w;
            *w = nullptr;
            return;
        }
    }
}

int CalcPackRegr::HasStacks() const {
    return pStackX != nullptr && pStackY != nullptr ? 1 : 0;
}

int CalcPackRegr::AddXYStack(float x, float y, float *out, int skip) {
    *out = kEmpty;
    if (HasStacks() == 0) return 0;
    if (pStackX->Add(x) == 0 || pStackY->Add(y) == 0) return 0;
    if (skip < 0) skip = 0;
    Reset();
    for (long long a = static_cast<long long>(pStackX->nCount) - skip - 1; a >= 0; --a) {
        float px = 0, py = 0;
        if (pStackX->GetStackVal(&px, static_cast<unsigned long>(a), 1) != 0 &&
            pStackY->GetStackVal(&py, static_cast<unsigned long>(a), 1) != 0) {
            AddXY(px, py);
        }
    }
    if (GetNumVal() < 1) return 1;
    if (Recalc() != 0) return 0;
    return CalcPoint(x, out);
}

int CalcPackRegr::AddRangePt(float x, float low, float high) {
    SRegrRangePt *pt = new (std::nothrow) SRegrRangePt{x, low, high};
    if (pt == nullptr) return -1;
    const int before = arrRange.GetSize();
    const int index = arrRange.Add(pt);
    if (arrRange.GetSize() != before + 1) {
        delete pt;
        return -1;
    }
    return index;
}

int CalcPackRegr::CalcRange(const char *) {
    if (iMaxOrder != 1) return -1;
    fRangeMin = 0;
    fRangeMax = 0;
    int n = 0;
    for (int i = 0; i < arrRange.GetSize(); ++i) {
        const SRegrRangePt *pt = static_cast<const SRegrRangePt *>(arrRange.GetAt(i));
        float line = 0;
        if (CalcPoint(pt->fX, &line) == 0) continue;
        ++n;
        if (pt->fLow != kEmpty) {
            const float d = pt->fLow - line;
            if (d < 0 && d < fRangeMin) fRangeMin = d;
        }
        if (pt->fHigh != kEmpty) {
            const float d = pt->fHigh - line;
            if (d > 0 && d > fRangeMax) fRangeMax = d;
        }
    }
    return n;
}

void CalcPackRegr::Copy(const CalcPackRegr *src) {
    if (src == nullptr || src == this) return;
    DeleteStacks();
    DeleteRange();
    fRangeMax = src->fRangeMax;
    fRangeMin = src->fRangeMin;
    iMaxOrder = src->iMaxOrder;
    fOffset = src->fOffset;
    std::copy(std::begin(src->fSumX), std::end(src->fSumX), fSumX);
    std::copy(std::begin(src->fSumXY), std::end(src->fSumXY), fSumXY);
    for (int i = 0; i <= kvt_regr::kMaxOrder; ++i) {
        std::copy(std::begin(src->fMatrix[i]), std::end(src->fMatrix[i]), fMatrix[i]);
    }
    std::copy(std::begin(src->fCoef), std::end(src->fCoef), fCoef);
    bSolved = src->bSolved;
    fOrigin = src->fOrigin;
    iFitOrder = src->iFitOrder;
}
