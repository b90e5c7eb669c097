// Fuzz target of the date and time texts: every parser and text setter of the
// date-time value on the input, then the text forms and the calendar arithmetic
// on whatever value that left.
#include <cstdint>
#include <cstring>
#include <string>

#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The value's forms, shifts and differences, on a copy.
void Exercise(const CKVTDateTime &value, std::int64_t number) {
    CTxt out;
    for (int code = 0; code <= 30; ++code) value.GetTxt(out, code);
    CKVTDateTime other = value;
    other.ShiftTime(number);
    other.ShiftDate(static_cast<int>(number % 1000));
    other.ShiftDate(static_cast<double>(number) / 7.0);
    other.ShiftMonth(static_cast<int>(number % 50));
    other.ShiftMktDate(static_cast<int>(number % 20));
    other.ShiftYear(static_cast<int>(number % 300));
    other.RoundToNearestSec(static_cast<int>(number % 100000), static_cast<int>(number & 1));
    value.GetTimeShift(static_cast<int>(number % 1000000));
    value.GetDiffSecBig(&other);
    value.GetDiffMonth(&other);
    value.GetDurTxt(out, &other);
    value.GetDurTxtHMS(out, &other);
    value.GetWeekSeq(0);
    value.GetWeekSeq(1);
    value.GetWeekStart(1);
    value.GetQtrDate(1);
    value.GetSeqNbr();
    value.GetJulian();
    value.GetDateFloat();
    value.GetIntervalIdx(300, static_cast<int>(number % 86400));
    value.GetDT();
    CKVTDateTime fixed = value;
    fixed.FixDate();
    fixed.AdjToLocal();
    CKVTDateTime seq;
    seq.SetDTFromSeq(value.GetSeqNbr());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string input = kvt_fuzz::InputText(data, size);
    const char *text = input.c_str();

    ParseDateText(text);
    ParseTimeText(text);
    CKVTDateTime::GetTimeAlpha(text);
    for (int yearField : {1, 3, -1})
        for (char sep : {'/', ' ', '-'}) CKVTDateTime::GetDateAlpha(text, yearField, 2, 3, sep);
    CKVTDateTime::GetDateAlpha(text, 3, 1, 2, ' ');

    CKVTDateTime value;
    value.SetDT(20070305, 140709);
    std::int64_t number = 0;
    std::memcpy(&number, data, size < sizeof number ? size : sizeof number);

    CKVTDateTime each = value;
    each.SetDT(text);
    Exercise(each, number);
    each = value;
    each.SetTime(text);
    each.SetDTCheck(text);
    each.SetDTDash(text, 1);
    Exercise(each, number);
    each.SetDTDash(text, 3);
    each.SetDTConvLocal(text);
    Exercise(each, number);
    each.SetDT64(text);
    Exercise(each, number);
    each.SetDate(text);
    each.SetDTJul(text);
    Exercise(each, number);

    // The raw bytes as the six fields, as a stored value may hold them.
    CKVTDateTime raw;
    if (size >= 6) {
        raw.m_nYear = data[0];
        raw.m_nMonth = data[1];
        raw.m_nDay = data[2];
        raw.m_nHour = data[3];
        raw.m_nMinute = data[4];
        raw.m_nSecond = data[5];
        Exercise(raw, number);
    }
    raw.SetDTUnix(number);
    raw.SetDTFloat(static_cast<double>(number) / 1e6);
    raw.SetTimeHMS(static_cast<int>(number % 100000000));
    return 0;
}
