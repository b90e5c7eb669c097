// Fuzz target of the typed values and value sets: texts from the input, each
// line stored, trimmed, shown, compared and looked up, and the input's first
// bytes as numbers of every kind.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/Value/DataValue.h"
#include "Core/Value/DataValueSet.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string input = kvt_fuzz::InputText(data, size);
    CDataValueSet set;
    CTxt out;
    std::istringstream lines(input);
    std::string line;
    int n = 0;
    while (std::getline(lines, line) && n < 64) {
        CDataValue value;
        value.SetText(line.c_str(), n & 1);
        value.GetValTxt(out);
        value.IsEqual(input.c_str());
        value.GetFloatVal();
        set.AddTxt(line.c_str());
        set.IncValInt(n, 1);
        set.GetValTxt(n, out);
        ++n;
    }
    set.FindValueByText(input.c_str());
    set.FindValueByTextSegment(input.c_str(), static_cast<int>(size % 16));

    // Numbers of every kind from the first bytes, shown and compared with the texts.
    double d = 0;
    std::int64_t i64 = 0;
    float f = 0;
    std::memcpy(&d, data, size < sizeof d ? size : sizeof d);
    std::memcpy(&i64, data, size < sizeof i64 ? size : sizeof i64);
    std::memcpy(&f, data, size < sizeof f ? size : sizeof f);
    set.AddDoubleVal(d);
    set.AddInt64Val(i64);
    set.AddFloatVal(f);
    set.AddIntVal(static_cast<int>(i64));
    CKVTDateTime dt;
    if (size >= 6) std::memcpy(&dt, data, 6);
    set.AddDTVal(&dt);
    for (int k = 0; k < set.GetNumVal(); ++k) {
        set.GetValTxt(k, out);
        set.GetValInt(k);
        set.GetValInt64(k);
        set.IncValFlt(k, 1.5f);
        const CDataValue *a = set.GetVal(k);
        const CDataValue *b = set.GetVal(set.GetNumVal() - 1 - k);
        if (a && b) a->Compare(*b);
    }
    CDataValue copy;
    if (const CDataValue *first = set.GetVal(0)) copy.SetVal(*first, 1);
    return 0;
}
