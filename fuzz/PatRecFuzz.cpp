// Fuzz target of pattern scripts: the input is a script file in the default script
// folder, which is loaded and, when it loads, run over a short series of bars
// (rises, falls, an empty value, times a minute apart) with every log line formed.
#include <cstdint>
#include <string>

#include "Core/Indicators/PatRec.h"
#include "Core/Text/Txt.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    kvt_fuzz::WriteInputFile("Definitions/Fuzz.txt", data, size);
    static const float kValues[] = {1, 3, 5, 4, 2, 1e9f, 0, -2, 7, 7, 12, 9, 30, 1, 5, 5};
    CPatRec pat;
    pat.SetFnDef("Fuzz.txt");
    CTxt err;
    if (pat.Init(err, 60, 0) == 0) {
        pat.iVerbose = 3;
        CKVTDateTime dt;
        dt.SetDT(20070305, 92800);
        for (float v : kValues) {
            float out = 0;
            pat.CalcPat(v / 2, v, -v, &dt, &out);
            dt.ShiftTime(60);
        }
    }
    return 0;
}
