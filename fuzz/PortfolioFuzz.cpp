// Fuzz target of the portfolio files: the input is loaded as a portfolio file,
// which the load rewrites in native form, and that file is loaded again.
#include <cstdint>
#include <string>

#include "Core/Text/Txt.h"
#include "Quandrel/Portfolio.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string path = kvt_fuzz::WriteInputFile("Work/p.quma", data, size);
    {
        CKVTPortfolio portfolio;
        CTxt msg;
        if (portfolio.LoadPortfolio(path.c_str(), msg) >= 0)
            portfolio.LoadPortfolio(path.c_str(), msg);
        portfolio.SavePortfolio(msg);
    }
    // Each input starts from an empty data folder.
    kvt_fuzz::RemoveFromDrive("Database");
    kvt_fuzz::RemoveFromDrive("Work");
    return 0;
}
