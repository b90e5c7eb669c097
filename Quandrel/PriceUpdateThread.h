// PriceUpdateThread: the routine of the price update thread that the main dialog
// starts outside demo mode and joins when it is destroyed, and one pass of it.
#pragma once

#include <functional>

class CKVTDateTime;
class CKVTPortfolio;
class CLivePortfolioDlg;

// Runs until the dialog's exiting flag is set: logs "Starting Price Update Loop",
// then every 500 ms (CLivePortfolioDlg::WaitForExit) one PriceUpdatePass with the
// dialog's fields, a download in progress ending as soon as exiting is set, and
// at the end "Ending Update" (channel "Quandrel", level 1). Result: 0.
// REQUIRES: pDlg outlives the thread (the dialog joins it in its destructor).
int PriceUpdateThread(CLivePortfolioDlg *pDlg);

// One pass of the thread after its wait. Skipped (result 0) without a portfolio,
// while layoutBusy is not 0, while a demo is loaded or running, while the
// portfolio is busy, or when its data source is neither 1 (Internet) nor 4
// (broker). Otherwise: with an empty lastRefresh (the first pass) seconds becomes
// 0, lastRefresh now and the portfolio refreshes from the Internet
// (RefreshFromInternet with fnCancelled); else seconds becomes the whole seconds
// from lastRefresh to now, and when they reach interval, lastRefresh becomes now
// and the portfolio refreshes. Result: 1 when a refresh ran, else 0.
int PriceUpdatePass(CKVTPortfolio *portfolio, int layoutBusy, CKVTDateTime &lastRefresh,
                    int &seconds, int interval, const std::function<bool()> &fnCancelled);
