// PriceUpdateThread: the routine of the price update thread that the main dialog
// starts outside demo mode and joins when it is destroyed.
#pragma once

class CLivePortfolioDlg;

// Runs until the dialog's exiting flag is set: logs "Starting Price Update Loop",
// then every 500 ms (CLivePortfolioDlg::WaitForExit) one pass of the Internet
// refresh, and at the end "Ending Update" (channel "Quandrel", level 1). Result: 0.
// REQUIRES: pDlg outlives the thread (the dialog joins it in its destructor).
int PriceUpdateThread(CLivePortfolioDlg *pDlg);
