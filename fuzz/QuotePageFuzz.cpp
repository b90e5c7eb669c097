// Fuzz target of the quote pages: the input is scanned as a page of each kind.
#include <cstdint>
#include <string>

#include "Quandrel/QuotePage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string page = kvt_fuzz::InputText(data, size);
    ScanQuotePage(page.c_str(), kQuotePageSocial);
    ScanQuotePage(page.c_str(), kQuotePageFinance);
    return 0;
}
