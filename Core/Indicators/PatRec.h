// CPatRec: a pattern-recognition script loaded from a text file of steps and run
// over a series of bars, one bar at a time; PatRecXY is one recorded bar.
#pragma once

#include "Core/Indicators/PatRecStep.h"
#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"

// One recorded bar: its date and time and three values (fY is the value that every
// script object reads).
struct PatRecXY {
    CKVTDateTime dt;
    float fX = 0;
    float fY = 0;
    float fZ = 0;
};

// A script of steps and the bars it has been run over.
//
// Init loads the steps of the file named by SetFnDef; then CalcPat records one bar
// per call and runs the steps from the first until one fails. The result of a bar is
// the level set by a SetOutput step, or, in a script without one, the line number of
// the last step that passed. Log lines go to channel "PatRec", level 0, by iVerbose.
// The script owns its bars and steps; bars stay for the life of the script. Not
// copyable; one owner, one thread.
class CPatRec {
  public:
    CPatRec();
    // Deletes all bars and steps.
    ~CPatRec();
    CPatRec(const CPatRec &) = delete;
    CPatRec &operator=(const CPatRec &) = delete;

    // The script file's name (a path, or a name inside GetDefFolder).
    void SetFnDef(const char *name);
    // out := the folder of script files: the settings value SYS/Library when it is
    // not empty, else "Definitions" beside the program folder (in the program
    // folder's parent); '/' separators. Result: the length of out.
    static int GetDefFolder(CTxt &out);
    // Loads the steps of the script file (sFnDef itself when it is a file, else
    // GetDefFolder + "/" + sFnDef), adding them to the steps held, and sets the
    // scopes. err is emptied first. Result 0; -1 with err "PatRecInit: Cannot open
    // %s (%s)" (path, the system's text; also for a folder) or "Line#%d: %s" (line
    // number, the step's error), which stops the loading (steps of earlier lines
    // stay). Nothing is logged.
    int Init(CTxt &err, int scopeA, int scopeB);
    // Parses line as step lineNo and appends it. Result: the new step (owned by the
    // script); null for a comment or blank line (err empty) or an error (err holds
    // the step's error text).
    CPatRecStep *AddStep(const char *line, int lineNo, CTxt &err);

    // Records the bar (dt null: an empty date-time), puts the cursor on it and runs
    // the steps; *out := the bar's result (0 when no step passed and no level was
    // set). Result 1. REQUIRES: out is not null.
    int CalcPat(float x, float y, float z, const CKVTDateTime *dt, float *out);
    // Runs one step at the current cursor. Result 1 passed, 0 failed.
    int CheckStep(CPatRecStep *step);
    // 1 when bar is a minimum (isMin not 0) or maximum among the left bars before it
    // and the right bars after it: no compared value lies below (above) it, and at
    // least left - 1 values on the left and right - 1 on the right were compared
    // (each side stops at the series' ends and at an empty value); else 0.
    int CheckPivot(int isMin, int bar, int left, int right);

    // The step's object at bar (bar < 0: the cursor bar); 1e9 when the bar does not
    // exist, for the pivot objects, and for a step reference without a step.
    float GetObjVal(const CPatRecStep *step, int bar) const;
    // fY of bar; 1e9 when it does not exist.
    float GetValY(int bar) const;
    // The bar or step; null when out of range. The script keeps owning it.
    PatRecXY *GetXY(int bar) const;
    CPatRecStep *GetPatRecStep(int i) const;
    int GetNumXY() const { return arrXY.GetSize(); }
    int GetNumStep() const { return arrStep.GetSize(); }
    // The step named name (with its "$", case-insensitive), the reserved marker for
    // "$TimeNow" or "$TimeCur", or null.
    CPatRecStep *FindStepName(const char *name) const;
    // A time span n (negative, in seconds) as a count of bars: SpanToCount of n with
    // iScopeA, iScopeB and a minimum of 1; n of 0 or more is returned as it is.
    int TranslateScope(int n) const;
    // Puts the cursor on bar.
    void MoveCursor(int bar);
    // Sets the bar's output level; 1e9 is ignored.
    void SetOutputLevel(float v);

    // The reserved markers: "$TimeNow" stands for the newest bar and "$TimeCur" for
    // the cursor bar where a time difference names them; they are no steps and are
    // never dereferenced.
    static CPatRecStep *TimeNowMarker();
    static CPatRecStep *TimeCurMarker();
    static bool IsReservedMarker(const CPatRecStep *step);

    int iVerbose;        // log verbosity, 0 silent
    int iCurBar;         // index of the newest bar, -1 before the first
    SPtrArray arrXY;     // owned PatRecXY*, oldest first
    SPtrArray arrStep;   // owned CPatRecStep*, in script order
    unsigned int bHasOutput;  // 1 when a SetOutput step is held
    int iScopeA;         // seconds per bar
    int iScopeB;         // its alternative (see SpanToCount)
    int iCursor;         // cursor bar, -1 initially
    CTxt sFnDef;         // script file name
    float fOutput;       // output level of the current bar

  private:
    // Scan: walks back from the cursor for the first bar that meets the step.
    int ScanStep(CPatRecStep *step);
    // TimeDifference and TimeDifferenceNow, from the bar of the step's reference to
    // bar.
    int TimeDiffStep(CPatRecStep *step, int bar);
    // The bar a time difference reads from step's reference; -1 when none.
    int RefBar(const CPatRecStep *step) const;
};
