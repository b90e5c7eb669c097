#include "Core/Quotes/QuoteFile.h"

#include <cassert>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "Core/System/Log.h"
#include "Core/Text/NumberC.h"
#include "Core/Quotes/SymbolCheck.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/Txt.h"
#include "Platform/Ascii.h"
#include "Platform/FileSystem.h"
#include "Platform/SysError.h"

namespace {

constexpr int kMaxDecimals = 100;
// Most bytes of a refused file's text that its message quotes.
constexpr size_t kSampleLen = 40;

const char *FolderOrDefault(const char *folder) {
    return folder != nullptr ? folder : kQuoteFolder;
}

int SourceOfLetter(char c) {
    switch (c) {
        case 'I':
            return kQuoteInternet;
        case 'T':
            return kQuoteTradeStation;
        case 'M':
            return kQuoteMultiCharts;
        case 'B':
            return kQuoteBroker;
        default:
            return kQuoteNoSource;
    }
}

// The source rule over len bytes at text: the last byte that is not CR or LF and
// not a trailing blank; leading blanks trimmed away leave nothing only when every
// byte is a blank, CR or LF.
int SourceOfBytes(const char *text, size_t len) {
    size_t i = len;
    while (i > 0 && (text[i - 1] == '\r' || text[i - 1] == '\n' || text[i - 1] == ' ')) --i;
    if (i == 0) return kQuoteNoSource;
    return SourceOfLetter(text[i - 1]);
}

// The first bytes of a file's text for a message, other bytes than printable ASCII
// shown as '+'.
std::string Sample(const std::string &bytes) {
    std::string s = bytes.substr(0, kSampleLen);
    for (char &c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126) c = '+';
    }
    if (bytes.size() > kSampleLen) s += "...";
    return s;
}

// Judges the bytes of a quote file by the acceptance rule.
int JudgeQuoteBytes(const std::string &bytes, const char *path, SQuote *quote, CTxt &msg) {
    if (bytes.empty()) {
        msg.Format("Quote file %s ignored: it is empty", path);
        return kQuoteEmpty;
    }
    // The number stops at a zero byte, as it would in the text as a string.
    const double price = ReadLeadingNumber(bytes.c_str());
    if (!(price > 0)) {
        msg.Format("Quote file %s ignored: no price above 0 in '%s'", path, Sample(bytes).c_str());
        return kQuoteNoPrice;
    }
    const int source = SourceOfBytes(bytes.data(), bytes.size());
    if (source == kQuoteNoSource) {
        msg.Format("Quote file %s ignored: no source letter (B, I, M, T) at the end of '%s'", path,
                   Sample(bytes).c_str());
        return kQuoteNoLetter;
    }
    quote->dPrice = price;
    quote->iSource = source;
    return kQuoteAccepted;
}

// The quote file path of symbol into *path (see GetQuoteFilePath).
int QuotePathOf(const char *folder, const char *symbol, std::string *path, CTxt &msg) {
    if (CheckFileSymbol(symbol, msg) != kSymbolOk) return kQuoteBadSymbol;
    const char *base = FolderOrDefault(folder);
    const size_t n = std::strlen(symbol);
    path->reserve(std::strlen(base) + n + 5);
    path->assign(base);
    *path += '/';
    for (size_t i = 0; i < n; ++i) *path += kvt::ToUpperA(symbol[i]);
    *path += ".txt";
    return 0;
}

// What ReadQuoteLogged last logged per quote file path.
std::mutex g_logMutex;
std::unordered_map<std::string, int> g_loggedProblems;

}  // namespace

double ReadLeadingNumber(const char *text, const char **end) {
    if (end != nullptr) *end = text;
    if (text == nullptr) return 0.0;
    const char *p = text;
    while (IsSpaceC(*p)) ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') bNegative = *p++ == '-';
    const char *start = p;
    size_t nDigits = 0;
    while (kvt::IsDigitA(*p)) ++p, ++nDigits;
    if (*p == '.') {
        ++p;
        while (kvt::IsDigitA(*p)) ++p, ++nDigits;
    }
    if (nDigits == 0) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char *q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (kvt::IsDigitA(*q)) {
            while (kvt::IsDigitA(*q)) ++q;
            p = q;
        }
    }
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(start, p, value, std::chars_format::general);
    if (end != nullptr) *end = p;
    if (r.ec == std::errc::result_out_of_range) {
        // Too small reads as 0, too large is no usable number: 0 as well.
        return 0.0;
    }
    if (r.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return bNegative ? -value : value;
}

int GetQuoteFilePath(const char *folder, const char *symbol, CTxt &path, CTxt &msg) {
    std::string sPath;
    if (QuotePathOf(folder, symbol, &sPath, msg) != 0) {
        path.Empty();
        return kQuoteBadSymbol;
    }
    path.SetTxt(sPath.c_str());
    return 0;
}

int FormatQuoteText(double price, int decimals, char source, CTxt &out) {
    if (!std::isfinite(price)) {
        out.Empty();
        return kQuoteBadPrice;
    }
    if (SourceOfLetter(source) == kQuoteNoSource) {
        out.Empty();
        return kQuoteBadSource;
    }
    if (decimals < 0) decimals = 6;
    if (decimals > kMaxDecimals) decimals = kMaxDecimals;
    // Room for the 309 integer digits of the largest double, sign, point, the
    // decimals, the letter and CR LF.
    char buf[kMaxDecimals + 400];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf - 3, price, std::chars_format::fixed, decimals);
    char *p = r.ptr;
    *p++ = source;
    *p++ = '\r';
    *p++ = '\n';
    out.ReadFromRam(buf, static_cast<int>(p - buf));
    return out.GetLength();
}

int WriteQuoteFile(const char *folder, const char *symbol, double price, int decimals, char source,
                   CTxt &msg) {
    CTxt path;
    if (GetQuoteFilePath(folder, symbol, path, msg) != 0) return kQuoteBadSymbol;
    CTxt text;
    const int len = FormatQuoteText(price, decimals, source, text);
    if (len == kQuoteBadPrice) {
        msg.Format("Invalid price for %s: not a finite number", symbol);
        return kQuoteBadPrice;
    }
    if (len == kQuoteBadSource) {
        msg.Format("Invalid quote source letter 0x%02X for %s", static_cast<unsigned char>(source),
                   symbol);
        return kQuoteBadSource;
    }
    // The folder is made only when it is missing (a strategy writes on every bar,
    // and the next write rebuilds the file, so it is not committed to the disk);
    // one that cannot be made shows as the failure of the second write.
    int err = kvt::WriteWholeFile(static_cast<const char *>(path), text.GetData(),
                                  static_cast<size_t>(len), kvt::CFileWriter::kReplace,
                                  kvt::ESync::kNoCommit);
    if (err == ENOENT) {
        kvt::MakeFolders(FolderOrDefault(folder));
        err = kvt::WriteWholeFile(static_cast<const char *>(path), text.GetData(),
                                  static_cast<size_t>(len), kvt::CFileWriter::kReplace,
                                  kvt::ESync::kNoCommit);
    }
    if (err != 0) {
        msg.Format("Cannot write %s (%s)", static_cast<const char *>(path),
                   kvt::SysErrorText(err).c_str());
        return kQuoteWriteFailed;
    }
    return len;
}

double ReadQuoteFile(const char *folder, const char *symbol, CTxt &text) {
    CTxt path;
    CTxt msg;
    std::string bytes;
    if (GetQuoteFilePath(folder, symbol, path, msg) != 0 ||
        kvt::ReadSmallFile(static_cast<const char *>(path), &bytes) != 0) {
        text.Empty();
        return -1.0;
    }
    text.ReadFromRam(bytes.data(), static_cast<int>(bytes.size()));
    return ReadLeadingNumber(bytes.c_str());
}

int GetQuoteSource(const char *text) {
    if (text == nullptr) return kQuoteNoSource;
    return SourceOfBytes(text, std::strlen(text));
}

int GetQuoteSource(const CTxt &text) {
    if (text.GetData() == nullptr || text.GetLength() <= 0) return kQuoteNoSource;
    return SourceOfBytes(text.GetData(), static_cast<size_t>(text.GetLength()));
}

int ReadQuote(const char *folder, const char *symbol, SQuote *quote, CTxt &msg) {
    assert(quote != nullptr);
    std::string path;
    if (QuotePathOf(folder, symbol, &path, msg) != 0) {
        CTxt why(msg);
        msg.Format("Quote file of '%s' ignored: %s", symbol != nullptr ? symbol : "",
                   static_cast<const char *>(why));
        return kQuoteBadSymbol;
    }
    std::string bytes;
    const int err = kvt::ReadSmallFile(path, &bytes);
    if (err == ENOENT) return kQuoteMissing;
    if (err != 0) {
        msg.Format("Quote file %s ignored: cannot read it (%s)", path.c_str(),
                   kvt::SysErrorText(err).c_str());
        return kQuoteUnreadable;
    }
    return JudgeQuoteBytes(bytes, path.c_str(), quote, msg);
}

int ReadQuoteLogged(const char *folder, const char *symbol, SQuote *quote) {
    CTxt msg;
    const int result = ReadQuote(folder, symbol, quote, msg);
    // The key names the file as GetQuoteFilePath does; refused symbols by their text.
    std::string key = FolderOrDefault(folder);
    key += '/';
    for (const char *p = symbol != nullptr ? symbol : ""; *p != '\0'; ++p) {
        key += kvt::ToUpperA(*p);
    }
    bool bLog = false;
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        if (result >= 0) {
            g_loggedProblems.erase(key);
        } else {
            auto it = g_loggedProblems.find(key);
            if (it == g_loggedProblems.end() || it->second != result) {
                g_loggedProblems[key] = result;
                bLog = true;
            }
        }
    }
    if (bLog) LogTrace("Quotes", 1, "%s", static_cast<const char *>(msg));
    return result;
}

int DeleteQuoteFile(const char *folder, const char *symbol, CTxt &msg) {
    CTxt path;
    if (GetQuoteFilePath(folder, symbol, path, msg) != 0) return kQuoteBadSymbol;
    const int r = RemoveFile(static_cast<const char *>(path), 1);
    if (r == 0 || r == 1) return 0;
    if (r == -1) {
        msg.Format("Cannot delete %s (it cannot be made writable)",
                   static_cast<const char *>(path));
    } else {
        msg.Format("Cannot delete %s (%s)", static_cast<const char *>(path),
                   kvt::SysErrorText(-r).c_str());
    }
    return kQuoteDeleteFailed;
}

int GetDataSourceName(int source, CTxt &out) {
    switch (source) {
        case kQuoteInternet:
            out = "Internet";
            break;
        case kQuoteTradeStation:
            out = "Tradestation";
            break;
        case kQuoteMultiCharts:
            out = "MultiCharts";
            break;
        default:
            out = "(Unknown)";
            break;
    }
    return out.GetLength();
}
