// CWxPortfolioManagerApp: the application object on the window toolkit: it runs
// the main dialog in its frame "Live Portfolio" until the frame has closed.
#pragma once

#include <functional>

#include "Quandrel/PortfolioManagerApp.h"

class CLivePortfolioFrame;

class CWxPortfolioManagerApp : public CPortfolioManagerApp {
  public:
    // fnShown, when given, is called once the frame has been initialised and shown
    // (for start-up measurements and window tests).
    explicit CWxPortfolioManagerApp(std::function<void(CLivePortfolioFrame &)> fnShown = nullptr)
        : m_fnShown(std::move(fnShown)) {}

  protected:
    // Creates the frame, binds it to dlg, runs the dialog's initialisation, shows
    // the frame and runs the toolkit's event loop until the frame is gone. Result:
    // the exit code the dialog ended with. REQUIRES: the toolkit runs, on its thread.
    int RunModal(CLivePortfolioDlg &dlg) override;

  private:
    std::function<void(CLivePortfolioFrame &)> m_fnShown;
};
