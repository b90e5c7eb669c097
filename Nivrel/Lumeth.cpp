/*
 * Turns a stream of bar values into one smoothed average per bar. AddRecord stores a value, then
 * Compute works on that newest record: during warm-up it gives a weighted average of raw values,
 * later the mean of four regressions over the adapted values, smoothed once more. A full Compute
 * feeds the stacks, so a second call for the same record would count it twice. iNewest stays the
 * index of the last record, and Reset clears records and stacks together.
 */
#include "Nivrel/Lumeth.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Nivrel/CalcPackRegrDbl.h"

namespace {

constexpr int kRecordBlock = 100000;
constexpr int kMoveLength = 30;

}  // namespace

CLumeth::CLumeth(const char *symbol, int scopeRegr, int scopeWgt, int respFac, int barType,
                 int key)
    : sSymbol(symbol), nScopeRegr(scopeRegr), nScopeWgt(scopeWgt), nRespFac(respFac),
      iKey(key), iBarType(barType) {
    records.SetSizeInit(kRecordBlock, kRecordBlock);
}

CLumeth::~CLumeth() {
    for (int i = 0; i < records.GetSize(); ++i) delete Record(i);
}

int CLumeth::AddRecord(int date, int time, float value) {
    if (date < iLastDate || iLastDate <= 0) Reset();
    SLumethRecord *rec = new (std::nothrow) SLumethRecord{value, value, value, date, time};
    if (rec == nullptr) return -1;
    if (records.Add(rec) < 0) {
        delete rec;
        return -1;
    }
    // Date and index move only once the record is stored, so after a failed add iNewest still
    // matches the list.
    iLastDate = date;
    ++iNewest;
    return 0;
}

void CLumeth::DropNewest() {
    const int n = records.GetSize();
    if (n == 0) return;
    delete Record(n - 1);
    records.RemoveAt(n - 1);
    --iNewest;
}

// The parameters, iOffset and iLastBarCounter survive a reset. With iNewest back at -1, the next
// record gets index 0, on which Compute sets up stackRaw again.
void CLumeth::Reset() {
    for (int i = 0; i < records.GetSize(); ++i) delete Record(i);
    records.RemoveAll();
    stackRaw.Release(CalcPack::kKeepResults);
    stackFinal.Release(CalcPack::kKeepResults);
    stackMove.Release(CalcPack::kKeepResults);
    iLastDate = 0;
    iNewest = -1;
}

float CLumeth::RawValue(int offset) const {
    const int index = records.GetSize() - 1 - offset;
    if (offset < 0 || index < 0) return 0;
    return Record(index)->fRaw;
}

int CLumeth::Fit(int n, int offset, int end, int scopeRegr, float *out) const {
    CalcPackRegrDbl regr;
    regr.SetMaxOrder(n);
    // Large indexes are shifted to keep x small, 1011 becoming 11. All points of a fit shift
    // alike, so their spacing holds.
    const int xe = end > 1010 ? end % 1000 : end;
    const int span = scopeRegr - offset;
    if (span >= 0) {
        for (int j = 0; j <= span; ++j) {
            const int index = end - span + j;
            // Places before the first record are skipped, so an early fit just has fewer points.
            if (index < 0 || index >= records.GetSize()) continue;
            regr.AddXY(xe - span + j, Record(index)->fAdapted);
        }
    }
    regr.Recalc();
    double y = 0;
    if (regr.CalcPoint(xe, &y) == 0) {
        *out = kEmpty;
        return -1;
    }
    *out = static_cast<float>(y);
    return 0;
}

int CLumeth::Compute(int scopeRegr, int scopeWgt, int rf, float *out) {
    if (iNewest < 0 || records.GetSize() == 0) return -1;
    SLumethRecord *p = Record(records.GetSize() - 1);
    const float v = p->fRaw;
    const int sr = std::max(1, scopeRegr);
    if (sr == 1) {
        *out = v;
        return 0;
    }
    const int sw = std::max(1, scopeWgt);
    const int f = iNewest - 1;  // the fits end at the record before the newest
    // With sr 20, g is 9 and the regressions start at iNewest 10, the eleventh record. With sr 2
    // the division gives 0, which is raised to 1.
    const int g = std::max(1, (sr - 1) / 2);
    if (iOffset >= sr) iOffset = g;

    // The three special codes return before any stack is fed; other negative factors are treated
    // as 60.
    if (rf < 0) {
        if (rf == -1818) return Fit(1, 0, f, sr, out);
        if (rf == -1819) return Fit(2, 0, f, sr, out);
        if (rf == -1820) {
            *out = v;
            return 0;
        }
        rf = 60;
    }

    // Weighted average of the raw values, the newest weighing most.
    if (iNewest == 0) {
        stackRaw.Init(g);
        stackRaw.iWgtType = 1;
    }
    const int m = std::min(records.GetSize(), g);
    // The weights follow the records at hand: with three records and g 9 they are 3, 2, 1.
    for (int k = 0; k < m; ++k) stackRaw.SetWgtVal(static_cast<float>(m - k), k);
    stackRaw.AddWgtAvg(v);

    if (f < g) {
        if (iBarType <= 1) {
            *out = stackRaw.fValue;
            return 0;
        }
        return -2;
    }

    // The move against the typical move enlarges or damps the adapted value.
    if (v != 0) {
        if (stackMove.nCount == 0) stackMove.Init(kMoveLength);
        const float prev = RawValue(1);
        const float d = v - prev;
        // Size of the move in percent of v, capped at 100: from 100 to 102 it is about 1.96.
        const float t = std::min(100.0f, std::fabs(d) * 100 / std::fabs(v));
        stackMove.AddMa(t);
        if (stackMove.nCount > 5 && t > 0) {
            const float r = stackMove.fValue > 0 ? t / stackMove.fValue : 1.0f;
            if (rf > 0) {
                // With d 2, r 2 and rf 60 the factor is 2 to the power 0.6, about 1.52, giving
                // prev + 3.03. The fits end one record earlier, so this value first counts on the
                // next bar.
                p->fAdapted = static_cast<float>(
                    prev + d * std::pow(static_cast<double>(r), rf / 100.0));
            }
        }
        // A bar without a move keeps its value.
    }

    float r[4];
    const int orders[4] = {1, 1, 2, 2};
    // Each order is fitted over the full and the shortened window: with sr 20 and iOffset 3, up to
    // 21 and 18 records.
    const int offsets[4] = {0, iOffset, 0, iOffset};
    for (int i = 0; i < 4; ++i) {
        if (Fit(orders[i], offsets[i], f, sr, &r[i]) != 0) {
            *out = kEmpty;
            return -(i + 1);
        }
    }
    *out = (r[0] + r[1] + r[2] + r[3]) * 0.25f;
    p->fResult = *out;

    if (stackFinal.nCount == 0) {
        stackFinal.iWgtType = 1;
        if (sw > 1) {
            stackFinal.Init(sw);
            for (int k = 0; k < sw; ++k) stackFinal.SetWgtVal(static_cast<float>(sw - k), k);
        }
    }
    if (sw > 1) {
        stackFinal.AddWgtAvg(*out);
        *out = stackFinal.fValue;
        p->fResult = *out;
    }
    // The first regression result is averaged with the raw average, which softens the step out of
    // warm-up.
    if (f == g) {
        *out = (stackRaw.fValue + *out) * 0.5f;
        p->fResult = *out;
    }
    return 0;
}
