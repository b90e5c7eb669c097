// CPatRec: loading a script, recording bars and running the steps over them.
#include "Core/Indicators/PatRec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Core/System/Log.h"
#include "Core/System/Settings.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/Fields.h"
#include "Core/Text/LineReader.h"
#include "Core/Text/PathSlashes.h"
#include "Core/Value/DataValue.h"
#include "Platform/FileSystem.h"
#include "Platform/SysError.h"

namespace {

constexpr float kEmpty = 1e9f;
constexpr const char *kChannel = "PatRec";
// Bars the list holds before its first growth; it doubles whenever it is full.
constexpr int kInitialBars = 1000;
// Longest script line kept, with its terminator.
constexpr int kLineBufSize = 1000;

// A value that stays clear of the truncation limits of the int range.
int TruncCount(float x) {
    if (!(x == x)) return 0;
    if (x >= 2147483520.0f) return 2147483520;
    if (x <= -2147483520.0f) return -2147483520;
    return static_cast<int>(x);
}

}  // namespace

CPatRec::CPatRec()
    : iVerbose(0),
      iCurBar(-1),
      bHasOutput(0),
      iScopeA(0),
      iScopeB(0),
      iCursor(-1),
      fOutput(0) {
    arrXY.SetSizeInit(kInitialBars, kInitialBars);
}

CPatRec::~CPatRec() {
    for (int i = 0; i < arrXY.GetSize(); ++i) delete static_cast<PatRecXY *>(arrXY[i]);
    for (int i = 0; i < arrStep.GetSize(); ++i) delete static_cast<CPatRecStep *>(arrStep[i]);
}

CPatRecStep *CPatRec::TimeNowMarker() {
    static CPatRecStep marker;
    return &marker;
}

CPatRecStep *CPatRec::TimeCurMarker() {
    static CPatRecStep marker;
    return &marker;
}

bool CPatRec::IsReservedMarker(const CPatRecStep *step) {
    return step != nullptr && (step == TimeNowMarker() || step == TimeCurMarker());
}

void CPatRec::SetFnDef(const char *name) {
    sFnDef = name != nullptr ? name : "";
}

int CPatRec::GetDefFolder(CTxt &out) {
    char buf[kIniPathBufSize];
    GetExeDir(buf);
    PathToSlash(buf);
    if (char *slash = std::strrchr(buf, '/')) *slash = '\0';
    out.Format("%s/%s", buf, "Definitions");
    char lib[kIniTxtMaxLen + 1];
    ReadIniBuf("SYS", "Library", "", lib, sizeof lib);
    if (lib[0] != '\0') out = lib;
    return PathToSlash(out);
}

int CPatRec::Init(CTxt &err, int scopeA, int scopeB) {
    err.Empty();
    CTxt path;
    if (sFnDef.IsFilled() && IsRegularFile(sFnDef, 0)) {
        path = sFnDef;
    } else {
        CTxt folder;
        GetDefFolder(folder);
        path.Format("%s/%s", folder.GetData(), sFnDef.IsFilled() ? sFnDef.GetData() : "");
    }
    std::FILE *fp = nullptr;
    if (int code = kvt::OpenReadStream(path.GetData(), &fp)) {
        err.Format("PatRecInit: Cannot open %s (%s)", path.GetData(),
                   kvt::SysErrorText(code).c_str());
        return -1;
    }
    iScopeA = scopeA;
    iScopeB = scopeB;
    char line[kLineBufSize];
    int result = 0;
    for (int lineNo = 1;; ++lineNo) {
        line[0] = '\0';
        // The last line of a file without a line break stays in the buffer at the end.
        if (ReadFileLine(line, sizeof line, fp) < 0 && line[0] == '\0') break;
        CTxt stepErr;
        if (AddStep(line, lineNo, stepErr) == nullptr && stepErr.IsFilled()) {
            err.Format("Line#%d: %s", lineNo, stepErr.GetData());
            result = -1;
            break;
        }
        if (std::feof(fp)) break;
    }
    std::fclose(fp);
    return result;
}

CPatRecStep *CPatRec::AddStep(const char *line, int lineNo, CTxt &err) {
    auto *step = new CPatRecStep;
    step->pOwner = this;
    if (step->InitFromTxt(line, err) != 0) {
        delete step;
        return nullptr;
    }
    step->sSrc = line;
    step->iLine = lineNo;
    if (step->eOp == PatRecOpSetOutput) bHasOutput = 1;
    arrStep.Add(step);
    return step;
}

int CPatRec::CalcPat(float x, float y, float z, const CKVTDateTime *dt, float *out) {
    auto *bar = new PatRecXY;
    if (dt != nullptr) bar->dt = *dt;
    bar->fX = x;
    bar->fY = y;
    bar->fZ = z;
    const int n = arrXY.GetSize();
    if (n == arrXY.GetCapacity()) arrXY.SetSize(n * 2);
    iCurBar = iCursor = arrXY.Add(bar);
    if (iVerbose > 2)
        LogTrace(kChannel, 0, "PatRec[%5d] Time=%06d, Val=%10.4f/%.4f/%.4f -------- (%s)", iCurBar,
                 bar->dt.GetTime(), x, y, z, sFnDef.IsFilled() ? sFnDef.GetData() : "");
    fOutput = 0;
    for (int i = 0; i < arrStep.GetSize(); ++i) {
        CPatRecStep *step = GetPatRecStep(i);
        const char *src = step->sSrc.IsFilled() ? step->sSrc.GetData() : "";
        if (!CheckStep(step)) {
            if (iVerbose > 1)
                LogTrace(kChannel, 0, "PatRec[%5d] FAIL Step[%2d] Line%2d, (%s)", iCurBar, i,
                         step->iLine, src);
            break;
        }
        if (!bHasOutput) fOutput = static_cast<float>(step->iLine);
        if (iVerbose > 2)
            LogTrace(kChannel, 0, "PatRec[%5d] PASS Step[%2d] Line%2d, (%s)", iCurBar, i,
                     step->iLine, src);
    }
    *out = fOutput;
    return 1;
}

int CPatRec::CheckStep(CPatRecStep *step) {
    switch (step->eOp) {
    case PatRecOpCheck: return step->CheckCond(-1);
    case PatRecOpScan: return ScanStep(step);
    case PatRecOpCalc: return step->CalcStep();
    case PatRecOpSetOutput: SetOutputLevel(step->GetFloatVal(0)); return 1;
    case PatRecOpTimeDifference: return TimeDiffStep(step, iCursor);
    case PatRecOpTimeDifferenceNow: return TimeDiffStep(step, iCurBar);
    default: return 0;
    }
}

int CPatRec::ScanStep(CPatRecStep *step) {
    const bool bPivot = step->eObj == PatRecObjPivotMin || step->eObj == PatRecObjPivotMax;
    const bool bValue = step->eObj == PatRecObjValue || step->eObj == PatRecObjValueNow ||
                        step->eObj == PatRecObjTime;
    if (!bPivot && !bValue) return 0;
    const int left = TruncCount(step->GetFloatVal(0));
    const int right = step->GetNumObj() > 1 ? TruncCount(step->GetFloatVal(1)) : left;
    for (int bar = iCursor; bar >= 0; --bar) {
        if (bPivot) {
            if (!CheckPivot(step->eObj == PatRecObjPivotMin, bar, left, right)) continue;
            step->fResult = GetValY(bar);
        } else {
            if (!step->CheckCond(bar)) continue;
            step->fResult = GetObjVal(step, bar);
        }
        step->iResultBar = bar;
        MoveCursor(bar);
        return 1;
    }
    return 0;
}

int CPatRec::RefBar(const CPatRecStep *step) const {
    const CPatRecStep *ref = step->pRef;
    if (ref == nullptr) return -1;
    if (ref == TimeNowMarker()) return iCurBar;
    if (ref == TimeCurMarker()) return iCursor;
    return ref->iResultBar;
}

int CPatRec::TimeDiffStep(CPatRecStep *step, int bar) {
    const PatRecXY *from = GetXY(RefBar(step));
    const PatRecXY *to = GetXY(bar);
    if (from == nullptr || to == nullptr) return 0;
    step->fResult = static_cast<float>(std::llabs(static_cast<long long>(from->dt.GetDiffSec(&to->dt))));
    return 1;
}

int CPatRec::CheckPivot(int isMin, int bar, int left, int right) {
    const float m = GetValY(bar);
    auto beats = [&](float y) { return isMin ? y < m : y > m; };
    int compared = 0;
    for (int i = 1; i <= left && bar - i >= 0; ++i) {
        const float y = GetValY(bar - i);
        if (y == kEmpty) break;
        if (beats(y)) return 0;
        ++compared;
    }
    if (compared < left - 1) return 0;
    compared = 0;
    for (int k = 1; k <= right && bar + k <= iCurBar; ++k) {
        const float y = GetValY(bar + k);
        if (y == kEmpty) break;
        if (beats(y)) return 0;
        ++compared;
    }
    if (compared < right - 1) return 0;
    if (iVerbose > 0) LogTrace(kChannel, 0, "Pivot Found at [%4d] Val=%.4f", bar, m);
    return 1;
}

float CPatRec::GetObjVal(const CPatRecStep *step, int bar) const {
    if (bar < 0) bar = iCursor;
    const PatRecXY *xy = GetXY(bar);
    if (xy == nullptr) return kEmpty;
    switch (step->eObj) {
    case PatRecObjValue: return xy->fY;
    case PatRecObjValueNow: return GetValY(iCurBar);
    case PatRecObjPoints: return static_cast<float>(GetNumXY());
    case PatRecObjTime: return static_cast<float>(xy->dt.GetTime());
    case PatRecObjStepRef:
        if (step->pRef == nullptr || IsReservedMarker(step->pRef)) return kEmpty;
        return step->pRef->fResult;
    default: return kEmpty;
    }
}

float CPatRec::GetValY(int bar) const {
    const PatRecXY *xy = GetXY(bar);
    return xy != nullptr ? xy->fY : kEmpty;
}

PatRecXY *CPatRec::GetXY(int bar) const {
    if (bar < 0 || bar >= arrXY.GetSize()) return nullptr;
    return static_cast<PatRecXY *>(arrXY[bar]);
}

CPatRecStep *CPatRec::GetPatRecStep(int i) const {
    if (i < 0 || i >= arrStep.GetSize()) return nullptr;
    return static_cast<CPatRecStep *>(arrStep[i]);
}

CPatRecStep *CPatRec::FindStepName(const char *name) const {
    if (name == nullptr) return nullptr;
    if (CompareNoCase(name, "$TimeNow", 1) == 0) return TimeNowMarker();
    if (CompareNoCase(name, "$TimeCur", 1) == 0) return TimeCurMarker();
    for (int i = 0; i < arrStep.GetSize(); ++i) {
        CPatRecStep *step = GetPatRecStep(i);
        if (step->sName.IsFilled() && CompareNoCase(name, step->sName, 1) == 0) return step;
    }
    return nullptr;
}

int CPatRec::TranslateScope(int n) const {
    return SpanToCount(n, iScopeA, iScopeB, 0);
}

void CPatRec::MoveCursor(int bar) {
    if (iVerbose > 0) LogTrace(kChannel, 0, "Cursor[%5d] Move %d->%d", iCurBar, iCursor, bar);
    iCursor = bar;
}

void CPatRec::SetOutputLevel(float v) {
    if (v == kEmpty) return;
    if (iVerbose > 0)
        LogTrace(kChannel, 0, "Output[%5d] %.0f ->%.0f", iCurBar, static_cast<double>(fOutput),
                 static_cast<double>(v));
    fOutput = v;
}
