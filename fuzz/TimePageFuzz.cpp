// Fuzz target of the time page reader: the input is the page the time service
// sends.
#include <cstdint>
#include <string>

#include "Core/Text/Txt.h"
#include "Core/Time/TimeSync.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string path = kvt_fuzz::WriteInputFile("page.html", data, size);
    CTxt page;
    if (page.LoadFromFile(path.c_str()) < 0) return 0;
    CKVTDateTime reading;
    CTxt msg;
    if (ScanTimePage(page, &reading, msg)) reading.GetTxt(msg, 0);
    return 0;
}
