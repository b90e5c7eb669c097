// CDialogLogic: the logic of one small modal dialog, free of the toolkit: what
// the toolkit's dialog (Quandrel/DialogWindow.h) calls while it runs.
#pragma once

#include "Core/Text/Txt.h"
#include "Quandrel/DialogFields.h"
#include "Quandrel/DialogTemplate.h"

// The results of a dialog's modal run.
enum { kDialogOk = 1, kDialogCancel = 2 };

// What the toolkit's dialog calls: the logic of one dialog. Every call runs on
// the user-interface thread during the modal run.
class CDialogLogic {
  public:
    virtual ~CDialogLogic() = default;
    // The layout the window is built from; lives as long as the logic.
    virtual const SDialogTemplate &GetTemplate() const = 0;
    // The window is built: fill the controls. Result: 1.
    virtual int OnInitDialog() = 0;
    // Button 1 (and Enter).
    virtual void OnOK() = 0;
    // Button 2 (and Escape, the close box): ends with kDialogCancel by default.
    virtual void OnCancel() {
        if (m_pFields != nullptr) m_pFields->EndDialog(kDialogCancel);
    }
    // Any other button id.
    virtual void OnCommand(int /*id*/) {}
    // Edit field id lost the focus (after the focus change has finished).
    virtual void OnKillFocus(int /*id*/) {}
    // True when the logic wants OnKillFocus of control id.
    virtual bool WantsKillFocus(int /*id*/) const { return false; }

    // The fields the logic works on; set by the window before OnInitDialog.
    void SetFields(CDialogFields *fields) { m_pFields = fields; }
    CDialogFields *GetFields() const { return m_pFields; }

  protected:
    // The text of control id with blanks trimmed at both ends.
    CTxt TrimmedText(int id) const {
        CTxt text(m_pFields->GetText(id).c_str());
        text.Trim();
        return text;
    }

    CDialogFields *m_pFields = nullptr;
};
