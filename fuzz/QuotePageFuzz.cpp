// Fuzz target of the quote web pages: the input is the page, scanned as both
// page kinds; its first line is also the symbol whose page address is made.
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
    const std::string symbol = page.substr(0, page.find_first_of("\r\n"));
    std::string url;
    GetQuotePageUrl(symbol.c_str(), kQuotePageSocial, url);
    GetQuotePageUrl(symbol.c_str(), kQuotePageFinance, url);
    return 0;
}
