/*
 * Builds the popup's label and sizer once; ShowText then changes, fits and moves that same window.
 */
#include "Platform/Wx/WxTipPopup.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Platform/Wx/WxText.h"

namespace kvt {

CWxTipPopup::CWxTipPopup(wxWindow *parent) : wxPopupWindow(parent, wxBORDER_SIMPLE) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    m_pText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_pText->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    auto *pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pText, 0, wxALL, 3);
    SetSizer(pSizer);
}

void CWxTipPopup::ShowText(const std::string &text, int iMaxWidth) {
    if (text.empty()) {
        Hide();
        m_sText.clear();
        return;
    }
    // Wrapping and fitting are skipped for unchanged text, so a mouse move costs just a
    // reposition. A new iMaxWidth therefore takes effect with the next different text.
    if (text != m_sText) {
        m_sText = text;
        m_pText->SetLabel(ToWxText(text));
        m_pText->Wrap(iMaxWidth);
        GetSizer()->Fit(this);
    }
    const wxPoint mouse = wxGetMousePosition();
    Position(mouse + wxPoint(12, 18), wxSize(0, 0));
    if (!IsShown()) Show();
}

}  // namespace kvt
