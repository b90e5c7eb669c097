#include "Quandrel/PriceUpdateThread.h"

#include "Core/System/Log.h"
#include "Quandrel/LivePortfolioDlg.h"

int PriceUpdateThread(CLivePortfolioDlg *pDlg) {
    LogTrace("Quandrel", 1, "Starting Price Update Loop");
    while (!pDlg->WaitForExit(500)) {
        // One pass of the Internet refresh: the price feed.
    }
    LogTrace("Quandrel", 1, "Ending Update");
    return 0;
}
