// CalcPackIdxPt: the text form of an envelope point.
#include "Core/Indicators/CalcPackIdxPt.h"

#include <string>

#include "Core/Text/Txt.h"

// Joins the names of the set flags, each ending in a slash, behind index and value; without flags
// the text ends at Flg=.
int CalcPackIdxPt::GetTxtPackIdxPt(CTxt &out) const {
    std::string flags;
    if (wFlags & kFix) flags += "Fix/";
    if (wFlags & kPivMin) flags += "PivMin/";
    if (wFlags & kPivMax) flags += "PivMax/";
    if (wFlags & kGone) flags += "Gone/";
    out.Format("I[%5d] Val=%10.4f, Flg=%s", iIdx, static_cast<double>(fVal), flags.c_str());
    return out.GetLength();
}
