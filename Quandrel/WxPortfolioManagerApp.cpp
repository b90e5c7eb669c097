/*
 * Hands the frame the address of a local exit code, which stays valid because the call waits in
 * the event loop.
 */
#include "Quandrel/WxPortfolioManagerApp.h"

#include <wx/app.h>

#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/LivePortfolioFrame.h"

int CWxPortfolioManagerApp::RunModal(CLivePortfolioDlg &dlg) {
    int exitCode = 0;
    CLivePortfolioFrame *frame = new CLivePortfolioFrame(dlg, &exitCode);
    dlg.AttachView(frame);
    wxTheApp->SetTopWindow(frame);
    dlg.OnInitDialog();
    frame->Show();
    if (m_fnShown) m_fnShown(*frame);
    wxTheApp->OnRun();
    return exitCode;
}
