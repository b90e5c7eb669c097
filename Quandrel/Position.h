// CKVTPosition: one open position of the portfolio (symbol, side and size, entry,
// current, target and stop prices, contract multiplier, times and the geometry of
// its last painted row), with its profit, ranges, instrument type, text forms,
// multiplier lookup and closed-trade line.
#pragma once

#include "Core/Time/KVTDateTime.h"
#include "Core/Quotes/SymbolCheck.h"  // CheckSymbol, the symbol check that goes with positions
#include "Core/Text/Txt.h"
#include "Platform/PixelGeometry.h"  // SPixelRect, SPixelPoint of the painted row

class CMultiplierMemo;

// One open position. Long means m_iShares > 0, short m_iShares < 0; for a stock
// (type 'S') the share counts -1..+1 give the side only: such a position has no
// cost and no money profit, while a futures or currency position of ±1 is one
// contract. Numbers in the text forms are written in the C locale whatever the
// user's locale is. The portfolio owns its positions; one position is used by one
// thread at a time (the portfolio's busy flag guards the list).
class CKVTPosition {
  public:
    // Failure result of GetCloseCSV.
    enum { kNothingToClose = -1 };

    CKVTPosition() = default;

    // ---- Instrument type and multiplier ----

    // Sets the type letter from the symbol: 'F' (and precision 2) when its last
    // character is a decimal digit; else 'X' (and precision 5) when it has exactly 6
    // characters, or 7 with '.' at index 3; else 'S' (precision unchanged).
    // Result: 1 'S', 2 'F', 3 'X'; -1 for an empty symbol (type 'S').
    int DetectInstrumentType();

    // Runs DetectInstrumentType and looks up the symbol's multiplier in the
    // multiplier file (Core/Multiplier.h: ReadMultiplier, or memo->Read when memo is
    // not null; the file is only read). A value of exactly 1.0 (also a missing file
    // or key) keeps the multiplier as it is; any other value, 0 included, replaces
    // it. Result: the multiplier.
    double LoadMultiplier(CMultiplierMemo *memo = nullptr);

    // ---- Setting values ----

    // Null empties the description and gives 0. Otherwise the text with every TAB,
    // CR and LF turned into a blank, then blanks trimmed at both ends and every ','
    // turned into '_', becomes the description (so it never breaks the native
    // line, nor makes it read as a TAB line). Result: its length.
    int SetDescription(const char *text);

    // Copies symbol, shares, entry, target, stop and current price of other; its
    // entry date and last update only where they are valid; its description only
    // when it is not empty. Multiplier, type, precision, geometry and demo fields
    // stay. Result: 0.
    int CopyValues(const CKVTPosition &other);

    // A text that begins with '+' or '-' moves the current price by one hundredth
    // of the number it starts with ("+5" adds 0.05); any other text's leading
    // number (0 when there is none) becomes the current price. Numbers are read in
    // the C locale. A null text changes nothing. Result: the current price.
    double ApplyPriceUpdate(const char *text);

    // Sets target and stop at targetPercent and stopPercent from the prices:
    // long: target = max(current, entry) x (100 + targetPercent) x 0.01 and stop =
    // min(current, entry) x (100 - stopPercent) x 0.01; short or 0 shares: target =
    // min(...) x (100 - targetPercent) x 0.01, stop = max(...) x (100 + stopPercent)
    // x 0.01 (a current price of 0 counts as a price). Then ExchangeTargetStop, and a
    // line on channel "Test", level 1. Result: 0.
    int SetTargetStop(double targetPercent, double stopPercent);

    // Exchanges target and stop when they lie on the wrong sides of the entry: for
    // a long position a target below and a stop above the entry, for 0 or negative
    // shares a target above and a stop below it; equal prices never exchange.
    // Result: 1 exchanged, 0 not.
    int ExchangeTargetStop();

    // ---- Values ----

    // Money profit at price: (price - entry) x multiplier x shares; 0 when price or
    // entry is 0 or less, shares is 0, or the type is 'S' with shares -1..+1.
    double GetProfit(double price) const;
    // Profit in percent of the entry: (price - entry) x 100 / entry, negated for
    // negative shares; 0 when price or entry is 0 or less.
    double GetProfitPercent(double price) const;
    // Money tied up: |entry x shares| (multiplier and type play no part); 0 for
    // shares -1..+1 or an entry of 0 or less.
    double GetCost() const;
    // GetProfitPercent at the target and at the stop.
    double GetTargetPercent() const { return GetProfitPercent(m_dTarget); }
    double GetStopPercent() const { return GetProfitPercent(m_dStop); }
    // The larger of the money profit at the target and the money loss at the stop.
    double GetMaxProfitRange() const;
    // The larger of the percent profit at the target and the percent loss at the stop.
    double GetMaxPercentRange() const;
    // The price at percent of the percent range: entry ± GetMaxPercentRange x entry
    // x 0.01 x percent x 0.01 (+ long, - for 0 or negative shares).
    double GetPriceAtRangePercent(double percent) const;
    // The price under point.x on the bar, whose horizontal centre (left + right) / 2
    // is the entry price and whose scale is m_dPixPerPercent: entry x (x + 100) x
    // 0.01 with x = (point.x - centre) / m_dPixPerPercent, negated for negative
    // shares (prices of a short position rise to the left). With no scale yet
    // (m_dPixPerPercent 0) the entry price.
    double GetPriceAtPixel(const SPixelPoint &point) const;

    // ---- Text forms ----

    // out becomes the side text: for type 'S' "Short" (shares -1), "%d Short"
    // (shares below -1, the absolute count), "Long" (0 and 1), "%d Long" (above 1);
    // for other types "%d Short" below 0 and "%d Long" otherwise; then for any type
    // "%.0fK Long" for shares above 10000 and "%.0fK Short" below -10000 (thousands).
    // Result: the length of out.
    int GetSideText(CTxt &out) const;

    // out becomes text form n, with precision decimals for the prices (below 1: the
    // position's own precision):
    //   1 compact line, 2 compact line with update and entry times, 3 status,
    //   4 native file line, 5 menu label, 6 log line, 7 snapshot line, 8 tooltip.
    // Form 7 first sets an invalid entry date to the present time, which stays.
    // A form number outside 1..8 leaves out untouched. Result: 0.
    int Format(CTxt &out, int n, int precision);

    // Closes count shares at exitPrice and exitTime and makes out the closed-trade
    // line "%s,%s,%s,%d,%.*f,%.*f,%.2f,%.2f,\r\n": symbol, entry and exit date-times
    // (form "%02d/%02d/%04d,%02d:%02d:%02d"), the signed closed count, entry and exit
    // price with decimals, the money profit of the closed count at the exit price
    // less the commission, and the commission (settings "Portfolio",
    // "CommissionAndSlippage", default 3.0). count is cut to the absolute share
    // count; an invalid entry date is first set to the present time (kept).
    // Result: kNothingToClose (out untouched) for count 0 or less; 1 part closed,
    // the shares keep their sign and become the rest; 0 the whole position closed,
    // shares unchanged.
    int GetCloseCSV(CTxt &out, double exitPrice, const CKVTDateTime &exitTime, int count,
                    int decimals);

    // ---- Fields ----

    CTxt m_sSymbol;                 // instrument symbol (upper case from the file reader)
    CTxt m_sDescription;            // free text without ',', TAB, CR, LF (SetDescription)
    double m_dEntry = 0.0;          // entry price
    double m_dCurrent = 0.0;        // last market price; 0 = no price yet
    double m_dTarget = 0.0;         // profit target
    double m_dStop = 0.0;           // stop-out price
    int m_iShares = 0;              // signed size: > 0 long, < 0 short
    double m_dMultiplier = 1.0;     // money value of one price unit per share or contract
    CKVTDateTime m_dtEntry;         // when the position was opened
    CKVTDateTime m_dtUpdate;        // when the price feed last set the current price
    SPixelRect m_rcRow;             // the row the painter last drew
    SPixelRect m_rcBar;             // the price bar in the row; its centre is the entry
    double m_dPixPerPercent = 0.0;  // bar pixels per percent of the entry price
    double m_dDemoBase = 0.0;       // the demo director's reference price
    char m_cType = 'S';             // 'S' stock or other, 'F' futures, 'X' currency pair
    int m_iPrecision = 2;           // decimals of shown prices
    int m_iSyncMark = 0;            // scratch mark of the broker mirror's synchronisation
    CTxt m_sDemoParams;             // the "Demo" item of the demo line that made it
};
