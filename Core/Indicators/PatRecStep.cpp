// CPatRecStep: the step grammar, the word tables, conditions and calculations.
#include "Core/Indicators/PatRecStep.h"

#include <cmath>
#include <climits>
#include <string>

#include "Core/Indicators/PatRec.h"
#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Core/Value/DataValue.h"

namespace {

// Marks "no value" in operands and results. 1e9 is exactly representable as a float, so the tests
// with == further down are reliable.
constexpr float kEmpty = 1e9f;

struct WordCode {
    const char *sWord;
    int iCode;
};

const WordCode kOps[] = {
    {"Check", PatRecOpCheck},
    {"Scan", PatRecOpScan},
    {"Calc", PatRecOpCalc},
    {"SetOutput", PatRecOpSetOutput},
    {"TimeDifference", PatRecOpTimeDifference},
    {"TimeDifferenceNow", PatRecOpTimeDifferenceNow},
};

const WordCode kObjs[] = {
    {"Value", PatRecObjValue},       {"ValueNow", PatRecObjValueNow},
    {"Points", PatRecObjPoints},     {"Time", PatRecObjTime},
    {"PivotMin", PatRecObjPivotMin}, {"PivotMax", PatRecObjPivotMax},
};

const WordCode kConds[] = {
    {">", PatRecCondGT},         {"GT", PatRecCondGT},        {"GE", PatRecCondGE},
    {">=", PatRecCondGE},        {"EQ", PatRecCondEQ},        {"=", PatRecCondEQ},
    {"LE", PatRecCondLE},        {"<=", PatRecCondLE},        {"LT", PatRecCondLT},
    {"<", PatRecCondLT},         {"Range", PatRecCondRange},  {"NoRange", PatRecCondNoRange},
    {"+", PatRecCondPlus},       {"-", PatRecCondMinus},      {"*", PatRecCondTimes},
    {"/", PatRecCondDiv},
};

// Words that stand anywhere in a line and mean nothing.
const char *const kFillers[] = {"For", "To", "Until", "=", "Back", "Backward"};

// The table's length is deduced from the array, so a new row needs no other change. 0 is returned
// for a null or unknown word and equals the None member of the three enums, which lets the callers
// cast the result directly.
template <size_t N>
int LookUp(const WordCode (&table)[N], const char *word) {
    if (word == nullptr) return 0;
    for (const WordCode &w : table)
        if (CompareNoCase(word, w.sWord, 1) == 0) return w.iCode;
    return 0;
}

bool IsWord(const char *word, const char *what) {
    return CompareNoCase(word, what, 1) == 0;
}

bool IsFiller(const char *word) {
    for (const char *f : kFillers)
        if (IsWord(word, f)) return true;
    return false;
}

// A number as an int count: truncated toward zero, held to the int range, NaN 0.
int ToIntCount(double x) {
    if (std::isnan(x)) return 0;
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined behaviour.
    if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(x);
}

// The word's leading number, read in the C locale.
double LeadingNumber(const char *word) {
    return StrFldFloat(word, ' ', 1);
}

}  // namespace

CPatRecStep::CPatRecStep()
    : eOp(PatRecOpNone),
      eCond(PatRecCondNone),
      eObj(PatRecObjNone),
      fResult(kEmpty),
      iResultBar(-1),
      dwStepFlags(0),
      pOwner(nullptr),
      pRef(nullptr),
      iLine(-1) {}

CPatRecStep::~CPatRecStep() {
    // The array holds untyped pointers, so the cast is what makes the destructor of CDataValue
    // run. Steps named by a value or by pRef belong to the script and are left alone.
    for (int i = 0; i < arrVal.GetSize(); ++i) delete static_cast<CDataValue *>(arrVal[i]);
}

PatRecOp CPatRecStep::GetPatRecOpFromTxt(const char *word) {
    return static_cast<PatRecOp>(LookUp(kOps, word));
}

PatRecObj CPatRecStep::GetPatRecObjFromTxt(const char *word) {
    // A word with "$" counts as a reference before anyone knows whether such a step exists;
    // InitFromTxt does the lookup and reports a missing one.
    if (word != nullptr && word[0] == '$') return PatRecObjStepRef;
    return static_cast<PatRecObj>(LookUp(kObjs, word));
}

PatRecCond CPatRecStep::GetPatRecCondFromTxt(const char *word) {
    return static_cast<PatRecCond>(LookUp(kConds, word));
}

// Walks the words once, with stage telling what the next meaningful word must be. "Check Value >
// 10" goes through operation, object, condition and value; "Scan PivotMin 5 3" skips the condition
// and stores two values. On an error the fields parsed so far stay set, so a step that got a
// negative code is not fit to run.
int CPatRecStep::InitFromTxt(const char *line, CTxt &err) {
    err.Empty();
    if (line == nullptr) return 1;
    while (IsSpaceC(*line)) ++line;
    if (*line == '\0' || *line == ';') return 1;
    CTxt src(line);
    // The split below knows one separator, the blank. The error texts quote src, so they show
    // blanks where the line had tabs.
    src.Replace('\t', ' ');

    // Parse stages: name or operation, object, condition, values.
    enum { kOpStage, kObjStage, kCondStage, kValStage } stage = kOpStage;
    const int nWords = StrCountFields(src, ' ');
    CTxt word;
    for (int w = 1; w <= nWords; ++w) {
        strfld(src, ' ', w, w, word);
        word.TrimRight(' ');
        // Fillers and empty fields are dropped before the switch, so they never advance the stage.
        if (word.IsEmpty() || IsFiller(word)) continue;
        if (IsWord(word, "Fwd") || IsWord(word, "Forward")) {
            dwStepFlags |= kForward;
            continue;
        }
        switch (stage) {
        case kOpStage:
            // The name is optional and leaves the stage unchanged, so the operation is still
            // expected next. A second "$" word here is looked up as an operation and fails: "$A $B
            // Check" gives kErrOperation for $B.
            if (word[0] == '$' && sName.IsEmpty()) {
                // FindStepName also answers for the reserved markers, so "$TimeNow" and "$TimeCur"
                // cannot be taken as names.
                if (pOwner != nullptr && pOwner->FindStepName(word) != nullptr) {
                    err.Format("Name '%s' already used in %s", word.GetData(), src.GetData());
                    return kErrName;
                }
                sName = word;
                break;
            }
            eOp = GetPatRecOpFromTxt(word);
            if (eOp == PatRecOpNone) {
                err.Format("Unknown Operation '%s' in %s", word.GetData(), src.GetData());
                return kErrOperation;
            }
            // SetOutput has neither object nor condition; every further word that is not skipped
            // is a value.
            stage = eOp == PatRecOpSetOutput ? kValStage : kObjStage;
            break;
        case kObjStage:
            eObj = GetPatRecObjFromTxt(word);
            if (eObj == PatRecObjNone) {
                err.Format("Unknown Object '%s' in %s", word.GetData(), src.GetData());
                return kErrObject;
            }
            if (eObj == PatRecObjStepRef) {
                // The lookup sees just the steps the script holds at this moment, so a step must
                // be loaded before a line can refer to it. The result may be a reserved marker,
                // which must not be dereferenced.
                pRef = pOwner != nullptr ? pOwner->FindStepName(word) : nullptr;
                if (pRef == nullptr) {
                    err.Format("Unknown Step Reference '%s' in %s", word.GetData(),
                               src.GetData());
                    return kErrStepRef;
                }
            }
            if (eObj == PatRecObjPivotMin || eObj == PatRecObjPivotMax) {
                // Set before the first value is parsed, because AddValueWord consults the flag to
                // turn time words into bar counts.
                dwStepFlags |= kBarScope;
                stage = kValStage;
            } else if (eOp == PatRecOpTimeDifference || eOp == PatRecOpTimeDifferenceNow) {
                stage = kValStage;
            } else {
                stage = kCondStage;
            }
            break;
        case kCondStage:
            eCond = GetPatRecCondFromTxt(word);
            if (eCond == PatRecCondNone) {
                err.Format("Unknown Condition '%s' in %s", word.GetData(), src.GetData());
                return kErrCondition;
            }
            stage = kValStage;
            break;
        case kValStage:
            if (int rc = AddValueWord(word, src, err)) return rc;
            break;
        }
    }
    return 0;
}

// Turns one word into a value according to the object and the word's form. The value is appended
// at the very end, so a word that fails adds nothing to arrVal.
int CPatRecStep::AddValueWord(const char *word, const char *line, CTxt &err) {
    CDataValue value;
    if (eObj == PatRecObjTime) {
        int time = CKVTDateTime::GetTimeAlpha(word);
        CKVTDateTime dt;
        // The word must pass both steps: GetTimeAlpha has to give a number of 0 or more, and
        // SetTimeHMS has to accept it.
        if (time < 0 || dt.SetTimeHMS(time) != 0) {
            err.Format("Invalid Time Value in '%s' in %s", word, line);
            return kErrTime;
        }
        value.SetDT(&dt);
    } else if (FindNoCase(word, "Sec") >= 0 || FindNoCase(word, "Min") >= 0) {
        double seconds = LeadingNumber(word);
        // A word without "Sec" is in minutes: "5Min" becomes 300, "30Sec" stays 30.
        if (FindNoCase(word, "Sec") < 0) seconds *= 60;
        if (dwStepFlags & kBarScope) {
            int span = ToIntCount(seconds);
            // Minus a span of INT_MIN does not exist; the largest span takes its place.
            span = span == INT_MIN ? INT_MAX : -span;
            int bars = pOwner != nullptr ? pOwner->TranslateScope(span) : span;
            value.SetFloatVal(static_cast<float>(bars));
        } else {
            value.SetFloatVal(static_cast<float>(seconds));
        }
    } else if (word[0] == '$') {
        CPatRecStep *ref = pOwner != nullptr ? pOwner->FindStepName(word) : nullptr;
        if (ref == nullptr) {
            err.Format("Name '%s' not defined in %s", word, line);
            return kErrName;
        }
        // Stores the step's pointer, not its result, so GetFloatVal reads whatever fResult holds
        // when the condition is evaluated.
        value.SetPtr(ref);
    } else {
        // A plain number is kept as written; for a pivot object it is thus already a count of
        // bars.
        value.SetFloatVal(static_cast<float>(LeadingNumber(word)));
    }
    arrVal.Add(new CDataValue(std::move(value)));
    return 0;
}

CDataValue *CPatRecStep::GetVal(int i) const {
    if (i < 0 || i >= arrVal.GetSize()) return nullptr;
    return static_cast<CDataValue *>(arrVal[i]);
}

float CPatRecStep::GetFloatVal(int i) const {
    const CDataValue *value = GetVal(i);
    if (value == nullptr) return kEmpty;
    if (value->GetKind() & CDataValue::kPtr) {
        auto *ref = static_cast<const CPatRecStep *>(value->GetValPtr());
        // Both tests must come before the access to fResult, since a marker is an address without
        // a step behind it.
        if (ref == nullptr || CPatRec::IsReservedMarker(ref)) return kEmpty;
        return ref->fResult;
    }
    return value->GetFloatVal();
}

int CPatRecStep::CheckCond(int bar) {
    const float v = pOwner->GetObjVal(this, bar);
    const float a = GetFloatVal(0);
    // Without this test an empty operand would take part as the number 1e9, and a missing bar
    // would pass "> 100".
    if (v == kEmpty || a == kEmpty) return 0;
    switch (eCond) {
    case PatRecCondGT: return v > a ? 1 : 0;
    case PatRecCondGE: return v >= a ? 1 : 0;
    case PatRecCondEQ: return v == a ? 1 : 0;
    case PatRecCondLE: return v <= a ? 1 : 0;
    case PatRecCondLT: return v < a ? 1 : 0;
    case PatRecCondRange:
    case PatRecCondNoRange: {
        const float b = GetFloatVal(1);
        if (b == kEmpty) return 0;
        // The bounds may be given in either order and belong to the range: with values 10 and 5,
        // lo is 5 and hi is 10, so 5, 7 and 10 are inside.
        const float lo = a < b ? a : b;
        const float hi = a < b ? b : a;
        const bool inside = lo <= v && v <= hi;
        if (eCond == PatRecCondRange) return inside ? 1 : 0;
        // Written out instead of negating inside, so that a NaN object value fails NoRange as well
        // as Range.
        return (v < lo || v > hi) ? 1 : 0;
    }
    default: return 0;
    }
}

int CPatRecStep::CalcStep() {
    const float v = pOwner->GetObjVal(this, -1);
    const float a = GetFloatVal(0);
    // Cleared before any return, so an empty operand or a division by 0 leaves 1e9 and not the
    // result of an earlier run.
    fResult = kEmpty;
    if (v == kEmpty || a == kEmpty) return 0;
    // A false comparison is still a successful calculation: 3 with "> 5" stores 0 and returns 1.
    switch (eCond) {
    case PatRecCondGT: fResult = v > a ? 1.0f : 0.0f; break;
    case PatRecCondGE: fResult = v >= a ? 1.0f : 0.0f; break;
    case PatRecCondEQ: fResult = v == a ? 1.0f : 0.0f; break;
    case PatRecCondLE: fResult = v <= a ? 1.0f : 0.0f; break;
    case PatRecCondLT: fResult = v < a ? 1.0f : 0.0f; break;
    case PatRecCondPlus: fResult = v + a; break;
    case PatRecCondMinus: fResult = v - a; break;
    case PatRecCondTimes: fResult = v * a; break;
    case PatRecCondDiv:
        if (a == 0.0f) return 0;
        fResult = v / a;
        break;
    // Range and NoRange end here, with fResult still 1e9 and a return of 1.
    default: break;
    }
    return 1;
}
