// CAboutDlg: the logic of the dialog "About Tessaly": the version text, the
// button that opens the online help page in the browser, and the restart in
// demo mode.
#pragma once

#include <string>

#include "Quandrel/DialogLogic.h"

class CKVTPortfolio;

// UI thread only.
class CAboutDlg : public CDialogLogic {
  public:
    // Control ids: the help button (default), Close, Start Demo, the version text.
    enum { kIdHelp = 1, kIdClose = 2, kIdStartDemo = 3, kIdVersion = 1007 };
    // The help page's file name, beside the program.
    static constexpr const char *kHelpPageName = "Tessaly.html";

    // The dialog's layout (230 x 94 dialog units, "About Tessaly").
    static const SDialogTemplate &Template();

    // The portfolio window's object (may be null); not owned, outlives the run.
    void SetPortfolio(CKVTPortfolio *portfolio) { m_pPortfolio = portfolio; }

    // The address of the online help page: the file URL of kHelpPageName in the
    // folder of the program's executable, each path part percent-encoded.
    static std::string GetHelpAddress();

    const SDialogTemplate &GetTemplate() const override { return Template(); }

    // The version text "Tessaly (1.2a)" and the help button's two lines
    // "Online Help:" and the address. Result: 1.
    int OnInitDialog() override;
    // The help button: disabled while the browser is started (OpenInBrowser,
    // without waiting), then focused and enabled again; the dialog stays open.
    void OnOK() override;
    // Button 3: OnStartDemo.
    void OnCommand(int id) override;
    // Ends the dialog with kIdStartDemo; the restart follows once it is closed
    // (RunChosenCommand).
    void OnStartDemo();

    // After the modal run that ended with result: for kIdStartDemo with a
    // portfolio, the restart in demo mode (CKVTPortfolio::LoadPortfolio with no
    // path). Result: that load's result; 0 when nothing was done.
    int RunChosenCommand(int result);

  private:
    CKVTPortfolio *m_pPortfolio = nullptr;  // not owned
};
