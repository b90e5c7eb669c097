// The portfolio's quote files, its Internet refresh and the timer road that moves
// the prices of the quote files into the positions.
#include <cmath>
#include <string>
#include <vector>

#include "Core/Quotes/QuoteFile.h"
#include "Core/System/Log.h"
#include "Core/System/Settings.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/QuotePage.h"

namespace {

// What the refresh needs of one position, copied under the list's lock.
struct SRefreshItem {
    std::string sSymbol;
    int iPrecision;
};

}  // namespace

double CKVTPortfolio::ReadQuoteFile(const char *symbol, CTxt &text) const {
    return ::ReadQuoteFile(TxtStr(m_sQuotesFolder), symbol, text);
}

int CKVTPortfolio::WriteQuoteFile(const char *symbol, double price, int precision) {
    CTxt msg;
    return ::WriteQuoteFile(TxtStr(m_sQuotesFolder), symbol, price, precision, 'I', msg);
}

int CKVTPortfolio::DeleteQuoteFile(const char *symbol) {
    CTxt msg;
    return ::DeleteQuoteFile(TxtStr(m_sQuotesFolder), symbol, msg);
}

int CKVTPortfolio::RefreshFromInternet(const std::function<bool()> &fnCancelled) {
    if (IsBusy()) return 0;
    std::vector<SRefreshItem> items;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        items.reserve(static_cast<size_t>(m_arrPositions.GetSize()));
        for (int i = 0; i < m_arrPositions.GetSize(); ++i) {
            const CKVTPosition *pos = static_cast<const CKVTPosition *>(m_arrPositions.GetAt(i));
            if (pos != nullptr) items.push_back({TxtStr(pos->m_sSymbol), pos->m_iPrecision});
        }
    }
    const int googleQuote = ReadIniBool("Portfolio", kGoogleQuoteKey, 0);
    for (const SRefreshItem &item : items) {
        if (IsBusy() || (fnCancelled && fnCancelled())) break;
        const double price = GetInternetPrice(item.sSymbol.c_str(), 0, googleQuote, fnCancelled);
        if (price > 0 && !IsBusy()) WriteQuoteFile(item.sSymbol.c_str(), price, item.iPrecision);
    }
    return 0;
}

void CKVTPortfolio::UpdateFromQuoteFiles() {
    if (IsBusy()) return;
    CBusyHold busy(*this);
    std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
    if (!IsDemoRunning()) {
        const int n = m_arrPositions.GetSize();
        for (int i = 0; i < n; ++i) {
            CKVTPosition *pos = static_cast<CKVTPosition *>(m_arrPositions.GetAt(i));
            if (pos == nullptr) continue;
            SQuote quote;
            if (ReadQuoteLogged(TxtStr(m_sQuotesFolder), TxtStr(pos->m_sSymbol), &quote) !=
                kQuoteAccepted) {
                continue;
            }
            if (m_iDataSource == 4) {
                const double d =
                    pos->m_dCurrent > 0 ? (quote.dPrice - pos->m_dCurrent) * 100 / pos->m_dCurrent : 0;
                if (std::fabs(d) >= 1.0) {
                    const double previous = pos->m_dCurrent;
                    pos->m_dCurrent = quote.dPrice;
                    pos->SetTargetStop(m_dPercentTarget, m_dPercentStop);
                    CTxt msg;
                    const int exported = WritePortfolioFile(kBrokerExportPath, msg);
                    LogTrace("Portfolio", 1,
                             "SetTargetStop: Update Target=%f Stop=%f (LastPrcDiff=%f%%, LastPrc %f -> "
                             "%f Export=%d)",
                             pos->m_dTarget, pos->m_dStop, d, previous, quote.dPrice, exported);
                }
            }
            pos->m_dCurrent = quote.dPrice;
            pos->m_dtUpdate.SetNow();
        }
    }
    SortPositions(GetSortType());
}
