// The position lines of portfolio files: the reader ParsePositionLine for the
// native comma and tab lines, the three tab-separated import layouts copied from
// other programs, and the broker line of the broker mirror; and the header lines
// that switch a file to an import layout.
#pragma once

class CKVTPortfolio;
class CMultiplierMemo;
class CKVTPosition;
class CTxt;

// Line formats of ParsePositionLine.
enum EPositionLineFormat {
    kLineNative = 0,      // native comma line, or native tab line (more than five TAB fields)
    kLineBrokerList = 1,  // broker portfolio list
    kLineTradeList = 2,   // trade list
    kLineWebQuotes = 3,   // web quote list
    kLineBroker = 4,      // broker line of the broker mirror
};

// Header lines of the import layouts; a line that begins with one of them
// (without regard to case) switches the format for the lines after it.
constexpr char kHeaderBrokerList[] = "Symbol\tCurrency\tQuantity\tMarket Price";
constexpr char kHeaderTradeList[] = "Symbol\tL/S\tEntry Date\tEntry Price\tStop\tTarget 1";
constexpr char kHeaderWebQuotes[] = "SYMBOL\tPRICE\tCHG & % CHG\t52-WK RANGE";

// The format a header line switches to: kLineWebQuotes, kLineBrokerList or
// kLineTradeList when line begins with that header without regard to case (tested
// in this order); 0 when line is no header line (also for null).
int GetHeaderLineFormat(const char *line);

// What ParsePositionLine found in a line.
enum EPositionLineStatus {
    kLinePosition = 1,    // a position was made
    kLineNoPosition = 0,  // a comment (';' first), an empty symbol or a null line
    kLineBadSymbol = -1,  // the symbol fails CheckFileSymbol (Core/SymbolCheck.h)
};

// Reads one position from line in format (0..4; any other number reads as
// kLineNative). The delimiter is ',' unless the line has more than five
// TAB-separated fields, then TAB. Field 1 without '"' at either end, in upper
// case, is the symbol; it must pass CheckFileSymbol, since it names the quote file.
// Numbers are leading decimal numbers of their fields in the C locale; prices
// follow the quote file's rule (ReadLeadingNumber, Core/Quotes/QuoteFile.h), so
// "nan", "inf" and hexadecimal numbers read as 0.
//   kLineNative, comma: 1 symbol, 2 shares (0 with a first letter L gives +1, S
//     gives -1), 3 entry, 4 target, 5 stop, 6 entry date-time, 7 description.
//   kLineNative, tab: 1 symbol, 2 shares as above, 3 entry date-time, 4 entry,
//     5 stop, 6 target.
//   kLineBrokerList: 1 symbol, 3 shares (blanks and ',' removed), 4 current price,
//     5 entry; multiplier from the multiplier file; target and stop at the
//     portfolio's percentages.
//   kLineTradeList: 1 symbol, 2 side (S... short, else long), 3 entry date-time,
//     4 entry, 5 stop, 6 target; shares = side x (settings "Portfolio",
//     "PositionCapital", default 10000 / entry, truncated) when entry is above 0;
//     current price = entry.
//   kLineWebQuotes: 1 symbol, 2 current price, 7 shares, 12 entry date (month,
//     day and year separated by blanks), 13 entry; target and stop at the
//     portfolio's percentages.
//   kLineBroker: 1 symbol, 2 shares (blanks and ',' removed), 3 entry and current
//     price, 4 multiplier (from the multiplier file when not above 0), 6 entry
//     date-time, 7 description; with a portfolio, a quote file price above 0
//     becomes the current price and target and stop are set at its percentages.
// Target and stop lying on the wrong sides of the entry are exchanged (not for
// kLineWebQuotes). portfolio may be null; the import layouts then take the
// percentages 3 (target) and 2 (stop).
// Multipliers are looked up through memo when it is not null (one reading of the
// multiplier file for a whole load), else in the file itself.
// Result: a new position owned by the caller, or null. *pStatus (when not null)
// tells what was found; for kLineBadSymbol *pMsg (when not null) receives the
// check's message, and is otherwise left as it was.
CKVTPosition *ParsePositionLine(const char *line, int format, const CKVTPortfolio *portfolio,
                                int *pStatus = nullptr, CTxt *pMsg = nullptr,
                                CMultiplierMemo *memo = nullptr);
