// CDlgDyn: a dialog made from a dialog template in memory (Core/Graph/DynTempl.h)
// whose commands 1001 to 1999 end it with the command's id - 1000.
#pragma once

#include <wx/dialog.h>

#include <cstddef>

class CDlgDyn : public wxDialog {
  public:
    CDlgDyn();

    // Keeps the template for DoModal (not owned): nSize bytes at pTemplate, and the
    // parent window (may be null). REQUIRES: the block lives until DoModal returns.
    void InitModalIndirect(const void *pTemplate, std::size_t nSize, wxWindow *pParent = nullptr);
    // Makes the window from the kept template (CreateDialogIndirect,
    // Core/Graph/WxDlgTemplate.h), runs it modally and returns how it ended: id -
    // 1000 for a command 1001..1999, 1 for OK (Enter), 2 for Cancel (Escape, the
    // close box); -1 when there is no template or the window cannot be made.
    // REQUIRES: user-interface thread; called once per object.
    int DoModal();

    // Ends the dialog with nId - 1000 when nId lies in 1001..1999 (a modal run
    // returns it; a dialog that is not modal is hidden); other ids do nothing.
    void OnCommandRange(int nId);

  private:
    void OnCommand(wxCommandEvent &event);

    const void *m_pTemplate = nullptr;
    std::size_t m_nTemplateSize = 0;
    wxWindow *m_pParent = nullptr;
};
