// Fuzz target of the quote and multiplier files: the input is written as a quote
// file and as the multiplier file, and read by every reader of each.
#include <cstdint>
#include <string>

#include "Core/Quotes/Multiplier.h"
#include "Core/Quotes/QuoteFile.h"
#include "Core/Text/Txt.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    kvt_fuzz::WriteInputFile("Database/QUMA/Quotes/ESZ5.txt", data, size);
    CTxt text;
    CTxt msg;
    ReadQuoteFile(nullptr, "ESZ5", text);
    GetQuoteSource(text);
    GetQuoteSource(static_cast<const char *>(text));
    ReadLeadingNumber(text);
    SQuote quote;
    ReadQuote(nullptr, "ESZ5", &quote, msg);
    ReadQuoteLogged(nullptr, "ESZ5", &quote);

    // The multiplier file, for the keys of futures, currencies and the input's own.
    kvt_fuzz::WriteInputFile("Database/QUMA/Multi.ini", data, size);
    const std::string input = kvt_fuzz::InputText(data, size);
    const std::string own = input.substr(0, input.find_first_of("=\r\n"));
    for (const char *symbol : {"ESZ5", "CL", "EURUSD", own.c_str()}) ReadMultiplier(symbol);
    CMultiplierMemo memo;
    memo.Read("ESZ5");
    memo.Read(own.c_str());
    memo.Read("ESH6");
    return 0;
}
