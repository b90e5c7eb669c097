// CalcPackLineOp: a configurable per-value operation on a series (pivots with their
// envelope points, accumulation of runs, zero crosses, moving regression, pattern
// script), described once by an option text and parameters and fed value by value.
#pragma once

#include <cstdint>

#include "Core/Indicators/CalcPackIdxPt.h"
#include "Core/Indicators/CalcPackRegr.h"
#include "Core/Indicators/PatRec.h"
#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"

class CalcPack;

// Main operation types.
enum LineOpType {
    LineOpNone = 0,
    LineOpPivot = 1,
    LineOpAccu = 2,
    LineOpLine = 3,
    LineOpCross = 4,
    LineOpZeroCross = 5,
    LineOpRegression = 6,
    LineOpPattern = 7,
};

// One line operation. It owns its envelope points and an attached value stack; a
// linked operation is only read. Value lists hold floats bit for bit in pointer
// slots. Results follow the indicator rule: 1 a result in *out, 0 none, negative an
// error. Log lines go to channel "LineOp", level 0, by iVerbose. Not copyable; one
// owner, one thread (a linked pair is fed by the same thread).
class CalcPackLineOp {
  public:
    // Bits of dwFlags, one per option word.
    enum : std::uint32_t {
        kLine = 1u << 0,
        kCross = 1u << 1,
        kPivot = 1u << 2,
        kLastPivot = 1u << 3,
        kAccu = 1u << 4,
        kAvg = 1u << 5,
        kCnt = 1u << 6,
        kLast = 1u << 7,
        kTrigger = 1u << 8,
        kSync = 1u << 9,
        kDiff = 1u << 10,
        kZeroCross = 1u << 11,
        kAge = 1u << 12,
        kPositive = 1u << 13,
        kNegative = 1u << 14,
        kAngle = 1u << 15,
        kMax = 1u << 16,
        kMin = 1u << 17,
        kFixed = 1u << 18,
        kIndex = 1u << 19,
        kIncludeZero = 1u << 20,
        kRegression = 1u << 21,
        kPattern = 1u << 22,
        kSkipEmpty = 1u << 23,
        kEmpty0 = 1u << 24,
    };

    // Error codes of InitLineOp.
    enum { kErrUnknownWord = -1, kErrNoMainOp = -2, kErrPattern = -10 };

    // No flags, no link, verbosity 0, parameters and run state 0.
    CalcPackLineOp();
    // Deletes the envelope points and the attached stack (not the link).
    ~CalcPackLineOp();
    CalcPackLineOp(const CalcPackLineOp &) = delete;
    CalcPackLineOp &operator=(const CalcPackLineOp &) = delete;

    // Parses the options ("/"-separated words; the flags are those of these options
    // alone), stores Par1..Par5 from par (five
    // floats), empties the envelope points, sets the description and the scopes, and
    // loads the script of "Pattern@<name>". err is emptied first. Result 0; -1 err
    // "LineOp: Unknown command '%s' in %s" (field, options); -2 err "LineOp: Missing
    // Main Operation in %s"; -10 err the script's own text. Run state, window,
    // envelope threshold and link are kept. REQUIRES: par points to five floats.
    int InitLineOp(const char *options, const float *par, const char *dataName, int scopeA,
                   int scopeB, const char *desc, CTxt &err);
    // Feeds one value (stored unless linked, a pattern, or an empty value under
    // "SkipEmpty"; "Empty0" stores an empty value as 0) and computes CalcResult.
    int AddEnvVal(float v, float *out);
    // The result for the newest stored value, by the flags: link, pivot,
    // accumulation, zero cross then regression. 1 with *out set, else 0.
    int CalcResult(float *out);
    // A result read from the linked operation's state (its newest pivot, a counted
    // last pivot, or its run). 1 with *out set, else 0 (also without a link).
    int CalcResultLink(float *out);
    // The type from the flags (first match: pivot, accumulation, line, cross, zero
    // cross, regression, pattern; else none).
    LineOpType GetLineOpType() const;
    // 1 when both have the same eType (0 for a null other).
    int IsSameClass(const CalcPackLineOp *other) const;

    // Value i of the value lists; 1e9 when out of range.
    float GetEnvValDirect(int i) const { return arrEnvVal.GetAtFloat(i); }
    float GetEnvVal2Direct(int i) const { return arrEnvVal2.GetAtFloat(i); }
    int GetNumEnvVal() const { return arrEnvVal.GetSize(); }
    int GetNumEnvVal2() const { return arrEnvVal2.GetSize(); }
    int GetNumEnvPt() const { return arrEnvPt.GetSize(); }
    // Empties both value lists (the arguments are not used).
    void ReleaseEnvVal(int, int);

    // ---- What the owner sets ----

    // The operation read by CalcResultLink (not owned; null: none).
    void SetLink(CalcPackLineOp *link) { pLink = link; }
    // A value stack the operation owns from now on (the previous one is deleted).
    void AttachStack(CalcPack *stack);
    // Envelope cross-over tolerance in percent; minimum triangle length in values.
    void SetEnvThreshold(float pct) { fEnvThreshold = pct; }
    void SetMinCross(int n) { nMinCross = n; }
    // Appends to the second value list and to the average list.
    void AddEnvVal2(float v) { GrowFull(arrEnvVal2).AddFloat(v); }
    void AddEmaVal(float v) { GrowFull(arrEma).AddFloat(v); }

    // ---- Envelope points ----

    // Appends a new point (idx, v, no flags); the list owns it.
    CalcPackIdxPt *AddEnvPt(int idx, float v);
    // Deletes every point; growBy > 0 also sets the list's grow-by and initial size.
    void ReleaseEnvPt(int growBy, int initSize);
    // Removes and deletes every Gone point.
    void DeleteGone();
    // Position of p, or -1.
    int FindEnvPtIdx(const CalcPackIdxPt *p) const;
    // The newest point with that index, or null.
    CalcPackIdxPt *FindEnvPtByIdx(int idx) const;
    // The newest point other than skip with any flag (all flags) of mask, or null.
    CalcPackIdxPt *FindEnvPtByFlg(std::uint16_t mask, const CalcPackIdxPt *skip) const;
    CalcPackIdxPt *FindEnvPtByFlgExact(std::uint16_t mask, const CalcPackIdxPt *skip) const;
    // The newest point, or the point at pos; null when there is none.
    CalcPackIdxPt *GetLastEnvPt() const;
    CalcPackIdxPt *GetEnvPt(int pos) const;
    // Flags p Fix and shows it; then flags Fix the most extreme pivot of the other
    // kind between the newest point with Fix or p's pivot flag and p.
    void SetPivot(CalcPackIdxPt *p);
    // Logs the point at pos (at most the newest) as "Pt[%3d] %s (%s)", or every
    // point for a negative pos; nothing at verbosity 0 or without points.
    void ShowEnvPt(int pos) const;

    // ---- The line through the points ----

    // *out := the line's value at idx: the first point (in list order) whose segment,
    // from its index to the next point's index - 1 (the last point: its own index
    // only), holds idx, interpolated to the next point. 1; 0 without such a segment
    // (out untouched).
    int GetEnvVal(int idx, float *out) const;
    // *out := the segment of the two newest points extended to idx (slope 0 when
    // their index gap is not positive). 1; 0 with fewer than two points.
    int GetEnvValContinued(int idx, float *out) const;
    // Index of the point that starts the segment holding idx (the last pair's segment
    // includes the newest point's index); -1 when none does.
    int GetLastBegin(int idx) const;
    // *out := the line through the two newest points that are not Gone, the newer
    // one at an index other than idx, the older one at an index other than the
    // newer's; *outIdx (when given) := the newer one's index, else -1. 1; 0 when
    // there are not two such points.
    int GetExtendedLine(int idx, float *out, int *outIdx) const;
    // *out := the line through p1 and p2 at idx. 1; 0 for a missing point or equal
    // indices.
    int GetExtendedLine(const CalcPackIdxPt *p1, const CalcPackIdxPt *p2, int idx, float *out) const;
    // Marks Gone, walking from p towards the oldest point and stopping at a Fix or
    // Gone point, each point that lies above ("Min") or below ("Max") the line from
    // the point before it to p (points whose predecessor shares p's index are passed
    // over). A null p does this for every point from position 1 on that is not Gone.
    // Result 0.
    int AdjustCrossOver(CalcPackIdxPt *p);
    // The first index i of from..to where the line value lies below ("Min") or above
    // ("Max") start + (i - from) * slope; indices without a line value are passed
    // over. -99 when there is none. Range errors, logged on channel "CalcPack": -2
    // "CheckCrosOver: No Data", -3 "CheckCrosOver: iIdxMin invalid: %d", -4
    // "CheckCrosOver: iIdxMin invalid: %d (Max %d)", -5 "CheckCrosOver: iIdxMax
    // invalid: %d", -6 "CheckCrosOver: iIdxMax invalid: %d (Max %d)", -7
    // "CheckCrosOver: Invalid Range Min=%d, Max=%d".
    int CheckCrossOver(int from, int to, float start, float slope) const;
    // The envelope search over values from..to: appends a fixed anchor and a moving
    // point at from (at the line value there, else the stored value), moves the
    // point along the values, breaks the envelope where the values cross the line
    // from the anchor or breach the extended line by fEnvThreshold percent, and
    // prunes the points across the line. Result 0 (also for from equal to to); the
    // range errors of CheckCrossOver with the words "FindEnvelope: ..." (-2 .. -7),
    // and -6 after logging "FindEnvelope: CheckCrossOver Error%d ir Idx=%d" when a
    // cross-over check inside fails.
    int FindEnvelope(int from, int to);
    // For each value from..to: reruns the envelope search from the last reset, opens
    // a triangle where the envelope slopes up ("Min") or down ("Max") from value 10
    // on, draws it into the triangle values while it lasts, erases it when the slope
    // turns, and resets where the values cross a triangle line (after at least
    // nMinCross values). Logs each step on channel "Triangle". Result: the last
    // envelope result (0 when from > to); the first negative one ends the search;
    // -2 after "FindEnvelope: No Data" without values.
    int FindTriangles(int from, int to);
    // Logs every point, then gives idx minus the index of the newest point (of the
    // one before it when the newest lies at idx); 0 without points, and when the only
    // point lies at idx.
    int GetShadowCnt(int idx) const;

    // ---- Triangle values and averages ----

    // Stores v as the triangle value of series index idx (the list grows with empty
    // values up to idx). Result idx; -1 for a negative idx (nothing stored).
    int AddTriPt(int idx, float v);
    // *out := triangle value idx. 1; 0 when idx is out of range (out untouched) or the
    // value is 1e9.
    int GetTriVal(int idx, float *out) const;
    // Draws from..to into the triangle values along the pair of consecutive points
    // with the largest index gap (the first on ties), extended from its newer point;
    // *out := the value at to. Result 0; 1 with fewer than two points; -2 when no gap
    // is positive.
    int SetTriangleLine(int from, int to, float *out);
    // *out := entry i of the average list. 1; 0 when i is out of range.
    int GetEmaVal(int i, float *out) const;

    CTxt sDesc;
    CTxt sOptions;
    CTxt sDataName;
    float fPar[5];
    float fDir, fCnt, fAccu, fCntLast, fAccuLast, fTrigger, fStart, fStartLast, fStartLast2;
    float fSpare;  // cleared with the run state, never read
    std::uint32_t dwFlags;
    CalcPack *pStack;
    CalcPackLineOp *pLink;
    int nLinkCalls;
    int nLinkPts;
    LineOpType eType;
    int nWindow;
    int iScopeA, iScopeB;
    SPtrArray arrTri;
    SPtrArray arrEnvVal;
    SPtrArray arrEnvVal2;
    SPtrArray arrEma;
    float fEnvThreshold;
    int nMinCross;
    int iVerbose;
    CalcPackRegr Regr;
    CPatRec PatScript;
    SPtrArray arrEnvPt;  // owned CalcPackIdxPt*, oldest first

  private:
    // Doubles the capacity of a full list (lists grow geometrically); returns it.
    static SPtrArray &GrowFull(SPtrArray &list);
    int CalcPivot(float *out);
    int CalcAccu(float *out);
    int CalcZeroCross(float *out);
    int CalcRegression(float *out);
    // The pivot's angle test of one side; 1 passed.
    int AngleSide(int j, float m, int count, int dir, bool left);
    // The significance rule of a new pivot point p after the last pivot last.
    int PivotSignificance(CalcPackIdxPt *p, CalcPackIdxPt *last);
    // A window parameter as a count of values (negative: a span in seconds); below 1
    // the fallback.
    int WindowOf(float par, int fallback) const;
    void ClearRunState();
};
