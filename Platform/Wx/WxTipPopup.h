// CWxTipPopup: a small tooltip window of our own that follows text changing from
// point to point (the toolkit's tooltip keeps its first text while it is shown).
#pragma once

#include <wx/popupwin.h>

#include <string>

class wxStaticText;

namespace kvt {

// A borderless popup with one wrapped text on the tooltip colours. The toolkit owns
// it as a child of its parent. UI thread only.
class CWxTipPopup : public wxPopupWindow {
  public:
    // REQUIRES: parent not null.
    explicit CWxTipPopup(wxWindow *parent);

    // Shows text (8-bit system text) at most iMaxWidth pixels wide just below and
    // right of the mouse; an empty text hides the popup.
    void ShowText(const std::string &text, int iMaxWidth);

  private:
    wxStaticText *m_pText;
    std::string m_sText;
};

}  // namespace kvt
