/*
 * Gets a symbol's price from a web page: GetInternetPrice builds the address, downloads the page
 * and scans it for a marker. The page kind it chooses goes to both the address and the scanner,
 * which must agree on it. Failures are negative numbers, so a result above 0 is a price.
 */
#include "Quandrel/QuotePage.h"

#include "Core/Quotes/QuoteFile.h"
#include "Core/System/HttpGet.h"
#include "Core/System/Log.h"
#include "Core/System/Settings.h"
#include "Core/Text/Fields.h"
#include "Core/Text/Txt.h"
#include "Core/Text/TxtArray.h"
#include "Core/Text/UrlText.h"

namespace {

constexpr char kFinanceMarker[] = "<meta itemprop=\"price\"";
constexpr char kSocialMarker[] = "<span class='price'>";

// The price at the start of field 2 of line split at delim; 0 when there is none.
double PriceOfField(const char *line, char delim) {
    // Split at '>', a line "<span class='price'>12.5</span>" has "12.5</span" as field 2, which
    // reads as 12.5.
    CTxt field;
    if (strfld(line, delim, 2, 0, field) <= 0) return 0.0;
    return ReadLeadingNumber(field);
}

}  // namespace

double ScanQuotePage(const char *text, int kind) {
    if (text == nullptr) return kPriceNotOnPage;
    CTxtArray lines;
    lines.LoadFromTxt(text);
    const int n = lines.GetSize();
    for (int i = 0; i < n; ++i) {
        const char *line = lines.GetAtTxt(i);
        if (line == nullptr) continue;
        double price = 0.0;
        if (kind == kQuotePageFinance) {
            // The price stands on the following line, so a marker on the last line is passed over.
            if (CompareNoCase(line, kFinanceMarker, 1) != 0 || i + 1 >= n) continue;
            price = PriceOfField(lines.GetAtTxt(i + 1), '"');
        } else {
            if (FindNoCase(line, kSocialMarker) < 0) continue;
            price = PriceOfField(line, '>');
        }
        // A marker with no usable price does not end the search; a later one may still give it.
        if (price > 0) return price;
    }
    return kPriceNotOnPage;
}

int GetQuotePageUrl(const char *symbol, int kind, std::string &url) {
    const bool finance = kind == kQuotePageFinance;
    const char *key = finance ? kFinanceQuoteHostKey : kSocialQuoteHostKey;
    InitIniTxt(kQuotePageSection, key, finance ? kFinanceQuoteHostDefault : kSocialQuoteHostDefault,
               0);
    std::string host;
    ReadIniStr(kQuotePageSection, key, finance ? kFinanceQuoteHostDefault : kSocialQuoteHostDefault,
               host);
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Slashes at the end of the host were removed because the path brings its own.
    host += finance ? "/finance?q=%s" : "/symbol/%s";
    CTxt encoded;
    // Encoded before it is filled in, so that a '&' in the symbol cannot start a new query
    // parameter.
    PercentEncode(symbol, encoded);
    CTxt filled;
    FillUrlTemplate(host.c_str(), encoded, filled);
    url = static_cast<const char *>(filled);
    return static_cast<int>(url.size());
}

double GetInternetPrice(const char *symbol, int a, int b,
                        const std::function<bool()> &fnCancelled) {
    const int kind = (a == 1 || b == 1) ? kQuotePageFinance : kQuotePageSocial;
    std::string url;
    GetQuotePageUrl(symbol, kind, url);
    CTxt page;
    const int result = HttpGet(url.c_str(), page, 0, fnCancelled);
    if (result > 0) {
        // After a failed download page holds the error text, not a page.
        LogTrace("GM", 1, "Download ret=%d (URL=%s, Err=%s)", result, url.c_str(),
                 static_cast<const char *>(page));
        return kPriceDownloadFailed;
    }
    return ScanQuotePage(page, kind);
}
