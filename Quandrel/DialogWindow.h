// CDialogWindow: the toolkit dialog that shows one CDialogLogic: its controls
// built at the template's dialog-unit rectangles, the date-time pickers as edit
// fields of text form 13, and the logic's calls made from the toolkit's events.
#pragma once

#include <wx/dialog.h>

#include <map>
#include <memory>
#include <string>

#include "Quandrel/DateTimeFieldText.h"
#include "Quandrel/DialogLogic.h"

class wxFocusEvent;
class wxCommandEvent;
class wxCloseEvent;

// Button 1 is the logic's OnOK (also Enter), button 2 its OnCancel (also Escape
// and the close box), any other button its OnCommand. An edit field the logic
// wants checked calls OnKillFocus once the focus change has finished; a check
// never starts while another check or OK runs (so the focus changes of their
// message boxes start none) nor after the dialog has ended. UI thread only.
class CDialogWindow : public wxDialog, public CDialogFields {
  public:
    // The dialog of logic, owned by parent (may be null), not yet shown.
    // REQUIRES: logic outlives the window.
    CDialogWindow(wxWindow *parent, CDialogLogic &logic);
    ~CDialogWindow() override;
    CDialogWindow(const CDialogWindow &) = delete;
    CDialogWindow &operator=(const CDialogWindow &) = delete;

    // Hands the fields to the logic, runs its OnInitDialog and shows the dialog
    // modally. Result: the code the logic ended it with.
    int Run();

    // ---- CDialogFields ----
    std::string GetText(int id) override;
    void SetText(int id, const std::string &text) override;
    CKVTDateTime GetDateTime(int id) override;
    void SetDateTime(int id, const CKVTDateTime &value) override;
    void EnableControl(int id, bool bEnable) override;
    void FocusControl(int id) override;
    void SetTitle(const std::string &title) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    kvt::WindowHandle Handle() override;
    void EndDialog(int result) override;

  private:
    void Build();
    void OnButton(wxCommandEvent &event);
    void OnCloseBox(wxCloseEvent &event);
    void OnFieldFocusLost(wxFocusEvent &event);
    // Runs fn as one check (see the class comment); false when none may start.
    bool RunCheck(const std::function<void()> &fn);

    CDialogLogic &m_rLogic;
    std::map<int, CDateTimeFieldText> m_mapPickers;  // the pickers' values by id
    std::shared_ptr<bool> m_pAlive;                  // false once the window is gone
    int m_iInCheck = 0;                              // a check or OK runs
    bool m_bEnded = false;
};
