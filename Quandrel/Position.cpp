/*
 * Works out what one position is worth, where its target and stop lie, and how it reads as text.
 * The methods share the object's public fields: the symbol yields the instrument type, type and
 * multiplier steer the money profit, and the percent profit feeds the ranges. The multiplier
 * lookup therefore has to follow a change of symbol and come before money values are read. Text is
 * built by a small private printf that ignores the user's locale, then stored in the caller's
 * string. Formatting and closing can change the position itself, so neither is const.
 */
#include "Quandrel/Position.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "Core/System/Log.h"
#include "Core/Quotes/Multiplier.h"
#include "Core/Quotes/QuoteFile.h"
#include "Core/System/Settings.h"
#include "Core/Text/NumberC.h"

namespace {

// Text forms of dates and times used by the position.
constexpr int kDateTimeForm = 9;      // "%d/%d/%04d %02d:%02d:%02d"
constexpr int kUpdateTimeForm = 17;   // "%02d/%02d/%04d %02d:%02d:%02d"
// The comma between date and time makes this form fill two columns of a comma-separated line.
constexpr int kCsvDateTimeForm = 24;  // "%02d/%02d/%04d,%02d:%02d:%02d"

// Appends "%.*f" of value in the C locale (a negative decimals gives 6, as printf).
void AppendFixed(std::string &out, double value, int decimals) {
    if (decimals < 0) decimals = 6;
    // In fixed notation the largest double has 309 digits before the point, so 400 characters
    // beyond the decimals also hold the sign and the point, and the conversion cannot run out of
    // room.
    std::vector<char> buf(static_cast<size_t>(decimals) + 400);
    const std::to_chars_result r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                                 std::chars_format::fixed, decimals);
    out.append(buf.data(), r.ptr);
}

// printf for the conversions the text forms use (%s %d %c %f with an optional
// precision ".N" or ".*", and %%), with numbers in the C locale.
std::string FormatC(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

std::string FormatC(const char *fmt, ...) {
    std::string out;
    va_list args;
    va_start(args, fmt);
    for (const char *p = fmt; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // conv keeps the place of the '%' so that an unknown conversion can be copied out whole,
        // while p moves on to the precision or the letter.
        const char *conv = p++;
        int precision = -1;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                // ".*" takes an int from the arguments before the number itself, so callers pass
                // the decimals first and the value second.
                precision = va_arg(args, int);
                ++p;
            } else {
                // A point without digits means precision 0, as in printf; without a point the
                // precision stays -1, which AppendFixed turns into 6.
                precision = 0;
                while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
            }
        }
        switch (*p) {
            case '%':
                out += '%';
                break;
            case 's': {
                const char *s = va_arg(args, const char *);
                out += s != nullptr ? s : "(null)";
                break;
            }
            case 'd': {
                // The longest int, -2147483648, takes 11 characters.
                char buf[16];
                const std::to_chars_result r =
                    std::to_chars(buf, buf + sizeof buf, va_arg(args, int));
                out.append(buf, r.ptr);
                break;
            }
            case 'c':
                // A char passed through "..." arrives promoted to int and has to be fetched as
                // one.
                out += static_cast<char>(va_arg(args, int));
                break;
            case 'f':
                AppendFixed(out, va_arg(args, double), precision);
                break;
            default:  // not used by the forms: kept as written
                out.append(conv, static_cast<size_t>(p - conv) + (*p != '\0' ? 1 : 0));
                break;
        }
        // A '%' at the very end of the form leaves p on the terminator; the loop's ++p would step
        // past it and read beyond the string.
        if (*p == '\0') break;
    }
    va_end(args);
    return out;
}

// The field readers of position lines take at most this many characters of a number.
constexpr size_t kNumberFieldMaxLen = 99;

// A price of the native line: "%f", or the shortest form that reads back as the
// same number when "%f" would not fit in a number field.
std::string NativePrice(double value) {
    return FormatFixedFitC(value, 6, kNumberFieldMaxLen);
}

// Text form code of dt when it is valid, else "".
std::string DateText(const CKVTDateTime &dt, int code) {
    std::string s;
    if (dt.IsValid()) dt.GetStr(s, code);
    return s;
}

}  // namespace

int CKVTPosition::DetectInstrumentType() {
    m_cType = 'S';
    const int len = m_sSymbol.GetLength();
    if (len <= 0) return -1;
    const char *s = TxtStr(m_sSymbol);
    // The digit test comes first and wins over the length test: a six-character symbol that ends
    // in a digit becomes 'F', not 'X'.
    if (s[len - 1] >= '0' && s[len - 1] <= '9') {
        m_cType = 'F';
        m_iPrecision = 2;
        return 2;
    }
    // Both spellings of a pair match: "EURUSD" by its six characters, "EUR.USD" by seven with the
    // point at index 3. Length alone decides the first case, whatever the letters are.
    if ((len == 7 && s[3] == '.') || len == 6) {
        m_cType = 'X';
        m_iPrecision = 5;
        return 3;
    }
    return 1;
}

double CKVTPosition::LoadMultiplier(CMultiplierMemo *memo) {
    // The type is set even when the lookup finds nothing, because GetProfit and GetSideText depend
    // on it.
    DetectInstrumentType();
    const double value =
        memo != nullptr ? memo->Read(TxtStr(m_sSymbol)) : ReadMultiplier(TxtStr(m_sSymbol));
    // A lookup that yields 1.0 cannot reset an earlier value: a position that already holds 50
    // keeps 50.
    if (value != 1.0) m_dMultiplier = value;
    return m_dMultiplier;
}

int CKVTPosition::SetDescription(const char *text) {
    if (text == nullptr) {
        m_sDescription.Empty();
        return 0;
    }
    CTxt s(text);
    // TAB, CR and LF would change how the native line is split.
    s.Replace('\t', ' ');
    s.Replace('\r', ' ');
    s.Replace('\n', ' ');
    // Trimming follows the replacements so that control characters at the ends go too: "\tA,
    // B\r\n" becomes " A, B  ", then "A, B", and with the comma replaced "A_ B".
    s.Trim(' ');
    s.Replace(',', '_');
    m_sDescription = s;
    return m_sDescription.GetLength();
}

int CKVTPosition::CopyValues(const CKVTPosition &other) {
    if (&other == this) return 0;
    m_sSymbol = other.m_sSymbol;
    m_iShares = other.m_iShares;
    m_dEntry = other.m_dEntry;
    m_dTarget = other.m_dTarget;
    m_dStop = other.m_dStop;
    m_dCurrent = other.m_dCurrent;
    // Dates that are not valid in other must not wipe out the ones held here, so each is tested by
    // itself.
    if (other.m_dtEntry.IsValid()) m_dtEntry = other.m_dtEntry;
    if (other.m_dtUpdate.IsValid()) m_dtUpdate = other.m_dtUpdate;
    if (other.m_sDescription.IsFilled()) m_sDescription = other.m_sDescription;
    return 0;
}

double CKVTPosition::ApplyPriceUpdate(const char *text) {
    if (text == nullptr) return m_dCurrent;
    const double number = ReadLeadingNumber(text);
    // Only the very first character decides between a step and a new price. The sign is part of
    // the number, so adding serves both directions: "-12" on 10.00 gives 9.88.
    if (*text == '+' || *text == '-') {
        m_dCurrent += number / 100.0;
    } else {
        m_dCurrent = number;
    }
    return m_dCurrent;
}

int CKVTPosition::SetTargetStop(double targetPercent, double stopPercent) {
    // Measuring from the outer of the two prices keeps the levels clear of both. Long with entry
    // 100, current 110, target 10 and stop 5 percent: target 110 x 1.10 = 121, stop 100 x 0.95 =
    // 95. The same prices held short give target 90 and stop 115.5.
    const double hi = std::max(m_dCurrent, m_dEntry);
    const double lo = std::min(m_dCurrent, m_dEntry);
    if (m_iShares > 0) {
        m_dTarget = hi * (100.0 + targetPercent) * 0.01;
        m_dStop = lo * (100.0 - stopPercent) * 0.01;
    } else {
        m_dTarget = lo * (100.0 - targetPercent) * 0.01;
        m_dStop = hi * (100.0 + stopPercent) * 0.01;
    }
    // Negative percentages can put both levels on the wrong sides: long, entry and current 100,
    // both at -10, gives target 90 and stop 110, which are exchanged here to 110 and 90.
    ExchangeTargetStop();
    LogTrace("Test", 1, "%s",
             FormatC("SetTargetStop Tar=%f, Stop=%f (Sym=%s Curr=%f, Entry=%f, Vol=%d)", m_dTarget,
                     m_dStop, TxtStr(m_sSymbol), m_dCurrent, m_dEntry, m_iShares)
                 .c_str());
    return 0;
}

int CKVTPosition::ExchangeTargetStop() {
    const bool bLong = m_iShares > 0;
    // Both levels have to be wrong before anything moves. Long at 100 with target 90 and stop 95
    // stays as it is, since an exchange would not put the target above the entry.
    const bool bCrossed = bLong ? (m_dTarget < m_dEntry && m_dStop > m_dEntry)
                                : (m_dTarget > m_dEntry && m_dStop < m_dEntry);
    if (!bCrossed) return 0;
    std::swap(m_dTarget, m_dStop);
    return 1;
}

double CKVTPosition::GetProfit(double price) const {
    if (price <= 0 || m_dEntry <= 0 || m_iShares == 0) return 0.0;
    if (m_cType == 'S' && m_iShares >= -1 && m_iShares <= 1) return 0.0;
    // The signed share count turns the result round for shorts: entry 50, price 45, multiplier 1
    // and -100 shares give -5 x -100 = +500.
    return (price - m_dEntry) * m_dMultiplier * m_iShares;
}

double CKVTPosition::GetProfitPercent(double price) const {
    if (price <= 0 || m_dEntry <= 0) return 0.0;
    const double percent = (price - m_dEntry) * 100.0 / m_dEntry;
    return m_iShares < 0 ? -percent : percent;
}

double CKVTPosition::GetCost() const {
    if ((m_iShares >= -1 && m_iShares <= 1) || m_dEntry <= 0) return 0.0;
    return std::fabs(m_dEntry * m_iShares);
}

double CKVTPosition::GetMaxProfitRange() const {
    // The profit at the stop is normally negative; negating it lets the loss be compared with the
    // gain as a size.
    return std::max(GetProfit(m_dTarget), -GetProfit(m_dStop));
}

double CKVTPosition::GetMaxPercentRange() const {
    return std::max(GetProfitPercent(m_dTarget), -GetProfitPercent(m_dStop));
}

double CKVTPosition::GetPriceAtRangePercent(double percent) const {
    // The first 0.01 turns the range from percent into a price distance, the second applies the
    // wanted share of it. Long, entry 100, target 120, stop 95: the range is 20, so percent 50
    // gives 110 and -100 gives 80.
    const double d = GetMaxPercentRange() * m_dEntry * 0.01 * percent * 0.01;
    return m_iShares > 0 ? m_dEntry + d : m_dEntry - d;
}

double CKVTPosition::GetPriceAtPixel(const SPixelPoint &point) const {
    // Guards the division below for a row that has not been given a scale.
    if (m_dPixPerPercent == 0) return m_dEntry;
    const int centre = (m_rcBar.left + m_rcBar.right) / 2;
    double x = (point.x - centre) / m_dPixPerPercent;
    // Mirrors the bar so that a gain lies right of the centre for both sides. With centre 200, 4
    // pixels per percent, entry 100 and x 220, the offset is 5 percent: 105 long, 95 short.
    if (m_iShares < 0) x = -x;
    return m_dEntry * (x + 100.0) * 0.01;
}

int CKVTPosition::GetSideText(CTxt &out) const {
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int; the count shown is then capped at the largest int.
    const long long shares = m_iShares;
    const int count = static_cast<int>(std::min<long long>(std::llabs(shares), 2147483647LL));
    std::string s;
    if (m_cType == 'S') {
        if (shares == -1) {
            s = "Short";
        } else if (shares < 0) {
            s = FormatC("%d Short", count);
        } else if (shares <= 1) {
            s = "Long";
        } else {
            s = FormatC("%d Long", count);
        }
    } else {
        s = FormatC(shares < 0 ? "%d Short" : "%d Long", count);
    }
    // Replaces the text chosen above for big sizes: 10000 still reads "10000 Long", while 25400
    // reads "25K Long".
    if (shares > 10000) {
        s = FormatC("%.0fK Long", shares * 0.001);
    } else if (shares < -10000) {
        s = FormatC("%.0fK Short", std::llabs(shares) * 0.001);
    }
    out = s.c_str();
    return out.GetLength();
}

int CKVTPosition::Format(CTxt &out, int n, int precision) {
    // The result is 0 here as well as on success, so a caller cannot tell a refused form number
    // from it.
    if (n < 1 || n > 8) return 0;
    const int p = precision < 1 ? m_iPrecision : precision;
    // Each form makes only the texts it holds (the native line goes out for every
    // position on every save).
    CTxt side;
    if (n == 3 || n == 5 || n == 6 || n == 8) GetSideText(side);
    const bool bEntryText = n == 2 || n == 4 || n == 8;
    const std::string entryText = bEntryText ? DateText(m_dtEntry, kDateTimeForm) : std::string();
    const std::string updateText = n == 2 ? DateText(m_dtUpdate, kUpdateTimeForm) : std::string();
    const char *sym = TxtStr(m_sSymbol);
    std::string s;
    switch (n) {
        case 1:
            s = FormatC("%s,%d,%.*f,%.*f,%.*f (%.*f)", sym, m_iShares, p, m_dEntry, p, m_dTarget, p,
                        m_dStop, p, m_dCurrent);
            break;
        case 2:
            s = FormatC("%s,%d,%.*f,%.*f,%.*f (%.*f %s) %s", sym, m_iShares, p, m_dEntry, p,
                        m_dTarget, p, m_dStop, p, m_dCurrent, updateText.c_str(),
                        entryText.c_str());
            break;
        case 3:
            if (m_dCurrent <= 0) {
                s = TxtStr(side);
            } else {
                const double percent = GetProfitPercent(m_dCurrent);
                // Both forms take the same arguments. Only the gain form writes plus signs, as a
                // negative number brings its own minus.
                s = FormatC(percent > 0 ? "%s +%.2f%% +%.2f$ (%.*f)" : "%s %.2f%% %.2f$ (%.*f)",
                            TxtStr(side), percent, GetProfit(m_dCurrent), p, m_dCurrent);
            }
            break;
        case 4:
            // Prices here ignore p, so the display precision never cuts what is written to the
            // file.
            s = FormatC("%s,%d,%s,%s,%s,%s,%s,", sym, m_iShares, NativePrice(m_dEntry).c_str(),
                        NativePrice(m_dTarget).c_str(), NativePrice(m_dStop).c_str(),
                        entryText.c_str(), TxtStr(m_sDescription));
            break;
        case 5:
            s = FormatC("%s - %s", sym, TxtStr(side));
            break;
        case 6:
            s = FormatC("%s: %s Entry=%.*f, Target=%.*f, Stop=%.*f", sym, TxtStr(side), p, m_dEntry,
                        p, m_dTarget, p, m_dStop);
            break;
        case 7: {
            if (!m_dtEntry.IsValid()) m_dtEntry.SetNow();
            std::string csvTime;
            m_dtEntry.GetStr(csvTime, kCsvDateTimeForm);
            // Has the same columns as the line of GetCloseCSV: the entry time also fills the exit
            // time, the current price stands in for the exit price, and the commission is 0.00. No
            // line end is added.
            s = FormatC("%s,%s,%s,%d,%.*f,%.*f,%.2f,%.2f,", sym, csvTime.c_str(), csvTime.c_str(),
                        m_iShares, p, m_dEntry, p, m_dCurrent, GetProfit(m_dCurrent), 0.0);
            break;
        }
        case 8: {
            std::string name = sym;
            if (m_sDescription.IsFilled()) name = FormatC("%s (%s)", sym, TxtStr(m_sDescription));
            s = FormatC(
                "Symbol: %s\nSize: %s\nEntry Price: %.*f\nTarget Price: %.*f (%.2f%% %.2f$)\n"
                "StopOut Price: %.*f (%.2f%% %.2f$)\nCurrentPrice: %.*f (%.2f%%)\n"
                "Entry Date: %s\nCost: %.2f$\n",
                name.c_str(), TxtStr(side), p, m_dEntry, p, m_dTarget, GetTargetPercent(),
                GetProfit(m_dTarget), p, m_dStop, GetStopPercent(), GetProfit(m_dStop), p,
                m_dCurrent, m_dCurrent > 0 ? GetProfitPercent(m_dCurrent) : 0.0, entryText.c_str(),
                GetCost());
            break;
        }
    }
    out = s.c_str();
    return 0;
}

int CKVTPosition::GetCloseCSV(CTxt &out, double exitPrice, const CKVTDateTime &exitTime, int count,
                              int decimals) {
    // Tested before anything is changed, so a refused call leaves the entry date alone too.
    if (count <= 0) return kNothingToClose;
    if (!m_dtEntry.IsValid()) m_dtEntry.SetNow();
    std::string entryText;
    std::string exitText;
    m_dtEntry.GetStr(entryText, kCsvDateTimeForm);
    exitTime.GetStr(exitText, kCsvDateTimeForm);

    const int sign = m_iShares < 0 ? -1 : 1;
    const long long held = std::llabs(static_cast<long long>(m_iShares));
    if (count > held) count = static_cast<int>(held);
    const bool bPartial = count != held;
    const int oldShares = m_iShares;
    // GetProfit reads m_iShares, so the closed count is put there while the line is built. Closing
    // 200 of -500 shares writes -200 and the profit of those 200, then leaves -300.
    m_iShares = sign * count;

    const double commission = ReadIniDouble("Portfolio", "CommissionAndSlippage", 3.0, nullptr);
    const std::string line =
        FormatC("%s,%s,%s,%d,%.*f,%.*f,%.2f,%.2f,\r\n", TxtStr(m_sSymbol), entryText.c_str(),
                exitText.c_str(), m_iShares, decimals, m_dEntry, decimals, exitPrice,
                GetProfit(exitPrice) - commission, commission);
    out = line.c_str();

    if (bPartial) {
        // Stores the rest with the old sign, so a later close works on what is left.
        m_iShares = static_cast<int>(sign * (held - count));
        return 1;
    }
    // A whole close leaves the count in place; the result 0 is what tells the caller that nothing
    // remains open.
    m_iShares = oldShares;
    return 0;
}
