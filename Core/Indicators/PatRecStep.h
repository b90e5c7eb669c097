// CPatRecStep: one step of a pattern-recognition script (one script line parsed
// into operation, object, condition and values), with the word tables of its
// operations, objects and conditions.
#pragma once

#include <cstdint>

#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"

class CDataValue;
class CPatRec;

// What a step does.
enum PatRecOp {
    PatRecOpNone = 0,
    PatRecOpCheck = 1,              // "Check"
    PatRecOpScan = 2,               // "Scan"
    PatRecOpCalc = 3,               // "Calc"
    PatRecOpSetOutput = 4,          // "SetOutput"
    PatRecOpTimeDifference = 5,     // "TimeDifference"
    PatRecOpTimeDifferenceNow = 6,  // "TimeDifferenceNow"
};

// What a step looks at in a bar.
enum PatRecObj {
    PatRecObjNone = 0,
    PatRecObjValue = 1,     // "Value": fY of the bar
    PatRecObjValueNow = 2,  // "ValueNow": fY of the newest bar
    PatRecObjPoints = 3,    // "Points": number of recorded bars
    PatRecObjTime = 4,      // "Time": the bar's time as HHMMSS
    PatRecObjPivotMin = 5,  // "PivotMin": searched, no value
    PatRecObjPivotMax = 6,  // "PivotMax": searched, no value
    PatRecObjStepRef = 7,   // any word beginning with "$": the named step's result
};

// How a step compares or combines its object with its values.
enum PatRecCond {
    PatRecCondNone = 0,
    PatRecCondGT = 1,       // ">", "GT"
    PatRecCondGE = 2,       // "GE", ">="
    PatRecCondEQ = 3,       // "EQ", "="
    PatRecCondLE = 4,       // "LE", "<="
    PatRecCondLT = 5,       // "LT", "<"
    PatRecCondRange = 6,    // "Range"
    PatRecCondNoRange = 7,  // "NoRange"
    PatRecCondPlus = 8,     // "+"
    PatRecCondMinus = 9,    // "-"
    PatRecCondTimes = 10,   // "*"
    PatRecCondDiv = 11,     // "/"
};

// One script step. It belongs to the script in pOwner, which parses and runs it; the
// step owns its values (CDataValue objects from new). A value naming another step
// holds that step's pointer (or a reserved marker, see CPatRec::FindStepName), which
// the step does not own. Not copyable; one thread at a time.
class CPatRecStep {
  public:
    // Bits of dwStepFlags.
    enum : std::uint32_t {
        kForward = 0x1,   // "Fwd" or "Forward" was given (the run does not consult it)
        kBarScope = 0x4,  // pivot objects: time values are turned into bar counts
    };

    // Error codes of InitFromTxt.
    enum {
        kErrOperation = -1,
        kErrObject = -2,
        kErrCondition = -3,
        kErrTime = -4,
        kErrStepRef = -5,
        kErrName = -6,
    };

    // No operation, object or condition; fResult 1e9, iResultBar and iLine -1, no
    // owner.
    CPatRecStep();
    // Deletes the values.
    ~CPatRecStep();
    CPatRecStep(const CPatRecStep &) = delete;
    CPatRecStep &operator=(const CPatRecStep &) = delete;

    // Parses one script line into this step (which is expected to be fresh; names and
    // step references are looked up in pOwner, which may be null: then none is known).
    // err is emptied first. Result: 0 a step; 1 no step (blank line or a line that
    // begins with ';' after white space); a negative error code (k...) with err
    // holding its text, filled with the offending word and the line:
    // "Unknown Operation '%s' in %s" (-1), "Unknown Object '%s' in %s" (-2),
    // "Unknown Condition '%s' in %s" (-3), "Invalid Time Value in '%s' in %s" (-4),
    // "Unknown Step Reference '%s' in %s" (-5), "Name '%s' already used in %s" and
    // "Name '%s' not defined in %s" (-6).
    int InitFromTxt(const char *line, CTxt &err);

    // 1 when the object's value at bar (-1: the cursor bar) meets the condition
    // against value 0 (and value 1 for Range and NoRange); 0 otherwise, also when the
    // object's value or a needed value is 1e9 and for the arithmetic conditions.
    // REQUIRES: pOwner is set.
    int CheckCond(int bar);
    // Combines the object's value at the cursor with value 0 into fResult: the
    // comparisons give 1 or 0, the arithmetic conditions their result, Range and
    // NoRange 1e9. Result 1; 0 (fResult 1e9) when either operand is 1e9 or a
    // division is by 0. REQUIRES: pOwner is set.
    int CalcStep();

    // Value i; null when i is out of range. The step keeps owning it.
    CDataValue *GetVal(int i) const;
    // The float of value i: a step reference gives that step's fResult, a reserved
    // marker and a missing value 1e9.
    float GetFloatVal(int i) const;
    // Number of values.
    int GetNumObj() const { return arrVal.GetSize(); }

    // The operation, object or condition named by word (case-insensitive, whole
    // word; an object word beginning with "$" is a step reference); 0 for none.
    static PatRecOp GetPatRecOpFromTxt(const char *word);
    static PatRecObj GetPatRecObjFromTxt(const char *word);
    static PatRecCond GetPatRecCondFromTxt(const char *word);

    PatRecOp eOp;
    PatRecCond eCond;
    PatRecObj eObj;
    CTxt sName;            // the step's name with its "$"; empty when unnamed
    float fResult;         // result value, 1e9 until set
    int iResultBar;        // bar of the result, -1 until set
    std::uint32_t dwStepFlags;
    CPatRec *pOwner;       // the script that holds the step
    CPatRecStep *pRef;     // step named by a step-reference object (or a marker)
    SPtrArray arrVal;      // owned CDataValue*, in line order
    int iLine;             // line number in the script, -1 until set
    CTxt sSrc;             // the line's text

  private:
    // Appends one value word; 0 or an error code with err filled.
    int AddValueWord(const char *word, const char *line, CTxt &err);
};
