// Quote web pages: the two page kinds with their settings for the host, the
// scanner that finds the price in a page, and GetInternetPrice, which downloads a
// symbol's page and scans it.
#pragma once

#include <functional>
#include <string>

class CTxt;

// Page kinds.
enum EQuotePageKind {
    kQuotePageSocial = 0,   // "/symbol/%s", a line holding "<span class='price'>"
    kQuotePageFinance = 1,  // "/finance?q=%s", a line "<meta itemprop=\"price\"", price below
};

// Settings of the pages (section "Portfolio"): the scheme and host (and port) that
// go before each kind's path, written back with their defaults when missing; and
// the switch of the Internet refresh to kind 1 (bool, default NO).
constexpr char kQuotePageSection[] = "Portfolio";
constexpr char kFinanceQuoteHostKey[] = "FinanceQuoteHost";
constexpr char kFinanceQuoteHostDefault[] = "https://www.google.com";
constexpr char kSocialQuoteHostKey[] = "SocialQuoteHost";
constexpr char kSocialQuoteHostDefault[] = "https://stocktwits.com";
constexpr char kGoogleQuoteKey[] = "GoogleQuote";

// Results of ScanQuotePage and GetInternetPrice besides a price.
enum { kPriceDownloadFailed = -1, kPriceNotOnPage = -2 };

// The price on a page of kind (kind 1, any other value kind 0), text split into
// lines at LF with CR dropped. Kind 1: a line equal to "<meta itemprop=\"price\""
// without regard to case (the whole line, so leading blanks do not match) makes
// field 2, split at '"', of the next line the price text. Kind 0: a line that
// contains "<span class='price'>" anywhere, without regard to case, makes its own
// field 2, split at '>', the price text. The price is the finite decimal number at
// the start of the price text, read in the C locale ("inf", "nan" and hexadecimal
// numbers are none); the first one above 0 is the result. kPriceNotOnPage when no
// line gives one, also for a null text.
double ScanQuotePage(const char *text, int kind);

// url becomes the page address of symbol for kind: the kind's host setting
// followed by its path, "%s" filled with the percent-encoded symbol
// (Core/Text/UrlText.h). Result: the length of url.
int GetQuotePageUrl(const char *symbol, int kind, std::string &url);

// The price of symbol from its quote page: kind 1 when a or b equals 1, else kind
// 0. The page is downloaded with HttpGet (Core/System/HttpGet.h; fnCancelled, when
// not empty, ends the download early once it answers true). A download result above 0 is
// logged as "Download ret=%d (URL=%s, Err=%s)" on channel "GM", level 1, and gives
// kPriceDownloadFailed; results 0 and -1 (404) scan whatever text arrived.
// Result: the price (above 0); kPriceDownloadFailed; kPriceNotOnPage.
double GetInternetPrice(const char *symbol, int a, int b,
                        const std::function<bool()> &fnCancelled = {});
