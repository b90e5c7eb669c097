/*
 * Turns one text line of a portfolio file into a new position, and recognises the header lines
 * that switch the layout. ParsePositionLine chooses the delimiter, checks the symbol, lets a
 * switch on the format fill shares and prices, and then runs a shared tail for the steps that
 * several layouts need. The helpers above it convert single fields, a missing number becoming 0.
 * Nothing is remembered between lines, so the format and the memo have to come in with each call.
 */
#include "Quandrel/PositionLine.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "Core/Text/Fields.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/Quotes/QuoteFile.h"
#include "Core/System/Settings.h"
#include "Core/Quotes/SymbolCheck.h"
#include "Core/Text/Txt.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/Position.h"

namespace {

// Percentages the import layouts use when no portfolio is given.
constexpr double kDefaultPercentTarget = 3.0;
constexpr double kDefaultPercentStop = 2.0;

// Field n of line as text ("" when it is missing).
CTxt Field(const char *line, char delim, int n) {
    CTxt out;
    strfld(line, delim, n, 0, out);
    return out;
}

// Field n as a price: its leading decimal number by the quote file's rule, so
// "nan", "inf" and hexadecimal numbers read as 0. At most 99 characters of the
// field are read.
double PriceField(const char *line, char delim, int n) {
    char buf[100];
    if (strfld(line, delim, n, n, buf, sizeof buf) <= 0) return 0.0;
    return ReadLeadingNumber(buf);
}

// Field n with blanks trimmed at both ends and upper-cased.
CTxt UpperTrimmedField(const char *line, char delim, int n) {
    CTxt out = Field(line, delim, n);
    out.Trim(' ');
    out.MakeUpper();
    return out;
}

// Field n with blanks trimmed, every ',' removed, read as a decimal integer
// (leading sign and digits; values beyond the int range saturate).
int CountField(const char *line, char delim, int n) {
    CTxt text = Field(line, delim, n);
    text.Trim(' ');
    // Commas go before the conversion, because strtoll stops at the first character that is no
    // digit: "1,200" would read as 1 instead of 1200.
    text.RemoveChar(',');
    long long v = std::strtoll(TxtStr(text), nullptr, 10);
    // Held to the range while still a long long, since the cast alone would not saturate:
    // 3000000000 becomes 2147483647.
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

// side x (capital / entry) truncated toward zero, held to the int range.
int SharesFromCapital(int side, double capital, double entry) {
    double n = capital / entry;
    // Tested first because comparisons with NaN are false: it would pass both limits below, and
    // casting it to int is undefined.
    if (std::isnan(n)) return side;  // a capital that is no number sizes nothing
    if (n > INT_MAX) n = INT_MAX;
    // The lower limit is -INT_MAX and not INT_MIN, so that the product with a side of -1 still
    // fits an int.
    if (n < -static_cast<double>(INT_MAX)) n = -static_cast<double>(INT_MAX);
    return side * static_cast<int>(n);
}

void GetPercents(const CKVTPortfolio *portfolio, double *pTarget, double *pStop) {
    *pTarget = portfolio != nullptr ? portfolio->GetPercentTarget() : kDefaultPercentTarget;
    *pStop = portfolio != nullptr ? portfolio->GetPercentStop() : kDefaultPercentStop;
}

}  // namespace

// The order of the tests cannot change the result, since the headers already differ in their
// second column. The 0 for "no header" has the same number as kLineNative but means that the
// format stays as it is.
int GetHeaderLineFormat(const char *line) {
    if (line == nullptr) return 0;
    if (CompareNoCase(kHeaderWebQuotes, line, 2) == 0) return kLineWebQuotes;
    if (CompareNoCase(kHeaderBrokerList, line, 2) == 0) return kLineBrokerList;
    if (CompareNoCase(kHeaderTradeList, line, 2) == 0) return kLineTradeList;
    return 0;
}

// Null is returned only before the allocation; from there on each path returns the position, so
// none has to delete a half-filled one.
CKVTPosition *ParsePositionLine(const char *line, int format, const CKVTPortfolio *portfolio,
                                int *pStatus, CTxt *pMsg, CMultiplierMemo *memo) {
    int status = kLineNoPosition;
    if (pStatus != nullptr) *pStatus = status;
    if (line == nullptr || *line == ';') return nullptr;

    // Fields are counted, instead of looking for a single TAB, so that a comma line with a stray
    // TAB in its description still splits at commas. The format has no say here: an import line
    // with five or fewer TAB fields is also split at commas.
    const bool bTab = StrCountFields(line, '\t') > 5;
    const char delim = bTab ? '\t' : ',';

    CTxt symbol = Field(line, delim, 1);
    // The quotes go before the empty test, so a field holding just "" counts as no symbol.
    symbol.Trim('"');
    if (symbol.IsEmpty()) return nullptr;
    symbol.MakeUpper();
    CTxt checkMsg;
    if (CheckFileSymbol(TxtStr(symbol), checkMsg) != kSymbolOk) {
        if (pStatus != nullptr) *pStatus = kLineBadSymbol;
        if (pMsg != nullptr) *pMsg = checkMsg;
        return nullptr;
    }

    CKVTPosition *pos = new CKVTPosition();
    pos->m_sSymbol = symbol;
    pos->DetectInstrumentType();

    double percentTarget = 0.0;
    double percentStop = 0.0;
    bool bNativeFields = false;  // fields 6 and 7 carry entry date and description
    switch (format) {
        case kLineBrokerList:
            pos->m_iShares = CountField(line, delim, 3);
            pos->m_dCurrent = PriceField(line, delim, 4);
            pos->m_dEntry = PriceField(line, delim, 5);
            pos->LoadMultiplier(memo);
            GetPercents(portfolio, &percentTarget, &percentStop);
            // Only the percentages are passed, so shares and entry must already be in the
            // position.
            pos->SetTargetStop(percentTarget, percentStop);
            break;

        case kLineTradeList: {
            const CTxt side = UpperTrimmedField(line, delim, 2);
            // Whatever does not start with S counts as long, an empty field included.
            const int sign = (side.IsFilled() && side[0] == 'S') ? -1 : 1;
            pos->m_iShares = sign;
            pos->m_dEntry = PriceField(line, delim, 4);
            const double capital = ReadIniDouble("Portfolio", "PositionCapital", 10000.0);
            // Without an entry above 0 there is nothing to divide by, and the position keeps one
            // share of its side. With capital 10000 and entry 48, a short line gives 208.33, cut
            // to 208, so -208 shares.
            if (pos->m_dEntry > 0) pos->m_iShares = SharesFromCapital(sign, capital, pos->m_dEntry);
            pos->m_dStop = PriceField(line, delim, 5);
            pos->m_dTarget = PriceField(line, delim, 6);
            pos->LoadMultiplier(memo);
            pos->m_dtEntry.SetDT(TxtStr(Field(line, delim, 3)));
            // This layout has no market price, so the entry stands in for it.
            pos->m_dCurrent = pos->m_dEntry;
            break;
        }

        case kLineWebQuotes: {
            pos->m_iShares = StrFldInt(line, delim, 7);
            pos->m_dEntry = PriceField(line, delim, 13);
            pos->m_dCurrent = PriceField(line, delim, 2);
            pos->LoadMultiplier(memo);
            GetPercents(portfolio, &percentTarget, &percentStop);
            pos->SetTargetStop(percentTarget, percentStop);
            const CTxt date = Field(line, delim, 12);
            // The numbers 3, 1, 2 are the places of year, month and day in the text, as in "Jan 5
            // 2024".
            pos->m_dtEntry.SetDate(CKVTDateTime::GetDateAlpha(TxtStr(date), 3, 1, 2, ' '));
            if (pStatus != nullptr) *pStatus = kLinePosition;
            // Leaving here skips the shared tail, which is why the status is set just above.
            return pos;  // no exchange, no date-time and description fields
        }

        case kLineBroker: {
            pos->m_iShares = CountField(line, delim, 2);
            const double multiplier = PriceField(line, delim, 4);
            // A missing or unreadable field reads as 0 and so falls back to the multiplier file.
            if (multiplier > 0) {
                pos->m_dMultiplier = multiplier;
            } else {
                pos->LoadMultiplier(memo);
            }
            pos->m_dEntry = PriceField(line, delim, 3);
            pos->m_dCurrent = pos->m_dEntry;
            // The default percentages are not used in this layout: without a portfolio no target
            // or stop is set, and the entry remains the current price.
            if (portfolio != nullptr) {
                CTxt quote;
                const double price = ReadQuoteFile(TxtStr(portfolio->GetQuotesFolder()),
                                                   TxtStr(pos->m_sSymbol), quote);
                if (price > 0) pos->m_dCurrent = price;
                pos->SetTargetStop(portfolio->GetPercentTarget(), portfolio->GetPercentStop());
            }
            bNativeFields = true;
            break;
        }

        default: {
            pos->m_iShares = StrFldInt(line, delim, 2);
            // A word such as "LONG" has no leading number and reads as 0, so the letter is looked
            // at only then; a plain "0" stays 0.
            if (pos->m_iShares == 0) {
                const CTxt side = UpperTrimmedField(line, delim, 2);
                if (side.IsFilled() && side[0] == 'L') pos->m_iShares = 1;
                if (side.IsFilled() && side[0] == 'S') pos->m_iShares = -1;
            }
            // The two native lines hold target and stop in opposite order: stop first in the tab
            // line, target first in the comma line.
            if (bTab) {
                pos->m_dEntry = PriceField(line, delim, 4);
                pos->m_dStop = PriceField(line, delim, 5);
                pos->m_dTarget = PriceField(line, delim, 6);
                pos->m_dtEntry.SetDT(TxtStr(Field(line, delim, 3)));
            } else {
                pos->m_dEntry = PriceField(line, delim, 3);
                pos->m_dTarget = PriceField(line, delim, 4);
                pos->m_dStop = PriceField(line, delim, 5);
                // Set for the comma line only, as field 6 of the tab line is the target and not a
                // date.
                bNativeFields = true;
            }
            break;
        }
    }

    // Has to follow the switch, since side, entry, target and stop must all be known: a long
    // position with entry 100, target 95 and stop 110 ends with target 110 and stop 95.
    pos->ExchangeTargetStop();

    if (bNativeFields) {
        CTxt date = Field(line, delim, 6);
        date.Trim(' ');
        // An empty field is skipped, so the date keeps the value it had from construction.
        if (date.IsFilled()) pos->m_dtEntry.SetDT(TxtStr(date));
        CTxt description = Field(line, delim, 7);
        description.Trim(' ');
        if (description.IsFilled()) pos->SetDescription(TxtStr(description));
    }
    if (pStatus != nullptr) *pStatus = kLinePosition;
    return pos;
}
