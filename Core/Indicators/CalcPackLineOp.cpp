// CalcPackLineOp: options, feeding, and the pivot, accumulation, zero-cross,
// regression and linked results.
#include "Core/Indicators/CalcPackLineOp.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Core/Indicators/CalcPack.h"
#include "Core/System/Log.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Core/Value/DataValue.h"

namespace {

// Turns an option string into flag bits, then evaluates a growing series one value at a time.
// InitLineOp must succeed first; after that AddEnvVal appends a value and CalcResult picks the
// calculation from the flags. The calculations share the series, nWindow and the run fields, and
// pivot, accumulation and regression set themselves up when the series holds exactly one value, so
// they must see each value as it arrives. A linked operation stores nothing itself: it reads the
// points or run fields behind pLink, so that operation must be fed first.
constexpr float kEmpty = 1e9f;
constexpr const char *kChannel = "LineOp";

enum EMatch { kExact, kBegins };

struct OptionWord {
    const char *sWord;
    EMatch eMatch;
    std::uint32_t dwBit;
};

// In the order in which fields are compared; the first match applies.
const OptionWord kOptions[] = {
    {"Accu", kExact, CalcPackLineOp::kAccu},
    {"Age", kExact, CalcPackLineOp::kAge},
    {"Avg", kExact, CalcPackLineOp::kAvg},
    {"Cnt", kExact, CalcPackLineOp::kCnt},
    {"Cross", kExact, CalcPackLineOp::kCross},
    {"Diff", kExact, CalcPackLineOp::kDiff},
    {"+", kExact, CalcPackLineOp::kMax},
    {"Max", kExact, CalcPackLineOp::kMax},
    {"High", kExact, CalcPackLineOp::kMax},
    {"Fixed", kExact, CalcPackLineOp::kFixed},
    {"Index", kExact, CalcPackLineOp::kIndex},
    {"Last", kExact, CalcPackLineOp::kLast},
    {"LastPivot", kExact, CalcPackLineOp::kLastPivot},
    {"Line", kExact, CalcPackLineOp::kLine},
    {"-", kExact, CalcPackLineOp::kMin},
    {"Min", kExact, CalcPackLineOp::kMin},
    {"Low", kExact, CalcPackLineOp::kMin},
    {"IncludeZero", kExact, CalcPackLineOp::kIncludeZero},
    {"Empty0", kExact, CalcPackLineOp::kEmpty0},
    {"Negative", kExact, CalcPackLineOp::kNegative},
    {"Pivot", kExact, CalcPackLineOp::kPivot},
    {"Angle", kBegins, CalcPackLineOp::kAngle},
    {"Pattern@", kBegins, CalcPackLineOp::kPattern},
    {"Positive", kExact, CalcPackLineOp::kPositive},
    {"Regression", kExact, CalcPackLineOp::kRegression},
    {"SkipEmpty", kExact, CalcPackLineOp::kSkipEmpty},
    {"Sync", kExact, CalcPackLineOp::kSync},
    {"Trigger", kExact, CalcPackLineOp::kTrigger},
};

bool Matches(const char *field, const OptionWord &w) {
    if (w.eMatch == kExact) return CompareNoCase(field, w.sWord, 1) == 0;
    return CompareNoCase(w.sWord, field, 2) == 0;  // the word begins the field
}

// A float truncated toward zero into the int range (NaN: 0).
int TruncInt(float x) {
    if (std::isnan(x)) return 0;
    // The bound is the largest float below 2^31. Casting a float outside the int range is
    // undefined behaviour, so larger values and infinities stop here.
    if (x >= 2147483520.0f) return 2147483520;
    if (x <= -2147483520.0f) return -2147483520;
    return static_cast<int>(x);
}

// "%.4f" without trailing zeros and point; nothing for 0.
std::string ParText(float v) {
    // Zero gives no text, so the parameters 14, 0, 2.5, 0, 0 are listed as 14,,2.5,, with their
    // positions kept.
    if (v == 0.0f) return std::string();
    CTxt t;
    t.Format("%.4f", static_cast<double>(v));
    StrTrimZeros(t.GetData(), 1);
    return std::string(t.GetData());
}

float Sign(float d) {
    return d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f);
}

}  // namespace

CalcPackLineOp::CalcPackLineOp()
    : fPar{0, 0, 0, 0, 0},
      fDir(0), fCnt(0), fAccu(0), fCntLast(0), fAccuLast(0), fTrigger(0), fStart(0),
      fStartLast(0), fStartLast2(0), fSpare(0),
      dwFlags(0),
      pStack(nullptr),
      pLink(nullptr),
      nLinkCalls(-1),
      nLinkPts(0),
      eType(LineOpNone),
      nWindow(0),
      iScopeA(0),
      iScopeB(0),
      fEnvThreshold(0),
      nMinCross(0),
      iVerbose(0) {}

// The stack is owned and deleted here; pLink is not, so the linked operation must outlive the
// calls that read it.
CalcPackLineOp::~CalcPackLineOp() {
    ReleaseEnvPt(0, 0);
    delete pStack;
}

// Takes ownership of stack and deletes the previous one. Without the test for the same pointer,
// attaching it again would delete the stack still in use.
void CalcPackLineOp::AttachStack(CalcPack *stack) {
    if (stack == pStack) return;
    delete pStack;
    pStack = stack;
}

LineOpType CalcPackLineOp::GetLineOpType() const {
    if (dwFlags & (kPivot | kLastPivot)) return LineOpPivot;
    if (dwFlags & kAccu) return LineOpAccu;
    if (dwFlags & kLine) return LineOpLine;
    if (dwFlags & kCross) return LineOpCross;
    if (dwFlags & kZeroCross) return LineOpZeroCross;
    if (dwFlags & kRegression) return LineOpRegression;
    if (dwFlags & kPattern) return LineOpPattern;
    return LineOpNone;
}

int CalcPackLineOp::IsSameClass(const CalcPackLineOp *other) const {
    return other != nullptr && other->eType == eType ? 1 : 0;
}

// par must point to five floats. Both option errors return before parameters, scopes and series
// are touched, but sOptions and dwFlags have changed by then, so a failed call does not leave the
// earlier set-up intact.
int CalcPackLineOp::InitLineOp(const char *options, const float *par, const char *dataName,
                               int scopeA, int scopeB, const char *desc, CTxt &err) {
    err.Empty();
    dwFlags = 0;
    sOptions = options != nullptr ? options : "";
    const char *opts = sOptions.IsFilled() ? sOptions.GetData() : "";
    const int nFields = StrCountFields(opts, '/');
    CTxt field;
    CTxt script;
    for (int f = 1; f <= nFields; ++f) {
        strfld(opts, '/', f, f, field);
        const char *text = field.IsFilled() ? field.GetData() : "";
        bool matched = false;
        for (const OptionWord &w : kOptions) {
            if (!Matches(text, w)) continue;
            dwFlags |= w.dwBit;
            if (w.dwBit == kPattern) script = text + std::strlen("Pattern@");
            matched = true;
            break;
        }
        if (matched) continue;
        if (CompareNoCase(text, "Verbose", 0) == 0) {
            // A number stands only after the word's seven characters.
            const int level = std::strlen(text) > 7 ? ParseIntC(text + 7) : 1;
            // Verbose alone and numbers below 1 give level 1, Verbose3 gives 3. Without the word,
            // the level of an earlier set-up stays.
            iVerbose = level < 1 ? 1 : level;
            continue;
        }
        if (CompareNoCase(text, "ZeroCross", 1) == 0) {
            dwFlags |= kZeroCross;
            continue;
        }
        err.Format("LineOp: Unknown command '%s' in %s", text, opts);
        return kErrUnknownWord;
    }
    eType = GetLineOpType();
    if (eType == LineOpNone) {
        err.Format("LineOp: Missing Main Operation in %s", opts);
        return kErrNoMainOp;
    }
    ReleaseEnvPt(100, 100);
    arrEnvVal.SetSizeInit(1000, 1000);
    arrEnvVal2.SetSizeInit(1000, 1000);
    arrEma.SetSizeInit(100, 1000);
    std::string parText;
    for (int i = 0; i < 5; ++i) {
        fPar[i] = par[i];
        if (i > 0) parText += ",";
        parText += ParText(fPar[i]);
    }
    sDataName = dataName != nullptr ? dataName : "";
    if (desc != nullptr)
        sDesc.Format("%s, Par=%s", desc, parText.c_str());
    else
        sDesc.Format("%s,\"%s\", Par=%s", sDataName.IsFilled() ? sDataName.GetData() : "", opts,
                     parText.c_str());
    iScopeA = scopeA;
    iScopeB = scopeB;
    if (dwFlags & kPattern) {
        PatScript.SetFnDef(script.IsFilled() ? script.GetData() : "");
        CTxt scriptErr;
        if (PatScript.Init(scriptErr, scopeA, scopeB) < 0) {
            err = scriptErr;
            return kErrPattern;
        }
        PatScript.iVerbose = iVerbose;
    }
    return 0;
}

void CalcPackLineOp::ReleaseEnvVal(int, int) {
    arrEnvVal.RemoveAll();
    arrEnvVal2.RemoveAll();
}

// A linked operation ignores v and evaluates its source; a pattern operation stores nothing here.
// out may be written even when the result is 0, so its content counts only with a non-zero result.
int CalcPackLineOp::AddEnvVal(float v, float *out) {
    if (pLink != nullptr) return CalcResult(out);
    if (dwFlags & kPattern) return 0;
    if (v == kEmpty) {
        // SkipEmpty wins over Empty0. With neither, the marker itself is stored and takes up an
        // index.
        if (dwFlags & kSkipEmpty) return 0;
        if (dwFlags & kEmpty0) v = 0;
    }
    const int i = GrowFull(arrEnvVal).AddFloat(v);
    if (iVerbose > 2)
        LogTrace(kChannel, 0, "LineOpVal[%5d] Val=%10.4f -------- (%s)", i, static_cast<double>(v),
                 sDesc.IsFilled() ? sDesc.GetData() : "");
    return CalcResult(out);
}

// Meant to run once per stored value: a second call without a new value would make CalcAccu count
// the same value twice.
int CalcPackLineOp::CalcResult(float *out) {
    if (pLink != nullptr) return CalcResultLink(out);
    if (dwFlags & kPivot) return CalcPivot(out);
    if (dwFlags & kAccu) return CalcAccu(out);
    int result = 0;
    if (dwFlags & kZeroCross) result = CalcZeroCross(out);
    // The regression's set-up at the first value is not missed when both words are given, because
    // CalcZeroCross gives 0 for the first two values.
    if (result == 0 && (dwFlags & kRegression)) result = CalcRegression(out);
    return result;
}

// Turns a parameter into a number of values: 5.9 gives 5, a negative one is converted by
// SpanToCount with the two scopes, and whatever ends below 1, such as 0.5, gives fallback.
int CalcPackLineOp::WindowOf(float par, int fallback) const {
    int w = TruncInt(par);
    if (w < 0) w = SpanToCount(w, iScopeA, iScopeB, 0);
    return w < 1 ? fallback : w;
}

void CalcPackLineOp::ClearRunState() {
    fDir = fCnt = fAccu = fCntLast = fAccuLast = fTrigger = fStart = fStartLast = fStartLast2 = 0;
    fSpare = 0;
}

// Tests how steeply the values on one side of index j leave its value m. With iScopeA 60, nWindow
// 5 and a difference of 0.5 the angle is 0.5 * 3600 / (60 * 5) = 6. The right side is divided by
// nWindow too, not by its own count. Without a positive scope nothing is measured and the side
// fails.
int CalcPackLineOp::AngleSide(int j, float m, int count, int dir, bool left) {
    float secPerVal = static_cast<float>(iScopeA);
    if (iScopeA == 0) secPerVal = static_cast<float>(iScopeB) / 3.0f;
    float largest = 0, smallest = 0;
    int measured = 0;
    if (secPerVal > 0 && nWindow > 0) {
        for (int k = 1; k <= count; ++k) {
            const float x = GetEnvValDirect(j + dir * k);
            if (IsEmptyValueMarker(x)) break;
            const float angle = std::fabs(x - m) * 3600.0f / (secPerVal * static_cast<float>(nWindow));
            if (measured == 0 || angle > largest) largest = angle;
            if (measured == 0 || angle < smallest) smallest = angle;
            ++measured;
        }
    }
    // One neighbour reaching the limit in fCnt is enough. On the left no measured neighbour may
    // equal m, so a pivot that ends a flat stretch fails; on the right equal values are allowed.
    const int pass = measured > 0 && largest >= fCnt && (!left || smallest > 0) ? 1 : 0;
    if (iVerbose > 0)
        LogTrace(kChannel, 0, "Pivot Angle%c [%5d] bAngle=%d, Mid=%8.4f, Angle=%6.1f/%6.1f",
                 left ? 'L' : 'R', j, pass, static_cast<double>(m), static_cast<double>(largest),
                 static_cast<double>(fCnt));
    return pass;
}

// Judges a value only after its right-hand neighbours have arrived, so a pivot is reported that
// many values late. Here fDir holds the right window and, with Angle, fCnt the smallest accepted
// angle, not run data as in CalcAccu.
int CalcPackLineOp::CalcPivot(float *out) {
    const int n = GetNumEnvVal();
    if (n == 1) {
        ReleaseEnvPt(0, 0);
        CalcPackIdxPt *first = AddEnvPt(0, GetEnvValDirect(0));
        // Carrying both pivot flags, the first value serves as the last pivot until a real one is
        // found.
        first->wFlags = CalcPackIdxPt::kFix | CalcPackIdxPt::kPivMin | CalcPackIdxPt::kPivMax;
        ShowEnvPt(99999);
        if (dwFlags & kAngle) fCnt = std::fabs(fPar[2]) < 1 ? 1 : std::fabs(fPar[2]);
    }
    if (nWindow == 0) {
        nWindow = WindowOf(fPar[0], 2);
        fDir = fPar[1] == 0.0f ? static_cast<float>(nWindow) : static_cast<float>(WindowOf(fPar[1], 2));
    }
    const int right = TruncInt(fDir);
    if (n < nWindow + 1) return 0;
    // With nWindow 3, right 2 and n = 8 the middle is index 5, compared with 4, 3, 2 and then 6,
    // 7. A right window wider than the left can make j negative at first.
    const int j = n - right - 1;
    if (j < 0) return 0;
    const float m = GetEnvValDirect(j);
    bool bMax = true, bMin = true;
    // Equal neighbours rule out neither kind, so flat tops and bottoms qualify. The result turns
    // false once both a larger and a smaller neighbour were seen.
    auto compare = [&](float y) {
        if (y > m) bMax = false;
        if (y < m) bMin = false;
        return bMax || bMin;
    };
    for (int k = 1; k <= nWindow; ++k)
        if (!compare(GetEnvValDirect(j - k))) return 0;
    for (int k = 1; k <= right; ++k)
        if (!compare(GetEnvValDirect(j + k))) return 0;
    CalcPackIdxPt *last = FindEnvPtByFlg(CalcPackIdxPt::kPivMin | CalcPackIdxPt::kPivMax, nullptr);
    if (last == nullptr) {
        LogTrace(kChannel, 0, "Pivot: Initial Point missing (%s)", sDesc.IsFilled() ? sDesc.GetData() : "");
        return 0;
    }
    if (iVerbose > 1) {
        CTxt t;
        last->GetTxtPackIdxPt(t);
        LogTrace(kChannel, 0, "Pivot at [%5d] Mid=%8.4f, LastPt=%s", j, static_cast<double>(m), t.GetData());
    }
    if (dwFlags & kAngle) {
        if (!AngleSide(j, m, nWindow, -1, true)) return 0;
        if (!AngleSide(j, m, right, 1, false)) return 0;
    }
    // Equal pivots in a row give one point: with both windows 1, the series 5, 3, 3, 5 has a
    // minimum at index 1, and the one at index 2 ends here.
    if (last->fVal == m) return 0;
    // Stored before the Min, Max, Positive and Negative filters below, so a linked operation also
    // sees pivots that this one does not report.
    CalcPackIdxPt *p = AddEnvPt(j, m);
    // When all neighbours equal m both tests still hold, and the point becomes a minimum.
    p->wFlags = bMin ? CalcPackIdxPt::kPivMin : CalcPackIdxPt::kPivMax;
    ShowEnvPt(GetNumEnvPt() - 1);
    *out = m;
    int result = (fPar[2] == 0.0f || (dwFlags & kAngle)) ? 1 : PivotSignificance(p, last);
    if ((dwFlags & kMin) && p->HasFlag(CalcPackIdxPt::kPivMax)) return 0;
    if ((dwFlags & kMax) && p->HasFlag(CalcPackIdxPt::kPivMin)) return 0;
    if ((dwFlags & kPositive) && *out < 0) return 0;
    if ((dwFlags & kNegative) && *out > 0) return 0;
    return result;
}

// p must already be in the point list, since its neighbour is found by position. With fPar[2] = 2,
// a minimum of 7 after a last point of 10 gives d = 3, which marks p through SetPivot and gives 1.
// Smaller steps can give 1 by comparison with other points, but do not mark p.
int CalcPackLineOp::PivotSignificance(CalcPackIdxPt *p, CalcPackIdxPt *last) {
    const float m = p->fVal;
    const float d = last->fVal - m;
    const int pos = FindEnvPtIdx(p);
    CalcPackIdxPt *before = GetEnvPt(pos - 1);
    int result = 0;
    if (p->HasFlag(CalcPackIdxPt::kPivMin)) {
        if (d >= fPar[2]) {
            SetPivot(p);
            result = 1;
        }
        if (d > 0) {
            CalcPackIdxPt *l = last;
            if (l->HasFlag(CalcPackIdxPt::kPivMax)) {
                l = FindEnvPtByFlg(CalcPackIdxPt::kPivMax, p);
                if (l != nullptr && l->fVal - m > 0) result = 1;
            }
            if (l != nullptr && l->HasFlag(CalcPackIdxPt::kPivMin)) {
                if (l->fVal - m > 0)
                    result = 1;
                else if (before != nullptr && before->HasFlag(CalcPackIdxPt::kPivMin) && before->fVal > m)
                    result = 1;
            }
        }
        return result;
    }
    // For a maximum the signs are mirrored: a rise from 4 to 7 gives d = -3.
    if (d <= -fPar[2]) {
        SetPivot(p);
        result = 1;
    }
    if (d < 0) {
        const CalcPackIdxPt *flagsOf = last;
        if (last->HasFlag(CalcPackIdxPt::kPivMax)) {
            flagsOf = before;
            if (before != nullptr && before->HasFlag(CalcPackIdxPt::kPivMax)) {
                if (before->fVal < m)
                    result = 1;
                else if (!before->HasFlag(CalcPackIdxPt::kPivMin))
                    return result;
            }
        }
        if (flagsOf != nullptr && flagsOf->HasFlag(CalcPackIdxPt::kPivMin)) {
            const CalcPackIdxPt *minPt = FindEnvPtByFlg(CalcPackIdxPt::kPivMin, p);
            if (minPt != nullptr && minPt->fVal < m) result = 1;
        }
    }
    return result;
}

// Sums deviations from fPar[0] over a run. Without Sync a run ends when a value lies on the other
// side by at least fPar[1]; smaller opposite deviations still count into it. With 50 and 5, the
// values 52, 47, 44 deviate by 2, -3, -6: the first run ends with count 2 and sum -1, and 44 opens
// the next with count 1 and sum -6.
int CalcPackLineOp::CalcAccu(float *out) {
    const int n = GetNumEnvVal();
    // Cleared on each call, so it is non-zero only at the value that starts a run; a linked
    // Trigger must be read before the next value.
    fTrigger = 0;
    if (n == 1) ClearRunState();
    if (fPar[0] == kEmpty) return 0;
    const float v = GetEnvValDirect(n - 1);
    const float d = v - fPar[0];
    // Shifts the older run data first: fStartLast2 needs the old fStartLast, and that the old
    // fStart, before v replaces it.
    auto newRun = [&](float s) {
        fCntLast = fCnt;
        fAccuLast = fAccu;
        fStartLast2 = fStartLast;
        fStartLast = fStart;
        fDir = fTrigger = s;
        fStart = v;
        fCnt = fAccu = 0;
    };
    if (dwFlags & kSync) {
        // With Sync, fPar[1] is a restart signal read at each value. The value that restarts
        // becomes fStart but is not counted, unlike in the other branch.
        if (fPar[1] != 0.0f && fPar[1] != kEmpty) {
            newRun(1);
        } else {
            fCnt += 1;
            fAccu += d;
        }
    } else {
        const float s = Sign(d);
        // Until a first value deviates from fPar[0] there is no run; the threshold fPar[1] does
        // not apply to this first start.
        if (fDir == 0) {
            if (s == 0) return 0;
            fDir = fTrigger = s;
            fStart = v;
        }
        if (s != fDir && s != 0 && std::fabs(d) >= fPar[1]) newRun(s);
        fCnt += 1;
        fAccu += d;
    }
    if (iVerbose > 0)
        LogTrace(kChannel, 0, "[%5d] Dir=%2.0f, Cnt=%5.0f, Accu=%7.3f", n - 1, static_cast<double>(fDir),
                 static_cast<double>(fCnt), static_cast<double>(fAccu));
    *out = fAccu;
    return 1;
}

// Compares the newest value with the nearest earlier one that is neither empty nor equal to it.
// That one may be 0, so -1, 0, 2 is a cross at 2.
int CalcPackLineOp::CalcZeroCross(float *out) {
    const int n = GetNumEnvVal();
    if (n <= 2) return 0;
    const float last = GetEnvValDirect(n - 1);
    int k = n - 2;
    while (k >= 0 && (IsEmptyValueMarker(GetEnvValDirect(k)) || GetEnvValDirect(k) == last)) --k;
    if (k < 0) return 0;
    const float before = GetEnvValDirect(k);
    // With IncludeZero, coming close to zero is enough: a step from -1 to -0.0005 is reported as
    // an upward cross.
    const bool nearZero = (dwFlags & kIncludeZero) && std::fabs(last) < 0.001f;
    if (before <= 0 && (last > 0 || nearZero)) {
        if (dwFlags & kNegative) return 0;
        *out = last;
        return 1;
    }
    if (before >= 0 && (last < 0 || nearZero)) {
        if (dwFlags & kPositive) return 0;
        *out = last;
        return 1;
    }
    return 0;
}

// Leaves the newest nWindow values out, fits the nWindow before them and evaluates the fit one
// step further: with n = 30 and nWindow 10, indexes 10 to 19 are fitted and the result belongs to
// x = 20. Window and order are fixed at the first value.
int CalcPackLineOp::CalcRegression(float *out) {
    const int n = GetNumEnvVal();
    if (n == 1) {
        nWindow = WindowOf(fPar[1], 10);
        int order = TruncInt(fPar[0]);
        Regr.SetMaxOrder(order < 1 ? 1 : order);
    }
    if (n < nWindow) return 0;
    Regr.Reset();
    // Values before the series and empty values stay out of the fit.
    for (int i = n - 2 * nWindow; i <= n - nWindow - 1; ++i) {
        if (i < 0) continue;
        const float x = GetEnvValDirect(i);
        if (IsEmptyValueMarker(x)) continue;
        Regr.AddXY(static_cast<float>(i), x);
    }
    // An order of 2 needs at least 3 values; skipped empty values or a short series can leave
    // fewer.
    if (Regr.GetNumVal() < Regr.GetMaxOrder() + 1) return 0;
    Regr.Recalc();
    return Regr.CalcPoint(static_cast<float>(n - nWindow), out);
}

int CalcPackLineOp::CalcResultLink(float *out) {
    const CalcPackLineOp *l = pLink;
    if (l == nullptr) return 0;
    if (dwFlags & (kPivot | kLastPivot)) {
        nLinkCalls += 1;
        const int nPts = l->GetNumEnvPt();
        // A new point is looked at once, and if several were added since the last call, only the
        // newest. nLinkPts moves on even when the point's kind does not match.
        if (nPts > nLinkPts && nPts >= 1) {
            nLinkPts = nPts;
            const CalcPackIdxPt *p = l->GetLastEnvPt();
            if ((dwFlags & kPivot) && (((dwFlags & kMin) && p->HasFlag(CalcPackIdxPt::kPivMin)) ||
                                       ((dwFlags & kMax) && p->HasFlag(CalcPackIdxPt::kPivMax)))) {
                *out = p->fVal;
                return 1;
            }
        }
        if (dwFlags & kLastPivot) {
            // fPar[0] is the number of matching points to pass over: 0 gives the newest, 2 the
            // third newest, -1 or less nothing.
            const int target = TruncInt(fPar[0]) + 1;
            int count = 0;
            for (int pos = nPts - 1; pos >= 0; --pos) {
                const CalcPackIdxPt *p = l->GetEnvPt(pos);
                if ((dwFlags & kFixed) && p->HasFlag(CalcPackIdxPt::kFix)) continue;
                if ((dwFlags & kMin) && p->HasFlag(CalcPackIdxPt::kPivMin)) ++count;
                // A point with both flags, such as the first one, counts twice when Min and Max
                // are both set.
                if ((dwFlags & kMax) && p->HasFlag(CalcPackIdxPt::kPivMax)) ++count;
                if (count >= target && target > 0) {
                    *out = (dwFlags & kIndex) ? static_cast<float>(p->iIdx) : p->fVal;
                    return 1;
                }
            }
        }
        return 0;
    }
    if (!(dwFlags & kAccu)) return 0;
    if (l->fDir == 0) return 0;
    const bool bLast = (dwFlags & kLast) != 0;
    float v;
    if (dwFlags & kAvg) {
        if (bLast)
            v = l->fCntLast < 1 ? 0 : l->fAccuLast / l->fCntLast;
        else
            v = l->fCnt < 1 ? 0 : l->fAccu / l->fCnt;
    } else if (dwFlags & (kCnt | kAge)) {
        // The sign carries the direction: four values in a downward run give -4. The previous run
        // is taken as having gone the other way, hence the minus.
        v = bLast ? -l->fCntLast * l->fDir : l->fCnt * l->fDir;
        if (!(dwFlags & kCnt)) v *= fPar[0] < 1 ? 1 : fPar[0];
    } else if (dwFlags & kDiff) {
        if (bLast) {
            // A start value of 0 stands for no such run.
            if (l->fStartLast2 == 0) return 0;
            v = l->fStartLast - l->fStartLast2;
        } else {
            if (l->fStartLast == 0) return 0;
            v = l->fStart - l->fStartLast;
        }
    } else if (dwFlags & kTrigger) {
        if (l->fTrigger == 0) return 0;
        v = l->fTrigger;
    } else {
        v = bLast ? l->fAccuLast : l->fAccu;
    }
    *out = v;
    return 1;
}
