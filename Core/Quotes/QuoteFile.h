// Quote files: one small text file per symbol in the quote folder that holds the
// symbol's last price and a letter naming its source ("101.50T" and CR LF). Their
// path, writer, reader and acceptance rule, and the names of the data sources.
// Numbers are written and read in the C locale whatever the user's locale is.
// Usable without a portfolio: the desktop program and the function library both
// name, write and read quote files through these functions.
#pragma once

class CTxt;

// The quote folder of the system.
constexpr char kQuoteFolder[] = "C:/Database/QUMA/Quotes";

// Source numbers of the source letters "I", "T", "M" and "B".
enum EQuoteSource {
    kQuoteNoSource = 0,
    kQuoteInternet = 1,      // "I": a quote web page
    kQuoteTradeStation = 2,  // "T": the trading platform's function library
    kQuoteMultiCharts = 3,   // "M"
    kQuoteBroker = 4,        // "B"
};

// Results of the quote-file operations below (each operation names those it gives).
enum EQuoteResult {
    kQuoteAccepted = 1,
    kQuoteMissing = 0,
    kQuoteBadSymbol = -1,     // the symbol failed CheckFileSymbol (Core/SymbolCheck.h)
    kQuoteBadPrice = -2,      // a price that is NaN or infinite
    kQuoteBadSource = -3,     // a source letter other than "B", "I", "M", "T"
    kQuoteWriteFailed = -4,   // the file could not be written (the old one stays)
    kQuoteUnreadable = -5,    // the file exists but cannot be read
    kQuoteEmpty = -6,         // the file holds no byte
    kQuoteNoPrice = -7,       // no number above 0 at the start of the text
    kQuoteNoLetter = -8,      // the text does not end in a source letter
    kQuoteDeleteFailed = -9,  // the file could not be deleted
};

// One accepted quote.
struct SQuote {
    double dPrice = 0.0;
    int iSource = kQuoteNoSource;
};

// The decimal number at the start of text, read in the C locale: leading white
// space, an optional sign, digits with an optional '.' and fraction, an optional
// exponent; reading stops at the first character that cannot continue the number.
// 0 when there is none (also for null, hexadecimal, "inf" and "nan"), and for a
// number beyond the range of double. *end (when end is not null) receives the
// position after the number, or text when there is none.
double ReadLeadingNumber(const char *text, const char **end = nullptr);

// The quote file path of symbol: "%s/%s.txt" with folder (null means kQuoteFolder)
// and the symbol in upper case, so that every writer and reader of a symbol name
// the same file. Result: 0 with path set; kQuoteBadSymbol when the symbol fails
// CheckFileSymbol, with its message in msg and path emptied.
int GetQuoteFilePath(const char *folder, const char *symbol, CTxt &path, CTxt &msg);

// out becomes the content of a quote file: "%.*f%c\r\n" with decimals, price and
// source, in the C locale. A negative decimals gives 6 decimals, as printf does;
// more than 100 give 100. Result: the length of out; kQuoteBadPrice (out emptied)
// when the price is NaN or infinite; kQuoteBadSource (out emptied) when source is
// not one of 'B', 'I', 'M', 'T'.
int FormatQuoteText(double price, int decimals, char source, CTxt &out);

// Writes the quote file of symbol in folder (null means kQuoteFolder) with
// FormatQuoteText, creating the missing folders first. The new content goes to a
// temporary file in the same folder that is renamed over the old file, so a reader
// sees the old line or the new one, never a part; the file is not committed to the
// disk, as the next write rebuilds it. Result: the number of bytes
// written; kQuoteBadSymbol, kQuoteBadPrice or kQuoteBadSource (nothing written);
// kQuoteWriteFailed ("Cannot write %s (%s)" with the path and the system's error
// text; the old file stays). Each failure sets msg; success leaves it as it was.
int WriteQuoteFile(const char *folder, const char *symbol, double price, int decimals, char source,
                   CTxt &msg);

// Loads the whole quote file of symbol in folder (null means kQuoteFolder) into text
// and returns the decimal number at its start (ReadLeadingNumber; 0 when there is
// none). -1 with text emptied when the file cannot be read (missing, unreadable or a
// symbol that fails CheckFileSymbol).
double ReadQuoteFile(const char *folder, const char *symbol, CTxt &text);

// The source number of a quote file's text: its last character after every CR and
// LF has been removed and blanks have been trimmed at both ends, 1 for 'I', 2 'T',
// 3 'M', 4 'B' (upper case only); 0 for any other character, an empty text or null.
// The CTxt form reads all GetLength() bytes (zero bytes included), the other form
// stops at the first zero byte.
int GetQuoteSource(const char *text);
int GetQuoteSource(const CTxt &text);

// Reads and judges the quote file of symbol in folder (null means kQuoteFolder). The
// file is accepted when the number at the start of its text is above 0 and
// GetQuoteSource of the whole text is not 0; every source letter counts, whatever
// the configured data source. Results:
//   kQuoteAccepted: *quote holds the price and the source number; msg unchanged;
//   kQuoteMissing: there is no such file; *quote and msg unchanged;
//   kQuoteBadSymbol, kQuoteUnreadable, kQuoteEmpty, kQuoteNoPrice, kQuoteNoLetter:
//     *quote unchanged, msg says which file was ignored and why.
// REQUIRES: quote is not null.
int ReadQuote(const char *folder, const char *symbol, SQuote *quote, CTxt &msg);

// ReadQuote that also logs each refused file on channel "Quotes", level 1, with the
// message of ReadQuote, once: a file that is refused again for the same reason is
// not logged again until it has been accepted or has gone missing in between.
// Thread-safe; the memory of what was logged is process-wide and per file path.
int ReadQuoteLogged(const char *folder, const char *symbol, SQuote *quote);

// Deletes the quote file of symbol in folder (null means kQuoteFolder), making a
// read-only file writable first. Result: 0 deleted, or there was no such file;
// kQuoteBadSymbol (msg set, nothing deleted); kQuoteDeleteFailed ("Cannot delete %s
// (%s)" in msg).
int DeleteQuoteFile(const char *folder, const char *symbol, CTxt &msg);

// out becomes the name of data source number source: 1 "Internet", 2 "Tradestation",
// 3 "MultiCharts", any other "(Unknown)". Result: the length of out.
int GetDataSourceName(int source, CTxt &out);
