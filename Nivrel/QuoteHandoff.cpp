// The quote hand-off to the desktop program: a symbol's last price into its quote
// file, a symbol root's contract multiplier into the multiplier file.
#include <cmath>
#include <cstring>
#include <string>

#include "Core/System/Log.h"
#include "Core/Quotes/Multiplier.h"
#include "Core/Quotes/QuoteFile.h"
#include "Core/Text/Txt.h"
#include "Nivrel/Exports.h"
#include "Nivrel/Frame.h"

namespace {

// The source letter of the quotes this library writes.
constexpr char kSourceLetter = 'T';

// The reason of the last refusal; a refusal for the same reason as the one before
// it is not logged again, whatever succeeded in between. Guarded by the library lock.
std::string g_sLastRefusal;

// Logs why a call gave -1, unless the previous refusal had the same reason.
void LogRefusal(const CTxt &msg) {
    const char *text = msg;
    if (g_sLastRefusal == text) return;
    g_sLastRefusal = text;
    LogTrace("QUMA", 1, "%s", text);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The multiplier form: symbol is "*<root>" or "*@<root>".
int StoreMultiplier(const char *symbol, float price) {
    if (price == 1.0f) return 0;
    const char *p = symbol + 1;
    if (*p == '@') ++p;
    while (IsBlank(*p)) ++p;
    size_t len = std::strlen(p);
    while (len > 0 && IsBlank(p[len - 1])) --len;
    CTxt root;
    root.ReadFromRam(p, static_cast<int>(len));
    // An empty root fails the key check ("Missing Multiplier Key").
    CTxt msg;
    if (WriteMultiplier(root, static_cast<double>(price), msg) != 0) {
        LogRefusal(msg);
        return -1;
    }
    return 0;
}

// The quote form.
int StoreQuote(const char *symbol, float price) {
    const int decimals = symbol != nullptr && std::strlen(symbol) == 6 ? 5 : 4;
    CTxt msg;
    const int written =
        WriteQuoteFile(nullptr, symbol, static_cast<double>(price), decimals, kSourceLetter, msg);
    if (written < 0) {
        LogRefusal(msg);
        return -1;
    }
    return written;
}

}  // namespace

extern "C" int KVT_CALL KVT_QUMA(const char *symbol, float price) {
    nivrel::CLibraryLock lock;
    if (symbol != nullptr && symbol[0] == '*') return StoreMultiplier(symbol, price);
    return StoreQuote(symbol, price);
}
