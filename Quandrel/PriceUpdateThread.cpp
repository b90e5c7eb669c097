/*
 * Keeps a portfolio's prices fresh from a thread that wakes every half second, while each pass
 * decides whether a refresh is due. The time of the last refresh and the seconds count belong to
 * the dialog and go in by reference, so they carry over between passes.
 */
#include "Quandrel/PriceUpdateThread.h"

#include "Core/System/Log.h"
#include "Core/Time/KVTDateTime.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/Portfolio.h"

int PriceUpdateThread(CLivePortfolioDlg *pDlg) {
    LogTrace("Quandrel", 1, "Starting Price Update Loop");
    const auto fnExiting = [pDlg]() { return pDlg->IsExiting() != 0; };
    while (!pDlg->WaitForExit(500)) {
        PriceUpdatePass(pDlg->GetPortfolio(), pDlg->IsLayoutBusy(), pDlg->LastRefreshTime(),
                        pDlg->SecondsSinceRefresh(), pDlg->RefreshInterval(), fnExiting);
    }
    LogTrace("Quandrel", 1, "Ending Update");
    return 0;
}

int PriceUpdatePass(CKVTPortfolio *portfolio, int layoutBusy, CKVTDateTime &lastRefresh,
                    int &seconds, int interval, const std::function<bool()> &fnCancelled) {
    if (portfolio == nullptr || layoutBusy || portfolio->IsDemoRunning() || portfolio->IsBusy()) {
        return 0;
    }
    const int source = portfolio->GetDataSource();
    if (source != 1 && source != 4) return 0;
    int refreshed = 0;
    if (lastRefresh.IsEmpty()) {
        // With an interval above 0 this keeps the test below from refreshing a second time in the
        // same pass.
        seconds = 0;
        lastRefresh.SetNow();
        portfolio->RefreshFromInternet(fnCancelled);
        refreshed = 1;
    } else {
        seconds = lastRefresh.GetDiffSec(nullptr);
    }
    if (seconds >= interval) {
        // Taken before the download, so its duration counts toward the next interval.
        lastRefresh.SetNow();
        portfolio->RefreshFromInternet(fnCancelled);
        refreshed = 1;
    }
    return refreshed;
}
